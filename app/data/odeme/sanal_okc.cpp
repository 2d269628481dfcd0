#include "app/data/odeme/sanal_okc.h"

#include <stdexcept>

#include "app/data/odeme/okc_istemci.h"

namespace tabvela::data::odeme {

using json = nlohmann::json;

namespace {

ui::Soz<json> cagir(std::string eylem, json govde) { return okcCagir("sanal/kasiyer/" + eylem, std::move(govde)); }

}  // namespace

ui::Soz<json> sanalSepetler(std::string businessId, bool hepsi) {
  json g = {{"business_id", businessId}};
  if (hepsi) g["hepsi"] = true;
  co_return co_await cagir("sepetler", g);
}

ui::Soz<> sanalKilitle(std::string businessId, std::string sepetId) {
  co_await cagir("kilitle", {{"business_id", businessId}, {"sepet_id", sepetId}});
}

ui::Soz<> sanalVazgec(std::string businessId, std::string sepetId) {
  co_await cagir("vazgec", {{"business_id", businessId}, {"sepet_id", sepetId}});
}

ui::Soz<json> sanalOde(std::string businessId, std::string sepetId, json odemeler, json hata) {
  json g = {{"business_id", businessId}, {"sepet_id", sepetId}, {"odemeler", odemeler}};
  if (!hata.is_null()) g["hata"] = hata;
  co_return co_await cagir("ode", g);
}

ui::Soz<> sanalFisIptal(std::string businessId, std::string sepetId) {
  co_await cagir("fis-iptal", {{"business_id", businessId}, {"sepet_id", sepetId}});
}

ui::Soz<> sanalZAl(std::string businessId) { co_await cagir("z-al", {{"business_id", businessId}}); }

hub::SunucuSorgusu useSanalSepetler(ui::Ctx& c, const std::string& businessId, bool etkin) {
  return hub::useSunucuSorgusu(
      c, [businessId]() -> ui::Soz<json> { co_return json::array({co_await sanalSepetler(businessId, true)}); },
      std::tuple{businessId}, hub::ARALIK_NORMAL, etkin);
}

}  // namespace tabvela::data::odeme
