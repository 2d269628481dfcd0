// The local statements of the catalogue's reads with sums or joins: the most
// sold products, the tax rules with their rate, and the sale limits (a local
// read only). `…Sorgusu` is a hook's statement, `…Sonucu` its value derived
// from the rows. The declarations that pair the first two with their backend
// procedures are in okumalar.h and satis_cozumleyici.h.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/data/yerel/deger.h"
#include "app/data/yerel/sorgu.h"

namespace tabvela::data::katalog {

// {product_id, n}: the products of the most live lines, at most `adet`; a
// tie goes to the smaller id.
Sorgu useTopProductIdsSorgusu(std::string_view isletmeId, int64_t adet = 12);
std::vector<std::string> useTopProductIdsSonucu(const Satirlar& satirlar);

// The tax rules of live rates with that rate, by order (ties by id): a rule
// whose rate was deleted no longer applies.
Sorgu useVergiKuralOranlariSorgusu(std::string_view isletmeId);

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

}  // namespace tabvela::data::katalog
