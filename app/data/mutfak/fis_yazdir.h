// Printing the pre-bill and the sales slip from a screen: the business's
// template for the document's kind and this device's receipt view are added
// to the caller's input, and the document goes to this computer's print
// window. The bill and payment screens place the hook or the button.
#pragma once

#include <functional>

#include "app/data/mutfak/fis_metni.h"
#include "app/ui/bilesen.h"

namespace tabvela::data::mutfak {

// The input with `sablon` set from the template rows of its kind (none when
// the kind has no rows or the business's identity is not read yet).
FisGirdisi fisSablonEkle(FisGirdisi g, const FisSablonu& s);
std::function<FisGirdisi(FisGirdisi)> useFisSablonEkle(ui::Ctx& c);

// Prints the input with the template and this device's receipt view; true
// once the print window was asked for. Call it from the tap's own handler:
// the browser opens the window only while the tap still counts.
std::function<bool(FisGirdisi)> useOnHesapYazdir(ui::Ctx& c);

}  // namespace tabvela::data::mutfak
