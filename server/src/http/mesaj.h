// A request and its answer as the handlers see them, free of the HTTP
// library: header names in lower case, the query already split and decoded.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tabvela::sunucu::http {

struct Istek {
  std::string yontem;  // "GET", "POST", ...
  std::string hedef;   // the raw request target
  std::string yol;     // path without the query, percent-decoded
  std::vector<std::pair<std::string, std::string>> sorgu;
  std::map<std::string, std::string> basliklar;
  std::string govde;
  std::string istemciAdresi;  // the peer's IP address

  std::string baslik(const std::string& ad) const;
  // The first value of a query parameter, or empty.
  std::string parametre(std::string_view ad) const;
  // The bearer token of the Authorization header, or empty.
  std::string tasiyici() const;
};

struct Yanit {
  int durum = 200;
  std::string icerikTuru = "application/json; charset=utf-8";
  std::vector<std::pair<std::string, std::string>> basliklar;
  std::string govde;
};

// {"code": ..., "message": ...} with the given status.
Yanit hataYaniti(int durum, std::string_view kod, std::string_view mesaj);
Yanit jsonYaniti(int durum, std::string govde);

// The client's address: the peer's, unless the peer is a trusted reverse
// proxy; then the nearest X-Forwarded-For entry that is not a trusted proxy
// itself (entries further left are whatever the client claimed).
std::string istemciAdresiBul(const std::string& esAdres, const std::string& iletilen,
                             const std::vector<std::string>& guvenilenler);

// Percent-decoding of a URL part ('+' as a blank when sorguMu); false for a bad escape.
bool yuzdeCoz(std::string_view girdi, std::string& cikti, bool sorguMu);
// Splits "a=1&b=2" into decoded pairs; false for a bad escape.
bool sorguAyir(std::string_view sorgu, std::vector<std::pair<std::string, std::string>>& cikti);

}  // namespace tabvela::sunucu::http
