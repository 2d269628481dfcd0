/*
 * Mounts small components in a TestHost and checks when the query inside them runs again. Each
 * test changes the in-memory database or the component's state, gives the host a turn, then looks
 * for the new count in the rendered HTML. The fixture opens a database of its own for each test
 * and removes it afterwards, because the hook finds its database through the global yerelDb().
 */
#include "app/data/kanca/sorgu_kancasi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/data/yerel/kuyruk.h"
#include "app/data/yerel/yerel_db.h"
#include "app/host/test_host.h"
#include "app/ui/eleman.h"

namespace tabvela::data {
namespace {

using namespace ui;

// Counts the renders of MasaSayisi. Two readings that are equal show that a change caused no
// render in between.
int cizim = 0;

struct MasaSayisiProps {
  std::string isletme;
  bool operator==(const MasaSayisiProps&) const = default;
};

// count(*) gives one row even for an empty table, so `at(0)` holds once the query ran. The error
// is looked at first, since a failed first run has no row to index.
Node MasaSayisi(Ctx& c, const MasaSayisiProps& pr) {
  ++cizim;
  const auto s = useQuery(c, {"SELECT count(*) AS n FROM tables_ WHERE business_id = ? AND deleted_at IS NULL", {pr.isletme}});
  return p(cls("n"), s.error ? "hata: " + *s.error : std::to_string(*s.data.at(0).sayi("n")));
}

class SorguKancasi : public ::testing::Test {
 protected:
  void SetUp() override {
    yerelDbAyarla(Veritabani::ac(":memory:"));
    cizim = 0;
  }
  void TearDown() override { yerelDbAyarla(nullptr); }
};

TEST_F(SorguKancasi, RerunsWhenATableItReadsChangesAndOnlyThen) {
  host::TestHost h(bilesen(MasaSayisi, {.isletme = "b1"}));
  EXPECT_NE(h.html().find(">0<"), std::string::npos) << h.html();
  const int ilk = cizim;
  yerelDb()->execute("INSERT INTO tables_ (id, business_id) VALUES ('m1', 'b1')");
  h.calis();
  EXPECT_NE(h.html().find(">1<"), std::string::npos) << h.html();
  // Rows arriving through sync count as changes too.
  indirilenleriUygula(*yerelDb(), {{"tables_", "m2", R"({"business_id":"b1"})"}});
  h.calis();
  EXPECT_NE(h.html().find(">2<"), std::string::npos) << h.html();
  // Read after both inserts were rendered, so a later difference can only come from the insert
  // into products.
  const int sonra = cizim;
  yerelDb()->execute("INSERT INTO products (id, business_id) VALUES ('u1', 'b1')");
  h.calis();
  EXPECT_EQ(cizim, sonra);  // a table it does not read
  EXPECT_GT(sonra, ilk);
}

TEST_F(SorguKancasi, NewParametersRunTheQueryAgain) {
  // The only row belongs to b2, so the count turns from 0 to 1 only if the query runs with the new
  // parameter.
  yerelDb()->execute("INSERT INTO tables_ (id, business_id) VALUES ('m1', 'b2')");
  struct Kap {
    static Node f(Ctx& c) {
      auto isletme = c.useState<std::string>("b1");
      return div(bilesen(MasaSayisi, {.isletme = *isletme}),
                 button(cls("degis"), onClick([isletme] { isletme.set("b2"); }), "değiş"));
    }
  };
  host::TestHost h(bilesen(Kap::f));
  EXPECT_NE(h.html().find(">0<"), std::string::npos);
  h.tikla("değiş");
  h.calis();
  EXPECT_NE(h.html().find(">1<"), std::string::npos) << h.html();
}

TEST_F(SorguKancasi, ADeferredReadLetsTheFirstRenderOutThenRunsAndKeepsListening) {
  yerelDb()->execute("INSERT INTO tables_ (id, business_id) VALUES ('m1', 'b1')");
  // Static because the local struct's function cannot capture a local variable. It outlives the
  // test body, hence the clear before use.
  static std::vector<std::string> gorulen;
  gorulen.clear();
  struct Ertelenen {
    static Node f(Ctx& c) {
      const auto s = useQuery(c, {"SELECT count(*) AS n FROM tables_", {}}, true, true);
      // While loading there is no row yet, so the count is read only afterwards.
      gorulen.push_back(s.isLoading ? std::string("yükleniyor") : std::to_string(*s.data.at(0).sayi("n")));
      return p(gorulen.back());
    }
  };
  host::TestHost h(bilesen(Ertelenen::f));
  ASSERT_FALSE(gorulen.empty());
  EXPECT_EQ(gorulen.front(), "yükleniyor") << "the first render goes out before the read runs";
  EXPECT_NE(h.html().find(">1<"), std::string::npos) << "then the read runs on its own: " << h.html();
  // A change runs it again a moment later, once for every change made
  // meanwhile, not within the turn of the change.
  yerelDb()->execute("INSERT INTO tables_ (id, business_id) VALUES ('m2', 'b1')");
  // A turn without any time passing: the table holds two rows, the screen still shows 1.
  h.calis();
  EXPECT_NE(h.html().find(">1<"), std::string::npos) << h.html();
  yerelDb()->execute("INSERT INTO tables_ (id, business_id) VALUES ('m3', 'b1')");
  // Both m2 and m3 are waiting at this point, and one more entry must cover them.
  const auto once = gorulen.size();
  h.ilerlet(GECMIS_YENILEME_MS);
  EXPECT_NE(h.html().find(">3<"), std::string::npos) << h.html();
  EXPECT_EQ(gorulen.size(), once + 1) << "two changes, one run";
  yerelDb()->execute("INSERT INTO tables_ (id, business_id) VALUES ('m4', 'b1')");
  h.ilerlet(GECMIS_YENILEME_MS);
  EXPECT_NE(h.html().find(">4<"), std::string::npos) << "and it keeps listening: " << h.html();
}

TEST_F(SorguKancasi, WithoutALocalDatabaseTheResultIsEmptyWithAnError) {
  yerelDbAyarla(nullptr);
  struct Bos {
    static Node f(Ctx& c) {
      const auto s = useQuery(c, {"SELECT 1", {}});
      // Joins loading state, row count and error, so that one search checks all three.
      return p(std::string(s.isLoading ? "yükleniyor" : "bitti") + " " + std::to_string(s.data.size()) + " " +
                s.error.value_or(""));
    }
  };
  host::TestHost h(bilesen(Bos::f));
  EXPECT_NE(h.html().find("bitti 0 Yerel veritabanı yok"), std::string::npos) << h.html();
}

}  // namespace
}  // namespace tabvela::data
