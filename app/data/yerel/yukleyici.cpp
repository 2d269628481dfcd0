#include "app/data/yerel/yukleyici.h"

namespace tabvela::data {

ui::Soz<YuklemeSonucu> kuyruguYukle(Veritabani& db, HttpGonderici gonder, std::optional<std::string> kullanici,
                                    std::function<void(const std::string&)> gunluk) {
  YuklemeSonucu sonuc;
  while (auto islem = siradakiIslem(db)) {
    const int64_t no = islem->no;
    YuklemeOturumu o(std::move(*islem), gunluk);
    while (auto istek = o.siradaki()) {
      HttpYaniti y;
      try {
        y = co_await gonder(httpIstegi(*istek));
      } catch (...) {
        y = {0, ""};  // a sender that throws is a network failure
      }
      o.sonuc(restSonucu(y.durum, y.govde));
    }
    try {
      redleriYaz(db, o.redler(), kullanici);
    } catch (const std::exception& e) {
      if (gunluk) gunluk(std::string("[Sync] ÖLÜ MEKTUP YAZILAMADI — op kayboluyor: ") + e.what());
    }
    if (o.durdu()) {
      sonuc.durdu = true;
      co_return sonuc;
    }
    islemiTamamla(db, no);
    ++sonuc.tamamlanan;
  }
  co_return sonuc;
}

}  // namespace tabvela::data
