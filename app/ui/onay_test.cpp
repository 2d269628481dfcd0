#include "app/ui/onay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/host/test_host.h"

namespace tabvela::ui {
namespace {

using host::TestHost;

TEST(Onay, QueuedDialogsShowOneAtATimeAndResolveInOrder) {
  TestHost h(bilesen(OnayKatmani));
  std::vector<std::string> sonuclar;
  auto sor = [&](std::string ad) -> Soz<> {
    bool evet = co_await onayla(ad, ad + " mesajı", "Evet");
    sonuclar.push_back(ad + (evet ? ":evet" : ":hayir"));
  };
  auto g1 = sor("birinci");
  auto g2 = sor("ikinci");
  auto g3 = sor("üçüncü");
  h.calis();
  EXPECT_NE(h.html().find("birinci mesajı"), std::string::npos);
  EXPECT_EQ(h.html().find("ikinci"), std::string::npos) << "only the first entry is shown";
  h.tikla("Evet");
  EXPECT_NE(h.html().find("ikinci mesajı"), std::string::npos);
  h.tikla("Vazgeç");
  // Escape answers no, Enter yes, on the layer's own key handler.
  h.olay(h.hid("keydown", "data-diyalog"), {.tur = "keydown", .tus = "Enter"});
  EXPECT_EQ(sonuclar, (std::vector<std::string>{"birinci:evet", "ikinci:hayir", "üçüncü:evet"}));
  EXPECT_EQ(h.html().find("data-diyalog"), std::string::npos);
  EXPECT_TRUE(g1.bitti() && g2.bitti() && g3.bitti());
}

TEST(Onay, TheBackdropAndEscapeAnswerNoAndAnEntryResolvesOnce) {
  TestHost h(bilesen(OnayKatmani));
  auto s1 = onayla("Sil", "Silinsin mi?", "Sil", {.tehlike = true});
  auto s2 = onayla("Çık", "Çıkılsın mı?");
  h.calis();
  EXPECT_NE(h.html().find("onay-tamam tehlike"), std::string::npos);
  const std::string perde = h.hid("click", "onay-perde");
  const std::string tamam = h.hid("click", "Sil</button>");
  h.olay(perde);
  h.olay(tamam);  // a late second tap on the answered dialog's button
  EXPECT_FALSE(s1.deger());
  EXPECT_FALSE(s2.bitti()) << "the stale tap must not answer the next dialog";
  h.olay(h.hid("keydown", "data-diyalog"), {.tur = "keydown", .tus = "Escape"});
  EXPECT_FALSE(s2.deger());
}

TEST(Onay, WithoutALayerTheBrowsersConfirmBoxAnswers) {
  TestHost h(bos());
  auto s = onayla("Başlık", "Mesaj");
  ASSERT_EQ(h.istekler.size(), 1u);
  EXPECT_EQ(h.istekler[0].ad, "onay");
  EXPECT_EQ(h.istekler[0].alanlar[0].second, "Başlık\n\nMesaj");
  EXPECT_FALSE(s.bitti());
  h.yanitla(h.istekler[0].no, {.tamam = true, .alanlar = {{"sonuc", "1"}}});
  EXPECT_TRUE(s.deger());
}

}  // namespace
}  // namespace tabvela::ui
