// A read statement with its parameters: what a reactive read runs, and re-runs
// whenever one of the tables it reads changes.
#pragma once

#include <string>
#include <vector>

#include "app/data/yerel/deger.h"

namespace tabvela::data {

struct Sorgu {
  std::string sql;
  std::vector<Deger> parametreler;
};

}  // namespace tabvela::data
