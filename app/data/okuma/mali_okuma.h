// Reads of the fiscal side: the fiscal mode, registers, the device's register
// setting, a bill's fiscal documents and the queue of documents that need
// attention, and the register-department mapping of accounting groups.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/data/yerel/deger.h"
#include "app/data/yerel/sorgu.h"

namespace tabvela::data::okuma {

Sorgu useOkcKipiSorgusu(std::string_view isletmeId);
std::string useOkcKipiSonucu(const Satirlar& satirlar);  // 'sanal', 'canli' or 'kapali'

Sorgu useAktifOkcCihazlariSorgusu(std::string_view isletmeId);
Sorgu useAktifOkcCihaziSorgusu(std::string_view isletmeId);  // at most one row

Sorgu useCihazOkcSorgusu(std::string_view isletmeId, std::string_view cihazId);
struct CihazOkc {
  bool kullan = true;  // also while the device row is missing
  std::optional<std::string> cihazId;
  bool yuklendi = false;
};
CihazOkc useCihazOkcSonucu(const Satirlar& satirlar, bool yuklendi);

struct MaliBelgelerSorgulari {
  Sorgu belgeler, olaylar, surumler;
};
MaliBelgelerSorgulari useMaliBelgelerSorgulari(std::string_view isletmeId, std::string_view tabId);

// Documents created since seven days before `simdi` (UTC text), or with an
// open refund match, hand sale or cancel decision; and their events.
struct MaliFisKuyruguSorgulari {
  Sorgu belgeler, olaylar;
};
MaliFisKuyruguSorgulari useMaliFisKuyruguSorgulari(std::string_view isletmeId, std::string_view simdi);

Sorgu useOkcKisimEslemeSorgusu(std::string_view isletmeId);

}  // namespace tabvela::data::okuma
