// Moving a bill to a free table and merging it into another table's open
// bill: the chooser sheet the bill screen opens ("Başka masaya taşı", the
// keypad's "Masa değiştir" / "Masaya al", route parameter do=tasi or
// birlestir) and the flow behind a pick: confirm, write, open the target
// table. A move is the local moveTab and works offline; a merge is the
// backend's and needs the network and the bill on the backend.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/data/denetim/denetim.h"
#include "app/screens/tasima/hedef_secici.h"
#include "app/ui/bilesen.h"
#include "app/ui/soz.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::screens::tasima {

// The bill being moved, as the bill screen knows it.
struct TasimaKaynagi {
  std::string tabId;
  bool kanalTabvelasi = false;  // a direct sale or a bar account taken to a table
  std::string baslik;           // the bill's title
  int64_t net = 0;
  bool indirimli = false;       // the bill has a bill discount
  std::optional<std::string> alanId;  // the current table's area
  // Before a backend change of a bill made on this device: waits until its
  // row is on the backend (fails with the bill screen's message). None: no wait.
  ui::Islev<ui::Soz<>()> sunucudaBekle;
};

// A pick: free table → "Masayı taşı"/"Masaya al" and moveTab; open bill →
// "Masaları birleştir" and mergeTabs; then "/masa/{table}" replaces the
// route. One move or merge of a bill at a time; resolves true once done,
// false when declined, refused (shown with uyar) or already running.
ui::Soz<bool> hedefeTasi(TasimaKaynagi k, Hedef h, data::IslemBaglami b, ui::Yonlendirici* nav);

struct TasimaSayfasiProps {
  TasimaKaynagi kaynak;
  SeciciGorunum ilkGorunum = SeciciGorunum::Izgara;
  ui::Islev<void()> onKapat;
};
// The chooser sheet over free tables and, for a table bill, the other open
// bills; closes itself once the move or merge is done.
ui::Node TasimaSayfasi(ui::Ctx& c, const TasimaSayfasiProps& p);

}  // namespace tabvela::screens::tasima
