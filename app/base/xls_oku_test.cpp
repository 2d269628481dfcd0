/*
 * Checks the reader end to end on workbooks built in memory: records are joined into a stream,
 * wrapped in a container by the helpers and passed to xlsSatirlariOku. Some tests compare the rows
 * with what a sheet should give; others damage the records, the sector table or the raw bytes and
 * look at hata. The damage cases depend on the helper's fixed sector layout, so a change there
 * shifts what they hit.
 */
#include "app/base/xls_oku.h"

#include <gtest/gtest.h>

#include "app/base/xls_ornek_test.h"

namespace tabvela::base {
namespace {

using namespace xls_ornek;
using namespace std::string_literals;
// Takes the length from the literal, so zero bytes survive; "\0\0" turned into a string the usual
// way would be empty.
std::string operator""_s(const char* s, size_t n) { return {s, n}; }

std::string ikinciSayfa() { return labelSst(0, 0, 0); }  // a later sheet, never read

TEST(XlsOku, CellsComeAsTheSheetShowsThem) {
  struct D {
    const char* ne;
    std::vector<std::string> ortak;
    std::string hucreler;
    std::vector<CsvSatir> beklenen;
  };
  // A FORMULA record: cell, 8-byte cached value, flags, chain, no tokens.
  const auto formul = [](uint16_t r, uint16_t c, const std::string& sonuc) {
    // The cached result starts at byte 6, right after the cell's row, column and format, which is
    // where the reader looks for it.
    return kayit(0x0006, hucre(r, c) + sonuc + u16(0) + u32(0) + u16(0));
  };
  // Builds the eight bytes of a result that is not a number: the type in byte 0, the value in byte
  // 2 and 0xFFFF at the end, which the reader finds at record offsets 6, 8 and 12.
  const auto ozel = [](uint8_t tur, uint8_t deger) { return std::string{static_cast<char>(tur), '\0', static_cast<char>(deger)} + std::string(3, '\0') + "\xFF\xFF"; };
  // In the case of rows placed by number, row 4 is written before row 1 yet comes out after it,
  // and row 2 holds only a space, so trimming empties it and the row is dropped.
  const D durumlar[] = {
      {"shared and inline strings, trimmed", {"SKU", " Sıcak##Çaylar "},
       labelSst(0, 0, 0) + labelSst(0, 1, 1) + label(0, 2, "Türk kahvesi ☕"), {{"SKU", "Sıcak##Çaylar", "Türk kahvesi ☕"}}},
      {"numbers: whole without .0, fractions as General shows them", {},
       number(0, 0, 1001) + number(0, 1, 0.5) + number(0, 2, -3) + number(0, 3, 0.1 + 0.2) + number(0, 4, 1e-20),
       {{"1001", "0.5", "-3", "0.3", "1e-20"}}},
      {"RK: integer, integer over 100, IEEE high bits", {},
       rk(0, 0, (42u << 2) | 2) + rk(0, 1, (1234u << 2) | 3) + rk(0, 2, 0x3FF80000u) + rk(0, 3, static_cast<uint32_t>(-7 << 2) | 2),
       {{"42", "12.34", "1.5", "-7"}}},
      {"MULRK fills a run of columns", {},
       kayit(0x00BD, u16(1) + u16(1) + u16(15) + u32((5u << 2) | 2) + u16(15) + u32((6u << 2) | 2) + u16(2)), {{"", "5", "6"}}},
      {"booleans and errors", {},
       kayit(0x0205, hucre(0, 0) + '\1' + '\0') + kayit(0x0205, hucre(0, 1) + '\0' + '\0') + kayit(0x0205, hucre(0, 2) + '\x07' + '\1'),
       {{"TRUE", "FALSE", "#DIV/0!"}}},
      {"formulas give their cached value; a string one its STRING record", {},
       formul(0, 0, f64(7)) + formul(0, 1, ozel(0, 0)) + kayit(0x0207, metin("Çay")) + formul(0, 2, ozel(1, 1)) +
           formul(0, 3, ozel(2, 0x2A)) + formul(0, 4, ozel(3, 0)),
       {{"7", "Çay", "TRUE", "#N/A", ""}}},
      {"rows placed by number, gaps and blank rows dropped", {"x", " "},
       labelSst(4, 3, 0) + labelSst(2, 0, 1) + label(1, 1, "y"), {{"", "y"}, {"", "", "", "x"}}},
      {"cells of an embedded chart are not the sheet's", {},
       label(0, 0, "a") + bof(0x0020) + label(0, 1, "grafik") + eof() + label(0, 2, "b"), {{"a", "", "b"}}},
  };
  for (const auto& d : durumlar) {
    const std::string genel = d.ortak.empty() ? "" : sst(d.ortak);
    // The second sheet's cell names shared string 0. In the cases without shared strings, reading
    // that sheet would end in an error, so these also show that only the first one is read.
    const auto o = xlsSatirlariOku(bilesik(calismaKitabi(genel, {d.hucreler, ikinciSayfa()})));
    ASSERT_FALSE(o.hata) << d.ne << ": " << *o.hata;
    EXPECT_EQ(o.satirlar, d.beklenen) << d.ne;
  }
}

TEST(XlsOku, ReadsLargeAndMiniStreamsAndTheOldStreamName) {
  std::string cok;
  for (uint16_t r = 0; r < 400; ++r) cok += number(r, 0, r);  // 400 × 18 bytes: past the mini stream's limit
  const std::string buyuk = calismaKitabi("", {cok});
  // Guards the setup: under 4,096 bytes the helper would use the mini stream, and the path through
  // plain sectors would go untested without a failure.
  ASSERT_GE(buyuk.size(), 4096u);
  const auto o = xlsSatirlariOku(bilesik(buyuk));
  ASSERT_FALSE(o.hata) << *o.hata;
  ASSERT_EQ(o.satirlar.size(), 400u);
  EXPECT_EQ(o.satirlar[399], CsvSatir{"399"});

  // This workbook is small, so it covers the mini stream as well as the older name, with no
  // "Workbook" entry to fall back on.
  const auto eski = xlsSatirlariOku(bilesik(calismaKitabi("", {label(0, 0, "a")}), u"Book"));
  ASSERT_FALSE(eski.hata) << *eski.hata;
  EXPECT_EQ(eski.satirlar, std::vector<CsvSatir>{{"a"}});
}

TEST(XlsOku, ASheetTooLargeWhenFilledOutIsRefusedBeforeItIsFilled) {
  std::string sayfa;
  // The value 2 is an RK integer zero, so each row has one real cell in the last allowed column.
  // That makes 1,024,000 cells, just over the limit. At 14 bytes a record the stream still fits
  // the helper's single FAT sector; 18-byte NUMBER records would not.
  for (uint16_t r = 0; r < 4000; ++r) sayfa += rk(r, 255, 2);  // 4,000 rows × 256 cells
  const auto o = xlsSatirlariOku(bilesik(calismaKitabi("", {sayfa})));
  ASSERT_TRUE(o.hata);
  EXPECT_EQ(*o.hata, XLS_COK_BUYUK);
  EXPECT_TRUE(o.satirlar.empty());
}

TEST(XlsOku, SharedStringsGoOnAcrossContinueRecords) {
  // "Kahveş" starts compressed in the SST and goes on in UTF-16 after a
  // CONTINUE; then a string with one formatting run, its run data cut off
  // into the next CONTINUE.
  const std::string sstKaydi = kayit(0x00FC, u32(2) + u32(2) + u16(6) + '\0' + "Kah") +
                               kayit(0x003C, std::string("\x01", 1) + u16(u'v') + u16(u'e') + u16(u'ş') + u16(3) + '\x08' +
                                                 u16(1) + "\xC7" "ay" + "\0\0"_s) +
                               kayit(0x003C, "\0\0"_s);
  // The first string needs the option byte read at the cut and the width switched there. The
  // second has two of its four run bytes in each CONTINUE, with no option byte between them, so
  // treating run data like characters would go wrong.
  const auto o = xlsSatirlariOku(bilesik(calismaKitabi(sstKaydi, {labelSst(0, 0, 0) + labelSst(0, 1, 1)})));
  ASSERT_FALSE(o.hata) << *o.hata;
  EXPECT_EQ(o.satirlar, (std::vector<CsvSatir>{{"Kahveş", "Çay"}}));
}

TEST(XlsOku, DamagedFilesGiveAnErrorAndNoRows) {
  const std::string kucuk = bilesik(calismaKitabi(sst({"SKU", "Çay"}), {labelSst(0, 0, 0) + labelSst(1, 0, 1) + number(1, 1, 5)}));
  std::string cok;
  for (uint16_t r = 0; r < 400; ++r) cok += number(r, 0, r);
  const std::string buyuk = bilesik(calismaKitabi("", {cok}));
  // Sector 0, the FAT, follows the 512-byte header, so the entry for sector n lies at 512 + 4n.
  // Changing it redirects the chain after that sector.
  const auto fat = [](std::string b, size_t sektor, uint32_t sonraki) {
    b.replace(512 + 4 * sektor, 4, u32(sonraki));
    return b;
  };
  struct D {
    const char* ne;
    std::string dosya;
    std::string hata;
  };
  // The large workbook's chain runs 2, 3, 4 and on, so pointing 4 back to 2 closes a loop, and
  // ending it at 3 leaves 1,024 bytes of a longer stream. 9999 lies outside the 128-entry table.
  // The last two files are intact but hold nothing the reader takes, so they expect messages of
  // their own.
  const D durumlar[] = {
      {"not a compound document", "SKU,Ekran\nCAY-1,Sıcak\n", XLS_OKUNAMADI},
      {"empty", "", XLS_OKUNAMADI},
      {"the sector chain cut short by truncation", buyuk.substr(0, buyuk.size() - 1024), XLS_OKUNAMADI},
      {"a FAT loop", fat(buyuk, 4, 2), XLS_OKUNAMADI},
      {"a chain pointing past the file", fat(buyuk, 3, 9999), XLS_OKUNAMADI},
      {"a chain ending early", fat(buyuk, 3, 0xFFFFFFFE), XLS_OKUNAMADI},
      {"a directory that loops", fat(kucuk, 1, 1), XLS_OKUNAMADI},
      {"an SST string whose CONTINUE is missing",
       bilesik(calismaKitabi(kayit(0x00FC, u32(1) + u32(1) + u16(6) + '\0' + "Kah"), {labelSst(0, 0, 0)})), XLS_OKUNAMADI},
      {"a record longer than the stream", bilesik(calismaKitabi("", {label(0, 0, "a") + u16(0x0204) + u16(500) + "xx"})), XLS_OKUNAMADI},
      {"a cell naming a shared string that is not there", bilesik(calismaKitabi(sst({"a"}), {labelSst(0, 0, 1)})), XLS_OKUNAMADI},
      {"a sheet position past the stream", bilesik(bof() + kayit(0x0085, u32(90000) + "\0\0\1\0A"_s) + eof()), XLS_OKUNAMADI},
      {"globals without EOF", bilesik(bof() + sst({"a"})), XLS_OKUNAMADI},
      {"a workbook of charts only", bilesik(calismaKitabi("", {label(0, 0, "a")}, 2)), "Excel dosyasında sayfa bulunamadı."},
      {"an older BIFF version", bilesik(kayit(0x0809, u16(0x0500) + u16(5) + std::string(4, '\0')) + eof()),
       "Bu Excel dosyası çok eski bir sürümde; dosyayı .xlsx ya da CSV olarak kaydedip yükle."},
  };
  for (const auto& d : durumlar) {
    const auto o = xlsSatirlariOku(d.dosya);
    EXPECT_EQ(o.hata.value_or("(none)"), d.hata) << d.ne;
    EXPECT_TRUE(o.satirlar.empty()) << d.ne;
  }
}

TEST(XlsOku, EveryTruncationAndByteFlipEndsWithoutACrash) {
  const std::string akis = calismaKitabi(sst({"SKU", "Çay"}), {labelSst(0, 0, 0) + labelSst(1, 0, 1) + label(1, 1, "Sıcak")});
  const std::string dosya = bilesik(akis);
  // Header, FAT, directory and mini FAT sectors, then the mini stream: any
  // cut before the stream's last byte loses part of the workbook.
  for (size_t n = 0; n < 4 * 512 + akis.size(); n += 7) EXPECT_TRUE(xlsSatirlariOku(dosya.substr(0, n)).hata) << n;
  // Each round starts from a fresh copy, so exactly one byte differs from the good file; XOR with
  // a nonzero value is sure to change it. The result is not checked, since a changed byte in
  // padding or in a cell's text can still leave a readable workbook.
  for (size_t i = 0; i < dosya.size(); ++i) {
    std::string b = dosya;
    b[i] = static_cast<char>(b[i] ^ 0xA5);
    (void)xlsSatirlariOku(b);  // an error or some rows, but an answer
  }
}

}  // namespace
}  // namespace tabvela::base
