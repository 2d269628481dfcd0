// A read declared once: its table, its columns with the value a missing one
// reads as, its filter, order and poll interval. The local statement, the
// backend request, the hook and its online twin all come from the one
// declaration, so the two sides of a read cannot drift apart. Reads with
// joins or sums that the backend's tables cannot express keep a hand-written
// pair instead.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/data/cevrimici/sunucu_cagrisi.h"
#include "app/data/cevrimici/sunucu_kancasi.h"
#include "app/data/kanca/sorgu_kancasi.h"
#include "app/data/yerel/deger.h"
#include "app/data/yerel/sorgu.h"
#include "app/ui/bilesen.h"
#include "app/ui/soz.h"

namespace tabvela::data::tanim {

using cevrimici::AYAR_ARALIK_MS;
using cevrimici::RAPOR_ARALIK_MS;
using cevrimici::SIK_ARALIK_MS;

enum class KosulTuru {
  Esit,          // kolon = değer
  BosDegil,      // kolon IS NOT NULL
  Bos,           // kolon IS NULL
  DegilVeyaBos,  // kolon IS NOT değer: NULL passes
};

// One filter beyond the business scope. With `anahtar` >= 0 it applies only
// when the read's argument of that index is true (a "only the active ones"
// switch). With `arguman` >= 0 the value compared is the read's argument of
// that index (the table or the bill asked about), not `deger`; an argument
// not given is NULL, which matches nothing.
struct Kosul {
  const char* kolon;
  KosulTuru tur = KosulTuru::Esit;
  Deger deger = {};
  int anahtar = -1;
  int arguman = -1;
};
// `kolon = ?` bound to the read's argument of index `arguman`.
inline Kosul argumanla(const char* kolon, int arguman) { return {kolon, KosulTuru::Esit, {}, -1, arguman}; }

struct OkumaTanimi {
  // The table, the result columns with their defaults, the order, deleted
  // rows, the row limit and the scope column (cevrimici::TabloOkumasi).
  // A sort key written "kolon@" is a stored time: the local statement orders
  // it by instant (synced rows carry ISO text, local writes do not); every
  // other key orders texts in Turkish order (collation TR).
  cevrimici::TabloOkumasi okuma;
  std::vector<Kosul> kosullar = {};
  int aralikMs = SIK_ARALIK_MS;
  const char* ad = "";  // the hook's name, for tests and messages
  // Columns only the local read gives, after the others ("kdv_orani"): the
  // online rows come without them.
  const char* yalnizYerel = "";
  // A local read over a whole history: run only once its screen is drawn,
  // and again a moment after changes, not within them (useQuery's
  // ilkCizimdenSonra).
  bool ilkCizimdenSonra = false;
};

// The local statement: the business id bound first (NULL while it is empty,
// so nothing matches), then the filter's values.
Sorgu yerelSorgusu(const OkumaTanimi& t, std::string_view isletmeId, const std::vector<Deger>& argumanlar = {});

// The same rows from the backend's tables, in the local shape and order.
// Without a business id no request is sent and no rows come back. Throws
// the backend's error.
ui::Soz<Satirlar> sunucudanOku(const OkumaTanimi& t, std::string isletmeId, std::vector<Deger> argumanlar = {});

// The read of the active business as a hook: the local reactive query when
// the page has a local database, else the polled online twin. Before the
// business is known: no rows, and nothing is run or asked.
SorguSonucu useOkuma(ui::Ctx& c, const OkumaTanimi& t, std::vector<Deger> argumanlar = {});

// A value as the backend's filter text (flags and numbers as digits, NULL
// as ""); the identity of a polled read of the business with these
// arguments (a change runs it afresh).
std::string metni(const Deger& d);
std::string bagimlilikAnahtari(std::string_view isletmeId, const std::vector<Deger>& argumanlar);

}  // namespace tabvela::data::tanim
