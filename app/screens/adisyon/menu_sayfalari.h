// The sheets a menu button of the bill screen opens besides products: an
// instruction written to the bill as a note, and a transfer operation that
// takes money into a customer's account (also the bill's "Bakiye yükle").
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/screens/adisyon/transfer_kurallari.h"
#include "app/ui/bilesen.h"
#include "app/ui/soz.h"

namespace tabvela::screens::adisyon {

// The instruction's active choices as chips; a choice resolves onSec (the
// note's write, with the id of this choice's attempt), and the sheet closes
// when it succeeds.
struct TalimatNotuSayfasiProps {
  std::string talimatAd;
  std::vector<std::string> secenekler;
  ui::Islev<ui::Soz<>(const std::string& secenek, const std::string& notId)> onSec;
  ui::Islev<void()> onKapat;
};
ui::Node TalimatNotuSayfasi(ui::Ctx& c, const TalimatNotuSayfasiProps& p);

struct TransferSayfasiProps {
  TransferTanimi tanim;
  std::string businessId;
  std::optional<std::string> userId;  // the acting member
  ui::Islev<void()> onKapat;
};
ui::Node TransferSayfasi(ui::Ctx& c, const TransferSayfasiProps& p);

}  // namespace tabvela::screens::adisyon

namespace tabvela::screens::adisyon {

// The bill's order profile: "Otomatik" and every offered profile, the
// stored one marked; onSec gets the chosen profile's id (none: automatic).
struct ProfilSecenegi {
  std::string id, ad;
  std::string takeawayModu = "kapali";
};
struct ProfilSayfasiProps {
  std::vector<ProfilSecenegi> profiller;
  std::optional<std::string> secili;  // stored on the bill
  ui::Islev<void(std::optional<std::string>)> onSec;
  ui::Islev<void()> onKapat;
};
ui::Node ProfilSayfasi(ui::Ctx& c, const ProfilSayfasiProps& p);

}  // namespace tabvela::screens::adisyon
