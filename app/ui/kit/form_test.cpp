// Fields and buttons: what the floating label, the underline, the money
// field and the button heights do in each state and density.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/host/test_host.h"
#include "app/ui/kit/alan.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/form_kip.h"
#include "app/ui/kit/modal_sheet.h"
#include "app/ui/tema/renkler.h"

namespace tabvela::ui::kit {
namespace {

using host::TestHost;
using tema::ACIK;

// A plain substring search, so a needle must match the markup to the letter, spaces and
// punctuation included.
bool var(const std::string& html, std::string_view s) { return html.find(s) != std::string::npos; }
// Turns a palette colour into a std::string, so that it can be joined to a literal with +.
std::string s(std::string_view v) { return std::string(v); }

// Each row sets only the props of Alan. Colour and place are checked apart, because they follow
// different rules: a required empty field has its label inside and still in the soft tone, while a
// missing one has it inside and red.
TEST(Alan, TheLabelSitsInsideOnlyWhileTheFieldIsKnownEmptyAndTakesTheStateColour) {
  struct Durum {
    const char* ad;
    AlanProps alan;
    bool icte;
    std::string etiketRengi;
    std::string altMetin;
  };
  const Durum durumlar[] = {
      {"empty", {.etiket = "Ad", .dolu = false}, true, s(ACIK.metinSoluk), ""},
      {"unknown content", {.etiket = "Ad"}, false, s(ACIK.metinSoluk), ""},
      {"filled", {.etiket = "Ad", .dolu = true}, false, s(ACIK.metinSoluk), ""},
      {"required and filled", {.etiket = "Ad", .zorunlu = true, .dolu = true}, false, s(ACIK.yesilMetin), ""},
      {"required, empty", {.etiket = "Ad", .zorunlu = true, .dolu = false}, true, s(ACIK.metinSoluk), ""},
      {"missing with error and hint",
       {.etiket = "Ad", .zorunlu = true, .eksik = true, .hata = "Ad gerekli", .ipucu = "Fişte görünür", .dolu = false},
       true, s(ACIK.kirmizi), "Ad gerekli"},
      {"hint", {.etiket = "Ad", .ipucu = "Fişte görünür", .dolu = true}, false, s(ACIK.metinSoluk), "Fişte görünür"},
  };
  for (const Durum& d : durumlar) {
    AlanProps a = d.alan;
    // The input is empty in every row, also in "filled": Alan does not look into its child, so the
    // place of the label follows from dolu alone.
    a.cocuk = bilesen(Input, {.deger = "", .placeholder = "ör. Ayşe"});
    TestHost h(bilesen(Alan, std::move(a)));
    const std::string& html = h.html();
    EXPECT_EQ(var(html, "data-ic"), d.icte) << d.ad;
    // The closing ";" ends the value, so a longer value with the same start cannot match.
    EXPECT_TRUE(var(html, "--kit-etiket:" + d.etiketRengi + ";")) << d.ad << "\n" << html;
    EXPECT_EQ(var(html, ">* Ad</label>"), d.alan.zorunlu) << d.ad;
    if (!d.altMetin.empty()) EXPECT_TRUE(var(html, d.altMetin)) << d.ad;
    // The row that carries both texts shows that the error pushes out the hint.
    EXPECT_FALSE(var(html, d.alan.eksik ? "Fişte görünür" : "Ad gerekli")) << d.ad << ": only one line under the field";
  }
}

// No density is set, so the fields take the pos look with its underline. The third row is required
// and missing at once and must be red, not green. The last one gets its red from the input's own
// hataliCerceve, while the Alan around it reports nothing.
TEST(Input, TheUnderlineIsRedOnErrorGreenWhenRequiredFaintOtherwise) {
  struct Durum {
    bool zorunlu, eksik, hataliCerceve;
    std::string cizgi;
  };
  const Durum durumlar[] = {
      {false, false, false, "border-bottom:1px solid " + s(ACIK.metinSilik)},
      {true, false, false, "border-bottom:1px solid " + s(ACIK.yesil)},
      {true, true, false, "border-bottom:2px solid " + s(ACIK.kirmizi)},
      {false, false, true, "border-bottom:2px solid " + s(ACIK.kirmizi)},
  };
  for (const Durum& d : durumlar) {
    TestHost h(bilesen(Alan, {.etiket = "Ad", .zorunlu = d.zorunlu, .eksik = d.eksik,
                              .cocuk = bilesen(Input, {.hataliCerceve = d.hataliCerceve})}));
    EXPECT_TRUE(var(h.html(), d.cizgi)) << d.cizgi << "\n" << h.html();
  }
}

// dolu is false here, which would put the label inside in the pos look; the dense branch returns
// before that is considered. The ">" right before "Ad" makes the check fail if a star came first,
// since the pos label reads "* Ad".
TEST(Alan, DenseFieldsHaveAStaticLabelZorunluAndABoxedInput) {
  TestHost h(FormYogunluk(FormKip::yonetim,
                          bilesen(Alan, {.etiket = "Ad", .zorunlu = true, .dolu = false, .cocuk = bilesen(Input, {})})));
  const std::string& html = h.html();
  EXPECT_FALSE(var(html, "data-ic"));
  EXPECT_TRUE(var(html, ">Ad</label>")) << "no star in the dense label";
  EXPECT_TRUE(var(html, ">Zorunlu<"));
  EXPECT_TRUE(var(html, "kit-input-kutu"));
  EXPECT_TRUE(var(html, "height:36px"));
}

TEST(TutarInput, TypedTextIsCleanedRefusedOrNormalised) {
  // A third decimal is cut, so "12,505" gives "12,50". "1.250,5" comes back as typed, with its dot
  // and without an added zero. A minus sign is refused like a letter. The empty text is a valid
  // result, distinct from nullopt, so a field can be cleared.
  const std::pair<const char*, std::optional<std::string>> durumlar[] = {
      {"12,50", "12,50"}, {"₺ 1 250", "1250"}, {"12,505", "12,50"}, {"1.250,5", "1.250,5"},
      {"12a", std::nullopt}, {"-5", std::nullopt}, {"", ""}, {"₺", ""},
  };
  for (const auto& [yazilan, beklenen] : durumlar) EXPECT_EQ(tutarGirdisi(yazilan), beklenen) << yazilan;
}

// Plays the caller of the money field: it keeps the accepted text, counts the finishes and prints
// both as "text|count", so the test can read its state from the markup. It starts as "5|0".
Node TutarAlani(Ctx& c) {
  auto deger = c.useState<std::string>("5");
  auto bitis = c.useState(0);
  return div(bilesen(TutarInput, {.deger = *deger, .onDegisim = [deger](const std::string& v) { deger.set(v); },
                                  .onBitir = [bitis] { bitis.set(*bitis + 1); }}),
             p(cls("durum"), *deger + "|" + std::to_string(*bitis)));
}

TEST(TutarInput, ARefusedKeystrokeIsTakenBackAndEnterThenChangeFinishesOnce) {
  TestHost h(bilesen(TutarAlani));
  const std::string girdi = h.hid("input", "inputmode=\"decimal\"");
  // "x" makes tutarGirdisi refuse the whole text, so onDegisim is not called: the state stays "5"
  // and only the counter goes from 0 to 1.
  h.olay(girdi, {.tur = "input", .deger = "5x"});
  EXPECT_TRUE(var(h.html(), ">5|0<"));
  EXPECT_TRUE(var(h.html(), "data-surum=\"1\"")) << "a fresh render lets the page restore the value";
  // Every render builds the handlers anew, so the id is looked up again before each event.
  // "₺7,255" loses its sign and its third decimal and arrives as "7,25".
  h.olay(h.hid("input", "inputmode=\"decimal\""), {.tur = "input", .deger = "₺7,255"});
  EXPECT_TRUE(var(h.html(), ">7,25|0<"));
  // Enter finishes with the rendered "7,25" and remembers it; the change event brings the same
  // text and is dropped, so the count ends at 1 and not 2.
  h.olay(h.hid("keydown", "inputmode=\"decimal\""), {.tur = "keydown", .tus = "Enter"});
  h.olay(h.hid("change", "inputmode=\"decimal\""), {.tur = "change", .deger = "7,25"});
  EXPECT_TRUE(var(h.html(), ">7,25|1<"));
  EXPECT_TRUE(var(h.html(), "placeholder=\"0,00\""));
  EXPECT_TRUE(var(h.html(), "inputmode=\"decimal\""));
}

// Two fields that turn missing in the same moment: only the topmost gets
// the anchor that brings it into view, and only on the turn to missing.
Node Form(Ctx& c) {
  // One flag for both fields makes them turn missing in the same render, so both ask for the
  // anchor under the same render number.
  auto eksik = c.useState(false);
  return bilesen(ModalSheet, {.baslik = "Ürün",
                              .cocuk = parca(bilesen(Alan, {.etiket = "Ad", .eksik = *eksik, .cocuk = bilesen(Input, {})}),
                                             bilesen(Alan, {.etiket = "Fiyat", .eksik = *eksik, .cocuk = bilesen(Input, {})}),
                                             button(cls("kaydet"), onClick([eksik] { eksik.set(true); }), "Kaydet"),
                                             button(cls("duzelt"), onClick([eksik] { eksik.set(false); }), "Düzelt"))});
}

TEST(HataOdak, TheTopmostFieldTurningMissingGetsOneScrollAnchor) {
  TestHost h(bilesen(Form));
  EXPECT_FALSE(var(h.html(), "kit-hata-odak"));
  h.tikla("Kaydet");
  const std::string& html = h.html();
  const auto anchor = html.find("kit-hata-odak");
  // ASSERT, because the next line adds 1 to the position: npos + 1 wraps to 0, and the search
  // would start from the beginning.
  ASSERT_NE(anchor, std::string::npos);
  EXPECT_EQ(html.find("kit-hata-odak", anchor + 1), std::string::npos) << "one report for both fields";
  // An anchor of the second field would come after the first label, so this position proves that
  // it belongs to "Ad".
  EXPECT_LT(anchor, html.find(">Ad</label>"));
  EXPECT_TRUE(var(html, "autofocus"));
  h.tikla("Düzelt");
  EXPECT_FALSE(var(h.html(), "kit-hata-odak"));
  // The correction removed the anchor but not its count, so this second turn to missing gives the
  // key number 2 and not 1 again.
  h.tikla("Kaydet");
  EXPECT_TRUE(var(h.html(), "data-k=\"hata-odak-2\"")) << "a new anchor, so the page focuses it again";
}

// The rows cover each way to a height: the size flags, the pos default of 44, and the dense 34 for
// birincil and aksanCerceve against 32 for the other kinds tried. The width is not checked, though
// it has the same minimum.
TEST(Buton, HeightFollowsSizeAndDensityAndBusyShowsEllipsisWithoutAction) {
  struct Durum {
    ButonTur tur;
    bool buyuk, kucuk;
    FormKip kip;
    int yukseklik;
  };
  const Durum durumlar[] = {
      {ButonTur::birincil, false, false, FormKip::pos, 44},     {ButonTur::birincil, true, false, FormKip::pos, 56},
      {ButonTur::ikincil, false, true, FormKip::pos, 28},       {ButonTur::birincil, false, false, FormKip::yonetim, 34},
      {ButonTur::aksanCerceve, false, false, FormKip::yonetim, 34}, {ButonTur::ikincil, false, false, FormKip::yonetim, 32},
      {ButonTur::sessiz, false, false, FormKip::yonetim, 32},
  };
  for (const Durum& d : durumlar) {
    TestHost h(FormYogunluk(d.kip, bilesen(Buton, {.etiket = "Kaydet", .tur = d.tur, .buyuk = d.buyuk, .kucuk = d.kucuk})));
    EXPECT_TRUE(var(h.html(), "min-height:" + std::to_string(d.yukseklik) + "px")) << d.yukseklik << "\n" << h.html();
  }
  // Declared before the host, so the reference in onPress stays valid as long as the host lives.
  int basis = 0;
  // An action is given on purpose: the missing data-h-click below then comes from busy and not
  // from an empty onPress. The kind is the default birincil, so the panel background shows that
  // the closed colours replaced those of the kind.
  TestHost h(bilesen(Buton, {.etiket = "Kaydet", .onPress = [&basis] { ++basis; }, .busy = true}));
  EXPECT_TRUE(var(h.html(), ">…<"));
  EXPECT_FALSE(var(h.html(), "Kaydet"));
  EXPECT_TRUE(var(h.html(), "disabled"));
  EXPECT_TRUE(var(h.html(), "background:" + s(ACIK.panel)));
  EXPECT_FALSE(var(h.html(), "data-h-click"));
}

}  // namespace
}  // namespace tabvela::ui::kit
