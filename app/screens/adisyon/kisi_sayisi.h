// The guest count of a table bill: the rule that keeps per-person products
// (one unit per guest) in step with it.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "app/data/okuma/adisyon_okuma.h"

namespace tabvela::screens::adisyon {

// Adjusting per-person products to n guests: for each such product with
// main lines on the bill, d = n − its main-line count; d > 0 adds d units,
// d < 0 cancels its last |d| unsent main lines with their option rows.
// Units that stay because they were sent are listed as "{k} × {ürün}".
struct KisiAyari {
  struct Ekle {
    std::string urunId;
    int adet = 0;
  };
  std::vector<Ekle> eklenecek;
  std::vector<std::string> iptal;
  std::vector<std::string> kalanlar;
};
KisiAyari kisiAyari(const std::vector<data::okuma::TabKalemi>& kalemler, const std::set<std::string>& kisiyeBagli,
                    int64_t n, bool kapili);

}  // namespace tabvela::screens::adisyon
