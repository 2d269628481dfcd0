// The twins' ways to the backend: a table request or a remote procedure,
// answered with its JSON text, or the backend's error thrown as the hub
// throws it (hub::SunucuHatasi); and one read of a table of the business in
// the shape, order and columns of its local statement.
#pragma once

#include <functional>
#include <string>

#include "app/data/sunucu/tablo_sorgusu.h"
#include "app/data/yerel/deger.h"
#include "app/ui/soz.h"

namespace tabvela::data::cevrimici {

// Rows of a backend read, in the local shape.
using SatirSozu = ui::Soz<Satirlar>;

ui::Soz<std::string> tabloVerisi(sunucu::TabloSorgusu q);
ui::Soz<std::string> rpcVerisi(std::string ad, std::string parametrelerJson);

// One request on a table of the business: the result columns (with their
// defaults, see satir_bicimi.h), the local order (its keys are fetched too
// when they are no result column), undeleted rows unless the local read
// shows deleted ones, at most `sinir` rows.
struct TabloOkumasi {
  const char* tablo;
  const char* kolonlar;
  const char* sira = "";
  bool silinmemis = true;
  long sinir = 0;
  const char* kapsam = "business_id";  // "id" on the business row itself
};
// `ek` adds the read's own conditions. Without a business id: no rows and no
// request.
using Ek = std::function<void(sunucu::TabloSorgusu&)>;
ui::Soz<Satirlar> tablodanOku(TabloOkumasi o, std::string isletmeId, Ek ek = {});

}  // namespace tabvela::data::cevrimici
