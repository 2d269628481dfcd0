// Backend-only polled reads as rows: the stored copy and each answer read
// through the declared columns (a missing key as its default), an answer of
// another shape as no rows, the same rows kept while the answer is unchanged,
// and the value readers' strictness about types.
#include "app/data/cevrimici/sunucu_satirlari.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/host/test_host.h"
#include "app/ui/hizmetler.h"

namespace tabvela::data::cevrimici {
namespace {

using json = nlohmann::json;

struct Gozlem {
  std::string ozet;
  std::vector<const Satirlar*> goruldu;  // the rows' address at each render
};

struct OkumaProps {
  std::vector<ui::Soz<json>>* bekleyen;
  Gozlem* gozlem;
  bool operator==(const OkumaProps&) const = default;
};
ui::Node Okuma(ui::Ctx& c, const OkumaProps& p) {
  auto yenile = c.useState(0);
  const auto q = useSunucuSatirlari(
      c, [b = p.bekleyen] { return b->emplace_back(); }, "ad='?', adet=0, fiyat:ondalik, not_", std::tuple{"b1"},
      hub::ARALIK_NORMAL, true, std::string("test.satir"));
  std::string o;
  for (const auto& r : *q.data) {
    o += *r.metin("ad") + "/" + std::to_string(*r.sayi("adet")) + "/";
    o += std::holds_alternative<double>(r["fiyat"]) ? "r" : (bosMu(r["fiyat"]) ? "-" : "i");
    o += bosMu(r["not_"]) ? "" : "/" + *r.metin("not_");
    o += ",";
  }
  p.gozlem->ozet = o + (q.yuklendi ? " yuklendi" : " bekliyor");
  p.gozlem->goruldu.push_back(q.data.get());
  return ui::button(ui::onClick([yenile] { yenile.guncelle([](int n) { return n + 1; }); }), "yenile");
}

TEST(SunucuSatirlari, TheStoredCopyAndEachAnswerReadThroughTheColumns) {
  std::vector<ui::Soz<json>> bekleyen;
  Gozlem g;
  host::TestHost h(ui::bilesen(Okuma, {.bekleyen = &bekleyen, .gozlem = &g}), {},
                   {{"tabvela.sorgu.test.satir", R"([{"ad":"kayitli","adet":2}])"}});
  EXPECT_EQ(g.ozet, "kayitli/2/-, bekliyor") << "the stored copy stands before the first answer";
  ASSERT_EQ(bekleyen.size(), 1u);

  bekleyen[0].coz(json::parse(R"([{"ad":"çay","adet":3,"fiyat":15,"not_":{"a":1}}, {"fiyat":2.5}, 7])"));
  h.calis();
  EXPECT_EQ(g.ozet, R"(çay/3/r/{"a":1},?/0/r,?/0/-, yuklendi)")
      << "missing keys read as their defaults, a declared real stays real, a document as its text";

  const Satirlar* once = g.goruldu.back();
  h.tikla("yenile");
  EXPECT_EQ(g.goruldu.back(), once) << "a render without a new answer keeps the same rows";

  hub::veriDegisti();
  ASSERT_EQ(bekleyen.size(), 2u);
  bekleyen[1].coz(json::object({{"ad", "tek"}}));
  h.calis();
  EXPECT_EQ(g.ozet, " yuklendi") << "an answer that is no list of rows reads as none";
}

TEST(SunucuSatirlari, ValueReadersTakeOnlyTheirOwnKind) {
  struct Durum {
    Deger d;
    std::optional<std::string> metin;
    std::optional<int64_t> tam;
    std::optional<double> sayi;
  };
  const std::vector<Durum> durumlar = {
      {Deger{}, std::nullopt, std::nullopt, std::nullopt},
      {Deger{int64_t{5}}, std::nullopt, 5, 5.0},
      {Deger{2.5}, std::nullopt, 3, 2.5},  // kuruş and counts round
      {Deger{-2.5}, std::nullopt, -3, -2.5},
      {Deger{std::string("12")}, "12", std::nullopt, std::nullopt},  // a number as text is no number
  };
  for (const auto& d : durumlar) {
    EXPECT_EQ(metinOku(d.d), d.metin);
    EXPECT_EQ(tamOku(d.d), d.tam);
    EXPECT_EQ(sayiOku(d.d), d.sayi);
  }
}

}  // namespace
}  // namespace tabvela::data::cevrimici
