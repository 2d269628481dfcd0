#include "app/base/xlsx_oku.h"

#include <gtest/gtest.h>

namespace tabvela::base {
namespace {

const char* KITAP = R"(<?xml version="1.0"?><workbook xmlns="x" xmlns:r="r"><sheets>
<sheet name="Menü" sheetId="1" r:id="rId3"/><sheet name="İkinci" sheetId="2" r:id="rId1"/></sheets></workbook>)";
const char* ILISKILER = R"(<Relationships><Relationship Id="rId1" Target="worksheets/sheet1.xml"/>
<Relationship Id="rId3" Target="/xl/worksheets/sheet2.xml"/></Relationships>)";

std::map<std::string, std::string> kitap(std::string sayfa, std::string ortak = "") {
  std::map<std::string, std::string> p = {{"xl/workbook.xml", KITAP},
                                          {"xl/_rels/workbook.xml.rels", ILISKILER},
                                          {"xl/worksheets/sheet1.xml", "<worksheet><sheetData><row><c t=\"inlineStr\"><is><t>yanlış sayfa</t></is></c></row></sheetData></worksheet>"},
                                          {"xl/worksheets/sheet2.xml", "<worksheet><sheetData>" + sayfa + "</sheetData></worksheet>"}};
  if (!ortak.empty()) p["xl/sharedStrings.xml"] = "<sst>" + ortak + "</sst>";
  return p;
}

TEST(XlsxOku, CellsComeAsTheirTextFromTheFirstSheet) {
  struct D {
    const char* ne;
    std::string sayfa, ortak;
    std::vector<CsvSatir> beklenen;
  };
  const D durumlar[] = {
      {"shared, inline and number cells",
       R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="inlineStr"><is><t> Sıcak##Çaylar </t></is></c><c r="C1"><v>1001</v></c></row>)",
       "<si><t>SKU</t></si>", {{"SKU", "Sıcak##Çaylar", "1001"}}},
      {"a rich-text string joins its runs", R"(<row><c t="s"><v>0</v></c></row>)",
       R"(<si><r><rPr><b/></rPr><t>Tü</t></r><r><t xml:space="preserve">rk </t></r><r><t>Kahvesi</t></r></si>)",
       {{"Türk Kahvesi"}}},
      {"cells placed by their column, gaps left empty", R"(<row><c r="B2" t="str"><v>x</v></c><c r="D2"><v>2</v></c></row>)", "",
       {{"", "x", "", "2"}}},
      {"entities and character references", R"(<row><c t="inlineStr"><is><t>a&amp;b &lt;&#231;&#x131;&gt; &quot;&apos;</t></is></c></row>)", "",
       {{"a&b <çı> \"'"}}},
      {"booleans and blank rows", R"(<row><c t="b"><v>1</v></c><c t="b"><v>0</v></c></row><row r="2"><c r="A2"/></row><row/>)", "",
       {{"TRUE", "FALSE"}}},
      {"a shared index past the table reads as empty", R"(<row><c t="s"><v>7</v></c><c t="inlineStr"><is><t>y</t></is></c></row>)",
       "<si><t>a</t></si>", {{"", "y"}}},
  };
  for (const auto& d : durumlar) {
    const auto o = xlsxSatirlariOku(kitap(d.sayfa, d.ortak));
    EXPECT_FALSE(o.hata) << d.ne;
    EXPECT_EQ(o.satirlar, d.beklenen) << d.ne;
  }
}

TEST(XlsxOku, AWorkbookWithoutASheetSaysSo) {
  EXPECT_EQ(xlsxSatirlariOku({}).hata, std::optional<std::string>("Excel dosyasında sayfa bulunamadı."));
  EXPECT_EQ(xlsxSatirlariOku({{"xl/workbook.xml", KITAP}}).hata, std::optional<std::string>("Excel dosyasında sayfa bulunamadı."));
  // Without the workbook's relationships the usual first sheet is read.
  const auto o = xlsxSatirlariOku({{"xl/worksheets/sheet1.xml", "<sheetData><row><c t=\"inlineStr\"><is><t>a</t></is></c></row></sheetData>"}});
  EXPECT_EQ(o.satirlar, (std::vector<CsvSatir>{{"a"}}));
}

TEST(XlsxOku, ColumnReferences) {
  const std::pair<const char*, int> durumlar[] = {{"A1", 0}, {"Z9", 25}, {"AA3", 26}, {"AB12", 27}, {"12", -1}, {"", -1}, {"ZZZZ1", -1}};
  for (const auto& [r, n] : durumlar) EXPECT_EQ(xlsxSutunu(r), n) << r;
}

}  // namespace
}  // namespace tabvela::base
