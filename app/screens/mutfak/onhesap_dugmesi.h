// The pre-bill (or sales slip) print button that the bill and payment screens
// place: it builds the caller's input at the tap, adds the template and this
// device's receipt view, and opens the print window in that same tap.
#pragma once

#include <functional>
#include <string>

#include "app/data/mutfak/fis_metni.h"
#include "app/ui/bilesen.h"
#include "app/ui/kit/buton.h"

namespace tabvela::screens::mutfak {

struct OnHesapDugmesiProps {
  ui::Islev<data::mutfak::FisGirdisi()> girdi{};
  std::string etiket = "Ön hesap";
  ui::kit::ButonTur tur = ui::kit::ButonTur::ikincil;
  bool tamGenislik = false;
  bool disabled = false;
  ui::Islev<void()> onYazdirildi{};  // after the window was asked for
};
ui::Node OnHesapDugmesi(ui::Ctx& c, const OnHesapDugmesiProps& p);

}  // namespace tabvela::screens::mutfak
