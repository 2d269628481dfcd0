// The sheet that adds a tax profile or edits one: its rate (one chip per
// distinct rate of the rates table), name and description; in edit mode its
// dated rate changes, which are added and removed here at once, and the
// profile's deletion (undone from the page's undo bar).
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/screens/muhasebe/vergi_verisi.h"
#include "app/ui/bilesen.h"
#include "app/ui/soz.h"

namespace tabvela::screens::muhasebe {

struct VergiProfiliSheetProps {
  std::string isletmeId;
  std::optional<std::string> profilId;  // none: a new profile
  VergiVerisi veri;
  ui::Islev<void()> onKapat;
  ui::Islev<void(std::string mesaj, ui::Islev<ui::Soz<>()> geriAl)> geriAlGoster;
};
ui::Node VergiProfiliSheet(ui::Ctx& c, const VergiProfiliSheetProps& p);

}  // namespace tabvela::screens::muhasebe
