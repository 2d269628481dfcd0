#include "app/data/adisyon/siparis_profili_yaz.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "app/base/metin.h"
#include "app/base/uuid.h"
#include "app/data/hub/sorgu_zaman.h"
#include "app/data/hub/yaz.h"
#include "app/data/sunucu/backend.h"
#include "app/data/yerel/yerel_db.h"

namespace tabvela::data::adisyon {
namespace {

using json = nlohmann::json;

json profilBelki(const std::optional<std::string>& s) { return s ? json(*s) : json(nullptr); }

// Kept out of the coroutines, where GCC 12 mishandles braced initialisers.
json profilYeni(const std::string& id, const std::string& businessId, const std::string& ad) {
  json j = json::object();
  j["id"] = id;
  j["business_id"] = businessId;
  j["ad"] = std::string(base::kirp(ad));
  j["tip"] = "genel";
  j["fiyat_listesi_id"] = nullptr;
  j["otomatik"] = 0;
  j["oncelik"] = 0;
  j["aktif"] = 1;
  return j;
}

json profilDegerleri(const ProfilAlanlari& a) {
  json j = json::object();
  j["ad"] = std::string(base::kirp(a.ad));
  j["kod"] = profilBelki(a.kod);
  j["fiyat_listesi_id"] = profilBelki(a.fiyatListesiId);
  if (a.tip) j["tip"] = *a.tip;
  j["otomatik"] = a.otomatik ? 1 : 0;
  j["takeaway_modu"] = a.takeawayModu;
  j["musteri_zorunlu"] = a.musteriZorunlu ? 1 : 0;
  j["teslim_kodu_fiste"] = a.teslimKoduFiste ? 1 : 0;
  j["sonraki_siparislerde"] = a.sonrakiSiparislerde ? 1 : 0;
  j["odenmemis_kalemlere"] = a.odenmemisKalemlere ? 1 : 0;
  return j;
}

json zamanDegerleri(const ProfilZamani& z) {
  json j = json::object();
  j["profil_id"] = z.profilId;
  j["gunler"] = z.gunler;
  j["baslangic_dk"] = z.baslangicDk;
  j["bitis_dk"] = z.bitisDk;
  j["dogrudan_satis"] = z.dogrudanSatis ? 1 : 0;
  j["masa_siparisi"] = z.masaSiparisi ? 1 : 0;
  j["aktif"] = z.aktif ? 1 : 0;
  return j;
}

ui::Soz<> profilSatiriGuncelle(std::string tablo, std::string id, std::string degisiklik) {
  co_await hub::yazVeYenile(sunucu::backend().tablo(tablo).guncelle(degisiklik).esit("id", id));
}

ui::Soz<std::string> profilSatiriEkle(std::string tablo, json satir) {
  const std::string id = satir["id"].get<std::string>();
  co_await hub::yazVeYenile(sunucu::backend().tablo(tablo).kayitEkle(satir.dump()));
  co_return id;
}

}  // namespace

ui::Soz<std::string> addOrderProfil(std::string id, std::string businessId, std::string ad) {
  if (id.empty()) throw std::invalid_argument("profilin kimliği boş");
  return profilSatiriEkle("order_profilleri", profilYeni(id, businessId, ad));
}

ui::Soz<> updateOrderProfil(std::string id, ProfilAlanlari a) {
  return profilSatiriGuncelle("order_profilleri", std::move(id), profilDegerleri(a).dump());
}

ui::Soz<std::string> addOrderProfilZaman(std::string id, std::string businessId, ProfilZamani z) {
  if (id.empty()) throw std::invalid_argument("zaman aralığının kimliği boş");
  json j = zamanDegerleri(z);
  j["id"] = id;
  j["business_id"] = businessId;
  return profilSatiriEkle("order_profili_zaman", std::move(j));
}

ui::Soz<> updateOrderProfilZaman(std::string id, ProfilZamani z) {
  return profilSatiriGuncelle("order_profili_zaman", std::move(id), zamanDegerleri(z).dump());
}

ui::Soz<> deleteOrderProfilZaman(std::string id) {
  json j = json::object();
  j["deleted_at"] = hub::sunucuZamanMetni(simdiUtc());
  return profilSatiriGuncelle("order_profili_zaman", std::move(id), j.dump());
}

}  // namespace tabvela::data::adisyon
