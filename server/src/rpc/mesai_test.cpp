// Clock events and their corrections: the server's own time on every event
// a device writes, a clock-out only against the open clock-in, no direct
// edits, and the manager's procedures refusing what would break a shift.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "server/src/db/pg.h"
#include "server/src/rpc/test_uyelik.h"

namespace tabvela::sunucu::rpc {
namespace {
using json = nlohmann::json;
using namespace test;

// Owner `a` manages staff time; waiter `w` holds no key; `y` owns another business.
class Mesai : public ::testing::Test {
 protected:
  // The waiter's group has empty rights, so whatever he is allowed in these tests comes from being
  // a member acting for himself. Without a database the skip returns here and the test body does
  // not run.
  void SetUp() override {
    if (!t_.hazir()) GTEST_SKIP() << "TABVELA_TEST_DATABASE_URL ayarlı değil";
    a_ = t_.kaydol("a@ornek.co", "A");
    b_ = a_.isletme;
    w_ = isletmesiz(t_, "w@ornek.co");
    y_ = t_.kaydol("y@ornek.co", "Y");
    grupEkle(t_, b_, "g-bos", "salon", "{}", "{}");
    uyeEkle(t_, b_, w_.id, "garson", "g-bos");
  }
  db::Baglanti& v() { return t_.yonetici(); }
  // Reads the first cell of the first row, so the query must return at least one row; the callers
  // use aggregates or selects without a table, which do.
  std::string tek(const std::string& sql, std::vector<std::optional<std::string>> p = {}) {
    return v().calistir(sql, p).metin(0, 0);
  }
  // Posts the event as a device would. on_conflict=id with ignore-duplicates asks for a row whose
  // id already exists to be passed over without an error, which is what lets a device repeat an
  // attempt. business_id is set here, over anything the row already holds.
  http::Yanit olay(const http::TestKullanici& kim, json satir, const std::string& isletme = "") {
    satir["business_id"] = isletme.empty() ? b_ : isletme;
    return t_.istek("POST", "/rest/v1/personel_mesai?on_conflict=id", json::array({satir}).dump(), kim.erisim,
                    "resolution=ignore-duplicates");
  }
  // The source follows from the person: "kendi" for the waiter, "yonetici" for anyone else. The
  // time in 2001 is deliberately far off, so a stored time within the last minute can only have
  // come from the server.
  json giris(const std::string& id, const std::string& kisi) {
    return {{"id", id}, {"user_id", kisi}, {"tip", "giris"}, {"kaynak", kisi == w_.id ? "kendi" : "yonetici"},
            {"at", "2001-01-01T00:00:00Z"}};
  }
  // Works on its own copy of the row, and is needed when the owner acts for the waiter, since
  // giris and cikis mark the waiter's rows as "kendi".
  static json yonetici(json j) {
    j["kaynak"] = "yonetici";
    return j;
  }
  // Builds on a clock-in row and turns it into a clock-out that names its clock-in in eslesen_id.
  // The parameter `giris` hides the method of that name, hence the call through this->.
  json cikis(const std::string& id, const std::string& kisi, const std::string& giris) {
    auto j = this->giris(id, kisi);
    j["tip"] = "cikis";
    j["eslesen_id"] = giris;
    return j;
  }

  http::TestIstemci t_;
  http::TestKullanici a_, w_, y_;
  std::string b_;
};

TEST_F(Mesai, DeviceEventsTakeTheServersTimeAndPairWithTheOpenClockIn) {
  struct D {
    const char* ne;
    const http::TestKullanici* kim;
    json satir;
    const char* kod;
  };
  // The order matters, since each row meets the state left by those before it. c0 comes while
  // nothing is open, g1 opens the shift, g2 is refused because g1 is open, c2 closes g1, and c3
  // then finds nothing left to close. The two repeats carry an id already stored and must succeed,
  // although a new id in the same place would be refused.
  const D durumlar[] = {
      {"a clock-out with nothing open", &w_, cikis("c0", w_.id, "yok"), "P0001"},
      {"a kind that is neither", &w_, json{{"id", "x"}, {"user_id", w_.id}, {"tip", "mola"}}, "22023"},
      {"the waiter clocks in", &w_, giris("g1", w_.id), ""},
      {"the same attempt again books nothing more", &w_, giris("g1", w_.id), ""},
      {"a second clock-in while inside", &w_, giris("g2", w_.id), "P0001"},
      {"a clock-out of another clock-in", &w_, cikis("c1", w_.id, "g-baska"), "P0001"},
      {"the waiter may not clock the owner in", &w_, giris("g3", a_.id), "42501"},
      {"a source that claims to be the person", &a_, json{{"id", "g4"}, {"user_id", w_.id}, {"tip", "cikis"},
                                                           {"kaynak", "kendi"}, {"eslesen_id", "g1"}}, "22023"},
      {"someone of another business", &a_, giris("g5", y_.id), "22023"},
      {"the manager clocks the waiter out", &a_, yonetici(cikis("c2", w_.id, "g1")), ""},
      {"that clock-out again", &a_, yonetici(cikis("c2", w_.id, "g1")), ""},
      {"a second clock-out of the same clock-in", &w_, cikis("c3", w_.id, "g1"), "P0001"},
  };
  for (const auto& d : durumlar) EXPECT_EQ(kod(olay(*d.kim, d.satir)), d.kod) << d.ne;
  // Of the twelve attempts only two rows remain. by_user is the waiter for g1 (t) and the owner
  // for c2 (f), and both times are recent in spite of the 2001 sent. concat_ws leaves out nulls,
  // so g1 has no fifth part for its missing eslesen_id.
  EXPECT_EQ(tek("SELECT string_agg(concat_ws('/', id, tip, kaynak, by_user = $2, at > now() - interval '1 minute',"
                " eslesen_id), ' ' ORDER BY at) FROM personel_mesai WHERE business_id = $1",
                {b_, w_.id}),
            "g1/giris/kendi/t/t c2/cikis/yonetici/f/t/g1");
  // Nobody edits an event directly: the device's clock never moves hours.
  EXPECT_EQ(kod(t_.istek("PATCH", "/rest/v1/personel_mesai?id=eq.g1", R"({"at":"2001-01-01T00:00:00Z"})", a_.erisim)),
            "42501");
  EXPECT_EQ(kod(t_.istek("DELETE", "/rest/v1/personel_mesai?id=eq.c2", "", a_.erisim)), "42501");
}

// The seeded shift runs from 30 to 22 hours before the start of the current hour. Seen from now,
// it began 30 to 31 hours ago and ended 22 to 23 hours ago, and the cases below choose their hours
// around that span whatever the minute.
TEST_F(Mesai, CorrectionsKeepTheOldRowAndRefuseBrokenShifts) {
  // A shift of the waiter yesterday 09:00–17:00 (local time of the server's zone does not matter here).
  v().calistir("INSERT INTO personel_mesai (id, business_id, user_id, tip, eslesen_id, kaynak, at) VALUES"
               " ('g1', $1, $2, 'giris', NULL, 'kendi', date_trunc('hour', now()) - interval '30 hours'),"
               " ('c1', $1, $2, 'cikis', 'g1', 'kendi', date_trunc('hour', now()) - interval '22 hours')",
               {b_, w_.id});
  // Gives an SQL expression, not a time; zaman has the database work it out.
  const auto saat = [](int geri) { return "now() - interval '" + std::to_string(geri) + " hours'"; };
  // The database evaluates the expression, so the times come from its clock and not from the
  // test's. to_json writes the timestamp in ISO form, and #>>'{}' takes it out as plain text
  // without the JSON quotes.
  const auto zaman = [&](const std::string& ifade) { return tek("SELECT to_json(" + ifade + ")#>>'{}'"); };
  const auto ekle = [&](const http::TestKullanici& kim, const std::string& g, const std::string& c, const std::string& bas,
                        const std::string& bit) {
    return rpc(t_, "mesai_oturum_ekle",
               {{"p_business", b_}, {"p_user", w_.id}, {"p_basla", bas}, {"p_bitir", bit}, {"p_giris_id", g},
                {"p_cikis_id", c}},
               kim.erisim);
  };
  struct D {
    const char* ne;
    // A function and not a finished answer, so that each request is sent, and its times worked
    // out, only when the loop reaches it. The later cases depend on what the earlier ones stored.
    std::function<http::Yanit()> yap;
    const char* mesajParcasi;  // "" for success
  };
  // Each refusal breaks one rule only. From 60 to 35 hours ago is 25 hours, and it ends before the
  // seeded shift begins; from 25 to 20 hours ago starts inside that shift. An end 6 minutes ahead
  // is refused while a clock-in 4 minutes ahead passes, so the tolerance lies between the two. The
  // repeated evening has freshly computed times but the same ids, and must not be refused as
  // overlapping itself.
  const D durumlar[] = {
      {"the waiter holds no key", [&] { return ekle(w_, "n1", "n2", zaman(saat(6)), zaman(saat(4))); },
       "mesai yönetme yetkisi"},
      {"an end before the start", [&] { return ekle(a_, "n1", "n2", zaman(saat(4)), zaman(saat(6))); }, "bitiş saati"},
      {"longer than a day", [&] { return ekle(a_, "n1", "n2", zaman(saat(60)), zaman(saat(35))); }, "24 saatten uzun"},
      {"into the future", [&] { return ekle(a_, "n1", "n2", zaman(saat(1)), zaman("now() + interval '6 minutes'")); },
       "gelecek bir saate"},
      {"over the existing shift", [&] { return ekle(a_, "n1", "n2", zaman(saat(25)), zaman(saat(20))); },
       "bu saatlerde"},
      {"a free evening", [&] { return ekle(a_, "n1", "n2", zaman(saat(6)), zaman(saat(4))); }, ""},
      {"the same attempt again", [&] { return ekle(a_, "n1", "n2", zaman(saat(6)), zaman(saat(4))); }, ""},
      {"a clock-in moved 4 minutes ahead",
       [&] {
         // A null p_id adds a missing event instead of replacing one; the log further down records
         // it as mesai_olay_ekle.
         return rpc(t_, "mesai_olay_duzelt",
                    {{"p_id", nullptr}, {"p_business", b_}, {"p_user", w_.id}, {"p_tip", "giris"},
                     {"p_at", zaman("now() + interval '4 minutes'")}, {"p_yeni_id", "e1"}, {"p_sebep", "eksik kayıt eklendi"}},
                    a_.erisim);
       },
       ""},
      {"an event of another business",
       [&] {
         // `y` has full rights in her own business and passes that business, so the refusal must
         // come from g1 not belonging to it.
         return rpc(t_, "mesai_olay_duzelt",
                    {{"p_id", "g1"}, {"p_business", y_.isletme}, {"p_user", y_.id}, {"p_tip", "giris"},
                     {"p_at", zaman(saat(31))}, {"p_yeni_id", "e2"}},
                    y_.erisim);
       },
       "kaydı bulunamadı"},
      {"the yesterday clock-in corrected",
       [&] {
         // Replaces g1 by e3 one step earlier, at 31 hours ago; the checks after the loop show
         // what becomes of g1 and of the clock-out tied to it.
         return rpc(t_, "mesai_olay_duzelt",
                    {{"p_id", "g1"}, {"p_business", b_}, {"p_user", w_.id}, {"p_tip", "giris"}, {"p_at", zaman(saat(31))},
                     {"p_yeni_id", "e3"}, {"p_sebep", "saat düzeltme"}},
                    a_.erisim);
       },
       ""},
      {"the old row is gone for a second correction",
       [&] {
         return rpc(t_, "mesai_olay_duzelt",
                    {{"p_id", "g1"}, {"p_business", b_}, {"p_user", w_.id}, {"p_tip", "giris"}, {"p_at", zaman(saat(32))},
                     {"p_yeni_id", "e4"}},
                    a_.erisim);
       },
       "kaydı bulunamadı"},
  };
  for (const auto& d : durumlar) {
    const auto y = d.yap();
    // An empty fragment means success, judged by the status alone. Otherwise the message must
    // contain the fragment, since several of these refusals are best told apart by their text.
    if (!*d.mesajParcasi) {
      EXPECT_LT(y.durum, 300) << d.ne << ": " << y.govde;
    } else {
      std::string m = mesaj(y);
      // The fragments are in lower case, so the message is lowered as well. The cast to unsigned
      // char is needed because tolower is undefined for negative values, which the bytes of
      // Turkish letters can be; in the default C locale those bytes stay as they are.
      for (auto& ch : m) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      EXPECT_NE(m.find(d.mesajParcasi), std::string::npos) << d.ne << ": " << y.govde;
    }
  }
  EXPECT_EQ(tek("SELECT count(*) FROM personel_mesai WHERE id IN ('n1', 'n2') AND deleted_at IS NULL"), "2");
  // One string for three facts: g1 is kept but marked deleted, the clock-out c1 now points to e3
  // instead of g1, and e3 has the source "duzeltme".
  EXPECT_EQ(tek("SELECT concat_ws('/', (SELECT deleted_at IS NOT NULL FROM personel_mesai WHERE id = 'g1'),"
                " (SELECT eslesen_id FROM personel_mesai WHERE id = 'c1'),"
                " (SELECT kaynak FROM personel_mesai WHERE id = 'e3'))"),
            "t/e3/duzeltme");
  // Four cases succeeded but only three entries exist: the repeated evening is not logged again,
  // and refused attempts leave no trace here.
  EXPECT_EQ(tek("SELECT string_agg(islem_tipi, ' ' ORDER BY created_at) FROM islem_log WHERE business_id = $1"
                " AND hedef_tip = 'mesai'",
                {b_}),
            "mesai_oturum_ekle mesai_olay_ekle mesai_olay_duzelt");
  // The waiter reads his own events only; the owner everyone's.
  const auto oku = [&](const http::TestKullanici& kim) {
    // The window reaches a day ahead so that e1, stamped 4 minutes in the future, falls inside it.
    const auto y = rpc(t_, "web_mesai_olaylar",
                       {{"p_business_id", b_}, {"p_start", zaman(saat(48))}, {"p_end", zaman("now() + interval '1 day'")}},
                       kim.erisim);
    EXPECT_EQ(y.durum, 200) << y.govde;
    return json::parse(y.govde).size();
  };
  // The five are c1, n1, n2, e1 and e3; g1 is no longer listed, since its correction marked it
  // deleted.
  EXPECT_EQ(oku(w_), 5u);
  v().calistir("INSERT INTO personel_mesai (id, business_id, user_id, tip, at) VALUES ('ga', $1, $2, 'giris', now())",
               {b_, a_.id});
  // The owner's new event must not change the waiter's count, while the owner's own list below
  // grows to six.
  EXPECT_EQ(oku(w_), 5u);
  EXPECT_EQ(oku(a_), 6u);
  // Deleting a shift keeps its rows, marked.
  EXPECT_LT(rpc(t_, "mesai_oturum_sil", {{"p_giris_id", "n1"}, {"p_cikis_id", "n2"}}, a_.erisim).durum, 300);
  EXPECT_EQ(tek("SELECT count(*) FROM personel_mesai WHERE id IN ('n1', 'n2') AND deleted_at IS NOT NULL"), "2");
  // e3 is the waiter's own clock-in, and he is still refused: deleting takes the right to manage
  // staff time, not ownership of the event.
  EXPECT_EQ(kod(rpc(t_, "mesai_oturum_sil", {{"p_giris_id", "e3"}, {"p_cikis_id", nullptr}}, w_.erisim)), "42501");
}

}  // namespace
}  // namespace tabvela::sunucu::rpc
