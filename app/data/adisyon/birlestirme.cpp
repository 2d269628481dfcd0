#include "app/data/adisyon/birlestirme.h"

#include <nlohmann/json.hpp>

#include "app/data/hub/yaz.h"
#include "app/data/yerel/json_deger.h"

namespace tabvela::data::adisyon {
namespace {

using json = nlohmann::json;

// A bigint result: a JSON number, or its text.
int64_t sayisi(const json& j) {
  if (j.is_number_integer()) return j.get<int64_t>();
  if (j.is_number()) return static_cast<int64_t>(j.get<double>());
  if (j.is_string()) {
    try {
      return std::stoll(j.get<std::string>());
    } catch (...) {
    }
  }
  return 0;
}

}  // namespace

ui::Soz<int64_t> mergeTabs(std::string kaynakTabId, std::string hedefTabId, std::optional<std::string> sebep) {
  auto cagri = hub::rpcVeYenile("web_merge_tabs", {{"p_kaynak", kaynakTabId}, {"p_hedef", hedefTabId},
                                                   {"p_sebep", jsonBelki(sebep)}});
  const json sonuc = co_await cagri;
  co_return sayisi(sonuc);
}

ui::Soz<int64_t> transferItems(std::vector<std::string> kalemIdleri, std::string hedefTabId,
                               std::optional<std::string> sebep) {
  auto cagri = hub::rpcVeYenile("web_transfer_items", {{"p_ids", kalemIdleri}, {"p_hedef", hedefTabId},
                                                       {"p_sebep", jsonBelki(sebep)}});
  const json sonuc = co_await cagri;
  co_return sayisi(sonuc);
}

}  // namespace tabvela::data::adisyon
