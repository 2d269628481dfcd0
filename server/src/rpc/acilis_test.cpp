// The start-up procedures over /rest/v1/rpc, as the first screens call them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "server/src/http/test_istemci.h"

namespace tabvela::sunucu::rpc {
namespace {
using json = nlohmann::json;

// The error code of an answer, or "" when it has none. Parsing runs with exceptions off, so a body
// that isn't JSON is no object and gives ""; so does a successful create_business, whose body is a
// bare string. The tests therefore read "" as "not refused".
std::string kod(const http::Yanit& y) {
  auto j = json::parse(y.govde, nullptr, false);
  return j.is_object() && j.contains("code") ? j["code"].get<std::string>() : "";
}

// Holds the test server and the helpers that call it over HTTP or look straight into its tables.
// Several tests count whole tables without a filter, so they need a database that starts without
// businesses, members or devices.
class Acilis : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp keeps the test body from running, so no test has to check for a missing
    // database itself.
    if (!t_.hazir()) GTEST_SKIP() << "TABVELA_TEST_DATABASE_URL ayarlı değil";
  }
  // The keys of govde are the procedure's parameter names; the tests leave out those they don't
  // care about.
  http::Yanit cagir(const std::string& ad, const json& govde, const std::string& erisim) {
    return t_.istek("POST", "/rest/v1/rpc/" + ad, govde.dump(), erisim);
  }
  // A signed-up user with no business yet; its access token.
  std::string hesap(const std::string& eposta, const json& meta) {
    // The meta object travels as the sign-up details. With a filled isletme_adi in it the sign-up
    // itself makes a business, so a test that needs an account without one leaves the key out or
    // empty.
    auto y = t_.istek("POST", "/auth/v1/signup", json{{"email", eposta}, {"password", "parola-123"}, {"data", meta}}.dump());
    // ASSERT_EQ needs a void function, so a failed sign-up is recorded here and the next line
    // still runs on its body.
    EXPECT_EQ(y.durum, 200) << y.govde;
    return json::parse(y.govde)["session"]["access_token"];
  }
  // Gives the first cell as text, which is why counts are compared with strings such as "12". The
  // statement's single parameter is the business id.
  std::string say(const std::string& sql, const std::string& isletme) {
    return t_.yonetici().calistir(sql, {isletme}).metin(0, 0);
  }
  // Writes the membership row directly rather than through a procedure, so a test can set up any
  // role and a switched-off member (aktif 0). Returns the new row's id.
  std::string uye(const std::string& kullanici, const std::string& isletme, const char* rol, int aktif) {
    return t_.yonetici()
        .calistir("INSERT INTO business_members (business_id, user_id, rol, aktif) VALUES ($1, $2, $3, $4) RETURNING id",
                  {isletme, kullanici, std::string(rol), std::to_string(aktif)})
        .metin(0, 0);
  }
  http::TestIstemci t_;
};

// A first visit's set-up retried after a lost answer gets the business its
// first try made; the same request id with another name, or another set-up
// of the same account, is refused.
TEST_F(Acilis, ASetUpRetriedUnderItsRequestIdGetsItsBusiness) {
  const auto erisim = hesap("tekrar@ornek.co", {{"isim", "Ece"}});
  // Varies just the request id and the name, the two values that decide between a replay and a
  // refusal.
  const auto kur = [&](const char* istek, const char* ad) {
    return cagir("create_business", {{"p_ad", ad}, {"p_istek_id", istek}}, erisim);
  };
  const auto ilk = kur("kur-1", "Köşe");
  ASSERT_EQ(ilk.durum, 200) << ilk.govde;
  // The caller is a member by now, so a 200 here shows that a known request id wins over the rule
  // that refuses members.
  const auto tekrar = kur("kur-1", "Köşe");
  EXPECT_EQ(tekrar.durum, 200) << tekrar.govde;
  // The body is the business id, so equal bodies mean the same business.
  EXPECT_EQ(tekrar.govde, ilk.govde);
  // A known id with a different name is a conflict, not a replay. A new id, below, is no replay at
  // all and meets the membership rule, hence P0001.
  EXPECT_EQ(kod(kur("kur-1", "Köşe Kafe")), "TVIST");
  EXPECT_EQ(kod(kur("kur-2", "Köşe")), "P0001");
  EXPECT_EQ(t_.yonetici().calistir("SELECT count(*) FROM businesses").metin(0, 0), "1");
}

TEST_F(Acilis, CreateBusinessSetsUpTheCallersBusinessWithTablesAndCatalogueOnce) {
  const auto erisim = hesap("yeni@ornek.co", {{"isim", "Ayşe Yılmaz"}, {"telefon", "+905321112233"}});
  // The name is padded on purpose: "  Köşe Kafe " has to be stored as "Köşe Kafe". No owner name
  // or phone is passed, so both must come from the sign-up.
  auto y = cagir("create_business", {{"p_ad", "  Köşe Kafe "}, {"p_tip", "cafe"}}, erisim);
  ASSERT_EQ(y.durum, 200) << y.govde;
  const std::string id = json::parse(y.govde);

  auto& v = t_.yonetici();
  // The join gives one row per member. owner_id is cast because user_id is text; the comparison
  // comes back as PostgreSQL's "t", while aktif is a number and comes back as "1".
  auto b = v.calistir(
      "SELECT b.ad, b.telefon, m.rol, m.ad, m.aktif, b.owner_id::text = m.user_id FROM businesses b"
      " JOIN business_members m ON m.business_id = b.id WHERE b.id = $1",
      {id});
  ASSERT_EQ(b.satirSayisi(), 1) << "one member: the caller";
  EXPECT_EQ(b.metin(0, 0), "Köşe Kafe");
  EXPECT_EQ(b.metin(0, 1), "+905321112233") << "the phone comes from the sign-up details";
  EXPECT_EQ(b.metin(0, 2), "sahip");
  EXPECT_EQ(b.metin(0, 3), "Ayşe Yılmaz") << "the owner's name falls back to the sign-up details";
  EXPECT_EQ(b.metin(0, 4), "1");
  EXPECT_EQ(b.metin(0, 5), "t");
  // Aggregating the names catches both mistakes at once: no default gives null, and two defaults
  // give two names joined by a comma.
  EXPECT_EQ(say("SELECT string_agg(ad, ',') FROM pos_yapilandirmalari WHERE business_id = $1 AND varsayilan = 1", id),
            "İlk POS ayarı");

  // Every table sits in an area of the business; every product is sellable as
  // the editor would have saved it: fixed price above 0, VAT, a group and the
  // category of the group's name.
  EXPECT_EQ(say("SELECT count(*) FROM areas WHERE business_id = $1", id), "2");
  // A table without an area, or in another business's area, finds no partner in the join and pulls
  // the count below 12.
  EXPECT_EQ(say("SELECT count(*) FROM tables_ t JOIN areas a ON a.id = t.area_id AND a.business_id = t.business_id"
                " WHERE t.business_id = $1 AND t.ad IS NOT NULL AND t.deleted_at IS NULL",
                id),
            "12");
  // Counts pairs of area and name, so the same name may appear once in each of the two areas
  // without failing.
  EXPECT_EQ(say("SELECT count(DISTINCT (area_id, ad)) FROM tables_ WHERE business_id = $1", id), "12")
      << "names are unique within their area";
  // Compares the products that meet the conditions with the number of products, so one product
  // that misses a single condition makes the two differ, and the catalogue can grow without
  // touching this test.
  EXPECT_EQ(say("SELECT count(*) FROM products p JOIN muhasebe_gruplari g ON g.id = p.muhasebe_grup_id"
                " JOIN menu_categories k ON k.id = p.category_id AND k.ad = g.ad"
                " JOIN vergi_profilleri v ON v.id = g.vergi_profili_id AND v.oran = p.kdv_orani"
                " WHERE p.business_id = $1 AND p.fiyat > 0 AND p.fiyat_tipi = 'sabit' AND p.kdv_orani = 10"
                "   AND p.aktif = 1 AND p.tip = 'urun' AND p.prep_station IN ('mutfak', 'bar')",
                id),
            say("SELECT count(*) FROM products WHERE business_id = $1", id));
  // Needed beside the comparison above, which would also hold for an empty catalogue (0 = 0).
  EXPECT_GE(std::stoi(say("SELECT count(*) FROM products WHERE business_id = $1", id)), 8);

  // The caller reads its new rows under row-level security.
  auto masalar = t_.istek("GET", "/rest/v1/tables_?select=id", "", erisim);
  EXPECT_EQ(json::parse(masalar.govde).size(), 12u);

  // Another name and no request id, so this can't pass for a retry of the first call.
  auto ikinci = cagir("create_business", {{"p_ad", "Demo Kafe-Bar"}}, erisim);
  EXPECT_EQ(ikinci.durum, 400) << ikinci.govde;
  EXPECT_EQ(kod(ikinci), "P0001") << "a member gets no second business";
  EXPECT_NE(ikinci.govde.find("Bu hesap zaten bir işletmeye bağlı."), std::string::npos);
  EXPECT_EQ(v.calistir("SELECT count(*), min(ad) FROM businesses").metin(0, 0), "1");
  EXPECT_EQ(v.calistir("SELECT ad FROM businesses").metin(0, 0), "Köşe Kafe") << "and nothing changes";
  EXPECT_EQ(say("SELECT count(*) FROM tables_ WHERE business_id = $1", id), "12");

  // No token is sent: the answer is 401, and the count below shows that the call made nothing.
  auto oturumsuz = t_.istek("POST", "/rest/v1/rpc/create_business", R"({"p_ad":"X"})");
  EXPECT_EQ(oturumsuz.durum, 401);
  EXPECT_EQ(v.calistir("SELECT count(*) FROM businesses").metin(0, 0), "1");
}

TEST_F(Acilis, CreateBusinessTakesTheSignUpNameAndRefusesWithoutAny) {
  // The sign-up form's details: the procedure's own set-up, made at sign-up.
  const auto kayitli = hesap("kayit@ornek.co", {{"isletme_adi", "Sahil Büfe"}, {"isim", "Ali Kaya"}});
  auto& v = t_.yonetici();
  // Must stop the test on failure, because the next line takes the id from the one business
  // without a filter.
  ASSERT_EQ(v.calistir("SELECT count(*) FROM businesses").metin(0, 0), "1");
  const std::string id = v.calistir("SELECT id FROM businesses").metin(0, 0);
  EXPECT_EQ(say("SELECT count(*) FROM tables_ WHERE business_id = $1", id), "12");
  // Even the very details of the sign-up are refused: without a request id, equal arguments don't
  // make a call a retry.
  auto y = cagir("create_business", {{"p_ad", "Sahil Büfe"}, {"p_sahip_ad", "Ali Kaya"}, {"p_tip", "cafe"}}, kayitli);
  EXPECT_EQ(kod(y), "P0001") << "the first visit leaves the business the sign-up made as it is";
  EXPECT_EQ(v.calistir("SELECT count(*) FROM businesses").metin(0, 0), "1");

  // Has no business, so the calls below get as far as the name check instead of being refused with
  // P0001 as a member's.
  const auto adsiz = hesap("adsiz@ornek.co", {{"isim", "Veli"}});
  // A missing name and one of blanks count the same. The 400 with 22023 and the procedure's own
  // text is the pair that pgHataYaniti and istemciMesaji give for that code.
  for (const json& g : {json::object(), json{{"p_ad", "   "}}}) {
    auto r = cagir("create_business", g, adsiz);
    EXPECT_EQ(r.durum, 400) << g;
    EXPECT_EQ(kod(r), "22023");
    EXPECT_NE(r.govde.find("İşletme adı gerekli."), std::string::npos);
  }
  EXPECT_EQ(v.calistir("SELECT count(*) FROM businesses").metin(0, 0), "1");
}

TEST_F(Acilis, TwoFirstVisitsAtOnceMakeOneBusiness) {
  // The empty isletme_adi leaves the account without a business. Had the sign-up made one, both
  // calls would be refused and the race would not be tested.
  const auto erisim = hesap("iki@ornek.co", {{"isletme_adi", ""}});
  http::Yanit a, b;
  // Each thread writes its own answer, and both are joined before either is read. The calls go
  // through the same t_, so istek has to bear being called from two threads.
  std::thread t1([&] { a = cagir("create_business", {{"p_ad", "Bir"}}, erisim); });
  std::thread t2([&] { b = cagir("create_business", {{"p_ad", "İki"}}, erisim); });
  t1.join();
  t2.join();
  // One call sets the business up; the other finds the caller a member and is refused.
  EXPECT_EQ(std::multiset<std::string>({kod(a), kod(b)}), (std::multiset<std::string>{"", "P0001"}))
      << a.govde << " " << b.govde;
  EXPECT_EQ(t_.yonetici().calistir("SELECT count(*) FROM businesses").metin(0, 0), "1");
  EXPECT_EQ(t_.yonetici().calistir("SELECT count(*) FROM business_members").metin(0, 0), "1");
}

TEST_F(Acilis, CreateBusinessRefusesAnyMemberEvenOfAnotherBusiness) {
  // kaydol gives its user a business, hesap without isletme_adi gives none, so the waiter's sole
  // tie is the membership that the loop adds.
  const auto sahip = t_.kaydol("sahip@ornek.co");
  const auto garson = hesap("garson@ornek.co", {{"isim", "Garson"}});
  // hesap returns just the token, so the user id is looked up by e-mail.
  const std::string kullanici = t_.yonetici().calistir("SELECT id FROM auth_users WHERE email = 'garson@ornek.co'").metin(0, 0);
  for (int aktif : {1, 0}) {
    // Clears the row of the previous round, so the refusal rests on one membership with the flag
    // under test. The switched-off one (0) blocks as well as the open one.
    t_.yonetici().calistir("DELETE FROM business_members WHERE user_id = $1", {kullanici});
    uye(kullanici, sahip.isletme, "garson", aktif);
    auto y = cagir("create_business", {{"p_ad", "Kendi Kafem"}}, garson);
    EXPECT_EQ(kod(y), "P0001") << "membership open: " << aktif;
  }
  EXPECT_EQ(t_.yonetici().calistir("SELECT count(*) FROM businesses").metin(0, 0), "1");
}

TEST_F(Acilis, OnlyTheOwnerUndoesAClosureWithinThirtyDays) {
  // These three users own a business each. The manager and the stranger are therefore owners
  // elsewhere, and their 403 shows that ownership of the named business is what counts.
  const auto sahip = t_.kaydol("sahip@ornek.co");
  const auto yonetici = t_.kaydol("yonetici@ornek.co");
  const auto yabanci = t_.kaydol("yabanci@ornek.co");
  uye(yonetici.id, sahip.isletme, "yonetici", 1);
  auto& v = t_.yonetici();
  // One case: who calls, the state the business is put in first, then the expected HTTP status and
  // whether the business is open after the call.
  struct D {
    const char* kim;
    const char* kapatildi;  // interval before now, or null: open
    bool anonim;
    int durum;
    bool acilir;  // kapatildi_at is null afterwards
  };
  // The limit is probed from both sides: 29 days 23 hours can be undone, 30 days can't, as the
  // closure is at least 30 days old when the call comes. An anonymised business stays closed even
  // after 2 days. The manager's case on an open business ends open because it was never closed,
  // not because the call worked.
  const D durumlar[] = {
      {"sahip", "29 days 23 hours", false, 200, true},
      {"sahip", "1 minute", false, 200, true},
      {"sahip", "30 days", false, 400, false},
      {"sahip", "31 days", false, 400, false},
      {"sahip", "2 days", true, 400, false},
      {"sahip", nullptr, false, 200, true},
      {"yonetici", "2 days", false, 403, false},
      {"yonetici", nullptr, false, 403, true},
      {"yabanci", "2 days", false, 403, false},
  };
  for (const auto& d : durumlar) {
    // Resets both columns for each case, since an earlier one may have reopened or anonymised the
    // business. A null interval makes the subtraction null, which means open, and the CASE without
    // ELSE clears anonim_at.
    v.calistir("UPDATE businesses SET kapatildi_at = now() - $2::interval, anonim_at = CASE WHEN $3 THEN now() END"
               " WHERE id = $1",
               {sahip.isletme, d.kapatildi ? std::optional<std::string>(d.kapatildi) : std::nullopt,
                d.anonim ? "true" : "false"});
    const std::string kim = d.kim;
    const auto& erisim = kim == "sahip" ? sahip.erisim : kim == "yonetici" ? yonetici.erisim : yabanci.erisim;
    const std::string ne = kim + " " + (d.kapatildi ? d.kapatildi : "open") + (d.anonim ? " anonymised" : "");
    const auto kayitlar = [&] {
      return std::stoi(say("SELECT count(*) FROM islem_log WHERE business_id = $1 AND islem_tipi = 'isletme_geri_al'"
                           " AND hedef_tip = 'business'",
                           sahip.isletme));
    };
    // Log rows pile up over the cases, so the entry is measured as a difference: the second case
    // starts from 1 and must end at 2.
    const int once = kayitlar();
    auto y = cagir("isletme_geri_al", {{"p_business", sahip.isletme}}, erisim);
    EXPECT_EQ(y.durum, d.durum) << ne << " " << y.govde;
    EXPECT_EQ(say("SELECT (kapatildi_at IS NULL)::text FROM businesses WHERE id = $1", sahip.isletme),
              d.acilir ? "true" : "false")
        << ne;
    // An owner's call on an open business succeeds but changes nothing, so it must leave no log
    // entry; neither may a refusal.
    const bool kayitli = d.durum == 200 && d.kapatildi;
    EXPECT_EQ(kayitlar() - once, kayitli ? 1 : 0) << ne << ": the undo is audited";
    if (d.durum == 403) EXPECT_NE(y.govde.find("İşletmeyi yalnız işletme sahibi geri açabilir."), std::string::npos);
  }
  // An unknown business id gets the same 403 as somebody else's business, not a 404.
  EXPECT_EQ(cagir("isletme_geri_al", {{"p_business", "yok"}}, sahip.erisim).durum, 403);
}

TEST_F(Acilis, PassiveMembershipIsOnlyMembershipsAllSwitchedOff) {
  const auto a = t_.kaydol("a@ornek.co"), b = t_.kaydol("b@ornek.co");
  auto& v = t_.yonetici();
  const auto k = t_.kaydol("k@ornek.co");
  v.calistir("DELETE FROM business_members WHERE user_id = $1", {k.id});  // k starts with no membership at all
  // uyelikler pairs a business id with the aktif flag to store. The answer is true when there is
  // at least one membership and none is open, so an empty list expects false.
  struct D { const char* ne; std::vector<std::pair<std::string, int>> uyelikler; bool beklenen; };
  const D durumlar[] = {
      {"no membership", {}, false},
      {"switched off", {{a.isletme, 0}}, true},
      {"all switched off", {{a.isletme, 0}, {b.isletme, 0}}, true},
      {"one still open", {{a.isletme, 0}, {b.isletme, 1}}, false},
      {"open", {{a.isletme, 1}}, false},
  };
  for (const auto& d : durumlar) {
    v.calistir("DELETE FROM business_members WHERE user_id = $1", {k.id});
    for (const auto& [isletme, aktif] : d.uyelikler) uye(k.id, isletme, "garson", aktif);
    auto y = cagir("pasif_uyelik_var", json::object(), k.erisim);
    ASSERT_EQ(y.durum, 200) << y.govde;
    // The body is a bare JSON true or false, compared with the bool directly.
    EXPECT_EQ(json::parse(y.govde), d.beklenen) << d.ne;
  }
  // An open membership whose flag was never set counts as open.
  v.calistir("DELETE FROM business_members WHERE user_id = $1", {k.id});
  // uye writes a number into aktif, so the NULL flag needs an INSERT of its own.
  v.calistir("INSERT INTO business_members (business_id, user_id, aktif) VALUES ($1, $2, NULL)", {a.isletme, k.id});
  EXPECT_EQ(json::parse(cagir("pasif_uyelik_var", json::object(), k.erisim).govde), false);
}

TEST_F(Acilis, DeviceHeartbeatNeedsAnActiveMemberAndNeverTouchesAnotherBusinesssDevice) {
  const auto a = t_.kaydol("a@ornek.co"), b = t_.kaydol("b@ornek.co");
  const std::string cihaz = "3f2a9c1e-0b7d-4e21-9a55-6c0d2b8e4f11";
  // Sends a full report in which four values vary: token, business, device name and device id. The
  // rest stays fixed, so a different outcome comes from those four or from the stored row.
  const auto bildir = [&](const std::string& erisim, const std::string& isletme, const std::string& ad,
                          const std::string& id) {
    return cagir("cihaz_bildir",
                 {{"p_id", id}, {"p_business_id", isletme}, {"p_ad", ad}, {"p_tip", "pos"}, {"p_platform", "web"},
                  {"p_surum", "1.0.0"}, {"p_menu_id", nullptr}, {"p_menu_bildir", true}, {"p_model", "Chrome 120"},
                  {"p_os_surumu", "Windows 10.0"}, {"p_saat_dilimi", "Europe/Istanbul"},
                  {"p_cihaz_saati", "2026-12-15T21:00:00.000Z"}, {"p_basladi_at", "2026-12-15T20:00:00.000Z"},
                  {"p_derleme", nullptr}, {"p_durum", "acik"}},
                 erisim);
  };
  auto& v = t_.yonetici();
  // Reads the device's row anew at each call; r keeps an earlier result until it is assigned
  // again.
  const auto satir = [&] {
    return v.calistir("SELECT business_id, ad, platform, uygulama_surumu, son_gorulme IS NOT NULL, aktif"
                      " FROM cihazlar WHERE id = $1",
                      {cihaz});
  };
  ASSERT_EQ(bildir(a.erisim, a.isletme, "Tarayıcı (3f2a)", cihaz).durum, 200);
  auto r = satir();
  ASSERT_EQ(r.satirSayisi(), 1);
  EXPECT_EQ(r.metin(0, 0), a.isletme);
  EXPECT_EQ(r.metin(0, 1), "Tarayıcı (3f2a)");
  EXPECT_EQ(r.metin(0, 2), "web");
  EXPECT_EQ(r.metin(0, 4), "t");
  EXPECT_EQ(r.metin(0, 5), "1");

  // Prepares three later checks: a name that differs from the reported one, a last-seen time old
  // enough for the next report to show, and a configuration that must be gone once the device is
  // deleted and comes back.
  v.calistir("UPDATE cihazlar SET ad = 'Kasa', yapilandirma_id = 'p1', son_gorulme = now() - interval '1 hour'");
  ASSERT_EQ(bildir(a.erisim, a.isletme, "Tarayıcı (3f2a)", cihaz).durum, 200);
  EXPECT_EQ(satir().metin(0, 1), "Kasa") << "a name a manager gave is kept";
  EXPECT_EQ(v.calistir("SELECT son_gorulme > now() - interval '1 minute' FROM cihazlar").metin(0, 0), "t");

  struct D { const char* ne; const std::string* erisim; const std::string* isletme; std::string id; int durum; };
  // Each case breaks one rule. In the second, b is a member of the business it names, so the
  // refusal can come just from the device belonging to a; in the third, "kasa-1" is not a UUID.
  const D kotu[] = {
      {"a business the caller is no member of", &b.erisim, &a.isletme, "7d0c0e52-5d1f-4b9e-8d0a-2f5b6a7c8d90", 403},
      {"another business's device id", &b.erisim, &b.isletme, cihaz, 403},
      {"not a device id", &a.erisim, &a.isletme, "kasa-1", 400},
  };
  for (const auto& d : kotu) {
    auto y = bildir(*d.erisim, *d.isletme, "Tarayıcı (x)", d.id);
    EXPECT_EQ(y.durum, d.durum) << d.ne << " " << y.govde;
  }
  // With the count below, shows that the refused reports neither moved the device nor added
  // another.
  r = satir();
  EXPECT_EQ(r.metin(0, 0), a.isletme) << "the device stays where it was";
  EXPECT_EQ(r.metin(0, 1), "Kasa");
  EXPECT_EQ(v.calistir("SELECT count(*) FROM cihazlar").metin(0, 0), "1");

  v.calistir("UPDATE business_members SET aktif = 0 WHERE user_id = $1", {a.id});
  EXPECT_EQ(bildir(a.erisim, a.isletme, "Tarayıcı (3f2a)", cihaz).durum, 403) << "a switched-off member";
  // Opens the membership again, or the report of the deleted device below would be refused with
  // 403 like the one above.
  v.calistir("UPDATE business_members SET aktif = 1 WHERE user_id = $1", {a.id});

  // A deleted device that reports again comes back as a new one.
  v.calistir("UPDATE cihazlar SET deleted_at = now(), aktif = 0");
  ASSERT_EQ(bildir(a.erisim, a.isletme, "Tarayıcı (3f2a)", cihaz).durum, 200);
  // Unlike the report of a live device, which kept "Kasa", this one takes the reported name and
  // drops the old configuration.
  r = v.calistir("SELECT ad, aktif, deleted_at IS NULL, yapilandirma_id IS NULL FROM cihazlar");
  EXPECT_EQ(r.metin(0, 0), "Tarayıcı (3f2a)");
  EXPECT_EQ(r.metin(0, 1), "1");
  EXPECT_EQ(r.metin(0, 2), "t");
  EXPECT_EQ(r.metin(0, 3), "t");
}

// A new business has its default drawer, and a till that registers is bound
// to it, so its first drawer close has one to close. A till bound to none
// counts its cash nowhere, whatever asks (the server's cash stamp, the
// till's read); a deleted drawer's devices count towards the default. A
// business from before gets its default drawer once.
TEST_F(Acilis, ANewBusinessHasItsDefaultDrawerAndARegisteringTillIsBoundToIt) {
  // Goes through create_business itself, because the drawer under test has to come from that
  // procedure.
  const auto erisim = hesap("kasa@ornek.co", {{"isim", "Ali"}});
  const auto y = cagir("create_business", {{"p_ad", "Kasa Kafe"}}, erisim);
  ASSERT_EQ(y.durum, 200) << y.govde;
  const std::string isletme = json::parse(y.govde);
  auto& v = t_.yonetici();
  const auto d = v.calistir("SELECT id, ad, sayim, acilis_tutari, nakitte_ac FROM kasa_cekmeceleri"
                            " WHERE business_id = $1 AND varsayilan = 1 AND deleted_at IS NULL", {isletme});
  // Must hold before the next line reads the drawer's id, which the rest of the test compares
  // with.
  ASSERT_EQ(d.satirSayisi(), 1);
  const std::string ana = d.metin(0, 0);
  EXPECT_EQ(d.metin(0, 1), "Kasa");
  EXPECT_EQ(d.metin(0, 2), "zorunlu");
  EXPECT_EQ(d.metin(0, 3), "0");
  EXPECT_EQ(d.metin(0, 4), "1");

  // Registering: a new till and one that comes back after deletion take the
  // default; another kind of device none; a report of a registered till
  // keeps its binding, none included (a manager took it off).
  const std::string yeni = "3f2a9c1e-0b7d-4e21-9a55-6c0d2b8e4f11", geri = "5b1e2c3d-4f5a-4b6c-8d7e-9f0a1b2c3d4e",
                    kds = "7d0c0e52-5d1f-4b9e-8d0a-2f5b6a7c8d90", cikarilan = "0a1b2c3d-4e5f-4a6b-9c8d-7e6f5a4b3c2d";
  // Two devices exist before they report: geri is marked deleted, cikarilan is live without a
  // drawer. yeni and kds have no row, so their report is a first registration.
  v.calistir("INSERT INTO cihazlar (id, business_id, tip, kasa_cekmecesi_id, deleted_at) VALUES"
             " ($2, $1, 'pos', NULL, now()), ($3, $1, 'pos', NULL, NULL)", {isletme, geri, cikarilan});
  const std::pair<std::string, const char*> bildirimler[] = {{yeni, "pos"}, {geri, "pos"}, {kds, "kds"}, {cikarilan, "pos"}};
  for (const auto& [id, tip] : bildirimler) {
    const auto r = cagir("cihaz_bildir", {{"p_id", id}, {"p_business_id", isletme}, {"p_tip", tip}}, erisim);
    ASSERT_EQ(r.durum, 200) << r.govde;
  }
  // "" stands for no drawer, as the query below turns a null into it.
  const std::pair<std::string, std::string> kayitlar[] = {{yeni, ana}, {geri, ana}, {kds, ""}, {cikarilan, ""}};
  for (const auto& [id, beklenen] : kayitlar)
    EXPECT_EQ(v.calistir("SELECT coalesce(kasa_cekmecesi_id, '') FROM cihazlar WHERE id = $1", {id}).metin(0, 0),
              beklenen) << id;

  v.calistir("INSERT INTO kasa_cekmeceleri (id, business_id, ad, varsayilan, created_at) VALUES"
             " ('bar', $1, 'Bar', 0, now()), ('eski', $1, 'Eski', 0, now())", {isletme});
  v.calistir("INSERT INTO cihazlar (id, business_id, tip, kasa_cekmecesi_id) VALUES ('c-bos', $1, 'pos', NULL),"
             " ('c-tipsiz', $1, NULL, NULL), ('c-bar', $1, 'pos', 'bar'), ('c-eski', $1, 'pos', 'eski'),"
             " ('c-kds', $1, 'kds', NULL)", {isletme});
  v.calistir("UPDATE kasa_cekmeceleri SET deleted_at = now() WHERE id = 'eski'");
  // Sets the binding again after the deletion, so a device pointing at a deleted drawer exists
  // whatever the deletion did to it.
  v.calistir("UPDATE cihazlar SET kasa_cekmecesi_id = 'eski' WHERE id = 'c-eski'");  // left behind, say
  // A null binding and a binding to a deleted drawer differ: c-bos gets none, c-eski falls back to
  // the default. A device that doesn't exist gets none either, not the default.
  const std::pair<std::string, std::string> durumlar[] = {
      {"c-bos", ""}, {"c-tipsiz", ""}, {"c-bar", "bar"}, {"c-eski", ana}, {"c-kds", ""}, {"yok", ""}, {yeni, ana},
  };
  for (const auto& [cihaz, beklenen] : durumlar) {
    // Asks the SQL function first and the till's procedure after it, with one expected value for
    // both, so the two can't drift apart.
    EXPECT_EQ(v.calistir("SELECT coalesce(tabvela_cihaz_cekmecesi($1, $2), '')", {isletme, cihaz}).metin(0, 0),
              beklenen) << cihaz;
    const auto r = cagir("web_cihaz_kasa_cekmecesi", {{"p_business_id", isletme}, {"p_cihaz_id", cihaz}}, erisim);
    ASSERT_EQ(r.durum, 200) << r.govde;
    const auto j = json::parse(r.govde);
    // The procedure answers with an array: empty for no drawer, otherwise the drawer is its first
    // element.
    EXPECT_EQ(j.empty() ? "" : j[0]["id"].get<std::string>(), beklenen) << cihaz << ": the till's read";
  }

  // The cash a registered till takes is stamped with its drawer; a till
  // bound to none stamps none.
  v.calistir("INSERT INTO tabs (id, business_id, durum, tip) VALUES ('t-kasa', $1, 'acik', 'masa')", {isletme});
  // Payment id, reporting device, expected drawer.
  const std::tuple<std::string, std::string, std::string> odemeler[] = {{"p-kayitli", yeni, ana}, {"p-bos", "c-bos", ""}};
  for (const auto& [odeme, cihaz, beklenen] : odemeler) {
    // The payment's body names no drawer or device; the x-cihaz-id header is what links the cash
    // to a till.
    const auto p = t_.istek("POST", "/rest/v1/payments",
                            json::array({{{"id", odeme}, {"business_id", isletme}, {"tab_id", "t-kasa"},
                                          {"tutar", 2500}, {"yontem", "nakit"}}}).dump(),
                            erisim, "", {{"x-cihaz-id", cihaz}});
    ASSERT_EQ(kod(p), "") << p.govde;
    EXPECT_EQ(v.calistir("SELECT coalesce(cekmece_id, '') FROM nakit_damgalari WHERE satir_id = $1", {odeme}).metin(0, 0),
              beklenen) << odeme;
  }

  // The drawer list: the default first, then the names in Turkish order.
  v.calistir("INSERT INTO kasa_cekmeceleri (id, business_id, ad, varsayilan, created_at) VALUES"
             " ('cay', $1, 'Çay ocağı', 0, now()), ('teras', $1, 'Teras', 0, now()), ('ic', $1, 'iç bahçe', 0, now()),"
             " ('bar2', $1, 'Bar 10', 0, now()), ('bar3', $1, 'Bar 9', 0, now())", {isletme});
  const auto l = cagir("web_kasa_cekmeceleri", {{"p_business_id", isletme}}, erisim);
  ASSERT_EQ(l.durum, 200) << l.govde;
  std::vector<std::string> sira;
  for (const auto& k : json::parse(l.govde)) sira.push_back(k["ad"]);
  // Plain byte order would give Bar 10 before Bar 9, Teras before iç bahçe and Çay ocağı last. The
  // expected order reads numbers as numbers, ignores case and puts Ç right after C. The deleted
  // "Eski" is left out.
  EXPECT_EQ(sira, (std::vector<std::string>{"Kasa", "Bar", "Bar 9", "Bar 10", "Çay ocağı", "iç bahçe", "Teras"}));

  // Businesses from before: one default each, made once; a drawer already
  // named "Kasa" becomes it.
  const auto eski = v.calistir("INSERT INTO businesses (ad) VALUES ('Eski'), ('Adlı') RETURNING id");
  const std::string e1 = eski.metin(0, 0), e2 = eski.metin(1, 0);
  // The blanks and capitals in ' KASA ' check that the name is matched without regard to either.
  v.calistir("INSERT INTO kasa_cekmeceleri (id, business_id, ad, varsayilan) VALUES ('adli', $1, ' KASA ', 0)", {e2});
  // The second round must change nothing, which is what "made once" means here.
  for (int i = 0; i < 2; ++i)
    v.calistir("SELECT tabvela_varsayilan_cekmece(id) FROM businesses WHERE id IN ($1, $2)", {e1, e2});
  EXPECT_EQ(say("SELECT count(*) FROM kasa_cekmeceleri WHERE business_id = $1 AND varsayilan = 1", e1), "1");
  // Lists the business's drawers with their flags, so a second drawer made beside the old one
  // would show as an extra entry.
  EXPECT_EQ(say("SELECT string_agg(id || ':' || varsayilan, ',') FROM kasa_cekmeceleri WHERE business_id = $1", e2),
            "adli:1");
}

}  // namespace
}  // namespace tabvela::sunucu::rpc
