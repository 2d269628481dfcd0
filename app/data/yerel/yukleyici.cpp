#include "app/data/yerel/yukleyici.h"

#include <charconv>
#include <set>

#include <nlohmann/json.hpp>

#include "app/data/sema.h"

namespace tabvela::data {
namespace {

std::optional<int64_t> siraOku(const std::string& s) {
  int64_t n = 0;
  const auto [son, hata] = std::from_chars(s.data(), s.data() + s.size(), n);
  if (s.empty() || hata != std::errc() || son != s.data() + s.size()) return std::nullopt;
  return n;
}

// The backend's state of a refused row, as a reset of the local one.
struct GeriAlma {
  std::string tablo, id;
  std::optional<std::string> satir;  // none: the backend has no such row
};

// Reads the backend's copy of each row whose change it refused. Sets
// `durdu` when a read fails for a passing reason (the transaction stays
// queued and is tried again whole); a read the backend refuses leaves that
// row as the device has it.
ui::Soz<std::vector<GeriAlma>> sunucuHalleri(const std::vector<RedKaydi>& redler, HttpGonderici& gonder, bool& durdu) {
  std::vector<GeriAlma> sonuc;
  std::set<std::pair<std::string, std::string>> okunan;
  for (const auto& r : redler) {
    const Tablo* t = tabloBul(r.tablo);
    if (!t || t->yerelMi || !okunan.insert({r.tablo, r.kayitId}).second) continue;
    const RestIstegi oku{RestTuru::Oku, r.tablo, "", r.kayitId, {}};
    HttpYaniti y;
    try {
      y = co_await gonder(httpIstegi(oku));
    } catch (...) {
      y = {0, ""};
    }
    const RestSonucu s = restSonucu(y.durum, y.govde);
    if (!s.basarili) {
      if (reddedildiMi(s)) continue;
      durdu = true;
      co_return sonuc;
    }
    const auto satirlar = nlohmann::json::parse(s.govde, nullptr, false);
    if (!satirlar.is_array() || satirlar.size() > 1) continue;
    if (satirlar.empty()) sonuc.push_back({r.tablo, r.kayitId, std::nullopt});
    else if (satirlar[0].is_object()) sonuc.push_back({r.tablo, r.kayitId, satirlar[0].dump()});
  }
  co_return sonuc;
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
    // A refused change does not stay on the device as if it were saved: its
    // rows go back to what the backend holds (the inbox keeps the change).
    bool okumaDurdu = false;
    std::vector<GeriAlma> geriAl;
    if (!o.durdu() && !o.redler().empty()) geriAl = co_await sunucuHalleri(o.redler(), gonder, okumaDurdu);
    const bool durdu = o.durdu() || okumaDurdu;
    // The refusals and the transaction's leaving the queue commit together:
    // a refusal that could not be recorded keeps its change queued (tried
    // again later), and no crash can leave one without the other.
    try {
      db.writeTransaction([&](Islem& t) {
        redleriYaz(t, o.redler(), kullanici);
        if (!durdu)
          db.yakalamadanKisim([&] {
            for (const auto& k : o.kopyalar()) sunucuKopyasiniBirak(t, k.tablo, k.id, k.satirJson, k.sira);
            for (const auto& g : geriAl) sunucuHalineDondur(t, g.tablo, g.id, g.satir);
            islemiTamamla(t, no);
          });
      });
    } catch (const std::exception& e) {
      if (gunluk) gunluk(std::string("[Sync] ÖLÜ MEKTUP YAZILAMADI — değişiklik kuyrukta kalıyor: ") + e.what());
      sonuc.durdu = true;
      co_return sonuc;
    }
    if (durdu) {
      sonuc.durdu = true;
      co_return sonuc;
    }
    ++sonuc.tamamlanan;
  }
  co_return sonuc;
}

}  // namespace tabvela::data
