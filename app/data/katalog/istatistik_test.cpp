#include "app/data/katalog/istatistik.h"

#include <gtest/gtest.h>

#include <memory>

namespace tabvela::data::katalog {
namespace {

Satir S(std::vector<std::pair<std::string, Deger>> l) {
  auto k = std::make_shared<std::vector<std::string>>();
  std::vector<Deger> d;
  for (auto& [a, v] : l) {
    k->push_back(a);
    d.push_back(std::move(v));
  }
  return Satir(k, std::move(d));
}
Deger M(const char* s) { return Deger(std::string(s)); }

TEST(Istatistik, ACategoryTwiceIsMarkedOnItsLaterRows) {
  struct D {
    std::vector<IstatistikSatiri> satirlar;
    std::vector<std::size_t> beklenen;
  };
  const D durumlar[] = {
      {{{"Sıcaklık", "Sıcak"}, {"Mevsim", ""}}, {}},
      {{{"Sıcaklık", ""}, {" sıcaklık ", "Soğuk"}}, {1}},    // trimmed, case ignored
      {{{"Içecek", ""}, {"içecek", ""}, {"İçecek", ""}}, {2}},  // ı and i are two letters; İ is i's capital
      {{{"Cafe", ""}, {"Café", ""}}, {1}},                       // accents of other letters ignored
      {{{"", ""}, {"", ""}, {"Mevsim", ""}}, {}},            // empty rows never clash
  };
  for (const auto& d : durumlar) EXPECT_EQ(tekrarlananKategoriler(d.satirlar), d.beklenen);
}

TEST(Istatistik, ThePlanReusesWhatExistsAndAddsTheRest) {
  const Satirlar kategoriler = {S({{"id", M("k1")}, {"ad", M("Sıcaklık")}})};
  const Satirlar degerler = {S({{"id", M("d1")}, {"kategori_id", M("k1")}, {"ad", M("Sıcak")}}),
                             S({{"id", M("d9")}, {"kategori_id", M("k9")}, {"ad", M("Yaz")}})};
  const auto p = istatistikPlani({{" SICAKLIK ", "sıcak"}, {"", "yetim"}, {"Mevsim", "Yaz"}, {"mevsim", "Kış"}, {"Sıcaklık", "Ilık"}},
                                 kategoriler, degerler);
  ASSERT_EQ(p.kategoriler.size(), 1u);  // only Mevsim is new
  EXPECT_EQ(p.kategoriler[0].ad, "Mevsim");
  ASSERT_EQ(p.degerler.size(), 1u);     // "Yaz" of another category is not reused
  EXPECT_EQ(p.degerler[0].ad, "Yaz");
  EXPECT_EQ(p.degerler[0].kategoriId, p.kategoriler[0].id);
  ASSERT_EQ(p.baglar.size(), 2u);       // one link per category; later rows of a category are skipped
  EXPECT_EQ(p.baglar[0].kategoriId, "k1");
  EXPECT_EQ(p.baglar[0].degerId, std::optional<std::string>("d1"));
  EXPECT_EQ(p.baglar[1].kategoriId, p.kategoriler[0].id);
  EXPECT_EQ(p.baglar[1].degerId, std::optional<std::string>(p.degerler[0].id));
}

TEST(Istatistik, ACategoryWithoutATagLinksToNull) {
  const auto p = istatistikPlani({{"Mevsim", "  "}}, {}, {});
  ASSERT_EQ(p.baglar.size(), 1u);
  EXPECT_FALSE(p.baglar[0].degerId);
  EXPECT_TRUE(p.degerler.empty());
}

TEST(Istatistik, LinksReadBackAsRowsInCategoryOrder) {
  const Satirlar kategoriler = {S({{"id", M("k1")}, {"ad", M("Mevsim")}, {"sira", Deger(int64_t{1})}}),
                                S({{"id", M("k2")}, {"ad", M("Sıcaklık")}, {"sira", Deger(int64_t{0})}})};
  const Satirlar degerler = {S({{"id", M("d1")}, {"kategori_id", M("k1")}, {"ad", M("Yaz")}})};
  const Satirlar baglar = {S({{"kategori_id", M("k1")}, {"deger_id", M("d1")}}), S({{"kategori_id", M("k2")}, {"deger_id", Deger()}}),
                           S({{"kategori_id", M("silinmis")}, {"deger_id", Deger()}})};
  const std::vector<IstatistikSatiri> beklenen = {{"Sıcaklık", ""}, {"Mevsim", "Yaz"}};
  EXPECT_EQ(istatistikSatirlari(baglar, kategoriler, degerler), beklenen);
}

TEST(Istatistik, AProductTagOfACategoryOverridesTheGroups) {
  const std::vector<IstatistikSatiri> grup = {{"Sıcaklık", "Sıcak"}, {"Mevsim", "Yaz"}};
  const std::vector<IstatistikSatiri> urun = {{"mevsim", "Kış"}};
  const std::vector<IstatistikSatiri> beklenen = {{"Sıcaklık", "Sıcak"}};
  EXPECT_EQ(gruptanGelenler(grup, urun), beklenen);
  EXPECT_EQ(istatistikEtiketi({"Mevsim", "Kış"}), "Mevsim/Kış");
  EXPECT_EQ(istatistikEtiketi({"Mevsim", " "}), "Mevsim");
}

TEST(Istatistik, ARecordListsItsOwnTagsThenTheGroupsItInherits) {
  struct D {
    const char* ad;
    std::vector<IstatistikSatiri> grup, urun;
    std::vector<std::string> beklenen;
  };
  const D durumlar[] = {
      {"nothing linked", {}, {}, {}},
      {"only the group's", {{"Sıcaklık", "Sıcak"}, {"Mevsim", ""}}, {}, {"Sıcaklık/Sıcak · gruptan devralındı", "Mevsim · gruptan devralındı"}},
      {"only its own", {}, {{"Mevsim", "Kış"}}, {"Mevsim/Kış"}},
      {"its own tag hides the group's of that category", {{"Sıcaklık", "Sıcak"}, {"MEVSİM", "Yaz"}}, {{"mevsim", "Kış"}},
       {"mevsim/Kış", "Sıcaklık/Sıcak · gruptan devralındı"}},
  };
  for (const auto& d : durumlar) EXPECT_EQ(istatistikMetinleri(d.grup, d.urun), d.beklenen) << d.ad;
}

TEST(Istatistik, ATargetsLinksAreOnlyItsOwn) {
  const Satirlar baglar = {S({{"product_id", M("u1")}, {"kategori_id", M("k1")}}), S({{"product_id", M("u2")}, {"kategori_id", M("k2")}}),
                           S({{"product_id", Deger()}, {"kategori_id", M("k3")}})};
  struct D {
    std::string id;
    std::size_t beklenen;
  };
  const D durumlar[] = {{"u1", 1}, {"u9", 0}, {"", 0}};  // "": not saved yet, so no row with a missing id counts
  for (const auto& d : durumlar) EXPECT_EQ(hedefinBaglari(baglar, "product_id", d.id).size(), d.beklenen) << d.id;
}

}  // namespace
}  // namespace tabvela::data::katalog
