#include "app/screens/kok.h"

#include "app/base/derleme.h"
#include "app/screens/baslangic/kapi_ekrani.h"
#include "app/screens/cihaz/cihaz_bildir.h"
#include "app/screens/cihaz/ekran_uyanik.h"
#include "app/screens/senkron/depo_uyarisi.h"
#include "app/screens/siparisler/platform_kabul_iscisi.h"
#include "app/ui/onay.h"
#include "app/ui/tema/tema.h"

namespace tabvela::screens {
namespace {

struct UygulamaZeminiProps {
  ui::Node cocuk;
};

// The app's own surface: the active palette's background, text colour and
// the tokens the stylesheet's control rules read, so a change of theme
// recolours everything below at once.
ui::Node UygulamaZemini(ui::Ctx& c, const UygulamaZeminiProps& p) {
  const auto& r = ui::tema::useRenkler(c);
  return ui::div(ui::cls("uygulama"), ui::attr("data-hedef", std::string(HEDEF)),
                 ui::attr("data-tema", &r == &ui::tema::KOYU ? "koyu" : "acik"),
                 ui::style(ui::tema::temaDegiskenleri(r)), p.cocuk);
}

}  // namespace

#ifdef TABVELA_PANEL
namespace hedef_panel {
#else
inline namespace hedef_pos {
#endif

// The theme sits at the root so every screen and dialog reads one palette.
// data-hedef names the target ('pos' or 'panel'): this file is compiled once
// per target, the only place the switch is read.
ui::Node UygulamaKoku(ui::Ctx&, const KokProps& p) {
  std::vector<ui::Node> ek;
  ek.push_back(ui::bilesen(ui::OnayKatmani));
  ek.push_back(ui::bilesen(DepoArizaUyarisi));
  ek.push_back(ui::bilesen(siparisler::PlatformKabulIscisi));
  if (POS_MU) {
    // A till stays awake and reports itself for the active business.
    ek.push_back(ui::bilesen(cihaz::EkranUyanik));
    ek.push_back(ui::bilesen(cihaz::CihazKaydi));
  }
  return ui::bilesen(
      ui::tema::TemaProvider,
      {.cocuk = ui::bilesen(UygulamaZemini,
                            {.cocuk = ui::bilesen(baslangic::KokYigini, {.kaynak = p.kaynak,
                                                                         .adres = p.adres,
                                                                         .sira = p.sira,
                                                                         .panelHedefi = MANAGER_MI,
                                                                         .ek = ui::parca(std::move(ek))})})});
}

}  // namespace hedef_*

}  // namespace tabvela::screens
