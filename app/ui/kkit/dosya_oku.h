// A chosen or dropped import file read into rows of cells, by its name's
// ending: .xlsx through the page's zip library, .xls, else CSV or text.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/base/csv.h"
#include "app/ui/olay.h"
#include "app/ui/soz.h"

namespace tabvela::ui::kkit {

struct DosyaOkumasi {
  std::vector<base::CsvSatir> satirlar;
  std::optional<std::string> hata;  // the reader's message, "Dosya okunamadı." when it gave none
};
// Never rejects: a failure is the result's error.
Soz<DosyaOkumasi> dosyaSatirlariOku(SecilenDosya dosya);

}  // namespace tabvela::ui::kkit
