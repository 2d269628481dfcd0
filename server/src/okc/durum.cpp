#include "server/src/okc/durum.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace tabvela::sunucu::okc {

using json = nlohmann::json;

bool terminalMi(const std::string& d) {
  return d == "tamamlandi" || d == "iptal" || d == "eslendi" || d == "silindi";
}

bool bittiMi(const BelgeDurumu& d) { return terminalMi(d.durum) || d.durum == "elle"; }

std::optional<json> jsonCoz(const std::string& metin) {
  json j = json::parse(metin, nullptr, false);
  if (j.is_string()) j = json::parse(j.get<std::string>(), nullptr, false);
  if (!j.is_object()) return std::nullopt;
  return j;
}

namespace {
std::string metinAlan(const json& v, const char* ad, const char* yoksa) {
  const auto it = v.find(ad);
  return it != v.end() && it->is_string() && !it->get<std::string>().empty() ? it->get<std::string>() : yoksa;
}
}  // namespace

BelgeDurumu maliDurum(std::vector<Olay> olaylar) {
  std::stable_sort(olaylar.begin(), olaylar.end(), [](const Olay& a, const Olay& b) {
    return a.createdAt != b.createdAt ? a.createdAt < b.createdAt : a.id < b.id;
  });
  BelgeDurumu d;
  for (const auto& o : olaylar) {
    const json v = jsonCoz(o.veri).value_or(json::object());
    const bool terminal = terminalMi(d.durum);
    if (o.tur == "sepet_gonderildi") {
      if (!terminal && d.durum != "elle") d.durum = "acik", d.sonHata.reset();
    } else if (o.tur == "sepet_hata") {
      if (!terminal && d.durum != "elle") d.durum = "hata", d.sonHata = metinAlan(v, "sinif", "bilinmeyen");
    } else if (o.tur == "kilitlendi") {
      d.kilitli = true;
    } else if (o.tur == "kilit_acildi" || o.tur == "vazgecildi") {
      d.kilitli = false;
    } else if (o.tur == "tamamlandi") {
      d.kilitli = false;
      if (d.durum == "tamamlandi") d.anomaliler.push_back("cift_fis");
      else if (d.durum == "elle" || d.durum == "eslendi") d.anomaliler.push_back("elle_sonrasi_webhook");
      else if (d.durum == "silindi") d.anomaliler.push_back("silindikten_sonra_webhook");
      if (!terminal || d.durum == "iptal") d.durum = "tamamlandi";
    } else if (o.tur == "iptal_edildi") {
      d.kilitli = false;
      d.durum = "iptal";
    } else if (o.tur == "elle_satildi") {
      if (!terminal) d.durum = "elle";
    } else if (o.tur == "manuel_eslendi") {
      if (d.durum != "tamamlandi" && d.durum != "eslendi" && d.durum != "silindi") d.durum = "eslendi";
    } else if (o.tur == "sepet_silindi") {
      if (!terminal && d.durum != "elle") d.durum = "silindi";
    } else if (o.tur == "anomali") {
      d.anomaliler.push_back(metinAlan(v, "alt_tur", "bilinmeyen"));
    } else if (o.tur == "iptal_karari") {
      d.iptalKarari = metinAlan(v, "secim", "bilinmeyen");
      std::erase(d.anomaliler, std::string("iptal_karar_bekliyor"));
    }
  }
  return d;
}

}  // namespace tabvela::sunucu::okc
