#include "app/base/csv.h"
#include "app/base/metin.h"

namespace tabvela::base {
namespace {

// "-12", "-12,50", "3.5": digits with an optional leading "-" and one
// decimal separator between digits — how amounts and quantities are written.
bool duzSayi(std::string_view s) {
  size_t i = s.size() && s[0] == '-' ? 1 : 0;
  size_t basamak = 0;
  bool ayrac = false;
  for (; i < s.size(); ++i) {
    if (rakam(s[i])) {
      ++basamak;
    } else if ((s[i] == ',' || s[i] == '.') && !ayrac && basamak && i + 1 < s.size() && rakam(s[i + 1])) {
      ayrac = true;
    } else {
      return false;
    }
  }
  return basamak > 0;
}

bool formulGibi(std::string_view s) {
  if (s.empty()) return false;
  switch (s[0]) {
    case '=': case '+': case '-': case '@': case '\t': case '\r':
      return !duzSayi(s);
    default:
      return false;
  }
}

}  // namespace

std::string kacir(std::string_view h) {
  std::string o = "\"";
  if (formulGibi(h)) o += '\'';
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
