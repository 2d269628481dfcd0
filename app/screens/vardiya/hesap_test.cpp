/*
 * Checks the sums of hesap.cpp through its public functions, with rows written out by hand and no
 * backend. The fixture fixes the time zone first, because the heading's clock time and the
 * no-period window depend on local time. One test covers window and heading, one the collections
 * and their CSV, one the tips.
 */
#include "app/screens/vardiya/hesap.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "app/base/csv.h"
#include "app/base/tarih.h"

namespace tabvela::screens::vardiya {
namespace {

class VardiyaHesap : public ::testing::Test {
 protected:
  void SetUp() override {
    // POSIX counts the offset west of Greenwich, so "-3" means three hours ahead of UTC. tzset
    // makes the C library take up the new value.
    setenv("TZ", "<+03>-3", 1);  // a fixed zone without summer time
    tzset();
  }
  // Dereferences without a check, so the text given must be a time that utcMetinDate can parse.
  static base::ZamanMs an(const char* utc) { return *base::utcMetinDate(utc); }
};

TEST_F(VardiyaHesap, TheWindowRunsFromTheOpeningOrCoversTodayAndIsHeadedSo) {
  const Donem aksam{"d1", 7, "2026-12-15T15:00:00.123456Z"};  // 18:00 local
  struct D {
    const char* ne;
    std::optional<Donem> donem;
    const char* simdi;
    Pencere pencere;
    const char* baslik;
  };
  const D durumlar[] = {
      {"across midnight, milliseconds dropped", aksam, "2026-12-15 23:00:00.900",
       {"2026-12-15 15:00:00", "2026-12-15 23:00:00"}, "Satış dönemi #7 · 18:00 → şimdi · 8s 0dk"},
      {"under an hour", aksam, "2026-12-15 15:42:59", {"2026-12-15 15:00:00", "2026-12-15 15:42:59"},
       "Satış dönemi #7 · 18:00 → şimdi · 42 dk"},
      {"a clock behind the opening shows no negative time", aksam, "2026-12-15 14:00:00",
       {"2026-12-15 15:00:00", "2026-12-15 14:00:00"}, "Satış dönemi #7 · 18:00 → şimdi · 0 dk"},
      // 01:30 local on the 16th: today is the 16th, local midnight 21:00 UTC.
      {"no period: today's local midnights", std::nullopt, "2026-12-15 22:30:00",
       {"2026-12-15 21:00:00", "2026-12-16 21:00:00"}, "Bugün (açık satış dönemi yok)"},
  };
  for (const auto& d : durumlar) {
    // The heading is built from the window just computed, as the screen does it, so one case
    // covers both functions together.
    const auto p = pencere(d.donem, an(d.simdi));
    EXPECT_EQ(p, d.pencere) << d.ne;
    EXPECT_EQ(baslikSatiri(d.donem, p), d.baslik) << d.ne;
  }
  EXPECT_EQ(sureMetni(60), "1s 0dk");
  EXPECT_EQ(sureMetni(59), "59 dk");
}

TEST_F(VardiyaHesap, CollectionsArePerPersonAndKindWithUncollectedAndOnAccountApart) {
  const std::vector<SatisSatiri> satirlar{
      {"w", "Ali", "nakit", 10000, 2},     {"w", "Ali", "entegre", 3000, 1},  {"k", "Ece", "kart", 6000, 1},
      {"k", "Ece", "acik_hesap", 7000, 1}, {"k", std::nullopt, "bakiye", 900, 1}, {std::nullopt, std::nullopt, "yemek_karti", 2000, 1},
      {"e", "Can", "odenmez", 4000, 1},    {"z", "Zeki", "nakit", 13000, 1}};
  // Ali is 10,000 cash plus 3,000 "entegre", which counts as card. Ece's 7,000 on account and 900
  // from a balance stay out of her 6,000.
  const auto d = tahsilatDokumu(satirlar);
  std::vector<std::string> sira;
  for (const auto& k : d.kisiler) sira.push_back(k.ad);
  // Ali and Zeki both 13,000: Ali came first. Can's uncollected sale is no collection.
  EXPECT_EQ(sira, (std::vector<std::string>{"Ali", "Zeki", "Ece", "Bilinmeyen", "Can"}));
  EXPECT_EQ(d.kisiler[0], (Kisi{"w", "Ali", 10000, 3000, 0, 0, 3}));
  EXPECT_EQ(d.kisiler[2], (Kisi{"k", "Ece", 0, 6000, 0, 0, 3})) << "on account and balance count only as payments";
  EXPECT_EQ(d.kisiler[3].anahtar, "_yok");
  EXPECT_EQ(d.kisiler[3].diger, 2000);
  // 13,000 Ali + 13,000 Zeki + 6,000 Ece + 2,000 without a user; Can's 4,000 is only in odenmez.
  EXPECT_EQ(d.toplam.tahsilat(), 34000);
  EXPECT_EQ(d.toplam.odenmez, 4000);
  // All eight rows count, Ali's cash row twice: 2 + 7 × 1.
  EXPECT_EQ(d.toplam.adet, 9);
  EXPECT_TRUE(d.digerGoster());
  EXPECT_TRUE(d.odenmezGoster());
  EXPECT_FALSE(tahsilatDokumu({{"w", "Ali", "nakit", 100, 1}}).digerGoster());

  // Nobody has a "Diğer" amount, so that cell is blank in each row, the total included. "Ödenmez"
  // is blank for Ali but 5,00 for Ece and the total, and the 160,50 collected leaves it out.
  const auto csv = base::csvMetni(csvSatirlari("Satış dönemi #7 · 18:00 → şimdi · 8s 0dk", tahsilatDokumu({
      {"w", "Ali", "nakit", 10050, 2}, {"k", "Ece", "kart", 6000, 1}, {"k", "Ece", "odenmez", 500, 1}})));
  EXPECT_EQ(csv,
            "\xEF\xBB\xBF"
            "\"Satış Dönemi\";\"Satış dönemi #7 · 18:00 → şimdi · 8s 0dk\"\r\n\r\n"
            "\"Personel\";\"Nakit\";\"Kart\";\"Diğer\";\"Ödenmez\";\"Tahsilat\";\"İşlem\"\r\n"
            "\"Ali\";\"100,50\";\"0,00\";\"\";\"\";\"100,50\";\"2\"\r\n"
            "\"Ece\";\"0,00\";\"60,00\";\"\";\"5,00\";\"60,00\";\"2\"\r\n"
            "\"Toplam\";\"100,50\";\"60,00\";\"\";\"5,00\";\"160,50\";\"4\"\r\n\r\n"
            "\"Tahsilat = nakit + kart + diğer yöntemler. Ödenmez satırı tahsil edilmemiş SATIŞTIR: ciroda durur, "
            "toplama girmez.\"");
}

TEST_F(VardiyaHesap, TipsAndDeclaredTips) {
  // The two cash rows lie apart on purpose: they must join as 1,500 + 300 = 1,800, and the zero
  // "havale" must leave no part in the text.
  const std::vector<BahsisSatiri> bahsis{{"nakit", 1500}, {"kart", 500}, {"havale", 0}, {"nakit", 300}};
  EXPECT_EQ(bahsisToplami(bahsis), 2300);
  EXPECT_EQ(bahsisDagilimi(bahsis), "Nakit 18,00 ₺ · Kart 5,00 ₺");
  EXPECT_EQ(bahsisDagilimi({{"nakit", 500}, {"nakit", -500}}), "");

  EXPECT_EQ(beyanToplami({{"giris", 900}, {"cikis", std::nullopt}}), std::nullopt) << "no clock-out declared one";
  // 1200 + 0 + 300; the 999 belongs to a "giris" event and is passed over.
  EXPECT_EQ(beyanToplami({{"cikis", 1200}, {"giris", 999}, {"cikis", 0}, {"cikis", 300}}), 1500);
}

}  // namespace
}  // namespace tabvela::screens::vardiya
