// Finding products on the bill screen: the search box (Turkish lower case,
// "contains", results in Turkish name order) and a scanned code (a product's
// comma-separated barcode list, else its SKU).
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/base/metin.h"

namespace tabvela::screens::adisyon {

// What the search looks at in a product.
struct AranacakAlanlar {
  std::string_view ad;
  std::optional<std::string_view> sku, barkod;
};

// True when the trimmed query, lower-cased with Turkish rules ("I" → "ı",
// "İ" → "i"), is contained in the product's name, SKU or barcode text; an
// empty query matches every product.
bool urunAramaEslesir(std::string_view sorgu, const AranacakAlanlar& u);

// The products matching the query, in Turkish name order ("Çay" after "Cola",
// "Masa 2" before "Masa 10"); `alanlar(u)` gives a product's AranacakAlanlar.
template <class Urun, class Alanlar>
std::vector<const Urun*> urunAra(const std::vector<Urun>& urunler, std::string_view sorgu, Alanlar alanlar) {
  std::vector<const Urun*> o;
  for (const auto& u : urunler)
    if (urunAramaEslesir(sorgu, alanlar(u))) o.push_back(&u);
  std::stable_sort(o.begin(), o.end(), [&](const Urun* a, const Urun* b) {
    return base::trKarsilastir(alanlar(*a).ad, alanlar(*b).ad) < 0;
  });
  return o;
}

// A comma-separated barcode list: entries trimmed, empty ones dropped.
std::vector<std::string> barkodCoz(std::string_view metin);
// Entries trimmed, empty ones and repeats dropped (the first kept), joined by
// ","; nullopt when nothing is left.
std::optional<std::string> barkodBirlestir(const std::vector<std::string>& liste);
// True when the trimmed code is one entry of the list, or the trimmed SKU.
bool barkodEslesir(std::string_view kod, std::optional<std::string_view> barkod, std::optional<std::string_view> sku);

// The product a scanned code names: the first whose barcode list holds the
// trimmed code exactly, else the first whose trimmed SKU equals it; null for
// an empty code or no match.
template <class Urun, class Alanlar>
const Urun* barkodlaBul(const std::vector<Urun>& urunler, std::string_view kod, Alanlar alanlar) {
  const auto k = base::kirp(kod);
  if (k.empty()) return nullptr;
  for (const auto& u : urunler)
    if (barkodEslesir(k, alanlar(u).barkod, std::nullopt)) return &u;
  for (const auto& u : urunler)
    if (barkodEslesir(k, std::nullopt, alanlar(u).sku)) return &u;
  return nullptr;
}

}  // namespace tabvela::screens::adisyon
