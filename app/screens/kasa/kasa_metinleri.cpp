/*
 * Turns stored keys and flags of cash movements and closes into the Turkish text and sign shown on
 * screen. The functions keep no state, and hareketGorunumu builds on the two name lookups.
 */
#include "app/screens/kasa/kasa_metinleri.h"

#include "app/base/para.h"

namespace tabvela::screens::kasa {

const std::array<KasaSebebi, 7> KASA_SEBEPLERI = {{{"ekle", "bozuk_para", "Bozuk para takviyesi"},
                                                   {"ekle", "patrondan", "Patrondan / kasadan gelen"},
                                                   {"ekle", "diger", "Diğer"},
                                                   {"cikar", "patrona_teslim", "Patrona / kasaya teslim"},
                                                   {"cikar", "banka", "Bankaya yatırma"},
                                                   {"cikar", "malzeme", "Malzeme / tedarikçi ödemesi"},
                                                   {"cikar", "diger", "Diğer"}}};

std::string kasaSebepAd(std::string_view anahtar) {
  // Matches on the key alone and the first hit wins, so a key used for both types, such as
  // "diger", needs the same label in both. An unknown key is returned as it is.
  for (const auto& s : KASA_SEBEPLERI)
    if (anahtar == s.anahtar) return s.etiket;
  return std::string(anahtar);
}

std::string kasaTipAd(std::string_view tip) {
  if (tip == "ekle") return "Nakit ekle";
  if (tip == "cikar") return "Nakit çıkar";
  return "Çekmece açıldı";
}

HareketGorunumu hareketGorunumu(std::string_view tip, bool iptalSatiri, std::string_view sebepKod,
                                const std::optional<std::string>& aciklama) {
  HareketGorunumu g;
  g.baslik = (iptalSatiri ? "İptal: " : "") + kasaTipAd(tip);
  // A cancelling row flips the direction: "cikar" with iptalSatiri gives plus.
  g.arti = (tip == "ekle") != iptalSatiri;
  g.sebep = sebepKod == "diger" && aciklama && !aciklama->empty() ? *aciklama : kasaSebepAd(sebepKod);
  return g;
}

// Cancelled outranks uncounted, and both outrank the difference.
std::string kapanisRozeti(bool iptal, bool sayildi, int64_t fark) {
  if (iptal) return "İptal";
  if (!sayildi) return "Sayılmadı";
  if (fark == 0) return "Tam";
  return fark > 0 ? "Fazla +" + base::formatKurus(fark) : "Açık −" + base::formatKurus(-fark);
}

}  // namespace tabvela::screens::kasa
