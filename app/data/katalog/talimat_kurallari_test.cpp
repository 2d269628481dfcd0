#include "app/data/katalog/talimat_kurallari.h"

#include <gtest/gtest.h>

namespace tabvela::data::katalog {
namespace {

TEST(TalimatKurallari, TheFileIsReadWithOrWithoutItsHeader) {
  const std::vector<base::CsvSatir> basli = {{"Talimat", "Tip", "Seçenek"},
                                             {"Pişirme derecesi", "Tek seçim", "Az pişmiş"},
                                             {" pişirme DERECESİ ", "Çoklu seçim", "Orta"},  // same name, first type wins
                                             {"Pişirme derecesi", "", "az PİŞMİŞ"},          // a repeated choice
                                             {"", "Tek seçim", "Yetim"},                      // no name: skipped
                                             {"Alerjenler", "multi", "Fıstık"},
                                             {"Alerjenler", "", ""}};
  const std::vector<DosyaTalimati> beklenen = {{"Pişirme derecesi", "tek", {"Az pişmiş", "Orta"}},
                                              {"Alerjenler", "coklu", {"Fıstık"}}};
  EXPECT_EQ(talimatDosyasiniOku(basli), beklenen);
  // A file starting straight with data loses nothing.
  const std::vector<base::CsvSatir> basliksiz(basli.begin() + 1, basli.end());
  EXPECT_EQ(talimatDosyasiniOku(basliksiz), beklenen);
  EXPECT_EQ(talimatDosyasiniOku({{"Sos", "Coklu", "Acı"}})[0].tip, "coklu");
  EXPECT_TRUE(talimatDosyasiniOku({{"Talimat", "Tip", "Seçenek"}}).empty());
}

TEST(TalimatKurallari, ImportingTwiceAddsNothingTheSecondTime) {
  const std::vector<DosyaTalimati> dosya = {{"Pişirme derecesi", "tek", {"Az pişmiş", "Orta"}}, {"Sos", "coklu", {}}};
  const auto ilk = talimatAktarimPlani(dosya, {{"t1", "PİŞİRME derecesi", {"Orta"}}});
  ASSERT_EQ(ilk.kalemler.size(), 2u);
  EXPECT_EQ(ilk.kalemler[0], (TalimatAktarimi{std::string("t1"), "Pişirme derecesi", "tek", {"Az pişmiş"}, 1}));
  EXPECT_EQ(ilk.kalemler[1], (TalimatAktarimi{std::nullopt, "Sos", "coklu", {}, 0}));
  EXPECT_EQ(aktarimOzeti(ilk), "1 yeni talimat · 1 yeni seçenek eklenecek.");

  // After the first import the stored list holds everything the file has.
  const auto ikinci = talimatAktarimPlani(dosya, {{"t1", "Pişirme derecesi", {"Orta", "Az pişmiş"}}, {"t2", "Sos", {}}});
  EXPECT_EQ(ikinci.yeniTalimat + ikinci.yeniSecenek, 0);
  EXPECT_EQ(aktarimOzeti(ikinci), "Yeni talimat yok · yeni seçenek yok eklenecek. Dosyadaki her şey zaten tanımlı.");
}

TEST(TalimatKurallari, ExportHasOneRowPerActiveChoice) {
  const auto satirlar = talimatDisaAktarimi({{"Pişirme derecesi", "tek", {"Az", "Çok"}}, {"Sos", "coklu", {}}});
  const std::vector<base::CsvSatir> beklenen = {{"Talimat", "Tip", "Seçenek"},
                                                {"Pişirme derecesi", "Tek seçim", "Az"},
                                                {"Pişirme derecesi", "Tek seçim", "Çok"},
                                                {"Sos", "Çoklu seçim", ""}};
  EXPECT_EQ(satirlar, beklenen);
}

TEST(TalimatKurallari, ListRowsAsWritten) {
  const std::vector<ListeGirdisi> satirlar = {{std::string("n1"), " Doğum günü ", true, false},
                                             {std::nullopt, "", true, true},              // left empty: not stored
                                             {std::string("n2"), "", false, true},        // a stored row cleared: kept as stored
                                             {std::nullopt, "Acele", false, false}};
  const auto notlar = listePlani(satirlar, {"n3"});
  const std::vector<ListeYazimi> beklenen = {{std::string("n1"), "Doğum günü", 0, true, false},
                                             {std::nullopt, "Acele", 1, false, false}};
  EXPECT_EQ(notlar.yaz, beklenen);
  EXPECT_EQ(notlar.sil, std::vector<std::string>{"n3"});
  // An allergen is always written shown on production.
  for (const auto& y : listePlani(satirlar, {}, true).yaz) EXPECT_TRUE(y.fiseYaz) << y.ad;
}

}  // namespace
}  // namespace tabvela::data::katalog
