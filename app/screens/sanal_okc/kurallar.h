// What the virtual register's cashier screen works out from a basket: the
// payment fields it starts with, the remaining amount and its wording, the
// lines as shown and the receipts' payment text.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tabvela::screens::sanal_okc {

// The payment types the screen offers, in order: 1 "Nakit", 3 "Kart", 7 "Yemek kartı".
struct OdemeTipi {
  int64_t kod;
  const char* ad;
};
const std::vector<OdemeTipi>& odemeTipleri();
// A type's name; another type by its number.
std::string tipAdi(int64_t kod);

// round(price × quantity / 1,000).
int64_t satirTutari(const nlohmann::json& kalem);

// The fields' first amounts (type → kuruş): the suggested payments of the
// basket's body when it has any, else the whole total as card.
std::map<int64_t, int64_t> ilkTutarlar(int64_t toplam, const nlohmann::json& govde);

// "Ödeme tutarı tamam" at 0, "Kalan {amount}" above, "Fazla {amount}" below.
std::string kalanMetni(int64_t kalan);

// A receipt's payments as "{type name} {amount}" joined " + ".
std::string fisOdemeleri(const nlohmann::json& sonuc);

// The `hata` object of a notice behaviour: normal, tekrar, kayip, gecikme.
nlohmann::json bildirimHatasi(const std::string& secim);

}  // namespace tabvela::screens::sanal_okc
