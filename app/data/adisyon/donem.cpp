#include "app/data/adisyon/donem.h"

#include <nlohmann/json.hpp>

#include "app/data/hub/yaz.h"

namespace tabvela::data::adisyon {

ui::Soz<> vardiyaAc(std::string businessId) {
  nlohmann::json parametreler = nlohmann::json::object();
  parametreler["p_business_id"] = businessId;
  co_await hub::rpcVeYenile(std::string("satis_donemi_ac"), std::move(parametreler));
}

}  // namespace tabvela::data::adisyon
