#include "server/src/functions/islevler.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "server/src/app/gunluk.h"
#include "server/src/auth/kimlik.h"
#include "server/src/functions/dogrulama.h"

namespace tabvela::sunucu::functions {

http::Yanit islevHatasi(int durum, const std::string& metin) {
  return http::jsonYaniti(durum, nlohmann::json{{"error", metin}}.dump());
}

http::Yanit islevIstegi(const Baglam& b, const http::Istek& i, const std::string& ad) {
  struct Kayit {
    Islev islev;
    const char* yontem;
  };
  static const std::map<std::string, Kayit> ISLEVLER = {
      {"sifre-sifirla", {sifreSifirla, "POST"}},
      {"dogrulama", {dogrulamaVer, "GET"}},
      {"kullanici-ekle", {kullaniciEkle, "POST"}},
      {"personel-kimlik", {personelKimlik, "POST"}},
  };
  const bool adGecerli = !ad.empty() && ad.size() <= 64 && std::all_of(ad.begin(), ad.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '/';
  });
  if (!adGecerli) return islevHatasi(400, "Geçersiz sunucu işlevi adı.");
  const auto it = ISLEVLER.find(ad);
  if (it == ISLEVLER.end()) return islevHatasi(404, "Bilinmeyen sunucu işlevi: " + ad);
  if (i.yontem != it->second.yontem)
    return islevHatasi(405, std::string("Bu sunucu işlevi ") + it->second.yontem + " ile çağrılır.");
  try {
    auto& c = b.vt;
    const auto kim = auth::cagiran(b, *c, i);
    return it->second.islev({b, i, kim ? &*kim : nullptr});
  } catch (const std::exception& e) {
    gunluk("hata", "islev.hata", {{"islev", ad}, {"hata", e.what()}});
    return islevHatasi(500, "Sunucu hatası. Biraz sonra tekrar dene.");
  }
}

}  // namespace tabvela::sunucu::functions
