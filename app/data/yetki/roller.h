// Roles of a membership, permission-group types and till duties, with the
// labels and descriptions the screens show, in the order they are offered.
#pragma once

#include <span>
#include <string_view>

#include "app/base/derleme.h"

namespace tabvela::data::yetki {

struct Etiket {
  std::string_view deger, metin;
};

// The text for a value of a table; empty when the value is not listed.
constexpr std::string_view etiketi(std::span<const Etiket> tablo, std::string_view deger) {
  for (const auto& e : tablo)
    if (e.deger == deger) return e.metin;
  return {};
}

inline constexpr std::string_view SAHIP = "sahip";  // the owner's role
inline constexpr std::string_view PANEL_ROLU = "panel";

inline constexpr Etiket ROL_ETIKET[] = {
    {"sahip", "Sahip"}, {"yonetici", "Yönetici"}, {"garson", "Garson"}, {"mutfak", "Mutfak / Bar"},
    {"kasa", "Kasa"},   {"kurye", "Kurye"},       {"panel", "Yönetim paneli"},
};

inline constexpr Etiket GRUP_TIP_AD[] = {
    {"salon", "Salon personeli"}, {"yonetici", "Yönetici"}, {"stajyer", "Stajyer"},
    {"mesai", "Mesai takibi"},    {"panel", "Yalnız yönetim paneli"},
};
inline constexpr Etiket GRUP_TIP_ACIKLAMA[] = {
    {"salon", "Yetkileri tek tek seçilir. Yalnız yöneticinin verdiği ayarlara erişir."},
    {"yonetici", "Tüm POS ayarlarına erişir. Yetkileri tek tek seçilmez."},
    {"stajyer", "Satışa ve raporlara işlemeyen alıştırma işlemleri yapar."},
    {"mesai", "Yalnız mesai giriş-çıkışı. POS işlemi yapamaz."},
    {"panel", "POS uygulamasına girmez. Yalnız aşağıda işaretlenen yönetim paneli bölümlerini görür — ör. muhasebeci."},
};

// A duty is behaviour on the till (which screen opens, courier candidates),
// never a permission.
struct PosGorevi {
  std::string_view deger, etiket, aciklama;
};
inline constexpr std::string_view VARSAYILAN_GOREV = "garson";  // what a missing duty counts as

inline constexpr PosGorevi POS_GOREV_SECENEKLER[] = {
    {"garson", "Garson", "POS açılınca işletmenin açılış ekranı gelir (Ayarlar ▸ POS Ayarları)."},
    {"kasa", "Kasa", "Garsonla aynı ekranla açılır."},
    {"mutfak", "Mutfak / Bar", "POS açılınca doğrudan hazırlık ekranı (KDS) gelir."},
    {"kurye", "Kurye", "Paket siparişte kurye seçicide ilk sırada aday olarak çıkar."},  // last: cut below
};
// The duties offered in a group editor: the courier only with courier features.
inline constexpr std::span<const PosGorevi> POS_GOREV_SECIM =
    KURYE_GORUNUR ? std::span(POS_GOREV_SECENEKLER) : std::span(POS_GOREV_SECENEKLER).first(3);

}  // namespace tabvela::data::yetki
