// The closed-bill lists' search field: the theme's input with a clear "✕"
// while it holds text.
#pragma once

#include <functional>
#include <string>

#include "app/ui/bilesen.h"

namespace tabvela::screens::odeme {

struct AramaAlaniProps {
  std::string deger, ipucu;
  ui::Islev<void(const std::string&)> onDegis;
};
ui::Node AramaAlani(ui::Ctx& c, const AramaAlaniProps& p);

}  // namespace tabvela::screens::odeme
