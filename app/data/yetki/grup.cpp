/*
 * Reads a group row into a KullaniciGrubu, decides whether a group read by id is usable, and
 * answers questions about the group from its type and panel map.
 */
#include "app/data/yetki/grup.h"

#include "app/data/yetki/roller.h"

namespace tabvela::data::yetki {

KullaniciGrubu grupOku(const Satir& r) {
  KullaniciGrubu g;
  g.id = r.metin("id").value_or("");
  g.ad = r.metin("ad").value_or("");
  g.tip = r.metin("tip").value_or("");
  g.yetkiler = parseYetkiler(r["yetkiler"]);
  // Empty text counts as missing, so the "{}" default stays.
  if (auto a = r.metin("ayarlar"); a && !a->empty()) g.ayarlar = *a;
  g.boYetkiler = parseYetkiler(r["bo_yetkiler"]);
  // An empty duty stays unset too, which lets grupGorevi fall back to the default.
  if (auto p = r.metin("pos_rol"); p && !p->empty()) g.posRol = *p;
  return g;
}

KullaniciGrubuDurum kullaniciGrubuDurum(const std::optional<std::string>& grupId, bool okundu, const Satir* satir) {
  // Tested before `okundu`: a member without a group has nothing to wait for and counts as loaded
  // at once.
  if (!grupId || grupId->empty()) return {std::nullopt, true};
  if (!okundu) return {std::nullopt, false};
  // A deleted group must not keep granting to the members still pointing at it.
  if (!satir || !bosMu((*satir)["deleted_at"])) return {std::nullopt, true};
  return {grupOku(*satir), true};
}

bool grupGuclu(const KullaniciGrubu& g) { return g.tip == "yonetici" || acikMi(g.boYetkiler, "kullanici"); }

bool grupPanelde(const KullaniciGrubu& g) { return boIzniVar(g.boYetkiler); }

bool grupPosta(const KullaniciGrubu& g) { return g.tip != "panel"; }

std::string grupGorevi(const KullaniciGrubu& g) { return g.posRol.value_or(std::string(VARSAYILAN_GOREV)); }

}  // namespace tabvela::data::yetki
