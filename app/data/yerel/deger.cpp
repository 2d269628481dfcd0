#include "app/data/yerel/deger.h"

namespace tabvela::data {

const Deger& Satir::operator[](std::string_view kolon) const {
  static const Deger BOS;
  for (size_t i = 0; i < kolonlar_->size(); ++i)
    if ((*kolonlar_)[i] == kolon) return degerler_[i];
  return BOS;
}

std::optional<std::string> Satir::metin(std::string_view kolon) const {
  const Deger& d = (*this)[kolon];
  if (const auto* s = std::get_if<std::string>(&d)) return *s;
  if (const auto* i = std::get_if<int64_t>(&d)) return std::to_string(*i);
  if (const auto* r = std::get_if<double>(&d)) return std::to_string(*r);
  return std::nullopt;
}

std::optional<int64_t> Satir::sayi(std::string_view kolon) const {
  const Deger& d = (*this)[kolon];
  if (const auto* i = std::get_if<int64_t>(&d)) return *i;
  if (const auto* r = std::get_if<double>(&d)) return static_cast<int64_t>(*r);
  return std::nullopt;
}

}  // namespace tabvela::data
