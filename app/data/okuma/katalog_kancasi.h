// The local hooks of the catalogue's hand-written reads (app/data/okuma/
// katalog_okuma.h) for the active business. While the business is not known
// they give no rows.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/data/okuma/kapsam_kancasi.h"
#include "app/data/okuma/katalog_okuma.h"

namespace tabvela::data {

// Ids of the products with the most lines, at most `adet`.
std::vector<std::string> useTopProductIds(ui::Ctx& c, int64_t adet = 12);
// Time windows of order profiles.
SorguSonucu useOrderProfiliZamanlari(ui::Ctx& c);
// The accounting groups (grup_id) of one discount; none without an id.
SorguSonucu useIndirimMuhasebeGruplari(ui::Ctx& c, const std::optional<std::string>& indirimId);
// Product id → the sale limit in force and what is left of it.
std::map<std::string, okuma::SatisSiniri> useSatisSinirlari(ui::Ctx& c);

}  // namespace tabvela::data
