#include "app/base/csv.h"

#include <gtest/gtest.h>

namespace tabvela::base {
namespace {

const std::string BOM = "\xEF\xBB\xBF";

TEST(Csv, QuotesEveryCellAndNeutralisesFormulasButNotNumbers) {
  struct D { std::string hucre, yazilan; };
  const D durumlar[] = {
      {"", "\"\""},
      {"a\"b", "\"a\"\"b\""},
      {"Çay; şeker", "\"Çay; şeker\""},
      {"satır\r\nikinci", "\"satır\r\nikinci\""},
      {"1234,56", "\"1234,56\""},
      {"-12,50", "\"-12,50\""},
      {"-0,05", "\"-0,05\""},
      {"-3.5", "\"-3.5\""},
      {"-7", "\"-7\""},
      {"=1+1", "\"'=1+1\""},
      {"=HYPERLINK(\"http://x\")", "\"'=HYPERLINK(\"\"http://x\"\")\""},
      {"+90 555", "\"'+90 555\""},
      {"+5", "\"'+5\""},
      {"-", "\"'-\""},
      {"-12,", "\"'-12,\""},
      {"-1-2", "\"'-1-2\""},
      {"-2+3", "\"'-2+3\""},
      {"@SUM(A1)", "\"'@SUM(A1)\""},
      {"\tx", "\"'\tx\""},
      {"\rx", "\"'\rx\""},
      {"a=b", "\"a=b\""},
      {" =1", "\" =1\""},
  };
  for (const auto& d : durumlar) EXPECT_EQ(kacir(d.hucre), d.yazilan) << d.hucre;
}

TEST(Csv, JoinsRowsWithCrlfAfterTheByteOrderMark) {
  EXPECT_EQ(csvMetni({{"a\"b", "1"}}), BOM + "\"a\"\"b\";\"1\"");
  EXPECT_EQ(csvMetni({{"Ad", "Tutar"}, {"Çay", "-12,50"}, {"=1", ""}}),
            BOM + "\"Ad\";\"Tutar\"\r\n\"Çay\";\"-12,50\"\r\n\"'=1\";\"\"");
  EXPECT_EQ(csvMetni({}), BOM);
  EXPECT_EQ(csvMetni({{}, {"x"}}), BOM + "\r\n\"x\"");
}

}  // namespace
}  // namespace tabvela::base
