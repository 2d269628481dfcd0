// The selection mode over a mixed bill: unsent and sent rows, a
// complimentary row, a row cancelled meanwhile, a combo and seats.
#include "app/screens/adisyon/secim_modu.h"

#include <gtest/gtest.h>

#include "app/screens/adisyon/test_kalemleri.h"

namespace tabvela::screens::adisyon {
namespace {

using test::duz;
using test::Kolonlar;

const Kolonlar GITTI = {{"gonderildi_at", "2026-12-15 12:00:00"}, {"durum", "hazirlaniyor"}};

// Çay ×2 unsent (seat 1), Tost sent (seat 1), Su complimentary and unsent
// (shared), a sent combo of two parts.
std::vector<GorunumSatiri> karisik() {
  auto gitti = [](Kolonlar k) {
    k.insert(k.end(), GITTI.begin(), GITTI.end());
    return k;
  };
  return gorunumSatirlari({
      duz("c1", "cay", 2500, {{"koltuk", int64_t{1}}}),
      duz("c2", "cay", 2500, {{"koltuk", int64_t{1}}}),
      duz("t1", "tost", 6000, gitti({{"koltuk", int64_t{1}}})),
      duz("s1", "su", 1000, {{"ikram", int64_t{1}}}),
      duz("m1", "menu", 0, gitti({{"combo_ad", "Menü"}})),
      duz("m2", "kofte", 9000, gitti({{"combo_ad", "Menü"}, {"combo_parent_id", "m1"}})),
      duz("m3", "ayran", 1000, gitti({{"combo_ad", "Menü"}, {"combo_parent_id", "m1"}})),
  });
}

TEST(SecimModu, CancelIsRefusedAsAWholeWhenAnyRowNeedsTheRight) {
  const auto satirlar = karisik();
  ASSERT_EQ(satirlar.size(), 4u);
  struct Durum {
    const char* ad;
    std::set<std::string> secili;
    bool geriAl, iptal;
    std::string ret;  // the refusal's message, or "" when allowed
    std::vector<int64_t> tutarlar;
  } durumlar[] = {
      {"unsent rows with take-back only", {"c1", "s1"}, true, false, "", {5000, 0}},
      {"a sent row among them without cancel", {"c1", "t1"}, true, false,
       "Mutfağa/bara düşmüş kalemi yalnız yetkili iptal edebilir. Yöneticini çağır.", {}},
      {"a sent combo names the combo", {"m1"}, true, false,
       "Mutfağa/bara düşmüş menüyü yalnız yetkili iptal edebilir. Yöneticini çağır.", {}},
      {"cancel covers every row", {"c1", "t1", "s1", "m1"}, false, true, "", {5000, 6000, 0, 10000}},
      {"a row cancelled meanwhile drops out", {"gone", "t1"}, false, true, "", {6000}},
  };
  for (const auto& d : durumlar) {
    const auto r = secimIptali(seciliSatirlar(satirlar, d.secili), false, d.geriAl, d.iptal);
    EXPECT_EQ(r.ret ? r.ret->mesaj : "", d.ret) << d.ad;
    std::vector<int64_t> tutarlar;
    for (const auto& s : r.satirlar) tutarlar.push_back(s.ozet.tutar);
    EXPECT_EQ(tutarlar, d.tutarlar) << d.ad;
  }
  // Every line of the combo goes with it.
  const auto kombo = secimIptali(seciliSatirlar(satirlar, {"m1"}), false, false, true);
  ASSERT_EQ(kombo.satirlar.size(), 1u);
  EXPECT_EQ(kombo.satirlar[0].ids, (std::vector<std::string>{"m1", "m2", "m3"}));
}

TEST(SecimModu, ComplimentaryLeavesOutClosedProductsAndAlreadyComplimentaryRows) {
  const auto satirlar = karisik();
  const UrunKuraliBul urun = [](const std::optional<std::string>& id) {
    return UrunKurali{.ikramEdilebilir = id != std::optional<std::string>("tost")};
  };
  const auto a = ikramAdaylari(seciliSatirlar(satirlar, {"c1", "t1", "s1", "m1"}), urun);
  EXPECT_EQ(a.kapali, 1);
  ASSERT_EQ(a.satirlar.size(), 3u);

  struct Durum {
    const char* ad;
    std::map<std::string, int64_t> adetler;
    std::vector<std::string> kalemler;
    int64_t tutar;
    std::string ozet;
  } durumlar[] = {
      {"whole rows", {}, {"c1", "c2", "m1", "m2", "m3"}, 15000, "2 cay · 1 menu"},
      {"the last unit of a row", {{"c1", 1}}, {"c2", "m1", "m2", "m3"}, 12500, "1 cay · 1 menu"},
      {"a combo is never split", {{"c1", 0}, {"m1", 0}}, {"m1", "m2", "m3"}, 10000, "1 menu"},
  };
  for (const auto& d : durumlar) {
    const auto r = ikramSecimi(a.satirlar, d.adetler);
    EXPECT_EQ(r.kalemIdleri, d.kalemler) << d.ad;
    EXPECT_EQ(r.tutar, d.tutar) << d.ad;
    EXPECT_EQ(r.ozet, d.ozet) << d.ad;
  }
}

TEST(SecimModu, TheSeatIsMarkedOnlyWhenEverySelectedRowSharesIt) {
  const auto satirlar = karisik();
  struct Durum {
    std::set<std::string> secili;
    std::optional<int64_t> koltuk;
    bool ortak;
  } durumlar[] = {
      {{"c1", "t1"}, 1, false},
      {{"c1", "s1"}, std::nullopt, false},
      {{"s1", "m1"}, std::nullopt, true},
      {{}, std::nullopt, false},
  };
  for (const auto& d : durumlar) {
    const auto o = ortakKoltuk(seciliSatirlar(satirlar, d.secili));
    EXPECT_EQ(o.koltuk, d.koltuk);
    EXPECT_EQ(o.ortak, d.ortak);
  }
  EXPECT_EQ(secimKalemleri(seciliSatirlar(satirlar, {"t1", "c1"})), (std::vector<std::string>{"c1", "c2", "t1"}));
}

}  // namespace
}  // namespace tabvela::screens::adisyon
