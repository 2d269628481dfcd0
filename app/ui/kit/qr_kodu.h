// QR codes: the module matrix of a text (from the page's QR generator, whose
// script the worker loads the first time a code is drawn), drawn as an SVG
// of black modules on white, and saved as a PNG image.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/ui/bilesen.h"

namespace tabvela::ui::kit {

// n × n modules, row by row; true is dark.
struct QrMatris {
  int n = 0;
  std::vector<bool> koyu;
  bool operator==(const QrMatris&) const = default;
};
// The text's matrix (error correction M, UTF-8), or none where no generator
// is reachable (the native host unless a test sets one).
std::optional<QrMatris> qrMatris(const std::string& metin);
using QrUretici = std::function<std::optional<QrMatris>(const std::string&)>;
void qrUreticiAyarla(QrUretici u);  // tests; empty restores the platform's

// The matrix as a PNG (8-bit greyscale, `olcek` pixels a module, a quiet
// zone of 4 modules), deflate in stored blocks: small images, no zlib.
std::string qrPng(const QrMatris& m, int olcek = 8);

struct QrKoduProps {
  std::string metin{};
  int boyut = 148;  // px, the drawn square
  bool operator==(const QrKoduProps&) const = default;
};
// The code as an SVG (role "img", labelled by the text); an empty square
// of the same size while no matrix can be made.
Node QrKodu(Ctx& c, const QrKoduProps& p);

// Saves the text's QR code as `dosyaAdi` (a PNG); nothing when no matrix.
void qrPngIndir(const std::string& metin, const std::string& dosyaAdi);

}  // namespace tabvela::ui::kit
