#include "app/data/yapilandirma/okumalar.h"

#include "app/data/deneme/deneme_tabani.h"
#include "app/data/yapilandirma/profil_okumasi.h"

namespace tabvela::data::yapilandirma {
namespace {

using namespace okuma;

TEST_F(OkumaTabani, BusinessSwitchesReadWithTheirDefaults) {
  const std::pair<Deger, bool> kds[] = {{I(1), true}, {BOS, true}, {I(0), false}, {I(2), false}};
  int n = 0;
  for (const auto& [deger, beklenen] : kds) {
    const std::string b = "b" + std::to_string(n++);
    ekle("businesses", {{"id", M(b.c_str())}, {"kds_kullan", deger}, {"ruhsat_turu", M("genel")}});
    EXPECT_EQ(kdsKullanCoz(oku(kdsKullanSorgusu(b))), beklenen) << b;
  }
  EXPECT_TRUE(kdsKullanCoz(oku(kdsKullanSorgusu("yok"))));

  const auto genel = useRuhsatTuruSonucu(oku(tanim::yerelSorgusu(RUHSAT_TURU, "b0")), true);
  EXPECT_EQ(genel.ruhsat.tur, "genel");
  EXPECT_TRUE(genel.ruhsat.beyanli);
  EXPECT_TRUE(genel.hazir);
  const auto yok = useRuhsatTuruSonucu({}, false);
  EXPECT_EQ(yok.ruhsat.tur, "indirimli");
  EXPECT_FALSE(yok.ruhsat.beyanli || yok.hazir);
}

}  // namespace
}  // namespace tabvela::data::yapilandirma
