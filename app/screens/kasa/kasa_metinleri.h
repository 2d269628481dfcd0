// What the drawer screens say about a movement and a close, pure: reason and
// kind labels, the displayed sign, the title of a row, and the close's badge.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tabvela::screens::kasa {

struct KasaSebebi {
  const char* tip;  // 'ekle' or 'cikar'
  const char* anahtar;
  const char* etiket;
};
extern const std::array<KasaSebebi, 7> KASA_SEBEPLERI;
// The label of a reason key (of either kind), the key itself when unknown.
std::string kasaSebepAd(std::string_view anahtar);
// "Nakit ekle", "Nakit çıkar", anything else "Çekmece açıldı".
std::string kasaTipAd(std::string_view tip);

// A movement as the lists show it.
struct HareketGorunumu {
  std::string baslik;  // kind label, "İptal: " before it on a reversal
  bool arti = true;    // + for cash in; a reversal flips its kind's sign
  std::string sebep;   // the description for 'diger' when there is one, else the reason label
};
HareketGorunumu hareketGorunumu(std::string_view tip, bool iptalSatiri, std::string_view sebepKod,
                                const std::optional<std::string>& aciklama);

// The history badge of a close: "İptal", "Sayılmadı", "Tam", "Fazla +…" or "Açık −…".
std::string kapanisRozeti(bool iptal, bool sayildi, int64_t fark);

}  // namespace tabvela::screens::kasa
