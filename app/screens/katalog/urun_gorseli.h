// A product image before upload: decoded on the page and encoded again as
// JPEG of quality 0.7, scaled so that its longer side is at most 800 px.
#pragma once

#include <string>
#include <utility>

#include "app/ui/soz.h"

namespace tabvela::screens::katalog {

inline constexpr int GORSEL_EN_COK = 800;

// The output size: the longer side at most 800, never enlarged, each side
// rounded and at least 1.
std::pair<int, int> kucultmeBoyu(int w, int h);

struct KucukGorsel {
  std::string jpeg;       // the bytes to upload
  std::string veriAdresi;  // the same as a data address, for the preview
};
// Errors: "Görsel okunamadı" (the page cannot decode it), "Görsel
// sıkıştırılamadı" (encoding failed).
ui::Soz<KucukGorsel> kucultBlob(std::string bayt, std::string tur);

}  // namespace tabvela::screens::katalog
