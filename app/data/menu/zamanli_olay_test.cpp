/*
 * Pins the rules for timed events at fixed local moments, mostly through tables whose first text
 * names the case and is printed when it fails. Two base events feed them: gece() crosses midnight
 * at weekends, ogle() runs from 11:00 to 15:00 on any day without an end date. Tests copy one and
 * change a field or two, so a result can be traced to that change. Moments are built with
 * yerelZaman, matching the local clock the code judges by.
 */
#include "app/data/menu/zamanli_olay.h"

#include <gtest/gtest.h>

#include "app/base/tarih.h"

namespace tabvela::data::menu {
namespace {

using base::yerelZaman;

// 2026-08-01 is a Saturday.
ZamanliOlay gece() {
  return {.id = "g", .ad = "Gece", .menuId = "m", .baslangicTarih = "2026-08-01", .baslangicSaat = "22:00:00",
          .bitisSaat = "02:00:00", .gunler = "haftasonu"};
}
// The day set is left at its default 'hergun' and there is no end date, so the clock and the start
// date alone decide.
ZamanliOlay ogle() {
  return {.id = "o", .ad = "Öğle", .menuId = "m", .baslangicTarih = "2026-01-01", .baslangicSaat = "11:00:00",
          .bitisSaat = "15:00:00"};
}

TEST(ZamanliOlay, WhenAnEventIsInForce) {
  auto tumGun = ogle();
  // The 11:00–15:00 times stay in place and must be ignored: the table expects this event at 00:00
  // on a Monday.
  tumGun.tumGun = true;
  tumGun.gunler = "haftaici";
  auto bitisli = ogle();
  bitisli.bitisTarih = "2026-08-05";
  auto ozelSifir = ogle();
  ozelSifir.gunler = "ozel";
  ozelSifir.gunMaskesi = 0;
  auto ozelCarsamba = ozelSifir;
  // 4 is bit 2, Wednesday, which 2026-08-05 is.
  ozelCarsamba.gunMaskesi = 4;
  auto esit = ogle();
  // From 11:00 up to but not including 11:00 holds no minute, so even 11:00 itself is out.
  esit.bitisSaat = "11:00:00";
  auto kapali = ogle();
  kapali.aktif = false;
  auto bozukTarih = ogle();
  // The one-digit month leaves nine characters, one short of what tarihCoz requires.
  bozukTarih.baslangicTarih = "2026-8-01";
  auto bozukSaat = ogle();
  bozukSaat.baslangicSaat = "24:00";
  auto kisaSaat = ogle();
  // 9:30 is minute 570, so 10:00 (600) is inside; had the short form been refused, the event would
  // be off.
  kisaSaat.baslangicSaat = "9:30";
  struct D {
    const char* ne;
    ZamanliOlay olay;
    base::ZamanMs an;
    bool aktif;
  };
  // The night cases come in pairs around midnight. Monday 01:30 is in force since Sunday evening
  // opened it, while Monday 23:30 would open a weekday evening. The plain cases probe the edges:
  // start included, end excluded, end date included.
  const D durumlar[] = {
      {"Saturday 23:30, the evening itself", gece(), yerelZaman(2026, 8, 1, 23, 30), true},
      {"Sunday 01:30 belongs to Saturday evening", gece(), yerelZaman(2026, 8, 2, 1, 30), true},
      {"Monday 01:30 belongs to Sunday evening", gece(), yerelZaman(2026, 8, 3, 1, 30), true},
      {"Monday 23:30 is a weekday evening", gece(), yerelZaman(2026, 8, 3, 23, 30), false},
      {"Friday 23:30 is not the weekend", gece(), yerelZaman(2026, 8, 7, 23, 30), false},
      {"Saturday 01:00 of the start date belongs to Friday, before the start", gece(), yerelZaman(2026, 8, 1, 1, 0),
       false},
      {"the end is not in force", gece(), yerelZaman(2026, 8, 2, 2, 0), false},
      {"the start is", gece(), yerelZaman(2026, 8, 1, 22, 0), true},
      {"a plain window, inside", ogle(), yerelZaman(2026, 8, 3, 12, 0), true},
      {"a plain window, after its end", ogle(), yerelZaman(2026, 8, 3, 15, 0), false},
      {"before the start date", ogle(), yerelZaman(2025, 12, 31, 12, 0), false},
      {"on the end date", bitisli, yerelZaman(2026, 8, 5, 12, 0), true},
      {"after the end date", bitisli, yerelZaman(2026, 8, 6, 12, 0), false},
      {"all day on a weekday", tumGun, yerelZaman(2026, 8, 3, 0, 0), true},
      {"all day, not on Saturday", tumGun, yerelZaman(2026, 8, 1, 12, 0), false},
      {"'ozel' with no day never passes", ozelSifir, yerelZaman(2026, 8, 5, 12, 0), false},
      {"'ozel' on its Wednesday", ozelCarsamba, yerelZaman(2026, 8, 5, 12, 0), true},
      {"'ozel' not on Thursday", ozelCarsamba, yerelZaman(2026, 8, 6, 12, 0), false},
      {"start equal to end is never in force", esit, yerelZaman(2026, 8, 3, 11, 0), false},
      {"an event that is off", kapali, yerelZaman(2026, 8, 3, 12, 0), false},
      {"a start date not in year-month-day form", bozukTarih, yerelZaman(2026, 8, 3, 12, 0), false},
      {"an hour past 23", bozukSaat, yerelZaman(2026, 8, 3, 12, 0), false},
      {"a one-digit hour", kisaSaat, yerelZaman(2026, 8, 3, 10, 0), true},
  };
  for (const auto& d : durumlar) EXPECT_EQ(olayAktifMi(d.olay, d.an), d.aktif) << d.ne;
}

TEST(ZamanliOlay, TheLatestStartThenTheLastNameWins) {
  auto tumGun = ogle();
  tumGun.id = "t";
  // This name sorts behind the others, so the timed event can only win by its start time.
  tumGun.ad = "Zzz tüm gün";
  tumGun.tumGun = true;
  auto ogle2 = ogle();
  ogle2.id = "o2";
  ogle2.ad = "Şerbet";
  // Same name and same start as ogle2, different id: only the place in the list is left to decide.
  auto ogle3 = ogle2;
  ogle3.id = "o3";
  auto erken = ogle();
  erken.id = "e";
  // Its window runs from 10:00 to 15:00, so at noon both events are in force and the start has to
  // settle it.
  erken.baslangicSaat = "10:00:00";
  const auto an = yerelZaman(2026, 8, 3, 12, 0);
  struct D {
    const char* ne;
    std::vector<ZamanliOlay> olaylar;
    const char* kazanan;
  };
  const D durumlar[] = {
      {"a timed event beats an all-day one", {tumGun, ogle()}, "o"},
      {"the later start wins", {ogle(), erken}, "o"},
      {"equal starts: the name sorting last (Turkish order)", {ogle2, ogle()}, "o2"},
      {"equal names: the first in the list", {ogle2, ogle3}, "o2"},
      {"none in force", {gece()}, ""},
  };
  for (const auto& d : durumlar) {
    const auto* o = aktifOlaySec(d.olaylar, an);
    // A null result means no event is in force and is compared as "".
    EXPECT_EQ(o ? o->id : "", d.kazanan) << d.ne;
  }
}

TEST(ZamanliOlay, TodaysListAndStatuses) {
  auto tumGun = ogle();
  tumGun.id = "t";
  tumGun.ad = "Kahvaltı";
  tumGun.tumGun = true;
  auto aksam = ogle();
  aksam.id = "a";
  aksam.ad = "Akşam";
  aksam.baslangicSaat = "18:00:00";
  aksam.bitisSaat = "23:00:00";
  auto kapali = ogle();
  kapali.id = "k";
  kapali.aktif = false;
  auto bozuk = ogle();
  bozuk.id = "b";
  // Not a date at all, so this event must be missing from every list, as must the one that is off.
  bozuk.baslangicTarih = "yarın";
  // Deliberately out of order: the expected lists run t, o, a, g, that is all-day, 11:00, 18:00
  // and 22:00.
  const std::vector<ZamanliOlay> olaylar = {aksam, kapali, gece(), ogle(), bozuk, tumGun};
  struct D {
    const char* ne;
    base::ZamanMs an;
    const char* liste;
  };
  // The night event is absent at Monday noon, since Monday is outside its day set and it is not
  // running. On Saturday at 01:00 it is listed but not started, as those hours belong to Friday.
  // On Monday at 01:00 it is listed only because Sunday evening's window is still open.
  const D durumlar[] = {
      {"Monday noon", yerelZaman(2026, 8, 3, 12, 0), "t:aktif o:aktif a:baslamadi"},
      {"Monday 16:00", yerelZaman(2026, 8, 3, 16, 0), "t:aktif o:bitti a:baslamadi"},
      {"Saturday 01:00 belongs to Friday evening: the night event not yet", yerelZaman(2026, 8, 8, 1, 0),
       "t:aktif o:baslamadi a:baslamadi g:baslamadi"},
      {"Sunday 01:00: the night event from Saturday", yerelZaman(2026, 8, 9, 1, 0),
       "t:aktif o:baslamadi a:baslamadi g:aktif"},
      {"Monday 01:00: in force though Monday is no weekend day", yerelZaman(2026, 8, 10, 1, 0),
       "t:aktif o:baslamadi a:baslamadi g:aktif"},
  };
  auto durum = [](OlayDurumu d) {
    return d == OlayDurumu::aktif ? "aktif" : d == OlayDurumu::bitti ? "bitti" : "baslamadi";
  };
  for (const auto& d : durumlar) {
    std::string s;
    // The entries point into `olaylar`, which lives through the whole loop.
    for (const auto& b : bugunkuOlaylar(olaylar, d.an)) s += (s.empty() ? "" : " ") + b.olay->id + ":" + durum(b.durum);
    EXPECT_EQ(s, d.liste) << d.ne;
  }
  EXPECT_EQ(olayDurumEtiketi(OlayDurumu::bitti), "Bitti");
}

TEST(ZamanliOlay, BelongsToItsProfileOrTheDefault) {
  auto kendi = ogle();
  kendi.yapilandirmaId = "p2";
  EXPECT_TRUE(olayBuAyarda(kendi, {"p2", false}));
  // Being the default profile does not help p1 here: an event that names a profile is matched by
  // id alone.
  EXPECT_FALSE(olayBuAyarda(kendi, {"p1", true}));
  EXPECT_TRUE(olayBuAyarda(ogle(), {"p1", true}));
  EXPECT_FALSE(olayBuAyarda(ogle(), {"p2", false}));
}

TEST(ZamanliOlay, TimesDatesAndLabels) {
  struct S {
    const char* metin;
    std::optional<int> dakika;
  };
  // 9:05 is 9 × 60 + 5 = 545. The refused texts each break one rule: hour past 23, minute past 59,
  // three hour digits, one minute digit, nothing at all, letters.
  for (const auto& s : {S{"11:00", 660}, S{"9:05", 545}, S{"23:59:00", 1439}, S{"24:00", {}}, S{"12:60", {}},
                        S{"123:00", {}}, S{"1:5", {}}, S{"", {}}, S{"ab:cd", {}}})
    EXPECT_EQ(saatDakikaCoz(s.metin), s.dakika) << s.metin;
  EXPECT_EQ(tarihCoz("2026-08-01"), yerelZaman(2026, 8, 1));
  EXPECT_FALSE(tarihCoz("2026/08/01"));
  // 1320 against 120 minutes. As text "22:00" and "2:00" would not compare reliably, so the times
  // are parsed first.
  EXPECT_TRUE(geceYarisiniAsar("22:00", "2:00"));
  EXPECT_FALSE(geceYarisiniAsar("11:00", "15:00"));
  auto o = ogle();
  EXPECT_EQ(saatAraligiEtiketi(o), "11:00 – 15:00");
  o.gunler = "ozel";
  // Bits 0, 2 and 6: Monday, Wednesday and Sunday, listed in week order.
  o.gunMaskesi = 1 | 4 | 64;
  EXPECT_EQ(gunSetiEtiketi(o), "Pzt, Çar, Paz");
  o.gunMaskesi = 0;
  EXPECT_EQ(gunSetiEtiketi(o), "—");
  // The times are still set, so this shows that the all-day flag is looked at first.
  o.tumGun = true;
  EXPECT_EQ(saatAraligiEtiketi(o), "Tüm gün");
}

}  // namespace
}  // namespace tabvela::data::menu
