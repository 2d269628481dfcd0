/*
 * Pins down the calendar arithmetic, the form checks and the rule picking behind dated VAT
 * changes, mostly as tables of input and expected result run through one loop. Days travel as
 * text, so the cases centre on month ends, leap years and text that is no date. Rule rows are
 * built by position as profile, `sira`, rate, start and end. One test runs the same rows through
 * profilOranlariCoz as well, so the resolver and gecerliTarihliKural are held to the same last
 * day.
 */
#include "app/data/katalog/vergi_takvimi.h"

#include <gtest/gtest.h>

namespace tabvela::data::katalog {
namespace {

TEST(VergiTakvimi, CalendarDays) {
  struct D {
    const char* gun;
    int n;
    const char* beklenen;
  };
  // 2028 is a leap year and 2027 is not, so the day after 28 February is the 29th in one and 1
  // March in the other. 30 February gives "" instead of rolling over into March.
  const D durumlar[] = {
      {"2026-12-31", 1, "2027-01-01"}, {"2028-02-28", 1, "2028-02-29"}, {"2027-02-28", 1, "2027-03-01"},
      {"2026-03-01", -1, "2026-02-28"}, {"2026-06-15", 30, "2026-07-15"}, {"2026-06-15T10:00:00Z", 1, "2026-06-16"},
      {"2026-02-30", 1, ""},            {"", 1, ""},
  };
  for (const auto& d : durumlar) EXPECT_EQ(gunKaydir(d.gun, d.n), d.beklenen) << d.gun << " " << d.n;

  const std::pair<const char*, const char*> aylar[] = {
      {"2026-01-31", "2026-02-28"}, {"2028-01-31", "2028-02-29"}, {"2026-12-17", "2027-01-17"}, {"bozuk", ""}};
  for (const auto& [gun, beklenen] : aylar) EXPECT_EQ(birAySonra(gun), beklenen) << gun;
  EXPECT_EQ(gunGoster("2026-03-09"), "09.03.2026");
  EXPECT_EQ(gunGoster("yarın"), "yarın");
  // gunCoz trims blanks but wants the whole text to be a date with a two-digit day and month. A
  // time suffix, which gunKaydir accepts, gives "" here.
  const std::pair<const char*, const char*> yazilan[] = {{"17.12.2026", "2026-12-17"}, {" 2026-12-17 ", "2026-12-17"},
                                                         {"29.02.2027", ""}, {"1.1.2027", ""}, {"2026-12-17T00:00", ""}};
  for (const auto& [m, beklenen] : yazilan) EXPECT_EQ(gunCoz(m), beklenen) << m;
}

TEST(VergiTakvimi, ADatedChangeEndsAfterItsStartAndNamesItsBasis) {
  struct D {
    const char* baslangic;
    std::optional<std::string> bitis;
    const char* kaynak;
    KuralHatalari beklenen;
  };
  // The designated initializers leave the other messages empty, so each row also checks that
  // nothing else is reported.
  const D durumlar[] = {
      {"2026-12-17", "2026-12-17", "RG 1", {.bitis = "Bitiş başlangıçtan sonra olmalı"}},  // ends on its start
      {"2026-12-17", "2026-12-16", "RG 1", {.bitis = "Bitiş başlangıçtan sonra olmalı"}},
      {"2026-12-17", "2026-12-18", "RG 1", {}},  // ends tomorrow
      {"2026-12-17", std::nullopt, "RG 1", {}},  // open-ended
      {"2026-12-17", std::nullopt, "  ", {.kaynak = "Dayanak gerekli"}},
      {"", std::nullopt, "RG 1", {.baslangic = "Başlangıç tarihi gerekli"}},
      {"2026-12-17", "31.12.2026", "RG 1", {.bitis = "Bitiş başlangıçtan sonra olmalı"}},  // no calendar day
  };
  for (const auto& d : durumlar)
    EXPECT_EQ(vergiKuraliHatalari(d.baslangic, d.bitis, d.kaynak), d.beklenen) << d.baslangic << " " << d.bitis.value_or("-");
}

TEST(VergiTakvimi, AChangeEndingTomorrowGivesTheBaseBackTheDayAfter) {
  const std::vector<VergiProfiliSatiri> profiller = {{"p", 10}};
  const std::vector<VergiKuraliSatiri> kurallar = {{"p", 10, 1, std::string("2026-12-17"), std::string("2026-12-18")}};
  const std::pair<const char*, int64_t> gunler[] = {
      {"2026-12-16", 10}, {"2026-12-17", 1}, {"2026-12-18", 1}, {"2026-12-19", 10}};
  // Rate 1 holds on both the 17th and the 18th, and the base rate 10 is back on the 19th.
  for (const auto& [gun, oran] : gunler) EXPECT_EQ(profilOranlariCoz(profiller, kurallar, gun).at("p"), oran) << gun;
  EXPECT_TRUE(gecerliTarihliKural("p", kurallar, "2026-12-18").has_value());
  EXPECT_FALSE(gecerliTarihliKural("p", kurallar, "2026-12-19").has_value());
}

TEST(VergiTakvimi, UpcomingAndCurrentChanges) {
  const std::vector<VergiKuraliSatiri> kurallar = {
      {"p", 10, 20, std::string("2027-03-01"), std::nullopt},
      {"p", 10, 8, std::string("2027-01-01"), std::nullopt},
      {"p", 10, 1, std::string("2026-12-17"), std::nullopt},  // starts today: in force, not upcoming
      {"p", 0, 5, std::nullopt, std::nullopt},                 // undated: never a dated change
      {"q", 10, 18, std::string("2026-12-20"), std::nullopt},  // another profile
  };
  // The 2027-01-01 row is picked although the March row is listed before it. The start on
  // 2026-12-20 is nearer still but belongs to q.
  const auto y = yaklasanDegisiklik("p", kurallar, "2026-12-17");
  ASSERT_TRUE(y);
  EXPECT_EQ(y->oran, 8);
  EXPECT_FALSE(yaklasanDegisiklik("p", kurallar, "2027-03-01"));
  // The undated row has the lower `sira` 0, yet the dated row is the one returned.
  EXPECT_EQ(gecerliTarihliKural("p", kurallar, "2026-12-17")->oran, 1);
  EXPECT_EQ(gecerliTarihliKural("p", kurallar, "2027-02-01")->oran, 8);  // the later start of equal order
  EXPECT_FALSE(gecerliTarihliKural("p", kurallar, "2026-12-16"));

  // The lower order wins over a later start.
  const std::vector<VergiKuraliSatiri> sirali = {{"p", 5, 18, std::string("2026-01-01"), std::nullopt},
                                                 {"p", 10, 20, std::string("2026-06-01"), std::nullopt}};
  // Both rows cover 1 July; order 5 beats order 10, so the rate is 18 even though the other row
  // started later.
  EXPECT_EQ(gecerliTarihliKural("p", sirali, "2026-07-01")->oran, 18);
}

TEST(VergiTakvimi, RatesTable) {
  EXPECT_EQ(oranEtiketi("KDV %10", 10), "KDV %10");
  EXPECT_EQ(oranEtiketi("İndirimli", 1), "İndirimli (%1)");
  // "%1" is the beginning of "%10", so a plain substring search would take this name as already
  // carrying its rate.
  EXPECT_EQ(oranEtiketi("KDV %10", 1), "KDV %10 (%1)");

  struct K {
    const char* kod;
    const char* hata;
  };
  // One stored code is in lower case, so a typed "KDV20" clashes only if both sides are raised to
  // upper case. "KDV1" is merely the start of "KDV10" and stays free.
  const std::vector<std::string> mevcut = {"KDV10", "kdv20"};
  const K kodlar[] = {{"", "Kod gerekli"}, {"   ", "Kod gerekli"}, {" kdv10 ", "Bu kod kullanılıyor"},
                      {"KDV20", "Bu kod kullanılıyor"}, {"KDV1", ""}};
  for (const auto& k : kodlar) EXPECT_EQ(oranKoduHatasi(k.kod, mevcut), k.hata) << k.kod;
  EXPECT_EQ(oranKodu(" kdv1 "), "KDV1");

  // "101" is refused for its value and "0100" for its four digits, although it would read as 100.
  const std::pair<const char*, std::optional<int64_t>> yuzdeler[] = {
      {"0", 0}, {"100", 100}, {" 18 ", 18}, {"101", std::nullopt}, {"0100", std::nullopt}, {"-1", std::nullopt},
      {"1,5", std::nullopt}, {"", std::nullopt}};
  for (const auto& [m, v] : yuzdeler) EXPECT_EQ(oranYuzdesi(m), v) << m;
}

}  // namespace
}  // namespace tabvela::data::katalog
