#include "app/screens/sanal_okc/istemci.h"

#include <stdexcept>

#include "app/data/hub/yaz.h"
#include "app/data/sunucu/backend.h"

namespace tabvela::screens::sanal_okc {

using json = nlohmann::json;

namespace {

ui::Soz<json> cagir(std::string eylem, json govde) {
  const data::sunucu::Cevap c = co_await data::sunucu::backend().islev("okc/sanal/kasiyer/" + eylem, govde.dump(), "POST");
  const json g = json::parse(c.veri, nullptr, false);
  if (c.hata) {
    if (g.is_object() && g.contains("hata"))
      throw std::runtime_error(g["hata"].is_string() ? g["hata"].get<std::string>() : g["hata"].dump());
    data::hub::fonksiyonHatasiAt(c);
  }
  co_return g.is_discarded() ? json::object() : g;
}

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

}  // namespace tabvela::screens::sanal_okc
