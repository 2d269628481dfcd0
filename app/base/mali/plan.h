// The fiscal payment plan stored on a bill (`okc_odeme_plani`) and the rows
// the register's basket takes from it. The till writes the plan and shows
// what it sends; the backend builds the basket: both read it here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/base/tahsilat/hesap.h"
#include "app/base/tahsilat/kapsam.h"

namespace tabvela::mali {

struct OdemePlani {
  std::optional<int64_t> tip;    // fiscal payment type; none: split on the register
  std::optional<int64_t> firma;  // meal-card company
  std::optional<std::string> yontemId, okcCihazId;
  std::optional<std::vector<tahsilat::Secilen>> kalemler;  // only these rows, on a receipt of their own
  std::optional<double> tutar;                             // this amount spread over the unpaid rows
  // The whole rest: neither rows nor an amount.
  bool tumKalan() const { return !kalemler && !tutar; }
  bool operator==(const OdemePlani&) const = default;
};

// An object (JSON text, possibly encoded twice), else none. Rows are
// {id (or kalem_id), miktar (default 1)}.
std::optional<OdemePlani> planCoz(const std::string& metin);
// The plan as stored: `tip` and `firma` as numbers or null, the rest only
// when set.
std::string planYaz(const OdemePlani& p);

// What a basket takes of the bill: rows and quantities, the amount the
// register collects (tip left out) and the scopes its receipt settles.
struct SepetSecimi {
  std::vector<tahsilat::Secilen> satirlar;
  int64_t hedef = 0;
  std::vector<std::string> kapsanan;
};
// Chosen rows: at most their quantity, their gross carried to the net, never
// above the rest. An amount: the rows left (after `odenmisKapsam`) with the
// amount, clamped to the rest, spread over them in proportion to their
// value, the last row taking what rounding left, as "kalemt:" scopes. The
// whole rest: the rows left as whole-row or part-quantity scopes. Nothing
// to collect gives no scopes.
SepetSecimi sepetSecimi(const std::vector<tahsilat::HesapKalemi>& satirlar, const tahsilat::HesapDurumu& hesap,
                        const std::vector<std::string>& odenmisKapsam, const OdemePlani& plan);

}  // namespace tabvela::mali
