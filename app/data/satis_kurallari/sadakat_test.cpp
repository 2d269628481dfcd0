// Stamp loyalty: the campaign's field rules, the header check box over the
// products shown (writing only the marks that change) and the balance.
#include "app/data/satis_kurallari/sadakat.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace tabvela::data::satis_kurallari {
namespace {

TEST(Sadakat, CampaignRules) {
  // Each row pairs a campaign with the exact messages expected for it; an empty text means that
  // field is accepted.
  struct D {
    SadakatKampanya k;
    const char *ad, *hedef, *bitis;
  };
  // A name of one space counts as missing, and a target of 0 is below the least value of 1. Equal
  // start and end days pass; the end is refused only when it lies before a start, so an end with
  // no start passes too.
  const D durumlar[] = {
      {{.ad = "10 kahve 1 bedava"}, "", "", ""},
      {{.ad = " ", .hedef = 0}, "Kampanya adı gerekli.", "En az 1 olmalı.", ""},
      {{.ad = "Tek gün", .baslangicGun = "2026-05-01", .bitisGun = "2026-05-01"}, "", "", ""},
      {{.ad = "Ters", .baslangicGun = "2026-05-02", .bitisGun = "2026-05-01"}, "", "", "Bitiş tarihi başlangıçtan önce olamaz."},
      {{.ad = "Açık uç", .bitisGun = "2026-05-01"}, "", "", ""},
  };
  for (const auto& d : durumlar) {
    const auto h = kampanyaHatalari(d.k);
    EXPECT_EQ(h.ad, d.ad) << d.k.ad;
    EXPECT_EQ(h.hedef, d.hedef) << d.k.ad;
    EXPECT_EQ(h.bitis, d.bitis) << d.k.ad;
  }
}

TEST(Sadakat, HeaderMarksTheShownProductsAndWritesOnlyChanges) {
  struct D {
    const char* ne;
    std::vector<DamgaUrunu> gorunen;
    BaslikDurumu durum;
    std::vector<std::string> yazilan;
    bool deger;
  };
  // In the mixed row a is already marked, so the press yields only b and c. With nothing shown the
  // state is Bos and deger is true, but the id list is empty, so nothing would be written.
  const D durumlar[] = {
      {"none marked: mark all", {{"a", false}, {"b", false}}, BaslikDurumu::Bos, {"a", "b"}, true},
      {"some marked: mark the rest only", {{"a", true}, {"b", false}, {"c", false}}, BaslikDurumu::Kismi, {"b", "c"}, true},
      {"all marked: unmark them", {{"a", true}, {"b", true}}, BaslikDurumu::Tam, {"a", "b"}, false},
      {"nothing shown", {}, BaslikDurumu::Bos, {}, true},
  };
  for (const auto& d : durumlar) {
    EXPECT_EQ(baslikDurumu(d.gorunen), d.durum) << d.ne;
    const TopluDegisim t = baslikBasimi(d.gorunen);
    EXPECT_EQ(t.idler, d.yazilan) << d.ne;
    EXPECT_EQ(t.deger, d.deger) << d.ne;
  }
}

TEST(Sadakat, Balance) {
  using nlohmann::json;
  // The target itself is enough: 10 of 10 is ready, 9 of 10 is not.
  const auto b = sadakatBakiyesi(json::parse(R"([{"bakiye": 10, "hedef": 10}])"));
  EXPECT_TRUE(b.odulHazir);
  const auto az = sadakatBakiyesi(json::parse(R"([{"bakiye": 9, "hedef": 10}])"));
  EXPECT_FALSE(az.odulHazir);
  // No movements and no campaign: 0 and no reward.
  const auto bos = sadakatBakiyesi(json::parse(R"([{"bakiye": 0, "hedef": 0}])"));
  // 0 has reached 0, so comparing the two numbers alone would grant a reward; a target of 0 has to
  // be ruled out separately.
  EXPECT_EQ(bos.bakiye, 0);
  EXPECT_FALSE(bos.odulHazir);
  // A result with no rows has to give no reward as well.
  EXPECT_FALSE(sadakatBakiyesi(json::array()).odulHazir);
}

}  // namespace
}  // namespace tabvela::data::satis_kurallari
