// Reads of the catalogue and the button menus: products and their groups,
// options, combos, price lists, order profiles, instructions, discounts,
// reasons and sale limits. `…Sorgusu` is a hook's statement, `…Sonucu` its
// value derived from the rows.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/data/yerel/deger.h"
#include "app/data/yerel/sorgu.h"

namespace tabvela::data::okuma {

Sorgu usePosMenulerSorgusu(std::string_view isletmeId);
Sorgu useMenuEkranlarSorgusu(std::string_view isletmeId);
Sorgu useMenuButonlarSorgusu(std::string_view isletmeId);
Sorgu useMenuYayinlariSorgusu(std::string_view isletmeId);

// Active sellable products ('modifier' rows are options, not products).
Sorgu useProductsSorgusu(std::string_view isletmeId);
Sorgu useCategoriesSorgusu(std::string_view isletmeId);

Sorgu useTopProductIdsSorgusu(std::string_view isletmeId, int64_t adet = 12);
std::vector<std::string> useTopProductIdsSonucu(const Satirlar& satirlar);

Sorgu useModifierGruplariSorgusu(std::string_view isletmeId);
Sorgu useModifierSecenekleriSorgusu(std::string_view isletmeId);
Sorgu useUrunModifierBaglariSorgusu(std::string_view isletmeId);
Sorgu useComboBilesenleriSorgusu(std::string_view isletmeId);
Sorgu useComboSecenekleriSorgusu(std::string_view isletmeId);
Sorgu useFiyatListeKalemleriSorgusu(std::string_view isletmeId);

// The order-profile columns after `id`, in the order the hook reads them;
// also the only fields the profile editor may update.
extern const std::array<std::string_view, 16> ORDER_PROFIL_ALANLARI;
Sorgu useOrderProfilleriSorgusu(std::string_view isletmeId);
Sorgu useOrderProfiliZamanlariSorgusu(std::string_view isletmeId);

Sorgu useUretimTalimatlariSorgusu(std::string_view isletmeId);
Sorgu useUretimTalimatSecenekleriSorgusu(std::string_view isletmeId);
Sorgu useUrunTalimatBaglariSorgusu(std::string_view isletmeId);
Sorgu useUrunVergiBaglariSorgusu(std::string_view isletmeId);

Sorgu useTanimliIndirimlerSorgusu(std::string_view isletmeId, bool yalnizAktif = false);
// Without a discount id the statement asks for the all-zero id and gets none.
Sorgu useIndirimMuhasebeGruplariSorgusu(std::string_view isletmeId, std::string_view indirimId);
Sorgu useIndirimGrupHaritasiSorgusu(std::string_view isletmeId);
// Discount id → its accounting-group ids.
std::map<std::string, std::set<std::string>> useIndirimGrupHaritasiSonucu(const Satirlar& satirlar);

Sorgu useIptalSebepleriSorgusu(std::string_view isletmeId);

// Per product the limit in force (latest start, the larger id among equal
// starts) and what is left of it after the lines sold since its start.
Sorgu useSatisSinirlariSorgusu(std::string_view isletmeId);
struct SatisSiniri {
  int64_t sinir = 0;
  double kalan = 0;  // quantities may be fractional; negative when oversold
};
std::map<std::string, SatisSiniri> useSatisSinirlariSonucu(const Satirlar& satirlar);

}  // namespace tabvela::data::okuma
