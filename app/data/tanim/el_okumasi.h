// A read with joins or sums that one table request cannot express keeps a
// hand-written pair: its local statement and its backend fetch, side by side
// in the domain's folder. This hook takes the side the page reads, as a
// declared read does: the local reactive query when the page has a local
// database, else the fetch polled every `aralikMs`. Before the business is
// known: no rows, and nothing is run or asked.
#pragma once

#include <string>

#include "app/data/hub/kaynak.h"
#include "app/data/cevrimici/sunucu_kancasi.h"
#include "app/data/kanca/isletme.h"
#include "app/data/kanca/sorgu_kancasi.h"
#include "app/ui/bilesen.h"

namespace tabvela::data::tanim {

// `yerel(business, args…)` gives the local statement, `sunucu(business,
// args…)` the same rows from the backend; the arguments are texts.
template <class Yerel, class Sunucu, class... A>
SorguSonucu useElOkumasi(ui::Ctx& c, int aralikMs, Yerel yerel, Sunucu sunucu, const A&... args) {
  const std::string isletme = useIsletmeId(c);
  if (hub::yerelVeri()) return useQuery(c, yerel(isletme, args...), !isletme.empty());
  std::string bagimlilik = isletme;
  ((bagimlilik += '\x1f', bagimlilik += args), ...);
  return cevrimici::ikizSorgu(c, [=] { return sunucu(isletme, args...); }, bagimlilik, aralikMs);
}

}  // namespace tabvela::data::tanim
