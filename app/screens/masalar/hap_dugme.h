// The overview's small round text button (the banners' "onayla" and
// "gördüm", the guide's "Gizle"): filled, or outlined when `dolgu` is empty.
#pragma once

#include <string>
#include <string_view>

#include "app/ui/eleman.h"
#include "app/ui/kit/stil.h"
#include "app/ui/tema/olcu.h"

namespace tabvela::screens::masalar {

template <class F>
ui::Node hapDugme(std::string etiket, std::string_view yazi, std::string_view dolgu, F onPress,
                  std::string_view sinif = "") {
  using ui::tema::Yaricap;
  return ui::button(ui::type("button"), ui::cls(std::string("hap-dugme ") + std::string(sinif)),
                    ui::style(ui::kit::Stil()
                                  .ek("margin-left", "auto")
                                  .ek("min-height", ui::tema::DOKUNMA_MIN)
                                  .ek("padding", "0 14px")
                                  .ek("border-radius", Yaricap.full)
                                  .ek("border", dolgu.empty() ? ui::kit::kenarlik(yazi) : std::string("none"))
                                  .ek("background", dolgu.empty() ? std::string_view("transparent") : dolgu)
                                  .ek("color", yazi)
                                  .ek("cursor", "pointer")
                                  .yazi(ui::tema::Yazi.yardimci)),
                    ui::onClick(std::move(onPress)), std::move(etiket));
}

}  // namespace tabvela::screens::masalar
