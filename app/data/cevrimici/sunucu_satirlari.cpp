#include "app/data/cevrimici/sunucu_satirlari.h"

#include <cmath>

#include "app/data/cevrimici/satir_bicimi.h"

namespace tabvela::data::cevrimici {

Satirlar cevapSatirlari(const nlohmann::json& cevap, std::string_view kolonListesi) {
  const auto k = kolonlar(kolonListesi);
  return cevap.is_array() ? satirlaraCevir(cevap, k) : Satirlar{};
}

std::shared_ptr<const Satirlar> sorguSatirlari(ui::Ctx& c, const std::shared_ptr<const nlohmann::json>& cevap,
                                               std::string_view kolonListesi) {
  return c.useMemo(
      [&] { return std::make_shared<const Satirlar>(cevap ? cevapSatirlari(*cevap, kolonListesi) : Satirlar{}); },
      cevap, std::string(kolonListesi));
}

std::optional<std::string> metinOku(const Deger& d) {
  if (const auto* s = std::get_if<std::string>(&d)) return *s;
  return std::nullopt;
}

std::optional<int64_t> tamOku(const Deger& d) {
  if (const auto* i = std::get_if<int64_t>(&d)) return *i;
  if (const auto* r = std::get_if<double>(&d); r && std::isfinite(*r)) return static_cast<int64_t>(std::llround(*r));
  return std::nullopt;
}

std::optional<double> sayiOku(const Deger& d) {
  if (const auto* i = std::get_if<int64_t>(&d)) return static_cast<double>(*i);
  if (const auto* r = std::get_if<double>(&d)) return *r;
  return std::nullopt;
}

}  // namespace tabvela::data::cevrimici
