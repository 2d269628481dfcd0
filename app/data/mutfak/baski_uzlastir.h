// The planning run after lines were sent: reads the recent send batches, the
// centres, the print library and the existing jobs from the local database
// and writes the new jobs and batches in one transaction.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/base/saat.h"

namespace tabvela::data::mutfak {

struct UzlastirmaSonucu {
  int yeni = 0;     // jobs created
  int eklenen = 0;  // batches added to jobs
  int parti = 0;    // send batches considered
  bool operator==(const UzlastirmaSonucu&) const = default;
};

// Throws the database's error (the caller sends it to the error sink); a
// failed run writes nothing. No business id: all counts 0.
UzlastirmaSonucu baskiUzlastir(const std::string& businessId, std::optional<base::ZamanMs> simdi = std::nullopt);

// Installs baskiUzlastir as the planner the local line operations call.
void baskiPlanlayicisiniKur();

}  // namespace tabvela::data::mutfak
