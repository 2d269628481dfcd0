// Steps of the bill's local operations that run inside a caller's
// transaction, so an operation made of several (a bill closed as
// complimentary: its lines, then the close) commits as one or not at all.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/data/denetim/denetim.h"
#include "app/data/yerel/veritabani.h"

namespace tabvela::data::adisyon {

// The lines become complimentary (or stop being so), with the audit entry.
void ikramIsaretle(Islem& t, const std::vector<std::string>& ids, bool ikram, const IslemBaglami& b);
// The bill closes and its live lines still in preparation are delivered.
void adisyonuKapat(Islem& t, const std::string& tabId, const std::optional<std::string>& userId,
                   const std::optional<std::string>& musteriId);
// The lines go to the kitchen (sendItems' write); gives the business whose
// print planner must run once the transaction committed (baskiUzlastirCalistir).
std::optional<std::string> gonderimYaz(Islem& t, const std::vector<std::string>& ids, bool servisSirasi);
// The bill's customer is set, with the audit entry; nothing when it is already so.
void musteriBaglaYaz(Islem& t, const std::string& tabId, const std::string& musteriId, const IslemBaglami& b);

}  // namespace tabvela::data::adisyon
