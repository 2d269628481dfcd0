#include "app/screens/sanal_okc/kurallar.h"

#include "app/base/para.h"

namespace tabvela::screens::sanal_okc {

using json = nlohmann::json;

namespace {
int64_t sayi(const json& j, const char* ad) {
  const auto it = j.find(ad);
  return it != j.end() && it->is_number() ? base::yuvarla(it->get<double>()) : 0;
}
}  // namespace

const std::vector<OdemeTipi>& odemeTipleri() {
  static const std::vector<OdemeTipi> t = {{1, "Nakit"}, {3, "Kart"}, {7, "Yemek kartı"}};
  return t;
}

std::string tipAdi(int64_t kod) {
  for (const auto& t : odemeTipleri())
    if (t.kod == kod) return t.ad;
  return std::to_string(kod);
}

int64_t satirTutari(const json& k) {
  if (!k.is_object()) return 0;
  return base::yuvarla(static_cast<double>(sayi(k, "price")) * static_cast<double>(sayi(k, "quantity")) / 1000.0);
}

std::map<int64_t, int64_t> ilkTutarlar(int64_t toplam, const json& govde) {
  std::map<int64_t, int64_t> m;
  if (govde.is_object() && govde.contains("paymentItems") && govde["paymentItems"].is_array())
    for (const auto& p : govde["paymentItems"])
      if (p.is_object() && sayi(p, "amount") > 0) m[sayi(p, "type")] += sayi(p, "amount");
  if (m.empty()) m[3] = toplam;
  return m;
}

std::string kalanMetni(int64_t kalan) {
  if (kalan == 0) return "Ödeme tutarı tamam";
  return kalan > 0 ? "Kalan " + base::formatKurus(kalan) : "Fazla " + base::formatKurus(-kalan);
}

std::string fisOdemeleri(const json& sonuc) {
  std::string s;
  if (!sonuc.is_object()) return s;
  const json d = sonuc.value("data", json::object());
  if (!d.is_object() || !d.contains("paymentItems") || !d["paymentItems"].is_array()) return s;
  for (const auto& p : d["paymentItems"]) {
    if (!p.is_object()) continue;
    if (!s.empty()) s += " + ";
    s += tipAdi(sayi(p, "type")) + " " + base::formatKurus(sayi(p, "amount"));
  }
  return s;
}

json bildirimHatasi(const std::string& secim) {
  if (secim == "tekrar") return {{"tekrar", 5}};
  if (secim == "kayip") return {{"kayip", true}};
  if (secim == "gecikme") return {{"gecikmeMs", 10000}};
  return nullptr;
}

}  // namespace tabvela::screens::sanal_okc
