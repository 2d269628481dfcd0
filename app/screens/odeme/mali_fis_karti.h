// The fiscal documents of a closed bill (MaliFisKarti): one entry per
// document with its state, receipt and payments, the anomalies to judge,
// and the receipt number of a hand sale to match.
#pragma once

#include <string>

#include "app/ui/bilesen.h"

namespace tabvela::screens::odeme {

struct MaliFisKartiProps {
  std::string tabId, businessId;
};
ui::Node MaliFisKarti(ui::Ctx& c, const MaliFisKartiProps& p);

}  // namespace tabvela::screens::odeme
