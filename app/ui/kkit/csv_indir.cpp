/*
 * Joins the CSV text, its type and the file name into one download request.
 */
#include "app/ui/kkit/csv_indir.h"

#include "app/ui/hizmetler.h"

namespace tabvela::ui {

void csvIndir(const std::string& dosyaAdi, const std::vector<base::CsvSatir>& satirlar) {
  indir(dosyaAdi + ".csv", base::CSV_TURU, base::csvMetni(satirlar));
}

}  // namespace tabvela::ui
