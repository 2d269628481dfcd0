// A product's option groups as the option sheet offers them, from the
// catalogue's rows: in the order of the product's links, each once, only
// active groups with at least one active option; an option pointing to a
// product sold only inside groups costs that product's price plus its extra.
#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/data/katalog/urun.h"
#include "app/data/yerel/deger.h"
#include "app/screens/adisyon/secim_kurallari.h"

namespace tabvela::screens::adisyon {

struct GrupKaynagi {
  const data::Satirlar& baglar;      // urun_modifier_gruplari: product_id, grup_id, sira
  const data::Satirlar& gruplar;     // modifier_gruplari: id, ad, min_secim, max_secim, aktif
  const data::Satirlar& secenekler;  // modifier_secenekleri: id, grup_id, ad, fiyat_farki, varsayilan, aktif, product_id
  const std::vector<data::katalog::Urun>& urunler;
};

std::vector<SecenekGrubu> urununGruplari(const std::string& urunId, const GrupKaynagi& k);

// A choice group's active members (combo_secenekleri with the group as
// grup_product_id and no slot), by `sira`, each resolved to its product;
// members whose product is missing are left out.
struct KomboKaynagi {
  const data::Satirlar& bilesenler;       // combo_bilesenleri: id, combo_product_id, grup_product_id, ad, min/max_secim, aktif
  const data::Satirlar& secenekler;       // combo_secenekleri: id, bilesen_id, grup_product_id, product_id, fiyat_farki, varsayilan, aktif
  const GrupKaynagi& gruplar;             // the products' option groups
  const std::set<std::string>& bitenler;  // products sold out by their sale limit
};
std::vector<GrupUyesi> grupUyeleri(const std::string& grupId, const KomboKaynagi& k);

// A combo's slots as the combo sheet offers them: active slots in order with
// at least one choice; a slot's choices are its own rows, else (a slot tied
// to a choice group) the group's members; each choice with its product's
// list price, its required option groups, and whether its limit ran out.
std::vector<ComboSlotu> comboSlotlari(const std::string& comboId, const KomboKaynagi& k);

// A product's production instructions: linked, active, with at least one
// active choice, in the instructions' order.
struct Talimat {
  std::string id, ad;
  bool coklu = false;  // 'coklu': several choices; else one
  bool diyez = false;
  std::vector<std::pair<std::string, std::string>> secenekler;  // id, name
};
struct TalimatKaynagi {
  const data::Satirlar& baglar;      // urun_talimat_baglari: product_id, talimat_id
  const data::Satirlar& talimatlar;  // uretim_talimatlari: id, ad, tip, aktif, diyez
  const data::Satirlar& secenekler;  // uretim_talimat_secenekleri: id, talimat_id, ad, aktif
};
std::vector<Talimat> urununTalimatlari(const std::string& urunId, const TalimatKaynagi& k);

// What a tap on an available product does, in this order: a choice group
// opens its members' sheet, a combo its sheet (refused when its limit or a
// required slot's every choice ran out, or it has no slots), a name or price
// typed at sale its sheet, option groups the option sheet, instructions
// theirs; anything else is added.
enum class DokunusTuru { Ekle, Secim, Kombo, AdFiyat, Secenek, Talimat, Uyari };
struct UrunDokunusu {
  DokunusTuru tur = DokunusTuru::Ekle;
  std::string baslik, mesaj;  // Uyari
};
struct DokunusKaynagi {
  const GrupKaynagi& gruplar;
  const KomboKaynagi& kombolar;
  const TalimatKaynagi& talimatlar;
};
UrunDokunusu urunDokunusu(const std::string& urunId, const DokunusKaynagi& k);

}  // namespace tabvela::screens::adisyon
