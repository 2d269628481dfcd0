/*
 * Checks the card rules against a fixed current time, so no result depends on the clock. Bills
 * come from one helper that places their opening and last line a given number of minutes before
 * that time, and each test then changes the fields its rows need. The state test feeds the result
 * of masaDurumu into masaSureMetni, as the time text depends on the state. The other tests are
 * tables of input and expected text or size.
 */
#include "app/screens/adisyon/masa_karti.h"

#include <gtest/gtest.h>

#include "app/base/tarih.h"

namespace tabvela::screens::adisyon {
namespace {

// The optional is dereferenced without a check, so this text must stay one that utcMetinDate can
// read.
const base::ZamanMs SIMDI = *base::utcMetinDate("2026-12-15 12:00:00");

// A bill opened `acik` minutes ago whose last line came `son` minutes ago.
AcikMasa masa(int acik, std::optional<int> son = std::nullopt) {
  // The opener matches the "ben" that the state test passes as benimId, so a bill is locked only
  // where a test changes acanUser.
  AcikMasa m;
  m.acanUser = "ben";
  m.acildiAt = base::dateUtcMetin(SIMDI - acik * 60'000LL);
  // Without son the field stays unset, and inactivity counts from the opening.
  if (son) m.sonKalemAt = base::dateUtcMetin(SIMDI - *son * 60'000LL);
  m.brut = 10000;
  return m;
}

TEST(MasaKarti, StatesFirstRuleWins) {
  // 85 quiet minutes pass the default red threshold of 80, which is checked before ready lines.
  auto hazir85 = masa(90, 85);
  hazir85.hazir = 2;
  // Opened 60 and quiet for 50 minutes: the draft state shows the age since opening, so the text
  // is "1sa" and not "50dk".
  auto taslak50 = masa(60, 50);
  taslak50.gonderilmemis = 1;
  auto kismi = masa(10, 5);
  kismi.odenen = 4000;
  // Paid 10000 of 10000 leaves kalan at 0, so the part-paid rule does not apply and the one ready
  // line decides.
  auto odenmis = masa(10, 5);
  odenmis.odenen = 10000;
  odenmis.hazir = 1;
  // Has no line, so it is quiet for its full 200 minutes: locked for "ben", but critical with
  // "3sa" (200 / 60) once tum lets the member see all tables.
  auto baskasi = masa(200);
  baskasi.acanUser = "o";
  // Net is 10000 - 2000 = 8000, all of it paid; measured against the gross, 2000 would remain and
  // the state would be Kismi.
  auto indirimli = masa(10, 5);
  indirimli.iskonto = 2000;
  indirimli.odenen = 8000;
  struct D {
    const char* ne;
    std::optional<AcikMasa> m;
    bool tum;
    HareketsizEsikleri esik;
    MasaDurumu durum;
    const char* sure;
  };
  const D durumlar[] = {
      {"a free table", std::nullopt, false, {}, MasaDurumu::Bos, ""},
      {"quiet 85 minutes with ready lines: critical wins", hazir85, false, {}, MasaDurumu::Kritik, "85dk"},
      {"unsent lines, quiet 50 minutes: draft wins over quiet", taslak50, false, {}, MasaDurumu::Taslak, "1sa"},
      {"quiet 40 minutes", masa(45, 40), false, {}, MasaDurumu::Sessiz, "40dk"},
      {"39 minutes is not quiet yet", masa(45, 39), false, {}, MasaDurumu::AcikSiparis, "45dk"},
      {"no line yet: quiet since opening", masa(130), false, {}, MasaDurumu::Kritik, "2sa"},
      {"warning off: a 3-hour-old bill", masa(180, 170), false, HareketsizEsikleri::kapali(), MasaDurumu::AcikSiparis,
       "3sa"},
      {"paid in part", kismi, false, {}, MasaDurumu::Kismi, "10dk"},
      {"paid in full with ready lines", odenmis, false, {}, MasaDurumu::Hazir, "10dk"},
      {"the discount counts: 8000 of a net 8000 is paid", indirimli, false, {}, MasaDurumu::AcikSiparis, "10dk"},
      {"a colleague's table", baskasi, false, {}, MasaDurumu::Kilitli, ""},
      {"a colleague's table for one who sees all", baskasi, true, {}, MasaDurumu::Kritik, "3sa"},
      {"a week and more", masa(7 * 24 * 60 + 1, 7 * 24 * 60 + 1), false, HareketsizEsikleri::kapali(),
       MasaDurumu::AcikSiparis, "7g+"},
  };
  for (const auto& d : durumlar) {
    const MasaDurumu s = masaDurumu({d.m, "ben", d.tum, d.esik}, SIMDI);
    EXPECT_EQ(s, d.durum) << d.ne;
    // masaSureMetni takes a bill by reference, so the free table, which has none, is compared by
    // state alone.
    if (d.m) EXPECT_EQ(masaSureMetni(s, *d.m, SIMDI), d.sure) << d.ne;
  }
}

TEST(MasaKarti, StripAndCompactTexts) {
  struct D {
    MasaDurumu d;
    const char *serit, *rozet;
  };
  const D durumlar[] = {
      {MasaDurumu::Bos, "", ""},
      {MasaDurumu::Kilitli, "Kilitli", ""},
      {MasaDurumu::Kritik, "Kritik Süre", "Kritik"},
      {MasaDurumu::Taslak, "Kaydedilmedi", "Kaydedilmedi"},
      {MasaDurumu::Sessiz, "Hareketsiz", "Hareketsiz"},
      {MasaDurumu::Kismi, "Kısmi Ödendi", "Kısmi"},
      {MasaDurumu::Hazir, "Mutfak Hazır", "Hazır"},
      {MasaDurumu::AcikSiparis, "", ""},
  };
  for (const auto& d : durumlar) {
    EXPECT_EQ(seritMetni(d.d), d.serit);
    EXPECT_EQ(kompaktRozet(d.d), d.rozet);
  }
  // 8 is the lowest capacity that counts as VIP, and 7 the last that does not.
  EXPECT_EQ(bosMasaMetni(8).alt, "VIP Hazır");
  EXPECT_TRUE(bosMasaMetni(8).vip);
  EXPECT_EQ(bosMasaMetni(7).alt, "Servise Hazır");
  EXPECT_EQ(bosMasaMetni(std::nullopt).baslik, "Masa Müsait");
}

TEST(MasaKarti, AgesInBothForms) {
  struct D {
    int64_t dk;
    const char *kart, *secici;
  };
  // The rows sit on both sides of each change of unit: 59 and 60 minutes, 1439 and 1440. 6 * 1440
  // + 1380 is six days and 23 hours and still reads as 6 days. The two forms part only at exactly
  // seven days.
  const D durumlar[] = {
      {0, "0dk", "0 dk"},       {59, "59dk", "59 dk"},     {60, "1sa", "1 sa"},
      {1439, "23sa", "23 sa"},  {1440, "1g", "1 g"},       {6 * 1440 + 1380, "6g", "6 g"},
      {7 * 1440, "7g+", "7 g"}, {7 * 1440 + 1, "7g+", "7g+"},
  };
  for (const auto& d : durumlar) {
    EXPECT_EQ(yasEtiketi(d.dk), d.kart) << d.dk;
    EXPECT_EQ(dakikaEtiketi(d.dk), d.secici) << d.dk;
  }
}

TEST(MasaKarti, CardWidthsAndAreaTabs) {
  struct D {
    int w, sutun, genislik;
  };
  // 200 would give (200 - 40) / 3 = 53 and is raised to 92. 599 and 600 lie on either side of the
  // switch from three fixed columns to a computed number. 1600 has room for 6 columns but is held
  // to 5, and 1504 / 5 = 300 fits the width limit exactly.
  for (const D& d : {D{360, 3, 106}, D{200, 3, 92}, D{599, 3, 186}, D{600, 2, 270}, D{1024, 4, 235}, D{1600, 5, 300}})
    EXPECT_EQ((std::pair{kartOlcusu(d.w).sutun, kartOlcusu(d.w).genislik}), (std::pair{d.sutun, d.genislik})) << d.w;

  struct A {
    const char* ne;
    size_t n;
    std::optional<size_t> secili;
    std::vector<size_t> gorunen;
    size_t fazla;
  };
  // Selections are indexes from 0, so 5 means the sixth area, which pushes index 4 out of the
  // fifth tab. With exactly five areas, index 4 already has its own tab and nothing is left over.
  const A durumlar[] = {
      {"seven areas, the sixth selected", 7, 5, {0, 1, 2, 3, 5}, 2},
      {"seven areas, the second selected", 7, 1, {0, 1, 2, 3, 4}, 2},
      {"three areas", 3, std::nullopt, {0, 1, 2}, 0},
      {"exactly five", 5, 4, {0, 1, 2, 3, 4}, 0},
  };
  for (const auto& a : durumlar) {
    const auto s = alanSekmeleri(a.n, a.secili);
    EXPECT_EQ(s.gorunen, a.gorunen) << a.ne;
    EXPECT_EQ(s.fazla, a.fazla) << a.ne;
  }
}

}  // namespace
}  // namespace tabvela::screens::adisyon
