/*
 * Joins the caller's input builder, the print hook and the follow-up into one tap handler of a kit
 * button; the handler runs after the render has returned, so it holds its own copies.
 */
#include "app/screens/mutfak/onhesap_dugmesi.h"

#include "app/data/mutfak/fis_yazdir.h"
#include "app/ui/onay.h"

namespace tabvela::screens::mutfak {

ui::Node OnHesapDugmesi(ui::Ctx& c, const OnHesapDugmesiProps& p) {
  auto yazdir = data::mutfak::useOnHesapYazdir(c);
  auto girdi = p.girdi;
  auto sonra = p.onYazdirildi;
  return bilesen(ui::kit::Buton, ui::kit::ButonProps{.etiket = p.etiket,
                                                     .onPress =
                                                         [yazdir, girdi, sonra] {
                                                           try {
                                                             // Evaluated left to right: without girdi nothing is
                                                             // built, and a false result from yazdir skips sonra,
                                                             // which may itself be empty.
                                                             if (girdi && yazdir(girdi()) && sonra) sonra();
                                                           } catch (const std::exception& e) {
                                                             // A throw from girdi() or sonra() lands here too,
                                                             // not only one from yazdir.
                                                             ui::uyar("Yazdırılamadı: " + std::string(e.what()), "");
                                                           }
                                                         },
                                                     .tur = p.tur,
                                                     .tamGenislik = p.tamGenislik,
                                                     .disabled = p.disabled});
}

}  // namespace tabvela::screens::mutfak
