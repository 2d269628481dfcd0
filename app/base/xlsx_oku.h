// Reading an .xlsx workbook's first sheet back into rows of cells, from the
// workbook's XML parts (an .xlsx is a zip of them; unpacking is the host's
// job). The first sheet is the workbook's first <sheet>, found through its
// relationship; cells come as the text they hold (shared and inline strings,
// numbers as written, booleans as TRUE and FALSE), trimmed, placed by their
// column reference; rows without a non-empty cell are dropped.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/base/csv.h"

namespace tabvela::base {

struct XlsxOkumasi {
  std::vector<CsvSatir> satirlar;
  std::optional<std::string> hata;  // "Excel dosyasında sayfa bulunamadı.", nothing read then
};
// parcalar: path in the zip ("xl/workbook.xml") → its text.
XlsxOkumasi xlsxSatirlariOku(const std::map<std::string, std::string>& parcalar);

// A column reference's index: "A1" → 0, "AB12" → 27; -1 without letters.
int xlsxSutunu(const std::string& hucre);

}  // namespace tabvela::base
