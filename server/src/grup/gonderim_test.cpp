// Group orders on the backend: joining and leaving a table's group, the group
// worker's timers and what one send of a group writes, and that passes
// running at once send each line once; the order-ready message's answers.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <thread>

#include "server/src/grup/gonderim.h"
#include "server/src/rpc/test_uyelik.h"

namespace tabvela::sunucu::grup {
namespace {
using json = nlohmann::json;
using namespace rpc::test;

constexpr const char* SIMDI = "2026-12-17T10:00:00Z";

// Owner `a` of a business with a kitchen centre that prints through profile
// p1 on printer y1, tables m1 and m2, and the group g1 at m1 holding the
// direct sales s1 and s2 (opened in that order); `y` owns another business.
class Grup : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!t_.hazir()) GTEST_SKIP() << "TABVELA_TEST_DATABASE_URL ayarlı değil";
    a_ = t_.kaydol("a@ornek.co", "A");
    b_ = a_.isletme;
    y_ = t_.kaydol("y@ornek.co", "Y");
    v().calistir("INSERT INTO yazicilar (id, business_id, ad, aktif) VALUES ('y1', $1, 'Mutfak yazıcısı', 1)", {b_});
    v().calistir("INSERT INTO yazdirma_profilleri (id, business_id, ad, aktif) VALUES ('p1', $1, 'Mutfak', 1)", {b_});
    v().calistir("INSERT INTO yazdirma_profili_yazici (id, business_id, profil_id, yazici_id, sira)"
                 " VALUES ('py1', $1, 'p1', 'y1', 0)",
                 {b_});
    v().calistir("INSERT INTO uretim_merkezleri (id, business_id, ad, yazdirma_profili_id, sira)"
                 " VALUES ('mk', $1, 'Mutfak', 'p1', 1)",
                 {b_});
    v().calistir("INSERT INTO tables_ (id, business_id, ad) VALUES ('m1', $1, 'Masa 1'), ('m2', $1, 'Masa 2')", {b_});
    grup("g1", "m1");
    satis("s1", "g1", "2026-12-17T09:00:00Z");
    satis("s2", "g1", "2026-12-17T09:01:00Z");
  }
  db::Baglanti& v() { return t_.yonetici(); }
  std::string tek(const std::string& sql, const std::vector<std::optional<std::string>>& p = {}) {
    auto r = v().calistir(sql, p);
    return r.satirSayisi() && r.deger(0, 0) ? *r.deger(0, 0) : "";
  }
  void grup(const std::string& id, const std::string& masa, const char* gonderildi = nullptr) {
    v().calistir("INSERT INTO siparis_gruplari (id, business_id, table_id, created_at, son_gonderim_at)"
                 " VALUES ($1, $2, $3, $4::timestamptz - interval '1 hour', $5)",
                 {id, b_, masa, SIMDI, belki(gonderildi)});
  }
  void satis(const std::string& id, const std::optional<std::string>& grupId, const std::string& acildi) {
    v().calistir("INSERT INTO tabs (id, business_id, durum, tip, grup_id, table_id, acildi_at, iskonto_deger)"
                 " VALUES ($1, $2, 'acik', 'dogrudan', $3, 'm1', $4, 0)",
                 {id, b_, grupId, acildi});
  }
  // A kitchen line added `once` seconds before SIMDI (negative: after).
  void kalem(const std::string& id, const std::string& tab, int once, const char* durum = "yeni",
             const char* gonderildi = nullptr) {
    v().calistir(
        "INSERT INTO order_items (id, business_id, tab_id, urun_ad, birim_fiyat, miktar, prep_station, merkez_id,"
        " durum, created_at, gonderildi_at, gonderim_id)"
        " VALUES ($1, $2, $3, 'Tost', 9000, 1, 'mutfak', 'mk', $4, $5::timestamptz - make_interval(secs => $6::int),"
        " $7, CASE WHEN $7::timestamptz IS NULL THEN NULL ELSE 'eski-parti' END)",
        {id, b_, tab, durum, SIMDI, std::to_string(once), belki(gonderildi)});
  }
  void zamanlayicilar(const char* ara, const char* toplam) {
    v().calistir("UPDATE pos_yapilandirmalari SET grup_siparis_ara_sn = $2::bigint, grup_siparis_toplam_sn = $3::bigint"
                 " WHERE business_id = $1",
                 {b_, belki(ara), belki(toplam)});
  }
  int isler() { return std::stoi(tek("SELECT count(*) FROM baski_isleri WHERE business_id = $1", {b_})); }
  int partiler() {
    return std::stoi(tek("SELECT count(DISTINCT gonderim_id) FROM order_items WHERE business_id = $1"
                         " AND gonderim_id IS NOT NULL AND gonderim_id <> 'eski-parti'",
                         {b_}));
  }

  http::TestIstemci t_;
  http::TestKullanici a_, y_;
  std::string b_;
};

// When a group goes, by its pause (since its last line) and its total (since
// its first held line); the profile's own timers and the 90/360 s defaults.
TEST_F(Grup, ReleasesAGroupWhenItsPauseOrItsTotalTimeHasPassed) {
  struct Kalem {
    const char* tab;
    int once;
    const char* durum = "yeni";
    const char* gonderildi = nullptr;
  };
  struct Vaka {
    const char* ad;
    const char *ara, *toplam;  // the profile's settings (none: defaults)
    const char* gonderildi;     // the group's last send
    std::vector<Kalem> kalemler;
    int kalem;  // lines sent by the pass
  } vakalar[] = {
      {"pause elapsed", nullptr, nullptr, nullptr, {{"s1", 100}, {"s2", 95}}, 2},
      {"neither elapsed", nullptr, nullptr, nullptr, {{"s1", 200}, {"s2", 30}}, 0},
      {"total elapsed while orders keep coming", nullptr, nullptr, nullptr, {{"s1", 400}, {"s2", 10}}, 2},
      {"the profile's shorter pause", "30", "120", nullptr, {{"s1", 40}}, 1},
      {"the profile's longer pause", "300", "900", nullptr, {{"s1", 200}}, 0},
      {"nothing to release", nullptr, nullptr, nullptr, {{"s1", 500, "yeni", "2026-12-17T09:50:00Z"}}, 0},
      {"only cancelled lines", nullptr, nullptr, nullptr, {{"s1", 500, "iptal"}}, 0},
      {"already released", nullptr, nullptr, "2026-12-17T09:55:00Z", {{"s1", 500, "yeni", "2026-12-17T09:55:00Z"}}, 0},
      // A line added to a sale of a sent group still reaches the kitchen.
      {"a late line of a released group", nullptr, nullptr, "2026-12-17T09:50:00Z",
       {{"s1", 700, "yeni", "2026-12-17T09:50:00Z"}, {"s2", 120}}, 1},
      // A device clock running ahead never holds a line past its time.
      {"a line stamped in the future", nullptr, nullptr, nullptr, {{"s1", -3600}}, 0},
  };
  for (const auto& d : vakalar) {
    SCOPED_TRACE(d.ad);
    v().betikCalistir("DELETE FROM baski_isi_partileri; DELETE FROM baski_isleri; DELETE FROM order_items");
    v().calistir("UPDATE siparis_gruplari SET son_gonderim_at = $2::timestamptz WHERE id = $1", {"g1", belki(d.gonderildi)});
    zamanlayicilar(d.ara, d.toplam);
    int i = 0;
    for (const auto& k : d.kalemler) kalem("k" + std::to_string(i++), k.tab, k.once, k.durum, k.gonderildi);
    const AdimSonucu s = grupAdimi(v(), SIMDI);
    EXPECT_EQ(s.kalem, d.kalem);
    EXPECT_EQ(s.grup, d.kalem ? 1 : 0);
    EXPECT_EQ(s.is, d.kalem ? 1 : 0);
    EXPECT_EQ(isler(), d.kalem ? 1 : 0);
    EXPECT_EQ(tek("SELECT son_gonderim_at = $1::timestamptz FROM siparis_gruplari WHERE id = 'g1'", {SIMDI}),
              d.kalem ? "t" : d.gonderildi ? "f" : "");
    // A second pass finds nothing left.
    EXPECT_EQ(grupAdimi(v(), SIMDI).kalem, 0);
    EXPECT_EQ(isler(), d.kalem ? 1 : 0);
  }
}

// One send of a group: one batch over all its sales, one ticket per centre
// holding it, the course fired, the group marked; a line without a station
// is stamped but prints nothing; a sale that left the group keeps its lines.
TEST_F(Grup, OneSendStampsEverySaleWithOneBatchAndQueuesOneTicketPerCentre) {
  satis("s3", std::nullopt, "2026-12-17T09:02:00Z");
  kalem("a1", "s1", 200);
  kalem("a2", "s1", 150);
  kalem("b1", "s2", 120);
  kalem("c1", "s3", 300);  // not in the group
  v().calistir("INSERT INTO order_items (id, business_id, tab_id, urun_ad, prep_station, durum, created_at, servis_sira)"
               " VALUES ('su', $1, 's2', 'Su', 'yok', 'teslim', $2::timestamptz - interval '110 seconds', 2)",
               {b_, SIMDI});
  v().calistir("UPDATE order_items SET servis_sira = 1 WHERE id = 'b1'");
  const AdimSonucu s = grupAdimi(v(), SIMDI);
  EXPECT_EQ(s.grup, 1);
  EXPECT_EQ(s.kalem, 4);
  EXPECT_EQ(s.is, 1);
  EXPECT_EQ(tek("SELECT count(DISTINCT gonderim_id) || ':' || count(*) FROM order_items"
                " WHERE id IN ('a1', 'a2', 'b1', 'su') AND gonderildi_at = $1::timestamptz",
                {SIMDI}),
            "1:4");
  EXPECT_EQ(tek("SELECT gonderildi_at IS NULL FROM order_items WHERE id = 'c1'"), "t");
  EXPECT_EQ(tek("SELECT string_agg(id, ',' ORDER BY id) FROM order_items WHERE hazirla_at IS NOT NULL"), "b1");
  const std::string parti = tek("SELECT gonderim_id FROM order_items WHERE id = 'a1'");
  EXPECT_EQ(tek("SELECT tab_id || ':' || merkez_id || ':' || profil_id || ':' || ilk_gonderim_id || ':' || durum"
                " || ':' || (hazir_at = $1::timestamptz) FROM baski_isleri",
                {SIMDI}),
            "s1:mk:p1:" + parti + ":bekliyor:true");
  EXPECT_EQ(tek("SELECT string_agg(p.gonderim_id, ',') FROM baski_isi_partileri p JOIN baski_isleri j ON j.id = p.is_id"),
            parti);
  // The tickets were written before the lines, so a device applying the
  // stream in order has the job before it sees the batch.
  EXPECT_EQ(tek("SELECT (SELECT max(seq) FROM degisiklikler WHERE tablo = 'baski_isleri')"
                " < (SELECT max(seq) FROM degisiklikler WHERE tablo = 'order_items' AND kayit_id = 'a1')"),
            "t");
}

// A centre that keeps its tickets closed for the bill's order profile, or
// whose profile has no working printer, gets no ticket; the lines still go.
TEST_F(Grup, ACentreThatPrintsNothingGetsNoTicketButTheLinesStillGo) {
  struct Vaka {
    const char* ad;
    const char* sql;
  } vakalar[] = {
      {"closed for the profile", "UPDATE uretim_merkezleri SET kapali_siparis_profilleri = '[\"op1\"]'"},
      {"closed, stored as a JSON text", "UPDATE uretim_merkezleri SET kapali_siparis_profilleri = '\"[\\\"op1\\\"]\"'"},
      {"tickets off", "UPDATE uretim_merkezleri SET bilet_siparis = 0"},
      {"printer off", "UPDATE yazicilar SET aktif = 0"},
  };
  v().calistir("UPDATE tabs SET order_profili_id = 'op1'");
  for (const auto& d : vakalar) {
    SCOPED_TRACE(d.ad);
    v().betikCalistir("DELETE FROM order_items; UPDATE uretim_merkezleri SET kapali_siparis_profilleri = NULL,"
                 " bilet_siparis = NULL; UPDATE yazicilar SET aktif = 1");
    v().calistir(d.sql);
    kalem("a1", "s1", 200);
    const AdimSonucu s = grupAdimi(v(), SIMDI);
    EXPECT_EQ(s.kalem, 1);
    EXPECT_EQ(s.is, 0);
    EXPECT_EQ(isler(), 0);
  }
}

// Passes at once (threads of one server, two servers on one database) send a
// group once: one batch, one ticket; a group another pass holds is skipped
// without waiting; a pass sends at most its limit of groups.
TEST_F(Grup, PassesRunningAtOnceSendEachGroupOnce) {
  for (int tur = 0; tur < 5; ++tur) {
    SCOPED_TRACE(tur);
    v().betikCalistir("DELETE FROM baski_isi_partileri; DELETE FROM baski_isleri; DELETE FROM order_items;"
                 " UPDATE siparis_gruplari SET son_gonderim_at = NULL");
    kalem("a1", "s1", 200);
    kalem("b1", "s2", 100);
    std::atomic<int> kalemler{0}, gruplar{0};
    std::vector<std::thread> isciler;
    for (int i = 0; i < 4; ++i)
      isciler.emplace_back([&] {
        db::Baglanti b(t_.conninfo());
        const AdimSonucu s = grupAdimi(b, SIMDI);
        kalemler += s.kalem;
        gruplar += s.grup;
      });
    for (auto& t : isciler) t.join();
    EXPECT_EQ(kalemler.load(), 2);
    EXPECT_EQ(gruplar.load(), 1);
    EXPECT_EQ(partiler(), 1);
    EXPECT_EQ(isler(), 1);
  }

  v().betikCalistir("DELETE FROM baski_isi_partileri; DELETE FROM baski_isleri; DELETE FROM order_items;"
               " UPDATE siparis_gruplari SET son_gonderim_at = NULL");
  kalem("a1", "s1", 200);
  db::Baglanti tutan(t_.conninfo());
  tutan.calistir("BEGIN");
  tutan.calistir("SELECT 1 FROM siparis_gruplari WHERE id = 'g1' FOR UPDATE");
  EXPECT_EQ(grupAdimi(v(), SIMDI).kalem, 0);
  tutan.calistir("ROLLBACK");
  EXPECT_EQ(grupAdimi(v(), SIMDI).kalem, 1);

  grup("g2", "m2");
  satis("s4", "g2", "2026-12-17T09:03:00Z");
  kalem("d1", "s4", 500);
  kalem("a2", "s1", 500);
  v().calistir("UPDATE siparis_gruplari SET son_gonderim_at = NULL");
  EXPECT_EQ(grupAdimi(v(), SIMDI, 1).grup, 1);
  EXPECT_EQ(grupAdimi(v(), SIMDI, 1).grup, 1);
  EXPECT_EQ(grupAdimi(v(), SIMDI, 1).grup, 0);
}

// A bill that names a group of another business is no member of it.
TEST_F(Grup, ABillNamingAnotherBusinessesGroupIsNotSent) {
  v().calistir("INSERT INTO tabs (id, business_id, durum, tip, grup_id, iskonto_deger)"
               " VALUES ('sy', $1, 'acik', 'dogrudan', 'g1', 0)",
               {y_.isletme});
  v().calistir("INSERT INTO order_items (id, business_id, tab_id, urun_ad, prep_station, durum, created_at)"
               " VALUES ('ky', $1, 'sy', 'Çay', 'mutfak', 'yeni', $2::timestamptz - interval '1 hour')",
               {y_.isletme, SIMDI});
  kalem("a1", "s1", 200);
  EXPECT_EQ(grupAdimi(v(), SIMDI).kalem, 1);
  EXPECT_EQ(tek("SELECT gonderildi_at IS NULL FROM order_items WHERE id = 'ky'"), "t");
}

// Joining takes the table's newest unsent group or opens one; a sent group is
// no longer joined; leaving keeps the table on the bill. Only the business's
// members, only its open direct sales and tables.
TEST_F(Grup, JoiningTakesTheNewestUnsentGroupOfTheTable) {
  v().calistir("UPDATE tabs SET grup_id = NULL, table_id = NULL");
  v().calistir("DELETE FROM siparis_gruplari");
  auto katil = [&](const std::string& tab, const std::string& masa, const std::string& erisim) {
    return rpc::test::rpc(t_, "grupa_katil", {{"p_business_id", b_}, {"p_tab_id", tab}, {"p_table_id", masa}}, erisim);
  };
  auto grubu = [&](const std::string& tab) { return tek("SELECT grup_id FROM tabs WHERE id = $1", {tab}); };
  auto y = katil("s1", "m1", a_.erisim);
  ASSERT_EQ(y.durum, 200) << y.govde;
  const std::string g = json::parse(y.govde).get<std::string>();
  EXPECT_EQ(grubu("s1"), g);
  EXPECT_EQ(tek("SELECT table_id || ':' || acan_user FROM siparis_gruplari WHERE id = $1", {g}), "m1:" + a_.id);
  EXPECT_EQ(tek("SELECT table_id FROM tabs WHERE id = 's1'"), "m1");
  ASSERT_EQ(katil("s2", "m1", a_.erisim).durum, 200);
  EXPECT_EQ(grubu("s2"), g);

  v().calistir("UPDATE siparis_gruplari SET son_gonderim_at = now()");
  satis("s3", std::nullopt, "2026-12-17T09:05:00Z");
  ASSERT_EQ(katil("s3", "m1", a_.erisim).durum, 200);
  EXPECT_NE(grubu("s3"), g);

  auto cik = rpc::test::rpc(t_, "gruptan_cik", {{"p_tab_id", "s2"}}, a_.erisim);
  ASSERT_EQ(cik.durum, 200) << cik.govde;
  EXPECT_EQ(tek("SELECT coalesce(grup_id, '-') || ':' || table_id FROM tabs WHERE id = 's2'"), "-:m1");

  v().calistir("INSERT INTO tabs (id, business_id, durum, tip, table_id, iskonto_deger) VALUES"
               " ('tm', $1, 'acik', 'masa', 'm2', 0), ('tk', $1, 'kapali', 'dogrudan', NULL, 0)",
               {b_});
  v().calistir("INSERT INTO tables_ (id, business_id, ad) VALUES ('my', $1, 'Öteki')", {y_.isletme});
  struct Vaka {
    const char *ad, *tab, *masa;
    bool yabanci;
    const char* kod;
  } vakalar[] = {
      {"a table bill", "tm", "m1", false, "P0001"},
      {"a closed sale", "tk", "m1", false, "P0001"},
      {"another business's table", "s3", "my", false, "P0001"},
      {"a missing bill", "yok", "m1", false, "P0001"},
      {"no table", "s3", "", false, "22023"},
      {"not a member", "s3", "m1", true, "42501"},
  };
  for (const auto& d : vakalar) {
    const auto r = katil(d.tab, d.masa, d.yabanci ? y_.erisim : a_.erisim);
    EXPECT_EQ(kod(r), d.kod) << d.ad << ": " << r.govde;
  }
  EXPECT_EQ(kod(rpc::test::rpc(t_, "gruptan_cik", {{"p_tab_id", "s3"}}, y_.erisim)), "P0001");
  EXPECT_NE(grubu("s3"), "");
}

// A till that still saw the group's lines unsent uploads them after the
// worker released them: with its own send stamp (its "Kaydet"), without one
// (an edit of an older copy) or as a whole row. The lines keep the worker's
// time and batch, the rest of the upload is taken, and every batch on the
// lines has its ticket, so nothing is left for a device to plan.
TEST_F(Grup, AStaleUploadAfterTheReleaseKeepsTheFirstSendAndPlansNoSecondTicket) {
  struct Vaka {
    const char* ad;
    json degisiklik;
    const char* tercih;  // a PATCH when empty, else an upsert with this resolution
  } vakalar[] = {
      {"the till's own send", {{"gonderildi_at", "2026-12-17T10:00:30Z"}, {"gonderim_id", "cihaz-parti"}}, ""},
      {"an older copy without a send", {{"gonderildi_at", nullptr}, {"gonderim_id", nullptr}, {"not_", "az pişmiş"}}, ""},
      {"a whole-row upsert",
       {{"tab_id", "s1"}, {"urun_ad", "Tost"}, {"durum", "yeni"}, {"gonderildi_at", "2026-12-17T10:00:30Z"},
        {"gonderim_id", "cihaz-parti"}, {"not_", "az pişmiş"}},
       "resolution=merge-duplicates"},
  };
  for (const auto& d : vakalar) {
    SCOPED_TRACE(d.ad);
    v().betikCalistir("DELETE FROM baski_isi_partileri; DELETE FROM baski_isleri; DELETE FROM order_items;"
                      " UPDATE siparis_gruplari SET son_gonderim_at = NULL");
    kalem("a1", "s1", 200);
    ASSERT_EQ(grupAdimi(v(), SIMDI).kalem, 1);
    const std::string parti = tek("SELECT gonderim_id FROM order_items WHERE id = 'a1'");
    json satir = d.degisiklik;
    http::Yanit y;
    if (*d.tercih) {
      satir["id"] = "a1";
      satir["business_id"] = b_;
      y = t_.istek("POST", "/rest/v1/order_items", satir.dump(), a_.erisim, d.tercih);
    } else {
      y = t_.istek("PATCH", "/rest/v1/order_items?id=eq.a1", satir.dump(), a_.erisim);
    }
    ASSERT_EQ(kod(y), "") << y.govde;
    EXPECT_EQ(tek("SELECT (gonderildi_at = $1::timestamptz) || ':' || gonderim_id FROM order_items WHERE id = 'a1'",
                  {SIMDI}),
              "true:" + parti);
    if (d.degisiklik.contains("not_")) EXPECT_EQ(tek("SELECT not_ FROM order_items WHERE id = 'a1'"), "az pişmiş");
    EXPECT_EQ(tek("SELECT count(*) FROM order_items i WHERE i.gonderim_id IS NOT NULL AND NOT EXISTS"
                  " (SELECT 1 FROM baski_isi_partileri p WHERE p.gonderim_id = i.gonderim_id)"),
              "0");
    EXPECT_EQ(grupAdimi(v(), SIMDI).kalem, 0);
    EXPECT_EQ(isler(), 1);
  }
  // A line not yet sent still takes the till's stamp.
  kalem("a2", "s2", 10);
  const auto y = t_.istek("PATCH", "/rest/v1/order_items?id=eq.a2",
                          json{{"gonderildi_at", "2026-12-17T10:00:30Z"}, {"gonderim_id", "cihaz-parti"}}.dump(),
                          a_.erisim);
  ASSERT_EQ(kod(y), "") << y.govde;
  EXPECT_EQ(tek("SELECT gonderim_id FROM order_items WHERE id = 'a2'"), "cihaz-parti");
}

// One print job per line and batch: after the worker released the group, the
// till's own tickets for the same lines (planned under its own batch, or for
// the worker's batch before its job arrived) are taken as uploads, so no
// refusal fills the inbox, but stored deleted; a till's job for a batch its
// lines really carry stays.
TEST_F(Grup, TheTillsTicketForLinesTheWorkerSentIsTakenButNotKept) {
  kalem("a1", "s1", 200);
  ASSERT_EQ(grupAdimi(v(), SIMDI).kalem, 1);
  const std::string parti = tek("SELECT gonderim_id FROM order_items WHERE id = 'a1'");
  ASSERT_EQ(kod(t_.istek("PATCH", "/rest/v1/order_items?id=eq.a1",
                         json{{"gonderildi_at", "2026-12-17T10:00:30Z"}, {"gonderim_id", "cihaz-parti"}}.dump(),
                         a_.erisim)),
            "");
  auto is = [&](const std::string& id, const std::string& tab, const std::string& ilk) {
    return t_.istek("POST", "/rest/v1/baski_isleri",
                    json{{"id", id}, {"business_id", b_}, {"tip", "bilet"}, {"tab_id", tab}, {"merkez_id", "mk"},
                         {"profil_id", "p1"}, {"ilk_gonderim_id", ilk}, {"durum", "bekliyor"}}
                        .dump(),
                    a_.erisim, "resolution=ignore-duplicates");
  };
  const struct {
    const char* ad;
    std::string id, tab, ilk;
    bool kalir;
  } vakalar[] = {
      {"the till's batch the backend did not keep", "j-cihaz", "s1", "cihaz-parti", false},
      {"the worker's batch again", "j-ayni", "s1", parti, false},
      {"a batch its lines carry", "j-kendi", "s2", "b-parti", true},
  };
  kalem("b1", "s2", 10);
  v().calistir("UPDATE order_items SET gonderildi_at = $1::timestamptz, gonderim_id = 'b-parti' WHERE id = 'b1'", {SIMDI});
  for (const auto& d : vakalar) {
    SCOPED_TRACE(d.ad);
    const auto y = is(d.id, d.tab, d.ilk);
    EXPECT_EQ(kod(y), "") << y.govde;
    EXPECT_EQ(tek("SELECT deleted_at IS NULL FROM baski_isleri WHERE id = $1", {d.id}), d.kalir ? "t" : "f");
    // The upload's retry after a lost answer writes nothing and is no error.
    EXPECT_EQ(kod(is(d.id, d.tab, d.ilk)), "");
  }
  EXPECT_EQ(tek("SELECT count(*) FROM baski_isleri WHERE tab_id = 's1' AND deleted_at IS NULL"), "1");

  // Whoever writes, a bill, centre and batch have one live job.
  v().calistir("INSERT INTO baski_isleri (id, business_id, tip, tab_id, merkez_id, ilk_gonderim_id, durum)"
               " VALUES ('j0', $1, 'bilet', 's1', 'mk', 'x', 'bekliyor')",
               {b_});
  EXPECT_THROW(v().calistir("INSERT INTO baski_isleri (business_id, tip, tab_id, merkez_id, ilk_gonderim_id, durum)"
                            " VALUES ($1, 'bilet', 's1', 'mk', 'x', 'bekliyor')",
                            {b_}),
               db::PgHatasi);
}

// The order-ready message: off, no phone, queued once, then "already".
TEST_F(Grup, TheOrderReadyMessageIsQueuedOnceForABillWithAPhone) {
  v().calistir("INSERT INTO tabs (id, business_id, durum, tip, table_id, musteri_tel, iskonto_deger) VALUES"
               " ('tt', $1, 'acik', 'masa', 'm1', ' 0532 000 00 00 ', 0), ('tn', $1, 'acik', 'masa', 'm2', '  ', 0)",
               {b_});
  auto bildir = [&](const std::string& tab, const std::string& erisim = "") {
    const auto y = rpc::test::rpc(t_, "web_siparis_hazir", {{"p_business_id", b_}, {"p_tab_id", tab}},
                       erisim.empty() ? a_.erisim : erisim);
    if (y.durum != 200) return "hata " + kod(y);
    return json::parse(y.govde).value("sonuc", "");
  };
  EXPECT_EQ(bildir("tt"), "wa_kapali");
  v().calistir("UPDATE businesses SET wa_bildirim_acik = 1 WHERE id = $1", {b_});
  EXPECT_EQ(bildir("tn"), "telefon_yok");
  EXPECT_EQ(bildir("tt"), "kuyruga_alindi");
  EXPECT_EQ(bildir("tt"), "zaten_gonderildi");
  EXPECT_EQ(tek("SELECT count(*) || ':' || min(tel) FROM musteri_mesajlari"), "1:0532 000 00 00");
  v().calistir("UPDATE musteri_mesajlari SET created_at = now() - interval '1 hour'");
  EXPECT_EQ(bildir("tt"), "kuyruga_alindi");
  EXPECT_EQ(bildir("yok"), "hata P0001");
  EXPECT_EQ(bildir("tt", y_.erisim), "hata 42501");
  // The queue is the backend's own.
  EXPECT_NE(kod(t_.istek("GET", "/rest/v1/musteri_mesajlari?select=id", "", a_.erisim)), "");
}

}  // namespace
}  // namespace tabvela::sunucu::grup
