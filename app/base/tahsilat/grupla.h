// Bill rows folded into receipt lines (the payment screen's summary and
// split, slips, refunds): option rows into their unit, combo parts into their
// head, equal plain rows into one line; and a choice of counts per receipt
// line turned back into bill rows and quantities.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/base/tahsilat/kapsam.h"

namespace tabvela::tahsilat {

// A choice folded onto a row (its `secimler`).
struct RowSecimi {
  std::string grup, secenek;
  int64_t fiyat = 0;
};

// One bill row as the grouping sees it.
struct FisGirdisi {
  std::string id;
  std::optional<std::string> productId;
  std::string ad;
  int64_t birimFiyat = 0;
  double miktar = 1;
  bool ikram = false;
  std::optional<int64_t> koltuk;
  std::optional<std::string> not_, modifierParentId, comboAd, comboParentId;
  std::vector<RowSecimi> secimler;
};

struct FisSecenegi {
  std::string ad;
  int64_t fiyat = 0;
  bool operator==(const FisSecenegi&) const = default;
};
// The bill rows one unit of a receipt line stands for, and its count.
struct FisParcasi {
  std::vector<Secilen> kalemler;
  double adet = 0;
};
struct FisKalemi {
  std::string anahtar;
  std::optional<std::string> productId;
  std::string ad;
  int64_t birimFiyat = 0;
  bool ikram = false;
  double adet = 0;
  std::vector<FisSecenegi> secenekler;
  std::vector<std::string> bilesenler;  // combo components
  std::vector<FisParcasi> parcalar;
};

// The receipt lines in input order: an option row (its modifier parent is in
// the input) folds into its parent, which becomes one unit keyed with its
// options, note, complimentary flag and seat; combo rows join their head's
// line; any other row groups by product, price, complimentary flag and
// options, adding its quantity.
std::vector<FisKalemi> grupla(const std::vector<FisGirdisi>& kalemler);

// The bill rows and quantities of a choice (count per line key): each line's
// parts are taken in order until its count is used; a one-row part gives
// min(left, its count) of that row, a unit of several rows goes whole.
std::vector<Secilen> secimKalemleri(const std::vector<FisKalemi>& fis, const std::map<std::string, double>& adetler);

}  // namespace tabvela::tahsilat
