#include "app/ui/acilis_izi.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace tabvela::ui {

void acilisIzi([[maybe_unused]] const char* ad) {
#ifdef __EMSCRIPTEN__
  EM_ASM({ performance.mark('tv:' + UTF8ToString($0)); }, ad);
#endif
}

}  // namespace tabvela::ui
