#include "app/ui/yonlendirici.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/host/test_host.h"

namespace tabvela::ui {
namespace {

using host::TestHost;

int listeSokuldu = 0;

Node ListeEkrani(Ctx& c) {
  auto n = c.useState(0);
  c.useEffect([] { return [] { ++listeSokuldu; }; });
  auto* y = &useYonlendirici(c);
  return div(attr("data-ekran", "liste"), "liste " + std::to_string(*n),
             button(onClick([n] { n.set(*n + 1); }), "artir"),
             button(onClick([y] { y->push("/t/urun/7?ust=raporlar"); }), "ac"));
}
Node UrunEkrani(Ctx& c) {
  const auto& r = useRota(c);
  return div(attr("data-ekran", "urun"), "urun " + r.param("id") + " ust=" + r.param("ust"));
}
Node YeniUrunEkrani(Ctx&) { return div(attr("data-ekran", "yeni"), "yeni urun"); }
TABVELA_EKRAN("t/liste", ListeEkrani);
TABVELA_EKRAN("t/urun/[id]", UrunEkrani);
TABVELA_EKRAN("t/urun/yeni", YeniUrunEkrani);

Node Uygulama(const std::string& adres, int sira = 0) {
  return bilesen(EkranYigini, {.adres = adres, .sira = sira});
}
// The visible screen: the stack renders every entry, hiding all but the top.
std::string gorunen(const std::string& html) {
  auto bas = html.rfind("<section class=\"ekran\"");
  return html.substr(bas);
}
std::vector<std::string> gecmis(const TestHost& h) {
  std::vector<std::string> g;
  for (const auto& i : h.istekler)
    if (i.ad == "gecmis") {
      std::string s;
      for (const auto& [k, v] : i.alanlar) s += (s.empty() ? "" : " ") + v;
      g.push_back(s);
    }
  return g;
}

TEST(Yonlendirici, ADeepLinkOpensItsScreenWithPathAndQueryParameters) {
  struct Durum {
    const char* adres;
    const char* beklenen;
  };
  for (const Durum& d : std::initializer_list<Durum>{
           {"/t/urun/42?ust=raporlar", "urun 42 ust=raporlar"},
           {"/t/urun/yeni", "yeni urun"},  // the static route wins
           {"/t/urun/%C3%A7ay", "urun çay ust="},
           {"/t/liste/", "liste 0"},
           {"/yok/boyle", "Sayfa bulunamadı"},
       }) {
    TestHost h(Uygulama(d.adres));
    EXPECT_NE(gorunen(h.html()).find(d.beklenen), std::string::npos) << d.adres << "\n" << h.html();
  }
}

TEST(Yonlendirici, PushKeepsTheScreenBelowAliveAndBackReturnsToIt) {
  listeSokuldu = 0;
  TestHost h(Uygulama("/t/liste", 3));
  h.tikla("artir");
  h.tikla(">ac<");
  auto* y = yonlendirici();
  ASSERT_NE(y, nullptr);
  EXPECT_TRUE(y->canGoBack());
  EXPECT_NE(gorunen(h.html()).find("urun 7 ust=raporlar"), std::string::npos);
  EXPECT_NE(h.html().find("hidden><div data-ekran=\"liste\">liste 1"), std::string::npos) << h.html();
  EXPECT_TRUE(y->back());
  EXPECT_FALSE(y->canGoBack());
  h.calis();
  EXPECT_NE(gorunen(h.html()).find("liste 1"), std::string::npos) << "state kept while covered";
  EXPECT_EQ(listeSokuldu, 0);
  EXPECT_FALSE(y->back()) << "back at the root does nothing";
  h.calis();
  EXPECT_NE(gorunen(h.html()).find("liste 1"), std::string::npos);
  EXPECT_EQ(gecmis(h), (std::vector<std::string>{"ekle /t/urun/7?ust=raporlar 4", "geri"}));
}

TEST(Yonlendirici, ReplaceSwapsTheTopScreenWithoutGrowingTheStack) {
  listeSokuldu = 0;
  TestHost h(Uygulama("/t/liste"));
  auto* y = yonlendirici();
  y->replace("/t/urun/yeni");
  h.calis();
  EXPECT_EQ(listeSokuldu, 1) << "the replaced screen unmounts";
  EXPECT_FALSE(y->canGoBack());
  EXPECT_EQ(y->ust().yol, "/t/urun/yeni");
  y->push("/t/liste");
  y->replace("/t/urun/1");
  h.calis();
  EXPECT_EQ(y->yigin().size(), 2u);
  EXPECT_EQ(gecmis(h), (std::vector<std::string>{"degistir /t/urun/yeni 0", "ekle /t/liste 1", "degistir /t/urun/1 1"}));
}

TEST(Yonlendirici, TheBrowsersBackAndForwardButtonsMoveTheStack) {
  TestHost h(Uygulama("/t/liste"));
  auto* y = yonlendirici();
  y->push("/t/urun/1");
  y->push("/t/urun/2");
  h.calis();
  y->gecmisDegisti("/t/urun/1", 1);  // browser back
  h.calis();
  EXPECT_EQ(y->ust().param("id"), "1");
  EXPECT_EQ(y->yigin().size(), 2u);
  y->gecmisDegisti("/t/urun/2", 2);  // browser forward
  h.calis();
  EXPECT_EQ(y->ust().param("id"), "2");
  EXPECT_TRUE(y->back());
  y->gecmisDegisti("/t/urun/1", 1);  // the popstate our own back caused
  h.calis();
  EXPECT_EQ(y->yigin().size(), 2u);
  y->gecmisDegisti("/t/urun/yeni", 0);  // an entry from before a reload
  h.calis();
  EXPECT_EQ(y->yigin().size(), 1u);
  EXPECT_NE(gorunen(h.html()).find("yeni urun"), std::string::npos);
  EXPECT_EQ(gecmis(h).size(), 3u) << "following the browser writes no history";
}

TEST(Yonlendirici, TheNotFoundScreenLeadsHome) {
  TestHost h(Uygulama("/t/boyle-bir-sey-yok"));
  EXPECT_NE(h.html().find("/t/boyle-bir-sey-yok"), std::string::npos);
  h.tikla("Ana sayfaya dön");
  EXPECT_EQ(yonlendirici()->ust().yol, "/");
}

}  // namespace
}  // namespace tabvela::ui
