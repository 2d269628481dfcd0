#include "app/data/odeme/okc_ayarlari.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "app/data/hub/sorgu.h"
#include "app/data/hub/yaz.h"
#include "app/data/odeme/okc_istemci.h"
#include "app/data/sunucu/backend.h"

namespace tabvela::data::odeme {

using json = nlohmann::json;

ui::Soz<> okcKipiDegistir(std::string businessId, std::string kip) {
  const json satirlar = co_await hub::sorguSonucu(sunucu::backend()
                                                      .tablo("businesses")
                                                      .guncelle(json{{"okc_kipi", kip}}.dump())
                                                      .esit("id", businessId)
                                                      .sec("id")
                                                      .sonucuDondur());
  if (!satirlar.is_array() || satirlar.empty())
    throw std::runtime_error("Bu işletmenin ayarlarını değiştirme yetkin yok.");
  hub::veriDegisti();
}

ui::Soz<int64_t> okcParametreOku(std::string okcCihazId) {
  const json g = co_await okcCagir("parametre-oku", {{"okc_cihaz_id", okcCihazId}});
  const json* k = nullptr;
  if (g.is_object() && g.contains("kisimlar")) k = &g["kisimlar"];
  else if (g.is_object() && g.contains("mali_parametreler") && g["mali_parametreler"].is_object() &&
           g["mali_parametreler"].contains("kisimlar"))
    k = &g["mali_parametreler"]["kisimlar"];
  co_return k && k->is_array() ? static_cast<int64_t>(k->size()) : 0;
}

}  // namespace tabvela::data::odeme
