#include "app/screens/adisyon/baslik.h"

#include "app/base/metin.h"
#include "app/data/kanal.h"

namespace tabvela::screens::adisyon {
namespace {

std::string masaEtiketi(const MasaEtiketi& m, bool cokAlan) {
  if (!m.ad) return "Masa";
  std::string o = *m.ad;
  if (cokAlan && m.alan && !m.alan->empty()) o += ", " + base::basHarfBuyuk(*m.alan);
  return o;
}

}  // namespace

std::string adisyonBasligi(const BaslikGirdisi& g) {
  if (!g.kanal || *g.kanal == "masa") return masaEtiketi(g.masa, g.cokAlan);
  if (g.grupta) return masaEtiketi(g.masa, g.cokAlan);
  const auto& ad = *g.kanal == "bar" ? g.musteriAd : g.siparisNo;
  if (ad) {
    const auto k = base::kirp(*ad);
    if (!k.empty()) return std::string(k);
  }
  return std::string(data::kanalAd(*g.kanal));
}

}  // namespace tabvela::screens::adisyon
