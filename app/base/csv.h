// CSV export text: UTF-8 with a byte-order mark, ";" between cells, every
// cell in double quotes, CRLF between rows and none after the last.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tabvela::base {

using CsvSatir = std::vector<std::string>;

std::string kacir(std::string_view hucre);  // "a""b" quoting of one cell
std::string csvMetni(const std::vector<CsvSatir>& satirlar);

inline constexpr const char* CSV_TURU = "text/csv;charset=utf-8;";

}  // namespace tabvela::base
