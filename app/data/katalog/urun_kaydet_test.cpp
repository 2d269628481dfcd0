// The product editor's save against a real tabvela-sunucu: a new product
// with its links, cost, recipe, guest-facing columns and list prices, then
// an edit that leaves the fixed price (its list prices go), drops a recipe
// row and untouches the instructions; and a barcode another record holds
// stops the row write with the database's own wording. A save sent again
// under its attempt id adds nothing.
#include "app/data/katalog/urun_kaydet.h"

#include <gtest/gtest.h>

#include "app/base/hata_kuyusu.h"
#include "app/data/sunucu/backend.h"
#include "app/data/sunucu/test_sunucu.h"

namespace tabvela::data::katalog {
namespace {

using sunucu::bitmis;

// One product goes through four saves in a fixed order: created, sent again, edited, then a rival
// with a taken barcode. Later steps read rows and ids left by earlier ones, so they can't be
// reordered or run alone.
TEST(UrunKaydet, NewProductThenAnEditStepByStep) {
  sunucu::TestSunucusu s;
  // Without a configured database the test is skipped, not failed.
  if (!s.hazir()) GTEST_SKIP() << "TABVELA_TEST_DATABASE_URL ayarlı değil";
  const auto a = s.t().kaydol("k@ornek.co", "K");
  auto& v = s.t().yonetici();
  // 'un' has no barcode and serves as the recipe ingredient and as the product on the existing
  // button. 'eski' is inactive and holds 555 for the last case.
  v.calistir("INSERT INTO products (id, business_id, ad, fiyat, aktif, tip, barkod) VALUES ('un', $1, 'Un', 100, 1, 'urun', NULL),"
             " ('eski', $1, 'Eski Kola', 500, 0, 'urun', '555')",
             {a.isletme});
  v.calistir("INSERT INTO fiyat_listeleri (id, business_id, ad, aktif) VALUES ('happy', $1, 'Happy', 1), ('gece', $1, 'Gece', 1)",
             {a.isletme});
  v.calistir("INSERT INTO uretim_talimatlari (id, business_id, ad, tip, aktif, sira) VALUES ('pis', $1, 'Pişirme', 'tek', 1, 0)",
             {a.isletme});
  v.calistir("INSERT INTO menuler (id, business_id, ad, sira, aktif) VALUES ('m', $1, 'Ana', 0, 1)", {a.isletme});
  v.calistir("INSERT INTO menu_ekranlar (id, business_id, menu_id, ad, sira) VALUES ('e', $1, 'm', 'İçecek', 0)", {a.isletme});
  // The existing button sits at order 4, so a button added after it has to land on 5.
  v.calistir("INSERT INTO menu_butonlar (id, business_id, ekran_id, tip, product_id, sira) VALUES ('b0', $1, 'e', 'urun', 'un', 4)",
             {a.isletme});
  v.calistir("INSERT INTO muhasebe_gruplari (id, business_id, ad, aktif, sira) VALUES ('grup', $1, 'İçecek', 1, 0)", {a.isletme});
  const std::string grup = "grup";
  ASSERT_TRUE(sunucu::girisYap("k@ornek.co"));

  UrunKaydi k;
  k.istekId = "kaydet-1";
  k.businessId = a.isletme;
  k.alanlar.ad = "Poğaça";
  k.alanlar.fiyat = 4500;
  k.alanlar.muhasebeGrupId = grup;
  k.alanlar.kdvOrani = 10;
  k.alanlar.barkod = "869,870";
  k.alanlar.alkollu = true;
  k.damga = true;
  k.ekranlar = {"e"};
  // Mirrors row b0. The next order is worked out from this list, so it has to agree with the
  // database for the check on "e:5" to mean anything.
  k.mevcutButonlar = {{"e", std::string("un"), 4}};
  k.talimatlar = std::vector<std::string>{"pis"};
  k.maliyetDegisti = true;
  k.maliyet = 1200;
  // "0,25" reads as 0.25. "x" is no number, so the second row is dropped and one recipe row is
  // expected.
  k.recete = {{std::nullopt, "un", "0,25"}, {std::nullopt, "un", "x"}};
  k.aciklama = "Sıcak";
  k.alerjenler = "gluten,sut";
  k.alkolYuzde = 4.5;
  k.listeFiyatlari = true;
  k.listeGirdileri = {{"happy", "40,00"}, {"gece", "0,00"}};
  const auto ilk = bitmis(urunKaydet(k));
  ASSERT_FALSE(ilk.id.empty());
  // No pending image was given, so there is no upload that could fail.
  EXPECT_FALSE(ilk.gorselHatasi);

  // Reads a single cell. $1 is bound to the new product's id in every query passed here.
  const auto tek = [&](const std::string& sql) { return v.calistir(sql, {ilk.id}).metin(0, 0); };
  // concat_ws leaves NULLs out, so a column that was not written would shorten the text and fail
  // the comparison. The 0 before the last 1 is hazirlik_gerekmez, since the default station is
  // "mutfak".
  EXPECT_EQ(tek("SELECT concat_ws('|', ad, fiyat, barkod, alkollu, damga_kazandirir, maliyet, aciklama, alerjen_not, alkol_yuzde,"
                " aktif, hazirlik_gerekmez, uretim_tek_satir) FROM products WHERE id = $1"),
            "Poğaça|4500|869,870|1|1|1200|Sıcak|gluten,sut|4.5|1|0|1");
  EXPECT_EQ(tek("SELECT coalesce(string_agg(ekran_id || ':' || sira, ','), '-') FROM menu_butonlar WHERE product_id = $1"), "e:5")
      << "after the screen's highest order";
  EXPECT_EQ(tek("SELECT count(*) FROM urun_talimat_baglari WHERE product_id = $1 AND deleted_at IS NULL"), "1");
  EXPECT_EQ(tek("SELECT coalesce(string_agg(miktar || '@' || sira, ','), '-') FROM urun_recete WHERE product_id = $1"), "0.25@0");
  EXPECT_EQ(tek("SELECT coalesce(string_agg(liste_id || '=' || fiyat, ',' ORDER BY liste_id), '-') FROM fiyat_listesi_kalem"
                " WHERE product_id = $1 AND deleted_at IS NULL"),
            "gece=0,happy=4000")
      << "0,00 is a list price of its own";

  // The same save sent again, as a retry after a lost answer: the product
  // and every row it added are there once.
  const auto izler = [&] {
    // Counts rows of the whole business without looking at deleted_at, so even a duplicate that
    // was added and then marked deleted would change the text.
    return v.calistir("SELECT concat_ws('/', (SELECT count(*) FROM products WHERE business_id = $1),"
                      " (SELECT count(*) FROM menu_butonlar WHERE business_id = $1),"
                      " (SELECT count(*) FROM urun_talimat_baglari WHERE business_id = $1),"
                      " (SELECT count(*) FROM urun_recete WHERE business_id = $1),"
                      " (SELECT count(*) FROM fiyat_listesi_kalem WHERE business_id = $1))",
                      {a.isletme})
        .metin(0, 0);
  };
  const std::string once = izler();
  EXPECT_EQ(bitmis(urunKaydet(k)).id, ilk.id);
  EXPECT_EQ(izler(), once);

  // The edit: an open price, the recipe row removed, instructions untouched.
  const std::string recete = tek("SELECT id FROM urun_recete WHERE product_id = $1");
  // The copy still carries the screen "e" and the price 4500, which makes the later checks on
  // buttons and on the zero price meaningful.
  UrunKaydi d = k;
  d.istekId = "kaydet-2";
  // Having an id turns the save into an edit. The new attempt id above keeps it apart from the
  // first save.
  d.id = ilk.id;
  d.alanlar.fiyatTipi = "acik";
  d.damga.reset();
  // None means untouched. An empty list would instead ask for every instruction link to be
  // removed.
  d.talimatlar.reset();
  d.maliyetDegisti = false;
  d.recete.clear();
  d.receteKaldirilan = {recete};
  // The guest-facing columns are written together, so a missing degree or description clears the
  // stored one.
  d.alkolYuzde.reset();
  d.aciklama.reset();
  d.listeGirdileri.clear();
  d.kayitliListe.clear();
  // Two live list prices exist at this point, as checked above, so both row indexes are valid.
  for (int i = 0; i < 2; ++i) {
    const auto sat = v.calistir("SELECT id, liste_id, fiyat FROM fiyat_listesi_kalem WHERE product_id = $1 AND deleted_at IS NULL"
                                " ORDER BY liste_id", {ilk.id});
    d.kayitliListe.push_back({sat.metin(i, 0), sat.metin(i, 1), std::stoll(sat.metin(i, 2))});
  }
  EXPECT_EQ(bitmis(urunKaydet(d)).id, ilk.id);
  // coalesce turns NULL into "-", because concat_ws would otherwise drop the cleared columns. The
  // cost stays 1200 since it was not flagged as changed.
  EXPECT_EQ(tek("SELECT concat_ws('|', fiyat, fiyat_tipi, maliyet, coalesce(aciklama, '-'), coalesce(alkol_yuzde::text, '-'))"
                " FROM products WHERE id = $1"),
            "0|acik|1200|-|-");
  // No deleted_at filter: the row has to be gone, not just marked.
  EXPECT_EQ(tek("SELECT count(*) FROM urun_recete WHERE product_id = $1"), "0") << "a recipe row goes for good";
  EXPECT_EQ(tek("SELECT count(*) FROM fiyat_listesi_kalem WHERE product_id = $1 AND deleted_at IS NULL"), "0")
      << "leaving the fixed price removes every list price";
  EXPECT_EQ(tek("SELECT count(*) FROM urun_talimat_baglari WHERE product_id = $1 AND deleted_at IS NULL"), "1");
  EXPECT_EQ(tek("SELECT count(*) FROM menu_butonlar WHERE product_id = $1"), "1") << "an edit adds no buttons";

  // A barcode on an archived record still belongs to it.
  UrunKaydi c = k;
  // A fresh attempt id and no product id make this another new product, so it can't pass as a
  // retry of the first save.
  c.istekId = "kaydet-3";
  c.alanlar.ad = "Kola";
  c.alanlar.barkod = "555";
  const auto z = urunKaydet(c);
  // The promise has to be finished and failed. One still waiting would have no error to read
  // below.
  ASSERT_TRUE(z.bitti());
  ASSERT_TRUE(z.hataliMi());
  EXPECT_EQ(base::hataMetni(z.hata()), "“555” barkodu zaten “Eski Kola” ürününde kayıtlı. Barkod tek bir üründe olabilir.");
  // The product row is the first write of a save, so a refusal there leaves no "Kola" behind.
  EXPECT_EQ(v.calistir("SELECT count(*) FROM products WHERE ad = 'Kola' AND business_id = $1", {a.isletme}).metin(0, 0), "0");
}

}  // namespace
}  // namespace tabvela::data::katalog
