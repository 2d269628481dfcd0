#include "app/base/csv_oku.h"

#include <gtest/gtest.h>

namespace tabvela::base {
namespace {

std::string duz(const CsvOkumasi& o) {
  if (o.hata) return "!" + *o.hata;
  std::string s;
  for (size_t i = 0; i < o.satirlar.size(); ++i) {
    s += (i ? "|" : "") + std::to_string(o.satirNo[i]) + ":";
    for (size_t k = 0; k < o.satirlar[i].size(); ++k) s += (k ? "," : "") + ("[" + o.satirlar[i][k] + "]");
  }
  return s;
}

TEST(CsvOku, ReadsOurExportAndOtherToolsText) {
  struct D {
    const char* ne;
    std::string metin;
    const char* beklenen;
  };
  const D durumlar[] = {
      {"our export: mark, semicolons, quotes, CR LF", "\xEF\xBB\xBF\"SKU\";\"Ekran\"\r\n\"a\"\"b\";\"x;y\"",
       "1:[SKU],[Ekran]|2:[a\"b],[x;y]"},
      {"comma-separated with bare cells and LF", "sku,ekran\nP1, Sıcak \n", "1:[sku],[ekran]|2:[P1],[Sıcak]"},
      {"the separator occurring most wins", "a;b;c,d\n1;2;3,4", "1:[a],[b],[c,d]|2:[1],[2],[3,4]"},
      {"separators inside quotes do not count", "\"a,b,c\";d\n", "1:[a,b,c],[d]"},
      {"a sep= line names it", "sep=|\na|b;c\n", "2:[a],[b;c]"},
      {"tabs", "a\tb\n", "1:[a],[b]"},
      {"blank rows are dropped, line numbers kept", "a;b\n;\n\n c ;d", "1:[a],[b]|4:[c],[d]"},
      {"a line break inside quotes stays in the cell", "\"a\nb\";c\nd;e", "1:[a\nb],[c]|3:[d],[e]"},
      {"the formula guard of our export comes off", "\"'=1+1\";\"'-x\";\"-12,50\";\"'a\"", "1:[=1+1],[-x],[-12,50],['a]"},
      {"an unclosed quote is refused with its line", "a;b\n\"c;d\ne", "!Satır 2: kapanmayan tırnak"},
      {"windows-1254 text", "\xDE\x69\x73\x3B\xE7\x61\x79\xFD", "1:[Şis],[çayı]"},
      {"empty text", "", ""},
  };
  for (const auto& d : durumlar) EXPECT_EQ(duz(csvSatirlariOku(d.metin)), d.beklenen) << d.ne;
}

TEST(CsvOku, OurExportReadsBackToTheSameText) {
  const std::vector<CsvSatir> satirlar = {{"SKU", "Ekran", "Buton adı"},
                                          {"P-1", "Sıcak##Çaylar", "Çay \"ince\""},
                                          {"=SUM(A1)", "a;b", ""},
                                          {"-5", "@x", "evet"}};
  const std::string metin = csvMetni(satirlar);
  const auto o = csvSatirlariOku(metin);
  ASSERT_FALSE(o.hata);
  EXPECT_EQ(o.satirlar, satirlar);
  EXPECT_EQ(csvMetni(o.satirlar), metin);
}

}  // namespace
}  // namespace tabvela::base
