/*
 * Resolves request paths by exact match against the embedded table, and picks MIME types by
 * case-sensitive suffix.
 */
#include "shell/src/varliklar.h"

#include <string>

namespace tabvela::kasa {
namespace {

const Varlik* tam(std::string_view yol) {
  for (size_t i = 0; i < VARLIK_SAYISI; ++i)
    if (yol == VARLIKLAR[i].yol) return &VARLIKLAR[i];
  return nullptr;
}

}  // namespace

const Varlik* varlikBul(std::string_view yol) {
  while (!yol.empty() && yol.front() == '/') yol.remove_prefix(1);
  if (!yol.empty() && yol.back() == '/') yol.remove_suffix(1);
  // "/a/" tries "a", "a.html" and "a/index.html"; the result points into the table, so it outlives
  // these strings.
  const std::string y(yol);
  if (!y.empty())
    for (const std::string& aday : {y, y + ".html", y + "/index.html"})
      if (const Varlik* v = tam(aday)) return v;
  // Null comes back only when index.html itself is not in the table.
  return tam("index.html");
}

const char* varlikTuru(std::string_view yol) {
  // The size check must come first: a longer suffix would wrap the subtraction and make substr
  // throw.
  auto biter = [&](std::string_view u) { return yol.size() >= u.size() && yol.substr(yol.size() - u.size()) == u; };
  if (biter(".html")) return "text/html";
  if (biter(".js")) return "text/javascript";
  if (biter(".css")) return "text/css";
  if (biter(".wasm")) return "application/wasm";
  if (biter(".json") || biter(".webmanifest")) return "application/json";
  if (biter(".svg")) return "image/svg+xml";
  if (biter(".png")) return "image/png";
  if (biter(".woff2")) return "font/woff2";
  return "application/octet-stream";
}

}  // namespace tabvela::kasa
