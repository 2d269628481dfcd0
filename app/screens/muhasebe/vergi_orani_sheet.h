// The sheet that adds a VAT rate (code, rate, name, account code) or edits
// an existing one's name and account code; code and rate never change.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/screens/muhasebe/vergi_verisi.h"
#include "app/ui/bilesen.h"

namespace tabvela::screens::muhasebe {

struct VergiOraniSheetProps {
  std::string isletmeId;
  std::optional<VergiOrani> oran;  // none: a new rate
  std::vector<std::string> kodlar;  // the existing codes
  ui::Islev<void()> onKapat;
};
ui::Node VergiOraniSheet(ui::Ctx& c, const VergiOraniSheetProps& p);

}  // namespace tabvela::screens::muhasebe
