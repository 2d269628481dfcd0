#include "app/screens/adisyon/kombo_sayfasi.h"

#include <gtest/gtest.h>

#include "app/host/test_host.h"

namespace tabvela::screens::adisyon {
namespace {

using host::TestHost;

// A slot whose one product carries the slot's own name ("Çay") is listed by
// the product alone; another reads "slot: product". Wide, the add button
// follows the content; narrow, it is the sheet's footer.
TEST(KomboSayfasi, PreviewNamesEachChoiceOnceAndTheButtonSitsByTheContentWhenWide) {
  const std::vector<ComboSlotu> slotlar = {
      {.id = "s1", .ad = "Ana yemek", .sinir = {1, 1}, .secenekler = {{.id = "c1", .urunId = "p1", .urunAd = "Köfte"}}},
      {.id = "s2", .ad = "Çay", .sinir = {1, 1}, .secenekler = {{.id = "c2", .urunId = "p2", .urunAd = "çay "}}},
  };
  for (const bool genis : {true, false}) {
    TestHost h(ui::bilesen(KomboSayfasi, KomboSayfasiProps{.komboAd = "Kahvaltı", .komboFiyat = 20000,
                                                            .slotlar = slotlar, .genis = genis}));
    const std::string& html = h.html();
    EXPECT_NE(html.find(">Ana yemek: Köfte<"), std::string::npos) << html;
    EXPECT_NE(html.find(">çay<"), std::string::npos) << html;
    EXPECT_EQ(html.find("Çay: "), std::string::npos) << "the slot's name is not repeated";
    const size_t govde = html.find("kit-sheet-govde"), dugme = html.find("Tabvelaya ekle");
    ASSERT_NE(dugme, std::string::npos);
    EXPECT_EQ(html.find("kit-sheet-alt") == std::string::npos, genis) << (genis ? "wide" : "narrow");
    if (genis) EXPECT_NE(html.find("urun-sayfasi-dugme", govde), std::string::npos);
  }
}

}  // namespace
}  // namespace tabvela::screens::adisyon
