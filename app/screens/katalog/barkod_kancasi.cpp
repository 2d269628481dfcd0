#include "app/screens/katalog/barkod_kancasi.h"

#include <memory>

#include "app/base/saat.h"
#include "app/screens/adisyon/barkod_okuyucu.h"

namespace tabvela::screens::katalog {

ui::Node useBarkodOkuyucu(ui::Ctx& c, ui::Islev<void(const std::string&)> okundu, BarkodOkuyucuSecenekleri s) {
  auto& okuyucu = c.useRef(std::shared_ptr<adisyon::BarkodOkuyucu>{});
  auto& izin = c.useRef(false);
  if (!okuyucu.current || izin.current != s.alanaIzinVer) {
    okuyucu.current = std::make_shared<adisyon::BarkodOkuyucu>(s.alanaIzinVer);
    izin.current = s.alanaIzinVer;
  }
  if (!s.aktif) return ui::bos();
  auto o = okuyucu.current;
  // The page reports every key of the document here, with "alan" in deger
  // while the focus is in an input, a text area or an editable element.
  return ui::span(ui::attr("hidden", ""), ui::attr("data-barkod-okuyucu", ""),
                  ui::Isleyici{"belgetus", ui::isleyiciYap([o, okundu](const ui::Olay& e) {
                                 const auto r = o->tus({.tus = e.tus, .zamanMs = base::simdi(), .ctrl = e.ctrl,
                                                        .alt = e.alt, .meta = e.meta, .alanda = e.deger == "alan"});
                                 if (r.kod && okundu) okundu(*r.kod);
                               })});
}

}  // namespace tabvela::screens::katalog
