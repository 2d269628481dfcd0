// The rejected-write inbox as screens use it: its rows (newest first), and
// removing one or all of them (removing never sends anything again); and
// whether the first download has landed.
#pragma once

#include <optional>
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

// The rejected writes of one bill, newest first: of the bill row itself, of
// rows carrying its id (lines, payments…), of its rows still on the device,
// and, for a table (`masaId` not empty), of the bills of that table the
// backend refused and their rows, and of the rows of the table's other bills
// (a payment refused because another device closed its bill). The bill
// screen shows them at once.
Sorgu useHesapRedleriSorgusu(const std::string& tabId, const std::string& masaId);
SorguSonucu useHesapRedleri(ui::Ctx& c, const std::string& tabId, const std::string& masaId);

// What the inbox says of a rejected write: the explanation of its code, else
// the backend's message, else "Bilinmeyen hata".
std::string redMetni(const std::optional<std::string>& kod, const std::optional<std::string>& mesaj);

// The inbox's explanation of an error code; empty for codes it does not know.
std::string redAciklamasi(const std::string& kod);

// True once the sync stream's first full download has landed in the local
// database (re-rendering when it does); always true without one.
bool useIlkIndirmeBitti(ui::Ctx& c);

}  // namespace tabvela::data
