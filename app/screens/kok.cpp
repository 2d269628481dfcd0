#include "app/screens/kok.h"

#include "app/base/derleme.h"
#include "app/screens/baslangic/kapi_ekrani.h"
#include "app/screens/cihaz/cihaz_bildir.h"
#include "app/screens/cihaz/ekran_uyanik.h"
#include "app/ui/onay.h"
#include "app/ui/tema/tema.h"

namespace tabvela::screens {

// The theme sits at the root so every screen and dialog reads one palette.
// data-hedef names the build ('pos' or 'panel'): this file is compiled once
// per target, the only place the switch is read.
ui::Node UygulamaKoku(ui::Ctx&, const KokProps& p) {
  std::vector<ui::Node> ek;
  ek.push_back(ui::bilesen(ui::OnayKatmani));
  if (POS_MU) {
    // A till stays awake and reports itself for the active business.
    ek.push_back(ui::bilesen(cihaz::EkranUyanik));
    ek.push_back(ui::bilesen(cihaz::CihazKaydi));
  }
  return ui::bilesen(
      ui::tema::TemaProvider,
      {.cocuk = ui::div(ui::cls("uygulama"), ui::attr("data-hedef", std::string(HEDEF)),
                        ui::bilesen(baslangic::KokYigini, {.kaynak = p.kaynak,
                                                           .adres = p.adres,
                                                           .sira = p.sira,
                                                           .panelHedefi = MANAGER_MI,
                                                           .ek = ui::parca(std::move(ek))}))});
}

}  // namespace tabvela::screens
