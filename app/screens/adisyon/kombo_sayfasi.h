// The combo sheet: one choice per slot (a required slot with a single choice
// is fixed), the required option groups of each chosen product, a preview
// with the price, and the add. A pick that makes the combo complete adds it
// by itself 350 ms later; the button adds at once; either only once.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/screens/adisyon/secim_kurallari.h"
#include "app/ui/bilesen.h"

namespace tabvela::screens::adisyon {

struct KomboSayfasiProps {
  std::string komboAd;
  int64_t komboFiyat = 0;
  std::vector<ComboSlotu> slotlar;
  std::optional<ComboSecimi> onceki;       // changing a combo on the bill: its current choices
  std::string dugme = "Tabvelaya ekle";
  bool genis = true;  // the bill's wide layout (sayfaDuzeni)
  ui::Islev<void(const ComboSecimi&)> onEkle;
  ui::Islev<void()> onKapat;
};
ui::Node KomboSayfasi(ui::Ctx& c, const KomboSayfasiProps& p);

// The choices of a combo on the bill: each slot takes the first unused part
// whose product is among its choices, with that part's folded choices
// (group and option name) as its options.
struct MevcutParca {
  std::optional<std::string> urunId;
  std::vector<KatliSecim> secimler;
};
ComboSecimi oncekiSecim(const std::vector<ComboSlotu>& slotlar, const std::vector<MevcutParca>& parcalar);

}  // namespace tabvela::screens::adisyon
