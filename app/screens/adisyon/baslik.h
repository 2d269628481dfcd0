// The bill's title, as its header, confirmations and the pre-bill show it.
#pragma once

#include <optional>
#include <string>

namespace tabvela::screens::adisyon {

// A table as the title names it: its name, and its area's when the business
// has more than one floor area. No table: unknown.
struct MasaEtiketi {
  std::optional<std::string> ad, alan;
};

struct BaslikGirdisi {
  std::optional<std::string> kanal;  // the channel of a bill without a table ('bar', 'dogrudan', 'gelal', 'paket')
  MasaEtiketi masa;                  // the bill's table (a table bill) or its group's table
  bool grupta = false;               // a channel bill in a group: named after the group's table
  bool cokAlan = false;              // more than one floor area
  std::optional<std::string> musteriAd, siparisNo;
};

// Table bills: "{table}" or "{table}, {Area}", "Masa" for an unknown table.
// Other channels: the group's table when in a group; else the customer name
// of a bar account or the order number; else the channel's name.
std::string adisyonBasligi(const BaslikGirdisi& g);

}  // namespace tabvela::screens::adisyon
