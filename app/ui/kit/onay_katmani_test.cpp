// Dialogs opened from inside a sheet: the sheet's own layer shows them above
// it and the root layer stays empty until the sheet closes.
#include <gtest/gtest.h>

#include <string>

#include "app/host/test_host.h"
#include "app/ui/kit/modal_sheet.h"
#include "app/ui/onay.h"

namespace tabvela::ui::kit {
namespace {

using host::TestHost;

std::size_t kacKez(const std::string& s, std::string_view p) {
  std::size_t n = 0;
  for (auto i = s.find(p); i != std::string::npos; i = s.find(p, i + 1)) ++n;
  return n;
}

// A screen with a sheet that can be closed, then the root layer, in the
// order the app root mounts them.
Node Ekran(Ctx& c) {
  auto acik = c.useState(true);
  Node sheet = *acik ? bilesen(ModalSheet, {.baslik = "Ürün", .onKapat = [acik] { acik.set(false); },
                                            .cocuk = p("gövde")})
                     : bos();
  return div(std::move(sheet), p("ekran-sonu"));
}

TEST(OnayKatmani, ADialogFromASheetShowsInTheSheetAndMovesToTheRootWhenItCloses) {
  TestHost h(parca(bilesen(Ekran), bilesen(OnayKatmani)));
  auto s1 = onayla("Kalemi sil", "Silinsin mi?", "Sil");
  auto s2 = onayla("İkinci", "Sonra gelen");
  h.calis();
  EXPECT_TRUE(icKatmanVarMi());
  const std::string& html = h.html();
  ASSERT_EQ(kacKez(html, "data-diyalog="), 1u) << html;
  EXPECT_GT(html.find("data-diyalog="), html.find("data-sheet"));
  EXPECT_LT(html.find("data-diyalog="), html.find("ekran-sonu")) << "inside the sheet, not in the root layer";

  h.tikla("kit-sheet-kapat");  // the sheet closes with the second dialog still queued
  EXPECT_FALSE(icKatmanVarMi());
  EXPECT_EQ(h.html().find("data-sheet"), std::string::npos);
  ASSERT_NE(h.html().find("Silinsin mi?"), std::string::npos);
  EXPECT_GT(h.html().find("Silinsin mi?"), h.html().find("ekran-sonu")) << "the root layer takes the queue over";
  h.olay(h.hid("keydown", "data-diyalog"), {.tur = "keydown", .tus = "Enter"});
  EXPECT_TRUE(s1.deger());
  h.olay(h.hid("keydown", "data-diyalog"), {.tur = "keydown", .tus = "Escape"});
  EXPECT_FALSE(s2.deger());
}

}  // namespace
}  // namespace tabvela::ui::kit
