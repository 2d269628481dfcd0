#include "app/ui/gorunurluk.h"

#include "app/ui/kok.h"
#include "app/ui/ortam.h"
#include "app/ui/zaman_kancalari.h"

namespace tabvela::ui {

bool gorunurMu() {
  const Kok* k = Kok::etkin();
  return !k || k->ortam().gorunur;
}

void useGorunurAralik(Ctx& c, double aralik, ui::Islev<void()> f) {
  const bool gorunur = useOrtam(c).gorunur;
  auto& son = c.useRef<ui::Islev<void()>>();
  son.current = f;
  // A hidden page's interval is paused; it restarts with a full period.
  useInterval(c, gorunur ? aralik : 0, std::move(f));
  auto& onceki = c.useRef<bool>(gorunur);
  auto* p = &son;
  auto* o = &onceki;
  c.useEffect(
      [p, o, gorunur, aralik]() -> ui::Islev<void()> {
        const bool geriGeldi = gorunur && !o->current;
        o->current = gorunur;
        if (geriGeldi && aralik > 0 && p->current) p->current();
        return {};
      },
      gorunur);
}

}  // namespace tabvela::ui
