// The geometry that the stored floor plan follows: default sizes of tables
// and decorations, snapping into the canvas, where unplaced tables go, where
// chairs sit, and the size rules of an area. Pure functions; the drawing
// itself stays behind the plan switch.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tabvela::data::salon {

inline constexpr int64_t KANVAS_EN = 1024;
inline constexpr int64_t KANVAS_BOY = 860;
inline constexpr int64_t ALAN_EN_AZ = 480;
inline constexpr int64_t ALAN_EN_COK = 1500;

struct Boyut {
  int64_t en = 0, boy = 0;
  bool operator==(const Boyut&) const = default;
};
struct Nokta {
  double x = 0, y = 0;
  bool operator==(const Nokta&) const = default;
};

// 'kare' 84 × 84, 'yuvarlak' 82 × 82, 'dik' 150 × 70; an unknown or empty shape as 'kare'.
Boyut masaVarsayilanBoyut(std::string_view sekil);
// The decoration kinds' default sizes; any other kind 60 × 60.
Boyut dekorVarsayilanBoyut(std::string_view tur);

// A table as the plan reads it: empty columns take their defaults.
struct MasaGeo {
  int64_t x = 0, y = 0, en = 0, boy = 0, rotasyon = 0;
  std::string_view sekil = "kare";
};
MasaGeo masaGeo(std::optional<int64_t> x, std::optional<int64_t> y, std::optional<int64_t> en,
                std::optional<int64_t> boy, std::optional<std::string_view> sekil, std::optional<int64_t> rotasyon);

// A moved item's position rounded to the nearest ten and kept inside the
// canvas (0 ≤ x ≤ canvas width − item width; likewise y).
struct Konum {
  int64_t x = 0, y = 0;
  bool operator==(const Konum&) const = default;
};
Konum kirpVeSnap(double x, double y, Boyut oge, Boyut kanvas);

// The n-th unplaced table (n counting on from the tables already placed in
// the area) on a grid of 95 px from (40, 40), as many columns as fit.
Konum yerlesimKonumu(int64_t n, int64_t kanvasEn);

// Chair centres relative to the table's top left: `kisi` chairs evenly on a
// circle 9 px outside a round table from the top, clockwise; for other shapes
// half (rounded up) along the top edge and the rest along the bottom, evenly.
std::vector<Nokta> sandalyeKonumlari(const MasaGeo& masa, int64_t kisi);

// A copy goes 16 px right and down, kept inside the canvas.
Konum kopyaKonumu(Konum kaynak, Boyut oge, Boyut kanvas);
// A quarter turn on.
int64_t dondur(int64_t rotasyon);

// An area's size as stored: rounded to tens, within 480–1500; empty as 1024 × 860.
Boyut alanBoyutu(std::optional<int64_t> en, std::optional<int64_t> boy);

}  // namespace tabvela::data::salon
