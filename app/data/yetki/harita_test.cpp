#include "app/data/yetki/harita.h"

#include <gtest/gtest.h>

namespace tabvela::data::yetki {
namespace {

TEST(ParseYetkiler, StoredValuesToMaps) {
  struct C {
    Deger deger;
    YetkiHaritasi beklenen;
  };
  const C durumlar[] = {
      {Deger(), {}},
      {std::string(), {}},
      {std::string(R"({"ikram":true,"iade":false})"), {{"ikram", true}, {"iade", false}}},
      // Present but not a boolean: the key is decided, and refused.
      {std::string(R"({"ikram":1,"iade":"true","x":null})"), {{"ikram", false}, {"iade", false}, {"x", false}}},
      {std::string("{bozuk"), {}},
      {std::string(R"(["ikram"])"), {}},
      {std::string(R"("{\"ikram\":true}")"), {}},  // a JSON string is not a map
      {std::string("true"), {}},
      {int64_t{1}, {}},
  };
  for (const auto& c : durumlar) EXPECT_EQ(parseYetkiler(c.deger), c.beklenen);
}

TEST(BoIzinDegis, KeepsUserManagementInsideSettings) {
  const YetkiHaritasi bos;
  const auto ikisi = boIzinDegis(bos, "kullanici");
  EXPECT_TRUE(acikMi(ikisi, "kullanici"));
  EXPECT_TRUE(acikMi(ikisi, "ayar"));

  const auto hicbiri = boIzinDegis(ikisi, "ayar");
  EXPECT_FALSE(acikMi(hicbiri, "ayar"));
  EXPECT_FALSE(acikMi(hicbiri, "kullanici"));

  // Switching user management off leaves settings alone; other keys flip alone.
  const auto ayarKalir = boIzinDegis(ikisi, "kullanici");
  EXPECT_TRUE(acikMi(ayarKalir, "ayar"));
  EXPECT_FALSE(acikMi(ayarKalir, "kullanici"));
  const auto rapor = boIzinDegis({{"satis_rapor", false}, {"mali_rapor", true}}, "satis_rapor");
  EXPECT_EQ(rapor, (YetkiHaritasi{{"satis_rapor", true}, {"mali_rapor", true}}));
  EXPECT_TRUE(bos.empty());  // the input is never changed
}

TEST(BoIzinMutlak, ExactlyTheFivePanelKeys) {
  EXPECT_EQ(boIzinMutlak({{"satis_rapor", true}, {"eski_bolum", true}, {"ayar", false}}),
            (YetkiHaritasi{{"ayar", false},
                           {"kullanici", false},
                           {"satis_rapor", true},
                           {"mali_rapor", false},
                           {"musteri_stok", false}}));
  EXPECT_FALSE(boIzniVar({{"eski_bolum", true}, {"ayar", false}}));
  EXPECT_TRUE(boIzniVar({{"musteri_stok", true}}));
}

}  // namespace
}  // namespace tabvela::data::yetki
