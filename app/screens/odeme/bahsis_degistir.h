// The tip correction of a closed bill (`BahsisDegistirSheet`): the tip or the
// bill's total edited with the keypad; the live tips are voided by reversing
// rows and the new tip written, in one local write, so the ledger keeps both.
#pragma once

#include <optional>
#include <string>

#include "app/ui/bilesen.h"
#include "app/ui/kit/eylem.h"

namespace tabvela::screens::odeme {

struct BahsisDegistirProps {
  std::string tabId, businessId;
  int64_t odenen = 0;
  std::string yontemler;  // the bill's payment kinds, comma-separated
  std::optional<std::string> acanUser, userId;
  std::string baslik;
  bool genis = false;
  ui::kit::Eylem onKapat;
};
ui::Node BahsisDegistirSheet(ui::Ctx& c, const BahsisDegistirProps& p);

// The row edited: the tip, or the total (paid + tip). Switching carries
// the value over; a total below the paid amount is a tip of 0.
struct BahsisGirdisi {
  bool toplam = false;
  int64_t deger = 0;
  bool operator==(const BahsisGirdisi&) const = default;
};
int64_t bahsisTutari(const BahsisGirdisi& g, int64_t odenen);
BahsisGirdisi satirDegistir(const BahsisGirdisi& g, bool toplam, int64_t odenen);
// Whether a new tip asks for confirmation: above 30 % of a paid amount > 0.
bool bahsisYuksek(int64_t bahsis, int64_t odenen);

}  // namespace tabvela::screens::odeme
