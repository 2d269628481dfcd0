// The selection mode's operations on several rows at once: "Kaldır" through
// the cancel reason (one local transaction for all rows), "İkram" through
// the complimentary sheet (one local transaction that also drops their
// discounts), "İndirim" over the selected lines (the backend's line
// discount), "Ata" to a seat, "Taşı" to another table and "C" (clear the
// bill). Each refusal leaves the bill and the selection as they were; a
// success ends the selection mode.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/screens/adisyon/satir_islemleri.h"
#include "app/ui/bilesen.h"
#include "app/ui/tema/renkler.h"

namespace tabvela::screens::adisyon {

struct SecimBariGirdisi {
  bool koltukVar = false;  // table bills: "Ata"
  ui::Islev<void(std::vector<std::string>)> tasi{};  // "Taşı" with the lines (none: not offered)
  ui::Islev<void()> temizle{};                       // "C"
  ui::Islev<void(std::set<std::string>)> sec{};      // replaces the selection
};
// The bar over the rows while selecting: the count, select all or none, and
// the actions.
ui::Node secimBari(const ui::tema::Renkler& r, const SatirBaglami& b, const SecimBariGirdisi& g);

// The selection mode's open sheet (its kinds of IslemSayfasi), or nothing.
ui::Node secimSayfasi(const SatirBaglami& b);

}  // namespace tabvela::screens::adisyon
