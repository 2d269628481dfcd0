#include "app/data/mutfak/yazici_yazmalari.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "app/base/metin.h"
#include "app/base/tarih.h"
#include "app/base/uuid.h"
#include "app/data/hub/yaz.h"

namespace tabvela::data::mutfak {
namespace {

using nlohmann::json;

json metinVeyaNull(const std::string& s) {
  const auto k = base::kirp(s);
  return k.empty() ? json(nullptr) : json(std::string(k));
}
json yaziciSatiri(const YaziciAlanlari& a) {
  return {{"ad", std::string(base::kirp(a.ad))},
          {"surucu", metinVeyaNull(a.surucu)},
          {"ip_adresi", metinVeyaNull(a.ipAdresi)},
          {"donanim_adresi", metinVeyaNull(a.donanimAdresi)},
          {"durum_kontrolu_kapali", a.durumKontroluKapali ? 1 : 0},
          {"updated_at", base::simdiUtcMetin()}};
}
std::string silindi() { return json{{"deleted_at", base::simdiUtcMetin()}, {"updated_at", base::simdiUtcMetin()}}.dump(); }
json profilSatiri(const ProfilAlanlari& a) {
  return {{"ad", std::string(base::kirp(a.ad))},
          {"kopya", std::clamp<int64_t>(a.kopya, 1, 9)},
          {"yedek_basligi", a.yedekBasligi ? 1 : 0},
          {"updated_at", base::simdiUtcMetin()}};
}

// The number of rows the request matches.
ui::Soz<int64_t> say(sunucu::TabloSorgusu q) {
  auto istek = q.say().calistir();
  const sunucu::Cevap c = co_await istek;
  if (c.hata) throw hub::SunucuHatasi(*c.hata);
  co_return c.sayi.value_or(0);
}

}  // namespace

const std::vector<YaziciMarkasi> YAZICI_SURUCULERI = {
    {"Epson",
     {"TM-L90", "TM-L90 Plus", "TM-L100", "TM-m10", "TM-M50", "TM-m30", "TM-m30II-NT", "TM-m30III", "TM-P80",
      "TM-T20II", "TM-T20III", "TM-T70", "TM-T82II", "TM-T82III", "TM-T88V/VI", "TM-U220", "TM-U220B", "TM-U220IIB",
      "FP90III"}},
    {"Star Micronics",
     {"TSP100/143", "TSP100/143 III", "TSP100/143 IV", "TSP650 BT", "TSP650 II BT", "TSP650 III BT", "TSP654 II BT",
      "TSP700", "SP700", "mC-Print3", "SM-230i", "SM-L200", "SM-T300i"}},
    {"Seiko", {"MP-B20", "RP-D10", "RP-E10"}},
    {"Bixolon", {"SRP-275III", "SPP-R300"}},
    {"SNBC", {"BTP-M300"}},
    {"Blue Bamboo", {"P25"}},
    {"Zebra", {"ZD410 (etiket)"}},
};

const std::vector<std::string>& SURUCU_SECENEKLERI() {
  static const std::vector<std::string> L = [] {
    std::vector<std::string> o;
    for (const auto& m : YAZICI_SURUCULERI)
      for (const char* x : m.modeller) o.push_back(std::string(m.marka) + " " + x);
    return o;
  }();
  return L;
}

std::optional<std::string> surucuMarkasi(const std::string& surucu) {
  for (const auto& m : YAZICI_SURUCULERI) {
    const std::string on = std::string(m.marka) + " ";
    if (surucu.rfind(on, 0) == 0) return std::string(m.marka);
  }
  return std::nullopt;
}

ui::Soz<std::string> addYazici(std::string id, std::string businessId, YaziciAlanlari a, int64_t sira) {
  if (id.empty()) throw std::invalid_argument("yazıcının kimliği boş");
  json j = yaziciSatiri(a);
  j["id"] = id;
  j["business_id"] = businessId;
  j["aktif"] = 1;
  j["sira"] = sira;
  j["created_at"] = base::simdiUtcMetin();
  auto istek = sunucu::backend().tablo("yazicilar").kayitEkle(j.dump()).calistir();
  co_await hub::yazVeYenile(std::move(istek));
  co_return id;
}

ui::Soz<> updateYazici(std::string id, YaziciAlanlari a) {
  auto istek = sunucu::backend().tablo("yazicilar").guncelle(yaziciSatiri(a).dump()).esit("id", id).calistir();
  co_await hub::yazVeYenile(std::move(istek));
}

ui::Soz<> softDeleteYazici(std::string id) {
  auto sayim = say(sunucu::backend().tablo("yazdirma_profili_yazici").esit("yazici_id", id));
  if (co_await sayim > 0) throw std::runtime_error("Bu yazıcı bir yazdırma profiline bağlı. Önce profilden çıkarın.");
  auto istek = sunucu::backend().tablo("yazicilar").guncelle(silindi()).esit("id", id).calistir();
  co_await hub::yazVeYenile(std::move(istek));
}

ui::Soz<std::string> addYazdirmaProfili(std::string id, std::string businessId, ProfilAlanlari a) {
  if (id.empty()) throw std::invalid_argument("profilin kimliği boş");
  json j = profilSatiri(a);
  j["id"] = id;
  j["business_id"] = businessId;
  j["aktif"] = 1;
  j["created_at"] = base::simdiUtcMetin();
  auto istek = sunucu::backend().tablo("yazdirma_profilleri").kayitEkle(j.dump()).calistir();
  co_await hub::yazVeYenile(std::move(istek));
  co_return id;
}

ui::Soz<> updateYazdirmaProfili(std::string id, ProfilAlanlari a) {
  auto istek =
      sunucu::backend().tablo("yazdirma_profilleri").guncelle(profilSatiri(a).dump()).esit("id", id).calistir();
  co_await hub::yazVeYenile(std::move(istek));
}

ui::Soz<> setProfilYazicilari(std::string businessId, std::string profilId, std::vector<std::string> idler) {
  auto sil = sunucu::backend().tablo("yazdirma_profili_yazici").sil().esit("profil_id", profilId).calistir();
  co_await hub::yazVeYenile(std::move(sil));
  if (idler.empty()) co_return;
  json satirlar = json::array();
  const std::string t = base::simdiUtcMetin();
  for (size_t i = 0; i < idler.size(); ++i)
    satirlar.push_back({{"id", base::uuid()},
                        {"business_id", businessId},
                        {"profil_id", profilId},
                        {"yazici_id", idler[i]},
                        {"sira", static_cast<int64_t>(i)},
                        {"created_at", t},
                        {"updated_at", t}});
  auto ekle = sunucu::backend().tablo("yazdirma_profili_yazici").ekle(satirlar.dump()).calistir();
  co_await hub::yazVeYenile(std::move(ekle));
}

ui::Soz<> softDeleteYazdirmaProfili(std::string id) {
  auto& b = sunucu::backend();
  int64_t n = 0;
  for (const std::string t : {"uretim_merkezleri", "areas", "cihazlar"}) {
    auto sayim = say(b.tablo(t).esit("yazdirma_profili_id", id).bos("deleted_at"));
    n += co_await sayim;
  }
  if (n > 0)
    throw std::runtime_error("Bu profil bir üretim merkezine, bölgeye ya da cihaza bağlı. Önce oradan kaldırın.");
  auto baglar = b.tablo("yazdirma_profili_yazici").sil().esit("profil_id", id).calistir();
  co_await hub::yazVeYenile(std::move(baglar));
  auto istek = b.tablo("yazdirma_profilleri").guncelle(silindi()).esit("id", id).calistir();
  co_await hub::yazVeYenile(std::move(istek));
}

}  // namespace tabvela::data::mutfak
