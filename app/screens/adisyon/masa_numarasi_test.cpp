/*
 * Checks how numbers are read from table names, how a typed number finds its tables, and where the
 * number pad stops. The search rows share one list of tables whose names repeat numbers across
 * areas and within one. Each row compares both the count kind and the exact matches, by id and in
 * list order.
 */
#include "app/screens/adisyon/masa_numarasi.h"

#include <gtest/gtest.h>

namespace tabvela::screens::adisyon {
namespace {

TEST(MasaNumarasi, FirstAndLastNumberOfAName) {
  struct D {
    const char* ad;
    std::optional<int64_t> ilk, son;
  };
  // "3. Kat Masa 14" has its first number before the word for the table, so only the last one is
  // 14. "M07" reads as 7, and names without a digit give no number either way.
  const D durumlar[] = {
      {"Masa 12", 12, 12},     {"Bahçe 2 - 5", 2, 5}, {"3. Kat Masa 14", 3, 14},
      {"Teras", std::nullopt, std::nullopt}, {"M07", 7, 7}, {"", std::nullopt, std::nullopt},
  };
  for (const auto& d : durumlar) {
    EXPECT_EQ(ilkSayi(d.ad), d.ilk) << d.ad;
    EXPECT_EQ(sonSayi(d.ad), d.son) << d.ad;
  }
}

// Ids are compared because the result holds pointers; their order is that of the table list.
std::vector<std::string> adlar(const NumaraSonucu& r) {
  std::vector<std::string> o;
  for (const auto* m : r.eslesenler) o.push_back(m->id);
  return o;
}

TEST(MasaNumarasi, TypedNumbersFindTablesAndNarrowToTheArea) {
  // 12 occurs in two areas and 5 twice in one. "Teras 3 - 1" is 3 by its first number and 1 by its
  // last, so HangiSayi changes which rows find it.
  const std::vector<NumaraliMasa> masalar = {
      {"b12", "Bahçe 12", "bahce"}, {"s12", "Salon 12", "salon"}, {"s3", "Masa 3", "salon"},
      {"s13", "Masa 13", "salon"},  {"t3", "Teras 3 - 1", "teras"}, {"b5", "Bahçe 5", "bahce"},
      {"b5b", "Bahçe 5 (arka)", "bahce"},
  };
  struct D {
    const char* ne;
    const char* yazilan;
    HangiSayi hangi;
    std::optional<std::string> alan;
    NumaraSayisi sayi;
    std::vector<std::string> eslesen;
  };
  // The terrace has no 12, so narrowing to it would leave nothing and both matches are kept. The
  // garden has two 5s, so the area cannot decide there either.
  const D durumlar[] = {
      {"12 from the hall goes to the hall's 12", "12", HangiSayi::Ilk, "salon", NumaraSayisi::Tek, {"s12"}},
      {"12 from the garden", "12", HangiSayi::Ilk, "bahce", NumaraSayisi::Tek, {"b12"}},
      {"12 with no area stays two", "12", HangiSayi::Ilk, std::nullopt, NumaraSayisi::Cok, {"b12", "s12"}},
      {"12 from the terrace stays two", "12", HangiSayi::Ilk, "teras", NumaraSayisi::Cok, {"b12", "s12"}},
      {"the last number: 3 is not 13", "3", HangiSayi::Son, std::nullopt, NumaraSayisi::Tek, {"s3"}},
      {"the first number: 3 finds both 3s", "3", HangiSayi::Ilk, std::nullopt, NumaraSayisi::Cok, {"s3", "t3"}},
      {"the last number of Teras 3 - 1 is 1", "1", HangiSayi::Son, std::nullopt, NumaraSayisi::Tek, {"t3"}},
      {"two in the same area stay two", "5", HangiSayi::Ilk, "bahce", NumaraSayisi::Cok, {"b5", "b5b"}},
      {"leading zeros", "012", HangiSayi::Ilk, "salon", NumaraSayisi::Tek, {"s12"}},
      {"no such table", "99", HangiSayi::Ilk, "salon", NumaraSayisi::Yok, {}},
      {"nothing typed", "", HangiSayi::Ilk, "salon", NumaraSayisi::Yok, {}},
  };
  for (const auto& d : durumlar) {
    const auto r = numarayaGore(masalar, d.yazilan, d.hangi, d.alan);
    EXPECT_EQ(r.sayi, d.sayi) << d.ne;
    EXPECT_EQ(adlar(r), d.eslesen) << d.ne;
  }
  std::string y;
  // The fifth and sixth keys return the text unchanged instead of replacing earlier digits.
  for (char c : std::string("123456")) y = masaNoTus(y, c);
  EXPECT_EQ(y, "1234");
}

}  // namespace
}  // namespace tabvela::screens::adisyon
