// Bills' service channels, delivery states and line states.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tabvela::data {

struct KanalBilgisi {
  std::string_view kod, ad, kisaAd;
};
inline constexpr KanalBilgisi SERVIS_KANALLARI[] = {
    {"masa", "Masa", "Masa"},           {"dogrudan", "Doğrudan satış", "Doğrudan"}, {"bar", "Bar hesabı", "Bar"},
    {"gelal", "Gel-al", "Gel-al"},      {"paket", "Paket", "Paket"},
};
inline constexpr std::string_view TABVELA_DURUMLARI[] = {"acik", "kapali", "iptal"};
inline constexpr std::string_view KALEM_DURUMLARI[] = {"yeni", "hazirlaniyor", "hazir", "teslim", "iptal"};
inline constexpr std::string_view TESLIMAT_DURUMLARI[] = {"bekliyor", "hazirlaniyor", "hazir", "yolda", "teslim", "iptal"};

std::string_view kanal(std::optional<std::string_view> tip);  // unknown or missing → 'masa'
bool masasiz(std::optional<std::string_view> tip);             // every channel but 'masa'
bool teslimatEkseni(std::optional<std::string_view> tip);      // 'gelal' and 'paket'
std::string_view kanalAd(std::optional<std::string_view> tip);
std::string_view kanalKisaAd(std::optional<std::string_view> tip);

// The forward chain of delivery states of a channel.
std::vector<std::string_view> teslimatZinciri(std::optional<std::string_view> tip);
std::optional<std::string_view> sonrakiTeslimatDurumu(std::string_view durum, std::optional<std::string_view> tip);
std::string teslimatDurumAd(std::string_view durum, std::optional<std::string_view> tip);
std::optional<std::string> sonrakiDurumEtiketi(std::string_view durum, std::optional<std::string_view> tip);

// A new line starts as 'yeni' when the business uses the kitchen flow
// (`kds_kullan`, empty counts as on) and the line is prepared somewhere.
std::string_view ilkDurum(std::optional<bool> kdsKullan, std::optional<std::string_view> prepStation);

}  // namespace tabvela::data
