#include "app/data/odeme/musteriler.h"

#include <nlohmann/json.hpp>

#include "app/base/uuid.h"
#include "app/data/hub/sorgu.h"
#include "app/data/hub/yaz.h"
#include "app/data/sunucu/backend.h"

namespace tabvela::data::odeme {
namespace {

using json = nlohmann::json;

std::optional<std::string> metin(const json& j, const char* ad) {
  const auto i = j.find(ad);
  if (i == j.end() || !i->is_string()) return std::nullopt;
  return i->get<std::string>();
}

ui::Soz<json> musterileriGetir(std::string isletme) {
  co_return co_await hub::sorguSonucu(sunucu::backend()
                                          .tablo("musteriler")
                                          .sec("id,ad,soyad,tel,uye_no")
                                          .esit("business_id", isletme)
                                          .bos("deleted_at")
                                          .sirala("ad"));
}

ui::Soz<json> bakiyeleriGetir(std::string isletme) {
  co_return co_await hub::sorguSonucu(
      sunucu::backend().rpc("web_customer_balances", json{{"p_business_id", isletme}}.dump()));
}

}  // namespace

std::vector<Musteri> musterilerOku(const json& satirlar) {
  std::vector<Musteri> o;
  if (!satirlar.is_array()) return o;
  for (const auto& r : satirlar) {
    if (!r.is_object()) continue;
    const auto id = metin(r, "id");
    if (!id) continue;
    o.push_back({*id, metin(r, "ad").value_or(""), metin(r, "soyad"), metin(r, "tel"), metin(r, "uye_no")});
  }
  return o;
}

std::map<std::string, int64_t> bakiyelerOku(const json& satirlar) {
  std::map<std::string, int64_t> o;
  if (!satirlar.is_array()) return o;
  for (const auto& r : satirlar) {
    if (!r.is_object()) continue;
    const auto id = metin(r, "musteri_id");
    const auto b = r.find("bakiye");
    if (id && b != r.end() && b->is_number_integer()) o[*id] = b->get<int64_t>();
  }
  return o;
}

MusteriListesi useMusteriler(ui::Ctx& c, const std::string& isletmeId, bool bakiyeli, bool etkin) {
  const bool acik = etkin && !isletmeId.empty();
  const auto m = hub::useSunucuSorgusu(c, [isletmeId] { return musterileriGetir(isletmeId); }, std::tuple{isletmeId},
                                       hub::ARALIK_NORMAL, acik);
  const auto b = hub::useSunucuSorgusu(c, [isletmeId] { return bakiyeleriGetir(isletmeId); }, std::tuple{isletmeId},
                                       hub::ARALIK_NORMAL, acik && bakiyeli);
  const auto md = m.data, bd = b.data;
  const auto& musteriler = c.useMemo([md] { return md ? musterilerOku(*md) : std::vector<Musteri>{}; }, md);
  const auto& bakiyeler = c.useMemo([bd] { return bd ? bakiyelerOku(*bd) : std::map<std::string, int64_t>{}; }, bd);
  return {musteriler, bakiyeler, m.yuklendi && (!bakiyeli || b.yuklendi)};
}

ui::Soz<std::string> addMusteri(std::string isletmeId, std::string ad, std::optional<std::string> soyad) {
  const std::string id = base::uuid();
  json r = {{"id", id}, {"business_id", isletmeId}, {"ad", ad}, {"aktif", 1}};
  r["soyad"] = soyad ? json(*soyad) : json(nullptr);
  co_await hub::yazVeYenile(sunucu::backend().tablo("musteriler").ekle(r.dump()));
  co_return id;
}

}  // namespace tabvela::data::odeme
