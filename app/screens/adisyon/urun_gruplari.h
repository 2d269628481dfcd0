// A product's option groups as the option sheet offers them, from the
// catalogue's rows: in the order of the product's links, each once, only
// active groups with at least one active option; an option pointing to a
// product sold only inside groups costs that product's price plus its extra.
#pragma once

#include <string>
#include <vector>

#include "app/data/yerel/deger.h"
#include "app/screens/adisyon/secim_kurallari.h"

namespace tabvela::screens::adisyon {

struct GrupKaynagi {
  const data::Satirlar& baglar;      // urun_modifier_gruplari: product_id, grup_id, sira
  const data::Satirlar& gruplar;     // modifier_gruplari: id, ad, min_secim, max_secim, aktif
  const data::Satirlar& secenekler;  // modifier_secenekleri: id, grup_id, ad, fiyat_farki, varsayilan, aktif, product_id
  const data::Satirlar& urunler;     // products: id, fiyat, tek_basina_satilmaz
};

std::vector<SecenekGrubu> urununGruplari(const std::string& urunId, const GrupKaynagi& k);

}  // namespace tabvela::screens::adisyon
