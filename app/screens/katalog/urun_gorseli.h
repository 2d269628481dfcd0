// A product image before upload: decoded on the page and encoded again as
// JPEG of quality 0.7, scaled so that its longer side is at most 800 px;
// and the check of a file that goes up unchanged.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "app/ui/olay.h"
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

inline constexpr size_t GORSEL_EN_BUYUK_BAYT = 10'485'760;

// Why a choice product's file is refused: "Yalnız JPG ya da PNG
// yüklenebilir." for another type (by MIME type, else by the name's
// ending), "Görsel 10 MB’ı aşamaz." above 10,485,760 bytes; none when it may go up.
std::optional<std::string> gorselReddi(const ui::SecilenDosya& d);
// The MIME type a JPG or PNG file is uploaded with.
std::string gorselTuru(const ui::SecilenDosya& d);

}  // namespace tabvela::screens::katalog
