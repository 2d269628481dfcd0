#include "app/data/mutfak/merkez_yonlendirme.h"

#include "app/data/mutfak/merkez_yazmalari.h"

#include <gtest/gtest.h>

namespace tabvela::data::mutfak {
namespace {

UretimMerkezi merkez(const char* id, bool hepsi = false) {
  UretimMerkezi m;
  m.id = id;
  m.ad = id;
  m.tumKalemler = hepsi;
  return m;
}
std::optional<std::string> o(const char* s) { return s ? std::optional<std::string>(s) : std::nullopt; }

// Centre A takes category "kat-sicak", B the old 'bar' station, C every line.
const std::vector<UretimMerkezi> MERKEZLER = {merkez("A"), merkez("B")};
const std::vector<MerkezKurali> KURALLAR = {
    {"r1", "A", "kategori", std::string("kat-sicak"), std::nullopt},
    {"r2", "B", "istasyon", std::nullopt, std::string("bar")},
};

TEST(MerkezYonlendirme, WhichDisplayShowsALine) {
  struct Vaka {
    const char* ad;
    YonlendirilenKalem k;
    const char* istasyon;  // the display's centre, nullptr for all
    bool gorunur;
  } vakalar[] = {
      {"own centre A on A", {o("A"), o("kat-soguk"), o("mutfak")}, "A", true},
      {"own centre A not on B", {o("A"), o("kat-soguk"), o("mutfak")}, "B", false},
      {"own centre A on an all-items display", {o("A"), {}, {}}, "C", true},
      {"own centre A on a display of all centres", {o("A"), {}, {}}, nullptr, true},
      {"no centre, category rule of A: on A", {{}, o("kat-sicak"), o("mutfak")}, "A", true},
      {"no centre, category rule of A: not on B", {{}, o("kat-sicak"), o("mutfak")}, "B", false},
      {"no centre, station rule of B: on B", {{}, o("kat-soguk"), o("bar")}, "B", true},
      {"matches no centre: on A", {{}, o("kat-soguk"), o("mutfak")}, "A", true},
      {"matches no centre: on B", {{}, o("kat-soguk"), o("mutfak")}, "B", true},
      {"no category, no station: on every display", {{}, {}, {}}, "A", true},
  };
  std::vector<UretimMerkezi> hepsi = MERKEZLER;
  for (const auto& v : vakalar) {
    UretimMerkezi c = merkez("C", true);
    const UretimMerkezi* secili = nullptr;
    if (v.istasyon) secili = std::string(v.istasyon) == "C" ? &c : merkeziCoz(v.istasyon, hepsi, KURALLAR);
    EXPECT_EQ(kdsMerkezindeGorunur(v.k, secili, hepsi, KURALLAR), v.gorunur) << v.ad;
  }
}

TEST(MerkezYonlendirme, AnAllItemsCentreMatchesEveryLineSoNoLineIsUnmatched) {
  const std::vector<UretimMerkezi> m = {merkez("A"), merkez("C", true)};
  const YonlendirilenKalem k{{}, o("kat-soguk"), o("mutfak")};
  EXPECT_TRUE(merkezEslesir(k, m[1], KURALLAR));
  EXPECT_FALSE(merkezSuzgecKosulu(k, m[0], m, KURALLAR));
}

TEST(MerkezYonlendirme, StationChoiceResolvesToACentre) {
  struct Vaka {
    const char* secim;
    const char* merkez;  // nullptr: all centres
  } vakalar[] = {
      {"", nullptr}, {"hepsi", nullptr}, {"A", "A"}, {"B", "B"},
      {"bar", "B"},        // the old value finds the centre with the station rule
      {"mutfak", nullptr}, // no centre has the 'mutfak' rule
      {"silinmis-merkez", nullptr},
  };
  for (const auto& v : vakalar) {
    const auto* m = merkeziCoz(v.secim, MERKEZLER, KURALLAR);
    EXPECT_EQ(m ? m->id : "-", v.merkez ? v.merkez : "-") << v.secim;
  }
  EXPECT_TRUE(istasyonKuraliVar(KURALLAR));
  EXPECT_FALSE(istasyonKuraliVar({KURALLAR[0]}));
}

TEST(MerkezYonlendirme, DeletedCentreMakesItsDisplaysShowEverything) {
  // The display stored A's id; A is gone from the centres the hook reads.
  const std::vector<UretimMerkezi> kalan = {merkez("B")};
  const auto* secili = merkeziCoz("A", kalan, KURALLAR);
  EXPECT_EQ(secili, nullptr);
  EXPECT_TRUE(kdsMerkezindeGorunur({o("B"), {}, {}}, secili, kalan, KURALLAR));
}

TEST(MerkezYonlendirme, ACentreNameIsTakenTrimmedAndInTurkishLowerCase) {
  std::vector<UretimMerkezi> m = {merkez("A"), merkez("B")};
  m[0].ad = "Mutfak";
  m[1].ad = "Izgara";
  struct Vaka {
    const char* ad;
    const char* haric;
    bool kullaniliyor;
  } vakalar[] = {{" mutfak ", "", true}, {"MUTFAK", "", true}, {"ızgara", "", true}, {"izgara", "", false},
                 {"Mutfak", "A", false},  // the centre's own name
                 {"Bar", "", false}};
  for (const auto& v : vakalar) EXPECT_EQ(merkezAdiKullaniliyor(v.ad, m, v.haric), v.kullaniliyor) << v.ad;
}

TEST(MerkezsizUrunler, WarningNamesTheFirstSixAndCountsTheRest) {
  EXPECT_EQ(merkezsizUyarisi({}), std::nullopt);
  const auto bir = merkezsizUyarisi({"Çay"});
  ASSERT_TRUE(bir);
  EXPECT_EQ(bir->baslik, "1 ürün hiçbir merkeze atanmamış");
  EXPECT_EQ(bir->adlar, "Çay");
  const auto sekiz = merkezsizUyarisi({"a", "b", "c", "d", "e", "f", "g", "h"});
  ASSERT_TRUE(sekiz);
  EXPECT_EQ(sekiz->baslik, "8 ürün hiçbir merkeze atanmamış");
  EXPECT_EQ(sekiz->adlar, "a · b · c · d · e · f +2");
}

}  // namespace
}  // namespace tabvela::data::mutfak
