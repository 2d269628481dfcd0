// The configuration's declared reads (the local statement, the backend
// request and the hook all come from the declaration): the business's
// licence type. While the business is not known it gives no rows.
#pragma once

#include <vector>

#include "app/data/satis_cozum.h"
#include "app/data/tanim/okuma_tanimi.h"

namespace tabvela::data::yapilandirma {

// The business row's licence type (at most one row).
extern const tanim::OkumaTanimi RUHSAT_TURU;

// Every declared read of the domain (the twin-equality test walks it).
const std::vector<const tanim::OkumaTanimi*>& okumalar();

struct RuhsatTuru {
  Ruhsat ruhsat;
  bool hazir = false;
};
RuhsatTuru useRuhsatTuruSonucu(const Satirlar& satirlar, bool yuklendi);
// The business's licence type resolved, ready once read. Online: every 5 s.
RuhsatTuru useRuhsatTuru(ui::Ctx& c);

}  // namespace tabvela::data::yapilandirma
