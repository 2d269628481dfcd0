/*
 * Picks a reader by the file name's ending and turns its outcome into rows or an error message.
 * Only the .xlsx path waits, because its parts must be unzipped first.
 */
#include "app/ui/kkit/dosya_oku.h"

#include "app/base/csv_oku.h"
#include "app/base/hata_kuyusu.h"
#include "app/base/metin.h"
#include "app/base/xls_oku.h"
#include "app/base/xlsx_oku.h"
#include "app/ui/hizmetler.h"

namespace tabvela::ui::kkit {
namespace {

constexpr const char* OKUNAMADI = "Dosya okunamadı.";

// Takes any reader result that has satirlar and hata; an empty message still counts as a failure
// and gets the general text.
template <class O>
DosyaOkumasi aktar(O okuma) {
  if (okuma.hata) return {{}, okuma.hata->empty() ? std::string(OKUNAMADI) : *okuma.hata};
  return {std::move(okuma.satirlar), std::nullopt};
}

}  // namespace

Soz<DosyaOkumasi> dosyaSatirlariOku(SecilenDosya dosya) {
  // Lowercased first, so "LISTE.XLS" matches too.
  const std::string ad = base::trKucuk(dosya.ad);
  const auto biter = [&](std::string_view u) { return ad.size() >= u.size() && ad.compare(ad.size() - u.size(), u.size(), u) == 0; };
  if (biter(".xlsx")) {
    std::map<std::string, std::string> parcalar;
    // An unzip failure becomes an ordinary result here, so the caller gets it as hata.
    try {
      parcalar = co_await zipAc(std::move(dosya.icerik));
    } catch (...) {
      const std::string m = base::hataMetni(std::current_exception());
      co_return DosyaOkumasi{{}, m.empty() ? std::string(OKUNAMADI) : m};
    }
    co_return aktar(base::xlsxSatirlariOku(parcalar));
  }
  if (biter(".xls")) co_return aktar(base::xlsSatirlariOku(dosya.icerik));
  co_return aktar(base::csvSatirlariOku(dosya.icerik));
}

}  // namespace tabvela::ui::kkit
