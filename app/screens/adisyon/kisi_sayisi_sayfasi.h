// The sheet "Kişi sayısı" of a table bill: − and + over 0..99, the equal
// split link, and "Kaydet" (once the bill exists or the count is above 0).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/ui/bilesen.h"

namespace tabvela::screens::adisyon {

// `bekleyen`: why the sheet opened when a product waits for the count.
struct KisiSayisiSayfasiProps {
  int64_t kisi = 0;
  std::string bekleyen{};
  bool kayitli = false;   // the bill row exists
  bool bolunebilir = false;  // stored and not empty
  ui::Islev<void(int64_t)> onKaydet;
  ui::Islev<void(int64_t)> onBol;
  ui::Islev<void()> onKapat;
};
ui::Node KisiSayisiSayfasi(ui::Ctx& c, const KisiSayisiSayfasiProps& p);

}  // namespace tabvela::screens::adisyon
