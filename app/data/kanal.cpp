#include "app/data/kanal.h"

#include <algorithm>

#include "app/base/derleme.h"

namespace tabvela::data {

std::string_view kanal(std::optional<std::string_view> tip) {
  for (const auto& k : SERVIS_KANALLARI)
    if (tip && *tip == k.kod) return k.kod;
  return "masa";
}

bool masasiz(std::optional<std::string_view> tip) { return kanal(tip) != "masa"; }

bool teslimatEkseni(std::optional<std::string_view> tip) {
  const auto k = kanal(tip);
  return k == "gelal" || k == "paket";
}

std::string_view kanalAd(std::optional<std::string_view> tip) {
  for (const auto& k : SERVIS_KANALLARI)
    if (k.kod == kanal(tip)) return k.ad;
  return "Masa";
}

std::string_view kanalKisaAd(std::optional<std::string_view> tip) {
  for (const auto& k : SERVIS_KANALLARI)
    if (k.kod == kanal(tip)) return k.kisaAd;
  return "Masa";
}

std::vector<std::string_view> teslimatZinciri(std::optional<std::string_view> tip) {
  if (KURYE_GORUNUR && kanal(tip) == "paket") return {"bekliyor", "hazirlaniyor", "hazir", "yolda", "teslim"};
  return {"bekliyor", "hazirlaniyor", "hazir", "teslim"};
}

std::optional<std::string_view> sonrakiTeslimatDurumu(std::string_view durum, std::optional<std::string_view> tip) {
  const auto z = teslimatZinciri(tip);
  const auto it = std::find(z.begin(), z.end(), durum);
  if (it == z.end()) return durum == "yolda" ? std::optional<std::string_view>("teslim") : std::nullopt;
  if (it + 1 == z.end()) return std::nullopt;
  return *(it + 1);
}

std::string teslimatDurumAd(std::string_view durum, std::optional<std::string_view> tip) {
  const bool gelal = kanal(tip) == "gelal";
  if (durum == "bekliyor") return "Alındı";
  if (durum == "hazirlaniyor") return "Hazırlanıyor";
  if (durum == "hazir") return gelal ? "Alınmaya hazır" : KURYE_GORUNUR ? "Kuryeye hazır" : "Teslimata hazır";
  if (durum == "yolda") return "Yolda";
  if (durum == "teslim") return gelal ? "Teslim alındı" : "Teslim edildi";
  if (durum == "iptal") return "İptal";
  return std::string(durum);
}

std::optional<std::string> sonrakiDurumEtiketi(std::string_view durum, std::optional<std::string_view> tip) {
  const auto s = sonrakiTeslimatDurumu(durum, tip);
  if (!s) return std::nullopt;
  return teslimatDurumAd(*s, tip);
}

std::string_view ilkDurum(std::optional<bool> kdsKullan, std::optional<std::string_view> prepStation) {
  return kdsKullan.value_or(true) && prepStation.value_or("") != "yok" ? "yeni" : "teslim";
}

}  // namespace tabvela::data
