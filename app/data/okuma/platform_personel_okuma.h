// Reads of delivery platforms, business switches, staff presence and the
// rejected-writes inbox.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/base/saat.h"
#include "app/data/satis_cozum.h"
#include "app/data/yerel/deger.h"
#include "app/data/yerel/sorgu.h"

namespace tabvela::data::okuma {

// Platform orders whose bill is open, with their connection's preparation
// time, the bill's line count and the order's newest command.
Sorgu usePlatformSiparisleriSorgusu(std::string_view isletmeId);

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

// Connections with the newest store open/close command of each.
Sorgu usePlatformBaglantilariSorgusu(std::string_view isletmeId);

Sorgu useRuhsatTuruSorgusu(std::string_view isletmeId);
struct RuhsatTuru {
  Ruhsat ruhsat;
  bool hazir = false;
};
RuhsatTuru useRuhsatTuruSonucu(const Satirlar& satirlar, bool yuklendi);

inline constexpr int64_t MESAI_SINIRI_DK = 960;  // a longer open clock-in is a forgotten clock-out
Sorgu useMesaideMiSorgusu(std::string_view isletmeId, std::string_view userId);
// Whether the newest clock event `olay` (tip, at) means the user is at work.
bool mesaideMi(const Satir& olay, base::ZamanMs simdi = base::simdi());
struct MesaiDurumu {
  bool mesaide = false;
  bool hazir = false;
};
MesaiDurumu useMesaideMiSonucu(const Satirlar& satirlar, bool yuklendi, std::string_view userId,
                               base::ZamanMs simdi = base::simdi());

// Every rejected write on this device, newest first (local only, no scope).
Sorgu useSenkronReddiSorgusu();

}  // namespace tabvela::data::okuma
