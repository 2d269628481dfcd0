#include "app/host/mesaj.h"

#include <gtest/gtest.h>

#include "app/host/test_host.h"
#include "app/ui/hizmetler.h"

namespace tabvela::host {
namespace {

using namespace ui;

Node Form(Ctx& c) {
  auto ad = c.useState<std::string>("");
  auto gen = c.useState(0.0);
  const auto& o = useOrtam(c);
  return form(onSubmit([ad](const Olay& e) { ad.set(e.alan("ad")); }),
              span("ad=" + *ad + " gen=" + std::to_string(int(*gen)) + " gorunur=" + (o.gorunur ? "1" : "0")),
              div(cls("olcu"), onOlcu([gen](const Olay& e) { gen.set(e.genislik); })));
}

TEST(Mesaj, BootMountsTheRootWithTheSnapshotAndEventsReachHandlers) {
  TestHost h(bos());
  KokYapici yap = [](const Acilis& a) {
    EXPECT_EQ(a.adres, "/masa/3?x=1");
    EXPECT_EQ(a.sira, 2);
    EXPECT_EQ(a.ortam.genislik, 700);
    return bilesen(Form);
  };
  ASSERT_TRUE(h.mesaj(R"({"v":2,"tip":"baslat","adres":"/masa/3?x=1","sira":2,)"
                      R"("depo":{"tabvela.tema":"koyu"},"ortam":{"genislik":700,"gorunur":true}})",
                      yap));
  EXPECT_EQ(depoOku("tabvela.tema"), "koyu");
  const std::string gonder = h.hid("submit", "ad=");
  ASSERT_TRUE(h.mesaj(R"({"v":2,"tip":"olay","h":")" + gonder +
                      R"(","tur":"submit","form":[["ad","\"><img src=x>"]]})"));
  ASSERT_TRUE(h.mesaj(R"({"v":2,"tip":"olay","h":")" + h.hid("olcu", "class=\"olcu\"") +
                      R"(","tur":"olcu","genislik":412.5})"));
  ASSERT_TRUE(h.mesaj(R"({"v":2,"tip":"ortam","ortam":{"gorunur":false}})"));
  EXPECT_NE(h.html().find("ad=&quot;&gt;&lt;img src=x&gt; gen=412 gorunur=0"), std::string::npos) << h.html();
}

// The page shell names the target the module starts; anything but the
// panel's name starts the till.
TEST(Mesaj, BootNamesTheTargetItsPageShellStarts) {
  const std::pair<const char*, const char*> durumlar[] = {
      {R"("hedef":"panel",)", "panel"}, {R"("hedef":"pos",)", "pos"}, {"", "pos"}, {R"("hedef":"PANEL",)", "pos"},
      {R"("hedef":7,)", "pos"}};
  for (const auto& [alan, beklenen] : durumlar) {
    TestHost h(bos());
    std::string hedef;
    ASSERT_TRUE(h.mesaj(std::string(R"({"v":2,"tip":"baslat",)") + alan + R"("adres":"/"})",
                        [&hedef](const Acilis& a) { hedef = a.hedef; return bos(); }));
    EXPECT_EQ(hedef, beklenen) << alan;
  }
}

Node Secici(Ctx& c) {
  auto bilgi = c.useState<std::string>("");
  return button(onDosya("image/*", [bilgi](const Olay& e) {
                  std::string b;
                  for (const auto& d : e.dosyalar) b += d.ad + "/" + d.tur + "/" + std::to_string(d.icerik.size()) + ";";
                  bilgi.set(b);
                }),
                "sec " + *bilgi);
}

TEST(Mesaj, PickedFilesReachTheHandlerWithTheirBytes) {
  TestHost h(bilesen(Secici));
  EXPECT_NE(h.html().find("data-dosya=\"image/*\""), std::string::npos);
  ASSERT_TRUE(mesajIsle(h.kok(), R"({"v":2,"tip":"olay","tur":"dosya","h":")" + h.hid("dosya", "sec") + "\"}", {},
                        {{"menu.png", "image/png", std::string("\x89PNG\0\1", 6)}}));
  EXPECT_NE(h.html().find("sec menu.png/image/png/6;"), std::string::npos) << h.html();
}

TEST(Mesaj, MessagesOfAnotherVersionOrShapeAreRefusedWithAReason) {
  TestHost h(bos());
  for (const char* m : {R"({"v":1,"tip":"olay","h":"1.0"})", R"({"tip":"olay"})", "bozuk{", R"([1])",
                        R"({"v":2,"tip":"bilinmeyen"})"}) {
    h.konsol.clear();
    EXPECT_FALSE(h.mesaj(m)) << m;
    EXPECT_EQ(h.konsol.size(), 1u) << m;
  }
}

TEST(Mesaj, RequestsTravelAsVersionedJson) {
  EXPECT_EQ(istekJson({.ad = "pano", .alanlar = {{"metin", "a\"b"}}, .no = 4}),
            R"({"ad":"pano","alanlar":{"metin":"a\"b"},"no":4,"tip":"hizmet","v":2})");
}

}  // namespace
}  // namespace tabvela::host
