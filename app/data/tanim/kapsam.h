// What every read statement of the local layer shares: the business scope
// parameter, the normal form of stored times and small readers of result rows.
// Statements compare and order stored times through SQLite's datetime(): rows
// that came through sync carry ISO text ("…T…Z"), local writes do not, and
// the two forms do not sort together as text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <vector>

#include "app/data/yerel/deger.h"
#include "app/data/yerel/sorgu.h"

namespace tabvela::data::okuma {

// The business id as bound to `business_id = ?`: NULL while the id is empty,
// so a statement of an unknown business matches nothing.
Deger isletmeParam(std::string_view isletmeId);

// A statement whose first parameter is the business scope, then `digerleri`.
Sorgu kapsamli(std::string sql, std::string_view isletmeId, std::vector<Deger> digerleri = {});

// An optional text as a parameter (NULL when absent).
Deger belkiMetin(const std::optional<std::string>& s);

// A stored time in the local form "YYYY-MM-DD HH:MM:SS": its first 19
// characters with "T" replaced by a blank (backend ISO text and local text
// alike).
std::string utcNormal(std::string_view zaman);

// The first row of an at-most-one-row read.
std::optional<Satir> ilkSatir(const Satirlar& satirlar);

// A text column, "" when empty.
std::string metinVeyaBos(const Satir& s, std::string_view kolon);

}  // namespace tabvela::data::okuma
