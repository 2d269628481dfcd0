// The catalogue's backend rules: unit costs reach only those with the cost
// right (never through REST or the sync stream), a barcode belongs to one
// record of a business, and copying, archiving and taking back products
// check the menu key in each record's own business.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "server/src/db/pg.h"
#include "server/src/rpc/test_uyelik.h"
#include "server/src/sync/akis.h"

namespace tabvela::sunucu::rpc {
namespace {
using json = nlohmann::json;
using namespace test;

// Business of owner `a`: waiter `w` holds the menu key, manager `m` is in a
// 'yonetici' group, accountant `p` is a panel member with stock reports,
// waiter `n` holds nothing; `y` owns another business.
class Katalog : public ::testing::Test {
 protected:
  // GTEST_SKIP returns from SetUp and keeps the test body from running, so without a test database
  // no test touches the empty fixture. Groups are created before the memberships that name them by
  // id.
  void SetUp() override {
    if (!t_.hazir()) GTEST_SKIP() << "TABVELA_TEST_DATABASE_URL ayarlı değil";
    a_ = t_.kaydol("a@ornek.co", "A");
    b_ = a_.isletme;
    w_ = isletmesiz(t_, "w@ornek.co");
    m_ = isletmesiz(t_, "m@ornek.co");
    p_ = isletmesiz(t_, "p@ornek.co");
    n_ = isletmesiz(t_, "n@ornek.co");
    y_ = t_.kaydol("y@ornek.co", "Y");
    grupEkle(t_, b_, "g-menu", "salon", R"({"menu_yonet":true})", "{}");
    // This group carries no key at all, so whatever `m` may do beyond waiter `n` comes from the
    // group's kind alone. Both are added with the same 'garson' role.
    grupEkle(t_, b_, "g-yon", "yonetici", "{}", "{}");
    grupEkle(t_, b_, "g-muh", "panel", "{}", R"({"musteri_stok":true})");
    grupEkle(t_, b_, "g-bos", "salon", "{}", "{}");
    uyeEkle(t_, b_, w_.id, "garson", "g-menu");
    uyeEkle(t_, b_, m_.id, "garson", "g-yon");
    uyeEkle(t_, b_, p_.id, "panel", "g-muh");
    uyeEkle(t_, b_, n_.id, "garson", "g-bos");
    // u1 holds two codes in one comma-separated field, with a space after the comma. u2 has a NULL
    // cost, to tell "no cost stored" from "not shown". u3 is archived (aktif 0) but keeps its code
    // and cost, and uy is the only product outside b_.
    v().calistir("INSERT INTO products (id, business_id, ad, fiyat, tip, aktif, maliyet, barkod) VALUES"
                 " ('u1', $1, 'Çay', 3000, 'urun', 1, 850, '111, 222'), ('u2', $1, 'Tost', 9000, 'urun', 1, NULL, NULL),"
                 " ('u3', $1, 'Eski', 100, 'urun', 0, 10, '444'), ('uy', $2, 'Su', 1500, 'urun', 1, 300, NULL)",
                 {b_, y_.isletme});
  }
  db::Baglanti& v() { return t_.yonetici(); }
  // Runs the statements in order with b_ as their single parameter. Each statement has to use $1
  // and no other placeholder, because PostgreSQL refuses a parameter count that does not match.
  void hepsi(std::initializer_list<const char*> komutlar) {
    for (const char* k : komutlar) v().calistir(k, {b_});
  }
  // Reads only the first column of the first row, as text. Queries over several rows or columns
  // therefore fold them into one value with string_agg or concat_ws.
  std::string tek(const std::string& sql, std::vector<std::optional<std::string>> p = {}) {
    return v().calistir(sql, p).metin(0, 0);
  }
  http::Yanit get(const std::string& hedef, const std::string& erisim) { return t_.istek("GET", hedef, "", erisim); }
  // Leaving out the token sends the row as owner `a`. The business is not filled in here, so the
  // row must bring its own business_id.
  http::Yanit urunYaz(const json& satir, const std::string& erisim = "") {
    return t_.istek("POST", "/rest/v1/products", satir.dump(), erisim.empty() ? a_.erisim : erisim);
  }

  http::TestIstemci t_;
  http::TestKullanici a_, w_, m_, p_, n_, y_;
  // The business of `a`. The other one is reached as y_.isletme.
  std::string b_;
};

TEST_F(Katalog, CostsReachOnlyMembersWithTheCostRight) {
  struct D {
    const char* kim;
    const http::TestKullanici* u;
    bool gorur;
  };
  // Both sides of the rule are listed: `m` passes through the group's kind and `p` through the
  // stock key, while the menu key of `w` is not enough.
  const D uyeler[] = {{"owner", &a_, true},       {"manager group", &m_, true}, {"panel stock key", &p_, true},
                      {"menu waiter", &w_, false}, {"bare waiter", &n_, false}};
  for (const auto& d : uyeler) {
    // uy is asked for together with two own products. It is left out of the answer and does not
    // fail the call, so a missing id means "not of this business" and a null, as for u2, means "no
    // cost stored".
    const auto y = rpc(t_, "urun_maliyetleri", {{"p_business_id", b_}, {"p_ids", json::array({"u1", "u2", "uy"})}}, d.u->erisim);
    if (d.gorur) {
      ASSERT_EQ(y.durum, 200) << d.kim << ": " << y.govde;
      EXPECT_EQ(json::parse(y.govde), json::parse(R"({"u1": 850, "u2": null})")) << d.kim << ": own business only";
    } else {
      // 42501 is PostgreSQL's insufficient_privilege: a member without the right gets an error,
      // not an empty object that would look like products without costs.
      EXPECT_EQ(kod(y), "42501") << d.kim;
    }
    // REST never carries the cost, whoever asks: not by default, not by name, not through a filter.
    const auto satir = get("/rest/v1/products?id=eq.u1", d.u->erisim);
    // The row itself must arrive for each member, otherwise the missing cost field below would
    // prove nothing.
    ASSERT_EQ(satir.durum, 200) << d.kim << ": " << satir.govde;
    const auto satirlar = json::parse(satir.govde);
    ASSERT_EQ(satirlar.size(), 1u) << d.kim;
    EXPECT_FALSE(satirlar[0].contains("maliyet")) << d.kim;
    EXPECT_EQ(satirlar[0]["ad"], "Çay") << d.kim;
    EXPECT_EQ(kod(get("/rest/v1/products?select=id,maliyet", d.u->erisim)), "42501") << d.kim;
    // A filter has to be refused even when the column is not selected, because the presence of the
    // row would tell the cost: gt.800 matches 850 and gt.900 does not.
    EXPECT_EQ(kod(get("/rest/v1/products?select=id&maliyet=gt.800", d.u->erisim)), "42501") << d.kim;
  }
  // Without p_ids the archived u3 is listed as well, while uy still stays out.
  EXPECT_EQ(json::parse(rpc(t_, "urun_maliyetleri", {{"p_business_id", b_}}, a_.erisim).govde),
            json::parse(R"({"u1": 850, "u2": null, "u3": 10})"))
      << "no id list: every product of the business";
  // `a` is an owner, but of b_ only. The right is judged in the business named by the call.
  EXPECT_EQ(kod(rpc(t_, "urun_maliyetleri", {{"p_business_id", y_.isletme}}, a_.erisim)), "42501")
      << "another business's costs";
}

TEST_F(Katalog, CostIsWrittenOnlyWithTheCostRightAndNeverStreamed) {
  // Patches u2 whoever calls. return=representation makes the answer carry the changed row, which
  // is what lets the test look for a cost in it.
  const auto yama = [&](const http::TestKullanici& u, json alanlar) {
    return t_.istek("PATCH", "/rest/v1/products?id=eq.u2", alanlar.dump(), u.erisim, "return=representation");
  };
  const auto y = yama(a_, {{"maliyet", 4200}});
  ASSERT_EQ(y.durum, 200) << y.govde;
  EXPECT_FALSE(json::parse(y.govde)[0].contains("maliyet")) << "the answer leaves the cost out too";
  // Read over the fixture's own connection, since REST would not show the value.
  EXPECT_EQ(tek("SELECT maliyet FROM products WHERE id = 'u2'"), "4200");
  EXPECT_EQ(kod(yama(w_, {{"maliyet", 1}})), "42501") << "the menu key alone does not write costs";
  EXPECT_EQ(kod(yama(w_, {{"fiyat", 9500}})), "") << "but edits the rest of the product";
  // One check covers two calls: the refused write did not store 1, and the allowed price edit did
  // not reset the cost to NULL.
  EXPECT_EQ(tek("SELECT maliyet FROM products WHERE id = 'u2'"), "4200");

  // The stream is opened for the owner, who does hold the cost right. A cost missing here is thus
  // a rule of the stream itself and not the result of a missing right.
  sync::SenkronAkisi s(t_.sema(), a_.id, "", 100);
  auto b = t_.havuz().al();
  int urunler = 0;
  // Drains the stream until it yields nothing more. Messages that write no products are passed
  // over.
  while (auto l = s.sonraki(*b)) {
    const auto j = json::parse(*l);
    if (j.contains("yaz") && j["yaz"].contains("products"))
      for (const auto& r : j["yaz"]["products"]) {
        ++urunler;
        EXPECT_FALSE(r.contains("maliyet")) << r.dump();
        EXPECT_TRUE(r.contains("aciklama")) << "the other backend-only columns are the waiters' to read";
      }
  }
  // Guards the checks inside the loop, which would pass unnoticed if no product came. The three
  // are u1, u2 and the archived u3; uy belongs to a business `a` is not in.
  EXPECT_EQ(urunler, 3);
}

TEST_F(Katalog, ABarcodeBelongsToOneRecordOfTheBusiness) {
  // In order; u1 holds 111 and 222, archived u3 holds 444.
  struct D {
    const char* ne;
    json satir;
    const char* kod;
  };
  // The id doubles as the name, and an omitted business means b_.
  const auto urun = [&](const char* id, const char* barkod, std::string isletme = "") {
    return json{{"id", id}, {"business_id", isletme.empty() ? b_ : isletme}, {"ad", id}, {"barkod", barkod}};
  };
  // The order matters, since x4 is refused only because x3 was stored before it. One clashing code
  // is enough to refuse a whole list: in "999,222" only 222 is taken. Codes are compared without
  // surrounding spaces, so " 333 " equals 333, and a code repeated inside one record is no clash.
  // 23505 is PostgreSQL's unique_violation.
  const D durumlar[] = {
      {"a code of another product", urun("x1", "999,222"), "23505"},
      {"a code of an archived product", urun("x2", "444"), "23505"},
      {"new codes, one typed twice", urun("x3", "333, 333"), ""},
      {"a code of x3 after it was stored", urun("x4", " 333 "), "23505"},
      {"the same code in another business", urun("x5", "111", y_.isletme), ""},
  };
  // Each row is sent by the owner of its own business, so a refusal comes from the barcode and not
  // from a missing right.
  for (const auto& d : durumlar)
    EXPECT_EQ(kod(urunYaz(d.satir, d.satir["business_id"] == b_ ? a_.erisim : y_.erisim)), d.kod) << d.ne;
  const auto r = urunYaz(urun("x6", "111"));
  EXPECT_EQ(mesaj(r), "“111” barkodu zaten “Çay” ürününde kayıtlı. Barkod tek bir üründe olabilir.");
  // 111 and 222 are already stored on u1 itself and must not count against it, or no product with
  // a barcode could be edited. The added 555 is what makes the next write to u2 clash.
  EXPECT_EQ(kod(t_.istek("PATCH", "/rest/v1/products?id=eq.u1", json{{"barkod", "111,222,555"}}.dump(), a_.erisim)), "")
      << "a product keeps its own codes";
  EXPECT_EQ(kod(t_.istek("PATCH", "/rest/v1/products?id=eq.u2", json{{"barkod", "555"}}.dump(), a_.erisim)), "23505");
}

TEST_F(Katalog, CopyMakesANewRecordFromTheStoredOneWithItsStructure) {
  // r2 has deleted_at set: it is still in the table but no longer part of the recipe, so a copy
  // must not bring it back to life.
  hepsi({"INSERT INTO urun_modifier_gruplari (id, business_id, product_id, grup_id, sira) VALUES ('l1', $1, 'u1', 'mg1', 0)",
         "INSERT INTO urun_recete (id, business_id, product_id, malzeme_product_id, miktar, sira)"
         " VALUES ('r1', $1, 'u1', 'u2', 0.5, 0)",
         "INSERT INTO urun_recete (id, business_id, product_id, malzeme_product_id, miktar, sira, deleted_at)"
         " VALUES ('r2', $1, 'u1', 'u3', 1, 1, now())"});
  // `w` holds the menu key but not the cost right, and the copy still receives the cost 850. The
  // procedure takes it from the stored record, not from anything the caller sent. The spaces
  // around the new name are trimmed.
  const auto y = rpc(t_, "urun_kopyala", {{"p_product_id", "u1"}, {"p_yeni_ad", " Çay (kopya) "}}, w_.erisim);
  ASSERT_EQ(y.durum, 200) << y.govde;
  const std::string yeni = json::parse(y.govde).get<std::string>();
  // The barcode is not copied, since a code may belong to one record only. concat_ws drops NULL
  // arguments, so coalesce keeps the barcode's place in the text with '-'.
  EXPECT_EQ(tek("SELECT concat_ws('|', ad, fiyat, coalesce(barkod, '-'), maliyet, (business_id = $2)::text) FROM products"
                " WHERE id = $1",
                {yeni, b_}),
            "Çay (kopya)|3000|-|850|true");
  EXPECT_EQ(tek("SELECT count(*) FROM urun_modifier_gruplari WHERE product_id = $1 AND grup_id = 'mg1'", {yeni}), "1");
  EXPECT_EQ(tek("SELECT string_agg(malzeme_product_id, ',') FROM urun_recete WHERE product_id = $1", {yeni}), "u2")
      << "the live recipe rows only";

  struct D {
    const char* ne;
    const http::TestKullanici* u;
    const char* urun;
    const char* ad;
    const char* kod;
  };
  // A foreign product and an unknown one give the same P0001, so the code does not tell whether
  // the id exists elsewhere. A name made of spaces counts as empty.
  const D retler[] = {
      {"without the menu key", &n_, "u1", "X", "42501"},
      {"another business's product", &a_, "uy", "X", "P0001"},
      {"an unknown product", &a_, "yok", "X", "P0001"},
      {"an empty name", &a_, "u1", "  ", "22023"},
  };
  for (const auto& d : retler)
    EXPECT_EQ(kod(rpc(t_, "urun_kopyala", {{"p_product_id", d.urun}, {"p_yeni_ad", d.ad}}, d.u->erisim)), d.kod) << d.ne;
}

TEST_F(Katalog, ArchivingDeletesButtonsAndMembershipsForGoodAndKeepsOwnStructure) {
  // Choice product g1 has member u1 and is a component of combo c1; u1 is
  // also a choice of a component, a member of an option group and on a
  // button. g1's own member list and c1's structure are its own.
  hepsi({"INSERT INTO products (id, business_id, ad, tip, aktif) VALUES ('g1', $1, 'Garnitür', 'grup', 1),"
         " ('c1', $1, 'Menü', 'combo', 1)",
         "INSERT INTO combo_bilesenleri (id, business_id, combo_product_id, grup_product_id, ad, tip, sira, aktif) VALUES"
         " ('b1', $1, 'c1', 'g1', 'Yan', 'secimli', 0, 1), ('b2', $1, 'c1', NULL, 'İçecek', 'secimli', 1, 1)",
         "INSERT INTO combo_secenekleri (id, business_id, bilesen_id, grup_product_id, product_id, sira, aktif) VALUES"
         " ('s1', $1, NULL, 'g1', 'u1', 0, 1), ('s2', $1, 'b2', NULL, 'u1', 0, 1), ('s3', $1, 'b2', NULL, 'u2', 1, 1),"
         " ('s4', $1, 'b1', NULL, 'u2', 0, 1)",
         "INSERT INTO modifier_secenekleri (id, business_id, grup_id, product_id, ad, sira, aktif) VALUES"
         " ('o1', $1, 'mg1', 'u1', 'Çay', 0, 1), ('o2', $1, 'mg1', 'u2', 'Tost', 1, 1)",
         "INSERT INTO menu_butonlar (id, business_id, ekran_id, tip, product_id, sira) VALUES"
         " ('mb1', $1, 'e1', 'urun', 'u1', 0), ('mb2', $1, 'e1', 'urun', 'u2', 1), ('mb3', $1, 'e1', 'urun', 'g1', 2)"});
  // Lists the ids physically left in a table, without looking at deleted_at, so a row merely
  // marked as deleted would still show. string_agg over no rows gives NULL, which coalesce turns
  // into an empty text.
  const auto kalan = [&](const char* tablo) {
    return tek(std::string("SELECT coalesce(string_agg(id, ',' ORDER BY id), '') FROM ") + tablo);
  };
  // All three ids go in one call. Only records that change are counted: u1 and g1 make 2.
  const auto y = rpc(t_, "urun_arsivle", {{"p_ids", json::array({"u1", "g1", "u3"})}}, w_.erisim);
  ASSERT_EQ(y.durum, 200) << y.govde;
  EXPECT_EQ(y.govde, "2") << "u3 was archived already";
  // c1 stays active although its component b1 is removed; archiving a choice product does not
  // archive the combos that use it.
  EXPECT_EQ(tek("SELECT string_agg(id || '=' || aktif, ',' ORDER BY id) FROM products WHERE business_id = $1", {b_}),
            "c1=1,g1=0,u1=0,u2=1,u3=0");
  EXPECT_EQ(kalan("menu_butonlar"), "mb2");
  EXPECT_EQ(kalan("modifier_secenekleri"), "o2");
  EXPECT_EQ(kalan("combo_bilesenleri"), "b2") << "the component built on the choice product goes";
  // s1 and s2 go because they offer u1. s4 offers u2, which stays active, and goes only because
  // its component b1 does. s3 offers u2 under b2, and neither is touched.
  EXPECT_EQ(kalan("combo_secenekleri"), "s3") << "memberships of u1 and the choices of b1 go";
  EXPECT_GE(std::stoi(tek("SELECT count(*) FROM degisiklikler WHERE tablo = 'menu_butonlar' AND kayit_id = 'mb1'")), 1)
      << "the deletion reaches the devices through the change log";

  // u2 was never archived, so only u1 is counted.
  EXPECT_EQ(rpc(t_, "urun_aktife_al", {{"p_ids", json::array({"u1", "u2"})}}, w_.erisim).govde, "1");
  EXPECT_EQ(kalan("menu_butonlar"), "mb2") << "taking back restores nothing";
  EXPECT_EQ(kod(rpc(t_, "urun_arsivle", {{"p_ids", json::array({"u2"})}}, n_.erisim)), "42501");
  // u2 is the caller's own and comes first in the list, yet uy makes the whole call fail. The
  // check after it shows that u2 was not archived on the way.
  EXPECT_EQ(kod(rpc(t_, "urun_arsivle", {{"p_ids", json::array({"u2", "uy"})}}, a_.erisim)), "P0001") << "another business's record";
  EXPECT_EQ(tek("SELECT aktif FROM products WHERE id = 'u2'"), "1") << "a refused call changes nothing";
  // 22023 is PostgreSQL's invalid_parameter_value. An object is turned down and not read as an
  // empty list, which would look like a success with nothing done.
  EXPECT_EQ(kod(rpc(t_, "urun_arsivle", {{"p_ids", json::object({{"id", "u2"}})}}, a_.erisim)), "22023")
      << "not a list of ids";
}

}  // namespace
}  // namespace tabvela::sunucu::rpc
