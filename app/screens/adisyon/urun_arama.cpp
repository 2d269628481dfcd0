#include "app/screens/adisyon/urun_arama.h"

namespace tabvela::screens::adisyon {

bool urunAramaEslesir(std::string_view sorgu, const AranacakAlanlar& u) {
  const std::string q = base::trKucuk(base::kirp(sorgu));
  if (q.empty()) return true;
  const auto icerir = [&](std::optional<std::string_view> alan) {
    return alan && base::trKucuk(*alan).find(q) != std::string::npos;
  };
  return icerir(u.ad) || icerir(u.sku) || icerir(u.barkod);
}

std::vector<std::string> barkodCoz(std::string_view metin) {
  std::vector<std::string> o;
  size_t bas = 0;
  while (bas <= metin.size()) {
    const size_t son = std::min(metin.find(',', bas), metin.size());
    const auto parca = base::kirp(metin.substr(bas, son - bas));
    if (!parca.empty()) o.emplace_back(parca);
    bas = son + 1;
  }
  return o;
}

std::optional<std::string> barkodBirlestir(const std::vector<std::string>& liste) {
  std::vector<std::string> tekil;
  for (const auto& b : liste) {
    const std::string k(base::kirp(b));
    if (!k.empty() && std::find(tekil.begin(), tekil.end(), k) == tekil.end()) tekil.push_back(k);
  }
  if (tekil.empty()) return std::nullopt;
  std::string o;
  for (const auto& k : tekil) o += (o.empty() ? "" : ",") + k;
  return o;
}

bool barkodEslesir(std::string_view kod, std::optional<std::string_view> barkod, std::optional<std::string_view> sku) {
  const auto k = base::kirp(kod);
  if (k.empty()) return false;
  if (barkod)
    for (const auto& b : barkodCoz(*barkod))
      if (b == k) return true;
  return sku && base::kirp(*sku) == k;
}

}  // namespace tabvela::screens::adisyon
