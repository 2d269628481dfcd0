#include "app/data/adisyon/iptal_sebepleri.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "app/base/metin.h"
#include "app/data/hub/sorgu_zaman.h"
#include "app/data/hub/yaz.h"
#include "app/data/sunucu/backend.h"
#include "app/data/yerel/yerel_db.h"

namespace tabvela::data::adisyon {
namespace {

using json = nlohmann::json;

json yeniSebep(const std::string& id, const std::string& businessId, const std::string& ad, bool stok,
               const std::string& tur, const SebepBaskisi& b) {
  json j = json::object();
  j["id"] = id;
  j["business_id"] = businessId;
  j["ad"] = std::string(base::kirp(ad));
  j["tur"] = tur == "iade" ? "iade" : "iptal";
  j["stok_geri_ver"] = stok ? 1 : 0;
  j["fis_yazdir"] = b.fis ? 1 : 0;
  j["uretim_fisi_yazdir"] = b.uretim ? 1 : 0;
  j["aktif"] = 1;
  j["sira"] = 0;
  j["created_at"] = hub::sunucuZamanMetni(simdiUtc());
  return j;
}

json alanlar(std::initializer_list<std::pair<const char*, int>> degerler) {
  json j = json::object();
  for (const auto& [ad, d] : degerler) j[ad] = d;
  return j;
}

ui::Soz<> guncelle(std::string id, std::string degisiklik) {
  co_await hub::yazVeYenile(sunucu::backend().tablo("iptal_sebepleri").guncelle(degisiklik).esit("id", id));
}

}  // namespace

ui::Soz<std::string> addIptalSebebi(std::string id, std::string businessId, std::string ad, bool stokGeriVer,
                                    std::string tur, SebepBaskisi baski) {
  if (id.empty()) throw std::invalid_argument("sebebin kimliği boş");
  auto q = sunucu::backend().tablo("iptal_sebepleri");
  q.kayitEkle(yeniSebep(id, businessId, ad, stokGeriVer, tur, baski).dump());
  co_await hub::yazVeYenile(q);
  co_return id;
}

ui::Soz<> setIptalSebebiStok(std::string id, bool stokGeriVer) {
  return guncelle(std::move(id), alanlar({{"stok_geri_ver", stokGeriVer ? 1 : 0}}).dump());
}

ui::Soz<> setIptalSebebiBaski(std::string id, SebepBaskisi baski) {
  return guncelle(std::move(id), alanlar({{"fis_yazdir", baski.fis ? 1 : 0}, {"uretim_fisi_yazdir", baski.uretim ? 1 : 0}}).dump());
}

ui::Soz<> setIptalSebebiAktif(std::string id, bool aktif) {
  return guncelle(std::move(id), alanlar({{"aktif", aktif ? 1 : 0}}).dump());
}

bool sebepAdiVar(const std::string& ad, const std::vector<std::string>& adlar) {
  const std::string anahtar = base::trKucuk(base::kirp(ad));
  for (const auto& a : adlar)
    if (base::trKucuk(base::kirp(a)) == anahtar) return true;
  return false;
}

}  // namespace tabvela::data::adisyon
