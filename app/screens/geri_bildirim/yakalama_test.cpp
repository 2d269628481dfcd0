/*
 * Checks the pure rules with tables of cases, then drives the mounted trigger on a simulated page.
 * The component tests follow one path: send touches, advance the clock, find the request the page
 * received, answer it by its number and look at the resulting HTML. Where something is sent,
 * SahteArka stands in for the upload and the insert and records what reached them. Steps within a
 * test build on each other, so their order matters.
 */
#include "app/screens/geri_bildirim/yakalama.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "app/host/test_host.h"
#include "app/screens/geri_bildirim/geri_bildirim_gonder.h"
#include "app/screens/geri_bildirim/geri_bildirim_tetik.h"

namespace tabvela::screens::geri_bildirim {
namespace {

using host::TestHost;
using K = IkiParmak::Karar;

// One IkiParmak lives through all steps of a case, so each expected verdict depends on the steps
// before it.
TEST(IkiParmak, OnlyAStillTwoFingerHoldKeepsTheWait) {
  struct Adim {
    const char* asama;
    int sayi;
    double x, y;
    K beklenen;
  };
  struct Durum {
    const char* ad;
    std::vector<Adim> adimlar;
  };
  // The wobble moves the midpoint by (10, 8), about 12.8 px, and is kept; the swipe moves it by
  // (11, 10), about 14.9 px, and cancels. Its third step is far away as well but gives yok, since
  // a cancelled hold reports nothing more.
  const Durum durumlar[] = {
      {"two fingers down, small wobble", {{"basla", 1, 0, 0, K::yok}, {"basla", 2, 100, 100, K::baslat}, {"hareket", 2, 110, 108, K::yok}}},
      {"a swipe beyond 14 px", {{"basla", 2, 100, 100, K::baslat}, {"hareket", 2, 111, 110, K::iptal}, {"hareket", 2, 140, 100, K::yok}}},
      {"a tap: the fingers lift", {{"basla", 2, 50, 50, K::baslat}, {"bitir", 1, 50, 50, K::iptal}}},
      {"a third finger", {{"basla", 2, 50, 50, K::baslat}, {"basla", 3, 50, 50, K::iptal}, {"bitir", 2, 50, 50, K::yok}}},
      {"three fingers at once", {{"basla", 3, 50, 50, K::yok}, {"hareket", 3, 50, 50, K::yok}}},
      {"one finger", {{"basla", 1, 50, 50, K::yok}, {"hareket", 1, 90, 50, K::yok}, {"bitir", 0, 90, 50, K::yok}}},
  };
  for (const auto& d : durumlar) {
    IkiParmak p;
    for (std::size_t i = 0; i < d.adimlar.size(); ++i) {
      const Adim& a = d.adimlar[i];
      EXPECT_EQ(p.dokunma(a.asama, a.sayi, a.x, a.y), a.beklenen) << d.ad << ", step " << i;
    }
  }
}

// The small photo shows that fitting also enlarges: 400 × 300 in 1280 × 800 scales by min(3.2,
// 2.667), and with a factor of 1 that gives 1067 × 800.
TEST(DuzlestirmePlani, TheWindowSizeAtTheCappedPixelRatio) {
  struct Durum {
    const char* ad;
    Resim r;
    bool ekran;
    double oran;
    int pw, ph;
    int w, h;
    double kalinlik;
    bool jpeg;
  };
  const Durum durumlar[] = {
      // A 1280 × 800 window at ratio 3 was captured at 2: it keeps that size.
      {"screenshot, ratio capped", {"", 2560, 1600}, true, 3, 1280, 800, 2560, 1600, 8, false},
      {"screenshot, ratio 1", {"", 1280, 800}, true, 1, 1280, 800, 1280, 800, 4, false},
      // A tall photo fitted into a 390 × 844 phone at ratio 3: 1400 / 844 wins.
      {"photo on a phone", {"", 3000, 4000}, false, 3, 390, 844, 647, 863, 4 * 1400.0 / 844, true},
      {"small photo on a desktop", {"", 400, 300}, false, 1, 1280, 800, 1067, 800, 4, true},
  };
  for (const auto& d : durumlar) {
    const DuzlestirmePlani p = duzlestirmePlani(d.r, d.ekran, d.oran, d.pw, d.ph);
    EXPECT_EQ(p.w, d.w) << d.ad;
    EXPECT_EQ(p.h, d.h) << d.ad;
    EXPECT_NEAR(p.kalinlik, d.kalinlik, 1e-9) << d.ad;
    // Dot and stroke share one factor, so their ratio stays 2.4 / 4 = 0.6 at every pixel ratio.
    EXPECT_NEAR(p.yaricap, p.kalinlik * 0.6, 1e-9) << d.ad;
    EXPECT_NEAR(p.olcek, static_cast<double>(p.w) / d.r.w, 1e-12) << d.ad;
    EXPECT_EQ(p.jpeg, d.jpeg) << d.ad;
  }
}

TEST(Yakalama, StrokePointsAndImageBytesSurviveTheirTextForms) {
  // Two pairs survive. "bozuk" has no comma, "3,4x" has a trailing letter, the empty pair between
  // the semicolons has nothing in it, and nan parses but is not finite.
  const auto n = noktalarCoz("1.5,2;bozuk;3,4x;10,20.25;;nan,1");
  ASSERT_EQ(n.size(), 2u);
  EXPECT_EQ(n[0], (Nokta{1.5, 2}));
  EXPECT_EQ(n[1], (Nokta{10, 20.25}));
  // The lengths 0, 3, 6 and 4 cover the empty text, whole groups without padding, and a single
  // leftover byte with two padding signs. The high bytes would expose a sign extension in base64.
  for (std::string bayt : {std::string(""), std::string("\xFF\xD8\xFF", 3), std::string("\x89PNG\r\n", 6), std::string("abcd")}) {
    const VeriAdresi v = veriAdresiCoz("data:image/png;base64," + base64(bayt));
    EXPECT_EQ(v.bayt, bayt);
  }
}

// ---- the trigger and the markup overlay, on the simulated page ------------

struct SahteArka {
  // One "suffix type" text per upload that succeeded, in upload order.
  std::vector<std::string> yollar;
  std::vector<nlohmann::json> satirlar;
  // When set, uploads fail; inserts are unaffected, so a row in satirlar would mean the sender
  // went on after a failed upload.
  bool bozuk = false;
  // The lambdas hold this, so the object has to stay in place while the component can still send.
  SahteArka() {
    geriBildirimArkasiAyarla({
        .yukle = [this](const std::string&, const std::string& y, const std::string&, const std::string& t) {
          // The error travels inside the returned Soz instead of being thrown from the call, the
          // way an asynchronous upload reports it.
          if (bozuk) return ui::Soz<void>::hatali(std::make_exception_ptr(std::runtime_error("Payload too large")));
          // Cuts everything before the first underscore, leaving the part the test can predict,
          // such as "_0.png". A path without an underscore would make substr throw.
          yollar.push_back(y.substr(y.find('_')) + " " + t);
          return ui::Soz<void>::hazir();
        },
        .ekle = [this](const std::string&, const std::string& j) {
          satirlar.push_back(nlohmann::json::parse(j));
          return ui::Soz<void>::hazir();
        },
    });
  }
  // Takes the lambdas out again, because they would point to a destroyed object in the next test.
  ~SahteArka() { geriBildirimArkasiAyarla({}); }
};

bool var(const TestHost& h, std::string_view s) { return h.html().find(s) != std::string::npos; }
void dokun(TestHost& h, const char* asama, int sayi, double x = 100, double y = 100) {
  h.olay(h.hid("dokun", "data-dokunma"), {.tur = "dokun", .asama = asama, .x = x, .y = y, .sayi = sayi});
}
// The last request to the page named ad that is still unanswered.
const ui::SayfaIstegi* istek(const TestHost& h, std::string_view ad, std::size_t kacinci = 0) {
  // n grows only on a name match, so kacinci counts from 0 in the order of h.istekler. The result
  // points into that list, and is null when there are too few matches.
  std::size_t n = 0;
  for (const auto& i : h.istekler)
    if (i.ad == ad && n++ == kacinci) return &i;
  return nullptr;
}
// A missing field reads as empty text, so a comparison with it fails instead of crashing.
std::string alan(const ui::SayfaIstegi& i, std::string_view ad) {
  for (const auto& [k, v] : i.alanlar)
    if (k == ad) return v;
  return {};
}
// A few leading bytes are enough here: the simulated page never decodes a picture, and the tests
// only compare the text.
const std::string PNG = "data:image/png;base64," + base64("\x89PNG");
const std::string JPG = "data:image/jpeg;base64," + base64("\xFF\xD8\xFF\xE0");

TEST(GeriBildirimTetik, HoldCaptureMarkAddAPhotoAndSend) {
  SahteArka a;
  TestHost h(bilesen(GeriBildirimTetik, {.isletmeId = "b1", .userId = "u1"}),
             {.genislik = 800, .yukseklik = 600, .pikselOrani = 2, .ua = "UA"});
  dokun(h, "basla", 2);
  // The fingers lift after 500 ms. The further 600 ms go past the 550 ms mark, so a timer that was
  // not stopped would show up as a request.
  h.ilerlet(500);
  dokun(h, "bitir", 0);
  h.ilerlet(600);
  EXPECT_EQ(istek(h, "ekranYakala"), nullptr) << "a two-finger tap shorter than 550 ms";

  dokun(h, "basla", 2);
  h.ilerlet(550);
  const auto* y = istek(h, "ekranYakala");
  ASSERT_NE(y, nullptr);
  EXPECT_TRUE(var(h, "Ekran alınıyor…"));
  EXPECT_TRUE(var(h, "data-yakalama-disi")) << "the dim overlay stays out of the picture";
  dokun(h, "basla", 2);
  h.ilerlet(600);
  EXPECT_EQ(istek(h, "ekranYakala", 1), nullptr) << "a trigger while capturing is ignored";
  // 1600 × 1200 is the 800 × 600 window at ratio 2, which makes the scale on sending come out as
  // exactly 1.
  h.yanitla(y->no, {.tamam = true, .alanlar = {{"veri", PNG}, {"w", "1600"}, {"h", "1200"}}});
  EXPECT_TRUE(var(h, " ile foto EKLE (asıl ekran korunur) · not yaz → Gönder")) << h.html();
  EXPECT_FALSE(var(h, "📷")) << "the camera is the icon set's, not an emoji";
  EXPECT_TRUE(var(h, "viewbox=\"0 0 1600 1200\""));

  // Two strokes and a dot; "Geri al" takes the last one back.
  auto ciz = [&h](const char* asama, const char* noktalar) {
    h.olay(h.hid("ciz", "gb-cizim"), {.tur = "ciz", .deger = noktalar, .asama = asama});
  };
  ciz("basla", "10,10");
  ciz("hareket", "20,20;30,25");
  ciz("bitir", "");
  ciz("basla", "500,500");
  ciz("bitir", "");
  EXPECT_TRUE(var(h, "d=\"M10.0 10.0L20.0 20.0L30.0 25.0\""));
  EXPECT_TRUE(var(h, "d=\"M500.0 500.0h0\"")) << "a single point is a dot";
  // This stroke is never ended, so undo is shown to remove one still being drawn. The two finished
  // strokes must remain, which the flattening request confirms further down.
  ciz("basla", "700,700");
  h.tikla(">Geri al<");
  EXPECT_FALSE(var(h, "M700.0")) << h.html();

  // A photo: the page measures it, it becomes the active picture.
  h.olay(h.hid("dosya", "Yükle"), {.tur = "dosya", .dosyalar = {{"f.jpg", "image/jpeg", "\xFF\xD8\xFF\xE0"}}});
  const auto* olc = istek(h, "resimOlc");
  ASSERT_NE(olc, nullptr);
  EXPECT_EQ(alan(*olc, "veri"), JPG);
  // The answer carries only the size; the data address is the one resimAc built itself.
  h.yanitla(olc->no, {.tamam = true, .alanlar = {{"w", "400"}, {"h", "300"}}});
  EXPECT_TRUE(var(h, "viewbox=\"0 0 400 300\""));
  EXPECT_TRUE(var(h, ">ekran<")) << "thumbnails: the screenshot, then position numbers";
  EXPECT_TRUE(var(h, "Gönder (2)"));

  // The spaces around the note are there to be trimmed; the stored row is compared without them.
  h.olay(h.hid("input", "gb-not"), {.tur = "input", .deger = "  fiş çıkmadı "});
  h.tikla("gb-gonder");
  EXPECT_TRUE(var(h, ">…<"));
  const auto* d0 = istek(h, "duzlestir");
  ASSERT_NE(d0, nullptr);
  EXPECT_EQ(alan(*d0, "tur"), "image/png");
  EXPECT_EQ(alan(*d0, "cizgiler"), "[[[10.0,10.0],[20.0,20.0],[30.0,25.0]],[[500.0,500.0]]]")
      << "1600 × 1200 fits the 800 × 600 window at half, and ratio 2 doubles it back";
  EXPECT_EQ(alan(*d0, "w"), "1600");
  h.yanitla(d0->no, {.tamam = true, .alanlar = {{"veri", PNG}}});
  // Answered requests stay in h.istekler, so the photo's flattening is number 1, after the
  // screenshot's number 0.
  const auto* d1 = istek(h, "duzlestir", 1);
  ASSERT_NE(d1, nullptr);
  EXPECT_EQ(alan(*d1, "tur"), "image/jpeg");
  EXPECT_EQ(alan(*d1, "kalite"), "0.82");
  h.yanitla(d1->no, {.tamam = true, .alanlar = {{"veri", JPG}}});

  // The number is the picture's position, and the extension and type follow the flattened format:
  // PNG for the screenshot, JPEG for the photo.
  EXPECT_EQ(a.yollar, (std::vector<std::string>{"_0.png image/png", "_1.jpg image/jpeg"}));
  ASSERT_EQ(a.satirlar.size(), 1u);
  EXPECT_EQ(a.satirlar[0]["not_"], "fiş çıkmadı");
  EXPECT_EQ(a.satirlar[0]["ekran"], "/");
  EXPECT_EQ(a.satirlar[0]["cihaz"], nlohmann::json::parse(R"({"ua": "UA", "w": 800, "h": 600, "dpr": 2.0})"));
  EXPECT_TRUE(var(h, "✓ Geri bildirim gönderildi"));
  h.ilerlet(1100);
  EXPECT_FALSE(var(h, "data-geri-bildirim")) << "closes after 1100 ms";
}

// Walks through two failures in one overlay: the capture fails, so it opens with no picture to
// draw on, and later the upload of a photo fails.
TEST(GeriBildirimTetik, FailuresStayInTheOverlay) {
  SahteArka a;
  a.bozuk = true;
  TestHost h(bilesen(GeriBildirimTetik, {.isletmeId = "b1", .userId = "u1"}));
  dokun(h, "basla", 2);
  h.ilerlet(550);
  h.yanitla(istek(h, "ekranYakala")->no, {.tamam = false, .alanlar = {{"hata", "SecurityError"}}});
  ASSERT_FALSE(h.konsol.empty());
  EXPECT_EQ(h.konsol.back(), "[geri-bildirim] ekran yakalanamadı: SecurityError");
  EXPECT_TRUE(var(h, "data-geri-bildirim")) << "the overlay opens without a screenshot";
  EXPECT_FALSE(var(h, "gb-cizim"));
  // A photo from the camera; its upload fails: the message stays, nothing is
  // written, and another try is possible.
  h.olay(h.hid("dosya", "Çek"), {.tur = "dosya", .dosyalar = {{"k.jpg", "image/jpeg", "\xFF\xD8\xFF\xE0"}}});
  h.yanitla(istek(h, "resimOlc")->no, {.tamam = true, .alanlar = {{"w", "10"}, {"h", "10"}}});
  EXPECT_TRUE(var(h, "gb-cizim"));
  h.tikla("gb-gonder");
  h.yanitla(istek(h, "duzlestir")->no, {.tamam = true, .alanlar = {{"veri", JPG}}});
  EXPECT_TRUE(var(h, "Payload too large")) << h.html();
  // The upload comes before the insert, so a failed picture leaves no entry behind.
  EXPECT_TRUE(a.satirlar.empty());
  EXPECT_FALSE(var(h, "disabled")) << "another try is possible";
  h.tikla("gb-iptal");
  EXPECT_FALSE(var(h, "data-geri-bildirim"));
}

// The capture itself still runs without a business; only sending is blocked, so no SahteArka is
// needed.
TEST(GeriBildirimTetik, WithoutABusinessNothingCanBeSent) {
  TestHost h(bilesen(GeriBildirimTetik, {.isletmeId = "", .userId = "u1"}));
  dokun(h, "basla", 2);
  h.ilerlet(550);
  h.yanitla(istek(h, "ekranYakala")->no, {.tamam = true, .alanlar = {{"veri", PNG}, {"w", "10"}, {"h", "10"}}});
  EXPECT_TRUE(var(h, "İşletme seçili değil — gönderilemiyor."));
  EXPECT_TRUE(var(h, "disabled"));
}

}  // namespace
}  // namespace tabvela::screens::geri_bildirim
