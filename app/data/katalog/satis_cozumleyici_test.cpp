#include "app/data/katalog/satis_cozumleyici.h"

#include "app/data/katalog/el_okumalari.h"
#include "app/data/deneme/deneme_tabani.h"

namespace tabvela::data::katalog {

using namespace okuma;  // the fixture

namespace {

// The tax, centre and product rows of one business become the resolver's
// source; the resolver itself is tested with its own code.
TEST_F(OkumaTabani, ResolverSourceFromTheLocalRows) {
  ekle("vergi_profilleri", {{"id", M("vp")}, {"business_id", M("b1")}, {"oran", I(10)}});
  ekle("vergi_oranlari", {{"id", M("o8")}, {"business_id", M("b1")}, {"oran", I(8)}});
  ekle("vergi_oranlari", {{"id", M("o1")}, {"business_id", M("b1")}, {"oran", I(1)}, {"deleted_at", M("x")}});
  ekle("vergi_kurallari", {{"id", M("k1")}, {"business_id", M("b1")}, {"profil_id", M("vp")}, {"oran_id", M("o8")},
                           {"sira", I(2)}, {"baslangic", M("2026-12-01")}});
  // Of a deleted rate: would win on `sira`, must not apply.
  ekle("vergi_kurallari", {{"id", M("k2")}, {"business_id", M("b1")}, {"profil_id", M("vp")}, {"oran_id", M("o1")},
                           {"sira", I(1)}, {"baslangic", M("2026-12-01")}});
  ekle("muhasebe_gruplari", {{"id", M("g")}, {"business_id", M("b1")}, {"vergi_profili_id", M("vp")}});
  ekle("uretim_merkezleri", {{"id", M("mz")}, {"business_id", M("b1")}, {"ad", M("Mutfak")}, {"renk", M("mavi")}});
  ekle("muhasebe_grup_merkez", {{"id", M("gm")}, {"business_id", M("b1")}, {"grup_id", M("g")}, {"merkez_id", M("mz")}});
  ekle("urun_merkez", {{"id", M("um")}, {"business_id", M("b1")}, {"product_id", M("p2")}, {"merkez_id", M("mz")},
                       {"ikincil", I(1)}});
  ekle("products", {{"id", M("p1")}, {"business_id", M("b1")}, {"muhasebe_grup_id", M("g")}, {"deleted_at", M("x")}});
  ekle("products", {{"id", M("p2")}, {"business_id", M("b1")}, {"prep_station", M("bar")}, {"kdv_orani", I(20)},
                    {"hazirlik_gerekmez", I(0)}});
  ekle("businesses", {{"id", M("b1")}, {"ruhsat_turu", M("indirimli")}});

  auto tablo = [&](const tanim::OkumaTanimi& t) { return oku(tanim::yerelSorgusu(t, "b1")); };
  SatisCozumleyiciSatirlari s{tablo(COZUM_VERGI_PROFILLERI), oku(useVergiKuralOranlariSorgusu("b1")),
                              tablo(COZUM_MUHASEBE_GRUPLARI), tablo(COZUM_URUN_MERKEZLERI),
                              tablo(COZUM_GRUP_MERKEZLERI),   tablo(COZUM_URUNLERI),
                              tablo(COZUM_RUHSAT),            tablo(COZUM_MERKEZLERI)};
  const auto k = useSatisCozumleyiciSonucu(s, "2026-12-15");
  EXPECT_EQ(k.vergi.profilOran.at("vp"), 8);
  EXPECT_EQ(k.vergi.grupProfil.at("g"), "vp");
  EXPECT_EQ(k.vergi.ruhsat, "indirimli");
  ASSERT_EQ(k.urunler.size(), 2u);  // the deleted product still resolves
  const auto eski = satisCozumle(k.urunler.at("p1"), k);
  EXPECT_EQ(eski.kdvOrani, 8);
  EXPECT_EQ(eski.merkezId, "mz");
  EXPECT_EQ(k.merkez.urunBag.at("p2").front().ikincil, true);
  EXPECT_EQ(k.merkez.merkezler.at("mz").renk, "mavi");
  EXPECT_EQ(satisCozumle(k.urunler.at("p2"), k).prepStation, "bar");
}

}  // namespace
}  // namespace tabvela::data::katalog
