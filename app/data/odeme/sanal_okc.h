// The virtual register's cashier calls: the `okc` server function's
// `sanal/kasiyer` actions. A failure raises the answer's `hata` text (an
// object written out as JSON), else the client's own error.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "app/data/hub/sorgu.h"
#include "app/ui/bilesen.h"
#include "app/ui/soz.h"

namespace tabvela::data::odeme {

ui::Soz<nlohmann::json> sanalSepetler(std::string businessId, bool hepsi = false);
ui::Soz<> sanalKilitle(std::string businessId, std::string sepetId);
ui::Soz<> sanalVazgec(std::string businessId, std::string sepetId);
// odemeler: [{tip, tutar}]; hata: the notice behaviour, or null.
ui::Soz<nlohmann::json> sanalOde(std::string businessId, std::string sepetId, nlohmann::json odemeler, nlohmann::json hata);
ui::Soz<> sanalFisIptal(std::string businessId, std::string sepetId);
ui::Soz<> sanalZAl(std::string businessId);

// Every basket of the business on the register (the cashier's list), polled
// while `etkin`: the rows are one object, the answer of `sanalSepetler(…, true)`.
hub::SunucuSorgusu useSanalSepetler(ui::Ctx& c, const std::string& businessId, bool etkin);

}  // namespace tabvela::data::odeme
