// The payment screen's fiscal branch, pure over what it reads: the methods
// that go to the register, the plan a send stores and what it shows, the
// name of a stored plan's payment, and whether a bill has a live document.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/base/mali/panel.h"
#include "app/base/mali/plan.h"
#include "app/data/yerel/deger.h"

namespace tabvela::screens::odeme {

struct OkcYontemi {
  std::string id, ad, tip;
  int64_t okcTipi = 0;
  std::optional<int64_t> firma;  // meal-card company
  bool operator==(const OkcYontemi&) const = default;
};
// The active methods whose fiscal type resolves, in their order.
std::vector<OkcYontemi> okcYontemleri(const data::Satirlar& yontemler);

// A stored plan's payment name: "Parçalı (cihazda böl)" without a type; the
// plan's method, else the first of its type (and company, when named), else
// the first of its type; none without a plan.
std::optional<std::string> planOdemeAdi(const std::optional<mali::OdemePlani>& plan, const data::Satirlar& yontemler);

// A document whose state is neither `silindi` nor `sepet_yok` and that is
// not a receipt (issued or matched) with no plan pending.
bool canliMaliBelge(const std::vector<mali::Belge>& belgeler, const std::vector<mali::Olay>& olaylar, bool planVar);
// A receipt (issued or matched) on the current generation with no plan pending.
bool fisliBitti(const std::vector<mali::Belge>& belgeler, const std::vector<mali::Olay>& olaylar, bool planVar);

struct OkcGonderimGirdisi {
  int64_t kalan = 0;
  int64_t odenecek = 0;  // the amount to pay on the screen
  bool elle = false;     // typed by hand
  bool parcali = false;  // split on the register
  std::vector<tahsilat::Secilen> secim;      // the split panel's rows
  int64_t bahsis = 0;                        // the bill's `okc_bahsis`
  std::vector<std::string> kapsanan;         // covered scopes
  bool iskontolu = false;                    // a bill discount is set
  std::optional<std::string> yontemAdi;      // none: nothing chosen
  bool faturali = false;                     // a valid invoice request
};
struct OkcGonderim {
  int64_t gonderilecek = 0;  // the amount sent
  int64_t bahsis = 0;        // the tip counted (whole rest only)
  int64_t gosterilen = 0;
  std::optional<std::vector<tahsilat::Secilen>> kalemPlani;
  bool tutarPlani = false;
  std::optional<std::string> engel;  // replaces the send button's label
  std::string altMetin;              // under the amount
  std::string bilgiBaslik, bilgiMetin;
  bool operator==(const OkcGonderim&) const = default;
};
OkcGonderim okcGonderimi(const OkcGonderimGirdisi& g);

// The plan a send stores: the method's type, company and id (none: split on
// the register), plus the rows or the amount.
mali::OdemePlani gonderimPlani(const OkcGonderim& g, const std::optional<OkcYontemi>& y);

}  // namespace tabvela::screens::odeme
