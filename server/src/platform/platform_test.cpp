// The simulated platform driven through the backend: a seller account, a
// connection made with its keys, orders pulled into bills, and the command
// executor's cases (a retry after a failure, a doubled command, a refusal
// of a cancelled order, a rejected order).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "server/src/db/pg.h"
#include "server/src/platform/isci.h"
#include "server/src/rpc/test_uyelik.h"

namespace tabvela::sunucu::platform {
namespace {
using json = nlohmann::json;
using namespace rpc::test;

// Every test starts with one member, one business with two products, and connection bg1 to a
// simulated account. v() works as the database's administrator and sets up or inspects rows
// directly; islev and komut go through HTTP with the member's token and so meet the access rules.
class SanalPlatform : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp also skips the test's body, so nothing runs without a database.
    if (!t_.hazir()) GTEST_SKIP() << "TABVELA_TEST_DATABASE_URL ayarlı değil";
    a_ = t_.kaydol("a@ornek.co", "A");
    b_ = a_.isletme;
    // The simulated order's items carry these product ids, which is how the pull can match them.
    v().calistir("INSERT INTO products (id, business_id, ad, fiyat, aktif, tip) VALUES"
                 " ('u-ayran', $1, 'Ayran', 3000, 1, 'urun'), ('u-burger', $1, 'Burger', 20000, 1, 'urun')",
                 {b_});
    // The answer is kept whole and passed on as the connection's keys, since its field names are
    // the ones the connection stores.
    const auto h = islev("panel/sanal-hesap", {{"business_id", b_}});
    ASSERT_EQ(h.durum, 200) << h.govde;
    hesap_ = json::parse(h.govde);
    const auto y = rpc::test::rpc(t_, "platform_baglantisi_olustur",
                       {{"p_id", "bg1"}, {"p_business_id", b_}, {"p_platform", "sanal"}, {"p_ad", "Sanal Yemek"},
                        {"p_anahtarlar", hesap_}, {"p_teslimat_modeli", "kendi"}, {"p_hazirlik_suresi_dk", 25}},
                       a_.erisim);
    ASSERT_EQ(kod(y), "") << y.govde;
  }
  db::Baglanti& v() { return t_.yonetici(); }
  // Tells a NULL, given as "-", from a missing row, given as "", so a test can expect either.
  std::string tek(const std::string& sql, std::vector<std::optional<std::string>> p = {}) {
    auto r = v().calistir(sql, p);
    return r.satirSayisi() ? r.deger(0, 0).value_or("-") : "";
  }
  http::Yanit islev(const std::string& eylem, const json& g) {
    return t_.istek("POST", "/functions/v1/platform/" + eylem, g.dump(), a_.erisim);
  }
  // A new order on the platform, pulled into the backend; its order row id.
  std::string siparis(const char* odeme) {
    // EXPECT instead of ASSERT, because a fatal assertion can only be used in a function returning
    // void.
    const auto y = islev("sanal/siparis", {{"baglanti_id", "bg1"}, {"odeme", odeme}});
    EXPECT_EQ(y.durum, 200) << y.govde;
    const std::string dis = json::parse(y.govde).value("dis_siparis_id", "");
    // The pull is called directly, so the order is in the database before the next line reads it.
    siparisleriCek(v());
    return tek("SELECT id FROM platform_siparisleri WHERE dis_siparis_id = $1", {dis});
  }
  // A command as a till queues it.
  std::string komut(const std::string& id, const std::string& siparisId, const std::string& tur) {
    // The till claims a finished state and 7 attempts. The tests later expect counts starting at
    // 1, which shows that neither value is taken over from the upload.
    const json satir = {{"id", id},         {"business_id", b_}, {"baglanti_id", "bg1"},
                        {"platform_siparis_id", siparisId}, {"tur", tur}, {"parametre", json::object()},
                        {"durum", "tamam"}, {"deneme", 7}};
    // Gives the error code of the upload, empty when it was taken.
    return kod(t_.istek("POST", "/rest/v1/platform_komutlari?on_conflict=id", json::array({satir}).dump(), a_.erisim,
                        "resolution=merge-duplicates"));
  }
  std::string durum(const std::string& id) {
    return tek("SELECT durum || ' ' || deneme || ' ' || coalesce(son_hata, '-') FROM platform_komutlari WHERE id = $1", {id});
  }
  // Counts what the simulator itself recorded, apart from the state the backend gave its own
  // commands.
  int platformaUlasan(const std::string& tur) {
    return std::stoi(tek("SELECT count(*) FROM sanal_platform_komutlari WHERE tur = $1", {tur}));
  }

  http::TestIstemci t_;
  http::TestKullanici a_;
  std::string b_;
  json hesap_;
};

// Follows one order from the simulator to the bill, the order row and the board's list. The bill
// must be open and waiting, and the order not yet accepted, because the connection was made
// without automatic acceptance.
TEST_F(SanalPlatform, AnOrderArrivesWithAnOpenBillItsItemsAndItsPayment) {
  const std::string ps = siparis("kapida");
  ASSERT_FALSE(ps.empty());
  EXPECT_EQ(tek("SELECT t.durum || ' ' || t.tip || ' ' || t.paket_durum || ' ' || t.siparis_no FROM tabs t"
                " JOIN platform_siparisleri p ON p.tab_id = t.id WHERE p.id = $1",
                {ps}),
            "acik paket bekliyor S1001");
  const json k = json::parse(tek("SELECT kalemler::text FROM platform_siparisleri WHERE id = $1", {ps}));
  ASSERT_EQ(k.size(), 2u);
  // The items keep the platform's order, so the first is the ayran. Its option matches no product,
  // and that alone is enough for the 1 in eslesme_eksik below.
  EXPECT_EQ(k[0]["product_id"], "u-ayran");
  EXPECT_EQ(k[0]["miktar"], 2);
  EXPECT_TRUE(k[0]["cocuklar"][0]["product_id"].is_null()) << "the simulated option has no product here";
  // 2 × (3,000 + 500) + 20,000 less the platform's 10 % of the first item.
  EXPECT_EQ(tek("SELECT odeme_turu || ' ' || odeme_alt_turu || ' ' || platform_toplam_kurus || ' ' || eslesme_eksik"
                " || ' ' || teslimat_modeli || ' ' || coalesce(kabul_at::text, 'bekliyor') FROM platform_siparisleri"
                " WHERE id = $1",
                {ps}),
            "PAY_WITH_ON_DELIVERY CASH 26700 1 kendi bekliyor");
  // This second order is paid online and brings the counts below to two.
  EXPECT_EQ(tek("SELECT odeme_turu FROM platform_siparisleri WHERE id = $1", {siparis("online")}), "PAY_WITH_CARD");
  // Pulled again: nothing doubled.
  siparisleriCek(v());
  // Both orders were seen by earlier pulls with the same state, so the repeated pull neither
  // updates nor inserts.
  EXPECT_EQ(tek("SELECT count(*) FROM platform_siparisleri"), "2");
  EXPECT_EQ(tek("SELECT count(*) FROM tabs"), "2");
  // The board's list of open delivery bills.
  const auto y = rpc::test::rpc(t_, "web_paket_orders", {{"p_business_id", b_}, {"p_tipler", json::array({"paket", "bar"})}},
                                a_.erisim);
  ASSERT_EQ(kod(y), "") << y.govde;
  const json liste = json::parse(y.govde);
  ASSERT_EQ(liste.size(), 2u);
  // The 25 minutes and the channel name come from the connection. kalem_adet is 0 because a pull
  // stores the items on the platform order and adds no rows to the bill.
  EXPECT_EQ((std::tuple{liste[0]["siparis_no"], liste[0]["paket_durum"], liste[0]["kanal_ad"], liste[0]["hazirlik_suresi_dk"],
                        liste[0]["musteri_ad"], liste[0]["kalem_adet"]}),
            (std::tuple{json("S1001"), json("bekliyor"), json("Sanal Yemek"), json(25), json("Deniz Yılmaz"), json(0)}));
  // The keys are the backend's: no member reads them back, the connection row holds none.
  EXPECT_NE(kod(t_.istek("GET", "/rest/v1/platform_baglanti_anahtarlari", "", a_.erisim)), "");
  // The whole row is searched as text, so the secret would be found in whichever column it stood.
  EXPECT_EQ(tek("SELECT count(*) FROM platform_baglantilari WHERE row_to_json(platform_baglantilari)::text LIKE $1",
                {"%" + hesap_["api_secret"].get<std::string>() + "%"}),
            "0");
}

// The cases build on each other: they share one order, and k3, which fails in the second, is
// looked at again in the third. Their order matters.
TEST_F(SanalPlatform, TheExecutorSendsEachCommandOnceAndRetriesAFailureAfterAPause) {
  const std::string ps = siparis("kapida");
  struct D {
    const char* ad;
    std::function<void()> hazirla;  // before the pass
    std::vector<std::pair<std::string, std::string>> beklenen;  // command id → "state attempts error"
  };
  const D durumlar[] = {
      {"a doubled accept reaches the platform once",
       [&] {
         ASSERT_EQ(komut("k1", ps, "kabul"), "");
         ASSERT_EQ(komut("k2", ps, "kabul"), "");
         ASSERT_EQ(komut("k1", ps, "kabul"), "") << "a repeated upload is taken";
       },
       {{"k1", "tamam 1 -"}, {"k2", "tamam 1 -"}}},
      {"a failed send waits for its pause",
       [&] {
         // One failure is set for this kind, so the first send of k3 fails and its next one
         // succeeds.
         ASSERT_EQ(islev("sanal/hata", {{"baglanti_id", "bg1"}, {"tur", "hazir"}, {"kez", 1}}).durum, 200);
         ASSERT_EQ(komut("k3", ps, "hazir"), "");
       },
       {{"k3", "hata 1 Sanal platform yanıt vermedi."}}},
      {"not yet due: untouched", [] {}, {{"k3", "hata 1 Sanal platform yanıt vermedi."}}},
  };
  for (const auto& d : durumlar) {
    d.hazirla();
    // Runs at the present time. In the third case k3 is still inside the 5 s pause after its first
    // failure, so its state and its attempt count must stay.
    komutlariYurut(v());
    for (const auto& [id, b] : d.beklenen) EXPECT_EQ(durum(id), b) << d.ad;
  }
  // k1 and k2 both ended as done, but only one of them was sent.
  EXPECT_EQ(platformaUlasan("kabul"), 1);
  // "-" stands for NULL, so this checks that the accept set the time.
  EXPECT_NE(tek("SELECT kabul_at FROM platform_siparisleri WHERE id = $1", {ps}), "-");
  // After the pause the retry goes through.
  komutlariYurut(v(), tek("SELECT (now() + interval '6 seconds')::text"));
  EXPECT_EQ(durum("k3"), "tamam 2 -");
  // The failed first send left no record in the simulator; only the retry counts.
  EXPECT_EQ(platformaUlasan("hazir"), 1);

  // Cancelled on the platform: the order shows it and the platform refuses what follows.
  const std::string dis = tek("SELECT dis_siparis_id FROM platform_siparisleri WHERE id = $1", {ps});
  // This changes the order in the simulator only. The backend learns of it from the pull on the
  // next line.
  ASSERT_EQ(islev("sanal/iptal", {{"baglanti_id", "bg1"}, {"dis_siparis_id", dis}}).durum, 200);
  siparisleriCek(v());
  EXPECT_EQ(tek("SELECT dis_durum FROM platform_siparisleri WHERE id = $1", {ps}), "Cancelled");
  ASSERT_EQ(komut("k4", ps, "teslim"), "");
  komutlariYurut(v());
  // A refusal is written after one attempt and, unlike 'hata', is not due again.
  EXPECT_EQ(durum("k4"), "reddedildi 1 Sipariş platformda iptal edildi.");
  EXPECT_EQ(tek("SELECT count(*) FROM platform_siparisleri"), "1") << "nothing imported twice";
}

TEST_F(SanalPlatform, WrongKeysMarkTheConnectionAndPullNothing) {
  auto yanlis = hesap_;
  // Only the secret differs, so both connections name the same store and the failure can come from
  // nothing else.
  yanlis["api_secret"] = "baska";
  ASSERT_EQ(kod(rpc::test::rpc(t_, "platform_baglantisi_olustur",
                               {{"p_id", "bg2"}, {"p_business_id", b_}, {"p_platform", "sanal"}, {"p_ad", "Yanlış"},
                                {"p_anahtarlar", yanlis}},
                               a_.erisim)),
            "");
  // The order gives the store something to pull: bg1 must receive it in the very pass in which bg2
  // is turned away.
  ASSERT_EQ(islev("sanal/siparis", {{"baglanti_id", "bg1"}}).durum, 200);
  siparisleriCek(v());
  EXPECT_EQ(tek("SELECT durum || ' ' || durum_aciklama FROM platform_baglantilari WHERE id = 'bg2'"),
            "kimlik_hatasi Sanal platform: satıcı ID, API anahtarı ya da sırrı geçersiz.");
  EXPECT_EQ(tek("SELECT count(*) FROM platform_siparisleri WHERE baglanti_id = 'bg2'"), "0");
  EXPECT_EQ(tek("SELECT count(*) FROM platform_siparisleri WHERE baglanti_id = 'bg1'"), "1") << "the other goes on";
  // One failed pull is counted, and no successful one has been recorded.
  EXPECT_EQ(tek("SELECT ardisik_hata || ' ' || (son_basarili_at IS NULL) FROM platform_baglanti_anahtarlari"
                " WHERE baglanti_id = 'bg2'"),
            "1 true");
  // A member cannot clear the state over REST.
  t_.istek("PATCH", "/rest/v1/platform_baglantilari?id=eq.bg2", R"({"durum":"aktif","ad":"Yeni ad"})", a_.erisim);
  // The request is not refused as a whole: the new name is stored and the state in the same body
  // is ignored.
  EXPECT_EQ(tek("SELECT durum || ' ' || ad FROM platform_baglantilari WHERE id = 'bg2'"), "kimlik_hatasi Yeni ad");
}

TEST_F(SanalPlatform, TheConnectionsProceduresChangeKeysRestartAndRemoveIt) {
  const auto cagir = [&](const char* ad, json g, const std::string& erisim) { return kod(rpc::test::rpc(t_, ad, g, erisim)); };
  auto x = t_.kaydol("x@ornek.co", "X");
  // Set directly in the table, so that the refused call can be seen to leave the state and the
  // restart has something to change.
  v().calistir("UPDATE platform_baglantilari SET durum = 'durduruldu', durum_aciklama = 'Durduruldu' WHERE id = 'bg1'");
  // The rows run in order and each starts from what the one before left. A foreign member gets
  // P0002, the same code as for a connection already removed. A secret of one space counts as
  // empty and leaves the connection as it was.
  struct D {
    const char* ad;
    const char* yordam;
    json govde;
    bool yabanci;        // called by a member of another business
    const char* kod;     // "" done
    const char* sonra;   // the connection afterwards: state, explanation, deleted
  } durumlar[] = {
      {"another business cannot restart it", "platform_baglanti_yeniden_baslat", {{"p_baglanti", "bg1"}}, true, "P0002",
       "durduruldu Durduruldu f"},
      {"restart", "platform_baglanti_yeniden_baslat", {{"p_baglanti", "bg1"}}, false, "", "aktif - f"},
      {"empty secret", "platform_baglanti_kaydet", {{"p_baglanti", "bg1"}, {"p_anahtar", "a"}, {"p_gizli", " "}}, false,
       "22023", "aktif - f"},
      {"new keys", "platform_baglanti_kaydet", {{"p_baglanti", "bg1"}, {"p_anahtar", "yeni"}, {"p_gizli", "sir"}}, false, "",
       "aktif - f"},
      {"remove", "platform_baglanti_sil", {{"p_baglanti", "bg1"}}, false, "", "aktif - t"},
      {"removed twice", "platform_baglanti_sil", {{"p_baglanti", "bg1"}}, false, "P0002", "aktif - t"},
  };
  for (const auto& d : durumlar) {
    EXPECT_EQ(cagir(d.yordam, d.govde, d.yabanci ? x.erisim : a_.erisim), d.kod) << d.ad;
    EXPECT_EQ(tek("SELECT durum || ' ' || coalesce(durum_aciklama, '-') || ' ' || CASE WHEN deleted_at IS NULL THEN 'f' ELSE 't' END"
                  " FROM platform_baglantilari WHERE id = 'bg1'"),
              d.sonra)
        << d.ad;
    // The call sends only a key and a secret, so the supplier id has to survive the change.
    if (std::string(d.ad) == "new keys")
      EXPECT_EQ(tek("SELECT (anahtarlar ->> 'supplier_id') = $1 AND anahtarlar ->> 'api_key' = 'yeni'"
                    " FROM platform_baglanti_anahtarlari WHERE baglanti_id = 'bg1'",
                    {hesap_["supplier_id"].get<std::string>()}),
                "t");
  }
  // The connection's row stays, marked as deleted, but its keys are gone. Pulling and claiming
  // both join on the keys, so neither touches it any more.
  EXPECT_EQ(tek("SELECT count(*) FROM platform_baglanti_anahtarlari WHERE baglanti_id = 'bg1'"), "0");
}

TEST_F(SanalPlatform, AMembersCommandIsCheckedAndAnotherBusinessCannotDriveTheSimulator) {
  const std::string ps = siparis("online");
  // An order that does not exist and, on the next line, a kind that is not known are both refused
  // at the upload with the same code.
  EXPECT_EQ(komut("k1", "yok", "kabul"), "22023");
  EXPECT_EQ(komut("k2", ps, "sil"), "22023");
  // 42501 is PostgreSQL's code for a missing privilege: a member cannot mark an order as accepted
  // by writing the column.
  EXPECT_EQ(kod(t_.istek("PATCH", "/rest/v1/platform_siparisleri?id=eq." + ps, R"({"kabul_at":"2026-01-01T00:00:00Z"})",
                         a_.erisim)),
            "42501");
  EXPECT_EQ(tek("SELECT coalesce(kabul_at::text, '-') FROM platform_siparisleri WHERE id = $1", {ps}), "-");
  auto x = t_.kaydol("x@ornek.co", "X");
  // The foreign connection is looked for among the caller's own businesses and is not found, hence
  // 404. The next call names the business itself, and there the permission check answers with 403.
  EXPECT_EQ(t_.istek("POST", "/functions/v1/platform/sanal/siparis", json{{"baglanti_id", "bg1"}}.dump(), x.erisim).durum,
            404);
  EXPECT_EQ(t_.istek("POST", "/functions/v1/platform/panel/sanal-hesap", json{{"business_id", b_}}.dump(), x.erisim).durum,
            403);
}

}  // namespace
}  // namespace tabvela::sunucu::platform
