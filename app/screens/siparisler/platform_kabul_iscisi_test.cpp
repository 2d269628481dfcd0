/*
 * Checks which platform orders the import would take, using the selection function alone, without
 * the component or any write. Each table entry breaks at most one condition of an order that would
 * otherwise be taken, so a failure points to the rule behind it. All entries run with the same
 * product list and the same set of started ids.
 */
#include "app/screens/siparisler/platform_kabul_iscisi.h"

#include <gtest/gtest.h>

#include <memory>

namespace tabvela::screens::siparisler {
namespace {

using data::Deger;
using data::Satir;

// Values follow the order of the column list, which all rows share. A null text becomes an empty
// value, the way a missing acceptance or platform state appears in a row; kalemSayisi is always
// present.
Satir siparis(const char* id, const char* kabulAt, int64_t kalemSayisi, const char* disDurum, const char* kalemler) {
  static const auto kolonlar = std::make_shared<const std::vector<std::string>>(
      std::vector<std::string>{"id", "kabul_at", "kalem_sayisi", "dis_durum", "kalemler"});
  auto m = [](const char* s) { return s ? Deger(std::string(s)) : Deger(); };
  return Satir(kolonlar, {m(id), m(kabulAt), Deger(kalemSayisi), m(disDurum), m(kalemler)});
}

TEST(PlatformKabulIscisi, ImportsOnlyAcceptedLinelessOrdersWhoseProductsAreAllHere) {
  // Item p1 with option p2: both ids must be known, so this one text also covers the products of
  // options.
  const char* burger = R"([{"sira":0,"product_id":"p1","urun_ad":"Burger","birim_fiyat":100,"miktar":1,
                            "cocuklar":[{"product_id":"p2","urun_ad":"Sos","birim_fiyat":5}]}])";
  const char* eksikSecenek = R"([{"sira":0,"product_id":"p1","miktar":1,"cocuklar":[{"product_id":"p9"}]}])";
  const char* eslesmemis = R"([{"sira":0,"product_id":null,"urun_ad":"?","miktar":1}])";
  // The text in ad is printed with a failed expectation and names the case.
  const struct {
    const char* ad;
    Satir s;
    bool aktarilir;
  } durumlar[] = {
      {"accepted, no lines, products here", siparis("a", "2026-12-18T08:00:00Z", 0, "Picking", burger), true},
      {"still waiting for acceptance", siparis("b", nullptr, 0, nullptr, burger), false},
      {"bill already has a line", siparis("c", "2026-12-18T08:00:00Z", 1, nullptr, burger), false},
      {"cancelled on the platform", siparis("d", "2026-12-18T08:00:00Z", 0, "Cancelled", burger), false},
      {"not supplied on the platform", siparis("e", "2026-12-18T08:00:00Z", 0, "UnSupplied", burger), false},
      {"started before on this page", siparis("f", "2026-12-18T08:00:00Z", 0, nullptr, burger), false},
      {"an option's product not synced yet", siparis("g", "2026-12-18T08:00:00Z", 0, nullptr, eksikSecenek), false},
      {"no product matched at all", siparis("h", "2026-12-18T08:00:00Z", 0, nullptr, eslesmemis), false},
      {"items that do not parse", siparis("i", "2026-12-18T08:00:00Z", 0, nullptr, "[{"), false},
  };
  // Only p1 and p2 are known at first. The option p9 is missing, which is what holds back order g.
  std::map<std::string, data::CozumUrun> urunler;
  urunler["p1"] = {"p1", std::nullopt, std::nullopt, std::nullopt, std::nullopt, false};
  urunler["p2"] = {"p2", std::nullopt, std::nullopt, std::nullopt, std::nullopt, false};
  for (const auto& d : durumlar) {
    // Only f counts as started, so the set affects that one case. Each order is tested alone, so
    // the result has either one entry or none.
    const auto r = aktarilacakSiparisler({d.s}, {"f"}, urunler);
    EXPECT_EQ(r.size(), d.aktarilir ? 1u : 0u) << d.ad;
  }
  // The missing product arrives: the order is taken on the next pass.
  urunler["p9"] = {"p9", std::nullopt, std::nullopt, std::nullopt, std::nullopt, false};
  // Index 6 is order g; a case inserted before it would shift this index.
  EXPECT_EQ(aktarilacakSiparisler({durumlar[6].s}, {}, urunler).size(), 1u);
}

}  // namespace
}  // namespace tabvela::screens::siparisler
