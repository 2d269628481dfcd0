#include "app/data/katalog/islemler.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "app/data/hub/hata.h"
#include "app/data/cevrimici/sunucu_satirlari.h"
#include "app/data/kanca/isletme.h"
#include "app/data/hub/yaz.h"
#include "app/data/sunucu/backend.h"

namespace tabvela::data::katalog {
namespace {

using json = nlohmann::json;

// Kept out of the coroutines, where GCC 12 mishandles braced initialisers.
json kopyaParametreleri(const std::string& istek, const std::string& id, const std::string& ad) {
  json p = json::object();
  p["p_istek_id"] = istek;
  p["p_product_id"] = id;
  p["p_yeni_ad"] = ad;
  return p;
}
json idParametresi(const std::vector<std::string>& ids) {
  json p = json::object();
  p["p_ids"] = ids;
  return p;
}
std::string maliyetParametreleri(const std::string& b, const std::optional<std::vector<std::string>>& ids) {
  json p = json::object();
  p["p_business_id"] = b;
  p["p_ids"] = ids ? json(*ids) : json(nullptr);
  return p.dump();
}
int64_t sayiOku(const json& j) { return j.is_number_integer() ? j.get<int64_t>() : 0; }

MaliyetHaritasi haritaOku(const json& j) {
  MaliyetHaritasi o;
  if (!j.is_object()) return o;
  for (auto it = j.begin(); it != j.end(); ++it)
    o[it.key()] = it->is_number() ? std::optional<int64_t>(it->get<int64_t>()) : std::nullopt;
  return o;
}

}  // namespace

ui::Soz<std::string> kopyalaUrun(std::string istekId, std::string productId, std::string yeniAd) {
  if (istekId.empty()) throw std::invalid_argument("kopyanın istek kimliği boş");
  const json r = co_await hub::rpcVeYenile("urun_kopyala", kopyaParametreleri(istekId, productId, yeniAd));
  if (!r.is_string()) throw hub::SunucuHatasi(sunucu::BackendHatasi{"", "Kopyalanamadı"});
  co_return r.get<std::string>();
}

ui::Soz<int64_t> arsivleUrunler(std::vector<std::string> ids) {
  if (ids.empty()) co_return 0;
  co_return sayiOku(co_await hub::rpcVeYenile("urun_arsivle", idParametresi(ids)));
}

ui::Soz<int64_t> aktifeAlUrunler(std::vector<std::string> ids) {
  if (ids.empty()) co_return 0;
  co_return sayiOku(co_await hub::rpcVeYenile("urun_aktife_al", idParametresi(ids)));
}

ui::Soz<MaliyetHaritasi> maliyetHaritasi(std::string businessId, std::optional<std::vector<std::string>> ids) {
  if (ids && ids->empty()) co_return MaliyetHaritasi{};
  const sunucu::Cevap c = co_await sunucu::backend().rpc("urun_maliyetleri", maliyetParametreleri(businessId, ids));
  if (c.hata) {
    if (c.hata->code == "42501") co_return MaliyetHaritasi{};  // no cost right: no costs
    throw hub::SunucuHatasi(*c.hata);
  }
  co_return haritaOku(json::parse(c.veri, nullptr, false));
}

namespace {
std::string barkodDegisikligi(const std::optional<std::string>& barkod) {
  json p = json::object();
  p["barkod"] = barkod ? json(*barkod) : json(nullptr);
  return p.dump();
}

// The map travels through the polled query as rows of product and cost.
ui::Soz<json> maliyetSatirlari(std::string businessId) {
  const MaliyetHaritasi h = co_await maliyetHaritasi(businessId, std::nullopt);
  json o = json::array();
  for (const auto& [k, v] : h) o.push_back({{"product_id", k}, {"maliyet", v ? json(*v) : json(nullptr)}});
  co_return o;
}
MaliyetHaritasi maliyetleriOku(const Satirlar& satirlar) {
  MaliyetHaritasi o;
  for (const auto& r : satirlar) o[r.metin("product_id").value_or("")] = cevrimici::tamOku(r["maliyet"]);
  return o;
}
}  // namespace

ui::Soz<> importUrunPatch(std::string productId, std::optional<std::string> barkod) {
  const sunucu::Cevap c = co_await sunucu::backend()
                              .tablo("products")
                              .guncelle(barkodDegisikligi(barkod))
                              .esit("id", productId)
                              .sonucuDondur()
                              .calistir();
  if (c.hata) throw hub::SunucuHatasi(*c.hata);
  const json j = json::parse(c.veri, nullptr, false);
  if (!j.is_array() || j.empty()) throw std::runtime_error("Ürün sunucuda bulunamadı; barkod kaydedilmedi.");
  hub::veriDegisti();
}

MaliyetDurumu useMaliyetler(ui::Ctx& c) {
  const std::string isletme = useIsletmeId(c);
  const auto q = cevrimici::useSunucuSatirlari(c, [isletme] { return maliyetSatirlari(isletme); }, "product_id, maliyet",
                                               std::make_tuple(isletme), hub::ARALIK_NORMAL, !isletme.empty());
  return {cevrimici::satirlariOku(c, q, maliyetleriOku), q.yuklendi};
}

}  // namespace tabvela::data::katalog
