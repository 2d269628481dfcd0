// CSV export text: UTF-8 with a byte-order mark, ";" between cells, every
// cell in double quotes, CRLF between rows and none after the last. A cell a
// spreadsheet would run as a formula is written with a leading "'".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tabvela::base {

using CsvSatir = std::vector<std::string>;

// One cell in double quotes with inner quotes doubled ("a""b"). Text that
// starts with =, +, -, @, a tab or a carriage return gets a "'" first so a
// spreadsheet shows it instead of evaluating it; a plain number such as
// "-12,50" stays as it is.
std::string kacir(std::string_view hucre);
std::string csvMetni(const std::vector<CsvSatir>& satirlar);

inline constexpr const char* CSV_TURU = "text/csv;charset=utf-8;";

}  // namespace tabvela::base
