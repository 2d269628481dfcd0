// The bill's notes as the bill screen shows them: the two chips of its chip
// bar, the notes sheet of one kind (allergens or notes, with the bill's own
// note for notes), and the line note sheet of a row. All writes are the
// backend's: offline they fail with the translated message and nothing
// changes.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/screens/notlar/not_kurallari.h"
#include "app/ui/bilesen.h"
#include "app/ui/soz.h"

namespace tabvela::screens::notlar {

// Ensures the bill exists and has reached the backend (the bill screen's
// ensure-and-wait); called before adding notes or changing its own note.
using TabvelaHazirla = ui::Islev<ui::Soz<>()>;

// The bill's notes read from the backend, typed.
std::vector<TabvelaNotu> useNotlar(ui::Ctx& c, const std::string& tabId);

struct NotCipleriProps {
  std::string tabId;
  bool tabvelaNotuVar = false;
  ui::Islev<void(NotTuru)> onAc;
};
ui::Node NotCipleri(ui::Ctx& c, const NotCipleriProps& p);

struct NotlarSayfasiProps {
  std::string tabId;
  NotTuru tur = NotTuru::Not;
  std::optional<std::string> tabvelaNotu;  // the bill's own note
  TabvelaHazirla tabvelaHazirla;
  ui::Islev<void()> onKapat;
};
ui::Node NotlarSayfasi(ui::Ctx& c, const NotlarSayfasiProps& p);

struct KalemNotuSayfasiProps {
  std::string tabId;
  std::string urunAd;
  std::vector<std::string> kalemIdleri;  // every line of the row
  std::string mevcut;                    // the row's note
  TabvelaHazirla tabvelaHazirla;
  ui::Islev<void()> onKapat;
};
ui::Node KalemNotuSayfasi(ui::Ctx& c, const KalemNotuSayfasiProps& p);

}  // namespace tabvela::screens::notlar
