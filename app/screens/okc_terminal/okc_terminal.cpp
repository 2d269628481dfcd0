// "/okc-terminal": this device's fiscal register choice, full screen.
#include "app/screens/cerceve/app_shell.h"
#include "app/screens/odeme/okc_secimi.h"
#include "app/screens/odeme/parcalar.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/tema/tema.h"

namespace tabvela::screens::okc_terminal {
namespace {

ui::Node OkcTerminalEkrani(ui::Ctx& c) {
  const auto& r = ui::tema::useRenkler(c);
  const auto& uye = c.useContext(cerceve::UyeBaglami);
  return odeme::KapaliSayfa(r, "okc-terminal", "ÖKC",
                            ui::bilesen(odeme::OkcSecimi, odeme::OkcSecimiProps{
                                                              .kapatabilir = uye.izinler.count("okc_kullanim_kapat") > 0}));
}

}  // namespace
}  // namespace tabvela::screens::okc_terminal

TABVELA_EKRAN("okc-terminal", tabvela::screens::okc_terminal::OkcTerminalEkrani);
