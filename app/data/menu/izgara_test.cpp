/*
 * Pins the exact colours, sizes, labels and icons that the menu look functions return. The first
 * test runs a table through butonBoyamaCoz and then probes the luminance helpers at their limits;
 * the second feeds paintings into urunSeritRengi and checks the order in which fallbacks apply.
 */
#include "app/data/menu/izgara.h"

#include <gtest/gtest.h>

namespace tabvela::data::menu {
namespace {

TEST(MenuIzgara, ColoursAndTheTextOnAFill) {
  struct D {
    std::optional<std::string> renk;
    bool arkaPlan;
    ButonBoyama beklenen;
  };
  // Unset fields of beklenen stay nullopt, so each row also proves that strip and background
  // styles do not mix.
  const D durumlar[] = {
      {std::nullopt, true, {}},
      {"", false, {}},
      {"kirmizi", true, {}},  // not a colour we know: nothing painted
      {"#4caf7d", false, {.serit = "#4caf7d"}},
      {"mavi", false, {.serit = "#3b6fe0"}},
      {"#d8dcf0", true, {.zemin = "#d8dcf0", .yazi = "#111318", .fiyatYazi = "rgba(18,18,26,0.82)"}},
      {"#3c4650", true, {.zemin = "#3c4650", .yazi = "#ffffff", .fiyatYazi = "rgba(255,255,255,0.86)"}},
      {"sari", true, {.zemin = "#e0b040", .yazi = "#111318", .fiyatYazi = "rgba(18,18,26,0.82)"}},
  };
  for (const auto& d : durumlar) EXPECT_EQ(butonBoyamaCoz(d.renk, d.arkaPlan), d.beklenen) << d.renk.value_or("-");
  EXPECT_EQ(menuRenkCoz(std::string("yesil")), "#4caf7d");
  EXPECT_EQ(menuRenkCoz(std::nullopt, "#111111"), "#111111");
  // Each channel of white is 1 and the three weights add up to 1.
  EXPECT_DOUBLE_EQ(bagilParlaklik("#ffffff"), 1.0);
  EXPECT_DOUBLE_EQ(bagilParlaklik("#fff"), 0.0);
  // Right length but no hex digits: luminance 0, hence white text.
  EXPECT_EQ(zeminUstuYazi("#zzzzzz"), "#ffffff");
}

TEST(MenuIzgara, StripSizesLabelsAndIcons) {
  EXPECT_EQ(urunSeritRengi(butonBoyamaCoz("#e05a4f", true), "#4caf7d", "#aksan"), "");
  EXPECT_EQ(urunSeritRengi(butonBoyamaCoz("#e05a4f", false), "#4caf7d", "#aksan"), "#e05a4f");
  // An empty painting has neither fill nor strip, so the screen's colour is next in line.
  EXPECT_EQ(urunSeritRengi({}, "#4caf7d", "#aksan"), "#4caf7d");
  EXPECT_EQ(urunSeritRengi({}, std::nullopt, "#aksan"), "#aksan");

  EXPECT_EQ(urunKutuOlcu(2), (KutuOlcu{150, 19, 12, 8}));
  EXPECT_EQ(urunKutuOlcu(3), (KutuOlcu{112, 17, 12, 8}));
  EXPECT_EQ(urunKutuOlcu(4), (KutuOlcu{92, 14, 6, 8}));
  EXPECT_EQ(hucreGenisligi(400, 3), 128);

  // A name of spaces counts as blank and gives way to the POS name.
  EXPECT_EQ(posUrunEtiketi(std::string("  "), std::string("Çay (b)"), "Çay"), "Çay (b)");
  EXPECT_EQ(posUrunEtiketi(std::string("Demli"), std::string("Çay (b)"), "Çay"), "Demli");
  EXPECT_EQ(posUrunEtiketi(std::nullopt, std::nullopt, "Çay"), "Çay");
  EXPECT_EQ(posFiyatMetni("acik", "urun", 5000), "Satışta sorulur");
  EXPECT_EQ(posFiyatMetni("sabit", "grup", 0), "Seçim");
  // 12550 is 125.50, so this expects the half to round up, not to be cut off.
  EXPECT_EQ(posFiyatMetni("sabit", "urun", 12550), "126 ₺");

  // "indirim" alone would give "%"; the manager flag overrides it.
  EXPECT_EQ(islemButonIkonu("indirim", true), "KilitIkon");
  EXPECT_EQ(islemButonIkonu("talimat", false), "MutfakIkon");
  EXPECT_EQ(islemButonIkonu("web", false), "PopOutIkon");
  EXPECT_EQ(islemButonIkonu("alt_ekran", false), "›");
  EXPECT_EQ(islemButonIkonu("siparis_profili", false), "₺");
  EXPECT_EQ(butonTipEtiketi("talimat"), "Üretim talimatı");
}

}  // namespace
}  // namespace tabvela::data::menu
