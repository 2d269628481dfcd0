// The rejected-write inbox as screens use it: its rows (newest first), and
// removing one or all of them (removing never sends anything again); and
// whether the first download has landed.
#pragma once

#include <string>

#include "app/data/kanca/sorgu_kancasi.h"

namespace tabvela::data {

// Every rejected write on this device, newest first: local only and not
// scoped, whatever the business.
Sorgu useSenkronReddiSorgusu();
SorguSonucu useSenkronReddi(ui::Ctx& c);
void senkronReddiKapat(const std::string& id);
void senkronReddiHepsiniKapat();

// The ids of the table's local rows whose insert the backend refused: they
// exist on this device only, and a screen marks them so (while their inbox
// row is kept).
SorguSonucu useReddedilenEklemeler(ui::Ctx& c, const std::string& tablo);

// The inbox's explanation of an error code; empty for codes it does not know.
std::string redAciklamasi(const std::string& kod);

// True once the sync stream's first full download has landed in the local
// database (re-rendering when it does); always true without one.
bool useIlkIndirmeBitti(ui::Ctx& c);

}  // namespace tabvela::data
