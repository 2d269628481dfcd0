// The receipt-actions sheet of a closed bill (`FisIslemleriSheet`): refunds
// of the whole bill, of chosen lines or of a free amount, refund and reopen,
// the correction of a payment's method. Refunds and the method change go to
// the backend in one call each and nothing is written locally, so a failure
// leaves no trace; the sheet reads the bill from the local database.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/ui/bilesen.h"
#include "app/ui/kit/eylem.h"

namespace tabvela::screens::odeme {

struct FisIslemleriProps {
  std::string tabId, baslik;
  std::optional<std::string> tableId;
  std::string kanal;
  int64_t odenen = 0;
  std::optional<bool> bugun;  // closed today; unknown counts as today
  bool genis = false;
  std::optional<std::string> userId;
  std::string businessId;
  bool iadeYetkisi = false;    // "iade"
  bool geriAcYetkisi = false;  // "tabvela_geri_ac"
  bool yontemYetkisi = false;  // "odeme_iptal"
  ui::Islev<void(const std::string&)> onAc;  // a route to open
  ui::kit::Eylem onKapat;
};
ui::Node FisIslemleriSheet(ui::Ctx& c, const FisIslemleriProps& p);

}  // namespace tabvela::screens::odeme
