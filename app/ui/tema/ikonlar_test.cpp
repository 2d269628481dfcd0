/*
 * Checks the icon catalogue as data first, then the markup generated from it. Looping over
 * ikonlar() means a new icon is covered without a new test, though the expected count, and the
 * size table for icons whose default is not 20, have to be updated with it.
 */
#include "app/ui/tema/ikonlar.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>

namespace tabvela::ui::tema {
namespace {

TEST(Ikonlar, CatalogueNamesSizesAndKinds) {
  EXPECT_EQ(ikonlar().size(), 87u);
  std::set<std::string_view> adlar;
  const std::map<std::string_view, int> boyutlar = {
      {"KalemIkon", 17},  {"GrupSiparisIkon", 16}, {"GeriAlIkon", 16}, {"YasakIkon", 16}, {"DevirIkon", 16},
      {"AraIkon", 18},    {"PopOutIkon", 15},      {"GrafikIkon", 15}, {"SiralaIkon", 14}, {"ChevronIkon", 18},
      {"KapatIkon", 18},  {"CopIkon", 17},
  };
  for (const auto& i : ikonlar()) {
    // insert() reports false for a name already present, which catches duplicates that ikonBul()
    // would hide by returning the first match.
    EXPECT_TRUE(adlar.insert(i.ad).second) << i.ad;
    EXPECT_TRUE(i.ad.ends_with("Ikon")) << i.ad;
    EXPECT_EQ(i.dolu, i.ad.starts_with("Dolu")) << i.ad;
    const auto b = boyutlar.find(i.ad);
    EXPECT_EQ(i.varsayilanBoyut, b == boyutlar.end() ? 20 : b->second) << i.ad;
  }
}

TEST(Ikonlar, MarkupIsWellFormedAndFollowsTheOptions) {
  // Every element inside an icon is a self-closed shape.
  const std::regex eleman(R"(<(\w+)[^>]*?(/?)>)");
  for (const auto& i : ikonlar()) {
    const std::string svg = ikonSvg(i.ad);
    ASSERT_TRUE(svg.starts_with("<svg ")) << i.ad;
    EXPECT_TRUE(svg.ends_with("</svg>")) << i.ad;
    int sekil = 0;
    for (std::sregex_iterator it(svg.begin(), svg.end(), eleman), son; it != son; ++it) {
      if ((*it)[1] == "svg") continue;
      EXPECT_EQ((*it)[2], "/") << i.ad << ": " << it->str();
      ++sekil;
    }
    // Also proves that the two icons with an empty table body receive their generated shapes.
    EXPECT_GT(sekil, 0) << i.ad;
    EXPECT_NE(svg.find(i.dolu ? "viewBox=\"0 0 960 960\"" : "viewBox=\"0 0 24 24\""), std::string::npos) << i.ad;
  }
  EXPECT_NE(ikonSvg("KalemIkon").find("stroke-width=\"1.8\""), std::string::npos);
  EXPECT_NE(ikonSvg("AraIkon", {.boyut = 30}).find("width=\"30\""), std::string::npos);
  EXPECT_NE(ikonSvg("ChevronIkon", {.yon = "yukari"}).find("rotate(180deg)"), std::string::npos);
  EXPECT_EQ(ikonSvg("ChevronIkon").find("rotate"), std::string::npos);
  EXPECT_NE(ikonSvg("DoluChevronIkon", {.yon = "asagi"}).find("rotate(90deg)"), std::string::npos);
  // Lengths are compared instead of markup, so the arrow shapes can be redrawn freely.
  EXPECT_LT(ikonSvg("SiralaIkon", {.yon = "artan"}).size(), ikonSvg("SiralaIkon").size());
  EXPECT_LT(ikonSvg("SinyalIkon").size(), ikonSvg("SinyalIkon", {.capraz = true}).size());
  EXPECT_EQ(ikonSvg("YokIkon"), "");
}

TEST(Ikonlar, AHostileColourStaysInsideItsAttribute) {
  const std::string svg = ikonSvg("OkIkon", {.renk = "red\"><script>alert(1)</script>"});
  EXPECT_EQ(svg.find("<script"), std::string::npos);
  // Finding the escaped text shows that the colour was kept as data, not dropped.
  EXPECT_NE(svg.find("red&quot;&gt;&lt;script&gt;"), std::string::npos);
}

}  // namespace
}  // namespace tabvela::ui::tema
