// The signed-in member of the active business as the frame and the start
// screen see it: role, permissions and panel keys from the local copies of
// the membership and its group, and whether the business uses the kitchen
// display. Without a local database the member stays unknown.
#pragma once

#include "app/screens/cerceve/gezinme.h"
#include "app/ui/bilesen.h"

namespace tabvela::screens::cerceve {

struct UyeProviderProps {
  std::optional<std::string> userId;
  ui::Node cocuk;
};
// Provides UyeBaglami (app_shell.h) for the active business (IsletmeBaglami).
ui::Node UyeProvider(ui::Ctx& c, const UyeProviderProps& p);

}  // namespace tabvela::screens::cerceve
