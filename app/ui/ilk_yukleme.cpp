/*
 * Counts running first loads in one shared counter and tells subscribers when it leaves or returns
 * to zero. ilkYuklemeBasladi raises it and hands back a finisher that its own timer shares. The
 * hook subscribes in an effect and re-renders its component through a version state.
 */
#include "app/ui/ilk_yukleme.h"

#include <cstdint>
#include <map>
#include <memory>

#include "app/ui/dongu.h"

namespace tabvela::ui {
namespace {

struct Sayac {
  int deger = 0;
  std::uint64_t sonAbone = 0;
  std::map<std::uint64_t, ui::Islev<void()>> aboneler;
};
Sayac& sayac() {
  static Sayac s;
  return s;
}

void bildir() {
  auto aboneler = sayac().aboneler;  // a subscriber may leave while we notify
  for (auto& [no, f] : aboneler) f();
}

}  // namespace

ui::Islev<void()> ilkYuklemeBasladi() {
  Sayac& s = sayac();
  // Only the step from 0 to 1 notifies; a second load starting changes no answer.
  if (s.deger++ == 0) bildir();
  // Shared by the returned finisher and the timer, so whichever runs second finds the flag set and
  // returns.
  auto bitti = std::make_shared<bool>(false);
  auto zamanlayici = std::make_shared<ZamanlayiciNo>(0);
  auto bitir = [bitti, zamanlayici] {
    if (*bitti) return;
    *bitti = true;
    if (*zamanlayici) clearTimer(*zamanlayici);
    if (--sayac().deger == 0) bildir();
  };
  *zamanlayici = setTimeout(ILK_YUKLEME_SINIR_MS, [bitti, zamanlayici, bitir] {
    *zamanlayici = 0;  // it fired: nothing to clear any more
    bitir();
  });
  return bitir;
}

bool ilkYuklemeSuruyorMu() { return sayac().deger > 0; }

bool useIlkYuklemeSuruyor(Ctx& c) {
  const bool simdi = ilkYuklemeSuruyorMu();
  auto surum = c.useState<std::uint64_t>(0);
  auto& goruldu = c.useRef<bool>(simdi);
  // Keeps the answer this render used, for the effect to compare with.
  goruldu.current = simdi;
  auto* g = &goruldu;
  c.useEffect([surum, g]() -> ui::Islev<void()> {
    auto yenile = [surum] { surum.guncelle([](std::uint64_t v) { return v + 1; }); };
    Sayac& s = sayac();
    // Numbers rise and are not reused, so a cleanup erases its own entry.
    const std::uint64_t no = ++s.sonAbone;
    s.aboneler.emplace(no, yenile);
    // A change between this render and the subscription.
    if (ilkYuklemeSuruyorMu() != g->current) yenile();
    return [no] { sayac().aboneler.erase(no); };
  });
  return simdi;
}

}  // namespace tabvela::ui
