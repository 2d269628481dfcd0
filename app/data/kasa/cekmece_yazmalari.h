// Cash-drawer definitions: the count modes, a new drawer's defaults, the
// drawer writes on the backend and their errors in the user's words, and
// which devices a save moves where.
#pragma once

#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "app/data/kasa/okumalar.h"
#include "app/ui/soz.h"

namespace tabvela::data::kasa {

struct SayimSecenegi {
  const char* deger;
  const char* etiket;
  const char* anlam;
};
// zorunlu, istege_bagli, kapali, in this order.
extern const std::vector<SayimSecenegi> SAYIM_SECENEKLERI;
const SayimSecenegi& sayimSecenegi(const std::string& deger);  // unknown → zorunlu

// A new drawer: no name, a blind count, 0 opening, cash opens it.
inline const KasaCekmecesi KASA_CEKMECESI_VARSAYILAN{};

// Inserts drawer `id` with the trimmed name; resolves with the id. The
// editor keeps `id` for every attempt (ui::useIstekKimligi): a repeat adds
// no second drawer.
ui::Soz<std::string> kasaCekmecesiEkle(std::string id, std::string businessId, KasaCekmecesi alanlar);
ui::Soz<> kasaCekmecesiGuncelle(std::string id, KasaCekmecesi alanlar);
ui::Soz<> kasaCekmecesiSil(std::string id);
ui::Soz<> kasaCekmecesiGeriAl(std::string id);
// 23505 → "Bu adla bir kasa çekmecesi zaten var."; a 23514 naming
// `varsayilan` → "Varsayılan kasa çekmecesi silinemez."; else the backend's words.
std::string kasaCekmecesiHatasi(std::exception_ptr hata);

struct CihazBagi {
  std::string cihazId;
  std::optional<std::string> cekmeceId;  // the drawer it is bound to now
};
struct CihazTasima {
  std::string cihazId;
  std::optional<std::string> cekmeceId;  // bind to this, none: no drawer
  bool operator==(const CihazTasima&) const = default;
};
// The moves of a save of drawer `cekmece`: a ticked device not bound here
// comes here; an unticked one bound here goes to the default drawer, or
// to none when this drawer is the default.
std::vector<CihazTasima> cihazTasimalari(const std::string& cekmece, bool varsayilanMi,
                                         const std::optional<std::string>& varsayilanId,
                                         const std::vector<CihazBagi>& cihazlar,
                                         const std::vector<std::string>& secili);

}  // namespace tabvela::data::kasa
