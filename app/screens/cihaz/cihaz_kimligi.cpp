/*
 * Shares one resolved id promise across the page: cihazId() fills it from storage or a new UUID,
 * and later calls return the stored copy. Only success is kept, so an error leaves it empty.
 */
#include "app/screens/cihaz/cihaz_kimligi.h"

#include <optional>

#include "app/base/derleme.h"
#include "app/base/uuid.h"
#include "app/data/yerel/yerel_db.h"
#include "app/ui/hizmetler.h"

namespace tabvela::screens::cihaz {
namespace {

std::optional<ui::Soz<std::string>>& paylasilan() {
  static std::optional<ui::Soz<std::string>> s;
  return s;
}

std::string okuYaDaYap() {
  // An empty stored value counts as none and is replaced.
  if (auto var = ui::depoOku(CIHAZ_ANAHTARI); var && !var->empty()) return *var;
  std::string yeni = base::uuid();
  ui::depoYaz(CIHAZ_ANAHTARI, yeni);  // stored before anything reports it
  return yeni;
}

}  // namespace

ui::Soz<std::string> cihazId() {
  auto& s = paylasilan();
  if (s) return *s;
  try {
    std::string id = okuYaDaYap();
    // Done before the promise is kept, so whoever receives the id finds the data layer already
    // knows it.
    data::cihazKimligiAyarla(id);
    s = ui::Soz<std::string>::hazir(std::move(id));
    return *s;
  } catch (...) {
    return ui::Soz<std::string>::hatali(std::current_exception());  // not kept: the next call retries
  }
}

std::string cihazAdi(const std::string& id) {
  return std::string(MANAGER_MI ? "Yönetim (" : "Tarayıcı (") + id.substr(0, 4) + ")";
}

void cihazIdUnut() { paylasilan().reset(); }

}  // namespace tabvela::screens::cihaz
