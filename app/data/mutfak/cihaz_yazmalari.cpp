#include "app/data/mutfak/cihaz_yazmalari.h"

#include <nlohmann/json.hpp>

#include "app/base/metin.h"
#include "app/base/tarih.h"
#include "app/data/hub/yaz.h"

namespace tabvela::data::mutfak {
namespace {

using nlohmann::json;

json belki(const std::optional<std::string>& s) { return s && !s->empty() ? json(*s) : json(nullptr); }

}  // namespace

bool cihazBagli(const std::optional<std::string>& sonGorulme, base::ZamanMs simdi) {
  const auto t = sonGorulme ? base::utcMetinDate(*sonGorulme) : std::nullopt;
  return t && simdi - *t < BAGLI_SURE_MS;
}

std::optional<std::string> cihazTipAdi(const std::optional<std::string>& tip) {
  if (tip == "pos") return "POS";
  if (tip == "kds") return "Üretim ekranı";
  if (tip == "yonetim") return "Yönetim";
  return std::nullopt;
}

std::optional<std::string> platformAdi(const std::optional<std::string>& p) {
  if (p == "ios") return "iOS";
  if (p == "android") return "Android";
  if (p == "web") return "Tarayıcı";
  return std::nullopt;
}

json cihazGuncellemesi(const CihazAlanlari& a, const std::string& simdi) {
  json j = {{"ad", std::string(base::kirp(a.ad))},
            {"yazdirma_profili_id", belki(a.yazdirmaProfiliId)},
            {"updated_at", simdi}};
  if (a.yapilandirmaId && !a.yapilandirmaId->empty()) j["yapilandirma_id"] = *a.yapilandirmaId;
  if (a.kasaCekmecesiId) j["kasa_cekmecesi_id"] = belki(*a.kasaCekmecesiId);
  if (a.okcCihazId) j["okc_cihaz_id"] = belki(*a.okcCihazId);
  if (a.okcKullan) j["okc_kullan"] = *a.okcKullan ? 1 : 0;
  if (a.aktif) j["aktif"] = *a.aktif ? 1 : 0;
  return j;
}

ui::Soz<> updateCihaz(std::string id, CihazAlanlari a) {
  const std::string simdi = base::simdiUtcMetin();
  auto istek =
      sunucu::backend().tablo("cihazlar").guncelle(cihazGuncellemesi(a, simdi).dump()).esit("id", id).calistir();
  co_await hub::yazVeYenile(std::move(istek));
}

ui::Soz<> softDeleteCihaz(std::string id) {
  const std::string simdi = base::simdiUtcMetin();
  const std::string govde = json{{"deleted_at", simdi}, {"updated_at", simdi}}.dump();
  auto istek = sunucu::backend().tablo("cihazlar").guncelle(govde).esit("id", id).calistir();
  co_await hub::yazVeYenile(std::move(istek));
}

}  // namespace tabvela::data::mutfak
