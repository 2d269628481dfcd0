// A menu exported as rows, saved once as CSV and once as a workbook (an
// .xlsx written by an independent spreadsheet library, an .xls assembled
// record by record), imports to the same plan.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/base/csv_oku.h"
#include "app/base/xls_oku.h"
#include "app/base/xls_ornek_test.h"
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

const std::vector<CsvUrun> URUNLER = {{.id = "u1", .ad = "Çay", .sku = "CAY-1"},
                                      {.id = "u2", .ad = "Islak Kek"},
                                      {.id = "u3", .ad = "Su", .sku = "1001"}};

// The exported rows of a menu with a sub-screen, a named button and a SKU
// of digits, plus an error row, numbered alike in every format.
std::vector<base::CsvSatir> menuSatirlari() {
  const std::vector<MenuEkrani> ekranlar = {{.id = "a", .menuId = "m", .ad = "Sıcak", .sira = 0},
                                            {.id = "a2", .menuId = "m", .parentEkranId = "a", .ad = "Bitki & Çay", .sira = 0},
                                            {.id = "b", .menuId = "m", .ad = "Soğuk", .sira = 1}};
  const std::vector<MenuButonu> butonlar = {
      {.id = "1", .ekranId = "a", .sira = 0, .ad = "Demli <büyük>", .renk = "#4caf7d", .arkaPlan = true, .productId = "u1"},
      {.id = "2", .ekranId = "a2", .sira = 0, .productId = "u1"},
      {.id = "3", .ekranId = "b", .sira = 0, .productId = "u3"},
      {.id = "4", .ekranId = "b", .sira = 1, .ad = "Kek", .productId = "u2"}};
  std::vector<base::CsvSatir> satirlar = menuCsvSatirlari("m", ekranlar, butonlar, URUNLER);
  satirlar.push_back({"YOK-1", "Soğuk", "", "", ""});
  return satirlar;
}

// The plan of the rows read back, checked against the CSV's plan.
void ayniPlan(const std::vector<base::CsvSatir>& okunan, const std::vector<base::CsvSatir>& satirlar) {
  const auto csv = base::csvSatirlariOku(base::csvMetni(satirlar));
  ASSERT_FALSE(csv.hata);
  const IcePlani csvPlani = iceAktarmaPlani(csv.satirlar, URUNLER);
  EXPECT_EQ(okunan.size(), satirlar.size());
  const IcePlani plan = iceAktarmaPlani(okunan, URUNLER);
  EXPECT_EQ(plan.gecerli, csvPlani.gecerli);
  EXPECT_EQ(plan.hatalar, csvPlani.hatalar);
  EXPECT_EQ(plan.veriSatiri, csvPlani.veriSatiri);
  ASSERT_EQ(csvPlani.gecerli.size(), 4u);
  EXPECT_EQ(csvPlani.gecerli[0].ad, std::optional<std::string>("Demli <büyük>"));
  EXPECT_EQ(csvPlani.gecerli[1].altEkran, std::optional<std::string>("Bitki & Çay"));
  EXPECT_EQ(csvPlani.gecerli[2].productId, "u3") << "a SKU typed as a number still matches";
  ASSERT_EQ(csvPlani.hatalar.size(), 1u);
}

TEST(MenuXlsx, AWorkbookImportsLikeTheCsvOfTheSameMenu) {
  if (!calistir(std::string(PYTHON) + " -c 'import openpyxl' 2>/dev/null")) GTEST_SKIP() << "python3-openpyxl yok";
  const std::vector<base::CsvSatir> satirlar = menuSatirlari();
  ASSERT_EQ(satirlar.size(), 6u);
  const std::string klasor = ::testing::TempDir();
  const std::string girdi = klasor + "menu-satirlari.json", kitap = klasor + "menu.xlsx", betik = klasor + "menu-xlsx.py";
  std::ofstream(girdi) << nlohmann::json(satirlar).dump();
  std::ofstream(betik) << BETIK;
  const auto cikti = calistir(std::string(PYTHON) + " " + betik + " " + girdi + " " + kitap);
  ASSERT_TRUE(cikti) << "the workbook could not be written";
  const auto parcalar = nlohmann::json::parse(*cikti).get<std::map<std::string, std::string>>();
  const auto xlsx = base::xlsxSatirlariOku(parcalar);
  ASSERT_FALSE(xlsx.hata) << *xlsx.hata;
  ayniPlan(xlsx.satirlar, satirlar);
}

TEST(MenuXlsx, AnOldExcelWorkbookImportsLikeTheCsvOfTheSameMenu) {
  namespace x = base::xls_ornek;
  // Digit-only cells as numbers, the rest as shared strings, empty cells left out.
  const std::vector<base::CsvSatir> satirlar = menuSatirlari();
  std::vector<std::string> ortak;
  std::string hucreler;
  for (size_t r = 0; r < satirlar.size(); ++r)
    for (size_t c = 0; c < satirlar[r].size(); ++c) {
      const std::string& h = satirlar[r][c];
      const auto rr = static_cast<uint16_t>(r), cc = static_cast<uint16_t>(c);
      if (h.empty()) continue;
      if (std::all_of(h.begin(), h.end(), [](char k) { return k >= '0' && k <= '9'; })) {
        hucreler += x::number(rr, cc, std::stod(h));
      } else {
        hucreler += x::labelSst(rr, cc, static_cast<uint32_t>(ortak.size()));
        ortak.push_back(h);
      }
    }
  const auto xls = base::xlsSatirlariOku(x::bilesik(x::calismaKitabi(x::sst(ortak), {hucreler, x::label(0, 0, "Boş")})));
  ASSERT_FALSE(xls.hata) << *xls.hata;
  ayniPlan(xls.satirlar, satirlar);
}

}  // namespace
}  // namespace tabvela::data::menu
