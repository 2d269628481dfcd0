/*
 * Turns kuruş amounts into text and back, and does the rounding, discount and splitting
 * arithmetic. Writers take the sign off first and work on the unsigned magnitude from mutlak;
 * readers strip blanks, check the form with bicimUygun and only then separate lira from kuruş. The
 * discount relies on yuvarla for its rounding. All functions are free of shared state.
 */
#include "app/base/para.h"
#include "app/base/metin.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>

namespace tabvela::base {
namespace {

std::string gruplu(uint64_t n) {
  std::string s = std::to_string(n);
  // Works from the right so that earlier insert positions stay valid: 1234567 becomes 1234.567,
  // then 1.234.567. Stopping at i > 0 avoids a leading dot.
  for (int i = static_cast<int>(s.size()) - 3; i > 0; i -= 3) s.insert(static_cast<size_t>(i), ".");
  return s;
}

// The subtraction is done unsigned because INT64_MIN has no positive int64_t counterpart.
uint64_t mutlak(int64_t v) { return v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v); }

std::string ikiHane(uint64_t n) { return (n < 10 ? "0" : "") + std::to_string(n); }

std::string boslukSiz(std::string_view m) {
  std::string s;
  for (char c : m)
    if (!std::isspace(static_cast<unsigned char>(c))) s += c;
  return s;
}

// Digits, then at most one "." or "," right after them, then digits, "." and
// "," only; at least one digit somewhere.
bool bicimUygun(const std::string& s) {
  if (s.empty() || !rakam(s[0])) return false;
  for (char c : s)
    if (!rakam(c) && c != '.' && c != ',') return false;
  return true;
}

std::string noktasiz(std::string_view s) {
  std::string o;
  for (char c : s)
    if (c != '.' && c != ',') o += c;
  return o;
}

// Lira digits to a number; nullopt-like -1 when there are too many digits.
int64_t liraSayisi(const std::string& rakamlar) {
  if (rakamlar.empty()) return 0;
  // Sixteen digits times 100, plus the kuruş, still fit in int64_t; seventeen might not.
  if (rakamlar.size() > 16) return -1;
  return std::stoll(rakamlar);
}

}  // namespace

std::string formatKurus(int64_t kurus, ParaBicim bicim) {
  const std::string isaret = kurus < 0 ? "-" : "";
  const uint64_t m = mutlak(kurus);
  // Rounds the magnitude, so halves go away from zero: 150 gives 2 and -150 gives -2.
  if (bicim.kurussuz) return isaret + gruplu((m + 50) / 100) + " ₺";
  return isaret + gruplu(m / 100) + "," + ikiHane(m % 100) + " ₺";
}

std::string formatKurus(double kurus, ParaBicim bicim) {
  if (!std::isfinite(kurus)) return formatKurus(int64_t{0}, bicim);
  const double yuvarlak = std::floor(kurus + 0.5);
  if (!bicim.kurussuz) return formatKurus(static_cast<int64_t>(yuvarlak), bicim);
  // Whole lira from the unrounded amount, halves up as with kuruş.
  const std::string isaret = kurus < 0 ? "-" : "";
  // Rounding to kuruş first would round twice: 149.6 would become 150 and then 2 lira, while this
  // gives 1.
  return isaret + gruplu(static_cast<uint64_t>(std::floor(std::fabs(kurus) / 100 + 0.5))) + " ₺";
}

bool paraGecerli(std::string_view metin) { return bicimUygun(boslukSiz(metin)); }

int64_t parseTLtoKurus(std::string_view metin) {
  const std::string s = boslukSiz(metin);
  if (!bicimUygun(s)) return 0;
  std::string lira, kesir;
  // The first comma marks the decimals. Dots before it are grouping, and later separators are
  // dropped, so "1,2,3" reads as 1 lira 23 kuruş.
  if (const size_t v = s.find(','); v != std::string::npos) {
    lira = noktasiz(s.substr(0, v));
    kesir = noktasiz(s.substr(v + 1));
  } else {
    std::vector<std::string> parcalar;
    size_t i = 0;
    for (size_t j; (j = s.find('.', i)) != std::string::npos; i = j + 1) parcalar.push_back(s.substr(i, j - i));
    parcalar.push_back(s.substr(i));
    // Without a comma the dots are ambiguous. Two or more are grouping, and so is a single one
    // before exactly three digits: "1.234" is 1234 lira, but "12.5" is 12 lira 50. A lone leading
    // 0 cannot start a group, so "0.234" is 23 kuruş.
    const bool binlik = parcalar.size() > 2 ||
                        (parcalar.size() == 2 && parcalar[1].size() == 3 && parcalar[0] != "0");
    if (parcalar.size() == 1 || binlik) {
      lira = std::accumulate(parcalar.begin(), parcalar.end(), std::string());
    } else {
      kesir = parcalar.back();
      parcalar.pop_back();
      lira = std::accumulate(parcalar.begin(), parcalar.end(), std::string());
    }
  }
  const int64_t l = liraSayisi(lira);
  if (l < 0) return 0;
  // Padding makes "5" mean 50 kuruş and gives stoll digits even when there is no fraction.
  kesir = (kesir + "00").substr(0, 2);  // cut, never rounded
  return l * 100 + std::stoll(kesir);
}

std::string paraMetni(std::string_view metin) {
  std::string s;
  for (char c : metin)
    if (rakam(c) || c == '.' || c == ',') s += c;
  const size_t v = s.find(',');
  if (v == std::string::npos) return s;
  // Separators go before the cut, so they do not use up one of the two places: "1,.5" gives "1,5".
  std::string kesir = noktasiz(s.substr(v + 1)).substr(0, 2);
  return s.substr(0, v) + "," + kesir;
}

std::string kurusToInput(int64_t kurus) {
  const std::string isaret = kurus < 0 ? "-" : "";
  const uint64_t m = mutlak(kurus);
  if (m % 100 == 0) return isaret + std::to_string(m / 100);
  return isaret + std::to_string(m / 100) + "," + ikiHane(m % 100);
}

// floor(x + 0.5) would be off where the sum itself rounds (0.49999999999999994
// → 1, 2^52 + 1 → 2^52 + 2); x − floor(x) is exact, so compare that instead.
int64_t yuvarla(double x) {
  if (!std::isfinite(x)) return 0;
  const double f = std::floor(x);
  return static_cast<int64_t>(x - f >= 0.5 ? f + 1 : f);
}

int64_t netKurus(double brut, std::string_view tur, double deger) {
  const double g = static_cast<double>(yuvarla(brut));
  if (g < 0) return static_cast<int64_t>(g);
  double indirim = 0;
  // The discount is rounded, not the net: half of 999 is 499.5, taken as 500, which leaves 499.
  // Any other kind leaves the discount at 0.
  if (tur == "yuzde") indirim = static_cast<double>(yuvarla(g * deger / 100));
  else if (tur == "tutar") indirim = deger;
  if (!std::isfinite(indirim)) indirim = 0;
  return static_cast<int64_t>(std::max(0.0, g - indirim));
}

// Gives each part the floor of its exact share, then hands out the missing units by largest
// fraction. For 1999 over 0.1, 0.2 and 0.7 the floors are 199, 399 and 1399; the two units left go
// to the first two parts, giving 200, 400 and 1399.
std::vector<int64_t> comboPaylariDagit(int64_t toplam, const std::vector<double>& agirliklar) {
  const size_t n = agirliklar.size();
  if (n == 0) return {};
  if (toplam == 0) return std::vector<int64_t>(n, 0);
  std::vector<double> w(n);
  double toplamAgirlik = 0;
  for (size_t i = 0; i < n; ++i) {
    w[i] = std::isfinite(agirliklar[i]) && agirliklar[i] > 0 ? agirliklar[i] : 0;
    toplamAgirlik += w[i];
  }
  std::vector<int64_t> pay(n);
  std::vector<double> artik(n);
  int64_t dagitilan = 0;
  for (size_t i = 0; i < n; ++i) {
    const double tam = toplamAgirlik > 0 ? static_cast<double>(toplam) * (w[i] / toplamAgirlik)
                                         : static_cast<double>(toplam) / static_cast<double>(n);
    // Floor rather than truncation keeps the remainder from going below zero for negative totals
    // too: -100 over three equal parts starts at -34 each, and two units are then added back.
    pay[i] = static_cast<int64_t>(std::floor(tam));
    artik[i] = tam - std::floor(tam);
    dagitilan += pay[i];
  }
  std::vector<size_t> sira(n);
  std::iota(sira.begin(), sira.end(), 0);
  // Has to be a stable sort, or equal fractions would not favour the lower index.
  std::stable_sort(sira.begin(), sira.end(), [&](size_t a, size_t b) { return artik[a] > artik[b]; });
  // Floating error can leave the remainder beyond n; keep cycling so the
  // parts still add up to the total.
  for (int64_t kalan = toplam - dagitilan, k = 0; kalan > 0; --kalan, ++k) ++pay[sira[static_cast<size_t>(k) % n]];
  return pay;
}

std::string tlMetin(int64_t kurus) {
  const uint64_t m = mutlak(kurus);
  return (kurus < 0 ? "-" : "") + std::to_string(m / 100) + "," + ikiHane(m % 100);
}

}  // namespace tabvela::base
