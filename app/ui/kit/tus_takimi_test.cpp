// The amount keypad: its input rules as a case table, then the quick amounts
// and the layout switch by measured width.
#include "app/ui/kit/tus_takimi.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/host/test_host.h"

namespace tabvela::ui::kit {
namespace {

using host::TestHost;

// Each case feeds its keys one after another into tusUygula, the result of one key being the input
// of the next, without rendering a component.
TEST(TusUygula, KeypadInputRules) {
  struct Durum {
    const char* deger;
    std::vector<std::string> tuslar;
    const char* sonuc;
    bool oneri = false;  // the first key meets a proposed amount
  };
  // With a proposal, a digit starts afresh: "805" takes "1" to give "1", and three zeros then
  // append to "1000". A comma or a backspace edits the proposal instead, so "⌫" leaves "80" and
  // "1" makes "801". A lone "0" is replaced by a digit or comma, a second comma is ignored, and so
  // is the unknown key "x".
  const Durum durumlar[] = {
      {"805", {"1", "0", "0", "0"}, "1000", true},
      {"805", {"0"}, "0", true},
      {"805", {",", "5"}, "805,5", true},
      {"805", {"⌫", "1"}, "801", true},
      {"805", {"Temizle", "7"}, "7", true},
      {"805", {"1"}, "8051"},
      {"0", {"5"}, "5"},
      {"0", {","}, ","},
      {"", {",", ","}, ","},
      {"0", {"0"}, "0"},
      {"12,5", {"⌫"}, "12,"},
      {"12,", {"⌫", "⌫"}, "1"},
      {"", {"⌫"}, ""},
      {"7", {"0", "0"}, "700"},
      {"12,5", {",", "0"}, "12,50"},
      {"12,50", {"Temizle"}, ""},
      {"3", {"x"}, "3"},
  };
  for (const Durum& d : durumlar) {
    std::string v = d.deger;
    bool oneri = d.oneri;
    // std::exchange hands over the proposal flag for the first key and clears it, so later keys
    // append.
    for (const auto& t : d.tuslar) v = tusUygula(v, t, std::exchange(oneri, false));
    EXPECT_EQ(v, d.sonuc) << "from \"" << d.deger << "\" after " << d.tuslar.size() << " key(s)";
  }
}

// Lives outside the component, so a test can read what the callbacks reported after the renders
// are done.
struct Kayit {
  std::string deger = "0";
  std::vector<long long> hizliBasilan;
  // When set, a quick amount also becomes the shown value, as if the screen had proposed it.
  bool oneriyeYaz = false;
};

struct TakimProps {
  Kayit* k;
  bool hizliIsleyici;
  bool oneri = false;
};
Node Takim(Ctx& c, const TakimProps& p) {
  auto deger = c.useState<std::string>(p.k->deger);
  Kayit* k = p.k;
  TutarTusTakimiProps t{.deger = *deger,
                        .onDegis = [deger, k](const std::string& v) {
                          // The record is for the assertions; the state change is what brings the
                          // new value back to the keypad.
                          k->deger = v;
                          deger.set(v);
                        },
                        .hizli = {50, 100},
                        .oneri = p.oneri};
  // The quick amounts stand for a value proposed from outside the keys.
  if (p.hizliIsleyici) t.onHizli = [k, deger](long long n) {
    k->hizliBasilan.push_back(n);
    // k->deger is left alone here, so it keeps the last value that came from a key.
    if (k->oneriyeYaz) deger.set(std::to_string(n));
  };
  t.sagAksiyon = TusAksiyonu{.etiket = "Öde", .pasif = true};
  return bilesen(TutarTusTakimi, std::move(t));
}

TEST(TutarTusTakimi, KeysEditTheValueAndQuickAmountsGoToTheirHandlerOrSetTheValue) {
  Kayit k;
  TestHost h(bilesen(Takim, TakimProps{&k, false}));
  h.tikla(">5<");
  h.tikla(">,<");
  h.tikla(">2<");
  EXPECT_EQ(k.deger, "5,2");
  h.tikla("aria-label=\"Sil\"");
  EXPECT_EQ(k.deger, "5,");
  h.tikla("aria-label=\"100 lira\"");
  EXPECT_EQ(k.deger, "100");
  h.tikla(">Temizle<");
  EXPECT_EQ(k.deger, "");
  EXPECT_NE(h.html().find("opacity:0.45"), std::string::npos) << "the disabled action key";

  Kayit k2;
  TestHost h2(bilesen(Takim, TakimProps{&k2, true}));
  h2.tikla("aria-label=\"50 lira\"");
  EXPECT_EQ(k2.hizliBasilan, std::vector<long long>{50});
  EXPECT_EQ(k2.deger, "0") << "with a handler the value is left to it";
}

// The payment screen opens the keypad on the amount it proposes ("805"):
// typing 1000 must give 1000, not 8051000; a value proposed anew is
// replaced again.
TEST(TutarTusTakimi, TheFirstDigitReplacesAProposedAmount) {
  Kayit k{.deger = "805", .oneriyeYaz = true};
  TestHost h(bilesen(Takim, TakimProps{&k, true, true}));
  for (const char* t : {">1<", ">0<", ">0<", ">0<"}) h.tikla(t);
  EXPECT_EQ(k.deger, "1000");
  // The shown value becomes "50" while k.deger is still "1000". The next "2" must replace that 50,
  // and the "5" after it must append to give "25".
  h.tikla("aria-label=\"50 lira\"");
  h.tikla(">2<");
  EXPECT_EQ(k.deger, "2");
  h.tikla(">5<");
  EXPECT_EQ(k.deger, "25");

  // Two presses on one render (the second before the page shows the first's
  // value) both count.
  const std::string sifir = h.hid("click", ">0<");
  h.olay(sifir, {.tur = "click"});
  h.olay(sifir, {.tur = "click"});
  EXPECT_EQ(k.deger, "2500");

  Kayit duz{.deger = "805"};
  TestHost h2(bilesen(Takim, TakimProps{&duz, false}));
  h2.tikla(">1<");
  EXPECT_EQ(duz.deger, "8051") << "without a proposal the keys append";
}

TEST(TutarTusTakimi, LaysOutByItsMeasuredWidth) {
  struct Durum {
    double genislik;
    const char* sagKolon;
    bool blok;
  };
  // 439 and 440 pin both sides of the switch, and 0 stands for a keypad not yet measured.
  const Durum durumlar[] = {{0, "width:88px", false}, {439, "width:88px", false}, {440, "width:120px", true}, {800, "width:120px", true}};
  for (const Durum& d : durumlar) {
    Kayit k;
    TestHost h(bilesen(Takim, TakimProps{&k, false}));
    // For width 0 no measuring event is sent, so that case checks the first layout.
    if (d.genislik) h.olay(h.hid("olcu", "kit-tus-takimi"), {.tur = "olcu", .genislik = d.genislik});
    const std::string& html = h.html();
    EXPECT_NE(html.find("kit-tus-sag\" style=\"" + std::string(d.sagKolon)), std::string::npos) << d.genislik << "\n" << html;
    EXPECT_EQ(html.find("grid-template-columns:56px 56px") != std::string::npos, d.blok) << d.genislik;
    EXPECT_EQ(html.find("flex:1.5") != std::string::npos, !d.blok) << "Temizle takes one and a half in the row";
  }
}

}  // namespace
}  // namespace tabvela::ui::kit
