#include "app/data/personel/kullanici_sunucu.h"

#include <map>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/data/personel/kullanici_islemleri.h"

namespace tabvela::data::personel {
namespace {

std::map<uint64_t, std::function<void()>>& dinleyiciler() {
  static std::map<uint64_t, std::function<void()>> d;
  return d;
}
uint64_t& surum() {
  static uint64_t s = 0;
  return s;
}

}  // namespace

data::Satir sunucuSatiri(const std::string& nesneJson) {
  using json = nlohmann::json;
  auto kolonlar = std::make_shared<std::vector<std::string>>();
  std::vector<data::Deger> degerler;
  const json j = json::parse(nesneJson, nullptr, false);
  if (j.is_object()) {
    for (const auto& [k, v] : j.items()) {
      kolonlar->push_back(k);
      if (v.is_null()) degerler.emplace_back(std::monostate{});
      else if (v.is_boolean()) degerler.emplace_back(int64_t{v.get<bool>() ? 1 : 0});
      else if (v.is_number_integer()) degerler.emplace_back(v.get<int64_t>());
      else if (v.is_number()) degerler.emplace_back(v.get<double>());
      else if (v.is_string()) degerler.emplace_back(v.get<std::string>());
      else degerler.emplace_back(v.dump());
    }
  }
  return data::Satir(std::move(kolonlar), std::move(degerler));
}

void sunucuHatasiAt(const data::sunucu::BackendHatasi& h) { throw IslemHatasi(h); }

uint64_t veriDinle(std::function<void()> f) {
  static uint64_t son = 0;
  dinleyiciler().emplace(++son, std::move(f));
  return son;
}
void veriDinlemeBirak(uint64_t no) { dinleyiciler().erase(no); }

void kullaniciVerisiDegisti() {
  ++surum();
  auto kopya = dinleyiciler();
  for (auto& [no, f] : kopya) f();
}
uint64_t kullaniciVeriSurumu() { return surum(); }

}  // namespace tabvela::data::personel
