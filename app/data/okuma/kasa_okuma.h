// Reads of cash drawers and their movements, and the drawer record as the
// drawer close and the payment screen use it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/data/yerel/deger.h"
#include "app/data/yerel/sorgu.h"

namespace tabvela::data::okuma {

// Movements from `baslangic` (UTC or ISO text) on, of one drawer when given;
// newest first.
Sorgu useKasaHareketleriSorgusu(std::string_view isletmeId, std::string_view baslangic,
                                const std::optional<std::string>& cekmeceId = std::nullopt);

struct KasaCekmecesi {
  std::string id, ad;
  bool varsayilan = false;
  std::string sayim = "zorunlu";  // 'zorunlu', 'istege_bagli' or 'kapali'
  int64_t acilisTutari = 0;       // kuruş
  bool nakitDisiDahil = false;
  std::optional<std::string> yaziciId;
  std::string yaziciPortu = "birincil";  // or 'ikincil'
  bool nakitteAc = true, nakitDisindaAc = false, acmakYetkiGerekir = false;
  int64_t cihazSayisi = 0;
  bool operator==(const KasaCekmecesi&) const = default;
};
// A stored drawer row with its defaults; unknown values read as the default.
KasaCekmecesi kasaCekmecesiCoz(const Satir& satir);

Sorgu useKasaCekmeceleriSorgusu(std::string_view isletmeId);
struct KasaCekmeceleri {
  std::vector<KasaCekmecesi> data;  // default first, then by name
  bool isLoading = true;
  bool yuklendi = false;
};
KasaCekmeceleri useKasaCekmeceleriSonucu(const Satirlar& satirlar, bool isLoading);

Sorgu useCihazKasaCekmecesiSorgusu(std::string_view isletmeId, std::string_view cihazId);
struct CihazKasaCekmecesi {
  std::optional<KasaCekmecesi> cekmece;
  bool yukleniyor = true;
};
// Still loading while the device id is unknown.
CihazKasaCekmecesi useCihazKasaCekmecesiSonucu(const Satirlar& satirlar, bool isLoading, std::string_view cihazId);

}  // namespace tabvela::data::okuma
