/*
 * Builds the JSON bodies for writes to areas and tables and sends them from coroutines. Plain
 * helper functions turn the arguments into text first, and the coroutines hand that text to hub
 * helpers that write and then refresh. The reordering of areas runs its requests itself and
 * signals the change once at the end. Parameters are taken by value, so a coroutine keeps its own
 * copies while it is suspended.
 */
#include "app/data/salon/yazmalar.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "app/base/metin.h"
#include "app/base/saat.h"
#include "app/base/tarih.h"
#include "app/data/hub/sorgu.h"
#include "app/data/hub/sorgu_zaman.h"
#include "app/data/hub/yaz.h"
#include "app/data/sunucu/backend.h"

namespace tabvela::data::salon {
namespace {

using json = nlohmann::json;
using sunucu::backend;

std::string simdiIso() { return hub::sunucuZamanMetni(base::simdiUtcMetin()); }

// An absent value stays in the body as an explicit null, so an update names the column instead of
// leaving it out.
json metinVeyaNull(const std::optional<std::string>& s) { return s ? json(*s) : json(nullptr); }

// Kept out of the coroutines, where GCC 12 mishandles braced initialisers.
std::string alanSatiri(const std::string& id, const std::string& businessId, const std::string& ad, int64_t sira,
                       int64_t en, int64_t boy) {
  return json{{"id", id}, {"business_id", businessId}, {"ad", std::string(base::kirp(ad))},
              {"sira", sira}, {"en", en}, {"boy", boy}}.dump();
}
std::string alanDegisikligi(const std::string& ad, int64_t en, int64_t boy, const std::optional<std::string>& profil) {
  return json{{"ad", std::string(base::kirp(ad))}, {"en", en}, {"boy", boy}, {"yazdirma_profili_id", metinVeyaNull(profil)}}
      .dump();
}
// Shared by insert and update, so it holds just the fields both may set. Defaults for a new row
// belong in yeniMasa; placed here, they would reset the plan fields on every edit.
json masaAlanlari(const MasaAlanlari& m) {
  return json{{"ad", std::string(base::kirp(m.ad))},
              {"area_id", metinVeyaNull(m.areaId)},
              {"kapasite", m.kapasite ? json(*m.kapasite) : json(nullptr)},
              {"updated_at", simdiIso()}};
}
std::string yeniMasa(const std::string& id, const std::string& businessId, const MasaAlanlari& m) {
  json j = masaAlanlari(m);
  j["id"] = id;
  j["business_id"] = businessId;
  j["sekil"] = "kare";
  j["doku"] = "slate";
  j["sandalye_stili"] = "koltuk";
  return j.dump();
}
// One clock reading serves both fields, so a deleted row has equal deleted_at and updated_at. A
// restore writes null to deleted_at and still moves updated_at.
std::string silinme(bool sil) {
  const std::string t = simdiIso();
  return json{{"deleted_at", sil ? json(t) : json(nullptr)}, {"updated_at", t}}.dump();
}
std::string tekAlan(const char* ad, int64_t v) {
  json o = json::object();
  o[ad] = v;
  return o.dump();
}
json alanKimligi(const std::string& id) {
  json o = json::object();
  o["p_area_id"] = id;
  return o;
}

}  // namespace

ui::Soz<std::string> addArea(std::string id, std::string businessId, std::string ad, int64_t sira, int64_t en,
                             int64_t boy) {
  if (id.empty()) throw std::invalid_argument("bölgenin kimliği boş");
  co_await hub::yazVeYenile(backend().tablo("areas").kayitEkle(alanSatiri(id, businessId, ad, sira, en, boy)));
  co_return id;
}

ui::Soz<> updateArea(std::string areaId, std::string ad, int64_t en, int64_t boy,
                     std::optional<std::string> yazdirmaProfiliId) {
  co_await hub::yazVeYenile(
      backend().tablo("areas").guncelle(alanDegisikligi(ad, en, boy, yazdirmaProfiliId)).esit("id", areaId));
}

ui::Soz<> reindexAreas(std::vector<std::string> sirali) {
  // Each write is awaited before the next starts: for {b, a}, b gets sira 0 and then a gets 1.
  for (size_t i = 0; i < sirali.size(); ++i) {
    const sunucu::Cevap c =
        co_await backend().tablo("areas").guncelle(tekAlan("sira", static_cast<int64_t>(i))).esit("id", sirali[i]).calistir();
    // The reply carries the backend's error as a value, so it is raised here, and the loop ends at
    // the first one.
    if (c.hata) throw hub::SunucuHatasi(*c.hata);
  }
  // One signal after the loop re-runs the polled reads once for the whole order, not once per row.
  hub::veriDegisti();
}

ui::Soz<> deleteArea(std::string areaId) { co_await hub::rpcVeYenile("bolge_sil", alanKimligi(areaId)); }

ui::Soz<std::string> addTable(std::string id, std::string businessId, MasaAlanlari m) {
  if (id.empty()) throw std::invalid_argument("masanın kimliği boş");
  co_await hub::yazVeYenile(backend().tablo("tables_").kayitEkle(yeniMasa(id, businessId, m)));
  co_return id;
}

ui::Soz<> updateTable(std::string tableId, MasaAlanlari m) {
  co_await hub::yazVeYenile(backend().tablo("tables_").guncelle(masaAlanlari(m).dump()).esit("id", tableId));
}

ui::Soz<> softDeleteTables(std::vector<std::string> ids) {
  // Without ids there is no row to match, so neither a request nor a refresh happens.
  if (ids.empty()) co_return;
  co_await hub::yazVeYenile(backend().tablo("tables_").guncelle(silinme(true)).icinde("id", ids));
}

ui::Soz<> restoreTables(std::vector<std::string> ids) {
  if (ids.empty()) co_return;
  co_await hub::yazVeYenile(backend().tablo("tables_").guncelle(silinme(false)).icinde("id", ids));
}

}  // namespace tabvela::data::salon
