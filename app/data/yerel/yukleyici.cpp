#include "app/data/yerel/yukleyici.h"

#include <charconv>

namespace tabvela::data {
namespace {

std::optional<int64_t> siraOku(const std::string& s) {
  int64_t n = 0;
  const auto [son, hata] = std::from_chars(s.data(), s.data() + s.size(), n);
  if (s.empty() || hata != std::errc() || son != s.data() + s.size()) return std::nullopt;
  return n;
}

}  // namespace

ui::Soz<YuklemeSonucu> kuyruguYukle(Veritabani& db, HttpGonderici gonder, std::optional<std::string> kullanici,
                                    std::function<void(const std::string&)> gunluk) {
  YuklemeSonucu sonuc;
  const std::string anahtarOneki = yuklemeKimligi(db);
  while (auto islem = siradakiIslem(db)) {
    const int64_t no = islem->no;
    YuklemeOturumu o(std::move(*islem), gunluk, anahtarOneki);
    while (auto istek = o.siradaki()) {
      HttpYaniti y;
      try {
        y = co_await gonder(httpIstegi(*istek));
      } catch (...) {
        y = {0, ""};  // a sender that throws is a network failure
      }
      o.sonuc(restSonucu(y.durum, y.govde, y.baslik("x-yukleme-tekrar") == "1", siraOku(y.baslik("x-degisim-sira"))));
    }
    // The refusals and the transaction's leaving the queue commit together:
    // a refusal that could not be recorded keeps its change queued (tried
    // again later), and no crash can leave one without the other.
    try {
      db.writeTransaction([&](Islem& t) {
        redleriYaz(t, o.redler(), kullanici);
        if (!o.durdu())
          db.yakalamadanKisim([&] {
            for (const auto& k : o.kopyalar()) sunucuKopyasiniBirak(t, k.tablo, k.id, k.satirJson, k.sira);
            islemiTamamla(t, no);
          });
      });
    } catch (const std::exception& e) {
      if (gunluk) gunluk(std::string("[Sync] ÖLÜ MEKTUP YAZILAMADI — değişiklik kuyrukta kalıyor: ") + e.what());
      sonuc.durdu = true;
      co_return sonuc;
    }
    if (o.durdu()) {
      sonuc.durdu = true;
      co_return sonuc;
    }
    ++sonuc.tamamlanan;
  }
  co_return sonuc;
}

}  // namespace tabvela::data
