#include "app/ui/kit/uzun_basma.h"

namespace tabvela::ui::kit {

UzunBasma* useUzunBasma(Ctx& c) {
  auto& r = c.useRef<UzunBasma>();
  auto* bp = &r.current;
  c.useEffect([bp] {
    return [bp] {
      if (bp->zamanlayici) clearTimer(bp->zamanlayici);
    };
  });
  return bp;
}

void uzunBasmaBagla(Node& n, UzunBasma* bp, Eylem bas, Eylem uzun, double ms) {
  if (bas || uzun)
    n.isleyiciEkle("click", [bas, bp](const Olay& o) {
      if (bp->yut) {
        bp->yut = false;
        return;
      }
      bas(o);
    });
  if (uzun)
    n.isleyiciEkle("surukle", [uzun, bp, ms](const Olay& o) {
      if (o.asama == "basla") {
        bp->uzun = false;
        if (bp->zamanlayici) clearTimer(bp->zamanlayici);
        bp->zamanlayici = setTimeout(ms, [bp] {
          bp->zamanlayici = 0;
          bp->uzun = true;
        });
      } else if (o.asama == "bitir") {
        if (bp->zamanlayici) clearTimer(bp->zamanlayici);
        bp->zamanlayici = 0;
        if (bp->uzun && !o.surukledi) {
          bp->yut = true;
          uzun(o);
        }
        bp->uzun = false;
      }
    });
}

}  // namespace tabvela::ui::kit
