// The expense screens' pure part: an expense row as read, the payment kinds,
// display names, the list's sorting rules, the group breakdown and the CSV.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/base/csv.h"
#include "app/data/yerel/deger.h"

namespace tabvela::screens::gider {

struct OdemeTipi {
  std::string_view id, ad;
};
inline constexpr std::array<OdemeTipi, 5> ODEME_TIPLERI = {
    {{"nakit", "Nakit"}, {"kart", "Kredi Kartı"}, {"havale", "Havale / EFT"}, {"cek_senet", "Çek - Senet"}, {"diger", "Diğer"}}};
std::string odemeAdi(const std::optional<std::string>& id);  // "Diğer" for an unknown kind
bool nakitMi(const std::optional<std::string>& id);

struct GiderSatiri {
  std::string id;
  int64_t tutar = 0;
  std::optional<std::string> odemeTipi, aciklama, girenUser, giderTipiId, tipAd, grupId, grupAd, grupKod, kasaHareketId;
  std::string giderAt, createdAt;  // stored UTC text
  bool operator==(const GiderSatiri&) const = default;
};
GiderSatiri giderSatiri(const data::Satir& r);
std::string giderAdi(const GiderSatiri& g);  // type name, else group name, else "Diğer"
std::string grupAdi(const GiderSatiri& g);   // group name, else "Diğer"

enum class Kolon { tip, tarih, eklenme, kullanici, odeme, tutar };
struct Siralama {
  Kolon kolon = Kolon::tarih;
  bool azalan = true;
  bool operator==(const Siralama&) const = default;
};
// Tapping the active column reverses it; a new column starts descending for
// the amount and both dates, ascending otherwise.
Siralama siralamaDegistir(Siralama s, Kolon k);
std::string_view siraIsareti(Siralama s, Kolon k);  // "▼", "▲" or "⇅"
// Texts in Turkish order; ties keep the read's order. `adlar`: user names
// ("—" when unknown).
void sirala(std::vector<GiderSatiri>& satirlar, Siralama s, const std::map<std::string, std::string>& adlar);
std::string kullaniciAdi(const GiderSatiri& g, const std::map<std::string, std::string>& adlar);

struct GrupPayi {
  std::string ad;
  int64_t tutar = 0;
  int yuzde = 0;  // round(group / total × 100)
  int cubuk = 0;  // bar width in percent: max(yuzde, 2)
  bool operator==(const GrupPayi&) const = default;
};
// Per group, largest first.
std::vector<GrupPayi> grupKirilimi(const std::vector<GiderSatiri>& satirlar);

struct Toplamlar {
  int64_t toplam = 0, nakit = 0;
};
Toplamlar toplamlar(const std::vector<GiderSatiri>& satirlar);

std::vector<base::CsvSatir> giderCsv(const std::vector<GiderSatiri>& satirlar, const std::map<std::string, std::string>& adlar);

}  // namespace tabvela::screens::gider
