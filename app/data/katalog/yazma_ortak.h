// Helpers of the catalogue's REST writes (included by their .cpp files only):
// row bodies as the backend takes them.
#pragma once

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "app/base/saat.h"
#include "app/base/tarih.h"
#include "app/base/uuid.h"
#include "app/data/hub/sorgu_zaman.h"

namespace tabvela::data::katalog::yazma {

inline std::string simdiIso() { return hub::sunucuZamanMetni(base::simdiUtcMetin()); }
inline nlohmann::json tek(const char* k, nlohmann::json v) {
  nlohmann::json o = nlohmann::json::object();
  o[k] = std::move(v);
  return o;
}
// Kept out of the coroutines, where GCC 12 mishandles braced initialisers.
inline std::string dokum(const nlohmann::json& j) { return j.dump(); }
// A new row `id` of the business with the given columns. The id comes from
// the form's attempt (ui::useIstekKimligi, base::uuidTuret for the parts of
// one save), so the rows of a retried save are those of the first try.
inline nlohmann::json yeniSatir(const std::string& id, const std::string& businessId,
                                std::initializer_list<std::pair<const char*, nlohmann::json>> kolonlar) {
  nlohmann::json o = nlohmann::json::object();
  o["id"] = id;
  o["business_id"] = businessId;
  for (const auto& [k, v] : kolonlar) o[k] = v;
  return o;
}
// A soft delete.
inline std::string silindi() { return tek("deleted_at", simdiIso()).dump(); }
// A soft delete of a table that carries `updated_at`.
inline std::string silinmeZamani() {
  nlohmann::json o = nlohmann::json::object();
  const std::string t = simdiIso();
  o["deleted_at"] = t;
  o["updated_at"] = t;
  return o.dump();
}

}  // namespace tabvela::data::katalog::yazma
