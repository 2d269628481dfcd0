#include "app/data/katalog/okumalar.h"

#include "app/data/katalog/satis_cozumleyici.h"
#include "app/data/mutfak/fis_sablonu.h"
#include "app/data/mutfak/uretim_merkezleri.h"
#include "app/data/deneme/kanca_test_tabani.h"

namespace tabvela::data::kanca_test {
namespace {

using ui::Ctx;
using namespace katalog;

// Business b1's catalogue: two menus with a screen and buttons, products
// (one option row and one inactive), groups, options, combos, a price list,
// order profiles, instructions, discounts, reasons, a sale limit, centres
// with a routing rule and a receipt template; one row of business b2.
class KatalogKancalari : public KancaTabani {
 protected:
  void SetUp() override {
    KancaTabani::SetUp();
    satirlar_ = {
        "INSERT INTO businesses (id, ad) VALUES ('b1', 'Lokanta'), ('b2', 'Öteki')",
        "INSERT INTO menuler (id, business_id, ad, sira) VALUES ('mn1', 'b1', 'Öğle', 1), ('mn2', 'b1', 'Akşam', 0),"
        " ('mn9', 'b2', 'Öteki', 0)",
        "INSERT INTO menu_ekranlar (id, business_id, menu_id, ad, sira) VALUES ('e1', 'b1', 'mn1', 'Ana', 0)",
        "INSERT INTO menu_butonlar (id, business_id, ekran_id, sira, tip) VALUES ('bt1', 'b1', 'e1', 2, NULL),"
        " ('bt2', 'b1', 'e1', 1, 'ekran')",
        "INSERT INTO menu_yayin (id, business_id, menu_id, icerik) VALUES ('y1', 'b1', 'mn1', '{\"ekranlar\":[]}')",
        "INSERT INTO products (id, business_id, ad, aktif, tip, kdv_orani, vergi_profili_id) VALUES"
        " ('p1', 'b1', 'Çay', 1, NULL, 10, NULL), ('p2', 'b1', 'Ayran', 1, 'urun', 10, 'vp1'),"
        " ('p3', 'b1', 'Şeker', 1, 'modifier', NULL, NULL), ('p4', 'b1', 'Eski', 0, 'urun', NULL, NULL)",
        "INSERT INTO menu_categories (id, business_id, ad, sira) VALUES ('c1', 'b1', 'Sıcak', 2), ('c2', 'b1', 'Soğuk', 1)",
        "INSERT INTO order_items (id, business_id, product_id, miktar, durum, created_at) VALUES"
        " ('k1', 'b1', 'p1', 1, 'teslim', '2026-12-15 10:00:00'), ('k2', 'b1', 'p1', 1, 'teslim', '2026-12-15T10:30:00Z'),"
        " ('k3', 'b1', 'p2', 1, 'teslim', '2026-12-15 10:00:00'), ('k4', 'b1', 'p2', 5, 'iptal', '2026-12-15 10:00:00')",
        "INSERT INTO modifier_gruplari (id, business_id, ad, sira) VALUES ('mg1', 'b1', 'Şeker', 0)",
        "INSERT INTO modifier_secenekleri (id, business_id, grup_id, ad, sira) VALUES ('ms1', 'b1', 'mg1', 'Az', 1),"
        " ('ms2', 'b1', 'mg1', 'Çok', 0)",
        "INSERT INTO urun_modifier_gruplari (id, business_id, product_id, grup_id, sira) VALUES"
        " ('um1', 'b1', 'p1', 'mg1', 0)",
        "INSERT INTO combo_bilesenleri (id, business_id, combo_product_id, ad, sira) VALUES"
        " ('cb1', 'b1', 'p5', 'Ana yemek', 0)",
        "INSERT INTO combo_secenekleri (id, business_id, bilesen_id, product_id, fiyat_farki, sira) VALUES"
        " ('cs1', 'b1', 'cb1', 'p1', 500, 0)",
        "INSERT INTO fiyat_listesi_kalem (id, business_id, liste_id, product_id, fiyat) VALUES"
        " ('fl1', 'b1', 'l1', 'p1', 2500)",
        "INSERT INTO order_profilleri (id, business_id, ad, oncelik) VALUES ('op1', 'b1', 'Paket', 1),"
        " ('op2', 'b1', 'Masa', 5)",
        "INSERT INTO order_profili_zaman (id, business_id, profil_id, baslangic_dk) VALUES ('oz1', 'b1', 'op1', 600)",
        "INSERT INTO uretim_talimatlari (id, business_id, ad, sira) VALUES ('ut1', 'b1', 'Pişirme', 0)",
        "INSERT INTO uretim_talimat_secenekleri (id, business_id, talimat_id, ad, sira) VALUES"
        " ('uts1', 'b1', 'ut1', 'Az pişmiş', 0)",
        "INSERT INTO urun_talimat_baglari (id, business_id, product_id, talimat_id) VALUES ('utb1', 'b1', 'p1', 'ut1')",
        "INSERT INTO tanimli_indirimler (id, business_id, ad, aktif, sira) VALUES ('ti1', 'b1', 'Personel', 1, 1),"
        " ('ti2', 'b1', 'Eski', 0, 0)",
        "INSERT INTO indirim_muhasebe_gruplari (id, business_id, indirim_id, grup_id) VALUES"
        " ('img1', 'b1', 'ti1', 'mg-a'), ('img2', 'b1', 'ti1', 'mg-b'), ('img3', 'b1', 'ti2', 'mg-a')",
        "INSERT INTO iptal_sebepleri (id, business_id, ad, sira) VALUES ('is1', 'b1', 'Yanlış sipariş', 0)",
        "INSERT INTO satis_sinirlari (id, business_id, product_id, sinir, baslangic) VALUES"
        " ('ss1', 'b1', 'p1', 10, '2026-12-15 00:00:00')",
        "INSERT INTO uretim_merkezleri (id, business_id, ad, sira, yazi_boyu) VALUES"
        " ('um-1', 'b1', 'Mutfak', 1, 'buyuk'), ('um-2', 'b1', 'Bar', 0, NULL)",
        "INSERT INTO uretim_merkezi_kural (id, business_id, merkez_id, kapsam, hedef_id) VALUES"
        " ('kr1', 'b1', 'um-1', 'kategori', 'c1')",
        "INSERT INTO urun_merkez (id, business_id, product_id, merkez_id) VALUES ('ume1', 'b1', 'p1', 'um-1')",
        "INSERT INTO fis_sablon_satirlari (id, business_id, tur, kip, bolge, sira, metin) VALUES"
        " ('fs1', 'b1', 'metin', 'normal', 'dipnot', 1, 'Teşekkürler')",
    };
    okunmayan_ = "INSERT INTO giderler (id, business_id, tutar) VALUES ('g1', 'b1', 100)";
  }
};

std::string sayi(double v) {
  std::string s = std::to_string(v);
  s.erase(s.find_last_not_of('0') + 1);
  if (s.back() == '.') s.pop_back();
  return s;
}

TEST_F(KatalogKancalari, GiveTheirRowsAndFollowTheTablesTheyRead) {
  calistir({
      {"usePosMenuler", [](Ctx& c) { return satirlar(usePosMenuler(c), {"id", "taslak_degisiklik"}); },
       "mn2:1|mn1:1", "UPDATE menuler SET taslak_degisiklik = 0 WHERE id = 'mn1'", "mn2:1|mn1:0"},
      {"useMenuEkranlar", [](Ctx& c) { return satirlar(useMenuEkranlar(c), {"id", "coklu_secim"}); }, "e1:0",
       "UPDATE menu_ekranlar SET coklu_secim = 1", "e1:1"},
      {"useMenuButonlar", [](Ctx& c) { return satirlar(useMenuButonlar(c), {"id", "tip"}); }, "bt2:ekran|bt1:urun",
       "UPDATE menu_butonlar SET deleted_at = '2026-12-15 12:00:00' WHERE id = 'bt2'", "bt1:urun"},
      {"useMenuYayinlari", [](Ctx& c) { return satirlar(useMenuYayinlari(c), {"menu_id", "icerik"}); },
       "mn1:{\"ekranlar\":[]}", "UPDATE menu_yayin SET icerik = '{}'", "mn1:{}"},
      // Options and inactive products are no products of the grid.
      {"useProducts", [](Ctx& c) { return satirlar(useProducts(c), {"id", "tip", "indirim_edilebilir"}); },
       "p2:urun:1|p1:urun:1", "UPDATE products SET aktif = 0 WHERE id = 'p1'", "p2:urun:1"},
      {"useCategories", [](Ctx& c) { return satirlar(useCategories(c), {"id"}); }, "c2|c1",
       "INSERT INTO menu_categories (id, business_id, ad, sira) VALUES ('c3', 'b1', 'Tatlı', 0)", "c3|c2|c1"},
      {"useTopProductIds",
       [](Ctx& c) {
         std::string o;
         for (const auto& id : useTopProductIds(c, 1)) o += id + ";";
         return o;
       },
       "p1;", "INSERT INTO order_items (id, business_id, product_id, durum) VALUES ('k5', 'b1', 'p2', 'yeni'),"
              " ('k6', 'b1', 'p2', 'yeni')",
       "p2;"},
      {"useModifierGruplari", [](Ctx& c) { return satirlar(useModifierGruplari(c), {"id", "ad"}); }, "mg1:Şeker",
       "UPDATE modifier_gruplari SET ad = 'Tatlandırıcı'", "mg1:Tatlandırıcı"},
      {"useModifierSecenekleri", [](Ctx& c) { return satirlar(useModifierSecenekleri(c), {"id"}); }, "ms2|ms1",
       "UPDATE modifier_secenekleri SET sira = -1 WHERE id = 'ms1'", "ms1|ms2"},
      {"useUrunModifierBaglari", [](Ctx& c) { return satirlar(useUrunModifierBaglari(c), {"product_id", "grup_id"}); },
       "p1:mg1", "INSERT INTO urun_modifier_gruplari (id, business_id, product_id, grup_id, sira) VALUES"
                 " ('um2', 'b1', 'p2', 'mg1', 1)",
       "p1:mg1|p2:mg1"},
      {"useComboBilesenleri", [](Ctx& c) { return satirlar(useComboBilesenleri(c), {"id", "ad"}); }, "cb1:Ana yemek",
       "UPDATE combo_bilesenleri SET ad = 'İçecek'", "cb1:İçecek"},
      {"useComboSecenekleri", [](Ctx& c) { return satirlar(useComboSecenekleri(c), {"id", "fiyat_farki"}); },
       "cs1:500", "UPDATE combo_secenekleri SET fiyat_farki = 750", "cs1:750"},
      {"useFiyatListeKalemleri", [](Ctx& c) { return satirlar(useFiyatListeKalemleri(c), {"product_id", "fiyat"}); },
       "p1:2500", "UPDATE fiyat_listesi_kalem SET fiyat = 2750", "p1:2750"},
      {"useOrderProfilleri", [](Ctx& c) { return satirlar(useOrderProfilleri(c), {"id", "takeaway_modu"}); },
       "op2:kapali|op1:kapali", "UPDATE order_profilleri SET oncelik = 9, takeaway_modu = 'acik' WHERE id = 'op1'",
       "op1:acik|op2:kapali"},
      {"useOrderProfiliZamanlari",
       [](Ctx& c) { return satirlar(useOrderProfiliZamanlari(c), {"profil_id", "baslangic_dk"}); }, "op1:600",
       "UPDATE order_profili_zaman SET baslangic_dk = 660", "op1:660"},
      {"useUretimTalimatlari", [](Ctx& c) { return satirlar(useUretimTalimatlari(c), {"id", "diyez"}); }, "ut1:0",
       "UPDATE uretim_talimatlari SET diyez = 1", "ut1:1"},
      {"useUretimTalimatSecenekleri", [](Ctx& c) { return satirlar(useUretimTalimatSecenekleri(c), {"ad"}); },
       "Az pişmiş", "UPDATE uretim_talimat_secenekleri SET ad = 'Orta'", "Orta"},
      {"useUrunTalimatBaglari",
       [](Ctx& c) { return satirlar(useUrunTalimatBaglari(c), {"product_id", "talimat_id"}); }, "p1:ut1",
       "UPDATE urun_talimat_baglari SET deleted_at = '2026-12-15 12:00:00'", ""},
      {"useUrunVergiBaglari", [](Ctx& c) { return satirlar(useUrunVergiBaglari(c), {"id", "vergi_profili_id"}); },
       "p2:vp1", "UPDATE products SET vergi_profili_id = 'vp1' WHERE id = 'p2' OR id = 'p1'", "p1:vp1|p2:vp1"},
      {"useTanimliIndirimler", [](Ctx& c) { return satirlar(useTanimliIndirimler(c), {"id"}); }, "ti2|ti1",
       "UPDATE tanimli_indirimler SET sira = 5 WHERE id = 'ti2'", "ti1|ti2"},
      {"useTanimliIndirimler active only", [](Ctx& c) { return satirlar(useTanimliIndirimler(c, true), {"id"}); },
       "ti1", "UPDATE tanimli_indirimler SET aktif = 1 WHERE id = 'ti2'", "ti2|ti1"},
      {"useIndirimMuhasebeGruplari",
       [](Ctx& c) { return satirlar(useIndirimMuhasebeGruplari(c, std::string("ti1")), {"grup_id"}); }, "mg-a|mg-b",
       "INSERT INTO indirim_muhasebe_gruplari (id, business_id, indirim_id, grup_id) VALUES"
       " ('img4', 'b1', 'ti1', 'mg-c')",
       "mg-a|mg-b|mg-c"},
      {"useIndirimMuhasebeGruplari without a discount",
       [](Ctx& c) { return satirlar(useIndirimMuhasebeGruplari(c, std::nullopt), {"grup_id"}); }, "",
       "INSERT INTO indirim_muhasebe_gruplari (id, business_id, indirim_id, grup_id) VALUES"
       " ('img4', 'b1', NULL, 'mg-c')",
       ""},
      {"useIndirimMuhasebeGruplari with an empty id",
       [](Ctx& c) { return satirlar(useIndirimMuhasebeGruplari(c, std::string()), {"grup_id"}); }, "",
       "INSERT INTO indirim_muhasebe_gruplari (id, business_id, indirim_id, grup_id) VALUES"
       " ('img4', 'b1', '', 'mg-c')",
       ""},
      {"useIndirimGrupHaritasi",
       [](Ctx& c) {
         std::string o;
         for (const auto& [indirim, gruplar] : useIndirimGrupHaritasi(c)) {
           o += indirim + "=";
           for (const auto& g : gruplar) o += g + ",";
           o += ";";
         }
         return o;
       },
       "ti1=mg-a,mg-b,;ti2=mg-a,;", "DELETE FROM indirim_muhasebe_gruplari WHERE id = 'img3'", "ti1=mg-a,mg-b,;"},
      {"useIptalSebepleri", [](Ctx& c) { return satirlar(useIptalSebepleri(c), {"id", "tur", "uretim_fisi_yazdir"}); },
       "is1:iptal:1", "UPDATE iptal_sebepleri SET tur = 'iade'", "is1:iade:1"},
      // A synced line (ISO time) and a local one both count after the start.
      {"useSatisSinirlari",
       [](Ctx& c) {
         std::string o;
         for (const auto& [urun, s] : useSatisSinirlari(c)) o += urun + "=" + std::to_string(s.sinir) + "/" + sayi(s.kalan);
         return o;
       },
       "p1=10/8", "INSERT INTO order_items (id, business_id, product_id, miktar, durum, created_at) VALUES"
                  " ('k7', 'b1', 'p1', 2.5, 'yeni', '2026-12-15 11:00:00')",
       "p1=10/5.5"},
      {"useUretimMerkezleri",
       [](Ctx& c) {
         const auto u = mutfak::useUretimMerkezleri(c);
         std::string o = u.yukleniyor ? "yükleniyor " : "";
         for (const auto& m : u.merkezler) o += m.ad + "/" + m.bilet.yaziBoyu + ",";
         for (const auto& k : u.kurallar) o += k.id + ">" + k.merkezId;
         return o;
       },
       "Bar/orta,Mutfak/buyuk,kr1>um-1", "UPDATE uretim_merkezi_kural SET merkez_id = 'um-2'",
       "Bar/orta,Mutfak/buyuk,kr1>um-2"},
      {"useSatisCozumleyici",
       [](Ctx& c) {
         const auto k = useSatisCozumleyici(c);
         const auto s = satisCozumleId("p1", {}, k);
         return "kdv=" + std::to_string(s.kdvOrani) + " merkez=" + s.merkezId.value_or("-");
       },
       "kdv=10 merkez=um-1", "UPDATE urun_merkez SET merkez_id = 'um-2'", "kdv=10 merkez=um-2"},
      {"useFisSablonu",
       [](Ctx& c) {
         const auto f = mutfak::useFisSablonu(c);
         const auto kur = mutfak::fisSablonuKur(f.satirlar, f.kunye, "normal");
         if (!kur) return std::string("yok");
         return kur->baslik.at(0).metin + " " + kur->dipnot.at(0).metin + " " + kur->kunye.ad.value_or("-");
       },
       "@ISLETME@ Teşekkürler Lokanta", "UPDATE businesses SET ad = 'Yeni Lokanta' WHERE id = 'b1'",
       "@ISLETME@ Teşekkürler Yeni Lokanta"},
  });
}

}  // namespace
}  // namespace tabvela::data::kanca_test
