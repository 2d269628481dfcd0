// The web app files embedded in the shell, and the lookup that serves them.
#pragma once

#include <cstddef>
#include <string_view>

namespace tabvela::kasa {

struct Varlik {
  const char* yol;  // relative URL path, e.g. "index.html"
  const unsigned char* veri;
  size_t boyut;
};

extern const Varlik VARLIKLAR[];
extern const size_t VARLIK_SAYISI;

// Finds the asset for a request path: the path less one trailing "/", then
// with ".html", then with "/index.html", and last "index.html", so every
// client-side route loads on a reload or a deep link.
const Varlik* varlikBul(std::string_view yol);

// MIME type by extension.
const char* varlikTuru(std::string_view yol);

}  // namespace tabvela::kasa
