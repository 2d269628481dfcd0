// The file-based route model: a pattern is a route file's path ("masa/[id]",
// "" for the index), a bracketed segment takes one path segment as a
// parameter. Matching prefers static segments over parameters, position by
// position, so "ayarlar/kullanici/yeni" wins over "ayarlar/kullanici/[id]".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tabvela::ui {

using Parametreler = std::vector<std::pair<std::string, std::string>>;

struct Adres {
  std::string yol;       // normalised path: "/" or "/a/b", no trailing "/"
  Parametreler sorgu;    // query parameters, decoded, in order
  std::string metin() const;  // yol plus "?" and the query, re-encoded
};

// Splits "/masa/12/?ust=raporlar" into its normalised path and decoded query;
// "/index.html" counts as "/" (the page shell's own address).
Adres adresCoz(std::string_view adres);

class RotaKalibi {
 public:
  explicit RotaKalibi(std::string_view kalip);  // throws std::invalid_argument when malformed
  const std::string& kalip() const { return kalip_; }
  // The path's parameters when the path matches.
  std::optional<Parametreler> eslestir(std::string_view yol) const;
  // Sort key: true when this pattern is preferred over o at their first difference.
  bool dahaOzel(const RotaKalibi& o) const;

 private:
  std::string kalip_;
  std::vector<std::string> parcalar_;  // "[id]" kept as is
};

// Percent-decoding ('+' as space in queries); invalid escapes stay as written.
std::string yuzdeCoz(std::string_view s, bool sorguMu);
std::string yuzdeKodla(std::string_view s);

}  // namespace tabvela::ui
