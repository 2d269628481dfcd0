// The sync connection against a real tabvela-sunucu on PostgreSQL: the
// stream over a socket, uploads through the REST handlers, the device's file
// in a page store that can die at any moment. What must hold: no write the
// user saw as done is ever lost, no row reaches the server twice, a refused
// write lands in the inbox, and the end of a session keeps unsent changes.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <nlohmann/json.hpp>
#include <thread>

#include "app/data/adisyon/tab_islemleri.h"
#include "app/data/adisyon/kalem_islemleri.h"
#include "app/data/senkron/red_kutusu.h"
#include "app/data/senkron/senkron.h"
#include "app/data/senkron/test_akis.h"
#include "app/data/yerel/akis.h"
#include "app/data/yerel/bellek_vfs.h"
#include "app/data/yerel/kuyruk.h"
#include "app/data/yerel/yerel_db.h"
#include "app/host/test_host.h"
#include "server/src/http/sunucu.h"
#include "server/src/http/test_istemci.h"

namespace tabvela::data {
namespace {
using json = nlohmann::json;
namespace http = sunucu::http;

// The page's IndexedDB: applies each write whole, at once or when released.
struct Depo {
  int64_t boy = 0;
  std::map<uint32_t, std::string> bloklar;
  bool tut = false;  // hold writes: they die with the page
  std::vector<std::pair<SayfaYazimi, std::function<void(bool)>>> bekleyen;
  void uygula(SayfaYazimi y) {
    boy = y.dosyaBoyu;
    for (auto& [n, b] : y.bloklar) bloklar[n] = b;
    for (auto it = bloklar.begin(); it != bloklar.end();)
      it = static_cast<int64_t>(it->first) * int64_t(BLOK_BOYU) >= boy ? bloklar.erase(it) : std::next(it);
  }
};
struct DepoVekili : SayfaDeposu {
  std::shared_ptr<Depo> d;
  explicit DepoVekili(std::shared_ptr<Depo> x) : d(std::move(x)) {}
  void yaz(SayfaYazimi y, std::function<void(bool)> bitti) override {
    if (d->tut) {
      d->bekleyen.emplace_back(std::move(y), std::move(bitti));
      return;
    }
    d->uygula(std::move(y));
    ui::setTimeout(0, [bitti] { bitti(true); });  // IndexedDB answers on a later turn
  }
};

class SenkronSunucuda : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!t_.hazir()) GTEST_SKIP() << "TABVELA_TEST_DATABASE_URL ayarlı değil";
    ui::donguAyarla(&dongu_);
    a_ = t_.kaydol("a@ornek.co", "A");
    oturum_ = {a_.id, a_.erisim, a_.yenileme};
    for (const char* m : {"m1", "m2"})
      t_.yonetici().calistir("INSERT INTO tables_ (id, business_id, ad) VALUES ($1, $2, 'Masa ' || $1)", {std::string(m), a_.isletme});
    sunucu::Ayarlar ay = t_.ayarlar();
    ay.port = 0;
    ay.isParcacigi = 2;
    sunucu_ = std::make_unique<http::Sunucu>(ay);
    sunucu_->senkronAyarla(50, 100);
    is_ = std::thread([this] { sunucu_->calistir(); });
    akislar_ = std::make_unique<test::SoketAkislari>(sunucu_->port());
    cihazKimligiAyarla("cihaz-1");
    ac();
  }
  void TearDown() override {
    if (!t_.hazir()) return;
    detay::senkronuSifirla();
    yerelDbAyarla(nullptr);
    bellekVfsSifirla();
    akislar_.reset();
    while (dongu_.birSonraki(dongu_.simdi() + 1e9)) {
    }
    sunucu_->durdur();
    is_.join();
    ui::donguAyarla(nullptr);
  }

  // The page starts: its file from the store, then the database and sync.
  void ac() {
    bellekVfsKur(std::make_unique<DepoVekili>(depo_));
    bellekVfsYukle(depo_->boy, {depo_->bloklar.begin(), depo_->bloklar.end()});
    yerelDbAyarla(Veritabani::ac("tabvela.db", BELLEK_VFS));
    SenkronOrtami o;
    o.akisAdresi = "/sync/v1/stream";
    o.akisAc = akislar_->acici();
    o.gonder = [this](const HttpIstegi& i) { return gonder(i); };
    o.kimlik = [this](bool tazele) { return kimlik(tazele); };
    o.gunluk = [this](const std::string& m) { gunluk_.push_back(m); };
    senkronOrtamiAyarla(std::move(o));
  }
  // The page dies: memory is gone, the store keeps what it confirmed.
  void coktu() {
    detay::senkronuSifirla();
    yerelDbAyarla(nullptr);
    bellekVfsSifirla();
    depo_->bekleyen.clear();
    depo_->tut = false;
    akislar_->hepsiniKes();
    ac();
  }

  // The backend client as sync needs it: a refresh that the server refuses
  // ends the session; one it cannot reach keeps it.
  ui::Soz<std::optional<SenkronKimligi>> kimlik(bool tazele) {
    using S = ui::Soz<std::optional<SenkronKimligi>>;
    if (!oturum_) return S::hazir(std::nullopt);
    if (tazele) {
      const auto y = t_.istek("POST", "/auth/v1/token?grant_type=refresh_token", json{{"refresh_token", oturum_->yenileme}}.dump());
      if (y.durum == 200) {
        const auto j = json::parse(y.govde);
        oturum_->erisim = j["access_token"];
        oturum_->yenileme = j["refresh_token"];
      } else if (y.durum >= 400 && y.durum < 500) {
        oturum_.reset();
        return S::hazir(std::nullopt);
      }
    }
    return S::hazir(SenkronKimligi{oturum_->kullanici, oturum_->erisim});
  }
  // REST through the server's own handlers. kes: refuse requests before
  // they leave; cevapKayip: the server does the work, the answer is lost.
  ui::Soz<HttpYaniti> gonder(const HttpIstegi& i) {
    const int no = istekNo_++;
    if (agYok_ || no == kesilen_) return ui::Soz<HttpYaniti>::hazir({0, ""});
    std::string erisim, prefer;
    for (const auto& [ad, deger] : i.basliklar) {
      if (ad == "authorization") erisim = deger.substr(7);
      if (ad == "prefer") prefer = deger;
    }
    const auto y = t_.istek(i.yontem, i.yol, i.govde, erisim, prefer);
    if (sonra_) sonra_();
    if (no == cevapKayip_) return ui::Soz<HttpYaniti>::hazir({0, ""});
    return ui::Soz<HttpYaniti>::hazir({y.durum, y.govde});
  }

  // Runs the page (its timers, the stream's chunks) until kosul holds.
  template <class F>
  bool bekle(F kosul) {
    const auto son = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!kosul()) {
      if (std::chrono::steady_clock::now() > son) return false;
      if (!akislar_->pompala()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
      const double t = dongu_.simdi() + 50;
      while (dongu_.birSonraki(t)) {
      }
      dongu_.zamaniAyarla(t);
    }
    return true;
  }
  bool esitlendi() {
    return senkronHazir(*yerelDb()) && bekleyenIslemSayisi(*yerelDb()) == 0 && senkronDurumu() == SenkronDurumu::Bagli;
  }
  int64_t sunucuda(const std::string& sql, const std::string& p) {
    return std::stoll(t_.yonetici().calistir(sql, {p}).metin(0, 0));
  }
  int64_t yerelde(const std::string& sql, const std::string& p) { return *yerelDb()->getAll(sql, {p})[0].sayi("n"); }
  void adisyonYaz(const std::string& masa, const std::string& tab) {
    adisyon::openTab(a_.isletme, masa, a_.id, tab);
    adisyon::addItem(a_.isletme, tab, {std::nullopt, "Çay", 2500, std::string("bar"), 10, std::nullopt, std::nullopt}, a_.id, true, {},
            std::nullopt, {}, {}, 2);
  }

  http::TestIstemci t_;
  http::TestKullanici a_;
  host::SimuleDongu dongu_;
  std::unique_ptr<http::Sunucu> sunucu_;
  std::thread is_;
  std::unique_ptr<test::SoketAkislari> akislar_;
  std::shared_ptr<Depo> depo_ = std::make_shared<Depo>();
  struct Oturum {
    std::string kullanici, erisim, yenileme;
  };
  std::optional<Oturum> oturum_;
  int istekNo_ = 0, kesilen_ = -1, cevapKayip_ = -1;
  bool agYok_ = false;
  std::function<void()> sonra_;
  std::vector<std::string> gunluk_;
};

TEST_F(SenkronSunucuda, StreamsInUploadsOutAndResumesFromTheStoredToken) {
  t_.yonetici().calistir("INSERT INTO areas (id, business_id, ad) VALUES ('salon', $1, 'Salon')", {a_.isletme});
  connectSync();
  connectSync();
  ASSERT_TRUE(bekle([&] { return esitlendi(); }));
  EXPECT_EQ(akislar_->acilanSayisi(), 1);
  EXPECT_EQ(yerelde("SELECT count(*) AS n FROM areas WHERE id = ?", "salon"), 1);

  adisyonYaz("m1", "t1");
  ASSERT_TRUE(bekle([&] { return sunucuda("SELECT count(*) FROM order_items WHERE tab_id = $1", "t1") == 2; }));

  // The network drops; meanwhile the server changes. The reconnect resumes
  // after the stored token: the new row arrives, nothing is sent twice.
  const auto once = sonKontrol(*yerelDb());
  akislar_->hepsiniKes();
  t_.yonetici().calistir("INSERT INTO areas (id, business_id, ad) VALUES ('bahce', $1, 'Bahçe')", {a_.isletme});
  ASSERT_TRUE(bekle([&] { return yerelde("SELECT count(*) AS n FROM areas WHERE id = ?", "bahce") == 1; }));
  EXPECT_EQ(akislar_->acilanSayisi(), 2);
  EXPECT_NE(sonKontrol(*yerelDb()), once);
  EXPECT_EQ(yerelde("SELECT count(*) AS n FROM order_items WHERE tab_id = ?", "t1"), 2);
  EXPECT_EQ(sunucuda("SELECT count(*) FROM tabs WHERE id = $1", "t1"), 1);
}

TEST_F(SenkronSunucuda, NoAcknowledgedWriteIsLostWhereverThePageDies) {
  // Where the page dies on a write's road: committed but not in the store;
  // durable but not sent; sent but its answer lost; acknowledged but the
  // queue's removal not yet durable.
  enum Adim { Taahhut, Depoda, Gonderildi, Onaylandi };
  for (Adim adim : {Taahhut, Depoda, Gonderildi, Onaylandi}) {
    const std::string masa = "m-" + std::to_string(adim), tab = "t-" + std::to_string(adim);
    t_.yonetici().calistir("INSERT INTO tables_ (id, business_id) VALUES ($1, $2)", {masa, a_.isletme});
    connectSync();
    ASSERT_TRUE(bekle([&] { return esitlendi(); })) << adim;
    bool olmeli = false;
    istekNo_ = 0;
    if (adim == Taahhut) depo_->tut = true;
    if (adim == Depoda) agYok_ = true;
    if (adim == Gonderildi) {
      cevapKayip_ = 0;
      sonra_ = [&] { olmeli = true; };
    }
    if (adim == Onaylandi) sonra_ = [&] {
      if (istekNo_ == 2) { depo_->tut = true; olmeli = true; }
    };
    adisyonYaz(masa, tab);
    const bool kalici = adim != Taahhut;  // what the page would have shown as done
    if (adim == Taahhut || adim == Depoda) olmeli = true;
    ASSERT_TRUE(bekle([&] { return olmeli && (adim != Onaylandi || bekleyenIslemSayisi(*yerelDb()) == 0); })) << adim;
    if (adim == Depoda) ASSERT_TRUE(bekle([&] { return sonKalici() == sonTaahhut(); }));
    coktu();
    agYok_ = false;
    cevapKayip_ = -1;
    sonra_ = {};
    connectSync();
    ASSERT_TRUE(bekle([&] { return esitlendi(); })) << adim;
    const int64_t beklenen = kalici ? 1 : 0;
    EXPECT_EQ(sunucuda("SELECT count(*) FROM tabs WHERE id = $1", tab), beklenen) << adim;
    EXPECT_EQ(sunucuda("SELECT count(*) FROM order_items WHERE tab_id = $1", tab), 2 * beklenen) << adim;
    EXPECT_EQ(sunucuda("SELECT count(*) FROM tabs WHERE table_id = $1", masa), beklenen) << adim;
    ASSERT_TRUE(bekle([&] { return yerelde("SELECT count(*) AS n FROM order_items WHERE tab_id = ?", tab) == 2 * beklenen; }))
        << adim;
    EXPECT_TRUE(yerelDb()->getAll("SELECT * FROM senkron_reddi").empty()) << adim;
    disconnectSync();
  }
}

TEST_F(SenkronSunucuda, ANetworkCutBeforeAnyUploadEntryLosesAndDoublesNothing) {
  // Requests: the bill, its two lines as one batch, an area's insert,
  // update and delete.
  for (int kes = 0; kes < 5; ++kes) {
    const std::string masa = "k-" + std::to_string(kes), tab = "kt-" + std::to_string(kes), alan = "a-" + std::to_string(kes);
    t_.yonetici().calistir("INSERT INTO tables_ (id, business_id) VALUES ($1, $2)", {masa, a_.isletme});
    connectSync();
    ASSERT_TRUE(bekle([&] { return esitlendi(); }));
    agYok_ = true;  // the writes are made offline, then the network returns
    adisyonYaz(masa, tab);
    yerelDb()->execute("INSERT INTO areas (id, business_id, ad) VALUES (?, ?, 'Teras')", {alan, a_.isletme});
    yerelDb()->execute("UPDATE areas SET ad = 'Kış bahçesi' WHERE id = ?", {alan});
    yerelDb()->execute("DELETE FROM areas WHERE id = ?", {alan});
    ASSERT_TRUE(bekle([&] { return sonKalici() == sonTaahhut(); }));
    istekNo_ = 0;
    kesilen_ = kes;
    agYok_ = false;
    ASSERT_TRUE(bekle([&] { return bekleyenIslemSayisi(*yerelDb()) == 0; })) << kes;
    EXPECT_GT(istekNo_, 5) << "the cut request was sent again";
    EXPECT_EQ(sunucuda("SELECT count(*) FROM tabs WHERE id = $1", tab), 1) << kes;
    EXPECT_EQ(sunucuda("SELECT count(*) FROM order_items WHERE tab_id = $1", tab), 2) << kes;
    EXPECT_EQ(sunucuda("SELECT count(*) FROM areas WHERE id = $1", alan), 0) << kes;
    EXPECT_TRUE(yerelDb()->getAll("SELECT * FROM senkron_reddi").empty()) << kes;
    kesilen_ = -1;
    disconnectSync();
  }
}

TEST_F(SenkronSunucuda, TheSameFreeTableOpenedOnTwoDevicesRefusesTheLaterUpload) {
  // The other device got its bill of m1 up first.
  auto oteki = Veritabani::ac(":memory:");
  oteki->execute("INSERT INTO tabs (id, business_id, table_id, durum) VALUES ('t-oteki', ?, 'm1', 'acik')", {a_.isletme});
  auto s = kuyruguYukle(
      *oteki,
      [this](HttpIstegi i) {
        i.basliklar.emplace_back("authorization", "Bearer " + a_.erisim);
        return gonder(i);
      },
      a_.id, {});
  ASSERT_TRUE(s.bitti());
  ASSERT_EQ(bekleyenIslemSayisi(*oteki), 0);

  agYok_ = true;
  adisyonYaz("m1", "t-bu");
  connectSync();
  agYok_ = false;
  ASSERT_TRUE(bekle([&] { return esitlendi() && sunucuda("SELECT count(*) FROM senkron_red_sayac WHERE business_id = $1", a_.isletme) == 3; }));
  // The bill (23505) and its two lines (23503): one inbox row each, and
  // one counter row each on the server.
  std::multiset<std::string> kodlar;
  for (const auto& r : yerelDb()->getAll("SELECT hata_kod FROM senkron_reddi")) kodlar.insert(*r.metin("hata_kod"));
  EXPECT_EQ(kodlar, (std::multiset<std::string>{"23505", "23503", "23503"}));
  EXPECT_EQ(sunucuda("SELECT count(*) FROM tabs WHERE table_id = $1", "m1"), 1);
  // The refused bill and its lines leave this device, which now shows the
  // server's bill of the table; the inbox keeps what was refused, and the
  // table's bill screen finds all of it.
  ASSERT_TRUE(bekle([&] { return yerelde("SELECT count(*) AS n FROM tabs WHERE id = ?", "t-oteki") == 1; }));
  EXPECT_EQ(yerelde("SELECT count(*) AS n FROM tabs WHERE table_id = ?", "m1"), 1);
  EXPECT_EQ(yerelde("SELECT count(*) AS n FROM tabs WHERE id = ?", "t-bu"), 0);
  EXPECT_EQ(yerelde("SELECT count(*) AS n FROM order_items WHERE tab_id = ?", "t-bu"), 0);
  EXPECT_EQ(yerelde("SELECT count(*) AS n FROM senkron_reddi WHERE veri LIKE '%' || ? || '%'", "Çay"), 2);
  const Sorgu hesap = useHesapRedleriSorgusu("t-oteki", "m1");
  EXPECT_EQ(yerelDb()->getAll(hesap.sql, hesap.parametreler).size(), 3u);
}

// A refused update does not stay on the device: the row goes back to the
// server's copy, and the inbox keeps the refused change.
TEST_F(SenkronSunucuda, ARefusedUpdateGoesBackToTheServersCopy) {
  t_.yonetici().calistir("INSERT INTO kasa_cekmeceleri (id, business_id, ad, varsayilan, created_at) VALUES"
                         " ('k0', $1, 'Ana kasa', 1, now())", {a_.isletme});
  connectSync();
  ASSERT_TRUE(bekle([&] { return esitlendi() && yerelde("SELECT count(*) AS n FROM kasa_cekmeceleri WHERE id = ?", "k0") == 1; }));
  yerelDb()->execute("UPDATE kasa_cekmeceleri SET ad = 'Silinecek', deleted_at = '2026-12-18 05:00:00' WHERE id = 'k0'");
  ASSERT_TRUE(bekle([&] { return esitlendi() && !yerelDb()->getAll("SELECT 1 FROM senkron_reddi").empty(); }));
  const auto r = yerelDb()->getAll("SELECT ad, deleted_at FROM kasa_cekmeceleri WHERE id = 'k0'");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].metin("ad"), "Ana kasa");
  EXPECT_EQ(r[0].metin("deleted_at"), std::nullopt);
  const auto kutu = yerelDb()->getAll("SELECT op, veri, hata_kod, hata_mesaj FROM senkron_reddi");
  ASSERT_EQ(kutu.size(), 1u);
  EXPECT_EQ(kutu[0].metin("op"), "PATCH");
  EXPECT_EQ(kutu[0].metin("hata_kod"), "P0001");
  EXPECT_EQ(kutu[0].metin("hata_mesaj"), "Varsayılan kasa çekmecesi silinemez.");
  EXPECT_NE(kutu[0].metin("veri").value_or("").find("Silinecek"), std::string::npos);
  EXPECT_EQ(sunucuda("SELECT count(*) FROM kasa_cekmeceleri WHERE id = $1 AND deleted_at IS NULL", "k0"), 1);
}

TEST_F(SenkronSunucuda, SignOutAndTheSessionsEndNeverLoseUnsentChanges) {
  connectSync();
  ASSERT_TRUE(bekle([&] { return esitlendi(); }));
  int cikis = 0;
  auto cik = [&]() -> ui::Soz<void> {
    ++cikis;
    t_.istek("POST", "/auth/v1/logout", "", oturum_->erisim);
    oturum_.reset();
    disconnectSync();  // what the route gate does once the session is gone
    return ui::Soz<void>::hazir();
  };

  // Offline: the sign-out is refused and the change stays queued.
  agYok_ = true;
  adisyonYaz("m1", "t1");
  auto r = oturumuKapat(cik);
  ASSERT_TRUE(bekle([&] { return r.bitti(); }));
  EXPECT_THROW(r.deger(), CikisReddedildi);
  EXPECT_EQ(cikis, 0);
  EXPECT_EQ(bekleyenIslemSayisi(*yerelDb()), 2);

  // Online again: the queue goes up first, then the sign-out empties the device.
  agYok_ = false;
  auto k = oturumuKapat(cik);
  ASSERT_TRUE(bekle([&] { return k.bitti(); }));
  k.deger();
  EXPECT_EQ(cikis, 1);
  EXPECT_EQ(sunucuda("SELECT count(*) FROM order_items WHERE tab_id = $1", "t1"), 2);
  int64_t satir = 0;
  for (const char* tablo : {"businesses", "tabs", "order_items", "tables_", "senkron_reddi"})
    satir += *yerelDb()->getAll(std::string("SELECT count(*) AS n FROM ") + tablo)[0].sayi("n");
  EXPECT_EQ(satir, 0);
  EXPECT_EQ(sonKontrol(*yerelDb()), std::nullopt);

  // The server ends the session (signed out elsewhere) while a change is
  // unsent: the refresh is refused, the device keeps only the queue, and the
  // same user's next sign-in sends it.
  const auto y = t_.istek("POST", "/auth/v1/token?grant_type=password", json{{"email", "a@ornek.co"}, {"password", "parola-123"}}.dump());
  ASSERT_EQ(y.durum, 200);
  auto j = json::parse(y.govde);
  oturum_ = {a_.id, j["access_token"], j["refresh_token"]};
  connectSync();
  ASSERT_TRUE(bekle([&] { return esitlendi(); }));
  agYok_ = true;
  adisyonYaz("m2", "t2");
  t_.istek("POST", "/auth/v1/logout", "", oturum_->erisim);
  t_.yonetici().calistir("INSERT INTO areas (id, business_id) VALUES ('uyandir', $1)", {a_.isletme});
  ASSERT_TRUE(bekle([&] { return !oturum_ && senkronDurumu() == SenkronDurumu::Kapali; }));
  disconnectSync();
  EXPECT_EQ(bekleyenIslemSayisi(*yerelDb()), 2);
  EXPECT_EQ(yerelde("SELECT count(*) AS n FROM tabs WHERE id = ?", "t2"), 0);

  const auto y2 = t_.istek("POST", "/auth/v1/token?grant_type=password", json{{"email", "a@ornek.co"}, {"password", "parola-123"}}.dump());
  j = json::parse(y2.govde);
  oturum_ = {a_.id, j["access_token"], j["refresh_token"]};
  agYok_ = false;
  connectSync();
  ASSERT_TRUE(bekle([&] { return esitlendi() && yerelde("SELECT count(*) AS n FROM order_items WHERE tab_id = ?", "t2") == 2; }));
  EXPECT_EQ(sunucuda("SELECT count(*) FROM tabs WHERE id = $1", "t2"), 1);
}

}  // namespace
}  // namespace tabvela::data
