// The count and close sheet of a drawer: a blind count (by denomination or
// as one total), then the expected cash from the backend, the difference
// with its reason, the carry-over and the signature, and the close stored on
// the backend.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/ui/bilesen.h"

namespace tabvela::screens::kasa {

struct KasaKapanisModalProps {
  std::string businessId;
  std::string cekmeceId;
  std::string sayimKurali = "zorunlu";  // 'zorunlu', 'istege_bagli' or 'kapali'
  std::string baslangic;                // window start, ISO text
  std::optional<std::string> donemId;
  int64_t oncekiDevir = 0;  // offered as opening float and carry-over
  std::optional<std::string> personel;
  bool dar = false;
  ui::Islev<void()> onKapat;
  ui::Islev<void()> onKapandi;
};
ui::Node KasaKapanisModal(ui::Ctx& c, const KasaKapanisModalProps& p);

}  // namespace tabvela::screens::kasa
