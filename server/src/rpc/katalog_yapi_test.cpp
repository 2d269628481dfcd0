// The composed records' backend rules: members, links and components never
// point at records of another business, a selection range is one the sale
// can meet, and an option group is copied in one transaction by those who
// hold the menu key in its business.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "server/src/db/pg.h"
#include "server/src/rpc/test_uyelik.h"

namespace tabvela::sunucu::rpc {
namespace {
using json = nlohmann::json;
using namespace test;

// Owner `a` of business b_ with waiter `n` (no keys); owner `y` of another
// business, which `a` also belongs to as its manager.
class KatalogYapi : public ::testing::Test {
 protected:
  // The rows of both businesses go in over the fixture's own connection, so the tests start from a
  // known state whatever the REST rules allow.
  void SetUp() override {
    if (!t_.hazir()) GTEST_SKIP() << "TABVELA_TEST_DATABASE_URL ayarlı değil";
    a_ = t_.kaydol("a@ornek.co", "A");
    b_ = a_.isletme;
    y_ = t_.kaydol("y@ornek.co", "Y");
    n_ = isletmesiz(t_, "n@ornek.co");
    grupEkle(t_, b_, "g-bos", "salon", "{}", "{}");
    uyeEkle(t_, b_, n_.id, "garson", "g-bos");
    // Makes `a` a manager in the business of `y` as well. Without this membership the
    // cross-business cases could be refused for lack of access, and the reference check would not
    // be what is tested.
    grupEkle(t_, y_.isletme, "g-yon", "yonetici", "{}", "{}");
    uyeEkle(t_, y_.isletme, a_.id, "garson", "g-yon");
    v().calistir("INSERT INTO products (id, business_id, ad, fiyat, tip, aktif) VALUES"
                 " ('burger', $1, 'Burger', 20000, 'urun', 1), ('menu', $1, 'Menü', 30000, 'combo', 1),"
                 " ('garnitur', $1, 'Garnitür', 0, 'grup', 1), ('su', $2, 'Su', 1500, 'urun', 1),"
                 " ('y-menu', $2, 'Y Menü', 100, 'combo', 1)",
                 {b_, y_.isletme});
    // sos has values that are easy to tell from defaults (maximum 2, order 4), so a copy that
    // fills in its own values would be noticed.
    v().calistir("INSERT INTO modifier_gruplari (id, business_id, ad, sku, min_secim, max_secim, sira, aktif) VALUES"
                 " ('sos', $1, 'Sos', '1001', 0, 2, 4, 1), ('y-sos', $2, 'Y Sos', NULL, 0, 1, 0, 1)",
                 {b_, y_.isletme});
    // Acı is inserted before Tatlı but sorted after it (1 against 0), so the copy test depends on
    // sira and not on insertion order. m-pasif is inactive and m-silik is marked deleted: two
    // separate reasons not to be copied.
    v().calistir("INSERT INTO modifier_secenekleri (id, business_id, grup_id, ad, fiyat_farki, varsayilan, sira, aktif,"
                 " deleted_at) VALUES ('m-aci', $1, 'sos', 'Acı', 500, 0, 1, 1, NULL),"
                 " ('m-tatli', $1, 'sos', 'Tatlı', 0, 1, 0, 1, NULL), ('m-pasif', $1, 'sos', 'Eski', 0, 0, 2, 0, NULL),"
                 " ('m-silik', $1, 'sos', 'Silik', 0, 0, 3, 1, now())",
                 {b_});
    v().calistir("INSERT INTO combo_bilesenleri (id, business_id, combo_product_id, ad, tip, min_secim, max_secim, sira,"
                 " aktif) VALUES ('y-bil', $1, 'y-menu', 'Ana', 'sabit', 1, 1, 0, 1)",
                 {y_.isletme});
  }
  db::Baglanti& v() { return t_.yonetici(); }
  // Posts the row as it is given. The callers put business_id in, because the tests need rows
  // whose business differs from that of the record they point at.
  http::Yanit ekle(const std::string& tablo, const json& satir, const std::string& erisim) {
    return t_.istek("POST", "/rest/v1/" + tablo, satir.dump(), erisim);
  }

  http::TestIstemci t_;
  http::TestKullanici a_, y_, n_;
  std::string b_;
};

TEST_F(KatalogYapi, MembersLinksAndComponentsStayInTheirBusiness) {
  // `a` sees both businesses, so row security alone would let each of these through.
  struct D {
    const char* ne;
    const char* tablo;
    json satir;
    const char* beklenen;
  };
  // 23503 is PostgreSQL's foreign_key_violation, used here for a record that exists but in the
  // other business. An id that exists nowhere ("yok") is accepted, so the check refuses a known
  // mismatch and does not demand that the target exists. The two own-business rows show that
  // correct references still pass.
  const D durumlar[] = {
      {"an option of the other business's product", "modifier_secenekleri",
       {{"grup_id", "sos"}, {"ad", "Su"}, {"product_id", "su"}}, "23503"},
      {"an option in the other business's group", "modifier_secenekleri", {{"grup_id", "y-sos"}, {"ad", "X"}}, "23503"},
      {"an own option of an own product", "modifier_secenekleri",
       {{"grup_id", "sos"}, {"ad", "Burger"}, {"product_id", "burger"}}, ""},
      {"a product linked to the other business's group", "urun_modifier_gruplari",
       {{"product_id", "burger"}, {"grup_id", "y-sos"}}, "23503"},
      {"a component on the other business's combo", "combo_bilesenleri",
       {{"combo_product_id", "y-menu"}, {"ad", "Ana"}, {"tip", "sabit"}}, "23503"},
      {"a component drawing from the other business's choice product", "combo_bilesenleri",
       {{"combo_product_id", "menu"}, {"grup_product_id", "su"}, {"tip", "secimli"}}, "23503"},
      {"a choice under the other business's component", "combo_secenekleri",
       {{"bilesen_id", "y-bil"}, {"product_id", "burger"}}, "23503"},
      {"a member of an own choice product", "combo_secenekleri", {{"grup_product_id", "garnitur"}, {"product_id", "burger"}},
       ""},
      {"a dangling id, as older data holds", "combo_secenekleri", {{"grup_product_id", "garnitur"}, {"product_id", "yok"}},
       ""},
  };
  for (const auto& d : durumlar) {
    json satir = d.satir;
    // Each row claims b_, where `a` may write. Only the reference inside it crosses over, which is
    // the mismatch under test. The copy is needed because the table of cases is const.
    satir["business_id"] = b_;
    EXPECT_EQ(kod(ekle(d.tablo, satir, a_.erisim)), d.beklenen) << d.ne;
  }
  // Repointing a stored member is checked like an insert.
  const auto y = t_.istek("PATCH", "/rest/v1/modifier_secenekleri?id=eq.m-aci", R"({"product_id":"su"})", a_.erisim);
  EXPECT_EQ(kod(y), "23503");
  // m-aci was stored without a product and must still have none, so the refused change left no
  // trace.
  EXPECT_EQ(v().calistir("SELECT product_id IS NULL FROM modifier_secenekleri WHERE id = 'm-aci'").metin(0, 0), "t");
}

TEST_F(KatalogYapi, SelectionRangesTheSaleCanMeet) {
  struct D {
    const char* ne;
    // Held as json so that a null can be sent, which as a maximum means unlimited.
    json min, max;
    const char* beklenen;
  };
  // Each refused pair breaks a single bound. 0/0 is not below its minimum, so only the floor of 1
  // for the maximum can refuse it. 100 with no maximum and -1 with 1 leave only the minimum's own
  // range of 0 to 99. 3/2 has both numbers in range and fails on their order.
  const D durumlar[] = {
      {"optional, unlimited", 0, nullptr, ""},
      {"required, one", 1, 1, ""},
      {"maximum below minimum", 3, 2, "22023"},
      {"maximum 0", 0, 0, "22023"},
      {"minimum above 99", 100, nullptr, "22023"},
      {"negative minimum", -1, 1, "22023"},
  };
  // The same pairs go to both places that hold a range, since the columns are named differently:
  // min_secim and max_secim on a group, secim_min and secim_max on a product.
  for (const auto& d : durumlar) {
    const json grup = {{"business_id", b_}, {"ad", d.ne}, {"min_secim", d.min}, {"max_secim", d.max}};
    EXPECT_EQ(kod(ekle("modifier_gruplari", grup, a_.erisim)), d.beklenen) << "option group: " << d.ne;
    const json urun = {{"business_id", b_}, {"ad", d.ne}, {"tip", "grup"}, {"secim_min", d.min}, {"secim_max", d.max}};
    EXPECT_EQ(kod(ekle("products", urun, a_.erisim)), d.beklenen) << "choice product: " << d.ne;
  }
  // 5/1 would be refused on a 'grup' product for its order; on an 'urun' the same values pass
  // unchecked.
  const json urun = {{"business_id", b_}, {"ad", "Tost"}, {"tip", "urun"}, {"secim_min", 5}, {"secim_max", 1}};
  EXPECT_EQ(kod(ekle("products", urun, a_.erisim)), "") << "only choice products carry a range";
  // Only the maximum is sent, and the stored minimum of 0 stays, so the row would become the 0/0
  // case above. An update is held to the same rule as an insert.
  const auto y = t_.istek("PATCH", "/rest/v1/modifier_gruplari?id=eq.sos", R"({"max_secim":0})", a_.erisim);
  EXPECT_EQ(mesaj(y), "Seçim aralığı geçersiz: en az 0–99, en fazla 1–99 (ya da sınırsız) ve en azdan küçük olamaz.");
  EXPECT_EQ(v().calistir("SELECT max_secim FROM modifier_gruplari WHERE id = 'sos'").metin(0, 0), "2") << "nothing lost";
}

TEST_F(KatalogYapi, CopyingAnOptionGroup) {
  // The new name comes with spaces around it, which are trimmed, and the copy takes the SKU given
  // in the call instead of the source's 1001.
  const auto y = rpc(t_, "secenek_grubu_kopyala", {{"p_grup_id", "sos"}, {"p_yeni_ad", " Sos (kopya) "}, {"p_sku", "1002"}},
                     a_.erisim);
  ASSERT_EQ(y.durum, 200) << y.govde;
  // The answer is the new group's id as a JSON string; the checks below read the copy by it.
  const std::string yeni = json::parse(y.govde).get<std::string>();
  const auto g = v().calistir("SELECT ad, sku, min_secim, max_secim, sira, aktif FROM modifier_gruplari WHERE id = $1", {yeni});
  ASSERT_EQ(g.satirSayisi(), 1);
  EXPECT_EQ(g.metin(0, 0), "Sos (kopya)");
  EXPECT_EQ(g.metin(0, 1), "1002");
  // In order: minimum, maximum, sort order, active. The sort order 4 is taken over from the
  // source, so the copy shares its place and is not put at the end.
  EXPECT_EQ(g.metin(0, 2) + "/" + g.metin(0, 3) + "/" + g.metin(0, 4) + "/" + g.metin(0, 5), "0/2/4/1");
  // Each option is written as name, price difference and default flag, so one text checks the
  // values, the order and that nothing extra was copied.
  const auto s = v().calistir("SELECT string_agg(ad || ':' || fiyat_farki || ':' || varsayilan, ',' ORDER BY sira)"
                              " FROM modifier_secenekleri WHERE grup_id = $1",
                              {yeni});
  EXPECT_EQ(s.metin(0, 0), "Tatlı:0:1,Acı:500:0") << "the active members in order; passive and deleted ones stay behind";

  struct D {
    const char* ne;
    json govde;
    const http::TestKullanici* kim;
    const char* beklenen;
  };
  // `n` belongs to the business but lacks the key and gets 42501. `y` owns a business but is no
  // member of this one, and gets P0001 for the same group. The last case is sent by `a`, who may
  // copy, so only the blank name is left to refuse.
  const D hatalar[] = {
      {"without the menu key", {{"p_grup_id", "sos"}, {"p_yeni_ad", "X"}}, &n_, "42501"},
      {"another business's group", {{"p_grup_id", "sos"}, {"p_yeni_ad", "X"}}, &y_, "P0001"},
      {"without a name", {{"p_grup_id", "sos"}, {"p_yeni_ad", "  "}}, &a_, "22023"},
  };
  for (const auto& d : hatalar) EXPECT_EQ(kod(rpc(t_, "secenek_grubu_kopyala", d.govde, d.kim->erisim)), d.beklenen) << d.ne;
  // The two are sos and the one successful copy, so none of the refused calls left a group behind.
  EXPECT_EQ(v().calistir("SELECT count(*) FROM modifier_gruplari WHERE business_id = $1", {b_}).metin(0, 0), "2");
}

}  // namespace
}  // namespace tabvela::sunucu::rpc
