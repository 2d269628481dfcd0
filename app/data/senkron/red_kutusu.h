// The rejected-write inbox as screens use it: its rows (newest first), and
// removing one or all of them. Removing never sends anything again.
#pragma once

#include <string>

#include "app/data/kanca/sorgu_kancasi.h"

namespace tabvela::data {

// Defined once, with the other local reads (app/data/okuma/platform_personel_kancasi):
// a second definition here clashed at link time once both objects were pulled in.
SorguSonucu useSenkronReddi(ui::Ctx& c);
void senkronReddiKapat(const std::string& id);
void senkronReddiHepsiniKapat();

// The ids of the table's local rows whose insert the backend refused: they
// exist on this device only, and a screen marks them so (while their inbox
// row is kept).
SorguSonucu useReddedilenEklemeler(ui::Ctx& c, const std::string& tablo);

// The inbox's explanation of an error code; empty for codes it does not know.
std::string redAciklamasi(const std::string& kod);

}  // namespace tabvela::data
