#include "app/data/isletme/hesap.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "app/base/tarih.h"
#include "app/data/sunucu/backend.h"

namespace tabvela::data::isletme {
namespace {

using sunucu::backend;
using json = nlohmann::json;

[[noreturn]] void hataAt(const sunucu::BackendHatasi& h) {
  throw std::runtime_error(h.message.empty() ? "HTTP " + std::to_string(h.durum) : h.message);
}

json veriOku(const sunucu::Cevap& c) {
  if (c.hata) hataAt(*c.hata);
  return json::parse(c.veri, nullptr, false);
}

}  // namespace

ui::Soz<std::vector<IsletmeOzeti>> isletmeleriOku() {
  auto sorgu = backend().tablo("businesses");
  sorgu.sec("id,ad").sirala("created_at").sirala("id");
  const auto c = co_await sorgu.calistir();
  const json j = veriOku(c);
  if (!j.is_array()) throw std::runtime_error("işletme listesi okunamadı");
  std::vector<IsletmeOzeti> l;
  for (const auto& s : j) l.push_back({s.value("id", ""), s.contains("ad") && s["ad"].is_string() ? s["ad"].get<std::string>() : ""});
  co_return l;
}

ui::Soz<std::optional<std::int64_t>> kapanisOku(std::string id) {
  auto sorgu = backend().tablo("businesses");
  sorgu.sec("kapatildi_at").esit("id", id).enFazlaBir();
  const auto c = co_await sorgu.calistir();
  const json j = veriOku(c);
  if (!j.is_object() || !j.contains("kapatildi_at") || !j["kapatildi_at"].is_string()) co_return std::nullopt;
  co_return base::utcMetinDate(j["kapatildi_at"].get<std::string>());
}

ui::Soz<bool> pasifMi() {
  const auto c = co_await backend().rpc("pasif_uyelik_var", "{}");
  const json j = veriOku(c);
  co_return j.is_boolean() && j.get<bool>();
}

ui::Soz<int> bekleyenSiparisler(std::string id) {
  auto sorgu = backend().tablo("siparis_talep");
  sorgu.sec("id").esit("business_id", id).esit("durum", "bekliyor");
  const auto c = co_await sorgu.calistir();
  const json j = veriOku(c);
  co_return j.is_array() ? static_cast<int>(j.size()) : 0;
}

ui::Soz<> geriAl(std::string id) {
  std::string govde = json{{"p_business", id}}.dump();
  const auto c = co_await backend().rpc("isletme_geri_al", std::move(govde));
  veriOku(c);
}

}  // namespace tabvela::data::isletme
