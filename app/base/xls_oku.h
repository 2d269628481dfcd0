// Reading an old Excel (.xls) workbook's first sheet back into rows of cells,
// straight from the file's bytes: the compound-document container (FAT and
// DIFAT, directory, mini stream for small workbooks) holds a "Workbook" (or
// "Book") stream of BIFF8 records. The first worksheet named by BOUNDSHEET is
// read; cells come as text: strings (SST via LABELSST, LABEL, a formula's
// cached STRING), numbers as the General format shows plain values (whole
// numbers without ".0", others with up to 15 significant digits: 0.1, 1e-20;
// a cell's own number format is not applied), booleans as TRUE and FALSE,
// errors as "#DIV/0!" and the like. Cells are trimmed and placed by their
// column; rows without a non-empty cell are dropped.
//
// Every offset is checked and every loop is bounded by the file's size, so a
// damaged, truncated or hostile file ends in hata, never a crash or a hang.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/base/csv.h"

namespace tabvela::base {

inline constexpr const char* XLS_OKUNAMADI = "Dosya okunamadı: Excel dosyası bozuk ya da eksik.";
// A sheet whose rows, filled out to their last cell, would hold more cells
// than this is refused: a small file with one cell far right on every row
// would otherwise take hundreds of megabytes of empty cells.
inline constexpr size_t XLS_HUCRE_SINIRI = 1'000'000;
inline constexpr const char* XLS_COK_BUYUK = "Dosya okunamadı: Excel sayfası çok büyük.";

struct XlsOkumasi {
  std::vector<CsvSatir> satirlar;
  // XLS_OKUNAMADI for a damaged file, "Excel dosyasında sayfa bulunamadı."
  // without a worksheet, or a note that the workbook's version is too old;
  // nothing read then.
  std::optional<std::string> hata;
};
XlsOkumasi xlsSatirlariOku(std::string_view bayt);

// The text a plain number shows in a cell: 12 → "12", 0.5 → "0.5".
std::string xlsSayiMetni(double d);

}  // namespace tabvela::base
