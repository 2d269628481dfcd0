// What the accounting-group and tax screens gather from the rows: a group's
// products count archived ones but not options' menu state, a rule whose
// rate row is gone gives no rate, and a profile's rate today follows its
// dated changes.
#include <gtest/gtest.h>

#include "app/data/yerel/satir_ornegi.h"
#include "app/screens/muhasebe/grup_ozeti.h"
#include "app/screens/muhasebe/vergi_verisi.h"

namespace tabvela::screens::muhasebe {
namespace {

using data::Deger;
using data::Satir;

using data::ornek::I;
using data::ornek::M;
using data::ornek::S;

TEST(GrupOzeti, ProductsMenuStateCentresAndTags) {
  const data::Satirlar gruplar = {S({{"id", M("g1")}, {"ad", M("Tatlılar")}, {"vergi_profili_id", M("p10")}, {"aktif", I(1)}}),
                                  S({{"id", M("g2")}, {"ad", M("Boş")}, {"vergi_profili_id", Deger{}}, {"aktif", I(0)}})};
  const data::Satirlar profiller = {S({{"id", M("p10")}, {"ad", M("KDV %10")}, {"oran", I(10)}})};
  const auto kayitlar = data::katalog::useKatalogKayitlariSonucu({
      S({{"id", M("sufle")}, {"muhasebe_grup_id", M("g1")}, {"tip", M("urun")}, {"aktif", I(1)}, {"tek_basina_satilmaz", I(0)}}),
      S({{"id", M("eski")}, {"muhasebe_grup_id", M("g1")}, {"tip", M("urun")}, {"aktif", I(0)}, {"tek_basina_satilmaz", I(0)}}),
      S({{"id", M("sos")}, {"muhasebe_grup_id", M("g1")}, {"tip", M("modifier")}, {"aktif", I(1)}, {"tek_basina_satilmaz", I(0)}}),
      S({{"id", M("krema")}, {"muhasebe_grup_id", M("g1")}, {"tip", M("urun")}, {"aktif", I(1)}, {"tek_basina_satilmaz", I(1)}})});
  const data::Satirlar butonlar = {S({{"product_id", M("sufle")}})};
  const data::Satirlar baglar = {S({{"grup_id", M("g1")}, {"merkez_id", M("mutfak")}, {"ikincil", I(0)}}),
                                 S({{"grup_id", M("g1")}, {"merkez_id", M("bar")}, {"ikincil", I(1)}})};
  const data::Satirlar istatistik = {S({{"grup_id", M("g1")}, {"kategori_id", M("k")}, {"deger_id", M("d")}}),
                                     S({{"grup_id", M("g1")}, {"kategori_id", M("k")}, {"deger_id", Deger{}}})};
  const data::Satirlar kategoriler = {S({{"id", M("k")}, {"ad", M("Tür")}})};
  const data::Satirlar degerler = {S({{"id", M("d")}, {"ad", M("Tatlı")}})};
  const auto o = grupOzetleri({gruplar, profiller, kayitlar, butonlar, baglar, istatistik, kategoriler, degerler});
  ASSERT_EQ(o.size(), 2u);
  EXPECT_EQ(o[0].urunSayisi, 4) << "every kind, archived included";
  EXPECT_EQ(o[0].menudeOlmayan, 1) << "the archived product; the option and the sub-item are never on the menu";
  EXPECT_EQ(o[0].profilOrani, 10);
  EXPECT_EQ(o[0].birincilMerkezler, (std::vector<std::string>{"mutfak"}));
  EXPECT_EQ(o[0].ikincilMerkezler, (std::vector<std::string>{"bar"}));
  EXPECT_EQ(o[0].etiketler, (std::vector<std::string>{"Tür · Tatlı", "Tür"}));
  EXPECT_FALSE(o[1].aktif);
  EXPECT_EQ(o[1].urunSayisi, 0);
  EXPECT_FALSE(o[1].profilAd);
}

TEST(VergiVerisi, RatesTodayFollowDatedChangesOfLiveRates) {
  const data::Satirlar profiller = {S({{"id", M("p")}, {"ad", M("Yemek")}, {"aciklama", Deger{}}, {"oran", I(10)}})};
  const data::Satirlar oranlar = {S({{"id", M("r1")}, {"kod", M("KDV1")}, {"ad", M("İndirimli")}, {"oran", I(1)}})};
  const data::Satirlar kurallar = {
      S({{"id", M("k1")}, {"profil_id", M("p")}, {"oran_id", M("r1")}, {"baslangic", M("2026-12-01")}, {"bitis", M("2026-12-31")},
         {"kaynak", M("RG")}, {"sira", I(10)}}),
      S({{"id", M("k2")}, {"profil_id", M("p")}, {"oran_id", M("yok")}, {"baslangic", M("2026-12-10")}, {"bitis", Deger{}},
         {"kaynak", M("RG")}, {"sira", I(10)}})};
  const data::Satirlar gruplar = {S({{"ad", M("Yiyecekler")}, {"vergi_profili_id", M("p")}})};
  const auto icinde = vergiVerisi(profiller, oranlar, kurallar, gruplar, "2026-12-17");
  ASSERT_EQ(icinde.profiller.size(), 1u);
  EXPECT_EQ(icinde.profiller[0].bugun, 1) << "the rule without its rate row is left out";
  EXPECT_EQ(icinde.profiller[0].gruplar, (std::vector<std::string>{"Yiyecekler"}));
  EXPECT_EQ(icinde.kurallar.size(), 1u);
  EXPECT_EQ(vergiVerisi(profiller, oranlar, kurallar, gruplar, "2027-01-01").profiller[0].bugun, 10) << "the base after the end";
}

}  // namespace
}  // namespace tabvela::screens::muhasebe
