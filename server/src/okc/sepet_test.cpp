// The register's basket of a bill.
#include <gtest/gtest.h>

#include "server/src/okc/saglayici.h"
#include "server/src/okc/sepet.h"

namespace tabvela::sunucu::okc {
namespace {
using json = nlohmann::json;

// Rates here are in hundredths of a percent, so a row's kdvOrani of 10 looks for 1000. Each rate
// occurs once, which lets a row with no mapping find its department by rate alone.
const std::vector<Kisim> KISIMLAR = {{1, "YEMEK", 1000}, {2, "GENEL", 2000}, {3, "ISTISNA", 0}};

// The base bill comes to 30,000 + 2 × 5,000 = 40,000. The complimentary row adds nothing to the
// total and makes no item, yet its scope is still settled by a receipt for the whole rest.
SepetGirdisi girdi(json plan) {
  SepetGirdisi g;
  g.satirlar = {{"a", "Köfte", std::nullopt, 30000, 1, false, 10, std::nullopt},
                {"b", "Ayran", std::nullopt, 5000, 2, false, 10, std::nullopt},
                {"c", "Su", std::nullopt, 1000, 1, true, 10, std::nullopt}};  // complimentary
  g.plan = std::move(plan);
  g.kisimlar = KISIMLAR;
  return g;
}

TEST(Sepet, TotalsScopesAndLines) {
  struct Durum {
    const char* ad;
    std::function<void(SepetGirdisi&)> ayarla;
    int64_t toplam;
    json kapsanan;
    int kalemSayisi;
    std::optional<int64_t> indirim;  // the basket adjustment, when there is one
  };
  // An amount of 20,000 on a 40,000 bill is shared by value: 30,000 / 40,000 of it is 15,000 for
  // the first row and 5,000 for the second. The items keep their full prices, so the adjustment is
  // the 20,000 left uncollected.
  const Durum durumlar[] = {
      {"the whole rest", [](SepetGirdisi&) {}, 40000, {"kalem:a", "kalem:b", "kalem:c"}, 2, std::nullopt},
      {"a bill discount goes as the basket's adjustment",
       [](SepetGirdisi& g) { g.iskontoTip = "yuzde", g.iskontoDeger = 10; }, 36000, {"kalem:a", "kalem:b", "kalem:c"}, 2, 4000},
      {"paid rows stay out, part payments come off the rest",
       [](SepetGirdisi& g) { g.odemeler = {30000}, g.odenmisKapsam = {"kalem:a"}; }, 10000, {"kalem:b", "kalem:c"}, 1, std::nullopt},
      {"chosen items only, at the discounted share",
       [](SepetGirdisi& g) {
         // One of the two units is 5,000 gross; 10 % off leaves 4,500, and the scope carries the
         // quantity.
         g.plan = {{"kalemler", {{{"id", "b"}, {"miktar", 1}}}}};
         g.iskontoTip = "yuzde", g.iskontoDeger = 10;
       },
       4500, {"kalemk:b:1"}, 1, 500},
      {"an amount spread over the rows", [](SepetGirdisi& g) { g.plan = {{"tutar", 20000}}; }, 20000,
       {"kalemt:a:15000", "kalemt:b:5000"}, 2, 20000},
      {"a tip is a line of its own on the whole rest", [](SepetGirdisi& g) { g.bahsis = 1500; }, 41500,
       {"kalem:a", "kalem:b", "kalem:c"}, 3, std::nullopt},
      {"nothing left to pay", [](SepetGirdisi& g) { g.odemeler = {40000}; }, 0, json::array(), 0, std::nullopt},
  };
  for (const auto& d : durumlar) {
    SepetGirdisi g = girdi(json::object());
    d.ayarla(g);
    const Sepet s = sepetKur(g);
    EXPECT_EQ(s.toplam, d.toplam) << d.ad;
    EXPECT_EQ(s.kapsanan, d.kapsanan) << d.ad;
    // With nothing to collect the body is not read: it is const here, and the const operator[] of
    // nlohmann requires the key to exist. The contains() check below guards "adjust" for the same
    // reason.
    if (s.toplam == 0) continue;
    EXPECT_EQ(s.govde["items"].size(), static_cast<size_t>(d.kalemSayisi)) << d.ad;
    EXPECT_EQ(s.govde.contains("adjust") ? std::optional<int64_t>(s.govde["adjust"]["value"].get<int64_t>()) : std::nullopt,
              d.indirim)
        << d.ad;
  }
  // One body, one digest: an unchanged bill is recognised.
  EXPECT_EQ(sepetKur(girdi({{"tip", 3}})).ozet, sepetKur(girdi({{"tip", 3}})).ozet);
  // The payment type alone must change the digest, since the rows and the total are equal.
  EXPECT_NE(sepetKur(girdi({{"tip", 3}})).ozet, sepetKur(girdi({{"tip", 1}})).ozet);
  const auto s = sepetKur(girdi({{"tip", 7}, {"firma", 2}}));
  EXPECT_EQ(s.govde["paymentItems"], json::parse(R"([{"type": 7, "amount": 40000, "companyCode": 2}])"));
  // Quantity goes in thousandths, so 2 becomes 2000, while the price stays that of one unit.
  EXPECT_EQ(s.govde["items"][1], json::parse(R"({"name": "Ayran", "quantity": 2000, "price": 5000, "sectionNo": 1, "taxPercent": 1000})"));
}

TEST(Sepet, DepartmentsAndInvoice) {
  // Gives the chosen department or the error's class as text, so both outcomes compare in one way.
  auto sinif = [](std::vector<Kisim> kisimlar, std::optional<int64_t> esli, int64_t kdv) -> std::string {
    SepetGirdisi g;
    g.satirlar = {{"a", "Köfte", std::nullopt, 1000, 1, false, kdv, esli}};
    g.plan = json::object();
    g.kisimlar = std::move(kisimlar);
    try {
      return std::to_string(sepetKur(g).govde["items"][0]["sectionNo"].get<int64_t>());
    } catch (const SaglayiciHatasi& e) {
      return e.sinif();
    }
  };
  EXPECT_EQ(sinif(KISIMLAR, std::nullopt, 20), "2");
  EXPECT_EQ(sinif(KISIMLAR, std::nullopt, 1), "kisim_yok");
  EXPECT_EQ(sinif({{1, "A", 1000}, {4, "B", 1000}}, std::nullopt, 10), "kisim_yok") << "two of the rate and no mapping";
  EXPECT_EQ(sinif({{1, "A", 1000}, {4, "B", 1000}}, 4, 10), "4");
  // The mapped department 2 has rate 2000 but the row needs 1000; the mapping is refused rather
  // than replaced by department 1, which would fit.
  EXPECT_EQ(sinif(KISIMLAR, 2, 10), "kisim_gecersiz");
  SepetGirdisi asiri = girdi({{"tutar", 1e300}});
  EXPECT_EQ(sepetKur(asiri).toplam, 40000) << "an amount above the rest is the rest";
  // Unlike the payment amount above, a quantity this large has no upper bound to be cut to, and
  // the row's value would not fit in int64_t.
  asiri.satirlar[0].miktar = 1e300;
  EXPECT_THROW(sepetKur(asiri), SaglayiciHatasi);
  // The spaces around the tax number are dropped before its digits are counted.
  EXPECT_EQ(faturaBilgisi(json::parse(R"({"belge_turu": 9007, "vkn_tckn": " 1234567890 ", "unvan": "Örnek", "seri_no": "A1"})")),
            json::parse(R"({"documentType": 9007, "taxNumber": "1234567890", "title": "Örnek", "serialNo": "A1"})"));
  EXPECT_TRUE(faturaBilgisi(json::parse(R"({"belge_turu": 9008, "vkn_tckn": "1234567890", "unvan": "Ö", "seri_no": "A"})")).is_null());
  EXPECT_TRUE(faturaBilgisi(json::parse(R"({"belge_turu": 9007, "vkn_tckn": "123456789", "unvan": "Ö", "seri_no": "A"})")).is_null());
}

}  // namespace
}  // namespace tabvela::sunucu::okc
