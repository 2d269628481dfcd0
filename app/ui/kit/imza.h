// Signature capture and display. A signature is {"ar": width / height,
// "strokes": [[[x, y], …], …]} with x and y as fractions of the pad (4
// decimals); a stroke of one point is a dot.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/ui/bilesen.h"

namespace tabvela::ui::kit {

using ImzaCizgisi = std::vector<std::pair<double, double>>;
struct Imza {
  double ar = 2.6;
  std::vector<ImzaCizgisi> strokes;
  bool operator==(const Imza&) const = default;
};
// The stored JSON text, and back (nullopt: unreadable or without points).
std::string imzaJson(const Imza& i);
std::optional<Imza> imzaOku(std::string_view json);

// "Temizle" clears and reports none; every finished stroke reports the whole
// signature.
struct ImzaPadProps {
  ui::Islev<void(std::optional<Imza>)> onDegis{};
  int yukseklik = 150;
  std::string placeholder = "Parmakla buraya imzala";
};
Node ImzaPad(Ctx& c, const ImzaPadProps& p);

struct ImzaGosterProps {
  Imza imza;
  int genislik = 240;
  std::string renk = "var(--t-metin)";
  bool operator==(const ImzaGosterProps&) const = default;
};
Node ImzaGoster(Ctx& c, const ImzaGosterProps& p);

}  // namespace tabvela::ui::kit
