// A menu copied into another business: only by whom manages menus in both,
// checked by the backend; products are matched by SKU, else by name, in the
// target; sub-screens follow their main screens; other kinds stay behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "server/src/db/pg.h"
#include "server/src/rpc/test_uyelik.h"

namespace tabvela::sunucu::rpc {
namespace {
using json = nlohmann::json;
using namespace test;

// Owner `a` of business b_; in y's business a manages menus, in z's a holds
// no key; q's business a does not belong to; `w` belongs to y's business only.
class MenuKopya : public ::testing::Test {
 protected:
  // GTEST_SKIP returns from SetUp, and gtest then leaves out the test body, so nothing below runs
  // without a database. The groups are added before the memberships that name them by id. Each
  // user isolates one rule: `w` has the menu key in y's business but no standing in b_, while `a`
  // is a member of z's business with an empty group.
  void SetUp() override {
    if (!t_.hazir()) GTEST_SKIP() << "TABVELA_TEST_DATABASE_URL ayarlı değil";
    a_ = t_.kaydol("a@ornek.co", "A");
    b_ = a_.isletme;
    y_ = t_.kaydol("y@ornek.co", "Y");
    z_ = t_.kaydol("z@ornek.co", "Z");
    q_ = t_.kaydol("q@ornek.co", "Q");
    w_ = isletmesiz(t_, "w@ornek.co");
    grupEkle(t_, y_.isletme, "g-menu", "salon", R"({"menu_yonet":true})", "{}");
    grupEkle(t_, z_.isletme, "g-bos", "salon", "{}", "{}");
    uyeEkle(t_, y_.isletme, a_.id, "garson", "g-menu");
    uyeEkle(t_, y_.isletme, w_.id, "garson", "g-menu");
    uyeEkle(t_, z_.isletme, a_.id, "garson", "g-bos");
    // Each pair isolates one way of matching. Çay and Demli çay share only the SKU, and that in
    // different case (S-1, s-1). Kahve has no SKU, so only the name can match KAHVE. Sahlep finds
    // its name in the target, but that row has tek_basina_satilmaz set to 1.
    v().calistir("INSERT INTO products (id, business_id, ad, sku, fiyat, tip, aktif, tek_basina_satilmaz) VALUES"
                 " ('cay', $1, 'Çay', 'S-1', 1000, 'urun', 1, 0), ('kahve', $1, 'Kahve', NULL, 2000, 'urun', 1, 0),"
                 " ('sahlep', $1, 'Sahlep', 'S-9', 3000, 'urun', 1, 0),"
                 " ('y-cay', $2, 'Demli çay', 's-1', 1100, 'urun', 1, 0), ('y-kahve', $2, 'KAHVE', NULL, 2100, 'urun', 1, 0),"
                 " ('y-sahlep', $2, 'Sahlep', NULL, 3100, 'urun', 1, 1)",
                 {b_, y_.isletme});
    v().calistir("INSERT INTO menuler (id, business_id, ad, aktif, sira) VALUES ('m', $1, 'Kış Menüsü', 1, 0)", {b_});
    v().calistir("INSERT INTO menu_ekranlar (id, business_id, menu_id, parent_ekran_id, ad, renk, sira) VALUES"
                 " ('e-sicak', $1, 'm', NULL, 'Sıcak', 'mavi', 0), ('e-caylar', $1, 'm', 'e-sicak', 'Çaylar', NULL, 0),"
                 " ('e-tatli', $1, 'm', NULL, 'Tatlı', NULL, 1)",
                 {b_});
    // The five buttons cover the kinds the copy tells apart. b-kahve has neither tip nor ad and
    // must still count as a product button because of its product_id. b-alt carries sira 999, so a
    // copy that renumbers the buttons would show. b-ind is the discount that has to stay behind.
    v().calistir("INSERT INTO menu_butonlar (id, business_id, ekran_id, tip, product_id, alt_ekran_id, indirim_id, ad, sira)"
                 " VALUES ('b-cay', $1, 'e-caylar', 'urun', 'cay', NULL, NULL, 'Çay', 0),"
                 " ('b-kahve', $1, 'e-sicak', NULL, 'kahve', NULL, NULL, NULL, 1),"
                 " ('b-sahlep', $1, 'e-sicak', 'urun', 'sahlep', NULL, NULL, NULL, 2),"
                 " ('b-alt', $1, 'e-sicak', 'alt_ekran', NULL, 'e-caylar', NULL, NULL, 999),"
                 " ('b-ind', $1, 'e-tatli', 'indirim', NULL, NULL, 'i-1', NULL, 0)",
                 {b_});
  }
  // Direct SQL for seeding and for reading results back; the procedure under test is called
  // through rpc with a user's token instead.
  db::Baglanti& v() { return t_.yonetici(); }
  // Returns the count as text, as the database sends it, which is why callers compare with "0" and
  // "1". count(*) yields a row even when nothing matches, so reading cell 0,0 holds for a business
  // without menus.
  std::string menuSayisi(const std::string& isletme) {
    return v().calistir("SELECT count(*) FROM menuler WHERE business_id = $1", {isletme}).metin(0, 0);
  }

  http::TestIstemci t_;
  http::TestKullanici a_, y_, z_, q_, w_;
  std::string b_;
};

TEST_F(MenuKopya, OnlyWhoManagesMenusInBothBusinessesCopies) {
  struct D {
    const char* ne;
    const http::TestKullanici* kim;
    std::string hedef;
    const char* beklenen;
  };
  // The expected values are PostgreSQL error codes: 42501 is insufficient privilege, 22023 an
  // invalid parameter value, P0001 an exception raised by a procedure. `w` is sent to y's
  // business, where he does manage menus, so only the missing right in the source can refuse him.
  const D durumlar[] = {
      {"no menu key in the target", &a_, z_.isletme, "42501"},
      {"not a member of the target", &a_, q_.isletme, "42501"},
      {"no rights in the source", &w_, y_.isletme, "P0001"},
      {"the source business itself", &a_, b_, "22023"},
      {"a business that does not exist", &a_, "yok", "42501"},
  };
  for (const auto& d : durumlar)
    EXPECT_EQ(kod(rpc(t_, "menu_isletmeye_kopyala", {{"p_menu", "m"}, {"p_hedef", d.hedef}}, d.kim->erisim)), d.beklenen) << d.ne;
  // y's business is checked too, because the attempt by `w` was aimed at it.
  for (const auto* i : {&z_.isletme, &q_.isletme, &y_.isletme}) EXPECT_EQ(menuSayisi(*i), "0") << "nothing written";
  // The source still holds its one menu, so the refused copy onto itself left no duplicate.
  EXPECT_EQ(menuSayisi(b_), "1");
}

TEST_F(MenuKopya, ProductsMatchInTheTargetAndOtherKindsStayBehind) {
  const auto y = rpc(t_, "menu_isletmeye_kopyala", {{"p_menu", "m"}, {"p_hedef", y_.isletme}}, a_.erisim);
  ASSERT_EQ(kod(y), "") << y.govde;
  const json s = json::parse(y.govde);
  // All three screens are counted, including Tatlı, whose only button is not copied.
  EXPECT_EQ(s["ekran"], 3);
  EXPECT_EQ(s["urun"], 2);     // Çay by SKU (case ignored), Kahve by name
  // With the line above and the one below, this accounts for four of the five buttons: 2 matched,
  // 1 skipped, 1 of another kind. The fifth, the link to the sub-screen, appears in none of these
  // three counts.
  EXPECT_EQ(s["atlanan"], 1);  // Sahlep: the target's only sells inside an option
  EXPECT_EQ(s["islem"], 1);    // the discount names a row of the source business
  const std::string yeni = s["menu_id"].get<std::string>();
  const auto m = v().calistir("SELECT ad, yayinlandi_at IS NULL FROM menuler WHERE id = $1 AND business_id = $2", {yeni, y_.isletme});
  ASSERT_EQ(m.satirSayisi(), 1);
  // PostgreSQL writes a true boolean as "t", so the copy must keep the name and arrive with
  // yayinlandi_at empty.
  EXPECT_EQ(m.metin(0, 0) + "/" + m.metin(0, 1), "Kış Menüsü/t");
  // The left joins keep buttons that lack a product or a sub-screen and print "-" for the missing
  // side. The inner join starts from buttons, so the empty Tatlı screen gives no row.
  const auto b = v().calistir(
      "SELECT e.ad, coalesce(p.ad, '-'), coalesce(a.ad, '-'), b.sira FROM menu_butonlar b"
      " JOIN menu_ekranlar e ON e.id = b.ekran_id LEFT JOIN products p ON p.id = b.product_id"
      " LEFT JOIN menu_ekranlar a ON a.id = b.alt_ekran_id"
      " WHERE e.menu_id = $1 AND b.business_id = $2 ORDER BY e.ad, b.sira",
      {yeni, y_.isletme});
  std::vector<std::string> satirlar;
  for (int i = 0; i < b.satirSayisi(); ++i) satirlar.push_back(b.metin(i, 0) + ":" + b.metin(i, 1) + ":" + b.metin(i, 2) + ":" + b.metin(i, 3));
  // Sorting again by bytes makes the expected order independent of the database's collation: "S"
  // comes before the first byte of "Ç", and "-" before "K".
  std::sort(satirlar.begin(), satirlar.end());
  EXPECT_EQ(satirlar, (std::vector<std::string>{"Sıcak:-:Çaylar:999", "Sıcak:KAHVE:-:1", "Çaylar:Demli çay:-:0"}));
  // Both the child and its parent are required to lie in the new menu. A parent_ekran_id still
  // pointing at the source's e-sicak would give no row.
  EXPECT_EQ(v().calistir("SELECT p.ad FROM menu_ekranlar c JOIN menu_ekranlar p ON p.id = c.parent_ekran_id"
                         " WHERE c.menu_id = $1 AND c.ad = 'Çaylar' AND p.menu_id = $1",
                         {yeni})
                .metin(0, 0),
            "Sıcak");
  // A second copy meets the target's menu of the same name.
  EXPECT_EQ(kod(rpc(t_, "menu_isletmeye_kopyala", {{"p_menu", "m"}, {"p_hedef", y_.isletme}}, a_.erisim)), "23505");
}

}  // namespace
}  // namespace tabvela::sunucu::rpc
