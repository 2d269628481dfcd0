// Writes of the receipt template's rows, on the backend, and the order rule
// of a region: header rows 10, 20, 30 …, footer rows 510, 520, 530 ….
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/data/mutfak/fis_sablonu.h"
#include "app/ui/soz.h"

namespace tabvela::data::mutfak {

int64_t bolgeTabani(const std::string& bolge);  // 0 for 'baslik', 500 for 'dipnot'
// The order of a new row: the region's largest plus 10 (10 or 510 for the first).
int64_t yeniSira(const std::vector<FisSablonSatiri>& bolgeSatirlari, const std::string& bolge);
// The rows of a region after swapping row `i` with its neighbour `j`,
// renumbered base + 10 × position: only the (id, order) pairs that changed.
std::vector<std::pair<std::string, int64_t>> yerDegistir(std::vector<FisSablonSatiri> bolgeSatirlari,
                                                         size_t i, size_t j, const std::string& bolge);

// Inserts the line as a 'metin' row under `id` (text trimmed), which the
// form keeps for every attempt (ui::useIstekKimligi): a repeat adds nothing.
// Resolves with the id.
ui::Soz<std::string> addFisSablonSatir(std::string id, std::string businessId, FisSablonSatiri s);
// Writes every field of the row (text trimmed).
ui::Soz<> updateFisSablonSatir(FisSablonSatiri satir);
ui::Soz<> siraYaz(std::string id, int64_t sira);
ui::Soz<> silFisSablonSatir(std::string id);

}  // namespace tabvela::data::mutfak
