/*
 * Computes positions and sizes for the floor plan from plain numbers, keeping no state between
 * calls. masaGeo fills the gaps in a stored table, and sandalyeKonumlari takes its result. Moves
 * and copies share icerde to stay inside the canvas; moves and area sizes share onlugaYuvarla for
 * the steps of ten.
 */
#include "app/data/salon/geometri.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tabvela::data::salon {
namespace {

// llround takes halves away from zero: 125 becomes 12.5, 13, then 130, and -5 becomes -10.
int64_t onlugaYuvarla(double v) { return static_cast<int64_t>(std::llround(v / 10.0)) * 10; }

// A position kept inside the canvas: 0 ≤ v ≤ room left for the item (0 when none is).
int64_t icerde(int64_t v, int64_t kanvas, int64_t oge) { return std::clamp<int64_t>(v, 0, std::max<int64_t>(0, kanvas - oge)); }

}  // namespace

Boyut masaVarsayilanBoyut(std::string_view sekil) {
  if (sekil == "yuvarlak") return {82, 82};
  if (sekil == "dik") return {150, 70};
  return {84, 84};
}

Boyut dekorVarsayilanBoyut(std::string_view tur) {
  struct T {
    std::string_view tur;
    Boyut boyut;
  };
  static constexpr T TURLER[] = {{"agac", {56, 56}},     {"sedir", {130, 48}}, {"bar", {170, 52}},
                                 {"tabure", {28, 28}},   {"kolon", {40, 40}},  {"akvaryum", {96, 54}},
                                 {"duvar", {200, 14}},   {"kapi", {46, 46}}};
  for (const auto& t : TURLER)
    if (t.tur == tur) return t.boyut;
  return {60, 60};
}

MasaGeo masaGeo(std::optional<int64_t> x, std::optional<int64_t> y, std::optional<int64_t> en,
                std::optional<int64_t> boy, std::optional<std::string_view> sekil, std::optional<int64_t> rotasyon) {
  MasaGeo g;
  // An unknown shape keeps its text and gets the size of 'kare'. The view points into the caller's
  // text, which must outlive the result.
  g.sekil = sekil && !sekil->empty() ? *sekil : std::string_view("kare");
  const Boyut v = masaVarsayilanBoyut(g.sekil);
  g.x = x.value_or(0);
  g.y = y.value_or(0);
  g.en = en.value_or(v.en);
  g.boy = boy.value_or(v.boy);
  g.rotasyon = rotasyon.value_or(0);
  return g;
}

Konum kirpVeSnap(double x, double y, Boyut oge, Boyut kanvas) {
  // Rounding comes before the clamp, so the edge wins over the grid: y = 850 for an item 84 high
  // on a canvas of 860 ends at 776.
  return {icerde(onlugaYuvarla(x), kanvas.en, oge.en), icerde(onlugaYuvarla(y), kanvas.boy, oge.boy)};
}

Konum yerlesimKonumu(int64_t n, int64_t kanvasEn) {
  // At least one column, because n is divided by it: a width of 100 gives 60 / 95 = 0.
  const int64_t sutun = std::max<int64_t>(1, (kanvasEn - 40) / 95);
  return {40 + 95 * (n % sutun), 40 + 95 * (n / sutun)};
}

std::vector<Nokta> sandalyeKonumlari(const MasaGeo& m, int64_t kisi) {
  std::vector<Nokta> o;
  if (kisi <= 0) return o;
  const double en = static_cast<double>(m.en), boy = static_cast<double>(m.boy);
  if (m.sekil == "yuvarlak") {
    const double r = std::max(en, boy) / 2 + 9;
    for (int64_t i = 0; i < kisi; ++i) {
      const double a = 2 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(kisi);
      // Sine for x and minus cosine for y put chair 0 at the top, as y grows downwards. The
      // table's rotation is not applied.
      o.push_back({en / 2 + r * std::sin(a), boy / 2 - r * std::cos(a)});
    }
    return o;
  }
  const int64_t ust = (kisi + 1) / 2, alt = kisi - ust;
  // Dividing by one more than the count leaves a gap at both ends.
  for (int64_t i = 0; i < ust; ++i) o.push_back({en * static_cast<double>(i + 1) / static_cast<double>(ust + 1), 0});
  for (int64_t i = 0; i < alt; ++i) o.push_back({en * static_cast<double>(i + 1) / static_cast<double>(alt + 1), boy});
  return o;
}

Konum kopyaKonumu(Konum k, Boyut oge, Boyut kanvas) {
  // Not rounded to tens, unlike a move.
  return {icerde(k.x + 16, kanvas.en, oge.en), icerde(k.y + 16, kanvas.boy, oge.boy)};
}

// The second modulo handles negative angles: -180 + 90 = -90 stays -90 after the first and ends as
// 270.
int64_t dondur(int64_t rotasyon) { return ((rotasyon + 90) % 360 + 360) % 360; }

Boyut alanBoyutu(std::optional<int64_t> en, std::optional<int64_t> boy) {
  const auto duzelt = [](std::optional<int64_t> v, int64_t varsayilan) {
    if (!v) return varsayilan;
    // Both limits are multiples of ten, so clamping after rounding keeps the result one.
    return std::clamp<int64_t>(onlugaYuvarla(static_cast<double>(*v)), ALAN_EN_AZ, ALAN_EN_COK);
  };
  return {duzelt(en, KANVAS_EN), duzelt(boy, KANVAS_BOY)};
}

}  // namespace tabvela::data::salon
