#include "app/data/mutfak/uretim_merkezleri.h"

#include <functional>

#include "app/data/deneme/deneme_tabani.h"

namespace tabvela::data::mutfak {

using namespace okuma;  // the fixture

namespace {

TEST(MerkezBiletAyar, StoredValuesWithDefaultsAndBounds) {
  EXPECT_EQ(merkezBiletAyarCoz(satirKur({})), MERKEZ_BILET_VARSAYILAN);

  struct D {
    std::vector<std::pair<std::string, Deger>> kolonlar;
    std::function<void(MerkezBiletAyar&)> fark;  // applied to the defaults
  };
  const D durumlar[] = {
      {{{"ust_bosluk", I(25)}}, [](auto& a) { a.ustBosluk = 10; }},
      {{{"ust_bosluk", I(-2)}}, [](auto&) {}},
      {{{"ust_bosluk", M("çok")}}, [](auto&) {}},
      {{{"ust_bosluk", 4.7}}, [](auto& a) { a.ustBosluk = 4; }},
      {{{"yazi_boyu", M("dev")}}, [](auto&) {}},
      {{{"yazi_boyu", M("buyuk")}}, [](auto& a) { a.yaziBoyu = "buyuk"; }},
      {{{"bilet_siparis", I(0)}, {"bilet_kurs", M("0")}, {"teslimat_bilgisi", I(2)}},
       [](auto& a) { a.biletSiparis = a.biletKurs = a.teslimatBilgisi = false; }},
      {{{"kaba_gore_sirala", M("1")}, {"sku_bas", M("true")}, {"cekmece_ac", I(1)}},
       [](auto& a) { a.kursaGoreSirala = a.skuBas = a.cekmeceAc = true; }},
      {{{"kapali_siparis_profilleri", M(R"(["op1", 7, "op2"])")}},
       [](auto& a) { a.kapaliProfiller = {"op1", "op2"}; }},
      {{{"kapali_siparis_profilleri", M("{bozuk")}}, [](auto&) {}},
  };
  for (const auto& d : durumlar) {
    MerkezBiletAyar beklenen = MERKEZ_BILET_VARSAYILAN;
    d.fark(beklenen);
    EXPECT_EQ(merkezBiletAyarCoz(satirKur(d.kolonlar)), beklenen) << d.kolonlar.front().first;
  }
}

TEST_F(OkumaTabani, CentresInOrderWithTheirRules) {
  ekle("uretim_merkezleri", {{"id", M("bar")}, {"business_id", M("b1")}, {"ad", M("Bar")}, {"sira", I(2)},
                             {"tum_kalemler", I(1)}, {"ust_bosluk", I(3)}});
  ekle("uretim_merkezleri", {{"id", M("mutfak")}, {"business_id", M("b1")}, {"ad", M("Mutfak")}, {"sira", I(1)},
                             {"renk", M("sari")}, {"yazdirma_profili_id", M("yp")}});
  ekle("uretim_merkezleri", {{"id", M("eski")}, {"business_id", M("b1")}, {"ad", M("Eski")}, {"deleted_at", M("x")}});
  ekle("uretim_merkezi_kural", {{"id", M("r1")}, {"business_id", M("b1")}, {"merkez_id", M("bar")},
                                {"kapsam", M("istasyon")}, {"hedef_kod", M("bar")}});
  ekle("uretim_merkezi_kural", {{"id", M("r2")}, {"business_id", M("b1")}, {"merkez_id", M("bar")},
                                {"kapsam", M("kategori")}, {"deleted_at", M("x")}});
  const auto m = useUretimMerkezleriSonucu(oku(tanim::yerelSorgusu(URETIM_MERKEZLERI, "b1")),
                                           oku(tanim::yerelSorgusu(MERKEZ_KURALLARI, "b1")), false);
  ASSERT_EQ(m.merkezler.size(), 2u);
  EXPECT_EQ(m.merkezler[0].id, "mutfak");
  EXPECT_EQ(m.merkezler[0].renk, "sari");
  EXPECT_EQ(m.merkezler[0].yazdirmaProfiliId, "yp");
  EXPECT_FALSE(m.merkezler[0].tumKalemler);
  EXPECT_TRUE(m.merkezler[1].tumKalemler);
  EXPECT_EQ(m.merkezler[1].bilet.ustBosluk, 3);
  ASSERT_EQ(m.kurallar.size(), 1u);
  EXPECT_EQ(m.kurallar[0].hedefKod, "bar");
  EXPECT_FALSE(m.yukleniyor);
}

}  // namespace
}  // namespace tabvela::data::mutfak
