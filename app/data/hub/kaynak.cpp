/*
 * Keeps the choice in an optional: empty means undecided, so the first yerelVeri() tests yerelDb()
 * for null and later calls reuse the result.
 */
#include "app/data/hub/kaynak.h"

#include <optional>

#include "app/data/yerel/yerel_db.h"

namespace tabvela::data::hub {
namespace {

std::optional<bool>& secim() {
  static std::optional<bool> s;
  return s;
}

}  // namespace

bool yerelVeri() {
  if (!secim()) secim() = yerelDb() != nullptr;
  return *secim();
}

void yerelVeriSabitle(bool yerel) { secim() = yerel; }

}  // namespace tabvela::data::hub
