// The floor's writes on the backend: areas and tables. Each throws the
// backend's error (hub::SunucuHatasi) and, once written, re-runs the page's
// polled backend reads. The backend refuses to delete a table or an area
// with an open bill and a second live table of a name in one area.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/ui/soz.h"

namespace tabvela::data::salon {

// Inserts area `id` and returns it. The form keeps `id` for every attempt (ui::useIstekKimligi): a repeat adds nothing.
ui::Soz<std::string> addArea(std::string id, std::string businessId, std::string ad, int64_t sira, int64_t en, int64_t boy);
// Name, size and print profile of an area in one write.
ui::Soz<> updateArea(std::string areaId, std::string ad, int64_t en, int64_t boy,
                     std::optional<std::string> yazdirmaProfiliId);
// `sira` = position for every area, one write each.
ui::Soz<> reindexAreas(std::vector<std::string> sirali);
// Soft-deletes the area's tables, takes every table out of it and deletes
// the row, in one backend transaction.
ui::Soz<> deleteArea(std::string areaId);

struct MasaAlanlari {
  std::string ad;
  std::optional<std::string> areaId;
  std::optional<int64_t> kapasite;
};
// A new table `id`: shape 'kare', texture 'slate', chair style 'koltuk'.
// Returns its id. The form keeps `id` for every attempt (ui::useIstekKimligi): a repeat adds nothing.
ui::Soz<std::string> addTable(std::string id, std::string businessId, MasaAlanlari m);
// Name (trimmed), area and seats; the plan fields stay as they are.
ui::Soz<> updateTable(std::string tableId, MasaAlanlari m);
// Soft delete and restore of many tables in one write; nothing for none.
ui::Soz<> softDeleteTables(std::vector<std::string> ids);
ui::Soz<> restoreTables(std::vector<std::string> ids);

}  // namespace tabvela::data::salon
