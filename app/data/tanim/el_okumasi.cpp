#include "app/data/tanim/el_okumasi.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "app/data/cevrimici/satir_bicimi.h"
#include "app/data/cevrimici/sunucu_cagrisi.h"
#include "app/data/tanim/okuma_secimi.h"

namespace tabvela::data::tanim {
namespace {

nlohmann::json jsonDegeri(const Deger& d) {
  if (const auto* i = std::get_if<int64_t>(&d)) return *i;
  if (const auto* r = std::get_if<double>(&d)) return *r;
  if (const auto* s = std::get_if<std::string>(&d)) return *s;
  return nullptr;
}

bool bilinmiyor(const Deger& d) {
  const auto* s = std::get_if<std::string>(&d);
  return bosMu(d) || (s && s->empty());
}

}  // namespace

std::string metinArguman(const std::vector<Deger>& argumanlar, size_t i) {
  if (i >= argumanlar.size()) return "";
  const auto* s = std::get_if<std::string>(&argumanlar[i]);
  return s ? *s : "";
}

int64_t sayiArguman(const std::vector<Deger>& argumanlar, size_t i) {
  if (i >= argumanlar.size()) return 0;
  const auto* n = std::get_if<int64_t>(&argumanlar[i]);
  return n ? *n : 0;
}

Sorgu yerelSorgusu(const ElOkumasi& t, std::string_view isletmeId, const std::vector<Deger>& argumanlar) {
  return t.yerel(isletmeId, argumanlar);
}

ui::Soz<Satirlar> sunucudanOku(const ElOkumasi& t, std::string isletmeId, std::vector<Deger> argumanlar) {
  if (argumanlar.size() != t.parametreler.size())
    throw std::invalid_argument(std::string(t.ad) + ": " + std::to_string(t.parametreler.size()) +
                                " bağımsız değişken bekleniyor");
  if (isletmeId.empty()) co_return Satirlar{};
  for (const auto& a : argumanlar)
    if (bilinmiyor(a)) co_return Satirlar{};
  nlohmann::json govde{{"p_business_id", isletmeId}};
  for (size_t i = 0; i < argumanlar.size(); ++i) govde[t.parametreler[i]] = jsonDegeri(argumanlar[i]);
  auto soz = cevrimici::rpcVerisi(t.prosedur, govde.dump());
  const std::string veri = co_await soz;
  auto satirlar = cevrimici::satirlaraCevir(veri, cevrimici::kolonlar(t.kolonlar));
  cevrimici::yerelSirala(satirlar, cevrimici::siraAnahtarlari(t.sira));
  co_return satirlar;
}

SorguSonucu useOkuma(ui::Ctx& c, const ElOkumasi& t, std::vector<Deger> argumanlar) {
  return secerekOku(c, t, std::move(argumanlar));
}

}  // namespace tabvela::data::tanim
