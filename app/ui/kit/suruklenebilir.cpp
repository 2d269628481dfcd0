/*
 * Turns pointer offsets from a drag handle into index moves. useSuruklenebilir keeps one Surukleme
 * per component and refreshes its options on each render; events run through olay, which opens and
 * closes the drag, to tasi, which picks the new index and reports it. Offsets count from the
 * press, so a grid target is worked out afresh each time while a list keeps track of the travel
 * already used.
 */
#include "app/ui/kit/suruklenebilir.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace tabvela::ui::kit {

int izgaraHedef(int baslangic, double dx, double dy, const Izgara& g, double satirYuksekligi, int sonIndex) {
  const int sutun = std::max(1, static_cast<int>(std::floor(g.sutun)));
  const int satir = baslangic / sutun, kolon = baslangic % sutun;
  const double adim = satirYuksekligi + g.bosluk;
  const int hedefSatir = std::max(0, satir + static_cast<int>(std::lround(adim > 0 ? dy / adim : 0)));
  const int hedefKolon =
      std::clamp(kolon + static_cast<int>(std::lround(g.hucreGen > 0 ? dx / g.hucreGen : 0)), 0, sutun - 1);
  return std::min(sonIndex, hedefSatir * sutun + hedefKolon);
}

namespace {

struct Surukleme {
  SuruklenebilirSecenek s;  // the latest render's options
  double olculen = 0;
  bool basili = false, surukledi = false;
  int baslangic = 0, mevcut = 0;
  double tuketilen = 0;

  double yukseklik() const { return olculen > 0 ? olculen : s.varsayilanYukseklik; }

  void olay(const Olay& o) {
    if (o.asama == "basla") {
      basili = true;
      surukledi = false;
      baslangic = mevcut = s.index;
      tuketilen = 0;
      if (s.setSuruklu) s.setSuruklu(baslangic);
      return;
    }
    if (!basili) return;
    if (o.asama == "hareket") {
      if (!surukledi && std::abs(o.dx) <= SURUKLEME_ESIGI && std::abs(o.dy) <= SURUKLEME_ESIGI) return;
      surukledi = true;
      tasi(o.dx, o.dy);
    } else if (o.asama == "bitir") {
      basili = false;
      if (s.setSuruklu) s.setSuruklu(-1);
      if (s.onBirak) s.onBirak();
    }
  }

  void tasi(double dx, double dy) {
    int yeni;
    if (s.izgara) {
      yeni = izgaraHedef(baslangic, dx, dy, *s.izgara, yukseklik(), s.sonIndex);
    } else {
      // Only travel not yet turned into moves counts: with 72-high rows, 40 gives round(0.56) = 1
      // and uses up 72, so a following 80 leaves 8 and moves nothing.
      const int adim = static_cast<int>(std::lround((dy - tuketilen) / yukseklik()));
      yeni = std::clamp(mevcut + adim, 0, std::max(0, s.sonIndex));
      // Counts the places really moved, not those asked for, so travel past a clamped end must be
      // undone before the row leaves it.
      tuketilen += (yeni - mevcut) * yukseklik();
    }
    if (yeni == mevcut) return;
    const int eski = mevcut;
    mevcut = yeni;
    if (s.onTasi) s.onTasi(eski, yeni);
  }
};

}  // namespace

Suruklenebilir useSuruklenebilir(Ctx& c, SuruklenebilirSecenek s) {
  auto& ref = c.useRef<std::shared_ptr<Surukleme>>();
  if (!ref.current) ref.current = std::make_shared<Surukleme>();
  ref.current->s = std::move(s);
  // Weak, so handlers that outlive the component's ref do nothing instead of keeping the state
  // alive.
  std::weak_ptr<Surukleme> z = ref.current;
  return {
      {style("touch-action:none;cursor:grab"),
       Isleyici{"surukle",
                [z](const Olay& o) {
                  if (auto p = z.lock()) p->olay(o);
                }}},
      [z](double h) {
        if (auto p = z.lock(); p && h != 0) p->olculen = h;
      },
  };
}

}  // namespace tabvela::ui::kit
