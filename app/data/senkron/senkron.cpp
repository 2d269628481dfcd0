#include "app/data/senkron/senkron.h"

#include <algorithm>
#include <cmath>

#include "app/base/hata_kuyusu.h"
#include "app/data/yerel/akis.h"
#include "app/data/yerel/bellek_vfs.h"
#include "app/data/yerel/kuyruk.h"
#include "app/data/yerel/yerel_db.h"
#include "app/ui/dongu.h"
#include "app/ui/rota.h"

namespace tabvela::data {
namespace {

// The user the local data belongs to; it survives a clear of the device.
constexpr const char* SAHIP = "sahip";

struct Durum {
  std::optional<SenkronOrtami> ortam;
  std::shared_ptr<BackendConnector> baglayici;
  SenkronDurumu durum = SenkronDurumu::Kapali;
  uint64_t nesil = 0;    // one per connect; callbacks of an older one are ignored
  uint64_t akisNo = 0;   // one per opened stream
  std::unique_ptr<AcikAkis> akis;
  SatirBolucu bolucu;
  int deneme = 0;        // reconnects since the last line that arrived
  bool tazelendi = false;
  ui::ZamanlayiciNo yenidenZ = 0;
  Veritabani* dinlenen = nullptr;
  int dinleyici = 0;
  // Upload runs: one at a time; a commit during a run asks for another.
  bool yukleniyor = false, tekrar = false;
  ui::Soz<void> calisan = ui::Soz<void>::hazir();
  ui::ZamanlayiciNo yuklemeZ = 0;
  int yuklemeDeneme = 0;
};

Durum& d() {
  static Durum s;
  return s;
}

void gunluk(const std::string& m) {
  if (d().ortam && d().ortam->gunluk) d().ortam->gunluk(m);
}

bool kuyrukBos(Veritabani& db) { return db.getAll("SELECT 1 FROM _yukleme_kuyrugu LIMIT 1").empty(); }

// Data left by another user never meets this one. Its unsent changes and
// its rejected writes stay: the queue goes up under this session (what the
// backend refuses lands in the inbox), and the inbox waits to be read.
void sahibiDenetle(Veritabani& db, const std::string& kullanici) {
  const auto r = db.getAll("SELECT deger FROM _senkron_durumu WHERE anahtar = ?", {std::string(SAHIP)});
  if (!r.empty() && r[0].metin("deger") == kullanici) return;
  if (!r.empty()) {
    if (!kuyrukBos(db)) gunluk("[Sync] önceki oturumun gönderilmemiş değişiklikleri bu oturumla gönderiliyor");
    kuyrukHaricSil(db, SAHIP);
  }
  db.yakalamadan([&](Islem& i) {
    i.execute("INSERT INTO _senkron_durumu (anahtar, deger) VALUES (?, ?)"
              " ON CONFLICT (anahtar) DO UPDATE SET deger = excluded.deger",
              {std::string(SAHIP), kullanici});
  });
}

ui::Soz<void> kaliciOlana() {
  ui::Soz<void> s;
  kaliciOlunca(sonTaahhut(), [s] { s.coz(); });
  return s;
}

void akisiKapat() {
  ++d().akisNo;
  if (auto a = std::move(d().akis)) {
    // Not from inside its own callback: close on the next turn.
    std::shared_ptr<AcikAkis> p(std::move(a));
    ui::setTimeout(0, [p] { p->kapat(); });
  }
}

void yuklemeyiTetikle();
void yuklemeyiHemenTetikle();
ui::Soz<void> baglan(uint64_t nesil, bool tazele);

void kopukluk(uint64_t nesil, const std::string& neden) {
  Durum& s = d();
  if (nesil != s.nesil || s.durum == SenkronDurumu::Kapali) return;
  akisiKapat();
  s.durum = SenkronDurumu::Bekliyor;
  const double ms = yenidenBaglanmaBekleme(++s.deneme);
  gunluk("[Sync] bağlantı koptu (" + neden + "), " + std::to_string(static_cast<int>(ms)) + " ms sonra yeniden");
  ui::clearTimer(s.yenidenZ);
  s.yenidenZ = ui::setTimeout(ms, [nesil] {
    d().yenidenZ = 0;
    if (nesil != d().nesil || d().durum != SenkronDurumu::Bekliyor) return;
    d().durum = SenkronDurumu::Baglaniyor;
    baglan(nesil, false);
  });
}

// The backend refused the token: one fresh token, then back-off.
void jetonReddedildi(uint64_t nesil) {
  Durum& s = d();
  if (nesil != s.nesil) return;
  if (s.tazelendi) return kopukluk(nesil, "erişim reddedildi");
  akisiKapat();
  s.tazelendi = true;
  s.durum = SenkronDurumu::Baglaniyor;
  baglan(nesil, true);
}

void satirlariIsle(uint64_t nesil, uint64_t akisNo, std::string_view parca) {
  Durum& s = d();
  if (nesil != s.nesil || akisNo != s.akisNo) return;
  Veritabani* db = yerelDb();
  if (!db) return;
  std::optional<AkisHatasi> hata;
  bool nabiz = false;
  try {
    const auto r = parcayiIsle(*db, s.bolucu, parca, [&](const AkisSatiri& satir) {
      if (const auto* h = std::get_if<AkisHatasi>(&satir)) {
        hata = *h;
        return false;
      }
      nabiz = true;
      return true;
    });
    if (r.parti || nabiz) s.deneme = 0;
  } catch (const std::exception& e) {
    // Nothing of the batches was kept: resume from the stored token.
    return kopukluk(nesil, std::string("parti uygulanamadı: ") + e.what());
  }
  if (!hata) return;
  if (hata->kod == "bad_jwt") return jetonReddedildi(nesil);
  kopukluk(nesil, hata->kod + " " + hata->mesaj);
}

void akisBasladi(uint64_t nesil, uint64_t akisNo, int durum) {
  Durum& s = d();
  if (nesil != s.nesil || akisNo != s.akisNo) return;
  if (durum == 200) {
    s.durum = SenkronDurumu::Bagli;
    s.tazelendi = false;
    return;
  }
  if (durum == 401) return jetonReddedildi(nesil);
  if (durum == 400) {
    // The stored token cannot be read: start again from a full snapshot.
    if (Veritabani* db = yerelDb())
      db->yakalamadan([](Islem& i) { i.execute("DELETE FROM _senkron_durumu WHERE anahtar IN ('kontrol', 'hazir', 'sira')"); });
  }
  kopukluk(nesil, "HTTP " + std::to_string(durum));
}

ui::Soz<void> baglan(uint64_t nesil, bool tazele) {
  Durum& s = d();
  const auto baglayici = s.baglayici;
  std::optional<BackendConnector::Kimlik> k;
  try {
    k = co_await baglayici->fetchCredentials(tazele);
  } catch (const std::exception& e) {
    kopukluk(nesil, std::string("kimlik alınamadı: ") + e.what());
    co_return;
  }
  if (nesil != s.nesil) co_return;
  if (!k) {
    // The session ended: stay disconnected until the route gate acts.
    gunluk("[Sync] oturum yok, senkron bekliyor");
    s.durum = SenkronDurumu::Kapali;
    co_return;
  }
  Veritabani* db = yerelDb();
  if (!db) co_return;
  std::string adres = k->endpoint;
  try {
    sahibiDenetle(*db, k->kullanici);
    std::string sorgu;
    if (const auto kontrol = sonKontrol(*db)) sorgu = "kontrol=" + ui::yuzdeKodla(*kontrol);
    // The device's name lets its newest stream take the place of an older
    // one the server still holds open (a reloaded page's).
    if (!cihazKimligi().empty()) sorgu += (sorgu.empty() ? "" : "&") + ("cihaz=" + ui::yuzdeKodla(cihazKimligi()));
    if (!sorgu.empty()) adres += "?" + sorgu;
  } catch (const std::exception& e) {
    kopukluk(nesil, e.what());
    co_return;
  }
  yuklemeyiHemenTetikle();  // on every (re)connect, whatever back-off the queue was in
  const uint64_t akisNo = ++s.akisNo;
  s.bolucu = SatirBolucu();
  AkisDinleyicisi dl;
  dl.basladi = [nesil, akisNo](int durum) { akisBasladi(nesil, akisNo, durum); };
  dl.parca = [nesil, akisNo](std::string_view p) {
    if (nesil == d().nesil && akisNo == d().akisNo) satirlariIsle(nesil, akisNo, p);
  };
  dl.bitti = [nesil, akisNo] {
    if (nesil == d().nesil && akisNo == d().akisNo) kopukluk(nesil, "akış bitti");
  };
  s.akis = s.ortam->akisAc(adres, k->token, std::move(dl));
}

// One upload run over the whole queue, once the commits are durable.
ui::Soz<void> yuklemeTuru(std::shared_ptr<BackendConnector> b) {
  Durum& s = d();
  s.yukleniyor = true;
  s.tekrar = false;
  ui::Soz<void> bu;
  s.calisan = bu;
  YuklemeSonucu sonuc{0, true};
  try {
    co_await kaliciOlana();
    if (Veritabani* db = yerelDb()) sonuc = co_await b->uploadData(*db);
  } catch (const std::exception& e) {
    gunluk(std::string("[Sync] uploadData geçici hata: ") + e.what());
  }
  s.yukleniyor = false;
  bu.coz();
  if (s.baglayici != b) co_return;  // disconnected meanwhile
  if (sonuc.durdu) {
    // A passing failure: the same queue again after a pause.
    const double ms = yenidenBaglanmaBekleme(++s.yuklemeDeneme);
    ui::clearTimer(s.yuklemeZ);
    s.yuklemeZ = ui::setTimeout(ms, [] {
      d().yuklemeZ = 0;
      yuklemeyiTetikle();
    });
    co_return;
  }
  s.yuklemeDeneme = 0;
  if (s.tekrar) yuklemeyiTetikle();
}

void yuklemeyiTetikle() {
  Durum& s = d();
  if (!s.baglayici) return;
  if (s.yukleniyor) {
    s.tekrar = true;
    return;
  }
  if (s.yuklemeZ) return;
  s.yuklemeZ = ui::setTimeout(0, [] {
    d().yuklemeZ = 0;
    Veritabani* db = yerelDb();
    if (!db || !d().baglayici || d().yukleniyor) return;
    try {
      if (kuyrukBos(*db)) return;
    } catch (...) {
      return;
    }
    yuklemeTuru(d().baglayici);
  });
}

void yuklemeyiHemenTetikle() {
  if (!d().yukleniyor) {
    ui::clearTimer(d().yuklemeZ);
    d().yuklemeZ = 0;
  }
  yuklemeyiTetikle();
}

void dinlemeyiBirak() {
  Durum& s = d();
  if (s.dinlenen && s.dinlenen == yerelDb()) s.dinlenen->birak(s.dinleyici);
  s.dinlenen = nullptr;
}

void durdur() {
  Durum& s = d();
  ++s.nesil;
  akisiKapat();
  ui::clearTimer(s.yenidenZ);
  ui::clearTimer(s.yuklemeZ);
  s.yenidenZ = s.yuklemeZ = 0;
  s.baglayici.reset();
  s.durum = SenkronDurumu::Kapali;
  s.deneme = s.yuklemeDeneme = 0;
  s.tazelendi = false;
  dinlemeyiBirak();
}

}  // namespace

void senkronOrtamiAyarla(SenkronOrtami o) { d().ortam = std::move(o); }

ui::Soz<std::optional<BackendConnector::Kimlik>> BackendConnector::fetchCredentials(bool tazele) {
  const auto k = co_await o_.kimlik(tazele);
  if (!k) co_return std::nullopt;
  co_return Kimlik{o_.akisAdresi, k->erisim, k->kullanici};
}

ui::Soz<YuklemeSonucu> BackendConnector::uploadData(Veritabani& db) {
  const auto k = co_await fetchCredentials(false);
  if (!k) co_return YuklemeSonucu{0, true};
  const std::string jeton = k->token;
  HttpGonderici gonder = [g = o_.gonder, jeton](const HttpIstegi& i) {
    HttpIstegi y = i;
    y.basliklar.emplace_back("authorization", "Bearer " + jeton);
    return g(y);
  };
  co_return co_await kuyruguYukle(db, std::move(gonder), k->kullanici, o_.gunluk);
}

SenkronDurumu senkronDurumu() { return d().durum; }

void connectSync() {
  Durum& s = d();
  Veritabani* db = yerelDb();
  if (!db || !s.ortam || s.durum != SenkronDurumu::Kapali) return;
  s.durum = SenkronDurumu::Baglaniyor;
  s.deneme = s.yuklemeDeneme = 0;
  s.tazelendi = false;
  const uint64_t nesil = ++s.nesil;
  s.baglayici = std::make_shared<BackendConnector>(*s.ortam);
  dinlemeyiBirak();
  s.dinlenen = db;
  s.dinleyici = db->dinle([](const std::set<std::string>&) { yuklemeyiTetikle(); });
  baglan(nesil, false);
}

void disconnectSync() {
  Veritabani* db = yerelDb();
  if (!db) return;
  durdur();
  try {
    if (!kuyrukBos(*db)) gunluk("[Sync] gönderilmemiş değişiklikler bir sonraki girişte gönderilmek üzere saklandı");
    kuyrukHaricSil(*db, SAHIP);
  } catch (...) {
    base::yut("_layout")(std::current_exception());
  }
}

ui::Soz<int64_t> simdiYukle() {
  Durum& s = d();
  Veritabani* db = yerelDb();
  if (!db) co_return 0;
  while (s.yukleniyor) {
    const auto c = s.calisan;
    co_await c;
  }
  if (!kuyrukBos(*db)) {
    auto b = s.baglayici;
    if (!b && s.ortam) b = std::make_shared<BackendConnector>(*s.ortam);
    if (b) co_await yuklemeTuru(b);
  }
  if (!yerelDb()) co_return 0;
  co_return bekleyenIslemSayisi(*yerelDb());
}

std::string cikisRetMetni(int64_t n) {
  return "Sunucuya gönderilmemiş " + std::to_string(n) +
         " değişiklik var; çıkış yapılırsa kaybolur. İnternet bağlantısını kontrol et, değişiklikler gidince tekrar"
         " çıkış yap.";
}

ui::Soz<void> oturumuKapat(std::function<ui::Soz<void>()> cikis) {
  const int64_t kalan = co_await simdiYukle();
  if (kalan > 0) throw CikisReddedildi(cikisRetMetni(kalan));
  co_await cikis();
}

double yenidenBaglanmaBekleme(int deneme) {
  return std::min(30000.0, 1000.0 * std::pow(2.0, std::max(0, deneme - 1)));
}

namespace detay {
void senkronuSifirla() {
  durdur();
  d().ortam.reset();
  d().yukleniyor = d().tekrar = false;
  d().calisan = ui::Soz<void>::hazir();
}
}  // namespace detay

}  // namespace tabvela::data
