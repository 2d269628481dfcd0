#include "app/data/yetki/harita.h"

#include <nlohmann/json.hpp>

#include "app/data/yetki/katalog.h"

namespace tabvela::data::yetki {

YetkiHaritasi parseYetkiler(const Deger& deger) {
  YetkiHaritasi h;
  const auto* metin = std::get_if<std::string>(&deger);
  if (!metin || metin->empty()) return h;
  const auto j = nlohmann::json::parse(*metin, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return h;
  for (const auto& [anahtar, deger] : j.items()) h[anahtar] = deger.is_boolean() && deger.get<bool>();
  return h;
}

bool acikMi(const YetkiHaritasi& harita, std::string_view anahtar) {
  const auto it = harita.find(anahtar);
  return it != harita.end() && it->second;
}

YetkiHaritasi boIzinDegis(const YetkiHaritasi& harita, std::string_view anahtar) {
  YetkiHaritasi h = harita;
  const bool yeni = !acikMi(harita, anahtar);
  h[std::string(anahtar)] = yeni;
  for (const auto& t : BO_YETKILER) {
    if (yeni && t.anahtar == anahtar && !t.gerekir.empty()) h[std::string(t.gerekir)] = true;
    if (!yeni && t.gerekir == anahtar) h[std::string(t.anahtar)] = false;
  }
  return h;
}

YetkiHaritasi boIzinMutlak(const YetkiHaritasi& harita) {
  YetkiHaritasi h;
  for (const auto& t : BO_YETKILER) h[std::string(t.anahtar)] = acikMi(harita, t.anahtar);
  return h;
}

bool boIzniVar(const YetkiHaritasi& harita) {
  for (const auto& t : BO_YETKILER)
    if (acikMi(harita, t.anahtar)) return true;
  return false;
}

}  // namespace tabvela::data::yetki
