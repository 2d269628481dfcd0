#include "app/screens/odeme/musteri_sayfasi.h"

#include <gtest/gtest.h>

namespace tabvela::screens::odeme {
namespace {

using data::odeme::Musteri;

TEST(MusteriSayfasi, SearchMatchesNameMemberNumberAndPhoneAndBalancesReadFromTheCustomersSide) {
  const std::vector<Musteri> m = {
      {"m1", "İpek", std::string("Işık"), std::string("5321112233"), std::string("A7")},
      {"m2", "Can", std::nullopt, std::nullopt, std::string("17")},
      {"m3", "Cansu", std::string("Er"), std::string("5559990000"), std::nullopt},
  };
  const std::map<std::string, int64_t> b = {{"m1", 2000}, {"m3", -5000}};
  auto ids = [&](const std::string& q, KapanisTuru t, std::optional<std::string> bagli = std::nullopt) {
    std::string s;
    for (const auto& x : musteriAra(m, b, q, t, bagli)) s += x.id + " ";
    return s;
  };
  struct D { std::string arama; KapanisTuru tur; std::optional<std::string> bagli; std::string beklenen; };
  const D durumlar[] = {
      {"", KapanisTuru::veresiye, std::nullopt, "m1 m2 m3 "},
      {"", KapanisTuru::bakiye, std::nullopt, "m3 m2 m1 "},   // the largest prepaid first
      {"ipek ışık", KapanisTuru::veresiye, std::nullopt, "m1 "},  // Turkish lower case
      {"can", KapanisTuru::veresiye, std::nullopt, "m2 m3 "},
      {"a7", KapanisTuru::veresiye, std::nullopt, "m1 "},     // member number, equal
      {"1", KapanisTuru::veresiye, std::nullopt, "m1 "},      // not a member number's part, but the phone's
      {"999", KapanisTuru::veresiye, std::nullopt, "m3 "},
      {"", KapanisTuru::veresiye, std::string("m2"), "m1 m3 "},  // the bound one stands apart
      {"yok", KapanisTuru::bakiye, std::nullopt, ""},
  };
  for (const auto& d : durumlar) EXPECT_EQ(ids(d.arama, d.tur, d.bagli), d.beklenen) << d.arama;

  struct B { std::optional<int64_t> bakiye; KapanisTuru tur; BakiyeMetni beklenen; };
  const B bakiyeler[] = {
      {-5000, KapanisTuru::bakiye, {"bakiye 50,00 ₺", true}},
      {-5000, KapanisTuru::veresiye, {"bakiye 50,00 ₺", true}},
      {2000, KapanisTuru::bakiye, {"eksi 20,00 ₺", false}},
      {2000, KapanisTuru::veresiye, {"mevcut borç 20,00 ₺", false}},
      {0, KapanisTuru::bakiye, {"bakiye 0 ₺", false}},
      {std::nullopt, KapanisTuru::veresiye, {"", false}},
  };
  for (const auto& x : bakiyeler) EXPECT_EQ(bakiyeMetni(x.bakiye, x.tur), x.beklenen) << x.bakiye.value_or(0);

  EXPECT_EQ(adSoyad("  Ayşe  Nur Kaya "), (std::pair<std::string, std::optional<std::string>>{"Ayşe", "Nur Kaya"}));
  EXPECT_EQ(adSoyad("Ayşe"), (std::pair<std::string, std::optional<std::string>>{"Ayşe", std::nullopt}));
  EXPECT_EQ(musteriTamAd(m[1]), "Can");
}

}  // namespace
}  // namespace tabvela::screens::odeme
