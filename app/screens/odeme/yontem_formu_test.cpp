#include "app/screens/odeme/yontem_formu.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace tabvela::screens::odeme {
namespace {

TEST(YontemFormu, TheKindSuggestsTheFiscalTypeUntilOneIsPickedByHand) {
  YontemFormu f;  // a new method starts as 'diger'
  struct D { const char* tip; int64_t okc; };
  for (const auto& d : {D{"nakit", 1}, D{"kart", 3}, D{"diger", 0}, D{"entegre", 0}}) {
    f = turDegisti(f, d.tip);
    EXPECT_EQ(f.okcTipi, d.okc) << d.tip;
  }
  f = okcTipiSecildi(f, 7);
  f = turDegisti(f, "nakit");
  EXPECT_EQ(f.okcTipi, 7) << "a type picked by hand stays";
  EXPECT_EQ(f.tip, "nakit");

  YontemFormu sistem;
  sistem.sistem = true;
  sistem.tip = "kart";
  EXPECT_EQ(turDegisti(sistem, "diger").tip, "kart") << "a system method keeps its kind";
}

TEST(YontemFormu, ASaveSendsTheCompanyOnlyWithItsTypeAndNeverASystemMethodsKind) {
  YontemFormu f;
  f.ad = "  Multinet ";
  f.muhasebeKodu = " ";
  f.firmaKodu = "2";
  f = okcTipiSecildi(f, 7);
  auto j = kayitAlanlari(f);
  EXPECT_EQ(j["ad"], "Multinet");
  EXPECT_TRUE(j["muhasebe_kodu"].is_null());
  EXPECT_EQ(j["okc_yemek_karti_firma"], 2);
  EXPECT_EQ(j["tip"], "diger");
  EXPECT_EQ(j["aktif"], 1);
  f = okcTipiSecildi(f, 3);
  EXPECT_TRUE(kayitAlanlari(f)["okc_yemek_karti_firma"].is_null()) << "switching the type away stores none";

  f.sistem = true;
  j = kayitAlanlari(f);
  EXPECT_FALSE(j.contains("tip"));
  EXPECT_FALSE(j.contains("aktif"));

  f.ad = "   ";
  EXPECT_THROW(kayitAlanlari(f), std::invalid_argument);
  EXPECT_EQ(firmaKoduMetni("a12b345"), "1234");
}

TEST(YontemFormu, KindNames) {
  struct D { const char* girdi; const char* ad; };
  const D durumlar[] = {{"nakit", "Nakit"}, {"acik_hesap", "Veresiye"}, {"odenmez", "Ödenmez"}, {"entegre", "entegre"}};
  for (const auto& d : durumlar) EXPECT_EQ(yontemAdi(d.girdi), d.ad);
  EXPECT_EQ(yontemlerMetni("kart,, nakit,bakiye"), "Kart · Nakit · Bakiye");
  EXPECT_EQ(yontemlerMetni(""), "");
  EXPECT_EQ(okcTipiCoz(std::nullopt, "nakit"), 1);
  EXPECT_EQ(okcTipiCoz(std::nullopt, "diger"), std::nullopt);
  EXPECT_EQ(okcTipiCoz(int64_t{0}, "nakit"), std::nullopt) << "a stored 0 never goes to the register";
  EXPECT_EQ(okcTipiCoz(int64_t{7}, "diger"), 7);
  EXPECT_EQ(okcTipiAdi(18), "Para transferi");
}

}  // namespace
}  // namespace tabvela::screens::odeme
