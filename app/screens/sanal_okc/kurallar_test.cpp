// The cashier screen's arithmetic: first amounts, the remaining text, line
// amounts, receipts' payments and the notice behaviours it sends.
#include <gtest/gtest.h>

#include "app/screens/sanal_okc/kurallar.h"

namespace tabvela::screens::sanal_okc {
namespace {
using json = nlohmann::json;

TEST(SanalOkc, FirstAmountsAndRemaining) {
  EXPECT_EQ(ilkTutarlar(3050, {{"items", json::array()}}), (std::map<int64_t, int64_t>{{3, 3050}}))
      << "no suggested payments: the whole total as card";
  EXPECT_EQ(ilkTutarlar(5000, json::parse(R"({"paymentItems": [{"type": 1, "amount": 2000},
                                            {"type": 7, "amount": 3000}]})")),
            (std::map<int64_t, int64_t>{{1, 2000}, {7, 3000}}));
  struct Durum {
    int64_t kalan;
    const char* metin;
  };
  for (const auto& d : {Durum{0, "Ödeme tutarı tamam"}, Durum{1050, "Kalan 10,50 ₺"}, Durum{-200, "Fazla 2,00 ₺"}})
    EXPECT_EQ(kalanMetni(d.kalan), d.metin);
  EXPECT_EQ(satirTutari({{"price", 1999}, {"quantity", 1500}}), 2999) << "1.5 × 19,99 rounds half up";
  EXPECT_EQ(fisOdemeleri(json::parse(R"({"data": {"paymentItems": [{"type": 1, "amount": 2000}, {"type": 18, "amount": 1050}]}})")),
            "Nakit 20,00 ₺ + 18 10,50 ₺");
  EXPECT_TRUE(bildirimHatasi("normal").is_null());
  EXPECT_EQ(bildirimHatasi("tekrar"), json::parse(R"({"tekrar": 5})"));
  EXPECT_EQ(bildirimHatasi("kayip"), json::parse(R"({"kayip": true})"));
  EXPECT_EQ(bildirimHatasi("gecikme"), json::parse(R"({"gecikmeMs": 10000})"));
}

}  // namespace
}  // namespace tabvela::screens::sanal_okc
