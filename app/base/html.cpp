#include "app/base/html.h"

namespace tabvela::base {

std::string htmlKacis(std::string_view metin) {
  std::string cikti;
  cikti.reserve(metin.size());
  for (char c : metin) {
    switch (c) {
      case '&': cikti += "&amp;"; break;
      case '<': cikti += "&lt;"; break;
      case '>': cikti += "&gt;"; break;
      case '"': cikti += "&quot;"; break;
      case '\'': cikti += "&#39;"; break;
      default: cikti += c;
    }
  }
  return cikti;
}

}  // namespace tabvela::base
