// The items of a platform order row and the bill lines built from them. A
// line's id is derived from the order id and the line's place in the order,
// so every device and every retry builds the same rows and an upload of a
// second copy meets the first by id instead of doubling the order.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/data/platform/platform_islemleri.h"
#include "app/data/yerel/deger.h"

namespace tabvela::data::platform {

struct PlatformAltKalemi {
  std::optional<std::string> productId;
  std::string urunAd;
  int64_t birimFiyat = 0;  // kuruş
  bool operator==(const PlatformAltKalemi&) const = default;
};
struct PlatformSiparisKalemi {
  int64_t sira = 0;
  std::optional<std::string> productId;  // none when unmatched
  std::string urunAd;
  int64_t birimFiyat = 0;  // kuruş, without options
  int64_t miktar = 0;
  std::optional<std::string> not_;
  std::vector<PlatformAltKalemi> cocuklar;  // options
  bool operator==(const PlatformSiparisKalemi&) const = default;
};
// The items of an order row's `kalemler`; anything but a JSON list gives none.
std::vector<PlatformSiparisKalemi> platformKalemleri(const Satir& platformSiparisi);

// A UUID-shaped id (version 8, standard variant) that depends only on the
// key: the first 128 bits of the key's SHA-256.
std::string platformKimlik(std::string_view anahtar);

// The order's lines before resolving: per item, each of its `miktar` units
// followed by one row per option of the item; all in one send batch.
std::vector<PlatformKalemi> platformKalemleriUret(const Satir& platformSiparisi);

}  // namespace tabvela::data::platform
