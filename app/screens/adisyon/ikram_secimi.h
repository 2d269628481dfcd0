// The complimentary sheet of the selection mode ("İkram"): per selected row
// a stepper of its last units to give (a combo whole), the reason, and the
// warnings for discounted and unsent rows.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/screens/adisyon/secim_modu.h"
#include "app/ui/bilesen.h"

namespace tabvela::screens::adisyon {

struct IkramSecimSayfasiProps {
  std::vector<GorunumSatiri> satirlar;  // complimentary rows are listed as such, not offered
  bool kapili = false;                  // the bill's send gate (what counts as unsent)
  ui::Islev<void(const IkramSecimi&, const std::string& sebep)> onIkram;
  ui::Islev<void()> onIptal;  // the goods were never served: the cancel instead
  ui::Islev<void()> onKapat;
};
ui::Node IkramSecimSayfasi(ui::Ctx& c, const IkramSecimSayfasiProps& p);

// The sheet's fixed reasons; the last takes a free text.
const std::vector<std::string>& ikramSecimSebepleri();

}  // namespace tabvela::screens::adisyon
