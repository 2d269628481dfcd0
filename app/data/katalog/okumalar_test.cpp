// The catalogue's declared reads against a local database: the defaults of
// empty flags, the columns the profile editor writes, the product and
// discount filters.
#include "app/data/katalog/okumalar.h"

#include <functional>

#include "app/data/deneme/deneme_tabani.h"
#include "app/data/yerel/veritabani.h"

namespace tabvela::data::katalog {
namespace {

using okuma::BOS;
using okuma::I;
using okuma::idler;
using okuma::Kolonlar;
using okuma::M;
using okuma::OkumaTabani;

std::function<Sorgu(std::string_view)> yerel(const tanim::OkumaTanimi& t) {
  return [&t](std::string_view b) { return tanim::yerelSorgusu(t, b); };
}

TEST_F(OkumaTabani, EmptyFlagsReadAsTheirDefaults) {
  struct D {
    const char* tablo;
    Kolonlar ek;  // what the statement's own filter needs
    std::function<Sorgu(std::string_view)> sorgu;
    std::vector<std::pair<const char*, Deger>> beklenen;
  };
  const D durumlar[] = {
      {"menuler", {}, yerel(POS_MENULER), {{"taslak_degisiklik", I(1)}}},
      {"menu_ekranlar", {}, yerel(MENU_EKRANLAR),
       {{"arka_plan", I(0)}, {"yonetici_only", I(0)}, {"coklu_secim", I(0)}}},
      {"menu_butonlar", {}, yerel(MENU_BUTONLAR), {{"tip", M("urun")}, {"arka_plan", I(0)}, {"yonetici_only", I(0)}}},
      {"products", {{"aktif", I(1)}}, yerel(PRODUCTS),
       {{"tip", M("urun")}, {"tek_basina_satilmaz", I(0)}, {"kisi_sayisina_bagli", I(0)},
        {"indirim_edilebilir", I(1)}, {"ikram_edilebilir", I(1)}, {"ad_degistirilebilir", I(0)},
        {"combo_stok_sayac", I(0)}, {"servis_sirasi_devam", I(0)}, {"once_ara_toplam", I(0)},
        {"combo_oto_oner", I(0)}, {"hesap_combo_tek_satir", I(0)}, {"fiyat", BOS}}},
      {"products", {{"aktif", I(1)}, {"indirim_edilebilir", I(0)}, {"tip", M("combo")}}, yerel(PRODUCTS),
       {{"indirim_edilebilir", I(0)}, {"tip", M("combo")}}},  // a stored value wins
      {"order_profilleri", {}, yerel(ORDER_PROFILLERI),
       {{"takeaway_modu", M("kapali")}, {"siparis_tamamlama", M("odeme")}, {"musteri_zorunlu", I(0)},
        {"teslim_kodu_fiste", I(0)}, {"taslak_fis_olusturunca", I(0)}, {"taslak_fis_hazirlaninca", I(0)},
        {"sonraki_siparislerde", I(0)}, {"odenmemis_kalemlere", I(0)}, {"hazirlik_suresi_dk", BOS}}},
      {"uretim_talimatlari", {}, yerel(URETIM_TALIMATLARI), {{"diyez", I(0)}}},
      {"tanimli_indirimler", {}, yerel(TANIMLI_INDIRIMLER),
       {{"ozel_tutar", I(0)}, {"qr_ile", I(0)}, {"vergisiz", I(0)}, {"fise_yaz", I(0)}, {"zayi_isaretler", I(0)}}},
      {"iptal_sebepleri", {}, yerel(IPTAL_SEBEPLERI),
       {{"tur", M("iptal")}, {"fis_yazdir", I(0)}, {"uretim_fisi_yazdir", I(1)}}},
  };
  int n = 0;
  for (const auto& d : durumlar) {
    SCOPED_TRACE(d.tablo);
    const std::string isletme = "b" + std::to_string(++n);
    db_->execute("INSERT INTO " + std::string(d.tablo) + " (id, business_id) VALUES (?, ?)", {isletme, isletme});
    for (const auto& [k, v] : d.ek)
      db_->execute("UPDATE " + std::string(d.tablo) + " SET " + k + " = ? WHERE business_id = ?", {v, isletme});
    const auto r = oku(d.sorgu(isletme));
    ASSERT_EQ(r.size(), 1u);
    for (const auto& [k, v] : d.beklenen) EXPECT_EQ(r[0][k], v) << k;
  }
}

TEST(OrderProfilAlanlari, AreTheColumnsTheHookReadsAfterId) {
  auto db = Veritabani::ac(":memory:");
  db->execute("INSERT INTO order_profilleri (id, business_id) VALUES ('p', 'b1')");
  const auto s = tanim::yerelSorgusu(ORDER_PROFILLERI, "b1");
  const auto r = db->getAll(s.sql, s.parametreler);
  ASSERT_EQ(r.size(), 1u);
  std::vector<std::string> beklenen{"id"};
  for (auto a : ORDER_PROFIL_ALANLARI) beklenen.emplace_back(a);
  EXPECT_EQ(r[0].kolonlar(), beklenen);
}

// The typed products name only columns their read gives, each read as the
// table stores it; the catalogue's record reads the product's fields too.
TEST(TipliUrunler, TheirFieldsAreColumnsOfTheirReads) {
  EXPECT_EQ(tanim::alanUyumsuzluklari<Urun>(PRODUCTS), std::vector<std::string>{});
  EXPECT_EQ(tanim::alanUyumsuzluklari<KatalogUrunu>(KATALOG_KAYITLARI), std::vector<std::string>{});
}

TEST_F(OkumaTabani, TheCatalogueRecordReadsTheProductsFieldsAndItsOwn) {
  ekle("products", {{"id", M("u")}, {"business_id", M("b1")}, {"ad", M("Çay")}, {"servis_sira", I(2)},
                    {"aktif", I(0)}, {"kritik_stok", Deger(1.5)}});
  const auto k = useKatalogKayitlariSonucu(oku(tanim::yerelSorgusu(KATALOG_KAYITLARI, "b1")));
  ASSERT_EQ(k.size(), 1u);
  EXPECT_EQ(k[0].ad, "Çay");
  EXPECT_EQ(k[0].servisSira, 2);
  EXPECT_EQ(k[0].aktif, 0);
  EXPECT_EQ(k[0].birim, "adet");  // the read's default
  EXPECT_EQ(k[0].kritikStok, Deger(1.5));
  EXPECT_EQ(k[0].secimMin, std::nullopt);
}

TEST_F(OkumaTabani, ProductsLeaveOutOptionsInactiveAndDeletedRows) {
  struct U { const char* id; Deger tip; int64_t aktif; bool silinmis; };
  const U urunler[] = {{"b", BOS, 1, false},          {"a", M("combo"), 1, false}, {"m", M("modifier"), 1, false},
                       {"p", M("urun"), 0, false},   {"s", M("urun"), 1, true},    {"c", M("grup"), 1, false}};
  for (const auto& u : urunler)
    ekle("products", {{"id", M(u.id)}, {"business_id", M("b1")}, {"ad", M(u.id)}, {"tip", u.tip}, {"aktif", I(u.aktif)},
                      {"deleted_at", u.silinmis ? M("2026-12-01 00:00:00") : BOS}});
  EXPECT_EQ(idler(oku(tanim::yerelSorgusu(PRODUCTS, "b1"))), (std::vector<std::string>{"a", "b", "c"}));  // by name
}

TEST_F(OkumaTabani, DiscountsActiveFilterAndTheirAccountingGroups) {
  ekle("tanimli_indirimler", {{"id", M("i1")}, {"business_id", M("b1")}, {"aktif", I(1)}, {"sira", I(2)}});
  ekle("tanimli_indirimler", {{"id", M("i2")}, {"business_id", M("b1")}, {"aktif", I(0)}, {"sira", I(1)}});
  EXPECT_EQ(oku(tanim::yerelSorgusu(TANIMLI_INDIRIMLER, "b1")).size(), 2u);
  const auto aktif = oku(tanim::yerelSorgusu(TANIMLI_INDIRIMLER, "b1", {int64_t{1}}));
  ASSERT_EQ(aktif.size(), 1u);
  EXPECT_EQ(aktif[0].metin("id"), "i1");

  ekle("indirim_muhasebe_gruplari", {{"id", M("x1")}, {"business_id", M("b1")}, {"indirim_id", M("i1")}, {"grup_id", M("g1")}});
  ekle("indirim_muhasebe_gruplari", {{"id", M("x2")}, {"business_id", M("b1")}, {"indirim_id", M("i1")}, {"grup_id", M("g2")}});
  ekle("indirim_muhasebe_gruplari", {{"id", M("x3")}, {"business_id", M("b1")}, {"indirim_id", M("i2")}, {"grup_id", M("g1")}});
  // A link with an empty discount id must not answer the "no discount" read.
  ekle("indirim_muhasebe_gruplari", {{"id", M("x4")}, {"business_id", M("b1")}, {"indirim_id", M("")}, {"grup_id", M("g9")}});
  EXPECT_EQ(oku(tanim::yerelSorgusu(INDIRIM_MUHASEBE_GRUPLARI, "b1", {M("i1")})).size(), 2u);
  EXPECT_TRUE(oku(tanim::yerelSorgusu(INDIRIM_MUHASEBE_GRUPLARI, "b1", {BOS})).empty());
  const auto harita = indirimGrupHaritasi(oku(tanim::yerelSorgusu(INDIRIM_GRUP_BAGLARI, "b1")));
  EXPECT_EQ(harita.at("i1"), (std::set<std::string>{"g1", "g2"}));
  EXPECT_EQ(harita.at("i2"), (std::set<std::string>{"g1"}));
}

}  // namespace
}  // namespace tabvela::data::katalog
