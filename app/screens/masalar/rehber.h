// BaslangicRehberi: the owner's and manager's onboarding guide on the table
// overview, with its steps done from the business's own data. "Gizle" hides
// it for good on this device; once every step is done it hides itself.
#pragma once

#include <string>

#include "app/ui/bilesen.h"

namespace tabvela::screens::masalar {

struct BaslangicRehberiProps {
  std::string businessId;
};
ui::Node BaslangicRehberi(ui::Ctx& c, const BaslangicRehberiProps& p);

}  // namespace tabvela::screens::masalar
