// The bill screen's pre-bill ("Ön Hesap"): the whole bill as it stands, with
// the business's template and this device's receipt view, to the print
// window. A table bill gets its pre-bill time once printing was asked for.
#pragma once

#include <functional>
#include <string>

#include "app/ui/bilesen.h"

namespace tabvela::screens::odeme {

// A tap handler (it must run in the tap so the window may open): "Boş
// tabvela" without lines, "Yazdırma başarısız" when printing fails.
ui::Islev<void()> useOnHesapYazdirma(ui::Ctx& c, const std::string& tabId, const std::string& baslik);

}  // namespace tabvela::screens::odeme
