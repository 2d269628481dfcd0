// Saves rows as a CSV file through the page's download service: the text of
// csvMetni, type "text/csv;charset=utf-8;", named dosyaAdi + ".csv".
#pragma once

#include <string>
#include <vector>

#include "app/base/csv.h"

namespace tabvela::ui {

void csvIndir(const std::string& dosyaAdi, const std::vector<base::CsvSatir>& satirlar);

}  // namespace tabvela::ui
