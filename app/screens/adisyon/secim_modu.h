// The bill screen's selection mode, pure over the display rows: which of the
// selected rows an operation may touch, the lines it touches, and the texts
// of its sheets. Rows are addressed by their key; keys no longer on the bill
// drop out of a selection.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/data/adisyon/kalem_islemleri.h"
#include "app/screens/adisyon/satir_kurallari.h"
#include "app/screens/adisyon/satirlar.h"

namespace tabvela::screens::adisyon {

// The selected rows still on the bill, in bill order.
std::vector<GorunumSatiri> seciliSatirlar(const std::vector<GorunumSatiri>& satirlar, const std::set<std::string>& secili);

// "Kaldır": refused as a whole when any selected row fails the may-cancel
// rule (the first such row's refusal); else one cancel row per selected row
// with its audit summary (0 for complimentary rows).
struct SecimIptali {
  std::optional<Ret> ret;
  std::vector<data::adisyon::IptalSatiri> satirlar;
};
SecimIptali secimIptali(const std::vector<GorunumSatiri>& secilen, bool kapili, bool geriAl, bool iptal);

// "İkram": rows whose main product may not be complimentary are left out.
struct IkramAdaylari {
  std::vector<GorunumSatiri> satirlar;
  int64_t kapali = 0;
};
IkramAdaylari ikramAdaylari(const std::vector<GorunumSatiri>& secilen, const UrunKuraliBul& urun);

// The complimentary sheet's choice: per row not yet complimentary the count
// of its last units to make complimentary (a combo: always whole).
struct IkramSecimi {
  std::vector<std::string> kalemIdleri;  // the chosen units with their option rows
  int64_t tutar = 0;                     // Σ n × unit price
  int64_t satirSayisi = 0;               // rows with n > 0
  std::string ozet;                      // "{n} {ürün}" joined by " · "
};
// `adetler`: row key → n; a row missing from it counts whole.
IkramSecimi ikramSecimi(const std::vector<GorunumSatiri>& satirlar, const std::map<std::string, int64_t>& adetler);
// The row's unit count the stepper runs to.
int64_t birimSayisi(const GorunumSatiri& s);

// The seat sheet of a selection: the seat marked only when all rows share
// it (none: all shared).
struct OrtakKoltuk {
  std::optional<int64_t> koltuk;
  bool ortak = false;
};
OrtakKoltuk ortakKoltuk(const std::vector<GorunumSatiri>& secilen);

// Every line of the selected rows.
std::vector<std::string> secimKalemleri(const std::vector<GorunumSatiri>& secilen);

}  // namespace tabvela::screens::adisyon
