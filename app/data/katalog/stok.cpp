#include "app/data/katalog/stok.h"

#include <nlohmann/json.hpp>

#include "app/data/hub/sorgu.h"
#include "app/data/hub/yaz.h"
#include "app/data/kanca/isletme.h"
#include "app/data/sunucu/backend.h"

namespace tabvela::data::katalog {

std::map<std::string, double> useStokDurum(ui::Ctx& c) {
  const std::string isletme = useIsletmeId(c);
  const auto s = hub::useSunucuSorgusu(
      c,
      [isletme]() -> ui::Soz<nlohmann::json> {
        return hub::sorguSonucu(sunucu::backend().rpc("web_stok_durum", nlohmann::json{{"p_business_id", isletme}}.dump()));
      },
      std::tuple{isletme}, hub::ARALIK_NORMAL, !isletme.empty());
  std::map<std::string, double> o;
  if (s.data->is_array())
    for (const auto& r : *s.data)
      if (r.is_object() && r.contains("product_id") && r["product_id"].is_string() && r.contains("stok") &&
          r["stok"].is_number())
        o[r["product_id"].get<std::string>()] = r["stok"].get<double>();
  return o;
}

}  // namespace tabvela::data::katalog
