// The bill screen's menu buttons besides products, the guest count a
// product waits for, the grouped views and the pre-bill from a link,
// rendered natively over a local database.
#include <gtest/gtest.h>

#include "app/host/test_host.h"
#include "app/screens/adisyon/ekran_testi.h"
#include "app/screens/adisyon/menu_islemleri.h"
#include "app/screens/adisyon/profil_secimi.h"

namespace tabvela::screens::adisyon {
namespace {

using namespace ui;

bool icerir(const std::string& html, const std::string& s) { return html.find(s) != std::string::npos; }
// The aria-pressed value of the start tag that holds `yakin` ("" for none).
std::string basili(const std::string& html, const std::string& yakin) {
  const auto i = html.find(yakin);
  if (i == std::string::npos) return "";
  const std::string etiket = html.substr(i, html.find('>', i) - i);
  const auto a = etiket.find("aria-pressed=\"");
  return a == std::string::npos ? "" : etiket.substr(a + 14, etiket.find('"', a + 14) - a - 14);
}

class MenuGorunumEkrani : public test::EkranTesti {
 protected:
  void SetUp() override {
    EkranTesti::SetUp();
    data::yerelDb()->yakalamadan([](data::Islem& t) {
      t.execute("INSERT INTO tables_ (id, business_id, ad) VALUES ('m1', 'b1', 'Masa 1'), ('m2', 'b1', 'Masa 2')");
      t.execute("INSERT INTO products (id, business_id, ad, fiyat, kdv_orani, prep_station, aktif, tip, servis_sira,"
                " kisi_sayisina_bagli) VALUES"
                " ('p-cay', 'b1', 'Çay', 2500, 10, 'bar', 1, 'urun', 2, 0),"
                " ('p-corba', 'b1', 'Çorba', 6000, 10, 'mutfak', 1, 'urun', 1, 0),"
                " ('p-kuver', 'b1', 'Kuver', 1000, 10, 'yok', 1, 'urun', 0, 1)");
    });
  }
  std::string metin(const std::string& sql) { return data::yerelDb()->getAll(sql).at(0).metin("v").value_or("∅"); }
  // A default menu of one screen with the given buttons (JSON entries).
  static void menu(const std::string& butonlar) {
    data::yerelDb()->yakalamadan([&](data::Islem& t) {
      t.execute("INSERT INTO pos_yapilandirmalari (id, business_id, ad, varsayilan, menu_id) VALUES"
                " ('py', 'b1', 'Ana', 1, 'mn')");
      t.execute("INSERT INTO menuler (id, business_id, ad, aktif, sira) VALUES ('mn', 'b1', 'Gündüz', 1, 0)");
      t.execute("INSERT INTO menu_yayin (id, business_id, menu_id, icerik) VALUES ('y', 'b1', 'mn', '{\"ekranlar\": ["
                "{\"id\": \"e1\", \"ad\": \"Ana\", \"butonlar\": [{\"id\": \"bc\", \"product_id\": \"p-cay\"}, " +
                butonlar + "]}]}')");
    });
  }
};

// A profile button toggles the bill's profile, new lines take its list
// price, and a profile kept for later orders starts the next new bill.
TEST_F(MenuGorunumEkrani, TheProfileButtonTogglesTheBillsProfileAndItsPrices) {
  menu(R"({"id": "bp", "tip": "siparis_profili", "profil_id": "op-h", "sira": 1},
          {"id": "bx", "tip": "siparis_profili", "profil_id": "silinmis", "ad": "Eski", "sira": 2})");
  data::yerelDb()->yakalamadan([](data::Islem& t) {
    t.execute("INSERT INTO order_profilleri (id, business_id, ad, tip, fiyat_listesi_id, aktif, oncelik,"
              " sonraki_siparislerde) VALUES ('op-h', 'b1', 'Happy Hour', 'happyhour', 'fl', 1, 0, 1)");
    t.execute("INSERT INTO fiyat_listesi_kalem (id, business_id, liste_id, product_id, fiyat) VALUES"
              " ('fk', 'b1', 'fl', 'p-cay', 2000)");
  });
  {
    host::TestHost h(yigin("/masa/m1"));
    ASSERT_TRUE(icerir(h.html(), ">Happy Hour<")) << h.html();
    EXPECT_FALSE(icerir(h.html(), "data-fiyat-bandi")) << "no profile in force, no banner";
    EXPECT_TRUE(icerir(h.html(), ">25 ₺<"));
    h.tikla("data-urun=\"p-cay\"");
    h.tikla("data-menu-buton=\"bp\"");
    EXPECT_EQ(metin("SELECT order_profili_id AS v FROM tabs"), "op-h");
    // The product side says which prices apply and the buttons show them.
    EXPECT_TRUE(icerir(h.html(), "</svg></span>Happy Hour · indirimli fiyatlar geçerli<")) << h.html();
    EXPECT_TRUE(icerir(h.html(), ">20 ₺<"));
    EXPECT_FALSE(icerir(h.html(), ">25 ₺<"));
    h.tikla("data-urun=\"p-cay\"");
    EXPECT_EQ(say("SELECT count(*) AS n FROM order_items WHERE birim_fiyat = 2000"), 1) << "the new line only";
    EXPECT_EQ(say("SELECT count(*) AS n FROM order_items WHERE birim_fiyat = 2500"), 1) << "the first keeps its price";
    EXPECT_EQ(kaliciProfil("b1"), std::optional<std::string>("op-h"));

    h.tikla("data-menu-buton=\"bx\"");
    EXPECT_TRUE(icerir(h.html(), "Bu butonun sipariş profili silinmiş ya da pasif.")) << h.html();
    ui::detay::onayKuyrugunuTemizle();
    h.calis();

    // The chip names the stored profile; its sheet marks it.
    ASSERT_TRUE(h.tikla("kit-tek-satir\">Happy Hour<"));
    const std::string sayfa = h.html();
    EXPECT_TRUE(icerir(sayfa, "Bu tabvelanın fiyat profili")) << sayfa;
    EXPECT_TRUE(icerir(sayfa, "Bu tabvelaya sabitlenir"));
    EXPECT_TRUE(icerir(sayfa, "Saate göre çözülür (zamanlı olaylar geçerli)"));
    h.tikla("data-profil=\"op-h\"");
    EXPECT_EQ(metin("SELECT order_profili_id AS v FROM tabs"), "op-h");

    // The actions sheet offers the same choices, the stored one checked; "Otomatik" clears it.
    h.tikla(">Aksiyonlar<");
    const std::string aksiyon = h.html();
    ASSERT_TRUE(icerir(aksiyon, ">Sipariş profili<")) << aksiyon;
    EXPECT_TRUE(icerir(aksiyon, "Saate göre otomatik seçilir"));
    EXPECT_EQ(basili(aksiyon, "data-eylem=\"Happy Hour\""), "true") << aksiyon;
    EXPECT_EQ(basili(aksiyon, "data-eylem=\"Otomatik\""), "false");
    h.tikla("data-eylem=\"Otomatik\"");
    EXPECT_EQ(metin("SELECT order_profili_id AS v FROM tabs"), "∅");
    EXPECT_EQ(kaliciProfil("b1"), std::nullopt);
    EXPECT_FALSE(icerir(h.html(), "data-fiyat-bandi")) << h.html();
    h.tikla(">Aksiyonlar<");
    h.tikla("data-eylem=\"Happy Hour\"");
    EXPECT_EQ(metin("SELECT order_profili_id AS v FROM tabs"), "op-h");
    EXPECT_EQ(kaliciProfil("b1"), std::optional<std::string>("op-h"));
  }
  {
    // The next new bill of this device starts with the kept profile.
    host::TestHost h(yigin("/masa/m2"));
    h.tikla("data-urun=\"p-cay\"");
    EXPECT_EQ(metin("SELECT order_profili_id AS v FROM tabs WHERE table_id = 'm2'"), "op-h");
    EXPECT_EQ(say("SELECT count(*) AS n FROM order_items WHERE birim_fiyat = 2000"), 2);
    // Pressed again on a bill that has it: back to automatic, the kept one cleared.
    h.tikla("data-menu-buton=\"bp\"");
    EXPECT_EQ(metin("SELECT order_profili_id AS v FROM tabs WHERE table_id = 'm2'"), "∅");
    EXPECT_EQ(kaliciProfil("b1"), std::nullopt);
    h.tikla("data-urun=\"p-cay\"");
    EXPECT_EQ(say("SELECT count(*) AS n FROM order_items WHERE birim_fiyat = 2500"), 2);
  }
}

// A take-away profile chosen on a counter sale turns it into take-away with
// an order number made of the bill id's end.
TEST_F(MenuGorunumEkrani, ATakeAwayProfileTurnsACounterSaleIntoTakeAway) {
  data::yerelDb()->execute("INSERT INTO order_profilleri (id, business_id, ad, tip, aktif, oncelik, takeaway_modu) VALUES"
                           " ('op-g', 'b1', 'Gel-al', 'genel', 1, 0, 'gelal')");
  host::TestHost h(yigin("/satis?yeni=ab-12cd-34ef"));
  h.tikla("data-urun=\"p-cay\"");
  ASSERT_TRUE(h.tikla("kit-tek-satir\">Sipariş profili<"));
  EXPECT_TRUE(icerir(h.html(), "Siparişi GEL-AL yapar")) << h.html();
  h.tikla("data-profil=\"op-g\"");
  EXPECT_EQ(metin("SELECT tip || ' ' || siparis_no AS v FROM tabs"), "gelal Gel-al #34EF");
}

// The actions sheet's profile choices name the take-away mode unless the
// profile's own name says it.
TEST(ProfilSecenekleri, TheTakeAwayModeIsShownUnlessTheNameSaysIt) {
  EXPECT_EQ(profilSecenekAltMetni("Akşam", "kapali"), "");
  EXPECT_EQ(profilSecenekAltMetni("Tezgah", "gelal"), "Gel-al");
  EXPECT_EQ(profilSecenekAltMetni("GEL-AL", "gelal"), "");
  EXPECT_EQ(profilSecenekAltMetni(" paket ", "paket"), "");
  EXPECT_EQ(profilSecenekAltMetni("Kurye", "paket"), "Paket");
  data::adisyon::SiparisProfili p{.id = "p", .ad = "Akşam"};
  EXPECT_EQ(fiyatBandi(&p), "") << "no price list, no banner";
  p.fiyatListesiId = "fl";
  EXPECT_EQ(fiyatBandi(&p), "Akşam · özel fiyatlar geçerli");
  p.tip = "happyhour";
  p.ad = " ";
  EXPECT_EQ(fiyatBandi(&p), "Happy Hour · indirimli fiyatlar geçerli");
  EXPECT_EQ(fiyatBandi(nullptr), "");
}

// The gate's "Kaydet": a group that requires the guest count asks for it and
// the count sheet's "Kaydet" sends; a profile that requires a customer
// refuses the send and opens the customer sheet until a phone is stored.
TEST_F(MenuGorunumEkrani, TheSendGateAsksForTheGuestCountAndTheProfilesCustomer) {
  data::yerelDb()->yakalamadan([](data::Islem& t) {
    t.execute("INSERT INTO pos_yapilandirmalari (id, business_id, ad, varsayilan, servis_akisi) VALUES"
              " ('py', 'b1', 'Ana', 1, 'gonder')");
    t.execute("INSERT INTO muhasebe_gruplari (id, business_id, ad, kisi_sayisi_zorunlu) VALUES ('mg', 'b1', 'Yemek', 1)");
    t.execute("UPDATE products SET muhasebe_grup_id = 'mg' WHERE id = 'p-corba'");
    t.execute("INSERT INTO order_profilleri (id, business_id, ad, tip, aktif, oncelik, musteri_zorunlu) VALUES"
              " ('op-m', 'b1', 'Paket servis', 'genel', 1, 0, 1)");
  });
  host::TestHost h(yigin("/masa/m1"));
  h.tikla("data-urun=\"p-corba\"");
  ASSERT_EQ(say("SELECT count(*) AS n FROM order_items WHERE gonderildi_at IS NULL"), 1) << h.html();
  h.tikla(">Kaydet · 1 Kalem<");
  ASSERT_TRUE(icerir(h.html(), "Bu siparişi mutfağa göndermeden önce masadaki kişi sayısını gir.")) << h.html();
  EXPECT_EQ(say("SELECT count(*) AS n FROM order_items WHERE gonderildi_at IS NULL"), 1);
  h.tikla(">+<");
  h.tikla(">+<");
  h.tikla(">Kaydet<");
  EXPECT_EQ(say("SELECT kisi_sayisi AS n FROM tabs"), 2);
  EXPECT_EQ(say("SELECT count(*) AS n FROM order_items WHERE gonderildi_at IS NULL"), 0) << h.html();

  data::yerelDb()->execute("UPDATE tabs SET order_profili_id = 'op-m'");
  h.calis();
  h.tikla("data-urun=\"p-cay\"");
  h.tikla(">Kaydet · 1 Kalem<");
  std::string s = h.html();
  EXPECT_TRUE(icerir(s, "Müşteri gerekli")) << s;
  EXPECT_TRUE(icerir(s, "Paket servis&quot; profilinde siparişi kaydetmeden önce müşteri adı ya da telefonu girilmeli."))
      << s;
  EXPECT_TRUE(icerir(s, "Siparişe yazılan ad") || icerir(s, "Müşteri adı")) << "the customer sheet opened";
  EXPECT_EQ(say("SELECT count(*) AS n FROM order_items WHERE gonderildi_at IS NULL"), 1);
  ui::detay::onayKuyrugunuTemizle();
  h.olay(h.hid("click", "kit-sheet-kapat"), {.tur = "click"});
  data::yerelDb()->execute("UPDATE tabs SET musteri_tel = '0532 000 00 00'");
  h.calis();
  h.tikla(">Kaydet · 1 Kalem<");
  EXPECT_EQ(say("SELECT count(*) AS n FROM order_items WHERE gonderildi_at IS NULL"), 0) << h.html();
}

// The instruction button's sheet lists the active choices; a transfer button
// needs the collection right and a live definition.
TEST_F(MenuGorunumEkrani, InstructionAndTransferButtons) {
  menu(R"({"id": "bt", "tip": "talimat", "talimat_id": "t1", "sira": 1},
          {"id": "bb", "tip": "talimat", "talimat_id": "t2", "sira": 2},
          {"id": "br", "tip": "transfer", "transfer_id": "tr1", "sira": 3},
          {"id": "bk", "tip": "transfer", "transfer_id": "tr2", "sira": 4})");
  data::yerelDb()->yakalamadan([](data::Islem& t) {
    t.execute("INSERT INTO uretim_talimatlari (id, business_id, ad, tip, aktif, sira) VALUES"
              " ('t1', 'b1', 'Pişirme', 'tek', 1, 0), ('t2', 'b1', 'Boş talimat', 'tek', 1, 1)");
    t.execute("INSERT INTO uretim_talimat_secenekleri (id, business_id, talimat_id, ad, aktif, sira) VALUES"
              " ('s1', 'b1', 't1', 'Az', 1, 0), ('s2', 'b1', 't1', 'Orta', 1, 1), ('s3', 'b1', 't1', 'Eski', 0, 2)");
    t.execute("INSERT INTO transfer_islemleri (id, business_id, ad, aktif) VALUES"
              " ('tr1', 'b1', 'Borç tahsilatı', 1), ('tr2', 'b1', 'Kapalı işlem', 0)");
  });
  host::TestHost h(yigin("/masa/m1"));
  ASSERT_TRUE(icerir(h.html(), ">Borç tahsilatı<")) << h.html();
  h.tikla("data-menu-buton=\"bt\"");
  std::string s = h.html();
  ASSERT_TRUE(icerir(s, "Seçim tabvela notu olarak mutfağa gider.")) << s;
  EXPECT_TRUE(icerir(s, "data-secenek=\"Az\"") && icerir(s, "data-secenek=\"Orta\""));
  EXPECT_FALSE(icerir(s, "data-secenek=\"Eski\"")) << "an inactive choice is not offered";
  h.olay(h.hid("click", "kit-sheet-kapat"), {.tur = "click"});
  h.tikla("data-menu-buton=\"bb\"");
  EXPECT_TRUE(icerir(h.html(), "Bu talimatın seçeneği tanımlı değil.")) << h.html();
  h.olay(h.hid("click", "kit-sheet-kapat"), {.tur = "click"});

  // A member whose rights are not known may not collect.
  h.tikla("data-menu-buton=\"br\"");
  EXPECT_TRUE(icerir(h.html(), "Tahsilat/transfer yetkin yok.")) << h.html();
  ui::detay::onayKuyrugunuTemizle();
  h.calis();
  h.tikla("data-menu-buton=\"bk\"");
  EXPECT_TRUE(icerir(h.html(), "Bu butonun transfer işlemi silinmiş ya da kapalı.")) << h.html();
}

// A per-person product waits for the guest count and then comes once per guest.
TEST_F(MenuGorunumEkrani, APerPersonProductWaitsForTheGuestCount) {
  host::TestHost h(yigin("/masa/m1"));
  h.tikla("data-urun=\"p-kuver\"");
  ASSERT_TRUE(icerir(h.html(), "Kuver masadaki kişi sayısı kadar eklenir. Önce kişi sayısını gir.")) << h.html();
  EXPECT_EQ(say("SELECT count(*) AS n FROM order_items"), 0);
  for (int i = 0; i < 3; ++i) h.tikla(">+<");
  EXPECT_TRUE(icerir(h.html(), "data-kisi=\"3\"")) << h.html();
  h.tikla(">Kaydet<");
  EXPECT_EQ(say("SELECT count(*) AS n FROM order_items WHERE product_id = 'p-kuver'"), 3);
  EXPECT_EQ(say("SELECT kisi_sayisi AS n FROM tabs"), 3);
  // Once it is on the bill, a tap adds one like any product.
  h.tikla("data-urun=\"p-kuver\"");
  EXPECT_EQ(say("SELECT count(*) AS n FROM order_items WHERE product_id = 'p-kuver'"), 6)
      << "with a count set a per-person product comes as many as the guests";
}

// Courses under the send gate: the default view groups by course with its
// bands; a long press on an unsent row opens its course sheet; seats give
// the seat view.
TEST_F(MenuGorunumEkrani, CourseAndSeatViews) {
  data::yerelDb()->yakalamadan([](data::Islem& t) {
    t.execute("INSERT INTO pos_yapilandirmalari (id, business_id, ad, varsayilan, servis_akisi, servis_sira_kullan)"
              " VALUES ('py', 'b1', 'Ana', 1, 'gonder', 1)");
  });
  host::TestHost h(yigin("/masa/m1"));
  h.tikla("data-urun=\"p-corba\"");
  h.tikla("data-urun=\"p-cay\"");
  std::string s = h.html();
  ASSERT_TRUE(icerir(s, "data-gorunum=\"Sıraya göre\"")) << s;
  EXPECT_TRUE(icerir(s, ">1. SIRA<") && icerir(s, ">2. SIRA<")) << s;
  EXPECT_TRUE(icerir(s, ">Henüz kaydedilmedi<"));
  EXPECT_LT(s.find(">1. SIRA<"), s.find(">2. SIRA<"));

  // A long press on the unsent tea: its course sheet, no row sheet.
  const std::string cay = data::yerelDb()->getAll("SELECT id FROM order_items WHERE product_id = 'p-cay'")[0].metin("id").value();
  const std::string satir = "data-satir=\"" + cay + "\"";
  h.olay(h.hid("surukle", satir), {.tur = "surukle", .asama = "basla"});
  h.ilerlet(450);
  h.olay(h.hid("surukle", satir), {.tur = "surukle", .asama = "bitir"});
  h.tikla(satir);
  s = h.html();
  EXPECT_TRUE(icerir(s, "Çay · servis sırası")) << s;
  EXPECT_FALSE(icerir(s, "Birim fiyat")) << "the click that ends a long press is not a tap";
  h.olay(h.hid("click", "kit-sheet-kapat"), {.tur = "click"});

  // A band whose course has unsent rows moves them all.
  h.tikla(">1. SIRA<");
  EXPECT_TRUE(icerir(h.html(), "1. sıra · taşı")) << h.html();
  EXPECT_TRUE(icerir(h.html(), "Hedef sırada kalem varsa ikisi birleşir."));
  h.olay(h.hid("click", "kit-sheet-kapat"), {.tur = "click"});

  // The plain order, then seats.
  h.tikla(">Sırayla<");
  EXPECT_FALSE(icerir(h.html(), ">1. SIRA<")) << h.html();
  data::yerelDb()->execute("UPDATE order_items SET koltuk = 2 WHERE product_id = 'p-cay'");
  h.calis();
  h.tikla(">Koltuğa göre<");
  s = h.html();
  EXPECT_TRUE(icerir(s, ">ORTAK<") && icerir(s, ">KOLTUK 2<")) << s;
  EXPECT_LT(s.find(">ORTAK<"), s.find(">KOLTUK 2<"));
  EXPECT_TRUE(icerir(s, "25,00 ₺"));
}

// "do=yazdir" on the table's route prints the pre-bill of its open bill.
TEST_F(MenuGorunumEkrani, TheYazdirLinkPrintsThePreBill) {
  {
    host::TestHost h(yigin("/masa/m1"));
    h.tikla("data-urun=\"p-cay\"");
  }
  host::TestHost h(yigin("/masa/m1?do=yazdir"));
  h.calis();
  bool yazdi = false;
  for (const auto& i : h.istekler) yazdi = yazdi || i.ad == "yazdir";
  EXPECT_TRUE(yazdi) << h.html();
}

}  // namespace
}  // namespace tabvela::screens::adisyon
