#include "app/data/yapilandirma/fis_gorunum_kancasi.h"

#include <nlohmann/json.hpp>

#include "app/data/hub/sorgu.h"
#include "app/data/hub/yaz.h"
#include "app/data/kanca/isletme.h"
#include "app/data/sunucu/backend.h"
#include "app/data/yapilandirma/json_satir.h"
#include "app/data/yerel/yerel_db.h"

namespace tabvela::data {

FisGorunum useFisGorunum(ui::Ctx& c) {
  const std::string isletme = useIsletmeId(c);
  const std::string cihaz = cihazKimligi();
  const auto s = hub::useSunucuSorgusu(
      c,
      [isletme, cihaz] {
        nlohmann::json p = nlohmann::json::object();
        p["p_business_id"] = isletme;
        p["p_cihaz_id"] = cihaz.empty() ? nlohmann::json() : nlohmann::json(cihaz);
        return hub::sorguSonucu(sunucu::backend().rpc("cihaz_yapilandirmasi", p.dump()));
      },
      std::tuple{isletme, cihaz}, hub::ARALIK_NORMAL, !isletme.empty());
  if (!s.data || !s.data->is_array() || s.data->empty()) return FIS_GORUNUM_VARSAYILAN;
  const Satir profil = jsonSatiri(s.data->front());
  return fisGorunumCoz(&profil);
}

}  // namespace tabvela::data
