/*
 * Picks the menu to draw in two steps: the timed event in force for the device's profile decides
 * first, and the profile's own menu counts when no event names one. The hook gathers the live
 * reads and the current minute, then hands them to plain functions that take the moment as an
 * argument and so can be tested without a clock.
 */
#include "app/data/menu/gecerli_menu.h"

#include "app/data/katalog/okumalar.h"
#include "app/data/menu/okumalar.h"
#include "app/data/yapilandirma/yapilandirma_kancalari.h"
#include "app/ui/zaman_kancalari.h"

namespace tabvela::data::menu {

base::ZamanMs useDakikalikAn(ui::Ctx& c) {
  auto an = c.useState<base::ZamanMs>([] { return base::simdi(); });
  ui::useInterval(c, 60'000, [an] { an.set(base::simdi()); });
  return *an;
}

std::optional<std::string> olayMenusu(const std::vector<ZamanliOlay>& olaylar, const ProfilKimligi& profil,
                                      base::ZamanMs an) {
  std::vector<ZamanliOlay> benim;
  for (const auto& o : olaylar)
    if (olayBuAyarda(o, profil)) benim.push_back(o);
  const ZamanliOlay* o = aktifOlaySec(benim, an);
  // An event in force that names no menu counts as no event, so the profile's menu stays.
  if (!o || o->menuId.empty()) return std::nullopt;
  return o->menuId;
}

GecerliMenu cihazinMenusu(const CihazMenuGirdisi& g, base::ZamanMs an) {
  const auto olayMenu = olayMenusu(g.olaylar, g.profil, an);
  // Looks up the snapshot of the event's menu if there is one. A menu without a snapshot leaves
  // `yayin` empty, and gecerliMenu decides from the other rows.
  const auto& menuId = olayMenu ? olayMenu : g.profilMenuId;
  std::optional<std::string> yayin;
  if (menuId)
    if (const auto it = g.yayinlar.find(*menuId); it != g.yayinlar.end()) yayin = it->second;
  return gecerliMenu(olayMenu, g.profilMenuId, g.menuler, yayin, g.ekranlar, g.butonlar);
}

GecerliMenuDurumu useGecerliMenu(ui::Ctx& c) {
  const auto profil = useCihazPosAyari(c);
  const auto varsayilan = useVarsayilanMenuDurum(c);
  const auto olaylar = useZamanliOlaylar(c);
  const auto veri = useMenuVerisi(c);
  const auto yayinSatirlari = katalog::useMenuYayinlari(c);
  const base::ZamanMs an = useDakikalikAn(c);

  std::vector<MenuKaydi> menuler;
  for (const auto& m : veri.menuler) menuler.push_back({m.id, m.aktif});
  std::map<std::string, std::string> yayinlar;
  // Rows lacking a menu id or content are skipped; a later row for the same menu replaces an
  // earlier one.
  for (const auto& y : yayinSatirlari.data)
    if (auto menu = y.metin("menu_id"), icerik = y.metin("icerik"); menu && icerik) yayinlar[*menu] = *icerik;
  // Holds references to the lists above, so it must not outlive this call.
  const CihazMenuGirdisi g{.olaylar = olaylar.liste,
                           .profil = {profil.id.value_or(""), profil.varsayilan},
                           .profilMenuId = varsayilan.menuId,
                           .menuler = menuler,
                           .yayinlar = yayinlar,
                           .ekranlar = veri.ekranlar,
                           .butonlar = veri.butonlar};
  return {cihazinMenusu(g, an), varsayilan.yukleniyor || !olaylar.hazir || !veri.hazir || yayinSatirlari.isLoading};
}

}  // namespace tabvela::data::menu
