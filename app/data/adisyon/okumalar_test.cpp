#include "app/data/adisyon/okumalar.h"

#include <set>

#include "app/data/cevrimici/satir_bicimi.h"

#include "app/data/deneme/kanca_test_tabani.h"

namespace tabvela::data::kanca_test {
namespace {

using ui::Ctx;
using namespace adisyon;

// Business b1: two areas and tables, an open table bill t1 with a plain line
// and a combo head, a closed bill t2 with one line and its refund r1, and
// rows of another business that must never show.
class AdisyonKancalari : public KancaTabani {
 protected:
  void SetUp() override {
    KancaTabani::SetUp();
    satirlar_ = {
        "INSERT INTO areas (id, business_id, ad, sira) VALUES ('a1', 'b1', 'Bahçe', 1), ('a2', 'b1', 'Salon', 0)",
        "INSERT INTO tables_ (id, business_id, ad, sira, area_id) VALUES ('m1', 'b1', 'Masa 1', 2, 'a1'),"
        " ('m2', 'b1', 'Masa 2', 1, 'a2'), ('m9', 'b2', 'Öteki', 0, NULL)",
        "INSERT INTO salon_dekor (id, business_id, area_id, tur) VALUES ('d1', 'b1', 'a1', 'bitki')",
        "INSERT INTO business_members (id, business_id, user_id, ad, rol, aktif) VALUES"
        " ('bm1', 'b1', 'u1', 'Ayşe', 'garson', 1), ('bm2', 'b1', 'u2', 'Mehmet', 'mutfak', 1),"
        " ('bm3', 'b1', 'u3', 'Zeynep', NULL, 1), ('bm4', 'b2', 'u4', 'Ali', 'garson', 1)",
        "INSERT INTO products (id, business_id, ad, uretim_ad, servis_sirasi_devam) VALUES"
        " ('p1', 'b1', 'Çay', 'Demli Çay', 1), ('p2', 'b1', 'Menü', ' Menü Üretim ', 0)",
        "INSERT INTO tabs (id, business_id, table_id, durum, tip, acan_user, musteri_ad, musteri_id, acildi_at) VALUES"
        " ('t1', 'b1', 'm1', 'acik', 'masa', 'u1', 'Serbest', 'mu1', '2026-12-15 10:00:00'),"
        " ('t8', 'b2', 'm9', 'acik', 'masa', 'u4', NULL, NULL, '2026-12-15 10:00:00')",
        "INSERT INTO tabs (id, business_id, table_id, durum, tip) VALUES ('t2', 'b1', 'm2', 'kapali', 'masa')",
        "INSERT INTO tabs (id, business_id, durum, iade_of, kapandi_at) VALUES"
        " ('r1', 'b1', 'kapali', 't2', '2026-12-15 12:00:00')",
        "INSERT INTO order_items (id, business_id, tab_id, product_id, urun_ad, birim_fiyat, miktar, durum, secimler,"
        " servis_sira, combo_ad, created_at) VALUES"
        " ('k1', 'b1', 't1', 'p1', 'Çay', 2000, 2, 'yeni', '[{\"grup\":\"Şeker\",\"secenek\":\"Az\",\"fiyat\":0}]', 1,"
        " NULL, '2026-12-15 10:05:00'),"
        " ('k3', 'b1', 't1', 'p2', 'Menü', 5000, 1, 'yeni', NULL, 0, 'Menü', '2026-12-15 10:06:00'),"
        " ('k2', 'b1', 't2', NULL, 'Kebap', 10000, 1, 'teslim', NULL, 0, NULL, '2026-12-15 11:00:00')",
        "INSERT INTO order_items (id, business_id, tab_id, urun_ad, birim_fiyat, miktar, durum, iade_of) VALUES"
        " ('rk1', 'b1', 'r1', 'Kebap', 10000, -1, 'teslim', 'k2')",
        "INSERT INTO payments (id, business_id, tab_id, tutar) VALUES ('o1', 'b1', 't1', 1500),"
        " ('o2', 'b1', 't2', 10000), ('o3', 'b1', 'r1', -10000)",
    };
    okunmayan_ = "INSERT INTO giderler (id, business_id, tutar) VALUES ('g1', 'b1', 100)";
  }
};

std::string kalemler(const TabKalemleri& k) {
  std::string o;
  for (const auto& t : k.data) {
    o += (o.empty() ? "" : "|") + t.id.value_or("-") + ":";
    for (const auto& s : t.secimler) o += s.grup + "=" + s.secenek;
  }
  return o;
}

TEST_F(AdisyonKancalari, GiveTheirRowsAndFollowTheTablesTheyRead) {
  calistir({
      {"useTables", [](Ctx& c) { return satirlar(useTables(c), {"id"}); }, "m2|m1",
       "UPDATE tables_ SET sira = 0 WHERE id = 'm1'", "m1|m2"},
      {"useAreaList", [](Ctx& c) { return satirlar(useAreaList(c), {"id", "ad"}); }, "a2:Salon|a1:Bahçe",
       "INSERT INTO areas (id, business_id, ad, sira) VALUES ('a3', 'b1', 'Teras', 5)",
       "a2:Salon|a1:Bahçe|a3:Teras"},
      {"useSalonDekor", [](Ctx& c) { return satirlar(useSalonDekor(c), {"id", "tur"}); }, "d1:bitki",
       "UPDATE salon_dekor SET deleted_at = '2026-12-15 13:00:00'", ""},
      {"useOpenTabs",
       [](Ctx& c) { return satirlar(useOpenTabs(c), {"id", "acan_ad", "brut", "odenen", "musteri_ad_g"}); },
       "t1:Ayşe:9000:1500:Serbest", "INSERT INTO payments (id, business_id, tab_id, tutar) VALUES ('o4', 'b1', 't1', 500)",
       "t1:Ayşe:9000:2000:Serbest"},
      {"useOpenTabForTable", [](Ctx& c) { return satirlar(useOpenTabForTable(c, "m1"), {"id", "acildi_at"}); },
       "t1:2026-12-15 10:00:00", "UPDATE tabs SET durum = 'kapali' WHERE id = 't1'", ""},
      // A deleted bill still reads: a screen holding its id keeps it.
      {"useTab", [](Ctx& c) { return satirlar(useTab(c, "t2"), {"id", "durum"}); }, "t2:kapali",
       "UPDATE tabs SET deleted_at = '2026-12-15 13:00:00', durum = 'acik' WHERE id = 't2'", "t2:acik"},
      // The payment screen's customer sheet shows the customer bound to the bill.
      {"useTab (bound customer)", [](Ctx& c) { return satirlar(useTab(c, "t1"), {"id", "musteri_id"}); }, "t1:mu1",
       "UPDATE tabs SET musteri_id = 'mu2' WHERE id = 't1'", "t1:mu2"},
      {"useTabItems", [](Ctx& c) { return kalemler(useTabItems(c, "t1")); }, "k1:Şeker=Az|k3:",
       "UPDATE order_items SET durum = 'iptal' WHERE id = 'k1'", "k3:"},
      // A receipt's scope names the send batches it covers: the payment
      // screen leaves their lines out of what is still to pay.
      {"useTabItems (send batch)",
       [](Ctx& c) {
         std::string o;
         for (const auto& k : useTabItems(c, "t1").data) o += k.gonderimId.value_or("-") + ";";
         return o;
       },
       "-;-;", "UPDATE order_items SET gonderim_id = 'g7' WHERE id = 'k1'", "g7;-;"},
      {"useAcikTabvelaSayisi", [](Ctx& c) { return std::to_string(useAcikTabvelaSayisi(c)); }, "1",
       "INSERT INTO tabs (id, business_id, durum) VALUES ('t9', 'b1', 'acik')", "2"},
      // The bound customer arrives later than the bill: the join follows it.
      {"useTabMusteri", [](Ctx& c) { return satirlar(useTabMusteri(c, "t1"), {"musteri_id", "serbest_ad", "m_ad"}); },
       "mu1:Serbest:-", "INSERT INTO musteriler (id, business_id, ad) VALUES ('mu1', 'b1', 'Kemal')",
       "mu1:Serbest:Kemal"},
      {"useIadeler", [](Ctx& c) { return satirlar(useIadeler(c, "t2"), {"id", "geri_verilen"}); }, "r1:10000",
       "INSERT INTO payments (id, business_id, tab_id, tutar) VALUES ('o5', 'b1', 'r1', -500)", "r1:10500"},
      {"useIadeEdilenAdetler", [](Ctx& c) { return satirlar(useIadeEdilenAdetler(c, "t2"), {"iade_of", "adet"}); },
       "k2:1", "UPDATE order_items SET miktar = -2 WHERE id = 'rk1'", "k2:2"},
      {"useIadeDokumu", [](Ctx& c) { return satirlar(useIadeDokumu(c, "t2"), {"urun_ad", "miktar"}); }, "Kebap:1",
       "UPDATE order_items SET miktar = 3 WHERE id = 'k2'", "Kebap:3"},
      {"useServisDevamKalemleri",
       [](Ctx& c) { return satirlar(useServisDevamKalemleri(c), {"tab_id", "ad", "servis_sira", "adet"}); },
       "t1:Demli Çay:1:2", "UPDATE products SET uretim_ad = '' WHERE id = 'p1'", "t1:Çay:1:2"},
      {"useKomboUretimAdlari",
       [](Ctx& c) {
         std::string o;
         for (const auto& [id, ad] : useKomboUretimAdlari(c)) o += id + "=" + ad + ";";
         return o;
       },
       "k3=Menü Üretim;", "UPDATE products SET uretim_ad = 'Yeni' WHERE id = 'p2'", "k3=Yeni;"},
      {"useOdemeliAcikTabvelalar",
       [](Ctx& c) { return satirlar(useOdemeliAcikTabvelalar(c), {"id", "masa_ad", "odenen"}); }, "t1:Masa 1:1500",
       "UPDATE tables_ SET ad = 'Bahçe 1' WHERE id = 'm1'", "t1:Bahçe 1:1500"},
      // A member without a role may take a bill over; kitchen staff may not.
      {"useDevirPersoneli", [](Ctx& c) { return satirlar(useDevirPersoneli(c), {"user_id"}); }, "u1|u3",
       "UPDATE business_members SET aktif = 0 WHERE user_id = 'u1'", "u3"},
  });
}

// The typed rows name only columns their read gives, each read as the table
// stores it.
TEST(TipliSatirlar, TheirFieldsAreColumnsOfTheirReads) {
  EXPECT_EQ(tanim::alanUyumsuzluklari<TabKalemi>(TAB_ITEMS), std::vector<std::string>{});
  EXPECT_EQ(tanim::alanUyumsuzluklari<Masa>(TABLES), std::vector<std::string>{});
  EXPECT_EQ(tanim::alanUyumsuzluklari<Tab>(TAB), std::vector<std::string>{});
}

TEST(TabKalemi, ReadsItsColumnsAsTheRowHoldsThem) {
  const TabKalemi t(cevrimici::satirYap({"urun_ad", "birim_fiyat", "miktar", "koltuk"},
                                        {std::string("Çay"), std::string("x"), 2.5, int64_t{2}}));
  EXPECT_EQ(t.urunAd, "Çay");
  EXPECT_EQ(t.birimFiyat, std::nullopt);  // text in a number's column reads as none, as Satir::sayi reads it
  EXPECT_EQ(t.miktar, Deger(2.5));
  EXPECT_EQ(t.adet(), 2.5);
  EXPECT_EQ(t.koltuk, 2);
  EXPECT_EQ(t.id, std::nullopt);
  EXPECT_EQ(TabKalemi(cevrimici::satirYap({"miktar"}, {Deger{}})).adet(), 1);
}

}  // namespace
}  // namespace tabvela::data::kanca_test
