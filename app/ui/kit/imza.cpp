/*
 * Captures signatures on a pad, draws them as SVG and converts them to and from their stored JSON.
 * Pointer events arrive as text in pad units and are turned into fractions, gathered in a running
 * stroke and, when the stroke ends, added to the signature that is reported to the caller. The pad
 * and the display share the same path drawing, which scales the fractions to the size it is given.
 * The JSON writer and reader must agree on the shape, since the reader looks only for the two keys
 * and counts brackets.
 */
#include "app/ui/kit/imza.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cmath>
#include <cstdio>

#include "app/ui/eleman.h"
#include "app/ui/kit/buton.h"
#include "app/ui/olay.h"

namespace tabvela::ui::kit {
namespace {

// The pad's drawing is in these units whatever its size on screen: the
// fractions stored are the units divided by them.
constexpr double PAD_G = 1000;
// Gives a ratio of 1000 / 385, stored as 2.597. The pad's CSS aspect-ratio repeats these numbers
// as text, so change both together.
constexpr double PAD_Y = 385;

// Formats with a fixed number of decimals and then trims: 2.6 with 3 decimals is "2.600" and
// becomes "2.6".
std::string sayi(double d, int basamak) {
  char b[32];
  std::snprintf(b, sizeof b, "%.*f", basamak, d);
  std::string s = b;
  // Zeros are trimmed only after a decimal point, or "1000" would shrink to "1".
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  // A small negative can round to zero: -0.04 with one decimal is "-0.0", trimmed to "-0".
  return s == "-0" ? "0" : s;
}

// Takes the next number off the front of the view, skipping spaces, commas and brackets first, so
// two calls in a row read an x and its y. Gives nullopt when no finite number stands there.
std::optional<double> oku(std::string_view& s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == ',' || s.front() == '[' || s.front() == ']')) s.remove_prefix(1);
  // strtod wants a terminated text; the number is short.
  size_t n = 0;
  while (n < s.size() && n < 32 && (std::isdigit(static_cast<unsigned char>(s[n])) || s[n] == '.' || s[n] == '-' ||
                                    s[n] == '+' || s[n] == 'e' || s[n] == 'E'))
    ++n;
  const std::string t(s.substr(0, n));
  char* son = nullptr;
  const double d = std::strtod(t.c_str(), &son);
  if (t.empty() || son == t.c_str() || !std::isfinite(d)) return std::nullopt;
  // Moves on by what strtod used, not by all the characters collected: "3-4" yields 3 and leaves
  // "-4" for the next call.
  s.remove_prefix(static_cast<size_t>(son - t.c_str()));
  return d;
}

// "x,y;x,y…" in the pad's units → points as fractions, clamped to the pad.
ImzaCizgisi noktalar(std::string_view deger, double yukseklikBirim) {
  ImzaCizgisi c;
  while (!deger.empty()) {
    const size_t son = deger.find(';');
    std::string_view parca = deger.substr(0, son);
    // The two reads are separate statements because each one moves parca on; x has to be taken
    // first.
    const auto x = oku(parca);
    const auto y = oku(parca);
    // A part without two numbers is skipped and the rest still count. "500,192.5" becomes (0.5,
    // 0.5) at height 385, and "1200,-5" is held at (1, 0).
    if (x && y)
      c.emplace_back(std::round(std::clamp(*x / PAD_G, 0.0, 1.0) * 10000) / 10000,
                     std::round(std::clamp(*y / yukseklikBirim, 0.0, 1.0) * 10000) / 10000);
    // The last part has no semicolon after it, so there is nothing left to cut off.
    if (son == std::string_view::npos) break;
    deger.remove_prefix(son + 1);
  }
  return c;
}

// Builds the path data at the size g × h: a move to the first point, then a line to each later
// one.
std::string yol(const ImzaCizgisi& c, double g, double h) {
  std::string d;
  for (size_t i = 0; i < c.size(); ++i)
    d += (i ? "L" : "M") + sayi(c[i].first * g, 1) + " " + sayi(c[i].second * h, 1);
  // A single move draws nothing, so a dot gets a very short line that the round caps turn into a
  // spot: (0.1, 0.5) at 1000 × 385 gives "M100 192.5L102 192.5".
  if (c.size() == 1) d += "L" + sayi((c[0].first + 0.002) * g, 1) + " " + sayi(c[0].second * h, 1);
  return d;
}

// One path per stroke, so the pen lifts between them. The width is in the units of the surrounding
// viewbox, which is why the pad and the display pass different values.
Node cizgiler(const Imza& i, double g, double h, const std::string& renk, const char* kalinlik) {
  Node grup = el("g");
  for (const auto& c : i.strokes)
    if (!c.empty())
      grup.cocukEkle(el("path", attr("d", yol(c, g, h)), attr("fill", "none"), attr("stroke", renk),
                        attr("stroke-width", kalinlik), attr("stroke-linecap", "round"),
                        attr("stroke-linejoin", "round")));
  return grup;
}

}  // namespace

std::string imzaJson(const Imza& i) {
  std::string s = "{\"ar\":" + sayi(i.ar, 3) + ",\"strokes\":[";
  for (size_t k = 0; k < i.strokes.size(); ++k) {
    s += k ? ",[" : "[";
    for (size_t n = 0; n < i.strokes[k].size(); ++n)
      s += (n ? ",[" : "[") + sayi(i.strokes[k][n].first, 4) + "," + sayi(i.strokes[k][n].second, 4) + "]";
    s += "]";
  }
  return s + "]}";
}

std::optional<Imza> imzaOku(std::string_view json) {
  // A small reader for the one shape we write; anything else is no signature.
  Imza i;
  // Found by searching for the key, so the order of the keys does not matter. A missing,
  // unreadable or non-positive ratio leaves the default 2.6.
  const size_t ar = json.find("\"ar\":");
  if (ar != std::string_view::npos) {
    std::string_view s = json.substr(ar + 5);
    if (const auto d = oku(s); d && *d > 0) i.ar = *d;
  }
  const size_t st = json.find("\"strokes\":");
  if (st == std::string_view::npos) return std::nullopt;
  std::string_view s = json.substr(st + 10);
  // Depth 1 opens the list, 2 a stroke, 3 a point.
  int derinlik = 0;
  for (size_t k = 0; k < s.size(); ++k) {
    if (s[k] == '[') {
      ++derinlik;
      if (derinlik == 2) i.strokes.emplace_back();
      if (derinlik == 3) {
        // Reads through a view of its own; k still walks over the point's characters, so its
        // closing bracket is counted below.
        std::string_view p = s.substr(k + 1);
        const auto x = oku(p);
        const auto y = oku(p);
        if (x && y && !i.strokes.empty()) i.strokes.back().emplace_back(*x, *y);
      }
    } else if (s[k] == ']') {
      // Depth 0 closes the list, and text after it is ignored.
      if (--derinlik <= 0) break;
    }
  }
  size_t nokta = 0;
  for (const auto& c : i.strokes) nokta += c.size();
  // Points are counted rather than strokes: "[[]]" has a stroke but nothing to draw, so it is no
  // signature.
  if (nokta == 0) return std::nullopt;
  return i;
}

// Keeps the finished strokes in imza and the one being drawn in suren; only the end of a stroke
// moves points from the second to the first.
Node ImzaPad(Ctx& c, const ImzaPadProps& p) {
  auto imza = c.useState(Imza{});
  auto suren = c.useState(ImzaCizgisi{});
  const double hBirim = PAD_Y;
  auto onDegis = p.onDegis;
  auto ciz = [imza, suren, onDegis, hBirim](const Olay& o) {
    ImzaCizgisi yeni = *suren;
    for (auto& n : noktalar(o.deger, hBirim)) yeni.push_back(n);
    // Any phase but "bitir" just extends the running stroke, without a report. The points sent
    // with "bitir" itself have been added above.
    if (o.asama != "bitir") {
      suren.set(std::move(yeni));
      return;
    }
    suren.set({});
    // A stroke that ends without a readable point is dropped and not reported.
    if (yeni.empty()) return;
    Imza i = *imza;
    i.ar = std::round(PAD_G / PAD_Y * 1000) / 1000;
    i.strokes.push_back(std::move(yeni));
    imza.set(i);
    if (onDegis) onDegis(i);
  };
  Imza gorunen = *imza;
  // Adds the running stroke to the drawing, so the line shows under the finger before it is part
  // of the signature.
  if (!suren->empty()) gorunen.strokes.push_back(*suren);
  // Already false during the first stroke, which hides the placeholder and enables "Temizle".
  const bool bosPad = gorunen.strokes.empty();
  const std::string W = sayi(PAD_G, 0), H = sayi(hBirim, 0);
  // Lower-case names: the page's HTML parser gives SVG attributes their case.
  Node svg = el("svg", cls("imza-pad-cizim"), attr("viewbox", "0 0 " + W + " " + H),
                attr("preserveaspectratio", "none"), attr("data-imza", "pad"),
                style("position:absolute;inset:0;width:100%;height:100%;touch-action:none;cursor:crosshair"),
                el("line", attr("x1", "30"), attr("x2", sayi(PAD_G - 30, 0)), attr("y1", sayi(hBirim - 55, 0)),
                   attr("y2", sayi(hBirim - 55, 0)), attr("stroke", "var(--t-kenar)"), attr("stroke-width", "2")),
                cizgiler(gorunen, PAD_G, hBirim, "var(--t-metin)", "6"));
  svg.isleyiciEkle("ciz", std::move(ciz));
  return div(cls("imza-pad"), style("display:flex;flex-direction:column;gap:6px"),
             div(style("position:relative;width:100%;max-height:" + std::to_string(p.yukseklik) +
                       "px;aspect-ratio:1000/385;border:2px dashed var(--t-kenarGuclu);border-radius:10px;"
                       "background:var(--t-yuzey);box-sizing:border-box;overflow:hidden"),
                 bosPad ? span(style("position:absolute;left:12px;top:10px;color:var(--t-metinSoluk);font-size:13px;"
                                  "pointer-events:none"),
                            p.placeholder)
                     : bos(),
                 std::move(svg)),
             div(style("display:flex;justify-content:flex-end"),
                 bilesen(Buton, ButonProps{.etiket = "Temizle", .onPress = [imza, suren, onDegis] {
                                             // Both states are emptied, or a half-drawn stroke
                                             // would stay on the pad.
                                             imza.set(Imza{});
                                             suren.set({});
                                             if (onDegis) onDegis(std::nullopt);
                                           }, .tur = ButonTur::ikincil, .kucuk = true, .disabled = bosPad})));
}

Node ImzaGoster(Ctx&, const ImzaGosterProps& p) {
  // Guards the division below. With a width of 240 and a ratio of 2.6 the height is about 92.3.
  const double ar = p.imza.ar > 0 ? p.imza.ar : 2.6;
  const double g = p.genislik, h = p.genislik / ar;
  return el("svg", cls("imza-goster"), attr("width", sayi(g, 0)), attr("height", sayi(h, 0)),
            attr("viewbox", "0 0 " + sayi(g, 1) + " " + sayi(h, 1)), style("max-width:100%;height:auto"),
            cizgiler(p.imza, g, h, p.renk, "2"));
}

}  // namespace tabvela::ui::kit
