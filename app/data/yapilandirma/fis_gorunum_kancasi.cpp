#include "app/data/yapilandirma/fis_gorunum_kancasi.h"

#include <nlohmann/json.hpp>

#include "app/data/cevrimici/sunucu_satirlari.h"
#include "app/data/hub/yaz.h"
#include "app/data/kanca/isletme.h"
#include "app/data/sunucu/backend.h"
#include "app/data/yerel/yerel_db.h"

namespace tabvela::data {
namespace {
// What fisGorunumCoz reads of the profile.
constexpr const char* FIS_GORUNUM_KOLONLARI =
    "fis_isletme_adi, fis_siparis_profili, fis_kisi_sayisi, fis_sifir_fiyatli, fis_musteri_adi, fis_musteri_adresi,"
    " fis_kdv_haric_toplam";
}  // namespace

FisGorunum useFisGorunum(ui::Ctx& c) {
  const std::string isletme = useIsletmeId(c);
  const std::string cihaz = cihazKimligi();
  const auto s = cevrimici::useSunucuSatirlari(
      c,
      [isletme, cihaz] {
        nlohmann::json p = nlohmann::json::object();
        p["p_business_id"] = isletme;
        p["p_cihaz_id"] = cihaz.empty() ? nlohmann::json() : nlohmann::json(cihaz);
        return hub::sorguSonucu(sunucu::backend().rpc("cihaz_yapilandirmasi", p.dump()));
      },
      FIS_GORUNUM_KOLONLARI, std::tuple{isletme, cihaz}, hub::ARALIK_NORMAL, !isletme.empty());
  if (s.data->empty()) return FIS_GORUNUM_VARSAYILAN;
  return fisGorunumCoz(&s.data->front());
}

}  // namespace tabvela::data
