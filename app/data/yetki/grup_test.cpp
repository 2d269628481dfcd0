#include "app/data/yetki/grup.h"

#include <gtest/gtest.h>

namespace tabvela::data::yetki {
namespace {

Satir satir(std::vector<std::string> kolonlar, std::vector<Deger> degerler) {
  return Satir(std::make_shared<const std::vector<std::string>>(std::move(kolonlar)), std::move(degerler));
}

TEST(GrupKosullari, StrengthPanelAndTillEntry) {
  struct C {
    std::string tip;
    YetkiHaritasi bo;
    bool guclu, panelde, posta;
  };
  const C durumlar[] = {
      {"yonetici", {}, true, false, true},
      {"salon", {{"kullanici", true}, {"ayar", true}}, true, true, true},
      {"salon", {{"kullanici", false}, {"ayar", true}}, false, true, true},
      {"salon", {{"ayar", false}}, false, false, true},  // a key set false is not panel entry
      {"salon", {{"eski_bolum", true}}, false, false, true},
      {"panel", {{"mali_rapor", true}}, false, true, false},
      {"panel", {}, false, false, false},
      {"mesai", {}, false, false, true},
      {"", {}, false, false, true},
  };
  for (const auto& c : durumlar) {
    const KullaniciGrubu g{.tip = c.tip, .boYetkiler = c.bo};
    EXPECT_EQ(grupGuclu(g), c.guclu) << c.tip;
    EXPECT_EQ(grupPanelde(g), c.panelde) << c.tip;
    EXPECT_EQ(grupPosta(g), c.posta) << c.tip;
  }
}

TEST(GrupOku, MissingMapsAreEmptyAndSettingsAreKept) {
  const auto tam = grupOku(satir({"id", "ad", "tip", "yetkiler", "ayarlar", "bo_yetkiler", "pos_rol"},
                                 {std::string("g1"), std::string("Garsonlar"), std::string("salon"),
                                  std::string(R"({"ikram":true})"), std::string(R"({"bahsis":{"x":1}})"),
                                  std::string(R"({"ayar":true})"), std::string("mutfak")}));
  EXPECT_EQ(tam.id, "g1");
  EXPECT_EQ(tam.ad, "Garsonlar");
  EXPECT_EQ(tam.yetkiler, (YetkiHaritasi{{"ikram", true}}));
  EXPECT_EQ(tam.ayarlar, R"({"bahsis":{"x":1}})");
  EXPECT_EQ(tam.boYetkiler, (YetkiHaritasi{{"ayar", true}}));
  EXPECT_EQ(grupGorevi(tam), "mutfak");

  // A local row has neither panel map nor duty.
  const auto yerel = grupOku(satir({"id", "tip", "yetkiler", "ayarlar"}, {std::string("g2"), std::string("salon"),
                                                                        Deger(), Deger()}));
  EXPECT_TRUE(yerel.yetkiler.empty());
  EXPECT_EQ(yerel.ayarlar, "{}");
  EXPECT_TRUE(yerel.boYetkiler.empty());
  EXPECT_EQ(yerel.posRol, std::nullopt);
  EXPECT_EQ(grupGorevi(yerel), "garson");
}

TEST(KullaniciGrubuDurum, ReadStates) {
  const auto canli = satir({"id", "tip", "deleted_at"}, {std::string("g1"), std::string("salon"), Deger()});
  const auto silinmis =
      satir({"id", "tip", "deleted_at"}, {std::string("g1"), std::string("salon"), std::string("2026-01-01")});
  struct C {
    std::optional<std::string> id;
    bool okundu;
    const Satir* satir;
    bool grupVar, yuklendi;
  };
  const C durumlar[] = {
      {std::nullopt, false, nullptr, false, true},  // no id: nothing to wait for
      {"", false, nullptr, false, true},
      {"g1", false, nullptr, false, false},
      {"g1", true, nullptr, false, true},
      {"g1", true, &silinmis, false, true},
      {"g1", true, &canli, true, true},
  };
  for (const auto& c : durumlar) {
    const auto d = kullaniciGrubuDurum(c.id, c.okundu, c.satir);
    EXPECT_EQ(d.grup.has_value(), c.grupVar) << c.id.value_or("-") << c.okundu;
    EXPECT_EQ(d.yuklendi, c.yuklendi) << c.id.value_or("-") << c.okundu;
  }
}

}  // namespace
}  // namespace tabvela::data::yetki
