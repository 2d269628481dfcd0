#include "app/screens/adisyon/urun_durumu.h"

#include <gtest/gtest.h>

#include "app/base/tarih.h"

namespace tabvela::screens::adisyon {
namespace {

const base::ZamanMs SIMDI = *base::utcMetinDate("2026-12-15 12:00:00");

TEST(UrunDurumu, AvailabilityAndBadgeFirstRuleWins) {
  struct D {
    const char* ne;
    UrunDurumGirdisi u;
    Musaitlik m;
    const char* rozet;
  };
  const D durumlar[] = {
      {"plain", {.ad = "Çay"}, Musaitlik::Musait, ""},
      {"sold out with no end", {.ad = "Çay", .tukendi = true}, Musaitlik::Tukendi, "TÜKENDİ · Süresiz"},
      {"sold out for 20 more minutes", {.ad = "Çay", .tukendi = true, .tukendiBitis = "2026-12-15 12:20:00"},
       Musaitlik::Tukendi, "TÜKENDİ · ~20 dk"},
      {"sold out for 90 more minutes", {.ad = "Çay", .tukendi = true, .tukendiBitis = "2026-12-15T13:30:00Z"},
       Musaitlik::Tukendi, "TÜKENDİ · ~2 sa"},
      {"the end time has passed", {.ad = "Çay", .tukendi = true, .tukendiBitis = "2026-12-15 11:59:00"},
       Musaitlik::Musait, ""},
      {"an unreadable end keeps it closed", {.ad = "Çay", .tukendi = true, .tukendiBitis = "yarın"},
       Musaitlik::Tukendi, "TÜKENDİ · Süresiz"},
      {"tracked stock at 0", {.ad = "Su", .stokTakip = true, .stok = 0}, Musaitlik::StokBitti, "STOK BİTTİ"},
      {"untracked stock at 0", {.ad = "Su", .stok = 0}, Musaitlik::Musait, ""},
      {"tracked, stock not known", {.ad = "Su", .stokTakip = true}, Musaitlik::Musait, ""},
      {"limit used up", {.ad = "Börek", .sinirSayar = true, .kalanSinir = 0}, Musaitlik::SinirDoldu, "BİTTİ"},
      {"limit left, before low stock and popular",
       {.ad = "Börek", .stokTakip = true, .stok = 2, .sinirSayar = true, .kalanSinir = 3, .sikIlkUc = true},
       Musaitlik::Musait, "Kalan 3"},
      {"a limit on a product that does not count against it", {.ad = "Börek", .kalanSinir = 0}, Musaitlik::Musait, ""},
      {"low stock before popular", {.ad = "Su", .stokTakip = true, .stok = 5, .sikIlkUc = true}, Musaitlik::Musait,
       "Son 5"},
      {"popular", {.ad = "Su", .stokTakip = true, .stok = 6, .sikIlkUc = true}, Musaitlik::Musait, "Popüler"},
  };
  for (const auto& d : durumlar) {
    const auto s = urunButonDurumu(d.u, SIMDI);
    EXPECT_EQ(s.musaitlik, d.m) << d.ne;
    EXPECT_EQ(s.rozet, d.rozet) << d.ne;
  }
}

TEST(UrunDurumu, ATapOnAnUnavailableProductExplains) {
  EXPECT_EQ(musaitDegilAciklamasi({.ad = "Çay", .tukendi = true, .tukendiBitis = "2026-12-15 12:20:00"}, SIMDI)->mesaj,
            "Çay \"tükendi\" işaretli. Yaklaşık 20 dakika sonra otomatik açılır. Menü ekranından erken açabilirsin.");
  EXPECT_EQ(musaitDegilAciklamasi({.ad = "Su", .stokTakip = true, .stok = -1}, SIMDI)->baslik, "Stok bitti");
  EXPECT_EQ(musaitDegilAciklamasi({.ad = "Börek", .sinirSayar = true, .kalanSinir = -2}, SIMDI)->mesaj,
            "Börek için girilen satış sınırı doldu. Butona uzun basıp sınırı değiştirebilirsin.");
  EXPECT_FALSE(musaitDegilAciklamasi({.ad = "Su"}, SIMDI));
}

}  // namespace
}  // namespace tabvela::screens::adisyon
