// What the sales report screens share: the report right, the page frame,
// a two-column card grid from a content width of 1000, a weekday chip row
// and a window's texts for the backend reads.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "app/base/rapor/satis_hesabi.h"
#include "app/data/rapor/rapor_okumalari.h"
#include "app/ui/bilesen.h"
#include "app/ui/grafik/grafik.h"
#include "app/ui/secici/aralik.h"

namespace tabvela::screens::rapor {

struct RaporIzni {
  bool hazir = false, var = false;
};
// Member key 'ciro_gor' or the panel's 'satis_rapor'.
RaporIzni useRaporIzni(ui::Ctx& c);

data::rapor::RaporPenceresi pencere(const std::string& isletme, const tabvela::rapor::Pencere& p, bool etkin = true);

struct RaporSayfasiProps {
  std::string ekran{}, baslik{}, altBaslik{};
  ui::Node araclar{};  // beside the title (range, download)
  ui::Node cocuk{};
};
ui::Node RaporSayfasi(ui::Ctx& c, const RaporSayfasiProps& p);

// The range of a report (default 'son7') as a window of instants.
struct RaporAraligi {
  ui::secici::AralikSecimi secim;
  tabvela::rapor::Pencere pencere;
  int gunSayisi = 1;
  bool tekGun = true;
};
RaporAraligi useRaporAraligi(ui::Ctx& c);

// The CSV download button "İndir".
ui::Node indirDugmesi(ui::Ctx& c, ui::Islev<void()> indir);

// Cards in one column, two from a content width of 1000 (the screen reads
// the width with cerceve::useIcerikGenislik before any early return).
ui::Node kartIzgarasi(int icerikGenisligi, std::vector<ui::Node> kartlar);

inline constexpr const char* GUN_KISA[7] = {"Pzt", "Sal", "Çar", "Per", "Cum", "Cmt", "Paz"};
struct GunCipleriProps {
  std::set<int> secili{};
  ui::Islev<void(std::set<int>)> onDegis{};
  std::string tumuEtiketi = "Tümü";
};
ui::Node GunCipleri(ui::Ctx& c, const GunCipleriProps& p);
std::string gunlerMetni(const std::set<int>& gunler);  // "Pzt, Cum"

// "Tabvela", "Tabvela ort.", "Kişi", "Kişi ort." with their hints and, when
// `karsilastir`, their changes (the guest figures' only with guests).
std::vector<ui::grafik::KpiProps> tabvelaKpileri(const tabvela::rapor::DonemOzeti& oz, const tabvela::rapor::DonemOzeti& karsi,
                                                 bool karsilastir);

inline std::string ikiHane(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// "%12,5": a share with one decimal.
std::string payMetni(int64_t tutar, int64_t toplam);

}  // namespace tabvela::screens::rapor
