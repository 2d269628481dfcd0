#include "app/data/tanim/kapsam.h"

namespace tabvela::data::okuma {

Deger isletmeParam(std::string_view isletmeId) {
  if (isletmeId.empty()) return {};
  return std::string(isletmeId);
}

Sorgu kapsamli(std::string sql, std::string_view isletmeId, std::vector<Deger> digerleri) {
  digerleri.insert(digerleri.begin(), isletmeParam(isletmeId));
  return {std::move(sql), std::move(digerleri)};
}

Deger belkiMetin(const std::optional<std::string>& s) { return s ? Deger(*s) : Deger(); }

std::string utcNormal(std::string_view zaman) {
  std::string s(zaman.substr(0, 19));
  if (s.size() > 10 && s[10] == 'T') s[10] = ' ';
  return s;
}

std::optional<Satir> ilkSatir(const Satirlar& satirlar) {
  if (satirlar.empty()) return std::nullopt;
  return satirlar.front();
}

std::string metinVeyaBos(const Satir& s, std::string_view kolon) { return s.metin(kolon).value_or(""); }

}  // namespace tabvela::data::okuma
