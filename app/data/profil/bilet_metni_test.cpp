/*
 * Pins the exact text of the kitchen ticket, its split into several tickets, the word wrap and the
 * sample sales slip. Expected tickets are written line by line and joined, so one moved space or
 * rule fails the comparison. One table of cases runs the display switches over the sample ticket,
 * another runs the centre settings over a small delivery order. Within a table the input stays the
 * same, so a difference between two cases comes from their settings alone.
 */
#include "app/data/profil/bilet_metni.h"

#include <gtest/gtest.h>

namespace tabvela::data::profil {
namespace {

// The separator depends on the text so far being empty, so a blank line is kept in the middle of a
// ticket but adds nothing at its start. Tickets with a top margin are therefore joined by index in
// TheCentreSettingsShapeTheTickets.
std::string satirlar(std::initializer_list<const char*> l) {
  std::string s;
  for (const char* x : l) s += (s.empty() ? "" : "\n") + std::string(x);
  return s;
}
const char* CIZGI = "--------------------------------";

TEST(BiletMetni, SampleTicketAgainst32ColumnFixtures) {
  BiletGorunum ayracsiz;
  // This drops just the rules between lines; the ones around the header and above the footer stay
  // in the expected text.
  ayracsiz.ayrac = false;
  ayracsiz.kursGecmisi = true;
  BiletGorunum gruplu;
  gruplu.grubaGoreSirala = true;
  // The sample holds Cheeseburger as a 2x and a 1x line with equal choices and notes. Merged they
  // print once as 3x; with merging off each keeps its own count.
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
  // The table name has to give way to the time: 27 characters of it are kept, and 27 + 5 for
  // "09:05" fills the 32 columns with no space between them.
  BiletGirdisi g{.merkezAd = "bar",
                 .masa = "Teras Üst Kat Büyük Masa Numara 12",
                 .saat = "09:05",
                 .siparisNo = "A-1042",
                 .musteriAd = "Ayşe Yılmaz",
                 .musteriAdres = "Çok uzun bir sokak adı Süleymaniyecamiiarkasısokağı No 5",
                 .yenidenBasim = true};
  // On the first line "1,5x " takes 5 columns, "  (ikram)" 9 and "  Koltuk 12" 11, which leaves 7
  // of 32 for the name: "Çok uzu". The choice starting with # prints without the dot, and an empty
  // seat text prints no seat.
  g.kalemler = {{.ad = "Çok uzun adlı özel mevsim salatası büyük", .miktar = 1.5, .koltuk = "12",
                 .secimler = {"# yanında", "sos ayrı"}, .ikram = true},
                {.ad = "Su", .miktar = 1, .koltuk = ""}};
  BiletGorunum v;
  v.musteriAdresi = true;
  // In the address, the 28-letter word and " No" make 31 columns; " 5" would make 33, so it moves
  // to a line of its own.
  const std::string beklenen =
      satirlar({"     *** YENİDEN BASIM ***", "", "              BAR", CIZGI, "Teras Üst Kat Büyük Masa Nu09:05",
                "Sipariş no: A-1042", "Müşteri: Ayşe Yılmaz", "Çok uzun bir sokak adı", "Süleymaniyecamiiarkasısokağı No",
                "5", CIZGI, "1,5x Çok uzu  (ikram)  Koltuk 12", "  # yanında", "  · sos ayrı", CIZGI, "1x Su", CIZGI,
                "      MALİ DEĞERİ YOKTUR-", "       FİŞ YERİNE GEÇMEZ"});
  const std::string metin = biletMetni(g, v);
  EXPECT_EQ(metin, beklenen);
  // On the last line find gives npos, which min turns into the end of the text; bas then passes
  // the size and the loop stops. Lengths are counted in characters because Turkish letters such as
  // ş take two bytes in UTF-8.
  size_t bas = 0;
  while (bas <= metin.size()) {
    const size_t son = std::min(metin.find('\n', bas), metin.size());
    EXPECT_LE(mutfak::karakterSayisi(metin.substr(bas, son - bas)), 32u) << metin.substr(bas, son - bas);
    bas = son + 1;
  }
}

// A centre's ticket settings on a small send: two courses, stock codes and a
// delivery address.
TEST(BiletMetni, TheCentreSettingsShapeTheTickets) {
  BiletGirdisi g{.merkezAd = "Mutfak", .masa = "Paket 4", .saat = "12:10",
                 .musteriAdres = "Moda Cad. 5", .paket = true};
  // The lines arrive out of course order, and "Su" has neither a course nor a stock code, so
  // sorting and code printing also meet a line without the value.
  g.kalemler = {{.ad = "Tatlı", .sku = "300", .servisSira = 2},
                {.ad = "Çorba", .sku = "100", .servisSira = 1},
                {.ad = "Su"}};
  BiletGorunum v;
  v.siparisProfili = false;
  v.kisiSayisi = false;
  v.koltuk = false;
  // Starts from default settings and applies the case's changes; the auto parameter lets each case
  // pass its own lambda.
  const auto ayar = [](auto fn) {
    mutfak::MerkezBiletAyar a;
    fn(a);
    return a;
  };
  const std::vector<std::string> bas = {"             MUTFAK", CIZGI, "Paket 4                    12:10"};
  const std::vector<std::string> son = {CIZGI, "      MALİ DEĞERİ YOKTUR-", "       FİŞ YERİNE GEÇMEZ"};
  // ust goes above the centre name and govde below the table line. bas ends without a rule, so a
  // case that prints no address must begin its govde with CIZGI.
  const auto bilet = [&](std::vector<std::string> ust, std::vector<std::string> govde) {
    std::vector<std::string> l = std::move(ust);
    l.insert(l.end(), bas.begin(), bas.end());
    l.insert(l.end(), govde.begin(), govde.end());
    l.insert(l.end(), son.begin(), son.end());
    std::string s;
    // The newline depends on the index, not on the text so far, so the two blank margin lines at
    // the top are kept.
    for (size_t i = 0; i < l.size(); ++i) s += (i ? "\n" : "") + l[i];
    return s;
  };
  struct D {
    const char* ne;
    mutfak::MerkezBiletAyar ayar;
    // Members a case leaves out keep "orta", not bold and no drawer pulse, so cases that give just
    // the text check those values too.
    std::vector<BasilacakBilet> beklenen;
  };
  const D durumlar[] = {
      {"the defaults: one ticket, the delivery address, lines as sent", mutfak::MERKEZ_BILET_VARSAYILAN,
       {{bilet({}, {"Moda Cad. 5", CIZGI, "1x Tatlı", CIZGI, "1x Çorba", CIZGI, "1x Su"})}}},
      {"top margin, stock codes, no address, bold and large with the drawer pulse",
       ayar([](auto& a) {
         a.ustBosluk = 2;
         a.skuBas = true;
         a.teslimatBilgisi = false;
         a.yaziBoyu = "buyuk";
         a.kalinCizgi = true;
         a.cekmeceAc = true;
       }),
       {{bilet({"", ""}, {CIZGI, "1x 300 Tatlı", CIZGI, "1x 100 Çorba", CIZGI, "1x Su"}), "buyuk", true, true}}},
      {"sections by course, the line without one first", ayar([](auto& a) { a.kursaGoreSirala = true; }),
       {{bilet({}, {"Moda Cad. 5", CIZGI, "          — Sırasız —", "1x Su", CIZGI, "          — 1. sıra —", "1x Çorba",
                    CIZGI, "          — 2. sıra —", "1x Tatlı"})}}},
      {"one ticket per line, in course order",
       ayar([](auto& a) {
         // Headings still appear on single-line tickets, except that "Su" alone gets no "Sırasız"
         // heading, unlike in the shared ticket of the case before.
         a.kalemBasinaBilet = true;
         a.kursaGoreSirala = true;
         a.teslimatBilgisi = false;
       }),
       {{bilet({}, {CIZGI, "1x Su"})},
        {bilet({}, {CIZGI, "          — 1. sıra —", "1x Çorba"})},
        {bilet({}, {CIZGI, "          — 2. sıra —", "1x Tatlı"})}}},
  };
  for (const auto& d : durumlar) EXPECT_EQ(merkezBiletleri(g, v, d.ayar), d.beklenen) << d.ne;

  // A table order prints no address unless the profile asks for it.
  g.paket = false;
  EXPECT_EQ(biletMetni(g, v).find("Moda"), std::string::npos);
}

TEST(BiletMetni, WordsWrapAndLongWordsAreCut) {
  // "a bb" fills the 4 columns exactly, so "ccc" starts a new line.
  EXPECT_EQ(kelimeSar("a bb ccc", 4), (std::vector<std::string>{"a bb", "ccc"}));
  // The first word keeps 4 letters; its rest, "efgh", is dropped and not carried to the next line.
  EXPECT_EQ(kelimeSar("abcdefgh ij", 4), (std::vector<std::string>{"abcd", "ij"}));
  EXPECT_TRUE(kelimeSar("   ", 4).empty());
}

TEST(BiletMetni, TheSampleReceiptIsTheSalesSlip) {
  const std::string fis = mutfak::onHesapMetin(ornekFis(FIS_GORUNUM_VARSAYILAN));
  EXPECT_NE(fis.find("Demo Kafe-Bar"), std::string::npos) << fis;
  EXPECT_NE(fis.find("Cheeseburger"), std::string::npos);
  // The default view prints the business name, so the same search must fail once the switch is
  // off. This shows that ornekFis passes the switch on to the slip.
  FisGorunum adsiz = FIS_GORUNUM_VARSAYILAN;
  adsiz.isletmeAdi = false;
  EXPECT_EQ(mutfak::onHesapMetin(ornekFis(adsiz)).find("Demo Kafe-Bar"), std::string::npos);
}

}  // namespace
}  // namespace tabvela::data::profil
