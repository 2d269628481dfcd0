#include "app/data/profil/bilet_metni.h"

#include <gtest/gtest.h>

namespace tabvela::data::profil {
namespace {

std::string satirlar(std::initializer_list<const char*> l) {
  std::string s;
  for (const char* x : l) s += (s.empty() ? "" : "\n") + std::string(x);
  return s;
}
const char* CIZGI = "--------------------------------";

TEST(BiletMetni, SampleTicketAgainst32ColumnFixtures) {
  BiletGorunum ayracsiz;
  ayracsiz.ayrac = false;
  ayracsiz.kursGecmisi = true;
  BiletGorunum gruplu;
  gruplu.grubaGoreSirala = true;
  gruplu.birlestir = false;
  gruplu.koltuk = false;
  gruplu.siparisProfili = false;
  gruplu.kisiSayisi = false;
  gruplu.salonAdi = true;
  struct D {
    const char* ne;
    BiletGorunum gorunum;
    std::string beklenen;
  };
  const D durumlar[] = {
      {"the defaults: equal lines merged, a rule between lines", BILET_GORUNUM_VARSAYILAN,
       satirlar({"             MUTFAK", CIZGI, "Masa 7                     19:42", "Masada", "3 kişi", CIZGI,
                 "3x Cheeseburger  Koltuk 1", "  · ekstra peynir", "  >> az pişmiş", CIZGI, "3x Ayran  Koltuk 2", CIZGI,
                 "1x Limonata  (ikram)  Koltuk 2", CIZGI, "      MALİ DEĞERİ YOKTUR-", "       FİŞ YERİNE GEÇMEZ"})},
      {"no rules between lines, the earlier course after its heading", ayracsiz,
       satirlar({"             MUTFAK", CIZGI, "Masa 7                     19:42", "Masada", "3 kişi", CIZGI,
                 "3x Cheeseburger  Koltuk 1", "  · ekstra peynir", "  >> az pişmiş", "3x Ayran  Koltuk 2",
                 "1x Limonata  (ikram)  Koltuk 2", CIZGI, "       — önceki sıralar —", "3x Mercimek çorbası", CIZGI,
                 "      MALİ DEĞERİ YOKTUR-", "       FİŞ YERİNE GEÇMEZ"})},
      {"by accounting group A→Z, unmerged, with the area", gruplu,
       satirlar({"             MUTFAK", CIZGI, "Masa 7                     19:42", "Bahçe", CIZGI, "3x Ayran", CIZGI,
                 "1x Limonata  (ikram)", CIZGI, "2x Cheeseburger", "  · ekstra peynir", "  >> az pişmiş", CIZGI,
                 "1x Cheeseburger", "  · ekstra peynir", "  >> az pişmiş", CIZGI, "      MALİ DEĞERİ YOKTUR-",
                 "       FİŞ YERİNE GEÇMEZ"})},
  };
  for (const auto& d : durumlar) EXPECT_EQ(biletMetni(ornekBilet(), d.gorunum), d.beklenen) << d.ne;
}

TEST(BiletMetni, NoLinePassesThirtyTwoColumns) {
  BiletGirdisi g{.merkezAd = "bar",
                 .masa = "Teras Üst Kat Büyük Masa Numara 12",
                 .saat = "09:05",
                 .siparisNo = "A-1042",
                 .musteriAd = "Ayşe Yılmaz",
                 .musteriAdres = "Çok uzun bir sokak adı Süleymaniyecamiiarkasısokağı No 5",
                 .yenidenBasim = true};
  g.kalemler = {{.ad = "Çok uzun adlı özel mevsim salatası büyük", .miktar = 1.5, .koltuk = "12",
                 .secimler = {"# yanında", "sos ayrı"}, .ikram = true},
                {.ad = "Su", .miktar = 1, .koltuk = ""}};
  BiletGorunum v;
  v.musteriAdresi = true;
  const std::string beklenen =
      satirlar({"     *** YENİDEN BASIM ***", "", "              BAR", CIZGI, "Teras Üst Kat Büyük Masa Nu09:05",
                "Sipariş no: A-1042", "Müşteri: Ayşe Yılmaz", "Çok uzun bir sokak adı", "Süleymaniyecamiiarkasısokağı No",
                "5", CIZGI, "1,5x Çok uzu  (ikram)  Koltuk 12", "  # yanında", "  · sos ayrı", CIZGI, "1x Su", CIZGI,
                "      MALİ DEĞERİ YOKTUR-", "       FİŞ YERİNE GEÇMEZ"});
  const std::string metin = biletMetni(g, v);
  EXPECT_EQ(metin, beklenen);
  size_t bas = 0;
  while (bas <= metin.size()) {
    const size_t son = std::min(metin.find('\n', bas), metin.size());
    EXPECT_LE(mutfak::karakterSayisi(metin.substr(bas, son - bas)), 32u) << metin.substr(bas, son - bas);
    bas = son + 1;
  }
}

TEST(BiletMetni, WordsWrapAndLongWordsAreCut) {
  EXPECT_EQ(kelimeSar("a bb ccc", 4), (std::vector<std::string>{"a bb", "ccc"}));
  EXPECT_EQ(kelimeSar("abcdefgh ij", 4), (std::vector<std::string>{"abcd", "ij"}));
  EXPECT_TRUE(kelimeSar("   ", 4).empty());
}

TEST(BiletMetni, TheSampleReceiptIsTheSalesSlip) {
  const std::string fis = mutfak::onHesapMetin(ornekFis(FIS_GORUNUM_VARSAYILAN));
  EXPECT_NE(fis.find("Demo Kafe-Bar"), std::string::npos) << fis;
  EXPECT_NE(fis.find("Cheeseburger"), std::string::npos);
  FisGorunum adsiz = FIS_GORUNUM_VARSAYILAN;
  adsiz.isletmeAdi = false;
  EXPECT_EQ(mutfak::onHesapMetin(ornekFis(adsiz)).find("Demo Kafe-Bar"), std::string::npos);
}

}  // namespace
}  // namespace tabvela::data::profil
