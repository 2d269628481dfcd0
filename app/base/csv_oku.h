// Reading delimited text back into rows of cells: our own export (";",
// quoted cells, a byte-order mark, CR LF) and the comma-separated text other
// tools write. A first line "sep=" plus one character names the separator;
// otherwise it is whichever of comma, tab, semicolon and "|" occurs most
// often outside double quotes in the first 1,024 characters (ties in that
// order; comma when none occurs). Text that is not UTF-8 is read as
// windows-1254. Cells come trimmed; rows without a non-empty cell are
// dropped.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/base/csv.h"

namespace tabvela::base {

struct CsvOkumasi {
  std::vector<CsvSatir> satirlar;
  std::vector<int> satirNo;  // the file line each row started on (1-based)
  std::optional<std::string> hata;  // "Satır 4: kapanmayan tırnak", nothing read then
};
CsvOkumasi csvSatirlariOku(std::string_view metin);

// The "'" our export puts before a cell a spreadsheet would run as a formula
// taken off again ("'=1+1" → "=1+1"); anything else as it is.
std::string formulKorumasiniKaldir(std::string_view hucre);

}  // namespace tabvela::base
