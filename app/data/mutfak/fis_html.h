// The pre-bill and the sales slip as the HTML document the print dialog
// prints: the same data and view rules as the 32-column text, every text
// taken from the input escaped.
#pragma once

#include <string>

#include "app/data/mutfak/fis_metni.h"

namespace tabvela::data::mutfak {

std::string onHesapHtml(const FisGirdisi& g);
// Hands the document to the page's print dialog; true once it was handed over.
bool printOnHesap(const FisGirdisi& g);

}  // namespace tabvela::data::mutfak
