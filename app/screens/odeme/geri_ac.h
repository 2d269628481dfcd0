// Reopening a closed bill (`tabvelaGeriAc`): refused while its table holds
// another open bill, asked for, then done by the backend in one call; the
// payments stay, so the reopened bill's rest is its net less what was paid.
#pragma once

#include <optional>
#include <string>

#include "app/ui/soz.h"

namespace tabvela::screens::odeme {

struct GeriAcGirdisi {
  std::string tabId, businessId;
  std::optional<std::string> userId;
  std::string baslik;
  int64_t tutar = 0;
  std::optional<std::string> tableId;
  bool masaDolu = false;
};
// The route to open ("/masa/<table>" or "/paket/<bill>"), none when refused,
// declined or failed (the failure is shown under "Geri açılamadı").
ui::Soz<std::optional<std::string>> tabvelaGeriAc(GeriAcGirdisi g);

}  // namespace tabvela::screens::odeme
