// The system back over open layers: a dialog first, then the sheet it came
// from, and only then the screen; the page's history keeps the screen's entry.
#include <gtest/gtest.h>

#include <string>

#include "app/host/test_host.h"
#include "app/ui/kit/modal_sheet.h"
#include "app/ui/onay.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::ui::kit {
namespace {

using host::TestHost;

Node AltEkran(Ctx&) { return main_(attr("data-ekran", "alt"), "alt"); }
Node SheetliEkran(Ctx& c) {
  auto acik = c.useState(true);
  return main_(attr("data-ekran", "sheetli"),
               *acik ? bilesen(ModalSheet, {.baslik = "Ürün", .onKapat = [acik] { acik.set(false); }, .cocuk = p("gövde")})
                     : bos());
}
TABVELA_EKRAN("t/geri/alt", AltEkran);
TABVELA_EKRAN("t/geri/sheetli", SheetliEkran);

bool var(const TestHost& h, std::string_view s) { return h.html().find(s) != std::string::npos; }
// What the page's popstate posts after the browser's back button.
void tarayiciGeri(TestHost& h, int sira) {
  h.mesaj(R"({"v":2,"tip":"gecmis","adres":"/t/geri/alt","sira":)" + std::to_string(sira) + "}");
}
std::string sonGecmis(const TestHost& h) {
  for (auto it = h.istekler.rbegin(); it != h.istekler.rend(); ++it)
    if (it->ad == "gecmis") {
      std::string s;
      for (const auto& [k, v] : it->alanlar) s += (s.empty() ? "" : " ") + v;
      return s;
    }
  return {};
}

TEST(SistemGeri, ClosesTheDialogThenTheSheetThenLeavesTheScreen) {
  TestHost h(parca(bilesen(EkranYigini, {.adres = "/t/geri/alt"}), bilesen(OnayKatmani)));
  yonlendirici()->push("/t/geri/sheetli");
  h.calis();
  auto cevap = onayla("Kalemi sil", "Silinsin mi?", "Sil");
  h.calis();
  ASSERT_TRUE(var(h, "data-diyalog")) << h.html();

  tarayiciGeri(h, 0);
  EXPECT_TRUE(cevap.bitti() && !cevap.deger()) << "back answers the dialog with no";
  EXPECT_TRUE(var(h, "data-sheet")) << "the sheet under it stays";
  EXPECT_EQ(yonlendirici()->ust().yol, "/t/geri/sheetli");
  EXPECT_EQ(sonGecmis(h), "ekle /t/geri/sheetli 1") << "the screen's history entry is written again";

  tarayiciGeri(h, 0);
  EXPECT_FALSE(var(h, "data-sheet"));
  EXPECT_EQ(yonlendirici()->ust().yol, "/t/geri/sheetli");

  tarayiciGeri(h, 0);
  EXPECT_EQ(yonlendirici()->ust().yol, "/t/geri/alt") << "nothing open: back leaves the screen";
  EXPECT_EQ(yonlendirici()->yigin().size(), 1u);
}

// Escape: the glue sends "kapat" to the top sheet, which closes as its close
// control would; its box takes the focus the glue moves into it.
TEST(SistemGeri, EscapeClosesTheSheetAndItsBoxTakesTheFocus) {
  TestHost h(bilesen(SheetliEkran));
  ASSERT_TRUE(var(h, "role=\"dialog\" aria-modal=\"true\" tabindex=\"-1\"")) << h.html();
  EXPECT_TRUE(h.olay(h.hid("kapat", "kit-sheet"), {.tur = "kapat"}));
  EXPECT_FALSE(var(h, "data-sheet")) << h.html();

  TestHost kapanmaz(bilesen(ModalSheet, {.baslik = "Bilgi", .cocuk = p("gövde")}));
  EXPECT_FALSE(var(kapanmaz, "data-h-kapat")) << "without a close action Escape is left to the page";
}

}  // namespace
}  // namespace tabvela::ui::kit
