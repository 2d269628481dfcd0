/*
 * Draws the badge and the logo as trees of SVG elements. rozet() chooses between a flat and a
 * detailed badge by size and serves both public components; Logo adds the word mark, whose letters
 * are stroked paths laid side by side by their advance widths. The widths are summed at compile
 * time and fix both the second word's position and the view box, so changing a glyph's advance
 * resizes the logo without further edits.
 */
#include "app/ui/tema/logo.h"

#include <cmath>
#include <cstdio>
#include <span>
#include <string_view>

#include "app/ui/tema/renkler.h"
#include "app/ui/tema/tema.h"

namespace tabvela::ui::tema {
namespace {

const std::string BEYAZ = "#ffffff";
// Badges on one page repeat this id with an identical gradient. Colours that vary per badge would
// need distinct ids.
const std::string GRADYAN = "logo-rozet-gradyan";

// Attribute names here are constants of this file, some in SVG's camelCase,
// which attr() would refuse; the values still pass the escaping.
Ozellik oz(const char* ad, std::string deger) { return {ad, std::move(deger)}; }
std::string sayi(long n) { return std::to_string(n); }
// Formats with two decimals, then trims: 4.25 stays, while 10.00 becomes "10." and then "10". The
// point always stops the zero loop, so zeros of the whole part survive.
std::string ondalik(double d) {
  char b[32];
  std::snprintf(b, sizeof b, "%.2f", d);
  std::string s = b;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s;
}
Ozellik rol() { return oz("role", "img"); }
Ozellik etiket() { return ariaLabel("VuzoruDER"); }

// The monogram on a 100-unit square.
constexpr char MONOGRAM[] = "M14 18H34L50 66L66 18H86L60 84H40Z";
// The nested svg has its own view box, which scales the 100-unit path to kenar units of the
// parent.
Node monogram(int x, int y, int kenar, const std::string& renk) {
  return el("svg", oz("x", sayi(x)), oz("y", sayi(y)), oz("width", sayi(kenar)), oz("height", sayi(kenar)),
            oz("viewBox", "0 0 100 100"), el("path", oz("d", MONOGRAM), oz("fill", renk)));
}

Node rozet(int boyut, bool ters) {
  const std::string zemin = ters ? BEYAZ : std::string(MARKA);
  const std::string harf = ters ? std::string(MARKA) : BEYAZ;
  const std::string b = sayi(boyut);
  if (boyut <= 48) {
    // The inset grows in steps with the badge and is taken off both sides: 40 gives 10 and a
    // 20-unit monogram, 25 gives 6 and 13.
    const int ic = boyut <= 16 ? 2 : boyut <= 24 ? 4 : boyut <= 32 ? 6 : 10;
    return el("svg", rol(), etiket(), oz("width", b), oz("height", b), oz("viewBox", "0 0 " + b + " " + b),
              el("rect", oz("width", b), oz("height", b), oz("rx", ondalik(boyut / 4.0)), oz("fill", zemin)),
              monogram(ic, ic, boyut - 2 * ic, harf));
  }
  Node nokta = parca();
  // The dots centre on 88, the middle of the 176-unit box.
  for (int cx : {70, 88, 106})
    nokta.cocukEkle(el("circle", oz("cx", sayi(cx)), oz("cy", "146"), oz("r", "6"), oz("fill", harf)));
  // Coordinates stay in 176 units whatever boyut is. The rectangle starts at 1 and is 174 wide
  // because its 2-unit stroke reaches one unit outwards, exactly to the edge.
  return el("svg", rol(), etiket(), oz("width", b), oz("height", b), oz("viewBox", "0 0 176 176"),
            ters ? bos()
                 : el("defs", el("linearGradient", oz("id", GRADYAN), oz("x1", "0"), oz("y1", "0"), oz("x2", "1"),
                                 oz("y2", "1"), el("stop", oz("offset", "0"), oz("stop-color", "#5A2BFF")),
                                 el("stop", oz("offset", "1"), oz("stop-color", "#3200D6")))),
            el("rect", oz("x", "1"), oz("y", "1"), oz("width", "174"), oz("height", "174"), oz("rx", "36"),
               oz("fill", ters ? zemin : "url(#" + GRADYAN + ")"),
               oz("stroke", ters ? std::string("#CBD5E1") : tint(BEYAZ, 0.25)), oz("stroke-width", "2")),
            monogram(38, 26, 100, harf), std::move(nokta));
}

// Word mark glyphs as stroked centre lines on a 100-unit em: baseline 90,
// cap height 70, x-height 50.
struct Harf {
  std::string_view d;
  int ilerleme;
};
constexpr Harf AD[] = {
    {"M6 20L30 90L54 20", 60},                                   // V
    {"M6 40V70A18 18 0 0 0 42 70V40M42 40V90", 50},              // u
    {"M6 40H40L6 90H42", 50},                                    // z
    {"M5 65A19 19 0 1 0 43 65A19 19 0 1 0 5 65", 50},            // o
    {"M6 90V40M6 60A20 20 0 0 1 32 42", 38},                     // r
    {"M6 40V70A18 18 0 0 0 42 70V40M42 40V90", 50},              // u
};
constexpr Harf POS[] = {
    {"M8 20V90H30A35 35 0 0 0 30 20H8", 72},                     // D
    {"M50 20H8V90H50M8 55H44", 58},                              // E
    {"M8 90V20H34A17.5 17.5 0 0 1 34 55H8M30 55L52 90", 60},     // R
};
constexpr int genislik(std::span<const Harf> hs) {
  int t = 0;
  for (const Harf& h : hs) t += h.ilerleme;
  return t;
}
// 60 + 50 + 50 + 50 + 38 + 50 = 298; the second word comes to 72 + 58 + 60 = 190.
constexpr int AD_GENISLIK = genislik(AD);
constexpr int POS_GENISLIK = genislik(POS);
constexpr int ARALIK = 70;       // between the two words, in em units
constexpr int AYNI_RENK_YAKIN = 55;  // one colour: the words read as one

Node kelime(std::span<const Harf> hs, const char* sinif, int x, const std::string& renk) {
  Node g = el("g", cls(sinif), oz("transform", "translate(" + sayi(x) + " 0)"), oz("stroke", renk));
  int konum = 0;
  // Each letter starts where the advances before it end, so the second word's letters sit at 0, 72
  // and 130. They inherit the stroke colour from the group.
  for (const Harf& h : hs) {
    g.cocukEkle(el("path", oz("transform", "translate(" + sayi(konum) + " 0)"), oz("d", std::string(h.d))));
    konum += h.ilerleme;
  }
  return g;
}

}  // namespace

Node LogoMark(Ctx&, const LogoMarkProps& p) { return rozet(p.boyut, p.ters); }

Node Logo(Ctx& c, const LogoProps& p) {
  const Renkler& r = useRenkler(c);
  // A given adBoyut wins, even 0; otherwise a badge of 40 gives 31.2, rounded to 31.
  const long adBoyut = p.adBoyut ? *p.adBoyut : std::lround(0.78 * p.boyut);
  // Inversion overrides colours passed by the caller.
  const std::string adRenk = p.ters ? BEYAZ : p.adRenk.value_or(std::string(r.metin));
  const std::string posRenk = p.ters ? BEYAZ : p.posRenk.value_or(std::string(MARKA));
  // Two colours put the second word at 298 + 70 = 368, one colour at 313. The comparison is
  // textual, so two spellings of the same colour count as different.
  const int posX = AD_GENISLIK + ARALIK - (adRenk == posRenk ? AYNI_RENK_YAKIN : 0);
  const int w = posX + POS_GENISLIK;
  return div(cls("logo"), rol(), etiket(),
             style(std::string("display:inline-flex;align-items:center;flex-direction:") +
                   (p.yatay ? "row" : "column") + ";gap:" + sayi(std::lround(p.boyut / 4.0)) + "px"),
             rozet(p.boyut, p.ters),
             el("svg", oz("width", sayi(std::lround(adBoyut * w / 100.0))), oz("height", sayi(adBoyut)),
                oz("viewBox", "0 0 " + sayi(w) + " 100"), oz("fill", "none"), oz("stroke-width", "12"),
                oz("stroke-linecap", "round"), oz("stroke-linejoin", "round"),
                kelime(AD, "logo-ad", 0, adRenk), kelime(POS, "logo-pos", posX, posRenk)));
}

}  // namespace tabvela::ui::tema
