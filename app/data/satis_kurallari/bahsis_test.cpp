// Tip entitlement per pool mode against a fixture of clock events: the
// largest-remainder split, a day with one worker, days without workers, a
// shift across midnight and a forgotten clock-out; and which payouts can be
// reversed.
#include "app/data/satis_kurallari/bahsis.h"

#include <gtest/gtest.h>

#include "app/base/tarih.h"
#include "app/data/cevrimici/satir_bicimi.h"

namespace tabvela::data::satis_kurallari {
namespace {

using Hak = std::map<std::string, int64_t>;

base::ZamanMs saat(int gun, int s, int dk = 0) { return base::yerelZaman(2026, 3, gun, s, dk); }
const std::string G1 = "2026-03-01", G2 = "2026-03-02";

// The fixture: a, b, c clock in and out on 1 March; a forgets to clock out
// on 2 March; c works across the midnight into the 2nd.
std::vector<MesaiOlayi> olaylar() {
  return {
      {"a", "giris", saat(1, 9)},  {"a", "cikis", saat(1, 10)},      // 60 min
      {"b", "giris", saat(1, 9)},  {"b", "cikis", saat(1, 11)},      // 120 min
      {"c", "giris", saat(1, 12)}, {"c", "cikis", saat(1, 14)},      // 120 min
      {"c", "giris", saat(1, 23)}, {"c", "cikis", saat(2, 1)},       // starts on the 1st: counts for the 1st
      {"a", "giris", saat(2, 9)},                                    // never clocked out: runs until now
      {"b", "giris", saat(2, 9)},  {"b", "cikis", saat(2, 10)},      // 60 min
  };
}

TEST(Bahsis, WorkPeriodsPairEventsAndAnOpenOneRunsUntilNow) {
  const auto d = calismaDonemleri(olaylar(), saat(2, 15));
  ASSERT_EQ(d.size(), 6u);
  const CalismaDonemi& unutulan = d[1];  // a's second
  EXPECT_EQ(unutulan.userId, "a");
  EXPECT_EQ((unutulan.bit - unutulan.bas) / 60000, 6 * 60);
  // An "out" without an "in" makes nothing; an "in" over an open one closes it there.
  const auto x = calismaDonemleri({{"z", "cikis", saat(1, 8)}, {"z", "giris", saat(1, 9)}, {"z", "giris", saat(1, 12)},
                                   {"z", "cikis", saat(1, 13)}},
                                  saat(1, 20));
  ASSERT_EQ(x.size(), 2u);
  EXPECT_EQ((x[0].bit - x[0].bas) / 60000, 180);
  EXPECT_EQ((x[1].bit - x[1].bas) / 60000, 60);
}

TEST(Bahsis, EntitlementPerPoolMode) {
  const auto donem = calismaDonemleri(olaylar(), saat(2, 15));
  struct D {
    const char* ne;
    const char* kip;
    std::vector<GunlukBahsis> gunluk;
    std::vector<CalismaDonemi> donemler;
    Hak beklenen;
  };
  const D durumlar[] = {
      {"individual: each row to its waiter, rows without one to nobody", "yok",
       {{G1, "a", 500}, {G1, std::nullopt, 300}, {G2, "a", 100}, {G2, "b", 200}}, donem, {{"a", 600}, {"b", 200}}},
      // 1st: a, b, c worked (c twice, still one weight).
      {"equal: 100 over three, the first in order takes the extra unit", "esit", {{G1, "a", 60}, {G1, std::nullopt, 40}},
       donem, {{"a", 34}, {"b", 33}, {"c", 33}}},
      {"by minutes: 1000 over 60, 120, 120", "saat", {{G1, "a", 1000}},
       {{"a", saat(1, 9), saat(1, 10)}, {"b", saat(1, 9), saat(1, 11)}, {"c", saat(1, 12), saat(1, 14)}},
       {{"a", 200}, {"b", 400}, {"c", 400}}},
      {"by minutes: leftover units to the largest fractions", "saat", {{G1, "a", 7}},
       {{"a", saat(1, 9), saat(1, 9, 50)}, {"b", saat(1, 9), saat(1, 9, 30)}, {"c", saat(1, 9), saat(1, 9, 20)}},
       {{"a", 4}, {"b", 2}, {"c", 1}}},
      {"by minutes, all zero: one each", "saat", {{G1, "a", 10}},
       {{"a", saat(1, 9), saat(1, 9)}, {"b", saat(1, 9), saat(1, 9)}}, {{"a", 5}, {"b", 5}}},
      {"a day with one worker takes it all", "saat", {{G1, std::nullopt, 999}}, {{"b", saat(1, 9), saat(1, 17)}},
       {{"b", 999}}},
      {"a forgotten clock-out still counts its minutes till now", "saat", {{G2, "b", 700}}, donem,
       {{"a", 600}, {"b", 100}}},
      {"no worker: the waiters named on the day's rows, one each", "esit", {{"2026-03-05", "a", 5}, {"2026-03-05", "b", 4}},
       donem, {{"a", 5}, {"b", 4}}},
      {"no worker and no waiter: nobody is credited", "esit", {{"2026-03-05", std::nullopt, 500}}, donem, {}},
  };
  for (const auto& d : durumlar) {
    const Hak h = hakEdilen(d.kip, d.gunluk, d.donemler);
    Hak dolu;
    for (const auto& [k, v] : h)
      if (v != 0) dolu[k] = v;
    EXPECT_EQ(dolu, d.beklenen) << d.ne;
    int64_t gunToplami = 0, pay = 0;
    for (const auto& g : d.gunluk) gunToplami += g.toplam;
    for (const auto& [k, v] : h) pay += v;
    if (!d.beklenen.empty() && std::string(d.kip) != "yok") EXPECT_EQ(pay, gunToplami) << d.ne;
  }
}

TEST(Bahsis, AReversalIsPossibleOnceAndNeverOfAReversal) {
  const std::vector<BahsisOdemesi> hepsi = {
      {"p1", "a", "nakit", 5000, std::nullopt},
      {"p2", "a", "nakit", -5000, std::string("p1")},
      {"p3", "a", "banka", 2000, std::nullopt},
  };
  EXPECT_FALSE(odemeGeriAlinabilir(hepsi[0], hepsi));  // already reversed
  EXPECT_FALSE(odemeGeriAlinabilir(hepsi[1], hepsi));  // a reversal
  EXPECT_TRUE(odemeGeriAlinabilir(hepsi[2], hepsi));
  EXPECT_STREQ(std::string(havuzAdi("saat")).c_str(), "Çalışılan saate göre");
}

// Balances: the individual mode keeps the backend's remaining; the pool modes
// recompute it from the shares; zero rows drop out, an overpaid member stays
// (negative), the largest remaining comes first and unnamed members get the
// staff list's name.
TEST(Bahsis, BalanceLinesPerMode) {
  const Satirlar bakiye = cevrimici::satirlaraCevir(
      std::string(R"([{"garson_user":"a","ad":"Ayşe","toplanan":500,"odenen":200,"kalan":300},
                      {"garson_user":"b","ad":"Berk","toplanan":100,"odenen":100,"kalan":0},
                      {"garson_user":"c","ad":"Cem","toplanan":0,"odenen":50,"kalan":-50}])"),
      cevrimici::kolonlar("garson_user, ad, toplanan=0, odenen=0, kalan=0"));
  auto ozet = [](const std::vector<BahsisBakiyeSatiri>& l) {
    std::vector<std::string> s;
    for (const auto& b : l) s.push_back(b.garsonUser + ":" + b.ad + ":" + std::to_string(b.hakEdilen) + "/" +
                                        std::to_string(b.odenen) + "/" + std::to_string(b.kalan));
    return s;
  };
  EXPECT_EQ(ozet(bakiyeSatirlari("yok", bakiye, {}, {})),
            (std::vector<std::string>{"a:Ayşe:500/200/300", "c:Cem:0/50/-50"}));
  EXPECT_EQ(ozet(bakiyeSatirlari("esit", bakiye, Hak{{"a", 200}, {"b", 150}, {"d", 400}}, {{"d", "Deniz"}})),
            (std::vector<std::string>{"d:Deniz:400/0/400", "b:Berk:150/100/50", "c:Cem:0/50/-50"}));
}

TEST(Bahsis, Initials) {
  const std::vector<std::pair<std::string, std::string>> durumlar = {
      {"Ayşe Nur Kaya", "AK"}, {"mehmet", "ME"}, {"ilker çınar", "İÇ"}, {"  ılgın  ", "IL"}, {"", "?"}, {"Ş", "Ş"}};
  for (const auto& [ad, beklenen] : durumlar) EXPECT_EQ(basHarfler(ad), beklenen) << ad;
}

}  // namespace
}  // namespace tabvela::data::satis_kurallari
