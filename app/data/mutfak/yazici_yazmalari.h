// Printers and print profiles: the driver list and the writes of the two
// screens, on the backend. A printer or profile still in use is refused
// with the words the screens show, after counting again on the backend.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/ui/soz.h"

namespace tabvela::data::mutfak {

struct YaziciMarkasi {
  const char* marka;
  std::vector<const char*> modeller;
};
// Brands and their models; a stored driver is the brand, a space and the model.
extern const std::vector<YaziciMarkasi> YAZICI_SURUCULERI;
// The flat list of stored driver texts.
const std::vector<std::string>& SURUCU_SECENEKLERI();
// The brand a stored driver starts with, if any.
std::optional<std::string> surucuMarkasi(const std::string& surucu);

struct YaziciAlanlari {
  std::string ad, surucu, ipAdresi, donanimAdresi;  // blank texts are stored empty
  bool durumKontroluKapali = false;
};
// A new printer `id`: active, its order the number of undeleted printers;
// resolves with its id. The form keeps `id` for every attempt (ui::useIstekKimligi): a repeat adds nothing.
ui::Soz<std::string> addYazici(std::string id, std::string businessId, YaziciAlanlari alanlar, int64_t sira);
ui::Soz<> updateYazici(std::string id, YaziciAlanlari alanlar);
// Refused with "Bu yazıcı bir yazdırma profiline bağlı. Önce profilden çıkarın." while a profile holds it.
ui::Soz<> softDeleteYazici(std::string id);

struct ProfilAlanlari {
  std::string ad;
  int64_t kopya = 1;  // 1–9
  bool yedekBasligi = false;
};
// A new print profile `id`, active; resolves with its id. The form keeps `id` for every attempt (ui::useIstekKimligi): a repeat adds nothing.
ui::Soz<std::string> addYazdirmaProfili(std::string id, std::string businessId, ProfilAlanlari alanlar);
ui::Soz<> updateYazdirmaProfili(std::string id, ProfilAlanlari alanlar);
// Replaces the profile's printers: the first is the main one, the rest backups.
ui::Soz<> setProfilYazicilari(std::string businessId, std::string profilId, std::vector<std::string> yaziciIdleri);
// Refused while a centre, area or device uses it; then its printer rows go and it is soft-deleted.
ui::Soz<> softDeleteYazdirmaProfili(std::string id);

}  // namespace tabvela::data::mutfak
