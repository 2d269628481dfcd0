#include "app/screens/muhasebe/grup_ozeti.h"

#include <set>

namespace tabvela::screens::muhasebe {
namespace {

std::string metin(const data::Satir& s, const char* k) { return s.metin(k).value_or(""); }

std::map<std::string, const data::Satir*> idIle(const data::Satirlar& l) {
  std::map<std::string, const data::Satir*> o;
  for (const auto& s : l) o[metin(s, "id")] = &s;
  return o;
}

}  // namespace

std::vector<GrupOzeti> grupOzetleri(const GrupKaynaklari& k) {
  const auto profiller = idIle(k.profiller);
  const auto kategoriler = idIle(k.kategoriler);
  const auto degerler = idIle(k.degerler);
  std::set<std::string> menude;
  for (const auto& b : k.butonlar)
    if (const auto p = b.metin("product_id")) menude.insert(*p);

  std::map<std::string, GrupOzeti> ozet;
  std::vector<std::string> sira;
  for (const auto& g : k.gruplar) {
    GrupOzeti o;
    o.id = metin(g, "id");
    o.ad = metin(g, "ad");
    o.kod = metin(g, "muhasebe_kodu");
    o.aktif = g.sayi("aktif").value_or(1) == 1;
    o.profilId = g.metin("vergi_profili_id");
    if (o.profilId)
      if (const auto it = profiller.find(*o.profilId); it != profiller.end()) {
        o.profilAd = metin(*it->second, "ad");
        o.profilOrani = it->second->sayi("oran");
      }
    sira.push_back(o.id);
    ozet[o.id] = std::move(o);
  }
  for (const auto& u : k.kayitlar) {
    const auto it = ozet.find(u.muhasebeGrupId.value_or(""));
    if (it == ozet.end()) continue;
    ++it->second.urunSayisi;
    if (u.tip != "modifier" && u.tekBasinaSatilmaz.value_or(0) != 1 && !menude.count(u.id.value_or("")))
      ++it->second.menudeOlmayan;
  }
  for (const auto& b : k.merkezBaglari) {
    const auto it = ozet.find(metin(b, "grup_id"));
    if (it == ozet.end()) continue;
    (b.sayi("ikincil").value_or(0) == 1 ? it->second.ikincilMerkezler : it->second.birincilMerkezler)
        .push_back(metin(b, "merkez_id"));
  }
  for (const auto& e : k.istatistik) {
    const auto it = ozet.find(metin(e, "grup_id"));
    if (it == ozet.end()) continue;
    const auto ka = kategoriler.find(metin(e, "kategori_id"));
    if (ka == kategoriler.end()) continue;
    std::string t = metin(*ka->second, "ad");
    if (const auto d = e.metin("deger_id"))
      if (const auto de = degerler.find(*d); de != degerler.end()) t += " · " + metin(*de->second, "ad");
    it->second.etiketler.push_back(std::move(t));
  }
  std::vector<GrupOzeti> o;
  for (const auto& id : sira) o.push_back(std::move(ozet[id]));
  return o;
}

}  // namespace tabvela::screens::muhasebe
