/*
 * Converts times between backend ISO text and the local form, both in UTC, so no hour is shifted.
 * Rows are rewritten in place, and anything but an array of objects is passed over.
 */
#include "app/data/hub/sorgu_zaman.h"

#include "app/base/tarih.h"

namespace tabvela::data::hub {

std::string yerelZamanMetni(std::string_view sunucu) {
  if (sunucu.empty()) return {};
  const auto t = base::utcMetinDate(sunucu);
  if (!t) return std::string(sunucu);
  return base::dateUtcMetin(*t);
}

// "2024-03-01 09:05:07" becomes "2024-03-01T09:05:07Z"; the text is not checked.
std::string sunucuZamanMetni(std::string_view yerel) {
  std::string s(yerel);
  if (const auto b = s.find(' '); b != std::string::npos) s[b] = 'T';
  return s + "Z";
}

void zamanlariYerellestir(nlohmann::json& satirlar, std::initializer_list<const char*> kolonlar) {
  if (!satirlar.is_array()) return;
  for (auto& satir : satirlar) {
    if (!satir.is_object()) continue;
    for (const char* k : kolonlar) {
      const auto it = satir.find(k);
      if (it != satir.end() && it->is_string()) *it = yerelZamanMetni(it->get<std::string>());
    }
  }
}

}  // namespace tabvela::data::hub
