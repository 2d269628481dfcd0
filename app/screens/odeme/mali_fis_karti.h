// The fiscal documents of a closed bill (MaliFisKarti): one entry per
// document with its state, receipt and payments, the anomalies to judge,
// and the receipt number of a hand sale to match. Outside the fiscal mode
// (ElleFisKarti): the receipt numbers recorded by hand for a bill that a
// standalone register printed, or the field to record one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/ui/bilesen.h"

namespace tabvela::screens::odeme {

struct MaliFisKartiProps {
  std::string tabId, businessId;
};
ui::Node MaliFisKarti(ui::Ctx& c, const MaliFisKartiProps& p);

struct ElleFisKartiProps {
  std::string tabId, businessId;
  int64_t net = 0;  // what a recorded receipt is worth
  std::optional<std::string> userId{};
};
ui::Node ElleFisKarti(ui::Ctx& c, const ElleFisKartiProps& p);

}  // namespace tabvela::screens::odeme
