/*
 * Parses page addresses and matches their paths against route patterns. Paths and patterns are
 * both cut by bol, so extra slashes vanish from both and the segments compare one to one. adresCoz
 * leaves the path percent-encoded and decodes only the query; eslestir decodes a parameter after
 * the split. Adres::metin encodes the query again.
 */
#include "app/ui/rota.h"

#include <algorithm>
#include <stdexcept>

namespace tabvela::ui {
namespace {

// Returns views into yol, so the text behind it must outlive them. Empty segments are dropped:
// "//masa//3" gives "masa" and "3", and "/" gives nothing.
std::vector<std::string_view> bol(std::string_view yol) {
  std::vector<std::string_view> p;
  std::size_t i = 0;
  while (i <= yol.size()) {
    std::size_t j = yol.find('/', i);
    if (j == std::string_view::npos) j = yol.size();
    if (j > i) p.push_back(yol.substr(i, j - i));
    i = j + 1;
  }
  return p;
}
// The length test excludes "[]", a parameter without a name, which the RotaKalibi constructor then
// rejects.
bool parametreMi(std::string_view s) { return s.size() > 2 && s.front() == '[' && s.back() == ']'; }
int onalti(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string yuzdeCoz(std::string_view s, bool sorguMu) {
  std::string c;
  c.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    // Both digits must exist and be hex: "%C3" becomes the byte 12 * 16 + 3 = 195, while "%zz" is
    // copied as written.
    if (s[i] == '%' && i + 2 < s.size() && onalti(s[i + 1]) >= 0 && onalti(s[i + 2]) >= 0) {
      c += char(onalti(s[i + 1]) * 16 + onalti(s[i + 2]));
      i += 2;
    } else if (sorguMu && s[i] == '+') {
      c += ' ';
    } else {
      c += s[i];
    }
  }
  return c;
}

std::string yuzdeKodla(std::string_view s) {
  static const char* h = "0123456789ABCDEF";
  std::string c;
  for (unsigned char ch : s) {
    if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '-' ||
        ch == '_' || ch == '.' || ch == '~') {
      c += char(ch);
    } else {
      c += '%';
      // The high four bits give the first digit, the low four the second, so a blank (32) becomes
      // "%20".
      c += h[ch >> 4];
      c += h[ch & 15];
    }
  }
  return c;
}

Adres adresCoz(std::string_view adres) {
  Adres a;
  // Cut first, so a "?" inside the fragment does not start a query.
  if (auto d = adres.find('#'); d != std::string_view::npos) adres = adres.substr(0, d);
  std::string_view yol = adres, sorgu;
  if (auto q = adres.find('?'); q != std::string_view::npos) {
    yol = adres.substr(0, q);
    sorgu = adres.substr(q + 1);
  }
  for (auto p : bol(yol)) {
    a.yol += '/';
    a.yol += p;
  }
  if (a.yol.empty() || a.yol == "/index.html") a.yol = "/";
  std::size_t i = 0;
  while (i < sorgu.size()) {
    std::size_t j = sorgu.find('&', i);
    if (j == std::string_view::npos) j = sorgu.size();
    std::string_view ikili = sorgu.substr(i, j - i);
    if (!ikili.empty()) {
      // Only the first "=" separates: "a=b=c" gives "a" and "b=c". A name without "=" gets an
      // empty value.
      auto e = ikili.find('=');
      if (e == std::string_view::npos) a.sorgu.emplace_back(yuzdeCoz(ikili, true), "");
      else a.sorgu.emplace_back(yuzdeCoz(ikili.substr(0, e), true), yuzdeCoz(ikili.substr(e + 1), true));
    }
    i = j + 1;
  }
  return a;
}

std::string Adres::metin() const {
  std::string m = yol;
  for (std::size_t i = 0; i < sorgu.size(); ++i) {
    m += i ? '&' : '?';
    m += yuzdeKodla(sorgu[i].first);
    m += '=';
    m += yuzdeKodla(sorgu[i].second);
  }
  return m;
}

RotaKalibi::RotaKalibi(std::string_view kalip) {
  for (auto p : bol(kalip)) {
    if (p.find_first_of("[]") != std::string_view::npos && !parametreMi(p))
      throw std::invalid_argument("geçersiz rota kalıbı: " + std::string(kalip));
    parcalar_.emplace_back(p);
    if (!kalip_.empty()) kalip_ += '/';
    kalip_ += p;
  }
}

std::optional<Parametreler> RotaKalibi::eslestir(std::string_view yol) const {
  auto p = bol(yol);
  if (p.size() != parcalar_.size()) return std::nullopt;
  Parametreler par;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const std::string& k = parcalar_[i];
    // Decoding after the split lets a parameter contain a slash: "a%20b%2Fc" is one segment and
    // becomes "a b/c".
    if (parametreMi(k)) par.emplace_back(k.substr(1, k.size() - 2), yuzdeCoz(p[i], false));
    else if (k != p[i]) return std::nullopt;
  }
  return par;
}

bool RotaKalibi::dahaOzel(const RotaKalibi& o) const {
  // Lexicographic on "is a parameter" (static first): a strict weak order,
  // and for two patterns of one length it prefers static at the first difference.
  return std::lexicographical_compare(parcalar_.begin(), parcalar_.end(), o.parcalar_.begin(), o.parcalar_.end(),
                                      [](const std::string& a, const std::string& b) {
                                        // With "yeni" against "[id]" the static side sorts first.
                                        // If one pattern runs out with no difference found, the
                                        // shorter sorts first.
                                        return !parametreMi(a) && parametreMi(b);
                                      });
}

}  // namespace tabvela::ui
