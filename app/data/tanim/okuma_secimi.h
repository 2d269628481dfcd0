// The one choice of every declared read, table read or pair alike: the
// active business, then the local reactive statement when the page has a
// local database, else the backend's rows polled every `aralikMs`. Before
// the business is known: no rows, and nothing is run or asked.
#pragma once

#include <string>
#include <vector>

#include "app/data/cevrimici/sunucu_kancasi.h"
#include "app/data/hub/kaynak.h"
#include "app/data/kanca/isletme.h"
#include "app/data/kanca/sorgu_kancasi.h"
#include "app/data/tanim/okuma_tanimi.h"

namespace tabvela::data::tanim {

// `Tanim` gives yerelSorgusu(t, isletme, argumanlar), sunucudanOku(t,
// isletme, argumanlar) and aralikMs; `t` outlives the page (a declaration).
template <class Tanim>
SorguSonucu secerekOku(ui::Ctx& c, const Tanim& t, std::vector<Deger> argumanlar) {
  const std::string isletme = useIsletmeId(c);
  if (hub::yerelVeri()) return useQuery(c, yerelSorgusu(t, isletme, argumanlar), !isletme.empty(), t.ilkCizimdenSonra);
  return cevrimici::ikizSorgu(
      c, [&t, isletme, argumanlar] { return sunucudanOku(t, isletme, argumanlar); },
      bagimlilikAnahtari(isletme, argumanlar), t.aralikMs);
}

}  // namespace tabvela::data::tanim
