// Component model: state, effects, memo, refs, context, keys, batching.
#include "app/ui/bilesen.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/host/test_host.h"

namespace tabvela::ui {
namespace {

using host::TestHost;

// Render counts by component name, reset per test.
std::map<std::string, int> cizimler;
std::vector<std::string> iz;

struct SatirProps {
  std::string ad;
  bool operator==(const SatirProps&) const = default;
};
Node Satir(Ctx& c, const SatirProps& p) {
  ++cizimler["satir:" + p.ad];
  auto tik = c.useState(0);
  return li(p.ad + ":" + std::to_string(*tik), button(onClick([tik] { tik.set(*tik + 1); }), "+" + p.ad));
}

struct ListeProps {
  std::vector<std::string> adlar;
  bool operator==(const ListeProps&) const = default;
};
// Handles to the mounted instance's state, so tests can change it from outside.
std::optional<Durum<std::vector<std::string>>> listeDurumu;
std::optional<Durum<int>> baslikDurumu;

Node Liste(Ctx& c) {
  ++cizimler["liste"];
  static std::vector<std::string> ilk{"a", "b", "c"};
  auto adlar = c.useState(ilk);
  auto baslik = c.useState(0);
  listeDurumu = adlar;
  baslikDurumu = baslik;
  std::vector<Node> satirlar;
  for (const auto& ad : *adlar) satirlar.push_back(bilesen(Satir, {.ad = ad}).anahtar(ad));
  return div(h1("B" + std::to_string(*baslik)), ul(std::move(satirlar)));
}

class Bilesen : public ::testing::Test {
 protected:
  void SetUp() override {
    cizimler.clear();
    iz.clear();
  }
};

TEST_F(Bilesen, OnlyTheInstanceWhoseStateChangedRendersAgain) {
  TestHost h(bilesen(Liste));
  EXPECT_EQ(cizimler["liste"], 1);
  h.tikla("+b");
  EXPECT_NE(h.html().find("b:1"), std::string::npos);
  EXPECT_EQ(cizimler["liste"], 1);
  EXPECT_EQ(cizimler["satir:a"], 1);
  EXPECT_EQ(cizimler["satir:b"], 2);
  // The parent renders; children with equal props are skipped (memo).
  baslikDurumu->set(5);
  h.calis();
  EXPECT_EQ(cizimler["liste"], 2);
  EXPECT_EQ(cizimler["satir:a"], 1);
  EXPECT_EQ(cizimler["satir:b"], 2);
  EXPECT_NE(h.html().find("<h1>B5</h1>"), std::string::npos);
}

TEST_F(Bilesen, KeyedChildrenKeepTheirStateWhenTheListIsReordered) {
  TestHost h(bilesen(Liste));
  h.tikla("+c");
  h.tikla("+c");
  listeDurumu->set({"c", "a"});
  h.calis();
  EXPECT_NE(h.html().find("<li>c:2"), std::string::npos) << h.html();
  EXPECT_LT(h.html().find("c:2"), h.html().find("a:0"));
  EXPECT_EQ(h.html().find("b:"), std::string::npos);
  listeDurumu->set({"c", "a", "b"});  // b comes back as a new instance
  h.calis();
  EXPECT_NE(h.html().find("b:0"), std::string::npos);
}

// An unkeyed component before keyed ones among the same siblings, as a list
// header before its rows.
Node BaslikliListe(Ctx& c) {
  auto adlar = c.useState(std::vector<std::string>{"a", "b"});
  listeDurumu = adlar;
  std::vector<Node> satirlar{bilesen(Satir, {.ad = "baslik"})};
  for (const auto& ad : *adlar) satirlar.push_back(bilesen(Satir, {.ad = ad}).anahtar(ad));
  return ul(std::move(satirlar));
}

TEST_F(Bilesen, KeyedChildrenAfterAnUnkeyedOneAreMatchedOnTheNextRender) {
  TestHost h(bilesen(BaslikliListe));
  h.tikla(">+b<");
  h.tikla(">+baslik<");
  listeDurumu->set({"b", "a"});
  h.calis();
  EXPECT_NE(h.html().find("baslik:1"), std::string::npos) << h.html();
  EXPECT_LT(h.html().find("b:1"), h.html().find("a:0")) << h.html();
}

// A notice that appears above an unkeyed row of another component, as a
// banner above a form: the row must keep its instance, or a tap on what the
// page shows would name handlers that were thrown away.
Node Uyari(Ctx&) { return p("uyari"); }
std::optional<Durum<bool>> uyariDurumu;
Node UyariliSatir(Ctx& c) {
  auto goster = c.useState(false);
  uyariDurumu = goster;
  std::vector<Node> cocuklar;
  if (*goster) cocuklar.push_back(bilesen(Uyari));
  cocuklar.push_back(bilesen(Satir, {.ad = "x"}));
  if (*goster) cocuklar.push_back(bilesen(Uyari));
  return div(std::move(cocuklar));
}

TEST_F(Bilesen, AnUnkeyedChildKeepsItsInstanceWhenAnotherKindAppearsBeforeIt) {
  TestHost h(bilesen(UyariliSatir));
  h.tikla("+x");
  EXPECT_EQ(cizimler["satir:x"], 2);
  uyariDurumu->set(true);
  h.calis();
  EXPECT_NE(h.html().find("x:1"), std::string::npos) << h.html();
  EXPECT_EQ(cizimler["satir:x"], 2);  // props equal: not even rendered again
  h.tikla("+x");
  EXPECT_NE(h.html().find("x:2"), std::string::npos) << h.html();
  uyariDurumu->set(false);
  h.calis();
  EXPECT_NE(h.html().find("x:2"), std::string::npos) << h.html();
}

TEST_F(Bilesen, StateChangesInOneTurnAreBatchedIntoOneRender) {
  TestHost h(bilesen(Liste));
  const auto once = h.kok().cizimSayisi();
  baslikDurumu->set(1);
  baslikDurumu->set(2);
  listeDurumu->set({"x"});
  h.calis();
  EXPECT_EQ(h.kok().cizimSayisi(), once + 1);
  EXPECT_EQ(cizimler["liste"], 2);
  baslikDurumu->set(2);  // equal value: nothing to do
  h.calis();
  EXPECT_EQ(cizimler["liste"], 2);
}

struct EtkiProps {
  int deger;
  bool operator==(const EtkiProps&) const = default;
};
Node Etkili(Ctx& c, const EtkiProps& p) {
  c.useEffect(
      [v = p.deger] {
        iz.push_back("kur " + std::to_string(v));
        return [v] { iz.push_back("temizle " + std::to_string(v)); };
      },
      p.deger);
  c.useEffect([] { iz.push_back("bir kez"); });
  return span(std::to_string(p.deger));
}
std::optional<Durum<int>> etkiDegeri;
std::optional<Durum<bool>> etkiGoster;
Node EtkiKabi(Ctx& c) {
  auto d = c.useState(1);
  auto g = c.useState(true);
  etkiDegeri = d;
  etkiGoster = g;
  return div(*g ? bilesen(Etkili, {.deger = *d}) : bos());
}

TEST_F(Bilesen, EffectsRunAfterRenderAndCleanUpOnDependencyChangeAndUnmount) {
  TestHost h(bilesen(EtkiKabi));
  EXPECT_EQ(iz, (std::vector<std::string>{"kur 1", "bir kez"}));
  etkiDegeri->set(2);
  h.calis();
  EXPECT_EQ(iz, (std::vector<std::string>{"kur 1", "bir kez", "temizle 1", "kur 2"}));
  etkiGoster->set(false);
  h.calis();
  EXPECT_EQ(iz.back(), "temizle 2");
  EXPECT_EQ(iz.size(), 5u);
}

// An effect may say "no cleanup" with an empty std::function.
Node BosTemizlikli(Ctx& c) {
  c.useEffect([] { return std::function<void()>(); });
  return span("x");
}
Node BosTemizlikKabi(Ctx& c) {
  auto g = c.useState(true);
  etkiGoster = g;
  return div(*g ? bilesen(BosTemizlikli) : bos());
}

TEST_F(Bilesen, AnEffectThatReturnsAnEmptyCleanupUnmountsWithoutAnError) {
  TestHost h(bilesen(BosTemizlikKabi));
  etkiGoster->set(false);
  h.calis();
  EXPECT_EQ(h.konsol, std::vector<std::string>{});
}

const Baglam<std::string> TemaBaglami{"acik"};
Node TemaOkuyan(Ctx& c) {
  ++cizimler["okuyan"];
  return span(c.useContext(TemaBaglami));
}
Node TemaSiz(Ctx&) {
  ++cizimler["okumayan"];
  return span("sabit");
}
struct AraProps {
  bool operator==(const AraProps&) const = default;
};
Node Ara(Ctx&, const AraProps&) {
  ++cizimler["ara"];
  return div(bilesen(TemaOkuyan), bilesen(TemaSiz));
}
std::optional<Durum<std::string>> tema;
Node TemaKoku(Ctx& c) {
  auto t = c.useState<std::string>("koyu");
  tema = t;
  return div(saglayici(TemaBaglami, *t, bilesen(Ara, AraProps{})), bilesen(TemaOkuyan));
}

TEST_F(Bilesen, AContextChangeRendersItsReadersOnly) {
  TestHost h(bilesen(TemaKoku));
  EXPECT_NE(h.html().find("<span>koyu</span>"), std::string::npos);
  EXPECT_NE(h.html().find("<span>acik</span>"), std::string::npos) << "outside the provider: the default";
  tema->set("sistem");
  h.calis();
  EXPECT_NE(h.html().find("<span>sistem</span>"), std::string::npos);
  EXPECT_EQ(cizimler["ara"], 1);
  EXPECT_EQ(cizimler["okumayan"], 1);
  EXPECT_EQ(cizimler["okuyan"], 3);  // two instances at mount, the one under the provider again
}

Node MemoRef(Ctx& c) {
  auto n = c.useState(0);
  auto k = c.useState(0);
  auto& hesap = c.useRef<int>(0);
  const int& kare = c.useMemo(
      [&] {
        ++hesap.current;
        return *n * *n;
      },
      *n);
  return div(span("kare " + std::to_string(kare) + " hesap " + std::to_string(hesap.current)),
             button(onClick([n] { n.set(*n + 1); }), "n+"), button(onClick([k] { k.set(*k + 1); }), "k+"));
}

TEST_F(Bilesen, MemoRecomputesOnlyWhenItsDependenciesChange) {
  TestHost h(bilesen(MemoRef));
  h.tikla("k+");
  EXPECT_NE(h.html().find("kare 0 hesap 1"), std::string::npos);
  h.tikla("n+");
  h.tikla("n+");
  EXPECT_NE(h.html().find("kare 4 hesap 3"), std::string::npos);
}

Node KosulluKanca(Ctx& c) {
  auto a = c.useState(false);
  if (*a) c.useState(1);  // wrong on purpose: a hook behind a condition
  return button(onClick([a] { a.set(true); }), "ac");
}

TEST_F(Bilesen, AChangedHookOrderIsReportedAndTheLastOutputStays) {
  TestHost h(bilesen(KosulluKanca));
  const std::string once = h.html();
  h.tikla("ac");
  EXPECT_EQ(h.html(), once);
  ASSERT_FALSE(h.konsol.empty());
  EXPECT_NE(h.konsol.back().find("kanca sırası"), std::string::npos);
}

TEST_F(Bilesen, AStaleHandlerIdIsIgnored) {
  TestHost h(bilesen(Liste));
  const std::string eski = h.hid("click", "+b");
  listeDurumu->set({"a"});
  h.calis();
  EXPECT_FALSE(h.olay(eski));
  EXPECT_FALSE(h.olay("bozuk"));
}

Node Sayac(Ctx& c) {
  auto n = c.useState(0);
  return button(onTekrarliClick([n] { n.set(*n + 1); }), "n=" + std::to_string(*n));
}

TEST_F(Bilesen, AnUnchangedHandlerKeepsItsIdSoItsMarkupStays) {
  TestHost h(bilesen(Sayac));
  const std::string id = h.hid("click", "n=0");
  ASSERT_EQ(id.back(), 't') << "a repeatable press says so in its id";
  for (int i = 0; i < 3; ++i) h.tikla("n=");
  EXPECT_NE(h.html().find("n=3"), std::string::npos);
  EXPECT_EQ(h.hid("click", "n=3"), id);
}

// Shows the value it had in its render; a press counts up from it, and the
// field keeps what was typed.
Node Yazilan(Ctx& c) {
  auto n = c.useState(0);
  auto metin = c.useState<std::string>("");
  return div(input(attr("value", *metin), onInput([metin](const Olay& o) { metin.set(o.deger); })),
             button(onClick([n, v = *n, m = *metin] {
                      iz.push_back(std::to_string(v) + m);
                      n.set(v + 1);
                    }),
                    "n" + std::to_string(*n)),
             p("m=" + *metin));
}

// The page behind the worker: output held until a write is durable, or
// keystrokes arriving faster than the page applies renders. Every event
// names the render the page still shows, however many renders it caused.
TEST_F(Bilesen, EventsFromTheRenderThePageStillShowsReachItsClosures) {
  TestHost h(bilesen(Yazilan));
  h.kok().gosterimiIzle();
  h.kok().gosterildi(h.kok().cizimSayisi());
  const std::string alan = h.hid("input", "<input"), dugme = h.hid("click", ">n0");
  const std::uint64_t gorunen = h.kok().cizimSayisi();
  const std::string metin = "demo@tabvela.local-ve-fazlasi";
  for (std::size_t i = 1; i <= metin.size(); ++i) {
    ASSERT_TRUE(h.olay(alan, {.tur = "input", .deger = metin.substr(0, i), .cizim = gorunen})) << i;
    h.kok().gosterildi(h.kok().cizimSayisi());  // sent, not yet applied by the page
  }
  EXPECT_NE(h.html().find("m=" + metin), std::string::npos) << "no keystroke of the burst is lost";
  // Presses from that render still mean what the user saw there: 0.
  for (int i = 0; i < 12; ++i) {
    ASSERT_TRUE(h.olay(dugme, {.tur = "click", .cizim = gorunen})) << i;
    h.kok().gosterildi(h.kok().cizimSayisi());
  }
  EXPECT_EQ(iz, std::vector<std::string>(12, "0")) << "the render before the typing";
}

// Of a long run of renders only the newest few keep their handlers, besides
// the one the page last named. A press naming a render whose handlers went
// is refused (it would call another render's closure); a field's value is
// taken. Once the page names a later render, earlier ones cannot be named.
TEST_F(Bilesen, APressFromARenderWhoseHandlersWentIsRefusedATypedValueIsNot) {
  TestHost h(bilesen(Yazilan));
  h.kok().gosterimiIzle();
  h.kok().gosterildi(h.kok().cizimSayisi());
  const std::string alan = h.hid("input", "<input"), dugme = h.hid("click", ">n0");
  const std::uint64_t ilk = h.kok().cizimSayisi();
  auto gonder = [&](const std::string& id, Olay o) {
    const bool v = h.olay(id, std::move(o));
    h.kok().gosterildi(h.kok().cizimSayisi());
    return v;
  };
  // Render ilk + i shows i letters.
  for (int i = 1; i <= 20; ++i) ASSERT_TRUE(gonder(alan, {.tur = "input", .deger = std::string(i, 'a'), .cizim = ilk}));
  EXPECT_FALSE(gonder(dugme, {.tur = "click", .cizim = ilk + 3})) << "a middle render's handlers went";
  EXPECT_TRUE(gonder(alan, {.tur = "input", .deger = "x", .cizim = ilk + 3}));
  EXPECT_NE(h.html().find("m=x"), std::string::npos);
  // Naming ilk + 3 let the set older than it go; a far-behind page's next
  // keystroke, naming ilk + 4 (dropped long ago), still reaches the field.
  EXPECT_TRUE(gonder(alan, {.tur = "input", .deger = "xy", .cizim = ilk + 4}));
  EXPECT_NE(h.html().find("m=xy"), std::string::npos);
  EXPECT_TRUE(gonder(dugme, {.tur = "click", .cizim = ilk + 18}));
  EXPECT_FALSE(gonder(dugme, {.tur = "click", .cizim = ilk})) << "the page has named a later render";
  EXPECT_TRUE(gonder(dugme, {.tur = "click", .cizim = h.kok().cizimSayisi()}));
  EXPECT_EQ(iz, (std::vector<std::string>{"0" + std::string(18, 'a'), "1xy"}));
}

// Shows the value it had in its render; a press counts up from it.
Node Gosterilen(Ctx& c) {
  auto n = c.useState(0);
  return button(onClick([n, v = *n] {
                  iz.push_back(std::to_string(v));
                  n.set(v + 1);
                }),
                "n" + std::to_string(*n));
}

TEST_F(Bilesen, AnEventCallsTheClosureOfThePageRenderItCameFrom) {
  TestHost h(bilesen(Gosterilen));
  const std::string id = h.hid("click", "n0");
  const std::uint64_t ilk = h.kok().cizimSayisi();
  const Olay ilkte{.tur = "click", .cizim = ilk};
  ASSERT_TRUE(h.olay(id, ilkte));
  ASSERT_NE(h.html().find("n1"), std::string::npos);
  EXPECT_EQ(h.hid("click", "n1"), id);
  // The page had not yet shown the new render: the press still means 0.
  EXPECT_TRUE(h.olay(id, ilkte));
  EXPECT_TRUE(h.olay(id, {.tur = "click", .cizim = ilk + 1}));
  ASSERT_NE(h.html().find("n2"), std::string::npos);
  EXPECT_TRUE(h.kok().olay(id, {.tur = "click"}));  // no render named: the latest
  h.calis();
  EXPECT_EQ(iz, (std::vector<std::string>{"0", "0", "1", "2"}));
}

std::optional<Durum<int>> yansiyan;
Node Yansiyan(Ctx& c) {
  auto d = c.useState(0);
  yansiyan = d;
  return p("y" + std::to_string(*d));
}
Node Yansitan(Ctx&) {
  if (yansiyan) yansiyan->set(10);  // a sibling's state, changed while rendering
  return p("x");
}
Node Yansima(Ctx&) { return div(bilesen(Yansiyan), bilesen(Yansitan)); }

TEST_F(Bilesen, AStateChangeMadeDuringARenderGetsARenderOfItsOwn) {
  TestHost h(bos());  // the loop only: this root's turns are left to the timers
  yansiyan.reset();
  std::vector<std::string> gonderilen;
  {
    Kok k([&](const std::string& html) { gonderilen.push_back(html); });
    k.bagla(bilesen(Yansima));
    ASSERT_EQ(gonderilen.size(), 1u);
    EXPECT_NE(gonderilen[0].find("y0"), std::string::npos);
    h.ilerlet(0);
    ASSERT_EQ(gonderilen.size(), 2u);
    EXPECT_NE(gonderilen[1].find("y10"), std::string::npos);
    k.sok();
  }
  yansiyan.reset();
}

}  // namespace
}  // namespace tabvela::ui
