#include "app/screens/kok.h"

#include "app/ui/onay.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::screens {

ui::Node UygulamaKoku(ui::Ctx&, const KokProps& p) {
  return ui::parca(ui::bilesen(ui::EkranYigini, {.adres = p.adres, .sira = p.sira}), ui::bilesen(ui::OnayKatmani));
}

}  // namespace tabvela::screens
