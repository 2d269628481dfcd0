/*
 * Looks up parts of a request, builds JSON answers, picks the client's address and decodes URL
 * text. The lookups return an empty string for what is missing, so absent and empty look alike.
 * sorguAyir cuts the raw query at its separators before yuzdeCoz decodes each part, so an encoded
 * "&" or "=" stays inside its value.
 */
#include "server/src/http/mesaj.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace tabvela::sunucu::http {

std::string Istek::baslik(const std::string& ad) const {
  // The match is exact and the keys are in lower case, so ad must be too.
  auto it = basliklar.find(ad);
  return it == basliklar.end() ? std::string() : it->second;
}

std::string Istek::parametre(std::string_view ad) const {
  for (const auto& [a, d] : sorgu)
    if (a == ad) return d;
  return {};
}

std::string Istek::tasiyici() const {
  const std::string a = baslik("authorization");
  if (a.size() > 7 && (a.rfind("Bearer ", 0) == 0 || a.rfind("bearer ", 0) == 0)) return a.substr(7);
  return {};
}

Yanit hataYaniti(int durum, std::string_view kod, std::string_view mesaj) {
  Yanit y;
  y.durum = durum;
  // Bytes that are not UTF-8 become replacement characters; the default handler would throw while
  // the error is being answered.
  y.govde = nlohmann::json{{"code", kod}, {"message", mesaj}}.dump(-1, ' ', false,
                                                                      nlohmann::json::error_handler_t::replace);
  return y;
}

Yanit jsonYaniti(int durum, std::string govde) {
  Yanit y;
  y.durum = durum;
  y.govde = std::move(govde);
  return y;
}

std::string istemciAdresiBul(const std::string& es, const std::string& iletilen,
                             const std::vector<std::string>& guvenilenler) {
  auto guvenilen = [&](const std::string& a) {
    return std::find(guvenilenler.begin(), guvenilenler.end(), a) != guvenilenler.end();
  };
  if (!guvenilen(es)) return es;
  std::string adres = es;
  size_t son = iletilen.size();
  while (son > 0) {
    const auto virgul = iletilen.rfind(',', son - 1);
    const size_t bas = virgul == std::string::npos ? 0 : virgul + 1;
    std::string parca = iletilen.substr(bas, son - bas);
    const auto b = parca.find_first_not_of(" \t"), e = parca.find_last_not_of(" \t");
    parca = b == std::string::npos ? "" : parca.substr(b, e - b + 1);
    // An empty or overlong entry ends the walk and keeps the address found so far; 45 characters
    // hold the longest textual IPv6 address.
    if (parca.empty() || parca.size() > 45) break;
    adres = parca;
    if (!guvenilen(parca)) break;
    if (virgul == std::string::npos) break;
    son = virgul;
  }
  return adres;
}

bool yuzdeCoz(std::string_view g, std::string& c, bool sorguMu) {
  c.clear();
  auto hex = [](char h) -> int {
    if (h >= '0' && h <= '9') return h - '0';
    if (h >= 'a' && h <= 'f') return h - 'a' + 10;
    if (h >= 'A' && h <= 'F') return h - 'A' + 10;
    return -1;
  };
  for (size_t i = 0; i < g.size(); ++i) {
    if (g[i] == '%') {
      // Both digits must be present: "%2F" gives 2 * 16 + 15 = 47, a slash, while "%2" fails.
      if (i + 2 >= g.size()) return false;
      const int a = hex(g[i + 1]), b = hex(g[i + 2]);
      if (a < 0 || b < 0) return false;
      c += static_cast<char>(a * 16 + b);
      i += 2;
    } else if (sorguMu && g[i] == '+') {
      c += ' ';
    } else {
      c += g[i];
    }
  }
  return true;
}

bool sorguAyir(std::string_view s, std::vector<std::pair<std::string, std::string>>& cikti) {
  while (!s.empty()) {
    const auto amp = s.find('&');
    const auto parca = s.substr(0, amp);
    s = amp == std::string_view::npos ? std::string_view() : s.substr(amp + 1);
    if (parca.empty()) continue;
    const auto esit = parca.find('=');
    std::string a, d;
    // Without "=", the whole piece is the name and the value stays empty. On failure the pairs
    // already added remain in cikti.
    if (!yuzdeCoz(parca.substr(0, esit), a, true)) return false;
    if (esit != std::string_view::npos && !yuzdeCoz(parca.substr(esit + 1), d, true)) return false;
    cikti.emplace_back(std::move(a), std::move(d));
  }
  return true;
}

}  // namespace tabvela::sunucu::http
