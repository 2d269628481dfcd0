#include "app/screens/ayarlar/okc_kurallari.h"

#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

namespace tabvela::screens::ayarlar {

std::vector<OkcKisim> kisimlarOku(const std::optional<std::string>& maliParametreler) {
  std::vector<OkcKisim> o;
  if (!maliParametreler) return o;
  const auto j = nlohmann::json::parse(*maliParametreler, nullptr, false);
  if (!j.is_object() || !j.contains("kisimlar") || !j["kisimlar"].is_array()) return o;
  for (const auto& k : j["kisimlar"]) {
    if (!k.is_object() || !k.contains("kisimNo") || !k["kisimNo"].is_number()) continue;
    OkcKisim x;
    x.no = static_cast<int64_t>(k["kisimNo"].get<double>());
    if (k.contains("ad") && k["ad"].is_string()) x.ad = k["ad"].get<std::string>();
    if (k.contains("kdvBazPuan") && k["kdvBazPuan"].is_number())
      x.kdvBazPuan = static_cast<int64_t>(std::llround(k["kdvBazPuan"].get<double>()));
    o.push_back(std::move(x));
  }
  return o;
}

std::string oranMetni(double oran) {
  char b[32];
  std::snprintf(b, sizeof b, "%g", oran);
  std::string s = b;
  for (auto& ch : s)
    if (ch == '.') ch = ',';
  return "%" + s;
}

bool kisimUygun(std::optional<double> oran, const OkcKisim& k) {
  return oran && std::llround(*oran * 100) == k.kdvBazPuan;
}

GrupEslemesi grupEslemesi(std::optional<double> oran, std::optional<int64_t> esli, int64_t farkliUrun,
                          const std::vector<OkcKisim>& kisimlar) {
  GrupEslemesi g;
  g.kdv = oran ? "KDV " + oranMetni(*oran) : "Vergi profili yok";
  std::vector<const OkcKisim*> ayni;
  for (const auto& k : kisimlar)
    if (kisimUygun(oran, k)) ayni.push_back(&k);
  if (!esli) {
    if (ayni.size() == 1) {
      g.otomatik = ayni.front()->no;
      g.kdv += " · kendiliğinden K" + std::to_string(ayni.front()->no) + " " + ayni.front()->ad;
    } else if (ayni.empty()) {
      g.not_ = "Cihazda " + (oran ? oranMetni(*oran) : std::string("%?")) +
               " KDV'li kısım yok — bu gruptaki satışlar ÖKC'ye gönderilemez.";
    } else {
      g.not_ = "Aynı KDV'li birden çok kısım var — birini seçin.";
    }
  }
  if (farkliUrun > 0) {
    const std::string f = std::to_string(farkliUrun) + " ürün grubun oranından farklı KDV'li; o ürünler bu kısma yazılamaz.";
    g.not_ = g.not_.empty() ? f : g.not_ + " " + f;
  }
  return g;
}

std::string kipAdi(const std::string& kip) {
  if (kip == "sanal") return "Sanal (test)";
  if (kip == "canli") return "Canlı";
  return "Kapalı";
}

std::optional<KipEngeli> kipEngeli(const std::string& eski, const std::string& yeni, int64_t odemeliAcik,
                                   const std::optional<std::string>& saglayici) {
  if (eski == "kapali" && yeni != "kapali" && odemeliAcik > 0)
    return KipEngeli{"Önce bu tabvelaları kapatın",
                     std::to_string(odemeliAcik) +
                         " açık tabvelada uygulamada alınmış ödeme var. ÖKC açılırsa bu tutarlar cihazda yeniden "
                         "istenebilir. Listeyi aşağıda görebilirsiniz."};
  if (yeni == "canli" && saglayici != "token")
    return KipEngeli{"Canlı kip açılamaz",
                     "Canlı kip için gerçek ÖKC cihazı (Token) tanımlı olmalı. Token sözleşmesi ve test cihazı "
                     "bekleniyor."};
  return std::nullopt;
}

std::string kipOnayMetni(const std::string& kip) {
  if (kip == "sanal")
    return "Ödeme ekranı tahsilat almaz; sepet Sanal ÖKC'ye gider. Kesilen fişlerin mali değeri yoktur — yalnız test "
           "ve demo için.";
  if (kip == "canli") return "Ödemeler gerçek ÖKC cihazında alınır ve mali fiş kesilir.";
  return "Ödemeler yeniden uygulamada alınır ve fiş no sonradan girilir. ÖKC'deki bekleyen sepetler kendiliğinden "
         "silinmez.";
}

}  // namespace tabvela::screens::ayarlar
