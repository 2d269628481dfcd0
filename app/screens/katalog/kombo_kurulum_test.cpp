// What the combo editor stores, as the bill's combo sheet reads it: a
// component drawing from a choice product takes that product's name and
// range, and prices its members by the choice product's price mode.
#include <gtest/gtest.h>

#include <set>

#include "app/data/yerel/satir_ornegi.h"
#include "app/screens/adisyon/urun_gruplari.h"

namespace tabvela::screens::katalog {
namespace {

using data::Deger;
using data::Satir;

using data::ornek::I;
using data::ornek::M;
using data::ornek::S;

TEST(KomboKurulum, AChoiceProductComponentTakesItsRangeAndPricesByMode) {
  struct D {
    const char* ne;
    Deger fiyatKipi;
    std::vector<int64_t> fiyatlar;  // Çay, Ayran
  };
  const D durumlar[] = {
      {"members keep their own price", M("uye"), {3000, 3500}},
      {"no mode counts as their own price", Deger{}, {3000, 3500}},
      {"the price written on the membership", M("sabit"), {0, 500}},
  };
  for (const auto& d : durumlar) {
    const auto urunler = data::katalog::useProductsSonucu({
        S({{"id", M("cay")}, {"ad", M("Çay")}, {"fiyat", I(3000)}}),
        S({{"id", M("ayran")}, {"ad", M("Ayran")}, {"fiyat", I(3500)}}),
        S({{"id", M("tost")}, {"ad", M("Tost")}, {"fiyat", I(9000)}}),
        S({{"id", M("icecek")}, {"ad", M("İçecek seç")}, {"tip", M("grup")}, {"fiyat_kipi", d.fiyatKipi},
           {"secim_min", I(0)}, {"secim_max", I(2)}}),
    });
    const data::Satirlar bilesenler = {
        S({{"id", M("b-tost")}, {"combo_product_id", M("menu")}, {"ad", M("Tost")}, {"min_secim", I(1)}, {"max_secim", I(1)},
           {"aktif", I(1)}}),
        // Stored by the editor as 1/1 under the old name; the choice product decides.
        S({{"id", M("b-icecek")}, {"combo_product_id", M("menu")}, {"grup_product_id", M("icecek")}, {"ad", M("Eski ad")},
           {"min_secim", I(1)}, {"max_secim", I(1)}, {"aktif", I(1)}}),
    };
    const data::Satirlar secenekler = {
        S({{"id", M("s-tost")}, {"bilesen_id", M("b-tost")}, {"product_id", M("tost")}, {"fiyat_farki", I(0)}, {"aktif", I(1)}}),
        S({{"id", M("u-cay")}, {"grup_product_id", M("icecek")}, {"product_id", M("cay")}, {"fiyat_farki", I(0)}, {"sira", I(0)},
           {"aktif", I(1)}}),
        S({{"id", M("u-ayran")}, {"grup_product_id", M("icecek")}, {"product_id", M("ayran")}, {"fiyat_farki", I(500)},
           {"sira", I(1)}, {"aktif", I(1)}}),
    };
    const data::Satirlar bos;
    const adisyon::GrupKaynagi gruplar{bos, bos, bos, urunler};
    const std::set<std::string> bitenler;
    const adisyon::KomboKaynagi k{bilesenler, secenekler, gruplar, bitenler};
    const auto slotlar = adisyon::comboSlotlari("menu", k);
    ASSERT_EQ(slotlar.size(), 2u) << d.ne;
    EXPECT_EQ(slotlar[0].secenekler.at(0).fiyatFarki, 0) << d.ne << ": a fixed product is included";
    const auto& icecek = slotlar[1];
    EXPECT_EQ(icecek.ad, "İçecek seç") << d.ne;
    EXPECT_EQ(icecek.sinir.min, 0) << d.ne;
    EXPECT_EQ(icecek.sinir.max, std::optional<int64_t>(2)) << d.ne;
    ASSERT_EQ(icecek.secenekler.size(), 2u) << d.ne;
    EXPECT_EQ((std::vector<int64_t>{icecek.secenekler[0].fiyatFarki, icecek.secenekler[1].fiyatFarki}), d.fiyatlar) << d.ne;
  }
}

}  // namespace
}  // namespace tabvela::screens::katalog
