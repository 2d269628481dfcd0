// The till's customer finder. Over the bill screen it binds a customer to
// the bill: a tap on a row calls onSec with the customer's id. As the route
// `musteri` (tamEkran) it is the customer desk: a row opens the profile with
// its balance, the newest movements, the open receipts to collect, a
// prepaid top-up and its refund. It reads the backend and needs a
// connection.
#pragma once

#include <functional>
#include <string>

#include "app/ui/bilesen.h"
#include "app/ui/soz.h"

namespace tabvela::screens::musteri {

struct MusteriSecProps {
  std::string isletme;
  ui::Islev<void()> onKapat{};
  // The overlay's choice (also after saving a new or edited customer); the
  // list takes no tap until it settles. Unused in full screen.
  ui::Islev<ui::Soz<>(const std::string& musteriId)> onSec{};
  bool tamEkran = false;
};
ui::Node MusteriSec(ui::Ctx& c, const MusteriSecProps& p);

}  // namespace tabvela::screens::musteri
