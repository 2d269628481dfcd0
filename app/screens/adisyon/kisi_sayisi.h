// The guest count of a table bill: the rule that keeps per-person products
// (one unit per guest) in step with it.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "app/data/adisyon/el_okumalari.h"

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
KisiAyari kisiAyari(const std::vector<data::adisyon::TabKalemi>& kalemler, const std::set<std::string>& kisiyeBagli,
                    int64_t n, bool kapili);

// Whether a product tapped onto the bill waits for the guest count first: a
// per-person product not yet on the bill, tapped without a seat, a quantity
// or a keypad count above 1, while no count is set; or, without a send gate
// (which checks at send time), a product whose accounting group requires
// the count, tapped without a seat or quantity, while none is set.
enum class KisiBekleme { Yok, KisiBasi, Zorunlu };
struct KisiDokunusu {
  bool kisiBasi = false;      // the product is per person
  bool grupZorunlu = false;   // its accounting group requires the count
  bool kapili = false;        // the bill has a send gate
  bool acikMiktar = false;    // an explicit seat or quantity
  int tusAdet = 0;            // the keypad's quantity
  bool adisyonda = false;     // a main line of the product is on the bill
  int64_t kisi = 0;           // the guest count (0: none)
};
KisiBekleme kisiSayisiBekler(const KisiDokunusu& d);
// The sheet's line for the product that waits.
std::string kisiBeklemeMetni(KisiBekleme b, const std::string& urunAd);

}  // namespace tabvela::screens::adisyon
