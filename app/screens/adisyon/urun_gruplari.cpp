#include "app/screens/adisyon/urun_gruplari.h"

#include <set>

namespace tabvela::screens::adisyon {

std::vector<SecenekGrubu> urununGruplari(const std::string& urunId, const GrupKaynagi& k) {
  std::vector<SecenekGrubu> o;
  std::set<std::string> alinan;
  for (const auto& b : k.baglar) {
    if (b.metin("product_id") != urunId) continue;
    const std::string gid = b.metin("grup_id").value_or("");
    if (gid.empty() || !alinan.insert(gid).second) continue;
    const data::Satir* g = nullptr;
    for (const auto& r : k.gruplar)
      if (r.metin("id") == gid) g = &r;
    if (!g || g->sayi("aktif").value_or(1) != 1) continue;
    SecenekGrubu grup{gid, g->metin("ad").value_or(""), {g->sayi("min_secim").value_or(0), g->sayi("max_secim")}, {}};
    for (const auto& s : k.secenekler) {
      if (s.metin("grup_id") != gid || s.sayi("aktif").value_or(1) != 1) continue;
      Secenek se{s.metin("id").value_or(""), s.metin("ad").value_or(""), s.sayi("fiyat_farki").value_or(0),
                 s.sayi("varsayilan").value_or(0) == 1, s.metin("product_id")};
      if (se.urunId)
        for (const auto& u : k.urunler)
          if (u.metin("id") == se.urunId && u.sayi("tek_basina_satilmaz").value_or(0) == 1)
            se.fiyatFarki += u.sayi("fiyat").value_or(0);
      grup.secenekler.push_back(std::move(se));
    }
    if (!grup.secenekler.empty()) o.push_back(std::move(grup));
  }
  return o;
}

}  // namespace tabvela::screens::adisyon
