// Values and rows read from or bound to the local database.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tabvela::data {

// NULL, integer, real or text: the only types the data model uses.
using Deger = std::variant<std::monostate, int64_t, double, std::string>;

inline bool bosMu(const Deger& d) { return std::holds_alternative<std::monostate>(d); }

// One result row; columns are looked up by name.
class Satir {
 public:
  Satir(std::shared_ptr<const std::vector<std::string>> kolonlar, std::vector<Deger> degerler)
      : kolonlar_(std::move(kolonlar)), degerler_(std::move(degerler)) {}

  const Deger& operator[](std::string_view kolon) const;  // NULL when absent
  std::optional<std::string> metin(std::string_view kolon) const;
  std::optional<int64_t> sayi(std::string_view kolon) const;  // integer, or a real truncated
  const std::vector<std::string>& kolonlar() const { return *kolonlar_; }
  const std::vector<Deger>& degerler() const { return degerler_; }

 private:
  std::shared_ptr<const std::vector<std::string>> kolonlar_;
  std::vector<Deger> degerler_;
};

using Satirlar = std::vector<Satir>;

}  // namespace tabvela::data
