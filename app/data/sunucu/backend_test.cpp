// The backend client against a real tabvela-sunucu: auth and its session
// (stored, refreshed before expiry on the simulated clock, kept through a
// network failure, ended by a refusal, taken from a recovery link), tables in
// the REST dialect, procedures, functions, storage, the device header, and
// the upload driver running over the client.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/base/is_kaniti.h"
#include "app/base/saat.h"
#include "app/data/adisyon/tab_islemleri.h"
#include "app/data/sunucu/test_sunucu.h"
#include "app/data/yerel/kuyruk.h"
#include "app/data/yerel/yerel_db.h"
#include "app/host/test_host.h"
#include "app/ui/eleman.h"
#include "app/ui/hizmetler.h"

namespace tabvela::data::sunucu {
namespace {

using json = nlohmann::json;


class BackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!s_.hazir()) GTEST_SKIP() << "TABVELA_TEST_DATABASE_URL ayarlı değil";
    // The app's clock follows the host's simulated one, from today.
    const base::ZamanMs bas = base::simdi();
    base::saatKaynagiAyarla([this, bas] { return bas + static_cast<base::ZamanMs>(h_.simdi()); });
    cihazKimligiAyarla("");
    b().oturumDegisince([this](OturumOlayi o, const std::optional<Oturum>&) { olaylar_.push_back(o); });
  }
  void TearDown() override { base::saatKaynagiAyarla({}); }

  Backend& b() { return backend(); }
  Oturum girisYap(const std::string& eposta) {
    const auto& k = bitmis(b().kaydol(eposta, "gizli-parola", R"({"isletme_adi":"Çınar Kafe","isim":"Ayşe Yılmaz"})"));
    EXPECT_FALSE(k.hata) << k.hata->message;
    EXPECT_TRUE(k.oturum);
    return *k.oturum;
  }
  int sayac(const std::string& yolParcasi) {
    int n = 0;
    for (const auto& c : s_.ag().gidenler) n += c.url.find(yolParcasi) != std::string::npos;
    return n;
  }
  std::string sql(const std::string& q, std::vector<std::optional<std::string>> p = {}) {
    return s_.t().yonetici().calistir(q, p).metin(0, 0);
  }

  TestSunucusu s_;
  host::TestHost h_{ui::p("test")};
  std::vector<OturumOlayi> olaylar_;
};

TEST_F(BackendTest, SignUpSignInAndTheAnswersTheFormsRelyOn) {
  const Oturum o = girisYap("ayse@ornek.co");
  EXPECT_EQ(o.kullanici.email, "ayse@ornek.co");
  EXPECT_EQ(json::parse(o.kullanici.metadata)["isim"], "Ayşe Yılmaz");
  EXPECT_EQ(sql("SELECT ad FROM businesses WHERE owner_id = $1::uuid", {o.kullanici.id}), "Çınar Kafe");
  EXPECT_EQ(olaylar_, std::vector{OturumOlayi::GirisYapildi});

  // The same e-mail again: a user without identities and no session.
  const auto& tekrar = bitmis(b().kaydol("ayse@ornek.co", "baska-parola", "{}"));
  EXPECT_FALSE(tekrar.hata);
  ASSERT_TRUE(tekrar.kullanici);
  EXPECT_EQ(tekrar.kullanici->kimlikSayisi, 0);
  EXPECT_FALSE(tekrar.oturum);
  EXPECT_EQ(b().oturum()->kullanici.id, o.kullanici.id);  // still signed in as before

  bitmis(b().cikisYap());
  EXPECT_FALSE(b().oturum());
  EXPECT_FALSE(ui::depoOku(OTURUM_ANAHTARI));
  const auto& yanlis = bitmis(b().sifreyleGir("ayse@ornek.co", "yanlis"));
  ASSERT_TRUE(yanlis.hata);
  EXPECT_EQ(yanlis.hata->message, "Invalid login credentials");
  const auto& dogru = bitmis(b().sifreyleGir("  ayse@ornek.co ", "gizli-parola"));
  ASSERT_FALSE(dogru.hata);
  EXPECT_EQ(dogru.oturum->kullanici.id, o.kullanici.id);
  // A password change needs the current password (a stolen access token alone
  // cannot set one); with it, it works and ends the other sessions.
  EXPECT_TRUE(bitmis(b().kullaniciGuncelle(R"({"password":"yeni-parola"})")).hata);
  const auto& g = bitmis(b().kullaniciGuncelle(R"({"password":"yeni-parola","current_password":"gizli-parola"})"));
  EXPECT_FALSE(g.hata);
  EXPECT_TRUE(bitmis(b().sifreyleGir("ayse@ornek.co", "yeni-parola")).oturum);
}

TEST_F(BackendTest, TheStoredSessionIsReadBackByTheNextPage) {
  const Oturum o = girisYap("depo@ornek.co");
  const auto kayit = ui::depoOku(OTURUM_ANAHTARI);
  ASSERT_TRUE(kayit);
  backendKur({s_.adres(), TestSunucusu::ANAHTAR, TestSunucusu::SAYFA});  // a reload: a new client over the same storage
  bitmis(b().yuklendi());
  ASSERT_TRUE(b().oturum());
  EXPECT_EQ(b().oturum()->kullanici.id, o.kullanici.id);
  EXPECT_EQ(b().oturum()->erisim, o.erisim);
  // Unreadable storage is no session, not an error.
  ui::depoYaz(OTURUM_ANAHTARI, "{bozuk");
  backendKur({s_.adres(), TestSunucusu::ANAHTAR, TestSunucusu::SAYFA});
  bitmis(b().yuklendi());
  EXPECT_FALSE(b().oturum());
}

TEST_F(BackendTest, TheSessionIsRefreshedAMinuteBeforeItExpires) {
  const Oturum o = girisYap("yenile@ornek.co");
  const double kalan = static_cast<double>(o.bitisSn * 1000 - base::simdi());
  h_.ilerlet(kalan - YENILEME_PAYI_MS - 1000);
  EXPECT_EQ(sayac("grant_type=refresh_token"), 0);
  h_.ilerlet(1000);
  EXPECT_EQ(sayac("grant_type=refresh_token"), 1);
  ASSERT_TRUE(b().oturum());
  EXPECT_NE(b().oturum()->yenileme, o.yenileme);
  EXPECT_EQ(olaylar_.back(), OturumOlayi::JetonYenilendi);
  EXPECT_NE(ui::depoOku(OTURUM_ANAHTARI)->find(b().oturum()->yenileme), std::string::npos);
  // The new token works, and the next refresh is planned from its expiry.
  EXPECT_FALSE(bitmis(b().tablo("businesses").sec("id").calistir()).hata);
  h_.ilerlet(kalan - YENILEME_PAYI_MS - 1000);
  EXPECT_EQ(sayac("grant_type=refresh_token"), 1);
}

TEST_F(BackendTest, ARefreshLostOnTheNetworkKeepsTheSessionARefusalEndsIt) {
  const Oturum o = girisYap("kopuk@ornek.co");
  const double kalan = static_cast<double>(o.bitisSn * 1000 - base::simdi());
  s_.ag().kopuk = true;
  h_.ilerlet(kalan - YENILEME_PAYI_MS);
  EXPECT_EQ(sayac("grant_type=refresh_token"), 1);
  ASSERT_TRUE(b().oturum());
  EXPECT_EQ(b().oturum()->yenileme, o.yenileme);
  EXPECT_TRUE(ui::depoOku(OTURUM_ANAHTARI));
  h_.ilerlet(YENIDEN_DENEME_MS);  // still offline: tried again, still kept
  EXPECT_EQ(sayac("grant_type=refresh_token"), 2);
  EXPECT_TRUE(b().oturum());
  s_.ag().kopuk = false;
  h_.ilerlet(YENIDEN_DENEME_MS);
  EXPECT_NE(b().oturum()->yenileme, o.yenileme);

  // The backend ends the session (signed out elsewhere): the next refresh is refused for good.
  sql("UPDATE auth_oturumlar SET bitti_at = now() WHERE user_id = $1::uuid RETURNING 1", {o.kullanici.id});
  const auto& r = bitmis(b().oturumYenile());
  ASSERT_TRUE(r.hata);
  EXPECT_EQ(r.hata->code, "session_not_found");
  EXPECT_FALSE(b().oturum());
  EXPECT_FALSE(ui::depoOku(OTURUM_ANAHTARI));
  EXPECT_EQ(olaylar_.back(), OturumOlayi::CikisYapildi);
  EXPECT_FALSE(bitmis(b().erisimJetonu()));
}

TEST_F(BackendTest, OnlyTheBackendsOwnRefusalOfTheRefreshTokenEndsTheSession) {
  const Oturum o = girisYap("portal@ornek.co");
  // Answers from something between the till and the backend: each keeps the
  // session, and the next refresh through a clear network goes through.
  struct Ara {
    const char* ad;
    HttpYaniti yanit;
  };
  const Ara aradakiler[] = {
      {"a captive portal's 403 page", {403, "<html>Giriş yapın</html>", {{"content-type", "text/html"}}}},
      {"a portal's 200 page", {200, "<html>Hoş geldiniz</html>", {{"content-type", "text/html"}}}},
      {"a proxy's 401", {401, "Unauthorized"}},
      {"a 400 that is not the backend's", {400, R"({"error":"bad request"})"}},
      {"a server fault", {502, "Bad Gateway"}},
  };
  for (const auto& a : aradakiler) {
    const std::string once = b().oturum()->yenileme;
    s_.ag().araya = [&](const HttpCagrisi& c) -> std::optional<HttpYaniti> {
      if (c.url.find("grant_type=refresh_token") == std::string::npos) return std::nullopt;
      return a.yanit;
    };
    const auto& r = bitmis(b().oturumYenile());
    EXPECT_TRUE(r.hata) << a.ad;
    ASSERT_TRUE(b().oturum()) << a.ad;
    EXPECT_EQ(b().oturum()->yenileme, once) << a.ad;
    EXPECT_TRUE(ui::depoOku(OTURUM_ANAHTARI)) << a.ad;
    s_.ag().araya = nullptr;
    h_.ilerlet(YENIDEN_DENEME_MS);  // tried again on its own
    ASSERT_TRUE(b().oturum()) << a.ad;
    EXPECT_NE(b().oturum()->yenileme, once) << a.ad;
  }

  // The backend rotated the token but its answer was lost (or the tab closed
  // before storing it): the token the device still holds is accepted once more.
  const std::string eski = b().oturum()->yenileme;
  s_.ag().cevabiKaybet = [](const HttpCagrisi& c) { return c.url.find("grant_type=refresh_token") != std::string::npos; };
  bitmis(b().oturumYenile());
  s_.ag().cevabiKaybet = nullptr;
  ASSERT_TRUE(b().oturum());
  EXPECT_EQ(b().oturum()->yenileme, eski);
  const auto& r = bitmis(b().oturumYenile());
  EXPECT_FALSE(r.hata) << r.hata->code;
  ASSERT_TRUE(b().oturum());
  EXPECT_NE(b().oturum()->yenileme, eski);
  EXPECT_EQ(std::count(olaylar_.begin(), olaylar_.end(), OturumOlayi::CikisYapildi), 0);
  EXPECT_EQ(b().oturum()->kullanici.id, o.kullanici.id);
}

TEST_F(BackendTest, AnExpiredTokenIsRefreshedBeforeItIsHandedOut) {
  const Oturum o = girisYap("jeton@ornek.co");
  // The clock jumps past expiry without the timer (a suspended laptop).
  base::saatKaynagiAyarla([o] { return o.bitisSn * 1000 + 5; });
  const auto& j = bitmis(b().erisimJetonu());
  ASSERT_TRUE(j);
  EXPECT_EQ(sayac("grant_type=refresh_token"), 1);
  EXPECT_NE(b().oturum()->yenileme, o.yenileme);
  EXPECT_EQ(*j, b().oturum()->erisim);
}

TEST_F(BackendTest, OnlyRestCallsCarryTheDeviceHeader) {
  girisYap("cihaz@ornek.co");
  auto baslik = [](const HttpCagrisi& c, const std::string& ad) {
    for (const auto& [k, v] : c.basliklar)
      if (k == ad) return v;
    return std::string("-");
  };
  bitmis(b().tablo("businesses").sec("id").calistir());
  EXPECT_EQ(baslik(s_.ag().gidenler.back(), "x-cihaz-id"), "-");  // no id yet: no header
  cihazKimligiAyarla("cihaz-7");
  bitmis(b().tablo("businesses").sec("id").calistir());
  bitmis(b().rpc("cihaz_yapilandirmasi", R"({"p_business_id":"yok"})"));
  bitmis(b().islev("sifre-sifirla", "{}", "POST"));
  bitmis(b().imzaliDosyaAdresi("satinalma-ek", "yok/a.pdf", 60));
  bitmis(b().sifreyleGir("cihaz@ornek.co", "gizli-parola"));
  const auto& g = s_.ag().gidenler;
  const std::vector<std::pair<std::string, std::string>> beklenen = {
      {"/rest/v1/businesses", "cihaz-7"}, {"/rest/v1/rpc/", "cihaz-7"}, {"/functions/v1/", "-"},
      {"/storage/v1/", "-"}, {"/auth/v1/", "-"}};
  ASSERT_GE(g.size(), beklenen.size());
  for (size_t i = 0; i < beklenen.size(); ++i) {
    const auto& c = g[g.size() - beklenen.size() + i];
    EXPECT_NE(c.url.find(beklenen[i].first), std::string::npos) << c.url;
    EXPECT_EQ(baslik(c, "x-cihaz-id"), beklenen[i].second) << c.url;
    EXPECT_EQ(baslik(c, "apikey"), TestSunucusu::ANAHTAR) << c.url;
  }
}

TEST_F(BackendTest, TablesInTheRestDialect) {
  const Oturum o = girisYap("tablo@ornek.co");
  const std::string biz = sql("SELECT id FROM businesses WHERE owner_id = $1::uuid", {o.kullanici.id});
  auto& b = this->b();
  const json satirlar = json::array({{{"id", "a1"}, {"business_id", biz}, {"ad", "Bahçe, üst (kat)"}, {"sira", 2}},
                                     {{"id", "a2"}, {"business_id", biz}, {"ad", "Salon"}, {"sira", 1}},
                                     {{"id", "a3"}, {"business_id", biz}, {"ad", "Teras"}, {"sira", 3}}});
  ASSERT_FALSE(bitmis(b.tablo("areas").ekle(satirlar.dump()).calistir()).hata);

  // Sign-up gave the business areas of its own: only ours are looked at.
  const std::vector<std::string> bizim = {"a1", "a2", "a3"};
  const auto& sirali =
      bitmis(b.tablo("areas").sec("id,ad").esit("business_id", biz).icinde("id", bizim).sirala("sira").sinir(2).calistir());
  ASSERT_FALSE(sirali.hata);
  EXPECT_EQ(json::parse(sirali.veri), json::parse(R"j([{"id":"a2","ad":"Salon"},{"id":"a1","ad":"Bahçe, üst (kat)"}])j"));

  // A value holding the dialect's own characters is still only a value.
  const auto& icinde = bitmis(b.tablo("areas").sec("id").icinde("ad", {"Bahçe, üst (kat)", "Teras"}).sirala("id").calistir());
  EXPECT_EQ(json::parse(icinde.veri), json::parse(R"([{"id":"a1"},{"id":"a3"}])"));
  const auto& veya = bitmis(
      b.tablo("areas").sec("id").veya("ad.eq." + degerTirnakla("Bahçe, üst (kat)") + ",sira.gt.2").sirala("id", false).calistir());
  EXPECT_EQ(json::parse(veya.veri), json::parse(R"([{"id":"a3"},{"id":"a1"}])"));
  const auto& degil =
      bitmis(b.tablo("areas").sec("id").icinde("id", bizim).degil("sira", "lt", "2").bosDegil("ad").sirala("id").calistir());
  EXPECT_EQ(json::parse(degil.veri), json::parse(R"([{"id":"a1"},{"id":"a3"}])"));

  const auto& sayi = bitmis(b.tablo("areas").say().icinde("id", bizim).buyukEsit("sira", "2").calistir());
  EXPECT_FALSE(sayi.hata);
  EXPECT_EQ(sayi.sayi, 2);

  const auto& tek = bitmis(b.tablo("areas").sec("ad").esit("id", "a3").tek().calistir());
  EXPECT_EQ(json::parse(tek.veri)["ad"], "Teras");
  const auto& hicTek = bitmis(b.tablo("areas").sec("ad").esit("id", "yok").tek().calistir());
  ASSERT_TRUE(hicTek.hata);
  EXPECT_EQ(hicTek.hata->code, "PGRST116");
  EXPECT_EQ(bitmis(b.tablo("areas").sec("ad").esit("id", "yok").enFazlaBir().calistir()).veri, "null");

  ASSERT_FALSE(bitmis(b.tablo("areas").guncelle(R"({"ad":"Kış bahçesi"})").esit("id", "a1").calistir()).hata);
  ASSERT_FALSE(bitmis(b.tablo("areas").upsert(json::array({{{"id", "a2"}, {"business_id", biz}, {"ad", "Yeni"}}}).dump())
                          .calistir()).hata);
  ASSERT_FALSE(bitmis(b.tablo("areas").upsert(json::array({{{"id", "a3"}, {"business_id", biz}, {"ad", "Yok sayılır"}}}).dump(), true)
                          .calistir()).hata);
  ASSERT_FALSE(bitmis(b.tablo("areas").sil().esit("id", "a2").sonucuDondur().calistir()).hata);
  EXPECT_EQ(sql("SELECT string_agg(id || '=' || ad, ' ' ORDER BY id) FROM areas WHERE business_id = $1 AND id LIKE 'a_'", {biz}),
            "a1=Kış bahçesi a3=Teras");

  // Errors come back as the backend's {code, message}.
  const auto& red = bitmis(b.tablo("areas").ekle(json{{"id", "a1"}, {"business_id", biz}}.dump()).calistir());
  ASSERT_TRUE(red.hata);
  EXPECT_EQ(red.hata->code, "23505");
  const auto& yokTablo = bitmis(b.tablo("yok_boyle").sec("id").calistir());
  EXPECT_EQ(yokTablo.hata->code, "42P01");
}

// A selection of hundreds of rows (a bulk product action, a kitchen screen's
// open bills) names more ids than one address holds: the list goes up in
// parts and the answer is the whole of it.
TEST_F(BackendTest, ALongInListGoesUpInParts) {
  const Oturum o = girisYap("uzun@ornek.co");
  const std::string biz = sql("SELECT id FROM businesses WHERE owner_id = $1::uuid", {o.kullanici.id});
  auto& b = this->b();
  std::vector<std::string> ids;
  json satirlar = json::array();
  for (int i = 0; i < 450; ++i) {
    ids.push_back("uzun-liste-bolgesi-" + std::to_string(1000 + i) + "-0123456789abcdef");
    satirlar.push_back({{"id", ids.back()}, {"business_id", biz}, {"ad", "B" + std::to_string(i)}, {"sira", i}});
  }
  ASSERT_FALSE(bitmis(b.tablo("areas").ekle(satirlar.dump()).calistir()).hata);

  const auto& okunan = bitmis(b.tablo("areas").sec("id").icinde("id", ids).calistir());
  ASSERT_FALSE(okunan.hata) << okunan.hata->message;
  EXPECT_EQ(json::parse(okunan.veri).size(), ids.size());

  const auto& yazilan = bitmis(b.tablo("areas").guncelle(R"({"ad":"Toplu"})").icinde("id", ids).calistir());
  ASSERT_FALSE(yazilan.hata) << yazilan.hata->message;
  EXPECT_EQ(sql("SELECT count(*) FROM areas WHERE business_id = $1 AND ad = 'Toplu'", {biz}), "450");

  // An ordered or limited read cannot be joined from parts: it goes up whole
  // and meets the address bound (414, or 431 past the header bound).
  const auto& sirali = bitmis(b.tablo("areas").sec("id").icinde("id", ids).sirala("sira").calistir());
  ASSERT_TRUE(sirali.hata);
  EXPECT_TRUE(sirali.durum == 414 || sirali.durum == 431) << sirali.durum;
}

TEST_F(BackendTest, ProceduresFunctionsAndStorage) {
  const Oturum o = girisYap("depo2@ornek.co");
  const std::string biz = sql("SELECT id FROM businesses WHERE owner_id = $1::uuid", {o.kullanici.id});
  const auto& r = bitmis(b().rpc("cihaz_yapilandirmasi", json{{"p_business_id", biz}}.dump()));
  EXPECT_FALSE(r.hata) << r.hata->message;
  const auto& yok = bitmis(b().rpc("boyle_bir_islem_yok", "{}"));
  EXPECT_EQ(yok.hata->code, "42883");

  // A failing function's {"error"} text is the message.
  const auto& f = bitmis(b().islev("sifre-sifirla", R"({"email":"a@b.co"})", "POST"));
  ASSERT_TRUE(f.hata);
  EXPECT_EQ(f.hata->message, "Güvenlik doğrulaması eksik.");
  EXPECT_NE(f.veri.find("error"), std::string::npos);

  const std::string yol = biz + "/fatura.pdf";
  const std::string icerik("%PDF-\0ikili", 11);
  ASSERT_FALSE(bitmis(b().dosyaYukle("satinalma-ek", yol, icerik, "application/pdf", false)).hata);
  EXPECT_TRUE(bitmis(b().dosyaYukle("satinalma-ek", yol, "x", "application/pdf", false)).hata);  // exists
  ASSERT_FALSE(bitmis(b().dosyaYukle("satinalma-ek", yol, icerik, "application/pdf", true)).hata);
  const auto& imzali = bitmis(b().imzaliDosyaAdresi("satinalma-ek", yol, 3600));
  ASSERT_FALSE(imzali.hata);
  const std::string adres = json::parse(imzali.veri).get<std::string>();
  EXPECT_EQ(adres.rfind(s_.adres() + "/storage/v1/object/sign/satinalma-ek/", 0), 0u) << adres;
  const auto& indir = bitmis(tasima().gonder(HttpCagrisi{"GET", adres, {}, ""}));
  EXPECT_EQ(indir.durum, 200);
  EXPECT_EQ(indir.govde, icerik);
  EXPECT_EQ(b().genelDosyaAdresi("urun-gorsel", biz + "/a b.png"),
            s_.adres() + "/storage/v1/object/public/urun-gorsel/" + biz + "/a%20b.png");
  ASSERT_FALSE(bitmis(b().dosyaSil("satinalma-ek", yol)).hata);
  const auto& silindi = bitmis(tasima().gonder(HttpCagrisi{"GET", adres, {}, ""}));
  EXPECT_EQ(silindi.durum, 404);
}

TEST_F(BackendTest, TheUploadDriverRunsOverTheClient) {
  const Oturum o = girisYap("yukle@ornek.co");
  const std::string biz = sql("SELECT id FROM businesses WHERE owner_id = $1::uuid", {o.kullanici.id});
  yerelDbAyarla(Veritabani::ac(":memory:"));
  sql("INSERT INTO tables_ (id, business_id) VALUES ('m1', $1) RETURNING 1", {biz});
  adisyon::openTab(biz, "m1", o.kullanici.id, "t1");
  const auto& y = bitmis(kuyruguYukle(*yerelDb(), b().gonderici(), o.kullanici.id, {}));
  EXPECT_FALSE(y.durdu);
  EXPECT_EQ(bekleyenIslemSayisi(*yerelDb()), 0);
  EXPECT_EQ(sql("SELECT count(*) FROM tabs WHERE id = 't1'"), "1");
  yerelDbAyarla(nullptr);
}

TEST_F(BackendTest, ARequestThatNeverAnswersTimesOut) {
  const Oturum o = girisYap("askida@ornek.co");
  const std::string biz = sql("SELECT id FROM businesses WHERE owner_id = $1::uuid", {o.kullanici.id});
  yerelDbAyarla(Veritabani::ac(":memory:"));
  sql("INSERT INTO tables_ (id, business_id) VALUES ('m1', $1) RETURNING 1", {biz});
  adisyon::openTab(biz, "m1", o.kullanici.id, "t1");
  s_.ag().askida = [](const HttpCagrisi&) { return true; };

  // The upload stops as on a lost network and keeps its transaction.
  auto y = kuyruguYukle(*yerelDb(), b().gonderici(), o.kullanici.id, {});
  h_.ilerlet(YUKLEME_ZAMAN_ASIMI_MS - 1);
  EXPECT_FALSE(y.bitti());
  h_.ilerlet(1);
  ASSERT_TRUE(y.bitti());
  EXPECT_TRUE(y.deger().durdu);
  EXPECT_EQ(bekleyenIslemSayisi(*yerelDb()), 1);

  // A refresh that hangs does not hold every caller waiting on it for ever,
  // and keeps the session.
  auto r = b().oturumYenile();
  h_.ilerlet(AUTH_ZAMAN_ASIMI_MS);
  ASSERT_TRUE(r.bitti());
  EXPECT_TRUE(r.deger().hata);
  ASSERT_TRUE(b().oturum());
  EXPECT_EQ(b().oturum()->yenileme, o.yenileme);

  s_.ag().askida = nullptr;
  const auto& z = bitmis(kuyruguYukle(*yerelDb(), b().gonderici(), o.kullanici.id, {}));
  EXPECT_FALSE(z.durdu);
  EXPECT_EQ(sql("SELECT count(*) FROM tabs WHERE id = 't1'"), "1");
  yerelDbAyarla(nullptr);
}

TEST_F(BackendTest, ARecoveryLinkGivesASession) {
  const Oturum o = girisYap("kurtar@ornek.co");
  bitmis(b().cikisYap());
  const auto& d = bitmis(b().islev("dogrulama", "", "GET"));
  ASSERT_FALSE(d.hata);
  const auto soru = json::parse(d.veri);  // the bot check's work, as the reset form's widget does it
  const std::string c = soru["challenge"].get<std::string>();
  const std::string token = base::isKanitiJetonu(c, *base::isKanitiAra(c, soru["zorluk"].get<int>(), 0, std::uint64_t{1} << 32));
  const auto& f = bitmis(b().islev("sifre-sifirla",
                                   json{{"email", "kurtar@ornek.co"}, {"token", token},
                                        {"redirectTo", "http://127.0.0.1:8080/sifre-yenile"}}.dump(), "POST"));
  ASSERT_FALSE(f.hata) << f.hata->message;
  std::string posta;
  for (const auto& d : std::filesystem::directory_iterator(s_.t().ayarlar().postaKlasoru)) {
    std::ifstream in(d.path());
    std::stringstream ss;
    ss << in.rdbuf();
    posta = ss.str();
  }
  const auto p = posta.find("#type=recovery");
  ASSERT_NE(p, std::string::npos) << posta;
  const std::string parca = posta.substr(p, posta.find_first_of("\r\n", p) - p);

  backendKur({s_.adres(), TestSunucusu::ANAHTAR, TestSunucusu::SAYFA});  // the page opened from the link
  b().oturumDegisince([this](OturumOlayi o, const std::optional<Oturum>&) { olaylar_.push_back(o); });
  b().baglantidanOturumAl(parca);
  bitmis(b().yuklendi());
  ASSERT_TRUE(b().oturum());
  EXPECT_EQ(b().oturum()->kullanici.id, o.kullanici.id);
  EXPECT_EQ(olaylar_.back(), OturumOlayi::SifreKurtarma);
  // Used once: the same link again gives nothing.
  bitmis(b().cikisYap());
  backendKur({s_.adres(), TestSunucusu::ANAHTAR, TestSunucusu::SAYFA});
  b().baglantidanOturumAl(parca);
  bitmis(b().yuklendi());
  EXPECT_FALSE(b().oturum());
}

}  // namespace
}  // namespace tabvela::data::sunucu
