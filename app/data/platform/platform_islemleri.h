// Local writes for delivery platforms and sale limits.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/data/satis_cozum.h"
#include "app/data/yerel/deger.h"

namespace tabvela::data::platform {

struct PlatformKomutu {
  std::string businessId, baglantiId, platformSiparisId, tur;
  std::optional<std::string> parametreJson;  // "{}" when none
  std::optional<std::string> userId;
  // The command's id, the same for every attempt of one command
  // (ui::useIstekKimligi): a repeat is queued once.
  std::string id{};
};
// The local form; screens call the choice in platform_yazmalari.h.
// Queues a command in state 'bekliyor' for the backend to execute.
void platformKomutYazYerel(const PlatformKomutu& k);

// One line built from an accepted platform order, before resolving.
struct PlatformKalemi {
  std::string id;  // deterministic, so two devices collide instead of doubling
  std::optional<std::string> productId;
  std::string urunAd;
  int64_t birimFiyat = 0;
  std::string gonderimId;
  std::optional<std::string> modifierParentId;
  std::optional<std::string> not_;
};
// Builds an order row's lines: platformKalemleriUret (platform_kalemleri.h)
// unless a test sets another; an empty one sets that back.
using PlatformKalemUretici = std::function<std::vector<PlatformKalemi>(const Satir& platformSiparisi)>;
void platformKalemUreticiAyarla(PlatformKalemUretici u);

// A built line of an accepted order, resolved for the sale: what both line
// writers (local and online) insert, with quantity 1, course 0 and not
// complimentary.
struct PlatformKalemSatiri {
  PlatformKalemi kalem;
  SatisCozumu cozum;
  std::string durum;
};
// An option row takes its unit's station, centre and state and resolves
// only its VAT rate from its own product. Throws when the order row has no
// bill.
std::vector<PlatformKalemSatiri> platformKalemSatirlari(const Satir& platformSiparisi, const SatisCozumKaynagi& kaynak,
                                                        bool kdsKullan);

// Writes the lines of an accepted order into its bill, only when the bill has
// none; returns the number of built lines either way.
int platformKalemleriniYazYerel(const Satir& platformSiparisi, const SatisCozumKaynagi& kaynak, bool kdsKullan);

// A new limit row counted from now; none removes the limit (the newest row
// is the one in force, with or without a limit).
void satisSiniriAyarla(const std::string& businessId, const std::string& productId, std::optional<int64_t> sinir,
                       const std::optional<std::string>& userId);

}  // namespace tabvela::data::platform
