// The sync connection's rules with a scripted stream and backend: one
// connection however often it is asked for, resume from the stored token,
// back-off on loss, one fresh token after a refusal, uploads after commits,
// and clearing that never drops unsent changes.
#include "app/data/senkron/senkron.h"

#include <gtest/gtest.h>

#include "app/data/yerel/akis.h"
#include "app/data/yerel/kuyruk.h"
#include "app/data/yerel/yerel_db.h"
#include "app/host/test_host.h"

namespace tabvela::data {
namespace {

struct SahteAkis : AcikAkis {
  bool* kapali;
  explicit SahteAkis(bool* k) : kapali(k) {}
  void kapat() override { *kapali = true; }
};

class Senkron : public ::testing::Test {
 protected:
  struct Acilis {
    std::string adres, jeton;
    AkisDinleyicisi d;
    bool kapali = false;
  };

  void SetUp() override {
    ui::donguAyarla(&dongu_);
    yerelDbAyarla(Veritabani::ac(":memory:"));
    SenkronOrtami o;
    o.akisAdresi = "/sync/v1/stream";
    o.akisAc = [this](const std::string& a, const std::string& j, AkisDinleyicisi d) {
      acilislar_.push_back(std::make_unique<Acilis>(Acilis{a, j, std::move(d)}));
      return std::make_unique<SahteAkis>(&acilislar_.back()->kapali);
    };
    o.gonder = [this](const HttpIstegi& i) {
      istekler_.push_back(i);
      // The backend answers with the rows it wrote: the inserted ones.
      return ui::Soz<HttpYaniti>::hazir(ag_ ? HttpYaniti{201, i.govde.rfind("[", 0) == 0 ? i.govde : "[{}]"}
                                            : HttpYaniti{0, ""});
    };
    o.kimlik = [this](bool tazele) {
      tazeleme_ += tazele;
      if (!oturum_) return ui::Soz<std::optional<SenkronKimligi>>::hazir(std::nullopt);
      return ui::Soz<std::optional<SenkronKimligi>>::hazir(SenkronKimligi{*oturum_, "jeton-" + std::to_string(tazeleme_)});
    };
    o.gunluk = [this](const std::string& m) { gunluk_.push_back(m); };
    senkronOrtamiAyarla(std::move(o));
  }
  void TearDown() override {
    detay::senkronuSifirla();
    yerelDbAyarla(nullptr);
    ui::donguAyarla(nullptr);
  }
  void ilerlet(double ms) {
    const double son = dongu_.simdi() + ms;
    while (dongu_.birSonraki(son)) {
    }
    dongu_.zamaniAyarla(son);
  }
  Acilis& son() { return *acilislar_.back(); }
  void yaz(const std::string& id) {
    yerelDb()->execute("INSERT INTO areas (id, business_id, ad) VALUES (?, 'b1', 'Salon')", {id});
  }
  int64_t say(const std::string& sql) { return *yerelDb()->getAll(sql)[0].sayi("n"); }

  host::SimuleDongu dongu_;
  std::vector<std::unique_ptr<Acilis>> acilislar_;
  std::vector<HttpIstegi> istekler_;
  std::vector<std::string> gunluk_;
  std::optional<std::string> oturum_ = "u1";
  bool ag_ = true;
  int tazeleme_ = 0;
};

TEST_F(Senkron, OneConnectionHoweverOftenItIsAskedFor) {
  connectSync();
  connectSync();
  ilerlet(0);
  connectSync();
  ASSERT_EQ(acilislar_.size(), 1u);
  EXPECT_EQ(son().adres, "/sync/v1/stream");
  EXPECT_EQ(son().jeton, "jeton-0");
  son().d.basladi(200);
  EXPECT_EQ(senkronDurumu(), SenkronDurumu::Bagli);
  connectSync();
  EXPECT_EQ(acilislar_.size(), 1u);

  // Without a session nothing opens; without a database nothing happens.
  disconnectSync();
  ilerlet(0);
  EXPECT_TRUE(son().kapali);
  oturum_.reset();
  connectSync();
  EXPECT_EQ(acilislar_.size(), 1u);
  EXPECT_EQ(senkronDurumu(), SenkronDurumu::Kapali);
  yerelDbAyarla(nullptr);
  oturum_ = "u1";
  connectSync();
  disconnectSync();
  EXPECT_EQ(acilislar_.size(), 1u);
}

TEST_F(Senkron, ResumesFromTheStoredTokenWithBackOffAfterLosses) {
  connectSync();
  son().d.basladi(200);
  // A batch cut across chunks is applied once whole, with its token.
  son().d.parca(R"({"tur":"parti","kontrol":"k/1","yaz":{"areas":[{"id":"a1","business_id":"b1"}]}})");
  EXPECT_EQ(say("SELECT count(*) AS n FROM areas"), 0);
  son().d.parca("\n");
  EXPECT_EQ(say("SELECT count(*) AS n FROM areas"), 1);

  // Loss after loss waits 1 s, 2 s, 4 s; each attempt resumes from the token.
  for (double bekleme : {1000.0, 2000.0, 4000.0}) {
    son().d.bitti();
    EXPECT_EQ(senkronDurumu(), SenkronDurumu::Bekliyor);
    const size_t once = acilislar_.size();
    ilerlet(bekleme - 1);
    EXPECT_EQ(acilislar_.size(), once) << bekleme;
    ilerlet(1);
    ASSERT_EQ(acilislar_.size(), once + 1) << bekleme;
    EXPECT_EQ(son().adres, "/sync/v1/stream?kontrol=k%2F1");
    son().d.basladi(0);  // still offline
  }
  // A line that arrives resets the back-off.
  ilerlet(8000);
  son().d.basladi(200);
  son().d.parca("{\"tur\":\"nabiz\"}\n");
  son().d.bitti();
  const size_t once = acilislar_.size();
  ilerlet(1000);
  EXPECT_EQ(acilislar_.size(), once + 1);
  EXPECT_EQ(yenidenBaglanmaBekleme(20), 30000);
}

TEST_F(Senkron, RefusedTokensAndUnreadableResumeTokens) {
  connectSync();
  son().d.basladi(200);
  son().d.parca("{\"tur\":\"parti\",\"kontrol\":\"k1\",\"hazir\":true}\n");
  // The stream ends with bad_jwt: one fresh token at once.
  son().d.parca("{\"tur\":\"hata\",\"code\":\"bad_jwt\",\"message\":\"süresi doldu\"}\n");
  ASSERT_EQ(acilislar_.size(), 2u);
  EXPECT_EQ(tazeleme_, 1);
  EXPECT_EQ(son().jeton, "jeton-1");
  // A second refusal in a row waits like a loss instead of spinning.
  son().d.basladi(401);
  EXPECT_EQ(acilislar_.size(), 2u);
  EXPECT_EQ(senkronDurumu(), SenkronDurumu::Bekliyor);
  ilerlet(1000);
  ASSERT_EQ(acilislar_.size(), 3u);
  // The session ended meanwhile: stay disconnected, keep the data.
  son().d.basladi(401);
  oturum_.reset();
  ASSERT_EQ(acilislar_.size(), 3u);
  ilerlet(2000);
  EXPECT_EQ(senkronDurumu(), SenkronDurumu::Kapali);
  EXPECT_EQ(sonKontrol(*yerelDb()), "k1");

  // A token the service cannot read: a full snapshot from the start.
  oturum_ = "u1";
  connectSync();
  son().d.basladi(400);
  ilerlet(1000);
  EXPECT_EQ(son().adres, "/sync/v1/stream");
  EXPECT_FALSE(senkronHazir(*yerelDb()));
}

TEST_F(Senkron, EveryLocalCommitIsUploadedWithTheSessionToken) {
  connectSync();
  son().d.basladi(200);
  ilerlet(0);
  EXPECT_TRUE(istekler_.empty());
  yaz("a1");
  EXPECT_TRUE(istekler_.empty()) << "not inside the commit";
  ilerlet(0);
  ASSERT_EQ(istekler_.size(), 1u);
  EXPECT_EQ(istekler_[0].yol.rfind("/rest/v1/areas", 0), 0u);
  const auto& b = istekler_[0].basliklar;
  EXPECT_NE(std::find(b.begin(), b.end(), std::pair<std::string, std::string>("authorization", "Bearer jeton-0")), b.end());
  EXPECT_EQ(bekleyenIslemSayisi(*yerelDb()), 0);

  // Offline: the queue waits and is retried with back-off, and at once on
  // reconnect.
  ag_ = false;
  yaz("a2");
  ilerlet(0);
  EXPECT_EQ(istekler_.size(), 2u);
  EXPECT_EQ(bekleyenIslemSayisi(*yerelDb()), 1);
  ilerlet(999);
  EXPECT_EQ(istekler_.size(), 2u);
  ilerlet(1);
  EXPECT_EQ(istekler_.size(), 3u);
  ag_ = true;
  son().d.bitti();
  ilerlet(1000);
  ilerlet(0);
  EXPECT_EQ(bekleyenIslemSayisi(*yerelDb()), 0);
}

TEST_F(Senkron, ClearingNeverDropsUnsentChangesOrUnreadRefusals) {
  struct Durum {
    const char* ad;
    bool gonderilmemis;    // the queue holds a change at disconnect
    const char* sonraki;   // who signs in next
  };
  for (const Durum& c : {Durum{"sign-out with everything sent", false, "u1"},
                         Durum{"session ended, same user back", true, "u1"},
                         Durum{"session ended, another user", true, "u2"},
                         Durum{"signed out, another user", false, "u2"}}) {
    yerelDbAyarla(Veritabani::ac(":memory:"));
    istekler_.clear();
    oturum_ = "u1";
    connectSync();
    son().d.basladi(200);
    son().d.parca("{\"tur\":\"parti\",\"kontrol\":\"k1\",\"yaz\":{\"tables_\":[{\"id\":\"m1\",\"business_id\":\"b1\"}]}}\n");
    ag_ = !c.gonderilmemis;
    yaz("a1");
    ilerlet(0);
    yerelDb()->execute("INSERT INTO senkron_reddi (id, tablo, op, kayit_id, hata_kod) VALUES ('r1', 'tabs', 'PUT', 't9', '23505')");
    std::set<std::string> bildirilen;
    yerelDb()->dinle([&](const std::set<std::string>& t) { bildirilen.insert(t.begin(), t.end()); });
    disconnectSync();
    EXPECT_TRUE(bildirilen.count("tables_")) << c.ad << ": reactive reads see the device emptied";
    EXPECT_EQ(say("SELECT count(*) AS n FROM areas"), 0) << c.ad;
    EXPECT_EQ(say("SELECT count(*) AS n FROM tables_"), 0) << c.ad;
    EXPECT_EQ(sonKontrol(*yerelDb()), std::nullopt) << c.ad;
    EXPECT_EQ(bekleyenIslemSayisi(*yerelDb()), c.gonderilmemis ? 1 : 0) << c.ad;
    EXPECT_EQ(say("SELECT count(*) AS n FROM senkron_reddi"), 1) << c.ad << ": nobody has read it yet";

    // Whoever signs in next sends the queue; the inbox waits to be read.
    ag_ = true;
    oturum_ = c.sonraki;
    const size_t once = istekler_.size();
    connectSync();
    ilerlet(0);
    EXPECT_EQ(bekleyenIslemSayisi(*yerelDb()), 0) << c.ad;
    const bool gitti = istekler_.size() > once;
    EXPECT_EQ(gitti, c.gonderilmemis) << c.ad;
    if (gitti) EXPECT_EQ(istekler_.back().yol.rfind("/rest/v1/areas", 0), 0u) << c.ad;
    EXPECT_EQ(say("SELECT count(*) AS n FROM senkron_reddi"), 1) << c.ad;
    disconnectSync();
  }
}

TEST_F(Senkron, SignOutUploadsFirstAndIsRefusedWhileChangesRemainUnsent) {
  int cikis = 0;
  auto cikisYap = [&] {
    ++cikis;
    return ui::Soz<void>::hazir();
  };
  ag_ = false;
  yaz("a1");
  auto s = oturumuKapat(cikisYap);  // not even connected: it still tries
  ilerlet(0);
  ASSERT_TRUE(s.bitti());
  EXPECT_EQ(istekler_.size(), 1u);
  try {
    s.deger();
    FAIL();
  } catch (const CikisReddedildi& e) {
    EXPECT_EQ(std::string(e.what()), cikisRetMetni(1));
  }
  EXPECT_EQ(cikis, 0);
  EXPECT_EQ(cikisRetMetni(2),
            "Sunucuya gönderilmemiş 2 değişiklik var; çıkış yapılırsa kaybolur. İnternet bağlantısını kontrol et,"
            " değişiklikler gidince tekrar çıkış yap.");

  ag_ = true;
  auto t = oturumuKapat(cikisYap);
  ilerlet(0);
  ASSERT_TRUE(t.bitti());
  t.deger();
  EXPECT_EQ(cikis, 1);
  EXPECT_EQ(bekleyenIslemSayisi(*yerelDb()), 0);
}

}  // namespace
}  // namespace tabvela::data
