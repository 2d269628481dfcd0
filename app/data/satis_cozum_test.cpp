/*
 * Checks the sale resolver against small tables of rows built in memory, with fixed days instead
 * of the clock. Two tests loop over case tables that share one set of source rows, so changing a
 * source row can affect several cases at once. The others check single calls for the licence, the
 * lookup by id, the VAT arithmetic and the snapshot filter.
 */
#include "app/data/satis_cozum.h"

#include <gtest/gtest.h>

namespace tabvela::data {
namespace {

TEST(ProfilOranlari, DatedRulesByOrderThenLaterStartElseUndatedElseOwnRate) {
  const std::vector<VergiProfiliSatiri> profiller = {{"p1", 18}, {"p2", 18}, {"p3", 18}, {"p4", 1}};
  // p1 has a dated rule over an undated one, p2 overlapping rules of different sira, p3 equal sira
  // with different starts, and p4 none.
  const std::vector<VergiKuraliSatiri> kurallar = {
      {"p1", 1, 8, "2026-01-01 00:00:00", "2026-01-31T21:00:00Z"},
      {"p1", 5, 10, std::nullopt, std::nullopt},
      {"p2", 2, 1, "2026-01-01", std::nullopt},
      {"p2", 1, 20, std::nullopt, "2026-12-31"},
      {"p3", 1, 8, "2026-01-01", std::nullopt},
      {"p3", 1, 9, "2026-01-10", std::nullopt},
  };
  struct D { const char* gun; int64_t p1, p2, p3; };
  // For p2, sira 1 wins through 2026-12-31 although sira 2 is listed first; once it has ended the
  // rate becomes 1. On 2025-12-31 p1 takes 10 from its undated rule, while p3, which has none,
  // shows its own 18.
  const D durumlar[] = {
      {"2026-01-15", 8, 20, 9},
      {"2026-01-31", 8, 20, 9},   // the end's date part is inclusive
      {"2026-02-01", 10, 20, 9},
      {"2027-01-01", 10, 1, 9},
      {"2025-12-31", 10, 20, 18},  // no rule applies: the profile's own rate
  };
  for (const auto& d : durumlar) {
    const auto o = profilOranlariCoz(profiller, kurallar, d.gun);
    EXPECT_EQ(o.at("p1"), d.p1) << d.gun;
    EXPECT_EQ(o.at("p2"), d.p2) << d.gun;
    EXPECT_EQ(o.at("p3"), d.p3) << d.gun;
    EXPECT_EQ(o.at("p4"), 1);
  }
}

TEST(SatisCozumle, RateStationAndCentre) {
  auto k = bosCozumKaynak();
  // p0 has a rate of 0 and g2 has no profile, so both end at the product's own rate.
  k.vergi = vergiKaynagiKur({{"p10", 10}, {"p0", 0}}, {{"g1", "p10"}, {"g2", std::nullopt}}, "indirimli");
  // The cases rely on these links: the one of u-kendi is secondary, the one of u-silik names a
  // centre that is not listed, and g2 stores its secondary link before its primary one.
  k.merkez = merkezKaynagiKur({{"u-kendi", "m2", true}, {"u-yok", "m1", false}, {"u-silik", "m-yok", false}},
                              {{"g1", "m1", false}, {"g1", "m3", true}, {"g2", "m3", true}, {"g2", "m1", false}},
                              {{"m1", "Mutfak", "#f00"}, {"m2", "Bar", std::nullopt}, {"m3", "Tatlı", std::nullopt}});
  struct D {
    const char* ad;
    CozumUrun u;
    int64_t kdv;
    const char* istasyon;
    std::optional<std::string> merkez;
    const char* etiket;
  };
  // In the group case the own rate of 1 loses to 10 from p10, and centres m1 and m3 give the label
  // Mutfak +1. u-yok has a link to m1 that both the station yok and the flag must hide, while its
  // tax still resolves.
  const D durumlar[] = {
      {"no profile, own rate", {"u1", std::nullopt, 1, std::nullopt, std::nullopt, false}, 1, "mutfak", std::nullopt, "Atanmamış"},
      {"missing rate", {"u1", "bar", std::nullopt, std::nullopt, std::nullopt, false}, 10, "bar", std::nullopt, "Atanmamış"},
      {"group lends profile and centres", {"u2", std::nullopt, 1, "g1", std::nullopt, false}, 10, "mutfak", "m1", "Mutfak +1"},
      {"zero-rate profile falls back", {"u3", std::nullopt, 8, std::nullopt, "p0", false}, 8, "mutfak", std::nullopt, "Atanmamış"},
      {"own secondary beats group primary", {"u-kendi", std::nullopt, 8, "g1", std::nullopt, false}, 10, "mutfak", "m2", "Bar"},
      {"primary before secondary", {"u4", std::nullopt, 8, "g2", std::nullopt, false}, 8, "mutfak", "m1", "Mutfak +1"},
      {"station yok ignores links", {"u-yok", "yok", 8, "g1", std::nullopt, false}, 10, "yok", std::nullopt, "Hazırlık gerekmez"},
      {"no preparation flag", {"u-yok", "mutfak", 8, std::nullopt, std::nullopt, true}, 8, "yok", std::nullopt, "Hazırlık gerekmez"},
      {"link to unknown centre dropped", {"u-silik", std::nullopt, 8, std::nullopt, std::nullopt, false}, 8, "mutfak", std::nullopt, "Atanmamış"},
  };
  for (const auto& d : durumlar) {
    const auto c = satisCozumle(d.u, k);
    EXPECT_EQ(c.kdvOrani, d.kdv) << d.ad;
    EXPECT_EQ(c.prepStation, d.istasyon) << d.ad;
    EXPECT_EQ(c.merkezId, d.merkez) << d.ad;
    EXPECT_EQ(urunMerkezEtiketi(d.u, k).metin, d.etiket) << d.ad;
  }
  // The label's colour comes from the first centre, m1.
  EXPECT_EQ(urunMerkezEtiketi({"u2", std::nullopt, 1, "g1", std::nullopt, false}, k).renk, "#f00");
  // Just a is counted: b needs no preparation and c gets its centres through g1.
  EXPECT_EQ(merkezsizUrunler({{"a", std::nullopt, 1, std::nullopt, std::nullopt, false},
                              {"b", "yok", 1, std::nullopt, std::nullopt, false},
                              {"c", std::nullopt, 1, "g1", std::nullopt, false}}, k).size(), 1u);
}

TEST(SatisCozumle, GeneralLicenceAndLookupById) {
  auto k = bosCozumKaynak();
  k.vergi = vergiKaynagiKur({{"p10", 10}}, {}, "genel");
  EXPECT_EQ(vergiOraniCoz({"u", std::nullopt, 1, std::nullopt, std::nullopt, false}, k.vergi), 20);
  EXPECT_EQ(vergiOraniCoz({"u", std::nullopt, 1, std::nullopt, "p10", false}, k.vergi), 10);
  EXPECT_EQ(ruhsatCoz(std::nullopt).tur, "indirimli");
  // An unknown licence text counts as undeclared, like a missing one.
  EXPECT_FALSE(ruhsatCoz("karma").beyanli);
  EXPECT_TRUE(ruhsatCoz("genel").beyanli);

  // Back to the reduced licence, so that the rate of 1 from yedek can show; under genel the result
  // would be 20.
  k.vergi.ruhsat = "indirimli";
  // u1 is known but has neither station nor rate, so both must come from yedek.
  k.urunler["u1"] = {"u1", std::nullopt, std::nullopt, std::nullopt, std::nullopt, false};
  const CozumUrun yedek{"u1", "bar", 1, std::nullopt, std::nullopt, false};
  const auto c = satisCozumleId("u1", yedek, k);
  EXPECT_EQ(c.prepStation, "bar");
  EXPECT_EQ(c.kdvOrani, 1);
  EXPECT_EQ(satisCozumleId("bilinmeyen", yedek, k).prepStation, "bar");
}

TEST(Kdv, RateAndContainedVat) {
  EXPECT_EQ(kalemKdvOrani(std::nullopt), 10);
  EXPECT_EQ(kalemKdvOrani(0), 10);
  EXPECT_EQ(kalemKdvOrani(1), 1);
  EXPECT_EQ(icindekiKdv(11000, 10), 1000);
  EXPECT_EQ(icindekiKdv(12000, 20), 2000);
  // The net of 0.83 rounds to 1, which leaves no VAT.
  EXPECT_EQ(icindekiKdv(1, 20), 0);
  EXPECT_EQ(icindekiKdv(-11000, 10), -1000);
}

TEST(MerkezSnapshot, CentreLinesAndAcceptedCentrelessOnes) {
  struct K { int no; std::optional<std::string> merkezId; };
  const std::vector<K> kalemler = {{1, "m1"}, {2, "m2"}, {3, std::nullopt}, {4, std::nullopt}};
  // The empty predicate is not reached, because all lines are returned when no centre is given.
  EXPECT_EQ(merkezSnapshotSuzgeci<K>(kalemler, std::nullopt, nullptr).size(), 4u);
  const auto s = merkezSnapshotSuzgeci<K>(kalemler, std::string("m1"), [](const K& k) { return k.no == 4; });
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0].no, 1);
  EXPECT_EQ(s[1].no, 4);
}

}  // namespace
}  // namespace tabvela::data
