// A menu exported as rows, saved once as CSV and once as an .xlsx workbook
// written by an independent spreadsheet library, imports to the same plan.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/base/csv_oku.h"
#include "app/base/xlsx_oku.h"
#include "app/data/menu/menu_csv.h"

namespace tabvela::data::menu {
namespace {

const char* PYTHON = "/usr/bin/python3";

// Writes the rows into an .xlsx (digit-only cells as numbers, as a person
// typing SKUs would get) and answers the workbook's XML parts as JSON.
const char* BETIK = R"(import json, sys, zipfile, openpyxl
satirlar = json.load(open(sys.argv[1], encoding='utf-8'))
k = openpyxl.Workbook()
s = k.active
s.title = 'Menü'
for r in satirlar:
    s.append([int(h) if h.isdigit() else (h or None) for h in r])
k.create_sheet('Boş')
k.save(sys.argv[2])
z = zipfile.ZipFile(sys.argv[2])
print(json.dumps({n: z.read(n).decode('utf-8') for n in z.namelist() if n.endswith(('.xml', '.rels'))}))
)";

std::optional<std::string> calistir(const std::string& komut) {
  FILE* f = popen(komut.c_str(), "r");
  if (!f) return std::nullopt;
  std::string o;
  std::array<char, 4096> b{};
  size_t n;
  while ((n = fread(b.data(), 1, b.size(), f)) > 0) o.append(b.data(), n);
  return pclose(f) == 0 ? std::optional(o) : std::nullopt;
}

TEST(MenuXlsx, AWorkbookImportsLikeTheCsvOfTheSameMenu) {
  if (!calistir(std::string(PYTHON) + " -c 'import openpyxl' 2>/dev/null")) GTEST_SKIP() << "python3-openpyxl yok";
  const std::vector<CsvUrun> urunler = {{.id = "u1", .ad = "Çay", .sku = "CAY-1"},
                                        {.id = "u2", .ad = "Islak Kek"},
                                        {.id = "u3", .ad = "Su", .sku = "1001"}};
  const std::vector<MenuEkrani> ekranlar = {{.id = "a", .menuId = "m", .ad = "Sıcak", .sira = 0},
                                            {.id = "a2", .menuId = "m", .parentEkranId = "a", .ad = "Bitki & Çay", .sira = 0},
                                            {.id = "b", .menuId = "m", .ad = "Soğuk", .sira = 1}};
  const std::vector<MenuButonu> butonlar = {
      {.id = "1", .ekranId = "a", .sira = 0, .ad = "Demli <büyük>", .renk = "#4caf7d", .arkaPlan = true, .productId = "u1"},
      {.id = "2", .ekranId = "a2", .sira = 0, .productId = "u1"},
      {.id = "3", .ekranId = "b", .sira = 0, .productId = "u3"},
      {.id = "4", .ekranId = "b", .sira = 1, .ad = "Kek", .productId = "u2"}};
  std::vector<base::CsvSatir> satirlar = menuCsvSatirlari("m", ekranlar, butonlar, urunler);
  satirlar.push_back({"YOK-1", "Soğuk", "", "", ""});  // an error row, numbered alike in both
  ASSERT_EQ(satirlar.size(), 6u);

  const auto csv = base::csvSatirlariOku(base::csvMetni(satirlar));
  ASSERT_FALSE(csv.hata);
  const IcePlani csvPlani = iceAktarmaPlani(csv.satirlar, urunler);

  const std::string klasor = ::testing::TempDir();
  const std::string girdi = klasor + "menu-satirlari.json", kitap = klasor + "menu.xlsx", betik = klasor + "menu-xlsx.py";
  std::ofstream(girdi) << nlohmann::json(satirlar).dump();
  std::ofstream(betik) << BETIK;
  const auto cikti = calistir(std::string(PYTHON) + " " + betik + " " + girdi + " " + kitap);
  ASSERT_TRUE(cikti) << "the workbook could not be written";
  const auto parcalar = nlohmann::json::parse(*cikti).get<std::map<std::string, std::string>>();
  const auto xlsx = base::xlsxSatirlariOku(parcalar);
  ASSERT_FALSE(xlsx.hata) << *xlsx.hata;
  EXPECT_EQ(xlsx.satirlar.size(), satirlar.size());
  const IcePlani xlsxPlani = iceAktarmaPlani(xlsx.satirlar, urunler);

  EXPECT_EQ(xlsxPlani.gecerli, csvPlani.gecerli);
  EXPECT_EQ(xlsxPlani.hatalar, csvPlani.hatalar);
  EXPECT_EQ(xlsxPlani.veriSatiri, csvPlani.veriSatiri);
  ASSERT_EQ(csvPlani.gecerli.size(), 4u);
  EXPECT_EQ(csvPlani.gecerli[0].ad, std::optional<std::string>("Demli <büyük>"));
  EXPECT_EQ(csvPlani.gecerli[1].altEkran, std::optional<std::string>("Bitki & Çay"));
  EXPECT_EQ(csvPlani.gecerli[2].productId, "u3") << "a SKU typed as a number still matches";
  ASSERT_EQ(csvPlani.hatalar.size(), 1u);
}

}  // namespace
}  // namespace tabvela::data::menu
