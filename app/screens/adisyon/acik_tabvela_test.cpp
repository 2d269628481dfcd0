// The bill screen rendered natively over a local database: a table opened
// and left stores nothing; products, the keypad and the totals; the routes'
// not-found states; a paid counter sale renews itself.
#include <gtest/gtest.h>

#include "app/base/saat.h"
#include "app/base/tarih.h"
#include "app/data/hub/kaynak.h"
#include "app/data/adisyon/kalem_islemleri.h"
#include "app/data/kanca/isletme.h"
#include "app/data/yerel/yerel_db.h"
#include "app/host/test_host.h"
#include "app/screens/adisyon/ekran_testi.h"
#include "app/screens/adisyon/tus_takimi.h"
#include "app/ui/eleman.h"
#include "app/ui/onay.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::screens::adisyon {
namespace {

using namespace ui;

// Plain substring search over the rendered HTML, case and markup included. That is why some checks
// quote the neighbouring tags: ">Öde<" matches the button without an amount, while "Öde" alone
// would also match ">Öde · 770,00 ₺<".
bool var(const std::string& html, const std::string& s) { return html.find(s) != std::string::npos; }

// Fixture for the tests below: business b1 with one table and two products. Prices are whole
// kuruş, so 2500 is shown as 25,00 ₺. The two products differ in VAT rate and station, which lets
// a test tell the rates apart on a mixed bill.
class AdisyonEkrani : public test::EkranTesti {
 protected:
  // The base setup has to run first, because the inserts go into the local database the tests
  // share with the screen. A test that needs more rows adds them at its own start, before it
  // builds a host, so the first render already sees them.
  void SetUp() override {
    EkranTesti::SetUp();
    data::yerelDb()->yakalamadan([](data::Islem& t) {
      t.execute("INSERT INTO tables_ (id, business_id, ad) VALUES ('m1', 'b1', 'Masa 1')");
      t.execute("INSERT INTO products (id, business_id, ad, fiyat, kdv_orani, prep_station, aktif, tip) VALUES"
                " ('p-cay', 'b1', 'Çay', 2500, 10, 'bar', 1, 'urun'),"
                " ('p-tost', 'b1', 'Tost', 6000, 20, 'mutfak', 1, 'urun')");
    });
  }
};

// The counts are taken straight from the database, since an empty bill on screen would look the
// same whether or not a row had been written.
TEST_F(AdisyonEkrani, AFreeTableOpenedAndLeftStoresNothing) {
  {
    // The host lives in its own block so that it is destroyed before the counts below. They
    // therefore cover leaving the screen as well as opening it.
    host::TestHost h(yigin("/masa/m1"));
    EXPECT_TRUE(var(h.html(), "Henüz kalem yok.")) << h.html();
    EXPECT_TRUE(var(h.html(), "Sağdaki ürünlere dokun."));
    EXPECT_TRUE(var(h.html(), ">Masa 1<"));
  }
  EXPECT_EQ(say("SELECT count(*) AS n FROM tabs"), 0);
  EXPECT_EQ(say("SELECT count(*) AS n FROM order_items"), 0);

  // m9 was never inserted, so the route has an id but no table to show. The way back to the tables
  // must be offered along with the message.
  host::TestHost yok(yigin("/masa/m9"));
  EXPECT_TRUE(var(yok.html(), "Bu masa bu işletmede bulunamadı.")) << yok.html();
  EXPECT_TRUE(var(yok.html(), "Masalara dön"));
  // For a bar account the path holds a bill id instead of a table id; "yok" matches no stored
  // bill.
  host::TestHost hesap(yigin("/bar/yok"));
  EXPECT_TRUE(var(hesap.html(), "Bu hesap bulunamadı.")) << hesap.html();
}

// Follows one bill from the first tap to its totals, then through making everything complimentary
// and back, and finally into a second host.
TEST_F(AdisyonEkrani, ProductsAndTheKeypadFillTheBillAndItsTotals) {
  host::TestHost h(yigin("/masa/m1"));
  h.tikla("data-urun=\"p-cay\"");
  h.tikla("data-urun=\"p-cay\"");
  // The first tap creates the bill and the second must find it again. A count of 2 would mean the
  // screen opened a new bill for each tap.
  EXPECT_EQ(say("SELECT count(*) AS n FROM tabs WHERE table_id = 'm1' AND durum = 'acik' AND tip = 'masa'"), 1);
  // The two taps are two stored rows; the bill groups equal lines for display only.
  EXPECT_TRUE(var(h.html(), "2 × Çay")) << h.html();

  // The keypad starts collapsed for tables; 1 then 2 makes 12 of the next product.
  EXPECT_TRUE(var(h.html(), "Tuş takımı kapalı"));
  h.tikla("adisyon-tus-baslik");
  EXPECT_TRUE(var(h.html(), "Miktar gir, ürüne dokun"));
  // Digits are appended, not added: 1 then 2 reads as 12, not 3.
  h.tikla("data-tus=\"1\"");
  h.tikla("data-tus=\"2\"");
  EXPECT_TRUE(var(h.html(), "12× sonraki ürün — C ile iptal"));
  h.tikla("data-urun=\"p-tost\"");
  EXPECT_TRUE(var(h.html(), "12 × Tost"));
  EXPECT_TRUE(var(h.html(), "Miktar gir, ürüne dokun")) << "the quantity applies to one product only";
  // One row is stored per unit, so 2 teas and 12 toasts make 14 rows although the bill shows two
  // lines.
  EXPECT_EQ(say("SELECT count(*) AS n FROM order_items"), 14);
  EXPECT_EQ(say("SELECT count(*) AS n FROM tabs"), 1);

  // 2 × 25 + 12 × 60 = 770 ₺; VAT contained per rate.
  const std::string s = h.html();
  // In kuruş: 2 × 2500 = 5000 and 12 × 6000 = 72000, together 77000. The prices already contain
  // VAT, so nothing is added on top, and each of the two rates gets its own line.
  EXPECT_TRUE(var(s, "770,00 ₺")) << s;
  EXPECT_TRUE(var(s, "İçindeki KDV %10"));
  EXPECT_TRUE(var(s, "İçindeki KDV %20"));
  EXPECT_TRUE(var(s, ">Öde · 770,00 ₺<")) << s;
  // With nothing deducted a subtotal would only repeat the total, so it is absent here and appears
  // once lines become complimentary.
  EXPECT_FALSE(var(s, "Ara toplam"));

  // Everything complimentary: nothing to pay, no VAT, "Öde" without an amount.
  std::vector<std::string> hepsi;
  // Collects the id of each stored unit, all 14 of them, because the call below works on rows and
  // not on the grouped lines of the bill.
  for (const auto& r : data::yerelDb()->getAll("SELECT id FROM order_items")) hepsi.push_back(*r.metin("id"));
  // Called on the data layer directly, so the rights check of the screen plays no part here. The
  // row sheet test covers what the screen offers.
  data::adisyon::setItemsIkram(hepsi, true, {"b1", std::string("u1"), std::nullopt, std::nullopt});
  // The write came from outside the screen; the host has to run its pending work before the HTML
  // reflects it.
  h.calis();
  const std::string ikram = h.html();
  EXPECT_TRUE(var(ikram, "İkram (14 kalem)")) << ikram;
  EXPECT_TRUE(var(ikram, "Ara toplam"));
  EXPECT_TRUE(var(ikram, ">Öde<"));
  EXPECT_FALSE(var(ikram, "İçindeki KDV"));
  // Undone so that the reopened bill below is compared in its ordinary state, with the lines
  // grouped as at the start.
  data::adisyon::setItemsIkram(hepsi, false, {"b1", std::string("u1"), std::nullopt, std::nullopt});

  // Coming back to the table shows the same bill.
  host::TestHost geri(yigin("/masa/m1"));
  // A new host shares no screen state with the first one, so these lines can come only from the
  // database.
  EXPECT_TRUE(var(geri.html(), "2 × Çay")) << geri.html();
  EXPECT_TRUE(var(geri.html(), "12 × Tost"));
}

// The row sheet: its facts and quantity; a member whose rights are not
// known (no stored copy, no backend) is refused a removal and the lines stay.
TEST_F(AdisyonEkrani, ARowSheetRefusesARemovalWithoutTheRight) {
  host::TestHost h(yigin("/masa/m1"));
  h.tikla("data-urun=\"p-cay\"");
  h.tikla("data-urun=\"p-cay\"");
  // The mark has no value, so it matches a bill row whatever its key is. The assertion stops the
  // test here if no row was hit, as the checks that follow all read the opened sheet.
  ASSERT_TRUE(h.tikla("data-satir="));
  const std::string s = h.html();
  EXPECT_TRUE(var(s, "Birim fiyat")) << s;
  EXPECT_TRUE(var(s, "Miktar · 2"));
  // The sheet acts on the whole group, so the label carries its count: two tapped teas give "2
  // adedin hepsini".
  EXPECT_TRUE(var(s, "2 adedin hepsini kaldır"));
  EXPECT_FALSE(var(s, "İkram yap")) << "complimentary needs its key";
  // The removal stays offered and is refused on tapping, unlike the complimentary action above,
  // which is not shown at all without its right.
  ASSERT_TRUE(h.tikla("data-eylem=\"2 adedin hepsini kaldır\""));
  EXPECT_TRUE(var(h.html(), "İptal yetkin yok")) << h.html();
  EXPECT_TRUE(var(h.html(), "Mutfağa/bara düşmüş kalemi yalnız yetkili iptal edebilir. Yöneticini çağır."));
  // A removal would mark the rows 'iptal' and not delete them, so the check filters on the state;
  // a plain count would still be 2 after a removal.
  EXPECT_EQ(say("SELECT count(*) AS n FROM order_items WHERE durum <> 'iptal'"), 2);
  // The refused attempt must leave no entry in the log either.
  EXPECT_EQ(say("SELECT count(*) AS n FROM islem_log"), 0);
}

TEST_F(AdisyonEkrani, APaidCounterSaleGivesWayToAFreshOne) {
  // The id in the route becomes the id of the bill, but only as a proposal: the row is written
  // with the first product, as the count below shows.
  host::TestHost h(yigin("/satis?yeni=s1"));
  h.tikla("data-urun=\"p-cay\"");
  EXPECT_EQ(say("SELECT count(*) AS n FROM tabs WHERE id = 's1' AND tip = 'dogrudan'"), 1);
  EXPECT_TRUE(var(h.html(), "1 × Çay"));
  // Stands in for the payment: the screen only needs to see its bill become 'kapali', whoever
  // closed it.
  data::yerelDb()->execute("UPDATE tabs SET durum = 'kapali' WHERE id = 's1'");
  h.calis();
  EXPECT_TRUE(var(h.html(), "Henüz kalem yok.")) << h.html();
  h.tikla("data-urun=\"p-tost\"");
  // The fresh bill must take an id of its own. Reusing s1 from the route would put the new toast
  // on the closed sale.
  EXPECT_EQ(say("SELECT count(*) AS n FROM tabs WHERE durum = 'acik' AND id <> 's1'"), 1);
  // The closed sale keeps just its tea, so the toast went to the new bill.
  EXPECT_EQ(say("SELECT count(*) AS n FROM order_items WHERE tab_id = 's1'"), 1);
}

// Covers a product with option groups: which groups are offered, how several units are configured
// in one sheet, and which rows are stored on adding.
TEST_F(AdisyonEkrani, TheOptionSheetAddsEachIncludedUnitWithItsOptionRows) {
  data::yerelDb()->yakalamadan([](data::Islem& t) {
    // g1 demands exactly one choice, g2 is optional with no upper bound (max_secim NULL), and g3
    // is active itself but gets only an inactive option below.
    t.execute("INSERT INTO modifier_gruplari (id, business_id, ad, min_secim, max_secim, sira, aktif) VALUES"
              " ('g1', 'b1', 'Peynir', 1, 1, 0, 1), ('g2', 'b1', 'Ekstra', 0, NULL, 1, 1), ('g3', 'b1', 'Boş', 0, 1, 2, 1)");
    t.execute("INSERT INTO modifier_secenekleri (id, business_id, grup_id, ad, fiyat_farki, varsayilan, sira, aktif) VALUES"
              " ('o1', 'b1', 'g1', 'Kaşar', 500, 0, 0, 1), ('o2', 'b1', 'g1', 'Beyaz', 0, 1, 1, 1),"
              " ('o3', 'b1', 'g2', 'Sucuk', 1500, 0, 0, 1), ('o4', 'b1', 'g3', 'Pasif', 0, 0, 0, 0)");
    // Four links for two usable groups: l3 leads to the group without an active option, and l4
    // links g1 a second time.
    t.execute("INSERT INTO urun_modifier_gruplari (id, business_id, product_id, grup_id, sira) VALUES"
              " ('l1', 'b1', 'p-tost', 'g1', 0), ('l2', 'b1', 'p-tost', 'g2', 1), ('l3', 'b1', 'p-tost', 'g3', 2),"
              " ('l4', 'b1', 'p-tost', 'g1', 3)");
  });
  host::TestHost h(yigin("/masa/m1"));
  h.tikla("data-urun=\"p-tost\"");
  const std::string acik = h.html();
  ASSERT_TRUE(var(acik, "Seçenekleri belirle, sepete ekle")) << acik;
  EXPECT_TRUE(var(acik, "★ Peynir"));
  EXPECT_TRUE(var(acik, "1 / 2")) << "a group without an active option is left out, a repeated link counted once";
  EXPECT_TRUE(var(acik, "Peynir: Beyaz")) << "a new unit starts with the defaults";
  EXPECT_EQ(say("SELECT count(*) AS n FROM order_items"), 0);

  // A second unit with Kaşar; the first one left out.
  h.tikla("Farklı seçeneklerle ekle");
  // The tap acts on the unit just added. The first one keeps its default Beyaz, so the sheet now
  // holds two different units.
  h.tikla("data-secenek=\"o1\"");
  EXPECT_TRUE(var(h.html(), "Peynir: Kaşar"));
  EXPECT_TRUE(var(h.html(), "Tabvelaya ekle (2)"));
  // Switches the first unit off without deleting it. The button counts included units only, so
  // "(2)" goes and the plain label returns.
  h.tikla("aria-label=\"Kalem 1\"");
  EXPECT_TRUE(var(h.html(), ">Tabvelaya ekle<")) << h.html();
  h.tikla(">Tabvelaya ekle<");
  EXPECT_FALSE(var(h.html(), "Seçenekleri belirle, sepete ekle"));
  EXPECT_TRUE(var(h.html(), "1 × Tost")) << h.html();
  EXPECT_TRUE(var(h.html(), "+ Kaşar"));
  // Rows without a parent are the products themselves. One row means that the excluded unit was
  // not written.
  EXPECT_EQ(say("SELECT count(*) AS n FROM order_items WHERE modifier_parent_id IS NULL"), 1);
  // A chosen option becomes a row of its own, with its surcharge as the price and a link to the
  // product row it belongs to.
  EXPECT_EQ(say("SELECT count(*) AS n FROM order_items WHERE urun_ad = 'Kaşar' AND birim_fiyat = 500"
                " AND modifier_parent_id IS NOT NULL"), 1);
  // 6000 for the toast plus 500 for Kaşar makes 6500 kuruş.
  EXPECT_TRUE(var(h.html(), "65,00 ₺"));
}

// The catalogue behind the sheets of a product tap: a combo with a fixed
// and a chosen slot, a choice group, an open-price product, one with
// production instructions, and the cases a tap refuses.
void katalogEkle() {
  data::yerelDb()->yakalamadan([](data::Islem& t) {
    t.execute("INSERT INTO products (id, business_id, ad, fiyat, kdv_orani, prep_station, aktif, tip, fiyat_tipi,"
              " secim_min, secim_max, fiyat_kipi, servis_sira, combo_stok_sayac, tek_basina_satilmaz) VALUES"
              " ('p-menu', 'b1', 'Menü', 20000, 10, 'yok', 1, 'combo', NULL, NULL, NULL, NULL, NULL, 0, 0),"
              " ('p-burger', 'b1', 'Burger', 15000, 10, 'mutfak', 1, 'urun', NULL, NULL, NULL, NULL, NULL, 0, 1),"
              " ('p-kola', 'b1', 'Kola', 4000, 20, 'bar', 1, 'urun', NULL, NULL, NULL, NULL, NULL, 0, 0),"
              " ('p-ayran', 'b1', 'Ayran', 3000, 10, 'bar', 1, 'urun', NULL, NULL, NULL, NULL, NULL, 1, 0),"
              " ('p-tatli', 'b1', 'Tatlı seç', 0, 10, 'mutfak', 1, 'grup', NULL, 1, 1, 'sabit', 3, 0, 0),"
              " ('p-sutlac', 'b1', 'Sütlaç', 5000, 10, 'mutfak', 1, 'urun', NULL, NULL, NULL, NULL, NULL, 0, 0),"
              " ('p-kunefe', 'b1', 'Künefe', 9000, 10, 'mutfak', 1, 'urun', NULL, NULL, NULL, NULL, NULL, 0, 0),"
              " ('p-bos-grup', 'b1', 'Boş grup', 0, 10, 'mutfak', 1, 'grup', NULL, NULL, NULL, NULL, NULL, 0, 0),"
              " ('p-bos-menu', 'b1', 'Boş menü', 10000, 10, 'yok', 1, 'combo', NULL, NULL, NULL, NULL, NULL, 0, 0),"
              " ('p-ayran-menu', 'b1', 'Ayranlı menü', 10000, 10, 'yok', 1, 'combo', NULL, NULL, NULL, NULL, NULL, 0, 0),"
              " ('p-acik', 'b1', 'Serbest', 0, 10, 'mutfak', 1, 'urun', 'acik', NULL, NULL, NULL, NULL, 0, 0),"
              " ('p-kofte', 'b1', 'Köfte', 12000, 10, 'mutfak', 1, 'urun', NULL, NULL, NULL, NULL, NULL, 0, 0)");
    // Both slots of p-menu demand exactly one choice. p-ayran-menu has a single slot, whose one
    // option is sold out through the limit below; p-bos-menu gets no slot at all.
    t.execute("INSERT INTO combo_bilesenleri (id, business_id, combo_product_id, ad, min_secim, max_secim, sira, aktif)"
              " VALUES ('s-ana', 'b1', 'p-menu', 'Ana yemek', 1, 1, 0, 1), ('s-icecek', 'b1', 'p-menu', 'İçecek', 1, 1, 1, 1),"
              " ('s-yalniz', 'b1', 'p-ayran-menu', 'İçecek', 1, 1, 0, 1)");
    // One table serves two purposes: a row with bilesen_id is a choice in a combo slot, a row with
    // grup_product_id is a member of a choice group. The other column stays NULL.
    t.execute("INSERT INTO combo_secenekleri (id, business_id, bilesen_id, grup_product_id, product_id, fiyat_farki,"
              " varsayilan, sira, aktif) VALUES"
              " ('c-burger', 'b1', 's-ana', NULL, 'p-burger', 0, 0, 0, 1),"
              " ('c-kola', 'b1', 's-icecek', NULL, 'p-kola', 500, 0, 0, 1),"
              " ('c-ayran', 'b1', 's-icecek', NULL, 'p-ayran', 0, 0, 1, 1),"
              " ('c-yalniz', 'b1', 's-yalniz', NULL, 'p-ayran', 0, 0, 0, 1),"
              " ('u-sutlac', 'b1', NULL, 'p-tatli', 'p-sutlac', 1000, 1, 0, 1),"
              " ('u-kunefe', 'b1', NULL, 'p-tatli', 'p-kunefe', 2500, 0, 1, 1)");
    // A limit of 0 leaves nothing to sell from the start, which makes Ayran sold out without any
    // sale having to be recorded.
    t.execute("INSERT INTO satis_sinirlari (id, business_id, product_id, sinir, baslangic) VALUES"
              " ('l1', 'b1', 'p-ayran', 0, '2026-01-01 00:00:00')");
    // t-pisme accepts one choice ('tek') and carries the flag that ends up in the stored line.
    // t-bos is active but has only an inactive choice, so it must not be shown.
    t.execute("INSERT INTO uretim_talimatlari (id, business_id, ad, tip, aktif, sira, diyez) VALUES"
              " ('t-pisme', 'b1', 'Pişme', 'tek', 1, 0, 1), ('t-bos', 'b1', 'Boş', 'tek', 1, 1, 0)");
    t.execute("INSERT INTO uretim_talimat_secenekleri (id, business_id, talimat_id, ad, aktif, sira) VALUES"
              " ('ts-az', 'b1', 't-pisme', 'Az pişmiş', 1, 0), ('ts-cok', 'b1', 't-pisme', 'Çok pişmiş', 1, 1),"
              " ('ts-pasif', 'b1', 't-bos', 'Pasif', 0, 0)");
    t.execute("INSERT INTO urun_talimat_baglari (id, business_id, product_id, talimat_id) VALUES"
              " ('b-1', 'b1', 'p-kofte', 't-pisme'), ('b-2', 'b1', 'p-kofte', 't-bos')");
  });
}

TEST_F(AdisyonEkrani, ATapOpensTheSheetItsProductNeedsOrSaysWhyItCannot) {
  katalogEkle();
  struct D {
    const char* urun;
    const char* beklenen;
  };
  // The first four cases open a sheet. The last three are refused with a message: a group without
  // members, a combo without slots, and a combo whose only slot has nothing left to choose.
  const D durumlar[] = {
      {"p-menu", "menüye dahil"},
      {"p-tatli", "Üyelerden seç — birini seç"},
      {"p-acik", "Bu ürünün fiyatı satış anında girilir."},
      {"p-kofte", "Hazırlık talimatı — mutfağa gider, fiyata dokunmaz."},
      {"p-bos-grup", "Bu grubun üyeleri henüz tanımlanmamış (Ürün Listesi)."},
      {"p-bos-menu", "Bu menünün bileşenleri henüz tanımlanmamış (Menü ekranı)."},
      {"p-ayran-menu", "Ayranlı menü: “İçecek” bileşeninin hiçbir seçeneği kalmadı."},
  };
  for (const auto& d : durumlar) {
    SCOPED_TRACE(d.urun);
    // A fresh host for each case, so that a sheet left open by one product cannot cover the next
    // tap.
    host::TestHost h(yigin("/masa/m1"));
    h.tikla(std::string("data-urun=\"") + d.urun + "\"");
    EXPECT_TRUE(var(h.html(), d.beklenen)) << h.html();
  }
  EXPECT_EQ(say("SELECT count(*) AS n FROM order_items"), 0) << "no sheet adds by itself on opening";
  EXPECT_EQ(say("SELECT count(*) AS n FROM tabs"), 0);
}

// Burger is the only option of its required slot and is settled on opening; only the drink is
// missing. Picking it completes the combo, and the sheet then adds the combo after a short delay
// without a button.
TEST_F(AdisyonEkrani, ACompletedComboAddsItselfAndItsPartsAddUpToItsPrice) {
  katalogEkle();
  host::TestHost h(yigin("/masa/m1"));
  h.tikla("data-urun=\"p-menu\"");
  ASSERT_TRUE(var(h.html(), "İçecek seçilmedi")) << h.html();
  EXPECT_TRUE(var(h.html(), "Ayran · BİTTİ")) << "a choice whose limit ran out is marked";
  h.tikla("Ayran · BİTTİ");
  EXPECT_TRUE(var(h.html(), "İçecek seçilmedi")) << "a sold-out choice cannot be picked";
  h.tikla("Kola +5");
  // The menu price of 20000 plus the 500 extra for Kola makes 20500 kuruş. Kola's own price of
  // 4000 does not count inside the combo.
  EXPECT_TRUE(var(h.html(), "205,00 ₺")) << h.html();
  EXPECT_EQ(say("SELECT count(*) AS n FROM order_items"), 0);
  // One millisecond short of the 350 ms delay nothing may be stored yet; the next step of 1 ms
  // crosses it. Changing the delay in the screen means changing both steps.
  h.ilerlet(349);
  EXPECT_EQ(say("SELECT count(*) AS n FROM order_items"), 0);
  h.ilerlet(1);
  EXPECT_EQ(say("SELECT count(*) AS n FROM order_items WHERE combo_ad = 'Menü'"), 3) << h.html();
  // The stored rows must add up to the combo price exactly. The list prices of the parts, 15000 +
  // 4000 = 19000, would not.
  EXPECT_EQ(say("SELECT sum(birim_fiyat) AS n FROM order_items"), 20500);
  // The combo itself has station 'yok', yet its drink has to reach the bar, so the part keeps its
  // own station.
  EXPECT_EQ(say("SELECT count(*) AS n FROM order_items WHERE urun_ad = 'Kola' AND prep_station = 'bar'"), 1);
  EXPECT_FALSE(var(h.html(), "İçecek seçilmedi")) << "the sheet closed";
  EXPECT_TRUE(var(h.html(), "· Burger"));
  EXPECT_TRUE(var(h.html(), "205,00 ₺"));
}

TEST_F(AdisyonEkrani, ChoiceMembersOpenPriceAndInstructionsEachAddWhatWasChosen) {
  katalogEkle();
  host::TestHost h(yigin("/masa/m1"));
  // A choice group in fixed-price mode: each chosen member at its extra, on the group's course.
  h.tikla("data-urun=\"p-tatli\"");
  // The label shows the member's extra, 2500 kuruş, as "25". Künefe's own price of 9000 is not
  // used in this mode, as the stored price below confirms.
  h.tikla("Künefe · 25");
  h.tikla(">Tabvelaya ekle<");
  EXPECT_EQ(say("SELECT count(*) AS n FROM order_items WHERE urun_ad = 'Künefe' AND birim_fiyat = 2500"), 1) << h.html();
  EXPECT_EQ(say("SELECT count(*) AS n FROM order_items WHERE urun_ad = 'Sütlaç'"), 0) << "single-select: the pick replaced the default";

  // An open price: nothing at or below 0, then the typed price.
  h.tikla("data-urun=\"p-acik\"");
  // The input is looked up again for each event instead of keeping its id, because typing renders
  // the sheet anew.
  h.olay(h.hid("input", "placeholder=\"0,00\""), {.tur = "input", .deger = "0"});
  // The apostrophe may be written as an entity in the HTML, so either spelling is accepted.
  EXPECT_TRUE(var(h.html(), "0&#39;dan büyük bir fiyat gir.") || var(h.html(), "0'dan büyük bir fiyat gir.")) << h.html();
  // The decimal comma is read as such: "12,50" becomes 1250 kuruş.
  h.olay(h.hid("input", "placeholder=\"0,00\""), {.tur = "input", .deger = "12,50"});
  EXPECT_TRUE(var(h.html(), "Tabvelaya ekle · 12,50 ₺")) << h.html();
  h.tikla("Tabvelaya ekle · 12,50 ₺");
  EXPECT_EQ(say("SELECT count(*) AS n FROM order_items WHERE urun_ad = 'Serbest' AND birim_fiyat = 1250"), 1);

  // An instruction folded onto the line, priced 0, flagged.
  h.tikla("data-urun=\"p-kofte\"");
  EXPECT_FALSE(var(h.html(), "Pasif")) << "an instruction without an active choice is left out";
  h.tikla(">Az pişmiş<");
  // The instruction allows one choice, so this second tap replaces "Az pişmiş" and does not add to
  // it; the JSON below holds one entry.
  h.tikla(">Çok pişmiş<");
  h.tikla(">Tabvelaya ekle<");
  const auto k = data::yerelDb()->getAll("SELECT secimler, birim_fiyat FROM order_items WHERE urun_ad = 'Köfte'");
  ASSERT_EQ(k.size(), 1u);
  // Compared as exact text, so the order of the keys, here alphabetical, is part of what is
  // checked. A change in how the line is serialised shows up here.
  EXPECT_EQ(k[0].metin("secimler"), R"([{"diyez":true,"fiyat":0,"grup":"Pişme","secenek":"Çok pişmiş"}])");
  // The instruction leaves the product price of 12000 untouched.
  EXPECT_EQ(k[0].sayi("birim_fiyat"), 12000);
  EXPECT_TRUE(var(h.html(), "Pişme: Çok pişmiş"));
}

TEST_F(AdisyonEkrani, ALongPressSetsAndRemovesASaleLimit) {
  katalogEkle();
  host::TestHost h(yigin("/masa/m1"));
  const std::string ayran = "data-urun=\"p-ayran\"";
  // Replays what a finger does: press, hold for 450 ms, release, and the click that follows the
  // release. The id is looked up again for the release because the hold may have rendered the
  // screen anew.
  auto uzunBas = [&] {
    h.olay(h.hid("surukle", ayran), {.tur = "surukle", .asama = "basla"});
    h.ilerlet(450);
    h.olay(h.hid("surukle", ayran), {.tur = "surukle", .asama = "bitir"});
    h.tikla(ayran);  // the release's click is swallowed
  };
  uzunBas();
  ASSERT_TRUE(var(h.html(), "Şu an: kalan 0 / 0. Yeni sınır şu andan itibaren sayılır.")) << h.html();
  // The letter is dropped from the typed text, so "5a" sets a limit of 5.
  h.olay(h.hid("input", "placeholder=\"ör. 20\""), {.tur = "input", .deger = "5a"});
  h.tikla("Satış sınırını uygula");
  EXPECT_TRUE(var(h.html(), "Ayran için satış sınırı: 5")) << h.html();
  // The count starts with the new limit, so all 5 are left.
  EXPECT_TRUE(var(h.html(), "Kalan 5"));
  EXPECT_EQ(say("SELECT count(*) AS n FROM order_items"), 0) << "a long press adds nothing";
  uzunBas();
  h.tikla("Sınırı kaldır");
  EXPECT_TRUE(var(h.html(), "Ayran satış sınırı kaldırıldı")) << h.html();
  EXPECT_FALSE(var(h.html(), "Kalan ")) << "the removal row decides: the older limits are gone";
  h.tikla(ayran);
  // Exactly one row also proves that the click after the second long press was swallowed: with 5
  // left at that moment it would have added an Ayran, making two.
  EXPECT_EQ(say("SELECT count(*) AS n FROM order_items WHERE urun_ad = 'Ayran'"), 1);
}

// The device's default menu, published: its snapshot lays out the products.
TEST_F(AdisyonEkrani, ThePublishedMenuInForceLaysOutTheProductSide) {
  data::yerelDb()->yakalamadan([](data::Islem& t) {
    // The default configuration names the menu in force, and that switches the product side from
    // categories to the menu's screens.
    t.execute("INSERT INTO pos_yapilandirmalari (id, business_id, ad, varsayilan, menu_id) VALUES ('py', 'b1', 'Ana', 1, 'mn')");
    t.execute("INSERT INTO menuler (id, business_id, ad, aktif, sira) VALUES ('mn', 'b1', 'Gündüz', 1, 0)");
    t.execute("INSERT INTO menu_ekranlar (id, business_id, menu_id, ad, sira) VALUES ('taslak', 'b1', 'mn', 'Taslak', 0)");
    // The raw string needs its own delimiter J: the address in b3 contains a parenthesis followed
    // by a quote, which would end a plain raw string early.
    t.execute(R"J(INSERT INTO menu_yayin (id, business_id, menu_id, icerik) VALUES ('y', 'b1', 'mn', '{"ekranlar": [
      {"id": "e1", "ad": "İçecekler", "sira": 0, "butonlar": [
        {"id": "b1", "product_id": "p-cay", "sira": 1},
        {"id": "b2", "tip": "alt_ekran", "alt_ekran_id": "e2", "sira": 2},
        {"id": "b3", "tip": "web", "web_url": "javascript:alert(1)", "ad": "Site", "sira": 3},
        {"id": "b4", "product_id": "yok", "sira": 4}]},
      {"id": "e2", "ad": "Sıcaklar", "parent": "e1", "butonlar": [{"id": "b5", "product_id": "p-tost"}]},
      {"id": "e3", "ad": "Yönetim", "sira": 1, "yonetici_only": 1}]}'))J");
  });
  host::TestHost h(yigin("/masa/m1"));
  const std::string ilk = h.html();
  ASSERT_TRUE(var(ilk, ">İçecekler<")) << ilk;
  EXPECT_TRUE(var(ilk, "</svg></span>Yönetim<")) << "a lock of the icon set before the manager's screen";
  EXPECT_FALSE(var(ilk, "🔒"));
  EXPECT_FALSE(var(ilk, "Taslak")) << "the snapshot wins over the draft rows";
  EXPECT_FALSE(var(ilk, "Tümü")) << "no category tabs in menu mode";
  EXPECT_TRUE(var(ilk, "data-urun=\"p-cay\""));
  // Tost belongs to the sub-screen e2, and a screen draws only its own buttons.
  EXPECT_FALSE(var(ilk, "data-urun=\"p-tost\"")) << "another screen's product";
  EXPECT_FALSE(var(ilk, "data-menu-buton=\"b4\"")) << "a button whose product is missing is skipped";

  h.tikla("data-menu-buton=\"b3\"");
  EXPECT_TRUE(var(h.html(), "Bağlantı açılamadı: javascript:alert(1)")) << "only web addresses open";
  // The open message is cleared and the host run once, so that the next check cannot match or be
  // blocked by the previous message.
  ui::detay::onayKuyrugunuTemizle();
  h.calis();
  // The tab is visible to this member but does not open; the tap only brings the explanation.
  h.tikla("data-sekme=\"e3\"");
  EXPECT_TRUE(var(h.html(), "yalnızca yöneticiye açık")) << h.html();
  ui::detay::onayKuyrugunuTemizle();

  // A sub-screen that is not multi-select returns to its parent after a product.
  h.tikla("data-menu-buton=\"b2\"");
  ASSERT_TRUE(var(h.html(), "data-urun=\"p-tost\"")) << h.html();
  // The tap must both add the toast and leave e2. The tea button coming back and the toast button
  // going away show the return to e1.
  h.tikla("data-urun=\"p-tost\"");
  EXPECT_TRUE(var(h.html(), "1 × Tost"));
  EXPECT_TRUE(var(h.html(), "data-urun=\"p-cay\""));
  EXPECT_FALSE(var(h.html(), "data-urun=\"p-tost\""));
}

// The menu's colours, a sub-screen and back, the kinds whose feature is not
// offered yet, and a timed event that takes over when its time comes.
TEST_F(AdisyonEkrani, TheMenuInForceIsPaintedAndATimedEventSwitchesIt) {
  base::ZamanMs an = base::yerelZaman(2026, 8, 3, 11, 59);
  // The clock source reads the variable by reference, so assigning to it later moves the time for
  // the screen.
  base::saatKaynagiAyarla([&an] { return an; });
  // Restores the real clock however the test ends, including an early return from a failed
  // assertion. It is declared after the time variable and so destroyed before it, which keeps the
  // clock source from outliving what it refers to.
  struct SaatGeri {
    ~SaatGeri() { base::saatKaynagiAyarla({}); }
  } saatGeri;
  data::yerelDb()->yakalamadan([](data::Islem& t) {
    t.execute("INSERT INTO pos_yapilandirmalari (id, business_id, ad, varsayilan, menu_id) VALUES ('py', 'b1', 'Ana', 1, 'mn')");
    t.execute("INSERT INTO menuler (id, business_id, ad, aktif, sira) VALUES ('mn', 'b1', 'Gündüz', 1, 0),"
              " ('og', 'b1', 'Öğle', 1, 1)");
    t.execute("INSERT INTO menu_ekranlar (id, business_id, menu_id, ad, sira) VALUES ('oe', 'b1', 'og', 'Öğle ekranı', 0)");
    // The lunch menu gets draft rows only and no published snapshot; the last part of the test
    // depends on that.
    t.execute("INSERT INTO menu_butonlar (id, business_id, ekran_id, tip, product_id, sira) VALUES"
              " ('ob', 'b1', 'oe', 'urun', 'p-tost', 0)");
    // In force each day from 12:00 to 15:00, so the test starts one minute before it.
    t.execute("INSERT INTO zamanli_olaylar (id, business_id, ad, menu_id, baslangic_tarih, tum_gun, baslangic_saat,"
              " bitis_saat, gunler, aktif) VALUES ('z', 'b1', 'Öğle', 'og', '2026-01-01', 0, '12:00:00', '15:00:00',"
              " 'hergun', 1)");
    t.execute("INSERT INTO tanimli_indirimler (id, business_id, ad, tip, deger, aktif) VALUES"
              " ('i1', 'b1', 'Öğrenci', 'yuzde', 10, 1)");
    t.execute(R"J(INSERT INTO menu_yayin (id, business_id, menu_id, icerik) VALUES ('y', 'b1', 'mn', '{"ekranlar": [
      {"id": "e1", "ad": "İçecekler", "renk": "#d8dcf0", "arka_plan": true, "butonlar": [
        {"id": "b1", "product_id": "p-cay", "renk": "#3c4650", "arka_plan": true},
        {"id": "b2", "tip": "alt_ekran", "alt_ekran_id": "e2", "sira": 1},
        {"id": "b3", "tip": "indirim", "indirim_id": "i1", "sira": 2},
        {"id": "b4", "tip": "talimat", "talimat_id": "silinmis", "ad": "Az pişmiş", "sira": 3},
        {"id": "b5", "tip": "web", "web_url": "https://ornek.com.tr/", "sira": 4}]},
      {"id": "e2", "ad": "Sıcaklar", "parent": "e1", "renk": "mavi", "butonlar": [{"id": "b6", "product_id": "p-tost"}]}]}'))J");
  });
  host::TestHost h(yigin("/masa/m1"));
  const std::string ilk = h.html();
  ASSERT_TRUE(var(ilk, "data-menu-buton=\"b2\"")) << ilk;
  // Returns the opening tag around a mark, from the last '<' before it up to the next '>', or an
  // empty string if the mark is absent. Colours can then be checked on one element and not
  // anywhere in the page.
  auto etiketi = [](const std::string& html, const std::string& isaret) {
    const size_t i = html.find(isaret);
    if (i == std::string::npos) return std::string();
    const size_t bas = html.rfind('<', i);
    return html.substr(bas, html.find('>', i) - bas);
  };
  const std::string sekme = etiketi(ilk, "data-sekme=\"e1\"");
  EXPECT_TRUE(var(sekme, "background:#d8dcf0") && var(sekme, "color:#111318")) << "a filled tab, dark text: " << sekme;
  const std::string cay = etiketi(ilk, "data-urun=\"p-cay\"");
  EXPECT_TRUE(var(cay, "background:#3c4650") && var(cay, "color:#ffffff")) << "a filled button, white text: " << cay;
  EXPECT_FALSE(var(etiketi(ilk, "data-menu-buton=\"b3\""), "disabled")) << "a discount button applies its discount";
  // Button b3 has no name in the snapshot, so the name comes from the discount it points to.
  EXPECT_TRUE(var(ilk, ">Öğrenci<")) << "an action button is named after its target";
  EXPECT_TRUE(var(etiketi(ilk, "data-menu-buton=\"b5\""), "https://ornek.com.tr/"));

  h.tikla("data-menu-buton=\"b3\"");
  EXPECT_TRUE(var(h.html(), "İndirim yetkin yok.")) << "refused to a member without the discount right";
  EXPECT_EQ(say("SELECT count(*) AS n FROM tabs"), 0) << "and nothing is written";
  ui::detay::onayKuyrugunuTemizle();
  h.calis();
  // The snapshot still holds a button for an instruction that no longer exists. The button is
  // drawn under its own name, and the tap explains why nothing happens.
  h.tikla("data-menu-buton=\"b4\"");
  EXPECT_TRUE(var(h.html(), "Bu butonun üretim talimatı silinmiş.")) << h.html();
  ui::detay::onayKuyrugunuTemizle();
  h.calis();

  // A sub-screen: its products take its colour as their strip; "‹" goes back.
  h.tikla("data-menu-buton=\"b2\"");
  ASSERT_TRUE(var(h.html(), "‹ İçecekler")) << h.html();
  EXPECT_TRUE(var(etiketi(h.html(), "data-sekme=\"e1\""), "aria-pressed=\"true\"")) << "its main screen stays marked";
  const size_t tost = h.html().find("data-urun=\"p-tost\"");
  ASSERT_NE(tost, std::string::npos);
  // The search starts at the toast button, which has no colour itself. The snapshot gives e2 the
  // colour by name, "mavi", and it must arrive here as #3b6fe0.
  EXPECT_NE(h.html().find("background:#3b6fe0", tost), std::string::npos) << "the sub-screen's colour as the strip";
  h.tikla("data-menu-geri=\"e1\"");
  EXPECT_TRUE(var(h.html(), "data-urun=\"p-cay\""));
  EXPECT_FALSE(var(h.html(), "‹ İçecekler"));

  // 12:00: the lunch event's menu, never published, is drawn from its draft rows.
  an = base::yerelZaman(2026, 8, 3, 12, 0);
  // The wall clock and the host's timers are separate: the assignment above changes the time, and
  // this minute lets the screen notice it.
  h.ilerlet(60'000);
  EXPECT_TRUE(var(h.html(), ">Öğle ekranı<")) << h.html();
  EXPECT_FALSE(var(h.html(), "data-urun=\"p-cay\""));
  h.tikla("data-urun=\"p-tost\"");
  EXPECT_TRUE(var(h.html(), "1 × Tost")) << h.html();
}

// A write of this bill that the backend refused shows on the bill at once,
// with the inbox's words and the way to it: a payment refused on a bill
// closed elsewhere, a line, and a bill of this table that was refused and
// taken off the device; another table's refusal stays out.
TEST_F(AdisyonEkrani, ARefusedWriteOfTheBillShowsOnItAtOnce) {
  data::yerelDb()->yakalamadan([](data::Islem& t) {
    t.execute("INSERT INTO tables_ (id, business_id, ad) VALUES ('m2', 'b1', 'Masa 2')");
    t.execute("INSERT INTO tabs (id, business_id, table_id, durum, tip) VALUES ('t1', 'b1', 'm1', 'acik', 'masa')");
  });
  host::TestHost h(yigin("/masa/m1"));
  EXPECT_FALSE(var(h.html(), "hesap-redleri")) << h.html();
  // One refused write as the inbox stores it, along with the text expected on the bill.
  struct Red {
    const char* id, *tablo, *op, *kayit, *veri, *kod, *mesaj;
    const char* gorunen;  // what the notice says of it; nullptr: not on this bill
  };
  // Each row reaches the bill by another way: r1 by the bill's id, r2 by the table, r3 through the
  // refused bill of r2. r4 names another table, and r5 has a body that cannot be parsed and so
  // fits no bill. A server message is shown as it is for P0001; the two constraint codes get fixed
  // wording.
  const Red redler[] = {
      {"r1", "payments", "PUT", "p1", R"({"business_id":"b1","tab_id":"t1","tutar":6000})", "P0001",
       "Bu hesap başka bir cihazda kapatıldı; ödeme kaydedilmedi.", "Bu hesap başka bir cihazda kapatıldı; ödeme kaydedilmedi."},
      {"r2", "tabs", "PUT", "t-eski", R"({"business_id":"b1","table_id":"m1","durum":"acik"})", "23505", "dup",
       "Aynı kayıt sunucuda zaten var (çakışma)."},
      {"r3", "order_items", "PUT", "k1", R"({"business_id":"b1","tab_id":"t-eski","ad":"Çay"})", "23503", "fk",
       "Bağlı olduğu kayıt sunucuda yok."},
      {"r4", "tabs", "PUT", "t-baska", R"({"business_id":"b1","table_id":"m2"})", "23505", "dup", nullptr},
      {"r5", "order_items", "PUT", "k9", "{bozuk", "22P02", "Gövde kurulamadı", nullptr},
  };
  int adet = 0;
  for (const auto& r : redler) {
    data::yerelDb()->execute("INSERT INTO senkron_reddi (id, business_id, tablo, op, kayit_id, veri, hata_kod, hata_mesaj,"
                             " created_at) VALUES (?, 'b1', ?, ?, ?, ?, ?, ?, '2026-12-18 05:00:00')",
                             {r.id, r.tablo, r.op, r.kayit, r.veri, r.kod, r.mesaj});
    // Gives the open screen time to notice the new row; the bill is not reloaded between the
    // cases.
    h.ilerlet(50);
    // The expected count goes 1, 2, 3 and then stays at 3, so the last two rows also prove that
    // they do not raise it.
    if (r.gorunen) ++adet;
    const std::string html = h.html();
    if (adet == 0) continue;
    EXPECT_TRUE(var(html, std::to_string(adet) + " yazma reddedildi · kaydedilmedi")) << r.id << html;
    EXPECT_TRUE(var(html, "Reddedilen Yazmalar kutusunda duruyor")) << r.id;
    if (r.gorunen) EXPECT_TRUE(var(html, r.gorunen)) << r.id;
  }
  EXPECT_FALSE(var(h.html(), "Gövde kurulamadı")) << "another bill's refusal stays out";
  // The button leads to another route, so the HTML afterwards is that of the inbox screen.
  h.tikla("Kutuyu aç");
  EXPECT_TRUE(var(h.html(), "data-ekran=\"senkron-reddi\"")) << h.html();
}

// A payment refused because another device closed its bill comes back once
// that close has reached this device too: the table then shows a fresh bill,
// which still says what was refused at it; each table shows its own only.
TEST_F(AdisyonEkrani, APaymentRefusedOnABillClosedElsewhereStaysOnItsTable) {
  // Both bills are closed before any host opens, so neither table has an open bill to attach a
  // refusal to; the link must be found through the closed one.
  data::yerelDb()->yakalamadan([](data::Islem& t) {
    t.execute("INSERT INTO tables_ (id, business_id, ad) VALUES ('m2', 'b1', 'Masa 2')");
    t.execute("INSERT INTO tabs (id, business_id, table_id, durum, tip) VALUES ('t1', 'b1', 'm1', 'kapali', 'masa')");
    t.execute("INSERT INTO tabs (id, business_id, table_id, durum, tip) VALUES ('t2', 'b1', 'm2', 'kapali', 'masa')");
  });
  const char* mesaj = "Bu hesap başka bir cihazda kapatıldı; bu ödeme kaydedilmedi.";
  int i = 0;
  // The arguments sit in braces, which fixes their evaluation from left to right: ++i runs before
  // the next i, giving r1 with p1 and r2 with p2.
  for (const char* tab : {"t2", "t1"})
    data::yerelDb()->execute("INSERT INTO senkron_reddi (id, business_id, tablo, op, kayit_id, veri, hata_kod, hata_mesaj,"
                             " created_at) VALUES (?, 'b1', 'payments', 'PUT', ?, ?, 'P0001', ?, '2026-12-18 05:00:00')",
                             {"r" + std::to_string(++i), "p" + std::to_string(i),
                              std::string(R"({"business_id":"b1","tab_id":")") + tab + R"(","tutar":6000})", mesaj});
  host::TestHost h(yigin("/masa/m1"));
  h.ilerlet(50);
  // Two refusals are stored, so a count of 1 shows that the other table's was kept out.
  EXPECT_TRUE(var(h.html(), "1 yazma reddedildi · kaydedilmedi")) << h.html();
  EXPECT_TRUE(var(h.html(), mesaj));
  // Opened while the first host is still alive, over the same database; the other table must
  // likewise count one.
  host::TestHost oteki(yigin("/masa/m2"));
  oteki.ilerlet(50);
  EXPECT_TRUE(var(oteki.html(), "1 yazma reddedildi · kaydedilmedi")) << oteki.html();
}

}  // namespace
}  // namespace tabvela::screens::adisyon
