#include "server/src/functions/islevler.h"

#include <map>
#include <nlohmann/json.hpp>

#include "server/src/app/gunluk.h"
#include "server/src/auth/kimlik.h"

namespace tabvela::sunucu::functions {

http::Yanit islevHatasi(int durum, const std::string& metin) {
  return http::jsonYaniti(durum, nlohmann::json{{"error", metin}}.dump());
}

http::Yanit islevIstegi(const Baglam& b, const http::Istek& i, const std::string& ad) {
  static const std::map<std::string, Islev> ISLEVLER = {
      {"sifre-sifirla", sifreSifirla},
      {"kullanici-ekle", kullaniciEkle},
      {"personel-kimlik", personelKimlik},
  };
  const auto it = ISLEVLER.find(ad);
  if (it == ISLEVLER.end()) return islevHatasi(404, "Bilinmeyen sunucu işlevi: " + ad);
  if (i.yontem != "POST") return islevHatasi(405, "Sunucu işlevleri POST ile çağrılır.");
  try {
    auto c = b.havuz.al();
    const auto kim = auth::cagiran(b, *c, i);
    return it->second({b, i, kim ? &*kim : nullptr});
  } catch (const std::exception& e) {
    gunluk("hata", "islev.hata", {{"islev", ad}, {"hata", e.what()}});
    return islevHatasi(500, "Sunucu hatası. Biraz sonra tekrar dene.");
  }
}

}  // namespace tabvela::sunucu::functions
