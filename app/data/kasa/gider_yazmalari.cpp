#include "app/data/kasa/gider_yazmalari.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "app/data/hub/kaynak.h"
#include "app/data/hub/sorgu_zaman.h"
#include "app/data/hub/yaz.h"
#include "app/data/hub/yerelde.h"
#include "app/data/sunucu/backend.h"
#include "app/data/yerel/json_deger.h"
#include "app/data/yerel/yerel_db.h"

namespace tabvela::data::kasa {

using json = nlohmann::json;

ui::Soz<> addExpense(const std::string& id, const std::string& businessId, const Gider& g,
                     const std::optional<std::string>& userId) {
  if (!hub::yerelVeri()) return addExpenseCevrimici(id, businessId, g, userId);
  return hub::yerelde([&] { addExpenseYerel(id, businessId, g, userId); });
}

ui::Soz<> addExpenseCevrimici(std::string id, std::string businessId, Gider g, std::optional<std::string> userId) {
  if (id.empty()) throw std::invalid_argument("giderin kimliği boş");
  const json satir = {{"id", id},
                      {"business_id", businessId},
                      {"tutar", g.tutar},
                      {"gider_tipi_id", jsonBelki(g.giderTipiId)},
                      {"tip_ad", jsonBelki(g.tipAd)},
                      {"odeme_tipi", jsonBelki(g.odemeTipi)},
                      {"aciklama", jsonBelki(g.aciklama)},
                      {"gider_at", g.giderAt ? json(hub::sunucuZamanMetni(*g.giderAt)) : json()},
                      {"kasa_hareket_id", jsonBelki(g.kasaHareketId)},
                      {"giren_user", jsonBelki(userId)},
                      {"created_at", hub::sunucuZamanMetni(simdiUtc())}};
  auto q = sunucu::backend().tablo("giderler");
  q.kayitEkle(satir.dump());
  co_await hub::yazVeYenile(q);
  auto denetim = hub::sunucuLogYaz("gider_ekle", {businessId, userId, std::nullopt, std::nullopt},
                                    {"gider", std::nullopt, g.tutar, std::nullopt, g.tipAd});
  co_await denetim;
}

}  // namespace tabvela::data::kasa
