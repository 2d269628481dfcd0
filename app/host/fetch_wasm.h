// The worker's HTTP: the browser's fetch, called from C++, its answers and
// streamed chunks delivered back through the exported functions below.
#pragma once

#include "app/data/sunucu/tasima.h"

namespace tabvela::host {

class FetchTasima : public data::sunucu::Tasima {
 public:
  ui::Soz<data::HttpYaniti> gonder(const data::sunucu::HttpCagrisi& c) override;
  std::shared_ptr<data::sunucu::HttpAkisi> akisAc(const data::sunucu::HttpCagrisi& c,
                                                  data::sunucu::ParcaAlici parca) override;
};

// Reads the deployment's settings (the worker's own address) and sets up the
// page's backend client over fetch.
void fetchKur();

}  // namespace tabvela::host
