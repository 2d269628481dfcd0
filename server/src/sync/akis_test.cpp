#include "server/src/sync/akis.h"

#include <gtest/gtest.h>

#include <utility>  // boost 1.74 asio uses std::exchange without including it
#include <boost/asio.hpp>

#include <map>
#include <nlohmann/json.hpp>
#include <thread>

#include "server/src/http/sunucu.h"
#include "server/src/http/test_istemci.h"

namespace tabvela::sunucu::sync {
namespace {
using json = nlohmann::json;
using Anahtar = std::pair<std::string, std::string>;  // table, id

class AkisTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!t_.hazir()) GTEST_SKIP() << "TABVELA_TEST_DATABASE_URL ayarlı değil";
    a_ = t_.kaydol("a@ornek.co", "A");
    b_ = t_.kaydol("b@ornek.co", "B");
    auto& y = t_.yonetici();
    for (int i = 0; i < 7; ++i) y.calistir("INSERT INTO areas (id, business_id, ad) VALUES ($1, $2, 'Salon')", {"s" + std::to_string(i), a_.isletme});
    for (int i = 0; i < 5; ++i) y.calistir("INSERT INTO tables_ (id, business_id, kapasite) VALUES ($1, $2, 4)", {"m" + std::to_string(i), a_.isletme});
    for (int i = 0; i < 3; ++i) y.calistir("INSERT INTO tabs (id, business_id, acildi_at) VALUES ($1, $2, now())", {"t" + std::to_string(i), a_.isletme});
    for (int i = 0; i < 4; ++i) y.calistir("INSERT INTO areas (id, business_id) VALUES ($1, $2)", {"b-s" + std::to_string(i), b_.isletme});
  }

  // Every line until the device is up to date.
  std::vector<json> akis(const std::string& kontrol, int parti = 3) {
    SenkronAkisi s(t_.sema(), a_.id, kontrol, parti);
    auto b = t_.havuz().al();
    std::vector<json> o;
    while (auto l = s.sonraki(*b)) {
      EXPECT_EQ(l->back(), '\n');
      o.push_back(json::parse(*l));
      if (o.size() > 1000) break;
    }
    return o;
  }
  static void topla(const json& l, std::map<Anahtar, int>& n) {
    if (l.contains("yaz"))
      for (auto& [t, satirlar] : l["yaz"].items())
        for (auto& s : satirlar) ++n[{t, s["id"].get<std::string>()}];
  }

  http::TestIstemci t_;
  http::TestKullanici a_, b_;
};

TEST_F(AkisTest, ASnapshotCutAtEveryLineAndResumedDeliversEveryRowExactlyOnce) {
  const auto tam = akis("");
  std::map<Anahtar, int> beklenen;
  for (const auto& l : tam) topla(l, beklenen);
  // businesses, business_members, its default POS profile, its two system
  // payment methods, 7 areas, 5 tables, 3 bills, the 7 fixed expense groups
  // and their 13 starting items; nothing of B
  EXPECT_EQ(beklenen.size(), 40u);
  for (const auto& [k, n] : beklenen) {
    EXPECT_EQ(n, 1) << k.first << "/" << k.second;
    EXPECT_NE(k.second.rfind("b-", 0), 0u) << "a row of another business was sent";
  }
  ASSERT_GT(tam.size(), 6u);
  EXPECT_TRUE(tam.back()["hazir"]);
  for (size_t i = 0; i + 1 < tam.size(); ++i) EXPECT_FALSE(tam[i]["hazir"]) << i;
  for (const auto& l : tam) {
    const json yaz = l.value("yaz", json::object());  // named: items() of a temporary outlived it
    for (auto& [t, satirlar] : yaz.items()) EXPECT_LE(satirlar.size(), 3u);
  }

  for (size_t kes = 0; kes < tam.size(); ++kes) {
    std::map<Anahtar, int> n;
    for (size_t i = 0; i <= kes; ++i) topla(tam[i], n);
    for (const auto& l : akis(tam[kes]["kontrol"])) topla(l, n);
    EXPECT_EQ(n, beklenen) << "cut after line " << kes;
  }
}

TEST_F(AkisTest, TheTailCarriesChangesOfOwnBusinessesOnly) {
  const auto ilk = akis("");
  std::string k = ilk.back()["kontrol"];
  auto sonra = [&] {
    auto l = akis(k, 100);
    if (!l.empty()) k = l.back()["kontrol"];
    return l;
  };
  EXPECT_TRUE(sonra().empty());
  auto& y = t_.yonetici();
  y.calistir("INSERT INTO areas (id, business_id, ad) VALUES ('yeni', $1, 'Teras')", {a_.isletme});
  y.calistir("UPDATE areas SET deleted_at = now() WHERE id = 's1'");
  y.calistir("DELETE FROM areas WHERE id = 's2'");
  y.calistir("INSERT INTO areas (id, business_id) VALUES ('b-yeni', $1)", {b_.isletme});
  y.calistir("UPDATE areas SET business_id = $1 WHERE id = 's3'", {b_.isletme});
  auto l = sonra();
  ASSERT_EQ(l.size(), 1u);
  // The line names how far the change log is on the device after it.
  EXPECT_EQ(l[0]["sira"].dump(), y.calistir("SELECT max(seq) FROM degisiklikler").metin(0, 0));
  std::set<std::string> yazilan, silinen;
  for (auto& s : l[0]["yaz"]["areas"]) yazilan.insert(s["id"]);
  for (auto& s : l[0]["sil"]["areas"]) silinen.insert(s);
  EXPECT_EQ(yazilan, (std::set<std::string>{"s1", "yeni"}));
  EXPECT_EQ(silinen, (std::set<std::string>{"s2", "s3"})) << "a row moved away leaves the device";
  EXPECT_TRUE(sonra().empty());

  // Joining B brings B's rows; leaving it drops them.
  y.calistir("INSERT INTO business_members (id, business_id, user_id, aktif) VALUES ('uyelik', $1, $2, 1)",
             {b_.isletme, a_.id});
  std::map<Anahtar, int> n;
  auto katil = sonra();
  for (const auto& s : katil) topla(s, n);
  EXPECT_EQ(n.count({"areas", "b-yeni"}), 1u);
  EXPECT_EQ(n.count({"businesses", b_.isletme}), 1u);
  EXPECT_TRUE(katil.back()["hazir"]);
  y.calistir("UPDATE business_members SET aktif = 0 WHERE id = 'uyelik'");
  auto ayril = sonra();
  ASSERT_FALSE(ayril.empty());
  EXPECT_EQ(ayril[0]["isletme_sil"], json::array({b_.isletme}));
  // Closing the business drops it the same way.
  y.calistir("UPDATE business_members SET aktif = 1 WHERE id = 'uyelik'");
  ASSERT_FALSE(sonra().empty());
  y.calistir("UPDATE businesses SET kapatildi_at = now() WHERE id = $1", {b_.isletme});
  auto kapandi = sonra();
  ASSERT_FALSE(kapandi.empty());
  EXPECT_EQ(kapandi[0]["isletme_sil"], json::array({b_.isletme}));
}

// One stream that stays open while its user leaves a business and joins it
// again: the second snapshot reads the business as it is then, rows written
// meanwhile to a table that was empty at the first snapshot included.
TEST_F(AkisTest, ASecondSnapshotOfABusinessSeesTablesFilledSinceTheFirst) {
  SenkronAkisi s(t_.sema(), a_.id, "", 3);
  auto b = t_.havuz().al();
  auto bosalt = [&] {
    std::map<Anahtar, int> n;
    while (auto l = s.sonraki(*b)) topla(json::parse(*l), n);
    return n;
  };
  bosalt();
  auto& y = t_.yonetici();
  y.calistir("INSERT INTO business_members (id, business_id, user_id, aktif) VALUES ('uyelik', $1, $2, 1)",
             {b_.isletme, a_.id});
  auto ilk = bosalt();
  EXPECT_EQ(ilk.count({"areas", "b-s0"}), 1u);
  y.calistir("UPDATE business_members SET aktif = 0 WHERE id = 'uyelik'");
  bosalt();
  y.calistir("INSERT INTO tables_ (id, business_id, kapasite) VALUES ('b-m', $1, 2)", {b_.isletme});
  bosalt();  // not ours while away: the tail moves past it
  y.calistir("UPDATE business_members SET aktif = 1 WHERE id = 'uyelik'");
  auto ikinci = bosalt();
  EXPECT_EQ(ikinci.count({"tables_", "b-m"}), 1u);
  EXPECT_EQ(ikinci.count({"areas", "b-s0"}), 1u);
}

TEST_F(AkisTest, ABadResumeTokenIsRefused) {
  for (const char* k : {"!!", "e30", "eyJ2IjoyfQ"})  // not base64url, {}, {"v":2}
    EXPECT_THROW(SenkronAkisi(t_.sema(), a_.id, k, 3), std::invalid_argument) << k;
}

// The stream over HTTP: a change is pushed at once (woken by NOTIFY), and an
// idle stream sends heartbeats.
TEST_F(AkisTest, AnOpenStreamIsWokenByChangesAndSendsHeartbeats) {
  Ayarlar a = t_.ayarlar();
  a.port = 0;
  a.isParcacigi = 2;
  http::Sunucu s(a);
  s.senkronAyarla(3, 60000);
  std::thread is([&] { s.calistir(); });

  http::AkisOkuyucu akis(s.port(), a_.erisim);
  auto satir = [&] { return json::parse(akis.sonrakiSatir()); };
  EXPECT_NE(akis.ham().find("200 OK"), 0u);
  while (!satir()["hazir"].get<bool>()) {
  }
  EXPECT_NE(akis.ham().find("application/x-ndjson"), std::string::npos);
  ASSERT_EQ(t_.istek("POST", "/rest/v1/areas", json{{"id", "canli"}, {"business_id", a_.isletme}}.dump(), a_.erisim).durum, 201);
  const auto l = satir();  // arrives long before the minute-long heartbeat
  EXPECT_EQ(l["yaz"]["areas"][0]["id"], "canli");

  s.senkronAyarla(3, 50);
  t_.istek("POST", "/rest/v1/areas", json{{"id", "uyandir"}, {"business_id", a_.isletme}}.dump(), a_.erisim);
  EXPECT_EQ(satir()["yaz"]["areas"][0]["id"], "uyandir");
  EXPECT_EQ(satir()["tur"], "nabiz");

  // Signing out ends the stream with an error line.
  t_.istek("POST", "/auth/v1/logout", "", a_.erisim);
  t_.istek("POST", "/rest/v1/areas", json{{"id", "son"}, {"business_id", b_.isletme}}.dump(), b_.erisim);
  json son;
  do son = satir(); while (son["tur"] == "nabiz");
  EXPECT_EQ(son["tur"], "hata");
  EXPECT_EQ(son["code"], "bad_jwt");
  s.durdur();
  is.join();
}

}  // namespace
}  // namespace tabvela::sunucu::sync
