#include "app/base/csv.h"

namespace tabvela::base {

std::string kacir(std::string_view h) {
  std::string o = "\"";
  for (char c : h) {
    if (c == '"') o += '"';
    o += c;
  }
  return o + "\"";
}

std::string csvMetni(const std::vector<CsvSatir>& satirlar) {
  std::string o = "\xEF\xBB\xBF";
  for (size_t i = 0; i < satirlar.size(); ++i) {
    if (i) o += "\r\n";
    for (size_t k = 0; k < satirlar[i].size(); ++k) {
      if (k) o += ';';
      o += kacir(satirlar[i][k]);
    }
  }
  return o;
}

}  // namespace tabvela::base
