#include "app/data/katalog/stok.h"

#include <nlohmann/json.hpp>

#include "app/data/cevrimici/sunucu_satirlari.h"
#include "app/data/hub/yaz.h"
#include "app/data/kanca/isletme.h"
#include "app/data/sunucu/backend.h"

namespace tabvela::data::katalog {

std::map<std::string, double> useStokDurum(ui::Ctx& c) {
  const std::string isletme = useIsletmeId(c);
  const auto s = cevrimici::useSunucuSatirlari(
      c,
      [isletme]() -> ui::Soz<nlohmann::json> {
        return hub::sorguSonucu(sunucu::backend().rpc("web_stok_durum", nlohmann::json{{"p_business_id", isletme}}.dump()));
      },
      "product_id, stok", std::tuple{isletme}, hub::ARALIK_NORMAL, !isletme.empty());
  std::map<std::string, double> o;
  for (const auto& r : *s.data)
    if (const auto id = cevrimici::metinOku(r["product_id"]))
      if (const auto stok = cevrimici::sayiOku(r["stok"])) o[*id] = *stok;
  return o;
}

}  // namespace tabvela::data::katalog
