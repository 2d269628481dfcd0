// The sale resolver's source for the active business: every row set it is
// built from, each declared once (a table read, or the tax rules with their
// rate as a pair with its procedure), and the source built from them for
// today. Polled every 5 s on a page without a local database.
#pragma once

#include <string>

#include "app/data/satis_cozum.h"
#include "app/data/tanim/el_okumasi.h"
#include "app/data/tanim/okuma_tanimi.h"

namespace tabvela::data::katalog {

// Tax profiles (id, oran) and accounting groups (id, vergi_profili_id).
extern const tanim::OkumaTanimi COZUM_VERGI_PROFILLERI;
extern const tanim::OkumaTanimi COZUM_MUHASEBE_GRUPLARI;
// The centre links of products and of accounting groups, in stored order.
extern const tanim::OkumaTanimi COZUM_URUN_MERKEZLERI;
extern const tanim::OkumaTanimi COZUM_GRUP_MERKEZLERI;
// Every product, deleted ones too, so old lines still resolve.
extern const tanim::OkumaTanimi COZUM_URUNLERI;
// The business's licence kind; the centres (id, ad, renk) by order then name.
extern const tanim::OkumaTanimi COZUM_RUHSAT;
extern const tanim::OkumaTanimi COZUM_MERKEZLERI;
// The tax rules of live rates with that rate (web_vergi_kural_oranlari).
extern const tanim::ElOkumasi VERGI_KURAL_ORANLARI;

struct SatisCozumleyiciSatirlari {
  Satirlar vergiProfilleri, vergiKurallari, muhasebeGruplari, urunMerkezleri, grupMerkezleri, urunler, ruhsat, merkezler;
};
// The resolver source for day `gun` (YYYY-MM-DD, see bugunGun).
SatisCozumKaynagi useSatisCozumleyiciSonucu(const SatisCozumleyiciSatirlari& s, const std::string& gun);

// The source that resolves VAT rate, station and centre of a product for
// today (empty while the business is not known).
SatisCozumKaynagi useSatisCozumleyici(ui::Ctx& c);

}  // namespace tabvela::data::katalog
