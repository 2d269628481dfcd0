#include "app/screens/adisyon/urun_arama.h"

#include <gtest/gtest.h>

namespace tabvela::screens::adisyon {
namespace {

struct U {
  std::string ad;
  std::optional<std::string> sku, barkod;
};
AranacakAlanlar alanlar(const U& u) {
  return {u.ad, u.sku ? std::optional<std::string_view>(*u.sku) : std::nullopt,
          u.barkod ? std::optional<std::string_view>(*u.barkod) : std::nullopt};
}
std::vector<std::string> adlar(const std::vector<const U*>& v) {
  std::vector<std::string> o;
  for (const auto* u : v) o.push_back(u->ad);
  return o;
}

TEST(UrunArama, TurkishLowerCaseContainsOverNameSkuAndBarcode) {
  const std::vector<U> urunler = {
      {"Izgara Köfte", "KFT-01", std::nullopt}, {"İskender", std::nullopt, "8690001,8690002"},
      {"Çay", "CAY", std::nullopt},             {"Cola", std::nullopt, std::nullopt},
      {"Masa 10 Menü", std::nullopt, std::nullopt}, {"Masa 2 Menü", std::nullopt, std::nullopt},
  };
  struct D {
    const char* sorgu;
    std::vector<std::string> beklenen;
  };
  const D durumlar[] = {
      {"ızgara", {"Izgara Köfte"}},   // "I" lowers to "ı"
      {"izgara", {}},                 // … not to "i"
      {"  iSKENDER ", {"İskender"}},  // "İ" lowers to "i"; the query is trimmed
      {"kft", {"Izgara Köfte"}},      // SKU
      {"8690002", {"İskender"}},      // the barcode text
      {"ç", {"Çay"}},
      {"col", {"Cola"}},
      {"ço", {}},                     // ç is a letter of its own
      {"c", {"Cola", "Çay"}},         // Çay through its SKU CAY
      {"a", {"Cola", "Çay", "Izgara Köfte", "Masa 2 Menü", "Masa 10 Menü"}},  // Turkish order
      {"menü", {"Masa 2 Menü", "Masa 10 Menü"}},
      {"yok", {}},
      {"", {"Cola", "Çay", "Izgara Köfte", "İskender", "Masa 2 Menü", "Masa 10 Menü"}},  // ı before i
  };
  for (const auto& d : durumlar) EXPECT_EQ(adlar(urunAra(urunler, d.sorgu, alanlar)), d.beklenen) << d.sorgu;
}

TEST(UrunArama, ScannedCodeFindsBarcodeEntriesBeforeSku) {
  const std::vector<U> urunler = {
      {"Su", "4455", std::nullopt},
      {"Kola", std::nullopt, " 111 , 4455 "},
      {"Ayran", "  777 ", ""},
  };
  struct D {
    const char* kod;
    const char* bulunan;
  };
  const D durumlar[] = {
      {"4455", "Kola"},  // the second entry of a barcode list, ahead of a SKU
      {" 111", "Kola"},
      {"777", "Ayran"},  // trimmed SKU
      {"11", nullptr},   // entries match whole
      {"", nullptr},
      {"   ", nullptr},
  };
  for (const auto& d : durumlar) {
    const U* u = barkodlaBul(urunler, d.kod, alanlar);
    EXPECT_EQ(u ? u->ad : "-", d.bulunan ? d.bulunan : "-") << d.kod;
  }
}

TEST(UrunArama, BarcodeListsAreTrimmedAndKeepFirstOccurrences) {
  EXPECT_EQ(barkodCoz(" 1, ,2,,3 "), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_TRUE(barkodCoz("").empty());
  EXPECT_EQ(barkodBirlestir({" 9 ", "8", "9", "", "7"}), "9,8,7");
  EXPECT_EQ(barkodBirlestir({" ", ""}), std::nullopt);
}

}  // namespace
}  // namespace tabvela::screens::adisyon
