/*
 * Drives adds through the queue: a tap allowed to run marks it busy and calls the screen's
 * closure, and the end of the returned promise reports a failure or hands over the next waiting
 * tap, which takes the same path on a later turn.
 */
#include "app/screens/adisyon/ekleme_hatti.h"

#include "app/base/hata_kuyusu.h"
#include "app/ui/dongu.h"

namespace tabvela::screens::adisyon {

std::shared_ptr<EklemeHatti> EklemeHatti::yap(Calistirici calistir, HataGoster hata) {
  return std::shared_ptr<EklemeHatti>(new EklemeHatti(std::move(calistir), std::move(hata)));
}

void EklemeHatti::ekle(Ekleme e) {
  const bool duz = e.duz();
  if (kuyruk_.dokunus(e, duz) != DokunusKarari::Calistir) return;
  calistir(std::move(e));
}

void EklemeHatti::calistir(Ekleme e) {
  kuyruk_.basla();
  ui::Soz<> s = [&] {
    try {
      return calistir_(e);
    } catch (...) {
      return ui::Soz<>::hatali(std::current_exception());
    }
  }();
  // Held weakly so that a pending write or timer does not keep the pipeline alive; once it is
  // gone, the result is ignored.
  std::weak_ptr<EklemeHatti> zayif = weak_from_this();
  s.sonra([zayif](const ui::Soz<>& sonuc) {
    auto h = zayif.lock();
    if (!h) return;
    const bool basarili = !sonuc.hataliMi();
    if (!basarili && h->hata_) h->hata_(EKLENEMEDI_BASLIGI, base::hataMetni(sonuc.hata()));
    if (auto siradaki = h->kuyruk_.bitti(basarili)) {
      ui::setTimeout(0, [zayif, d = std::move(*siradaki)]() mutable {
        if (auto h2 = zayif.lock()) h2->calistir(std::move(d));
      });
    }
  });
}

}  // namespace tabvela::screens::adisyon
