/*
 * The start of a press arms a timer whose expiry merely marks the press as long. An undragged
 * release then runs the long action and sets yut, which the following click consumes instead of
 * acting as a tap.
 */
#include "app/ui/kit/uzun_basma.h"

namespace tabvela::ui::kit {

IsleyiciFn uzunBasmaIsleyicisi(UzunBasma* b, double ms, ui::Islev<void()> uzun) {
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
        // Set before the action runs, so the click that follows finds it.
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

UzunBasma* useUzunBasma(Ctx& c) {
  auto& r = c.useRef<UzunBasma>();
  auto* bp = &r.current;
  c.useEffect([bp] { return [bp] { uzunBasmaBirak(bp); }; });
  return bp;
}

void uzunBasmaBagla(Node& n, UzunBasma* bp, Eylem bas, Eylem uzun, double ms) {
  // A long action alone also needs the click handler, or yut would stay set.
  if (bas || uzun)
    n.isleyiciEkle("click", [bas, bp](const Olay& o) {
      if (tiklamayiYut(bp) || !bas) return;
      bas(o);
    });
  if (uzun) n.isleyiciEkle("surukle", uzunBasmaIsleyicisi(bp, ms, [uzun] { uzun(Olay{}); }));
}

}  // namespace tabvela::ui::kit
