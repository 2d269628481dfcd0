// The splits the breakdown and the hourly report make on the device from
// the closed bills: by channel, by day part, by close hour and by weekday ×
// half hour. Each adds every sales bill's turnover (tabvelaTutari) once, so
// every split sums to the period summary's `tutar`.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/base/rapor/satis_hesabi.h"

namespace tabvela::rapor {

struct Grup {
  std::string etiket;
  int64_t tutar = 0, tabvela = 0, kisi = 0;
  bool operator==(const Grup&) const = default;
};

// 'masa' "Masa", 'dogrudan' "Doğrudan satış", 'bar' "Bar hesabı", 'gelal'
// "Gel-al", 'paket' "Paket"; unknown or empty as 'masa'.
std::string_view kanalAdi(std::string_view tip);
std::vector<Grup> kanalKirilimi(const std::vector<SatisTabvelasi>& t);  // largest first

struct GunDilimi {
  std::string ad;
  int baslangicDk = 0;  // minute of the local day
};
// The part with the latest start at or before the local close minute; before
// the first start, the last part (a part that runs over midnight). Empty
// without parts.
std::vector<Grup> dilimKirilimi(const std::vector<SatisTabvelasi>& t, std::vector<GunDilimi> dilimler);

// Weekday filter: Monday 0 … Sunday 6; empty passes all.
bool gunGecer(const std::set<int>& gunler, base::ZamanMs t);

struct SaatSatiri {
  int saat = 0;
  int64_t tutar = 0, tabvela = 0, kisi = 0, kisiliTutar = 0;
  bool operator==(const SaatSatiri&) const = default;
};
// Hours with sales bills closed on a passing weekday, ascending.
std::vector<SaatSatiri> saatlikDagilim(const std::vector<SatisTabvelasi>& t, const std::set<int>& gunler);

// Weekday × half-hour cells (slot = 2 × hour, +1 from minute 30): each the
// average over the range's days of that weekday (at least 1).
struct IsiHaritasi {
  std::array<std::array<int64_t, 48>, 7> hucre{};
  int ilkSlot = -1, sonSlot = -1;  // the span of slots with a sale
  int64_t enBuyuk = 0;
};
IsiHaritasi isiHaritasi(const std::vector<SatisTabvelasi>& t, const std::set<int>& gunler, const Pencere& aralik);

// The sales performance's filters: close weekday, channel (empty as 'masa')
// and opener (empty as "—"); an empty set passes all. Bills without a close
// time never pass.
struct SatisFiltresi {
  std::set<int> gunler;
  std::set<std::string> tipler, acanlar;
  bool operator==(const SatisFiltresi&) const = default;
};
std::vector<SatisTabvelasi> filtrele(const std::vector<SatisTabvelasi>& t, const SatisFiltresi& f);
// One bill's measure: its turnover, or its gross sales (turnover, discount
// and complimentary value).
double olcu(const SatisTabvelasi& t, bool brutSatis);
// Buckets of `adimGun` days from the window's start (1, 7 or 30): ceil(days
// ÷ step) of them, at least 1.
std::vector<double> gunKovalari(const std::vector<SatisTabvelasi>& t, const Pencere& p, int adimGun, bool brutSatis);

}  // namespace tabvela::rapor
