// The app's root tree: the screen stack and the dialog layer beside it.
#pragma once

#include <string>

#include "app/ui/bilesen.h"

namespace tabvela::screens {

struct KokProps {
  std::string adres = "/";  // the address the page was loaded at
  int sira = 0;             // its history position
  bool operator==(const KokProps&) const = default;
};
ui::Node UygulamaKoku(ui::Ctx& c, const KokProps& p);

}  // namespace tabvela::screens
