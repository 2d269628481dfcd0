// Taking money and closing the bill as one user action: the lines still to
// send, the payment (with its tip) and the close are one local transaction,
// so a failure or a kill at any step leaves none of it (never a paid bill
// still open), and the upload takes all of it as one transaction.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/data/denetim/denetim.h"
#include "app/data/odeme/odeme_islemleri.h"

namespace tabvela::data::adisyon {

struct OdeyipKapatGirdisi {
  std::string businessId, tabId;
  std::optional<std::string> userId;
  std::vector<std::string> gonderilecekler;  // unsent lines that go to the kitchen first
  int64_t tutar = 0;
  std::string yontem;
  std::optional<std::string> yontemId;
  std::vector<std::string> kapsam;             // the payment's item scope
  std::optional<odeme::BahsisEki> bahsis;
  bool kapat = true;                           // false: the payment only (no key to close)
};
// Returns the payment's id.
std::string odeyipKapat(const OdeyipKapatGirdisi& g);

// The rest on a customer's open account (veresiye) or from its balance, the
// customer linked to the bill, and the close: one local transaction.
enum class MusteriKapanisi { veresiye, bakiye };
void musteriyleKapat(MusteriKapanisi tur, const std::string& businessId, const std::string& tabId, int64_t tutar,
                     const std::string& musteriId, const IslemBaglami& b);

}  // namespace tabvela::data::adisyon
