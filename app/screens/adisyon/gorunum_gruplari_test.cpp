// The bill's views: by seat (shared first, then seats ascending, amounts with
// complimentary rows at 0) and by course (ascending, "Sırasız" without a
// band, each band's state, the arrow on the lowest course that can be fired).
#include "app/screens/adisyon/gorunum_gruplari.h"

#include <gtest/gtest.h>

#include "app/screens/adisyon/test_kalemleri.h"

namespace tabvela::screens::adisyon {
namespace {

using test::duz;

std::string ozet(const std::vector<SatirGrubu>& gruplar, const std::vector<GorunumSatiri>& satirlar) {
  std::string o;
  for (const auto& g : gruplar) {
    o += "[" + g.bant + " " + std::to_string(g.tutar) + ":";
    for (size_t i : g.satirlar) o += " " + satirlar[i].ad;
    o += "]";
  }
  return o;
}

TEST(GorunumGruplari, BySeat) {
  const auto satirlar = gorunumSatirlari({
      duz("a", "cay", 2500, {{"koltuk", int64_t{2}}}),
      duz("b", "su", 1000),
      duz("c", "kola", 4000, {{"koltuk", int64_t{1}}, {"iskonto_kurus", int64_t{500}}}),
      duz("d", "tatli", 6000, {{"koltuk", int64_t{2}}, {"ikram", int64_t{1}}}),
      duz("e", "cay", 2500, {{"koltuk", int64_t{12}}}),
  });
  EXPECT_EQ(ozet(koltugaGore(satirlar), satirlar),
            "[ORTAK 1000: su][KOLTUK 1 3500: kola][KOLTUK 2 2500: cay tatli][KOLTUK 12 2500: cay]")
      << "seats sort as numbers; a discount lowers, a complimentary row adds nothing";
}

TEST(GorunumGruplari, ByCourse) {
  const test::Kolonlar gitti = {{"gonderildi_at", "2026-12-15 12:00:00"}};
  auto sira = [](int64_t n, test::Kolonlar k = {}) {
    k.emplace_back("servis_sira", n);
    return k;
  };
  auto ek = [](test::Kolonlar a, const test::Kolonlar& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const std::vector<data::adisyon::TabKalemi> kalemler = {
      duz("a", "corba", 3000, sira(1, ek(gitti, {{"hazirla_at", "2026-12-15 12:01:00"}}))),  // in the kitchen
      duz("b", "kebap", 9000, sira(2, gitti)),                                               // sent, waiting
      duz("c", "tatli", 5000, sira(3, gitti)),                                               // sent, waiting
      duz("d", "su", 1000),                                                                  // no course, unsent
      duz("e", "salata", 4000, sira(4)),                                                     // not sent yet
      duz("f", "kahve", 2500, sira(5, ek(gitti, {{"durum", "hazir"}}))),                     // ready
  };
  const auto satirlar = gorunumSatirlari(kalemler);
  const auto g = sirayaGore(satirlar, kalemler);
  ASSERT_EQ(g.size(), 6u);
  struct Beklenen {
    const char* bant;
    data::SiraDurumu durum;
    bool hazirlanabilir, ok;
    size_t gonderilmemis;
  } beklenen[] = {
      {"", data::SiraDurumu::Gonderilmedi, false, false, 1},  // "Sırasız" first, without a band
      {"1. SIRA", data::SiraDurumu::Mutfakta, false, false, 0},
      {"2. SIRA", data::SiraDurumu::Sirada, true, true, 0},  // the lowest waiting course gets the arrow
      {"3. SIRA", data::SiraDurumu::Sirada, true, false, 0},
      {"4. SIRA", data::SiraDurumu::Gonderilmedi, false, false, 1},
      {"5. SIRA", data::SiraDurumu::Hazir, false, false, 0},
  };
  for (size_t i = 0; i < g.size(); ++i) {
    EXPECT_EQ(g[i].bant, beklenen[i].bant) << i;
    EXPECT_EQ(g[i].durum, beklenen[i].durum) << i;
    EXPECT_EQ(g[i].hazirlanabilir, beklenen[i].hazirlanabilir) << i;
    EXPECT_EQ(g[i].ok, beklenen[i].ok) << i;
    EXPECT_EQ(g[i].gonderilmemisKalemler.size(), beklenen[i].gonderilmemis) << i;
  }
  EXPECT_EQ(siraDurumMetni(g[1].durum), "Mutfakta");
  EXPECT_EQ(siraDurumMetni(g[0].durum), "Henüz kaydedilmedi");
}

TEST(GorunumGruplari, OfferedViews) {
  using G = AdisyonGorunumu;
  struct Durum {
    bool sira, koltuk;
    std::optional<G> secilen;
    std::vector<G> secenekler;
    G gecerli;
  } durumlar[] = {
      {false, false, std::nullopt, {G::Sirayla}, G::Sirayla},
      {true, false, std::nullopt, {G::SirayaGore, G::Sirayla}, G::SirayaGore},
      {true, true, G::KoltugaGore, {G::SirayaGore, G::Sirayla, G::KoltugaGore}, G::KoltugaGore},
      {false, true, std::nullopt, {G::Sirayla, G::KoltugaGore}, G::Sirayla},
      // A view no longer offered (the seats are gone) falls back to the default.
      {true, false, G::KoltugaGore, {G::SirayaGore, G::Sirayla}, G::SirayaGore},
  };
  for (const auto& d : durumlar) {
    EXPECT_EQ(gorunumSecenekleri(d.sira, d.koltuk), d.secenekler);
    EXPECT_EQ(gecerliGorunum(d.secilen, d.sira, d.koltuk), d.gecerli);
  }
}

}  // namespace
}  // namespace tabvela::screens::adisyon
