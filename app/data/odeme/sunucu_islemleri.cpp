#include "app/data/odeme/sunucu_islemleri.h"

#include <stdexcept>

#include "app/data/hub/yaz.h"
#include "app/data/sunucu/backend.h"

namespace tabvela::data::odeme {
namespace {

nlohmann::json kalemlerJson(const std::vector<IadeKalemi>& v, bool ikramli) {
  nlohmann::json o = nlohmann::json::array();
  for (const auto& k : v) {
    nlohmann::json e = {{"kalem_id", k.kalemId}, {"miktar", k.miktar}};
    if (ikramli) e["ikram"] = k.ikram;
    o.push_back(std::move(e));
  }
  return o;
}

}  // namespace

ui::Soz<IadeSonucu> iadeEt(std::string tabId, std::vector<IadeKalemi> kalemler,
                           std::vector<tahsilat::IadeOdemesi> odemeler, std::string sebepId, std::string istekId,
                           std::optional<std::vector<IadeKalemi>> yeniKalemler) {
  nlohmann::json o = nlohmann::json::array();
  for (const auto& od : odemeler) {
    nlohmann::json e = nlohmann::json::object();
    e["yontem"] = od.yontem;
    e["tutar"] = od.tutar;
    o.push_back(std::move(e));
  }
  nlohmann::json p = nlohmann::json::object();
  p["p_tab_id"] = tabId;
  p["p_kalemler"] = kalemlerJson(kalemler, false);
  p["p_odemeler"] = o;
  p["p_sebep_id"] = sebepId;
  p["p_yeni_kalemler"] = yeniKalemler ? kalemlerJson(*yeniKalemler, true) : nlohmann::json(nullptr);
  p["p_istek_id"] = istekId;
  const nlohmann::json j = co_await hub::rpcVeYenile("web_iade_et", std::move(p));
  IadeSonucu s;
  if (j.is_object()) {
    s.iadeId = j.value("iade_id", "");
    if (j.contains("yeni_id") && j["yeni_id"].is_string()) s.yeniId = j["yeni_id"].get<std::string>();
  }
  co_return s;
}

ui::Soz<> reopenTab(std::string tabId) {
  nlohmann::json p = nlohmann::json::object();
  p["p_tab_id"] = tabId;
  co_await hub::rpcVeYenile("web_tab_geri_ac", std::move(p));
}

ui::Soz<> odemeYontemDegistir(std::string paymentId, std::string yontem) {
  nlohmann::json p = nlohmann::json::object();
  p["p_payment_id"] = paymentId;
  p["p_yontem"] = yontem;
  co_await hub::rpcVeYenile("web_odeme_yontem_degistir", std::move(p));
}

ui::Soz<std::string> addOdemeYontemi(std::string id, std::string businessId, nlohmann::json alanlar, int64_t sira) {
  if (id.empty()) throw std::invalid_argument("ödeme yönteminin kimliği boş");
  alanlar["id"] = id;
  alanlar["business_id"] = businessId;
  alanlar["aktif"] = 1;
  alanlar["sira"] = sira;
  co_await hub::yazVeYenile(sunucu::backend().tablo("payment_methods").kayitEkle(alanlar.dump()));
  co_return id;
}

ui::Soz<> updateOdemeYontemi(std::string id, nlohmann::json alanlar) {
  co_await hub::yazVeYenile(sunucu::backend().tablo("payment_methods").guncelle(alanlar.dump()).esit("id", id));
}

}  // namespace tabvela::data::odeme
