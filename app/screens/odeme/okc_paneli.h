// The waiting panel of a bill whose payment is on the fiscal register
// (OkcOdemePaneli): what the register's basket is doing, the send, query and
// withdraw actions, payments taken outside the register, the invoice card
// and the hand sale for when the register cannot be reached. The state comes
// from the synced documents alone, so every device shows the same.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/base/mali/fatura.h"
#include "app/data/yerel/deger.h"
#include "app/ui/bilesen.h"

namespace tabvela::screens::odeme {

struct OkcOdemePaneliProps {
  std::string tabId, businessId;
  int64_t net = 0, odenen = 0;
  data::Satirlar yontemler{};  // active methods
  std::optional<std::string> userId{};
  bool elleSatis = false, odemeIptal = false, genis = false;
  std::optional<mali::FaturaTalebi> fatura{};
  std::optional<std::string> planOdemeAdi{};
  bool kalemPlani = false;
  ui::Islev<void()> onGeriCek{};  // "ÖKC'den geri çek"
  ui::Islev<void()> onKapandi{};  // the hand sale closed the bill
  ui::Islev<void()> onFatura{};   // opens the invoice sheet
};
ui::Node OkcOdemePaneli(ui::Ctx& c, const OkcOdemePaneliProps& p);

// "{name} {amount}" of payments taken outside the register, joined by ", ":
// "nakit", "kart" or the kind.
std::string belgesizListe(const data::Satirlar& odemeler);

}  // namespace tabvela::screens::odeme
