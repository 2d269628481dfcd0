// Backend-only line operations of the bill screen: line discounts, seats,
// courses and firing a course. Each needs the network and bills and lines
// that are on the backend (the caller waits for them first); a refusal is
// thrown as the backend's error and changes nothing; a success re-runs the
// page's polled reads (veriDegisti).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/ui/soz.h"

namespace tabvela::data::adisyon {

struct IndirimTanimi {
  std::string id;
  std::string tip;  // 'yuzde' or an amount
  int64_t deger = 0;
  std::string ad;
};
struct IndirimliKalem {
  std::string id;
  int64_t tutar = 0;  // unit price × quantity
};
// Spreads the discount over the lines (kalemIndirimDagit), or clears it
// with none; the backend writes the lines, folds them into the bill's
// discount and writes the audit entry 'iskonto' in one transaction, and
// refuses a discount above the member's ceiling.
ui::Soz<> setItemDiscount(std::string tabId, std::vector<IndirimliKalem> kalemler,
                          std::optional<IndirimTanimi> indirim);
// The seat of the listed lines; none for shared.
ui::Soz<> setItemsKoltuk(std::string tabId, std::vector<std::string> kalemIdleri, std::optional<int64_t> koltuk);
// The course of the listed lines not yet sent; fails when none of them could
// change.
ui::Soz<> setItemsSira(std::string tabId, std::vector<std::string> kalemIdleri, int64_t sira);
// Fires the course: its sent, unfired, live lines get the fire time now.
ui::Soz<> hazirlaSira(std::string tabId, int64_t sira);

}  // namespace tabvela::data::adisyon
