/*
 * Renders both components through a test host and inspects the resulting HTML as text. Badge tests
 * compare literal fragments, so they also pin attribute order; logo tests read the word offset and
 * colours back out of the markup with regular expressions. Sizes are picked around the thresholds
 * and rounding points where the drawing changes.
 */
#include "app/ui/tema/logo.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "app/host/test_host.h"
#include "app/ui/tema/renkler.h"
#include "app/ui/tema/tema.h"

namespace tabvela::ui::tema {
namespace {

using host::TestHost;

// Logo takes its text colour from the active palette, so it is rendered inside TemaProvider. The
// mode is handed to the host under the key "tabvela.tema", where "koyu" selects the other palette.
std::string ciz(const LogoProps& p, const char* mod = "acik") {
  TestHost h(bilesen(TemaProvider, TemaProviderProps{.cocuk = bilesen(Logo, p)}), {}, {{"tabvela.tema", mod}});
  return h.html();
}
// No provider is needed, because the badge uses fixed colours only.
std::string rozetCiz(const LogoMarkProps& p) {
  TestHost h(bilesen(LogoMark, p));
  return h.html();
}
// The second word's offset in the word mark, and the colours of both words.
struct Kelimeler {
  int posX;
  std::string adRenk, posRenk;
};
// Returns an offset of -1 and empty colours when either word is missing. The patterns expect
// class, transform and stroke in that order, as kelime() writes them.
Kelimeler kelimeler(const std::string& html) {
  std::smatch ad, pos;
  const std::regex adRe(R"x(class="logo-ad" transform="translate\(0 0\)" stroke="([^"]*)")x");
  const std::regex posRe(R"x(class="logo-pos" transform="translate\((\d+) 0\)" stroke="([^"]*)")x");
  if (!std::regex_search(html, ad, adRe) || !std::regex_search(html, pos, posRe)) return {-1, "", ""};
  // The matches point into html, so the colours are copied into the result's own strings before
  // returning.
  return {std::stoi(pos[1]), ad[1], pos[2]};
}

TEST(LogoMark, SmallSizesInsetTheMonogramLargeOnesDrawTheDetailedBadge) {
  struct Durum {
    int boyut;
    const char* beklenen;
  };
  // Pairs such as 16 and 17 or 48 and 49 sit on both sides of a threshold. At 17 the inset jumps
  // from 2 to 4, leaving 17 - 8 = 9 for the monogram, and the radius is 17 / 4 = 4.25.
  const Durum durumlar[] = {
      {16, R"(<rect width="16" height="16" rx="4" fill="#3b00fb"></rect><svg x="2" y="2" width="12" height="12")"},
      {17, R"(rx="4.25" fill="#3b00fb"></rect><svg x="4" y="4" width="9")"},
      {24, R"(<svg x="4" y="4" width="16")"},
      {25, R"(<svg x="6" y="6" width="13")"},
      {32, R"(<svg x="6" y="6" width="20")"},
      {40, R"(width="40" height="40" viewBox="0 0 40 40"><rect width="40" height="40" rx="10")"},
      {48, R"(<svg x="10" y="10" width="28")"},
      {49, R"(width="49" height="49" viewBox="0 0 176 176"><defs><linearGradient)"},
  };
  for (const Durum& d : durumlar) {
    const std::string html = rozetCiz({.boyut = d.boyut});
    EXPECT_NE(html.find(d.beklenen), std::string::npos) << d.boyut << "\n" << html;
    EXPECT_NE(html.find(R"(role="img" aria-label="VuzoruDER")"), std::string::npos) << d.boyut;
  }
}

TEST(LogoMark, InvertedSwapsBrandAndWhite) {
  const std::string kucuk = rozetCiz({.boyut = 40, .ters = true});
  EXPECT_NE(kucuk.find(R"(rx="10" fill="#ffffff")"), std::string::npos) << kucuk;
  EXPECT_NE(kucuk.find(R"(<path d="M14 18H34L50 66L66 18H86L60 84H40Z" fill="#3b00fb")"), std::string::npos);

  // 96 is above the 48 px limit, so this covers the detailed badge, whose gradient must vanish
  // when inverted.
  const std::string buyuk = rozetCiz({.boyut = 96});
  EXPECT_NE(buyuk.find(R"(stop-color="#5A2BFF")"), std::string::npos);
  EXPECT_NE(buyuk.find(R"(stop-color="#3200D6")"), std::string::npos);
  EXPECT_NE(buyuk.find(R"x(stroke="rgba(255, 255, 255, 0.25)")x"), std::string::npos) << buyuk;
  const std::string buyukTers = rozetCiz({.boyut = 96, .ters = true});
  EXPECT_EQ(buyukTers.find("linearGradient"), std::string::npos);
  EXPECT_NE(buyukTers.find(R"(fill="#ffffff" stroke="#CBD5E1")"), std::string::npos) << buyukTers;
}

TEST(Logo, SizesAndColoursFollowTheBadgeSizeAndThePalette) {
  const std::string varsayilan = ciz({});
  EXPECT_NE(varsayilan.find(R"(role="img" aria-label="VuzoruDER" style="display:inline-flex;align-items:center;)"
                            R"(flex-direction:row;gap:10px")"),
            std::string::npos)
      << varsayilan;
  EXPECT_NE(varsayilan.find(R"(height="31" viewBox=)"), std::string::npos) << "round(0.78 × 40)";
  const Kelimeler k = kelimeler(varsayilan);
  EXPECT_EQ(k.adRenk, ACIK.metin);
  EXPECT_EQ(k.posRenk, MARKA);
  EXPECT_EQ(kelimeler(ciz({}, "koyu")).adRenk, KOYU.metin) << "the text colour of the active palette";

  // 30 / 4 is 7.5, which lround takes away from zero to 8. The explicit height of 12 replaces the
  // computed 23.
  const std::string dikey = ciz({.boyut = 30, .yatay = false, .adBoyut = 12});
  EXPECT_NE(dikey.find("flex-direction:column;gap:8px"), std::string::npos) << "round(30 / 4)";
  EXPECT_NE(dikey.find(R"(height="12" viewBox=)"), std::string::npos);
}

TEST(Logo, OneColourForBothWordsBringsTheSecondCloser) {
  const Kelimeler iki = kelimeler(ciz({.adRenk = "#111111", .posRenk = "#222222"}));
  const Kelimeler tek = kelimeler(ciz({.adRenk = "#111111", .posRenk = "#111111"}));
  const Kelimeler ters = kelimeler(ciz({.ters = true, .adRenk = "#111111", .posRenk = "#222222"}));
  // Stops the test if the words were not found, before the -1 marker enters the offset arithmetic
  // below.
  ASSERT_GT(iki.posX, 0);
  EXPECT_EQ(tek.posX, iki.posX - 55);
  // The colours passed in differ, so the closer spacing shows that inversion is applied before the
  // colours are compared.
  EXPECT_EQ(ters.posX, iki.posX - 55) << "inverted: both words are white";
  EXPECT_EQ(ters.adRenk, "#ffffff");
  EXPECT_EQ(ters.posRenk, "#ffffff");
}

TEST(Logo, ColourPropsCannotLeaveTheirAttribute) {
  const std::string html = ciz({.adRenk = R"x(red" onload="alert(1))x", .posRenk = "</svg><script>alert(1)</script>"});
  // The word onload may remain as text; what must not appear is the raw quote after it, which
  // would start a real attribute.
  EXPECT_EQ(html.find(R"x(onload=")x"), std::string::npos) << html;
  EXPECT_EQ(html.find("<script"), std::string::npos) << html;
  EXPECT_NE(html.find("red&quot; onload=&quot;alert(1)"), std::string::npos) << html;
}

}  // namespace
}  // namespace tabvela::ui::tema
