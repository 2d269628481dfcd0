// A read with joins or sums that one table request cannot express keeps a
// hand-written pair, declared once in its domain: the local statement and
// the backend procedure that gives the same rows (one request, the joins and
// sums done by the database, never on the device). The hook takes the side
// the page reads, as a declared table read does. Before the business is
// known: no rows, and nothing is run or asked.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/data/cevrimici/sunucu_kancasi.h"
#include "app/data/kanca/sorgu_kancasi.h"
#include "app/data/yerel/deger.h"
#include "app/data/yerel/sorgu.h"
#include "app/ui/bilesen.h"
#include "app/ui/soz.h"

namespace tabvela::data::tanim {

// The local statement of the business (bound first, NULL while unknown) and
// the read's arguments.
using YerelSorgu = Sorgu (*)(std::string_view isletmeId, const std::vector<Deger>& argumanlar);

struct ElOkumasi {
  const char* ad;          // the hook's name, for tests and messages
  YerelSorgu yerel;
  const char* prosedur;    // rpc.<prosedur>(p_business_id, parametreler…)
  // The procedure's parameter names after p_business_id, one per argument.
  std::vector<const char*> parametreler = {};
  // The result columns in order, as satir_bicimi.h writes them ("a, b=0, c@").
  const char* kolonlar = "";
  // The local order, applied on the device with the local engine's rules
  // (satir_bicimi.h), so NULLs and ties sort as the local statement sorts
  // them; empty when the local statement has no order.
  const char* sira = "";
  int aralikMs = cevrimici::SIK_ARALIK_MS;
  // A local read over a whole history: run only once its screen is drawn,
  // and again a moment after changes, not within them (useQuery's
  // ilkCizimdenSonra).
  bool ilkCizimdenSonra = false;
};

// Argument `i` as text ("" when absent or no text), or as an integer (0).
std::string metinArguman(const std::vector<Deger>& argumanlar, size_t i);
int64_t sayiArguman(const std::vector<Deger>& argumanlar, size_t i);

Sorgu yerelSorgusu(const ElOkumasi& t, std::string_view isletmeId, const std::vector<Deger>& argumanlar = {});

// The same rows from the backend, in the local shape and order. Without a
// business id, or with an argument that is NULL or empty text (an id not yet
// known), no request is sent and no rows come back. Throws the backend's
// error.
ui::Soz<Satirlar> sunucudanOku(const ElOkumasi& t, std::string isletmeId, std::vector<Deger> argumanlar = {});

// The read of the active business: the local reactive query when the page
// has a local database, else the procedure polled every `aralikMs`.
SorguSonucu useOkuma(ui::Ctx& c, const ElOkumasi& t, std::vector<Deger> argumanlar = {});

}  // namespace tabvela::data::tanim
