// The device's upload connector against the real backend: local writes made
// offline reach the server exactly once, a refusal lands in the device's
// inbox, and a network failure loses nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "app/data/adisyon/tab_islemleri.h"
#include "app/data/adisyon/kalem_islemleri.h"
#include "app/data/odeme/odeme_islemleri.h"
#include "app/data/yerel/yerel_db.h"
#include "app/data/yerel/yukleyici.h"
#include "server/src/http/test_istemci.h"

namespace tabvela::sunucu::rest {
namespace {
using json = nlohmann::json;
using namespace tabvela::data;

class CihazYuklemesi : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!t_.hazir()) GTEST_SKIP() << "TABVELA_TEST_DATABASE_URL ayarlı değil";
    a_ = t_.kaydol("a@ornek.co", "A");
    yerelDbAyarla(Veritabani::ac(":memory:"));
    cihazKimligiAyarla("cihaz-1");
    t_.yonetici().calistir("INSERT INTO tables_ (id, business_id, ad) VALUES ('m1', $1, 'Masa 1')", {a_.isletme});
  }
  void TearDown() override { yerelDbAyarla(nullptr); }

  // Sends through the test client as the signed-in user. At request number
  // `kes` the server does the work but the answer is lost on the way back,
  // the worst moment for a network failure.
  HttpGonderici gonderici(int kes = -1) {
    return [this, kes](const HttpIstegi& i) { return gonder(i, sayac_++ == kes); };
  }
  // One request with the headers the client sends (the device's id as the
  // backend client adds it); `kaybet`: the answer is lost on the way back.
  ui::Soz<HttpYaniti> gonder(const HttpIstegi& i, bool kaybet) {
    std::string prefer;
    std::map<std::string, std::string> basliklar{{"x-cihaz-id", "cihaz-1"}};
    for (const auto& [ad, deger] : i.basliklar)
      if (ad == "prefer") prefer = deger;
      else if (ad != "content-type") basliklar[ad] = deger;
    const auto y = t_.istek(i.yontem, i.yol, i.govde, a_.erisim, prefer, basliklar);
    if (kaybet) return ui::Soz<HttpYaniti>::hazir({0, ""});
    HttpYaniti h{y.durum, y.govde};
    for (auto [ad, deger] : y.basliklar) {
      std::transform(ad.begin(), ad.end(), ad.begin(), [](unsigned char c) { return std::tolower(c); });
      h.basliklar.emplace_back(ad, deger);
    }
    return ui::Soz<HttpYaniti>::hazir(std::move(h));
  }
  YuklemeSonucu yukle(HttpGonderici g) {
    auto s = kuyruguYukle(*yerelDb(), std::move(g), a_.id, [this](const std::string& m) { gunluk_.push_back(m); });
    EXPECT_TRUE(s.bitti());  // the sender answers at once
    return s.deger();
  }
  int64_t sunucudaSay(const std::string& tablo) {
    return std::stoll(t_.yonetici().calistir("SELECT count(*) FROM " + tablo + " WHERE business_id = $1", {a_.isletme}).metin(0, 0));
  }

  http::TestIstemci t_;
  http::TestKullanici a_;
  int sayac_ = 0;
  std::vector<std::string> gunluk_;
};

TEST_F(CihazYuklemesi, OfflineWritesReachTheServerOnceWhateverAnswerIsLost) {
  const data::adisyon::SatisUrunu cay{std::nullopt, "Çay", 2500, std::string("bar"), 10, std::nullopt, std::nullopt};
  // Requests: the bill, the three lines as one batch (one by one after a
  // failed batch), the move and its audit entry. Each answer is lost in turn.
  for (int kes = 0; kes < 7; ++kes) {
    const std::string masa = "m-" + std::to_string(kes), tab = "t-" + std::to_string(kes);
    yerelDbAyarla(Veritabani::ac(":memory:"));
    t_.yonetici().calistir("INSERT INTO tables_ (id, business_id) VALUES ($1, $2)", {masa, a_.isletme});
    data::adisyon::openTab(a_.isletme, masa, a_.id, tab);
    data::adisyon::addItem(a_.isletme, tab, cay, a_.id, true, {}, std::nullopt, {}, {}, 3);
    data::adisyon::moveTab(tab, masa, {a_.isletme, a_.id, tab, std::nullopt});
    sayac_ = 0;
    yukle(gonderici(kes));
    yukle(gonderici());  // the retry once the network is back
    EXPECT_EQ(bekleyenIslemSayisi(*yerelDb()), 0) << kes;
    auto say = [&](const char* sql) { return t_.yonetici().calistir(sql, {tab}).metin(0, 0); };
    EXPECT_EQ(say("SELECT count(*) FROM tabs WHERE id = $1"), "1") << kes;
    EXPECT_EQ(say("SELECT count(*) FROM order_items WHERE tab_id = $1"), "3") << kes;
    EXPECT_EQ(say("SELECT count(*) FROM islem_log WHERE tab_id = $1"), "1") << kes;
    EXPECT_TRUE(yerelDb()->getAll("SELECT * FROM senkron_reddi").empty()) << kes;
  }
}

TEST_F(CihazYuklemesi, TheSecondOpenBillOfATableLandsInTheInbox) {
  // Another device opened the table first.
  t_.yonetici().calistir("INSERT INTO tabs (id, business_id, table_id, durum) VALUES ('t-baska', $1, 'm1', 'acik')",
                         {a_.isletme});
  data::adisyon::openTab(a_.isletme, "m1", a_.id, "t2");
  const auto s = yukle(gonderici());
  EXPECT_FALSE(s.durdu);
  const auto r = yerelDb()->getAll("SELECT tablo, hata_kod, kayit_id FROM senkron_reddi");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].metin("hata_kod"), "23505");
  EXPECT_EQ(r[0].metin("kayit_id"), "t2");
  EXPECT_FALSE(gunluk_.empty());
  // The counter row went up too, so the backend sees the refusal.
  yukle(gonderici());
  EXPECT_EQ(sunucudaSay("senkron_red_sayac"), 1);
}

TEST_F(CihazYuklemesi, AChangeTheServerAppliesToNoRowLandsInTheInbox) {
  // The device holds two tables it downloaded; another device removes them
  // from the server; this one, offline, renames one and deletes the other.
  t_.yonetici().calistir("INSERT INTO tables_ (id, business_id, ad) VALUES ('m2', $1, 'Masa 2'), ('m3', $1, 'Masa 3')",
                         {a_.isletme});
  indirilenleriUygula(*yerelDb(), {{"tables_", "m2", json{{"business_id", a_.isletme}, {"ad", "Masa 2"}}.dump()},
                                   {"tables_", "m3", json{{"business_id", a_.isletme}, {"ad", "Masa 3"}}.dump()}});
  t_.yonetici().calistir("DELETE FROM tables_ WHERE id IN ('m2', 'm3')");
  yerelDb()->execute("UPDATE tables_ SET ad = 'Bahçe 2' WHERE id = 'm2'");
  yerelDb()->execute("DELETE FROM tables_ WHERE id = 'm3'");
  const auto s = yukle(gonderici());
  EXPECT_FALSE(s.durdu);
  EXPECT_EQ(bekleyenIslemSayisi(*yerelDb()), 0);
  const auto r = yerelDb()->getAll("SELECT op, kayit_id, hata_kod FROM senkron_reddi ORDER BY kayit_id");
  ASSERT_EQ(r.size(), 2u) << "neither change counts as sent";
  EXPECT_EQ(r[0].metin("op"), "PATCH");
  EXPECT_EQ(r[0].metin("kayit_id"), "m2");
  EXPECT_EQ(r[0].metin("hata_kod"), "02000");
  EXPECT_EQ(r[1].metin("op"), "DELETE");
  EXPECT_EQ(r[1].metin("hata_kod"), "02000");
}

// The till's answer is lost; the kitchen moves on; the till sends again.
// The retry must not put the till's older state back.
// Each answered write names its own place in the change log, so the device
// can tell whether its sync stream already brought the row past it.
TEST_F(CihazYuklemesi, EachWriteAnswerNamesItsPlaceInTheChangeLog) {
  data::adisyon::openTab(a_.isletme, "m1", a_.id, "t1");
  std::vector<std::string> siralar;
  HttpGonderici g = [this, &siralar](const HttpIstegi& i) {
    auto y = gonder(i, false).deger();
    if (i.yontem != "GET" && i.yol.find("/tabs?") != std::string::npos) siralar.push_back(y.baslik("x-degisim-sira"));
    return ui::Soz<HttpYaniti>::hazir(std::move(y));
  };
  auto kayitSirasi = [this] {
    return t_.yonetici().calistir("SELECT max(seq) FROM degisiklikler WHERE tablo = 'tabs' AND kayit_id = 't1'").metin(0, 0);
  };
  yukle(g);
  ASSERT_EQ(siralar.size(), 1u);
  EXPECT_EQ(siralar[0], kayitSirasi());
  // Someone else writes meanwhile: the next answer names a later place.
  t_.yonetici().calistir("UPDATE tables_ SET ad = 'Masa 1A' WHERE id = 'm1'");
  yerelDb()->execute("UPDATE tabs SET kisi_sayisi = 3 WHERE id = 't1'");
  yukle(g);
  ASSERT_EQ(siralar.size(), 2u);
  EXPECT_EQ(siralar[1], kayitSirasi());
  EXPECT_GT(std::stoll(siralar[1]), std::stoll(siralar[0]) + 1);
  EXPECT_EQ(yerelDb()->getAll("SELECT kisi_sayisi FROM tabs WHERE id = 't1'")[0].sayi("kisi_sayisi"), 3);
}

TEST_F(CihazYuklemesi, ARetryAfterALostAnswerNeverWritesBackAnOlderState) {
  const data::adisyon::SatisUrunu cay{std::nullopt, "Çay", 2500, std::string("bar"), 10, std::nullopt, std::nullopt};
  data::adisyon::openTab(a_.isletme, "m1", a_.id, "t1");
  const auto kalemler = data::adisyon::addItem(a_.isletme, "t1", cay, a_.id, true, {}, std::nullopt, {}, {}, 1);
  ASSERT_EQ(kalemler.size(), 1u);
  const std::string k = kalemler[0];
  auto kayipla = [this](const std::string& yolParcasi) -> HttpGonderici {
    auto kayboldu = std::make_shared<bool>(false);
    return [this, yolParcasi, kayboldu](const HttpIstegi& i) {
      const bool kaybet = !*kayboldu && i.yontem != "GET" && i.yol.find(yolParcasi) != std::string::npos;
      if (kaybet) *kayboldu = true;
      return gonder(i, kaybet);
    };
  };
  auto sunucuda = [&](const char* kolon) {
    return t_.yonetici().calistir(std::string("SELECT ") + kolon + " FROM order_items WHERE id = $1", {k}).metin(0, 0);
  };

  // The line's insert went through, its answer did not; the kitchen sets it ready.
  auto ilk = yukle(kayipla("/order_items"));
  EXPECT_TRUE(ilk.durdu);
  ASSERT_NE(sunucuda("durum"), "hazir");
  t_.yonetici().calistir("UPDATE order_items SET durum = 'hazir' WHERE id = $1", {k});
  yukle(gonderici());
  EXPECT_EQ(bekleyenIslemSayisi(*yerelDb()), 0);
  EXPECT_EQ(sunucuda("durum"), "hazir") << "the retry left the kitchen's change alone";

  // A change of the till's goes up, its answer is lost; another device
  // changes the same column; the retry does not put the till's value back.
  yerelDb()->execute("UPDATE order_items SET not_ = 'az şekerli' WHERE id = ?", {k});
  ilk = yukle(kayipla("/order_items"));
  EXPECT_TRUE(ilk.durdu);
  ASSERT_EQ(sunucuda("not_"), "az şekerli");
  t_.yonetici().calistir("UPDATE order_items SET not_ = 'şekersiz' WHERE id = $1", {k});
  yukle(gonderici());
  EXPECT_EQ(bekleyenIslemSayisi(*yerelDb()), 0);
  EXPECT_EQ(sunucuda("not_"), "şekersiz");
  EXPECT_TRUE(yerelDb()->getAll("SELECT * FROM senkron_reddi").empty()) << "a replay is no refusal";
  EXPECT_NE(t_.yonetici().calistir("SELECT count(*) FROM yukleme_anahtarlari WHERE anahtar LIKE 'cihaz-1/%'").metin(0, 0), "0");
}

// Two tills collect one bill, this one offline: the other closed it first.
// This till's line and payment come back to its inbox with what happened and
// what to do, the payment's amount and method kept for the drawer close;
// its close goes through and leaves the first close as it was.
TEST_F(CihazYuklemesi, APaymentForABillAnotherTillClosedLandsInTheInbox) {
  const data::adisyon::SatisUrunu cay{std::nullopt, "Çay", 6000, std::string("bar"), 10, std::nullopt, std::nullopt};
  data::adisyon::openTab(a_.isletme, "m1", a_.id, "t1");
  data::adisyon::addItem(a_.isletme, "t1", cay, a_.id, true, {}, std::nullopt, {}, {}, 1);
  yukle(gonderici());
  t_.yonetici().calistir("INSERT INTO payments (id, business_id, tab_id, tutar, yontem) VALUES ('p-diger', $1, 't1', 6000, 'kart')",
                         {a_.isletme});
  t_.yonetici().calistir("UPDATE tabs SET durum = 'kapali', kapatan_user = 'diger', kapandi_at = now() - interval '5 minutes'"
                         " WHERE id = 't1'");
  const std::string ilk =
      t_.yonetici().calistir("SELECT concat_ws('/', kapandi_at, kapatan_user) FROM tabs WHERE id = 't1'").metin(0, 0);

  data::adisyon::addItem(a_.isletme, "t1", cay, a_.id, true, {}, std::nullopt, {}, {}, 1);
  data::odeme::recordPayment(a_.isletme, "t1", 12000, "nakit", a_.id, std::nullopt);
  data::adisyon::closeTab("t1", a_.id, std::nullopt);
  const auto s = yukle(gonderici());
  EXPECT_FALSE(s.durdu);
  EXPECT_EQ(bekleyenIslemSayisi(*yerelDb()), 0);
  // (The refused line's later change to delivered follows it into the inbox.)
  const auto r = yerelDb()->getAll("SELECT tablo, op, hata_kod, hata_mesaj, veri FROM senkron_reddi WHERE op = 'PUT'"
                                   " ORDER BY tablo");
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].metin("tablo"), "order_items");
  EXPECT_EQ(r[0].metin("hata_kod"), "P0001");
  EXPECT_EQ(r[0].metin("hata_mesaj").value_or("").rfind("Bu hesap başka bir cihazda kapatıldı; bu kalem eklenmedi.", 0), 0u);
  EXPECT_EQ(r[1].metin("tablo"), "payments");
  EXPECT_EQ(r[1].metin("op"), "PUT");
  EXPECT_EQ(r[1].metin("hata_kod"), "P0001");
  EXPECT_EQ(r[1].metin("hata_mesaj"), "Bu hesap başka bir cihazda kapatıldı; bu ödeme kaydedilmedi. Alınan tutarı müşteriye"
                                      " iade edin ya da kasada ayrıca sayın.");
  const auto veri = json::parse(r[1].metin("veri").value_or("{}"));
  EXPECT_EQ(veri.value("tutar", int64_t{0}), 12000);
  EXPECT_EQ(veri.value("yontem", ""), "nakit");
  EXPECT_EQ(sunucudaSay("payments"), 1);
  EXPECT_EQ(t_.yonetici().calistir("SELECT concat_ws('/', kapandi_at, kapatan_user) FROM tabs WHERE id = 't1'").metin(0, 0),
            ilk);
}

}  // namespace
}  // namespace tabvela::sunucu::rest
