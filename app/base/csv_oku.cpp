#include "app/base/csv_oku.h"

#include <array>

#include "app/base/metin.h"
#include "app/base/utf8.h"

namespace tabvela::base {
namespace {

// Whether the text decodes without a replacement character.
bool utf8Temiz(std::string_view s) {
  for (size_t i = 0; i < s.size();)
    if (utf8Oku(s, i) == 0xFFFD) return false;
  return true;
}

// windows-1254: Latin-1 with the Turkish letters in six places and the
// typographic signs of 0x80–0x9F.
std::string cp1254Oku(std::string_view s) {
  static constexpr std::array<char32_t, 32> UST = {
      0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0x8D,   0x8E,   0x8F,   0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x9E,   0x0178};
  std::string o;
  for (unsigned char c : s) {
    char32_t k = c;
    if (c >= 0x80 && c < 0xA0) k = UST[c - 0x80];
    else if (c == 0xD0) k = 0x011E;  // Ğ
    else if (c == 0xDD) k = 0x0130;  // İ
    else if (c == 0xDE) k = 0x015E;  // Ş
    else if (c == 0xF0) k = 0x011F;  // ğ
    else if (c == 0xFD) k = 0x0131;  // ı
    else if (c == 0xFE) k = 0x015F;  // ş
    utf8Yaz(o, k);
  }
  return o;
}

char ayracBul(std::string_view s) {
  const std::string_view adaylar = ",\t;|";
  std::array<int, 4> say{};
  bool tirnak = false;
  for (size_t i = 0; i < s.size() && i < 1024; ++i) {
    if (s[i] == '"') tirnak = !tirnak;
    if (tirnak) continue;
    const auto k = adaylar.find(s[i]);
    if (k != std::string_view::npos) ++say[k];
  }
  size_t en = 0;
  for (size_t k = 1; k < say.size(); ++k)
    if (say[k] > say[en]) en = k;
  return adaylar[en];
}

}  // namespace

std::string formulKorumasiniKaldir(std::string_view h) {
  if (h.size() >= 2 && h[0] == '\'') {
    switch (h[1]) {
      case '=': case '+': case '-': case '@': case '\t': case '\r':
        return std::string(h.substr(1));
      default:
        break;
    }
  }
  return std::string(h);
}

CsvOkumasi csvSatirlariOku(std::string_view girdi) {
  std::string metin = utf8Temiz(girdi) ? std::string(girdi) : cp1254Oku(girdi);
  std::string_view s = metin;
  if (s.substr(0, 3) == "\xEF\xBB\xBF") s.remove_prefix(3);
  int satir = 1;
  char ayrac = 0;
  if (s.size() >= 5 && trKucuk(s.substr(0, 4)) == "sep=") {
    ayrac = s[4];
    size_t son = s.find('\n');
    s.remove_prefix(son == std::string_view::npos ? s.size() : son + 1);
    ++satir;
  }
  if (!ayrac) ayrac = ayracBul(s);

  CsvOkumasi o;
  CsvSatir hucreler;
  std::string hucre;
  bool tirnakli = false, tirnakIcinde = false;
  int basSatir = satir;
  auto hucreBitir = [&] {
    hucreler.push_back(std::string(kirp(hucre)));
    hucre.clear();
    tirnakli = false;
  };
  auto satirBitir = [&] {
    hucreBitir();
    bool dolu = false;
    for (auto& h : hucreler) {
      h = formulKorumasiniKaldir(h);
      dolu = dolu || !h.empty();
    }
    if (dolu) {
      o.satirlar.push_back(std::move(hucreler));
      o.satirNo.push_back(basSatir);
    }
    hucreler.clear();
  };
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (tirnakIcinde) {
      if (c == '"') {
        if (i + 1 < s.size() && s[i + 1] == '"') {
          hucre += '"';
          ++i;
        } else {
          tirnakIcinde = false;
        }
      } else {
        if (c == '\n') ++satir;
        hucre += c;
      }
      continue;
    }
    if (c == '"' && kirp(hucre).empty()) {
      hucre.clear();
      tirnakli = tirnakIcinde = true;
    } else if (c == ayrac) {
      hucreBitir();
    } else if (c == '\r' && i + 1 < s.size() && s[i + 1] == '\n') {
      continue;
    } else if (c == '\n' || c == '\r') {
      satirBitir();
      basSatir = ++satir;
    } else {
      hucre += c;
    }
  }
  if (tirnakIcinde) {
    return {.hata = "Satır " + std::to_string(basSatir) + ": kapanmayan tırnak"};
  }
  if (!hucre.empty() || !hucreler.empty() || tirnakli) satirBitir();
  return o;
}

}  // namespace tabvela::base
