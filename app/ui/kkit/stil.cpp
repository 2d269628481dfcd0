/*
 * Turns a palette and the back-office scales into ready inline style strings, one per part of a
 * screen. useKStil picks the active palette and calls kStil, which builds all strings anew. Each
 * string ends in a semicolon, so a component can append declarations, and a later one overrides an
 * earlier one of the same property.
 */
#include "app/ui/kkit/stil.h"

#include "app/ui/kit/ikon.h"
#include "app/ui/tema/tema.h"

namespace tabvela::ui::kkit {

using tema::KOlcu;
using tema::KYazi;

KStil kStil(const tema::Renkler& r) {
  const std::string m(r.metin), soluk(r.metinSoluk), kenar(r.kenar);
  // Only the address of the palette is kept, for callers such as KMenu that need a further colour;
  // the palette has to outlive the KStil.
  KStil s{.r = &r};
  s.sayfa = "height:100%;overflow-y:auto;box-sizing:border-box;background:" + std::string(r.zemin) + ";color:" + m +
            ";padding:" + px(KOlcu.yatayDolgu) + ";";
  s.sayfaBaslik = yazi(KYazi.sayfaBaslik) + "margin:0;color:" + m + ";";
  s.altBaslik = "font-size:14.5px;margin:4px 0 0;color:" + soluk + ";";
  s.kart = "background:" + std::string(r.yuzey) + ";border:1px solid " + kenar +
           ";border-radius:" + px(KOlcu.kartYaricap) + ";overflow:hidden;";
  s.bant = "display:flex;align-items:center;gap:" + px(KOlcu.hucreBosluk) + ";min-height:" + px(KOlcu.bantY) +
           ";padding:0 " + px(KOlcu.yatayDolgu) + ";border-bottom:1px solid " + kenar + ";background:" +
           std::string(r.yuzey2) + ";";
  s.kolonBaslik = yazi(KYazi.kolonBaslik) + "color:" + std::string(r.metinAcik) + ";";
  s.satir = "display:flex;align-items:center;gap:" + px(KOlcu.hucreBosluk) + ";min-height:" + px(KOlcu.satirY) +
            ";padding:0 " + px(KOlcu.yatayDolgu) + ";border-bottom:1px solid " + kenar + ";";
  // min-width:0 lets the cell shrink inside the flex row; without it a long text would push the
  // row wider instead of ending in an ellipsis. No colour is set here.
  s.hucre = yazi(KYazi.hucre) + "white-space:nowrap;overflow:hidden;text-overflow:ellipsis;min-width:0;";
  s.adLink = yazi(KYazi.adLink) + "color:" + std::string(r.aksanYazi) + ";";
  s.soluk = "color:" + soluk + ";";
  s.menu = "position:fixed;box-sizing:border-box;padding:8px 0;background:" + std::string(r.yuzey) +
           ";border:1px solid " + kenar + ";border-radius:" + px(KOlcu.kartYaricap) + ";box-shadow:" +
           std::string(tema::golge.modal) + ";overflow-y:auto;";
  // white-space:pre preserves the spaces that KMenu puts before a label. The height of 44 is also
  // built into menuYeri.
  s.menuOge = "display:block;width:100%;height:44px;padding:0 14px;border:0;background:transparent;text-align:left;"
              "white-space:pre;font-size:14.5px;cursor:pointer;color:" + m + ";";
  return s;
}

KStil useKStil(Ctx& c) { return kStil(tema::useRenkler(c)); }

Node ikon(std::string_view ad, std::string_view renk, int boyut, std::string_view yon) {
  tema::IkonSecenek s;
  s.renk = std::string(renk);
  // A size of 0 or an empty yon leaves the default of IkonSecenek in place.
  if (boyut) s.boyut = boyut;
  if (!yon.empty()) s.yon = std::string(yon);
  return kit::ikon(ad, s);
}

}  // namespace tabvela::ui::kkit
