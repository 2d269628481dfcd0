// The embedded asset set: a read-only perfect-hash map from URL path ("/x")
// to the file's bytes as one Brotli stream, plus the scripts' CSP hashes.
// It only views static (or caller-owned) storage, so it is cheap to copy.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "shell/src/kusursuz_ozet.h"

namespace tabvela::kasa {

struct VarlikGirdisi {
  std::string_view yol;  // URL path with the leading "/"
  const unsigned char* veri;
  size_t boyut;
};

struct VarlikKumesi {
  uint64_t tohum = 0;
  std::span<const uint32_t> kaydirmalar;            // displacement per bucket
  std::span<const VarlikGirdisi> girdiler;          // in slot order
  std::span<const std::string_view> betikOzetleri;  // "'sha256-…'" of each script
  std::span<const std::string_view> sayfaOzetleri;  // per-page hashes; none in this build

  // The entry stored under exactly this key, or nullptr.
  constexpr const VarlikGirdisi* bul(std::string_view yol) const {
    if (girdiler.empty()) return nullptr;
    const VarlikGirdisi& g = girdiler[kusursuzYuva(yol, tohum, kaydirmalar, girdiler.size())];
    return g.yol == yol ? &g : nullptr;
  }
};

// The set generated from the web app build (varlik_uret).
VarlikKumesi gomuluVarliklar();

}  // namespace tabvela::kasa
