#include "app/base/html.h"

namespace tabvela::base {

std::string htmlKacis(std::string_view metin) {
  std::string cikti;
  cikti.reserve(metin.size());
  for (char c : metin) {
    const std::string_view k = htmlKacisi(c);
    if (k.empty()) cikti += c;
    else cikti += k;
  }
  return cikti;
}

}  // namespace tabvela::base
