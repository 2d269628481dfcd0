// The option sheet: units of one product ("Kalem 1", "Kalem 2" …), each with
// its own choices and an include flag; one group at a time in the editor,
// a preview per unit, and the add button that hands every included unit's
// option rows to onEkle (one list per unit, in unit order).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/screens/adisyon/secim_kurallari.h"
#include "app/ui/bilesen.h"

namespace tabvela::screens::adisyon {

struct SecenekSayfasiProps {
  std::string urunAd{};
  int64_t urunFiyat = 0;
  std::vector<SecenekGrubu> gruplar{};
  bool genis = true;
  ui::Islev<void(const std::vector<std::vector<SecenekSatiri>>&)> onEkle{};
  ui::Islev<void()> onKapat{};
};
ui::Node SecenekSayfasi(ui::Ctx& c, const SecenekSayfasiProps& p);

}  // namespace tabvela::screens::adisyon
