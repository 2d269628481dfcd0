/*
 * Runs the platform and staff queries as hooks and, for licence and presence, turns rows and
 * loading state into one value.
 */
#include "app/data/okuma/platform_personel_kancasi.h"

namespace tabvela::data {

using namespace okuma;

SorguSonucu usePlatformSiparisleri(ui::Ctx& c) { return kapsamliOku(c, usePlatformSiparisleriSorgusu); }
SorguSonucu usePlatformBaglantilari(ui::Ctx& c) { return kapsamliOku(c, usePlatformBaglantilariSorgusu); }

RuhsatTuru useRuhsatTuru(ui::Ctx& c) {
  const auto s = kapsamliOku(c, useRuhsatTuruSorgusu);
  return useRuhsatTuruSonucu(s.data, !s.isLoading);
}

MesaiDurumu useMesaideMi(ui::Ctx& c, const std::optional<std::string>& userId) {
  // The query runs even without a user, with an empty id; the result function then keeps the
  // answer from being ready.
  const std::string kullanici = userId.value_or("");
  const auto s = kapsamliOku(c, useMesaideMiSorgusu, kullanici);
  return useMesaideMiSonucu(s.data, !s.isLoading, kullanici);
}

// Local to the device: every row, whatever the business.
SorguSonucu useSenkronReddi(ui::Ctx& c) { return useQuery(c, useSenkronReddiSorgusu()); }

}  // namespace tabvela::data
