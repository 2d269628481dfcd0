/*
 * Turns the member's local row and permission group into the one UyeGorunumu handed to the
 * children. The group is resolved first, because the till's and the panel's permissions are each
 * computed from member and group together. Both key sets are then filled by asking those results
 * about each key of their catalogue.
 */
#include "app/screens/cerceve/uye.h"

#include "app/data/kanca/isletme.h"
#include "app/data/personel/uye_okumasi.h"
#include "app/data/yapilandirma/yapilandirma_kancalari.h"
#include "app/data/yerel/yerel_db.h"
#include "app/data/yetki/etkin.h"
#include "app/data/yetki/katalog.h"
#include "app/screens/cerceve/app_shell.h"

namespace tabvela::screens::cerceve {

ui::Node UyeProvider(ui::Ctx& c, const UyeProviderProps& p) {
  const std::string isletme = data::useIsletmeId(c);
  const std::string user = p.userId.value_or("");
  const auto okunan = data::personel::useUyeSatirlari(c, isletme, user);
  const auto& uyeQ = okunan.uyeSorgusu;
  const auto& uye = okunan.uye;
  const auto& grupQ = okunan.grupSorgusu;
  const bool kds = data::useKdsKullan(c);

  // front() on an empty result would be undefined, so a missing group row is passed as null.
  const auto grupDurum =
      data::yetki::kullaniciGrubuDurum(uye ? uye->grupId : std::nullopt, !grupQ.isLoading,
                                       grupQ.data.empty() ? nullptr : &grupQ.data.front());
  const data::yetki::KullaniciGrubu* grup = grupDurum.grup ? &*grupDurum.grup : nullptr;
  const auto pos = data::yetki::posIzinleri(uye ? &*uye : nullptr, grup);
  const auto bo = data::yetki::boIzinleri(uye ? &*uye : nullptr, grup);
  // Without a local database there is nothing more to read: the member stays
  // without a role, and the start screen stops waiting.
  const bool okundu = !isletme.empty() && (!data::yerelDb() || (!uyeQ.isLoading && grupDurum.yuklendi));

  // Both ready flags carry okundu, which with a local database stays false until member and group
  // are read. posKullanabilir also needs a role, so an unknown member cannot use the till.
  UyeGorunumu g{.rol = pos.rol, .panelUyesi = pos.panelUyesi, .grupTip = pos.grupTip, .izinlerHazir = okundu,
                .boUyesi = bo.boUyesi(), .boHazir = okundu, .kdsKullan = kds,
                .posKullanabilir = data::yerelDb() != nullptr && pos.rol.has_value()};
  // Only catalogue keys are asked about: one missing there never reaches the set.
  for (const auto& y : data::yetki::YETKILER)
    if (pos.can(y.anahtar)) g.izinler.emplace(y.anahtar);
  for (const auto& y : data::yetki::BO_YETKILER)
    if (bo.canBo(y.anahtar)) g.boIzinler.emplace(y.anahtar);
  return ui::saglayici(UyeBaglami, std::move(g), p.cocuk);
}

}  // namespace tabvela::screens::cerceve
