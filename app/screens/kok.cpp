#include "app/screens/kok.h"

#include "app/base/derleme.h"
#include "app/ui/onay.h"
#include "app/ui/tema/tema.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::screens {

// The theme sits at the root so every screen and dialog reads one palette.
// data-hedef names the build ('pos' or 'panel'): this file is compiled once
// per target, the only place the switch is read.
ui::Node UygulamaKoku(ui::Ctx&, const KokProps& p) {
  return ui::bilesen(
      ui::tema::TemaProvider,
      {.cocuk = ui::div(ui::cls("uygulama"), ui::attr("data-hedef", std::string(HEDEF)),
                        ui::bilesen(ui::EkranYigini, {.adres = p.adres, .sira = p.sira}), ui::bilesen(ui::OnayKatmani))});
}

}  // namespace tabvela::screens
