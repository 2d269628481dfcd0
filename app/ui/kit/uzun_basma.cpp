#include "app/ui/kit/uzun_basma.h"

namespace tabvela::ui::kit {

IsleyiciFn uzunBasmaIsleyicisi(UzunBasma* b, double ms, std::function<void()> uzun) {
  return [b, ms, uzun](const Olay& o) {
    if (o.asama == "basla") {
      b->uzun = false;
      if (b->zamanlayici) clearTimer(b->zamanlayici);
      b->zamanlayici = setTimeout(ms, [b] {
        b->zamanlayici = 0;
        b->uzun = true;
      });
    } else if (o.asama == "bitir") {
      if (b->zamanlayici) clearTimer(b->zamanlayici);
      b->zamanlayici = 0;
      if (b->uzun && !o.surukledi) {
        b->yut = true;
        if (uzun) uzun();
      }
      b->uzun = false;
    }
  };
}

bool tiklamayiYut(UzunBasma* b) {
  if (!b->yut) return false;
  b->yut = false;
  return true;
}

void uzunBasmaBirak(UzunBasma* b) {
  if (b->zamanlayici) clearTimer(b->zamanlayici);
  b->zamanlayici = 0;
}

}  // namespace tabvela::ui::kit
