// The POS configuration profile: its setting columns, their defaults when a
// column is empty, and the resolvers that turn stored values into what a
// device or a bill runs with. Readers never fail: missing or odd values give
// the defaults.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/base/tahsilat/bahsis.h"
#include "app/data/yerel/deger.h"

namespace tabvela::data {

// The 41 setting columns of pos_yapilandirmalari; every other key of a
// settings change belongs to the business row.
extern const std::array<std::string_view, 41> YAP_KOLONLARI;
bool yapKolonuMu(std::string_view kolon);

struct SecenekEtiketi {
  std::string_view deger, etiket;
};
inline constexpr SecenekEtiketi SERVIS_AKISLARI[] = {{"aninda", "Hızlı servis"}, {"gonder", "Masa servisi"}};

// Start-screen path of a `giris_ekrani` value ("/satis" for anything unknown).
std::string_view GIRIS_EKRAN_YOLU(std::string_view ekran);

struct HareketsizEsik {
  bool acik = true;
  int64_t sariDk = 40;
  int64_t kirmiziDk = 80;
  bool operator==(const HareketsizEsik&) const = default;
};
inline constexpr HareketsizEsik HAREKETSIZ_VARSAYILAN{};

using tahsilat::BahsisOneri;
inline const BahsisOneri BAHSIS_ONERI_VARSAYILAN{};

struct FisGorunum {
  bool isletmeAdi = true, siparisProfili = false, kisiSayisi = true, sifirFiyatli = false, musteriAdi = true,
       musteriAdresi = false, kdvHaricToplam = false;
  bool operator==(const FisGorunum&) const = default;
};
inline constexpr FisGorunum FIS_GORUNUM_VARSAYILAN{};

struct BiletGorunum {
  bool salonAdi = false, koltuk = true, kisiSayisi = true, kursGecmisi = false, siparisProfili = true, fiyat = false,
       musteriAdresi = false, ayrac = true, grubaGoreSirala = false, birlestir = true;
  bool operator==(const BiletGorunum&) const = default;
};
inline constexpr BiletGorunum BILET_GORUNUM_VARSAYILAN{};

// A flag: 1 or true is on, any other stored value off, empty the default.
bool bayrakCoz(const Deger& d, bool varsayilan);

std::string girisEkraniCoz(const Deger& d);    // 'satis', 'masalar' or 'siparisler'
std::string siparisSonrasiCoz(const Deger& d); // 'kal', 'yeni' or 'cikis'
std::string masaGorunumCoz(const Deger& d);    // 'izgara' ('plan' only with the plan switch)
std::string servisAkisiCoz(const Deger& d);    // 'aninda' or 'gonder'

struct UrunSutun {
  int tablet = 3;
  int tel = 2;
  bool operator==(const UrunSutun&) const = default;
};
UrunSutun urunSutunCoz(const Deger& tablet, const Deger& tel);

// From a profile row (none → the default): both minute values only as a valid
// pair (yellow ≥ 1, red > yellow); the switch on unless stored as off.
HareketsizEsik hareketsizEsikCoz(const Satir* profil);

// The text ids of a JSON array (stored as text); anything else → empty.
std::vector<std::string> kapaliProfillerCoz(const Deger& d);

// A suggestion object from JSON text (also doubly encoded); empty or
// unreadable → none.
std::optional<BahsisOneri> bahsisOneriCoz(const Deger& d);
// The stored form of a suggestion (JSON text).
std::string bahsisOneriMetni(const BahsisOneri& o);

FisGorunum fisGorunumCoz(const Satir* profil);
BiletGorunum biletGorunumCoz(const Satir* profil);

}  // namespace tabvela::data
