/*
 * Checks the catalogue queries against a real database: rows are inserted with chosen columns, the
 * SQL from a query builder is run, and either the raw rows or the value a matching result function
 * makes of them is compared. Most cases pass through the fixture's database, while the column list
 * check opens its own in memory. Ids are short and chosen by hand, so that an expected list shows
 * both which rows were kept and in what order.
 */
#include "app/data/okuma/katalog_okuma.h"

#include <functional>

#include "app/data/okuma/deneme_tabani.h"

namespace tabvela::data::okuma {
namespace {

// Every case inserts a row with nothing but its id and business, then reads it through the query,
// so the values seen are the ones a row has when no one filled the column in.
TEST_F(OkumaTabani, EmptyFlagsReadAsTheirDefaults) {
  struct D {
    const char* tablo;
    // Written after the insert and before the read. The product cases set aktif here because the
    // product query returns active rows only.
    Kolonlar ek;  // what the statement's own filter needs
    // The discount query has an optional second argument. Default arguments do not survive the
    // conversion to std::function, so that case wraps the call in a lambda.
    std::function<Sorgu(std::string_view)> sorgu;
    std::vector<std::pair<const char*, Deger>> beklenen;
  };
  // Only the columns listed under a case are compared, so a new column with a default needs an
  // entry here to be covered.
  const D durumlar[] = {
      {"menuler", {}, usePosMenulerSorgusu, {{"taslak_degisiklik", I(1)}}},
      {"menu_ekranlar", {}, useMenuEkranlarSorgusu,
       {{"arka_plan", I(0)}, {"yonetici_only", I(0)}, {"coklu_secim", I(0)}}},
      {"menu_butonlar", {}, useMenuButonlarSorgusu, {{"tip", M("urun")}, {"arka_plan", I(0)}, {"yonetici_only", I(0)}}},
      {"products", {{"aktif", I(1)}}, useProductsSorgusu,
       {{"tip", M("urun")}, {"tek_basina_satilmaz", I(0)}, {"kisi_sayisina_bagli", I(0)},
        {"indirim_edilebilir", I(1)}, {"ikram_edilebilir", I(1)}, {"ad_degistirilebilir", I(0)},
        {"combo_stok_sayac", I(0)}, {"servis_sirasi_devam", I(0)}, {"once_ara_toplam", I(0)},
        {"combo_oto_oner", I(0)}, {"hesap_combo_tek_satir", I(0)}, {"fiyat", BOS}}},
      {"products", {{"aktif", I(1)}, {"indirim_edilebilir", I(0)}, {"tip", M("combo")}}, useProductsSorgusu,
       {{"indirim_edilebilir", I(0)}, {"tip", M("combo")}}},  // a stored value wins
      {"order_profilleri", {}, useOrderProfilleriSorgusu,
       {{"takeaway_modu", M("kapali")}, {"siparis_tamamlama", M("odeme")}, {"musteri_zorunlu", I(0)},
        {"teslim_kodu_fiste", I(0)}, {"taslak_fis_olusturunca", I(0)}, {"taslak_fis_hazirlaninca", I(0)},
        {"sonraki_siparislerde", I(0)}, {"odenmemis_kalemlere", I(0)}, {"hazirlik_suresi_dk", BOS}}},
      {"uretim_talimatlari", {}, useUretimTalimatlariSorgusu, {{"diyez", I(0)}}},
      {"tanimli_indirimler", {}, [](std::string_view b) { return useTanimliIndirimlerSorgusu(b); },
       {{"ozel_tutar", I(0)}, {"qr_ile", I(0)}, {"vergisiz", I(0)}, {"fise_yaz", I(0)}, {"zayi_isaretler", I(0)}}},
      {"iptal_sebepleri", {}, useIptalSebepleriSorgusu,
       {{"tur", M("iptal")}, {"fis_yazdir", I(0)}, {"uretim_fisi_yazdir", I(1)}}},
  };
  int n = 0;
  for (const auto& d : durumlar) {
    SCOPED_TRACE(d.tablo);
    // Each case gets a business of its own, b1 for the first, b2 for the second and so on. The two
    // product cases would otherwise see each other's row and break the size check.
    const std::string isletme = "b" + std::to_string(++n);
    db_->execute("INSERT INTO " + std::string(d.tablo) + " (id, business_id) VALUES (?, ?)", {isletme, isletme});
    // Table and column names cannot be bound as parameters, so they are joined into the text from
    // the literals above, while the values are bound.
    for (const auto& [k, v] : d.ek)
      db_->execute("UPDATE " + std::string(d.tablo) + " SET " + k + " = ? WHERE business_id = ?", {v, isletme});
    const auto r = oku(d.sorgu(isletme));
    // A fatal check, because the next line indexes the first row. It also ends the whole test, so
    // cases after a failing one do not run.
    ASSERT_EQ(r.size(), 1u);
    for (const auto& [k, v] : d.beklenen) EXPECT_EQ(r[0][k], v) << k;
  }
}

// The vectors are compared element by element, so order counts as well as names. Adding a column
// to the query without adding it at the same place in ORDER_PROFIL_ALANLARI fails here.
TEST(OrderProfilAlanlari, AreTheColumnsTheHookReadsAfterId) {
  auto db = Veritabani::ac(":memory:");
  db->execute("INSERT INTO order_profilleri (id, business_id) VALUES ('p', 'b1')");
  const auto s = useOrderProfilleriSorgusu("b1");
  const auto r = db->getAll(s.sql, s.parametreler);
  ASSERT_EQ(r.size(), 1u);
  std::vector<std::string> beklenen{"id"};
  for (auto a : ORDER_PROFIL_ALANLARI) beklenen.emplace_back(a);
  EXPECT_EQ(r[0].kolonlar(), beklenen);
}

TEST_F(OkumaTabani, ProductsLeaveOutOptionsInactiveAndDeletedRows) {
  struct U { const char* id; Deger tip; int64_t aktif; bool silinmis; };
  // Three rows are left out, each for one reason: m is an option, p is inactive and s is deleted.
  // b has no type and is still a product. It is inserted before a, so the expected order cannot
  // come from insertion.
  const U urunler[] = {{"b", BOS, 1, false},          {"a", M("combo"), 1, false}, {"m", M("modifier"), 1, false},
                       {"p", M("urun"), 0, false},   {"s", M("urun"), 1, true},    {"c", M("grup"), 1, false}};
  for (const auto& u : urunler)
    ekle("products", {{"id", M(u.id)}, {"business_id", M("b1")}, {"ad", M(u.id)}, {"tip", u.tip}, {"aktif", I(u.aktif)},
                      {"deleted_at", u.silinmis ? M("2026-12-01 00:00:00") : BOS}});
  EXPECT_EQ(idler(oku(useProductsSorgusu("b1"))), (std::vector<std::string>{"a", "b", "c"}));  // by name
}

TEST_F(OkumaTabani, MostSoldProductsCountLiveLines) {
  struct K { const char* urun; int adet; const char* durum; };
  // p3 has four lines, all cancelled. If they counted, it would take second place from p1, which
  // has three.
  const K kalemler[] = {{"p1", 3, "yeni"}, {"p2", 5, "teslim"}, {"p3", 4, "iptal"}, {"p4", 1, "teslim"}};
  // Runs on across products, so the line ids k0 to k12 stay unique.
  int n = 0;
  for (const auto& k : kalemler)
    for (int i = 0; i < k.adet; ++i)
      ekle("order_items", {{"id", M(("k" + std::to_string(n++)).c_str())}, {"business_id", M("b1")},
                           {"product_id", M(k.urun)}, {"durum", M(k.durum)}});
  // A line without a product must not show up as an entry in the result.
  ekle("order_items", {{"id", M("adsiz")}, {"business_id", M("b1")}, {"durum", M("yeni")}});
  // The limit of 2 cuts off p4. The next read gives no limit and gets all three products with live
  // lines, most sold first.
  EXPECT_EQ(useTopProductIdsSonucu(oku(useTopProductIdsSorgusu("b1", 2))), (std::vector<std::string>{"p2", "p1"}));
  EXPECT_EQ(useTopProductIdsSonucu(oku(useTopProductIdsSorgusu("b1"))), (std::vector<std::string>{"p2", "p1", "p4"}));
}

TEST_F(OkumaTabani, DiscountsActiveFilterAndTheirAccountingGroups) {
  ekle("tanimli_indirimler", {{"id", M("i1")}, {"business_id", M("b1")}, {"aktif", I(1)}, {"sira", I(2)}});
  ekle("tanimli_indirimler", {{"id", M("i2")}, {"business_id", M("b1")}, {"aktif", I(0)}, {"sira", I(1)}});
  // Without the second argument the inactive discount is returned too.
  EXPECT_EQ(oku(useTanimliIndirimlerSorgusu("b1")).size(), 2u);
  const auto aktif = oku(useTanimliIndirimlerSorgusu("b1", true));
  ASSERT_EQ(aktif.size(), 1u);
  EXPECT_EQ(aktif[0].metin("id"), "i1");

  ekle("indirim_muhasebe_gruplari", {{"id", M("x1")}, {"business_id", M("b1")}, {"indirim_id", M("i1")}, {"grup_id", M("g1")}});
  ekle("indirim_muhasebe_gruplari", {{"id", M("x2")}, {"business_id", M("b1")}, {"indirim_id", M("i1")}, {"grup_id", M("g2")}});
  ekle("indirim_muhasebe_gruplari", {{"id", M("x3")}, {"business_id", M("b1")}, {"indirim_id", M("i2")}, {"grup_id", M("g1")}});
  // A link with an empty discount id must not answer the "no discount" read.
  ekle("indirim_muhasebe_gruplari", {{"id", M("x4")}, {"business_id", M("b1")}, {"indirim_id", M("")}, {"grup_id", M("g9")}});
  EXPECT_EQ(oku(useIndirimMuhasebeGruplariSorgusu("b1", "i1")).size(), 2u);
  EXPECT_TRUE(oku(useIndirimMuhasebeGruplariSorgusu("b1", "")).empty());
  // The map gathers the link rows by discount: x1 and x2 become one entry i1 holding g1 and g2.
  // Sets are compared, so the order of the rows does not matter.
  const auto harita = useIndirimGrupHaritasiSonucu(oku(useIndirimGrupHaritasiSorgusu("b1")));
  EXPECT_EQ(harita.at("i1"), (std::set<std::string>{"g1", "g2"}));
  EXPECT_EQ(harita.at("i2"), (std::set<std::string>{"g1"}));
}

// Limits of one product set at different times; lines sold around them,
// some written locally, some arrived from the backend in ISO form.
TEST_F(OkumaTabani, SaleLimitInForceCountsOnlyLinesSoldSinceItsStart) {
  // The start is passed as raw text, so that a case can choose between the local and the ISO form.
  auto sinir = [&](const char* id, const char* urun, Deger deger, const char* baslangic) {
    ekle("satis_sinirlari", {{"id", M(id)}, {"business_id", M("b1")}, {"product_id", M(urun)}, {"sinir", deger},
                             {"baslangic", M(baslangic)}});
  };
  sinir("s1", "p1", I(10), "2026-12-15 08:00:00");
  sinir("s2", "p1", I(5), "2026-12-15T10:00:00.000Z");  // the newer one
  sinir("s3", "p2", I(3), "2026-12-15 09:00:00");
  sinir("s4", "p2", I(4), "2026-12-15T09:00:00Z");      // same start: the larger id wins
  sinir("s5", "p3", BOS, "2026-12-15 12:00:00");        // no value: no limit
  // Numbers the lines in call order, from k0 for the first to k4 for the last; the update below
  // relies on this to hit k3.
  int n = 0;
  auto kalem = [&](const char* urun, double miktar, const char* zaman, const char* durum = "yeni") {
    ekle("order_items", {{"id", M(("k" + std::to_string(n++)).c_str())}, {"business_id", M("b1")},
                         {"product_id", M(urun)}, {"miktar", miktar}, {"durum", M(durum)}, {"created_at", M(zaman)}});
  };
  kalem("p1", 1, "2026-12-15 09:59:59");        // before the newer start
  // The start itself is included. As plain text this time sorts before the start of s2, since a
  // space is less than T, so the line counts only if both are compared as instants.
  kalem("p1", 1, "2026-12-15 10:00:00");        // at the start
  kalem("p1", 0.5, "2026-12-15T11:00:00Z");
  kalem("p1", 1, "2026-12-15 11:30:00", "iptal");
  kalem("p2", 5, "2026-12-15T09:30:00Z");       // oversold
  db_->execute("UPDATE order_items SET deleted_at = 'x' WHERE id = 'k3'");
  const auto s = useSatisSinirlariSonucu(oku(useSatisSinirlariSorgusu("b1")));
  // p3 is absent from the result, not present with a zero.
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s.at("p1").sinir, 5);
  // The limit of 5 less the lines of 1 and 0.5. The line one second before the start belongs to
  // the time of s1 and is not taken off.
  EXPECT_DOUBLE_EQ(s.at("p1").kalan, 3.5);
  EXPECT_EQ(s.at("p2").sinir, 4);
  // 4 less 5. The remainder is not cut off at zero, so overselling stays visible.
  EXPECT_DOUBLE_EQ(s.at("p2").kalan, -1);
}

}  // namespace
}  // namespace tabvela::data::okuma
