// The catalogue's hand-written reads, those with sums or special cases that
// a declaration cannot express: the most sold products, the time windows of
// order profiles, one discount's accounting groups and the sale limits (the
// rest are declared in app/data/katalog). `…Sorgusu` is a hook's statement,
// `…Sonucu` its value derived from the rows.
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

Sorgu useTopProductIdsSorgusu(std::string_view isletmeId, int64_t adet = 12);
std::vector<std::string> useTopProductIdsSonucu(const Satirlar& satirlar);

// The order-profile columns after `id`, in the order the hook reads them;
// also the only fields the profile editor may update.
extern const std::array<std::string_view, 16> ORDER_PROFIL_ALANLARI;
Sorgu useOrderProfiliZamanlariSorgusu(std::string_view isletmeId);

// Without a discount id the statement asks for the all-zero id and gets none.
Sorgu useIndirimMuhasebeGruplariSorgusu(std::string_view isletmeId, std::string_view indirimId);

// Per product the limit in force (latest start, the larger id among equal
// starts) and what is left of it after the lines sold since its start. The
// newest row decides also when it has no limit: that is how a limit is
// removed, so an older limit never comes back.
Sorgu useSatisSinirlariSorgusu(std::string_view isletmeId);
struct SatisSiniri {
  int64_t sinir = 0;
  double kalan = 0;  // quantities may be fractional; negative when oversold
};
std::map<std::string, SatisSiniri> useSatisSinirlariSonucu(const Satirlar& satirlar);

}  // namespace tabvela::data::okuma
