// Defined discounts: the code generator's alphabet and rejection of biased
// bytes, the editor's value rules and the QR file name.
#include "app/data/satis_kurallari/indirimler.h"

#include <gtest/gtest.h>

#include <deque>

namespace tabvela::data::satis_kurallari {
namespace {

// A source that hands out the given bytes in order, then zeros.
RastgeleKaynak sirayla(std::deque<unsigned char> baytlar) {
  auto k = std::make_shared<std::deque<unsigned char>>(std::move(baytlar));
  return [k](unsigned char* b, size_t n) {
    for (size_t i = 0; i < n; ++i) {
      b[i] = k->empty() ? 0 : k->front();
      if (!k->empty()) k->pop_front();
    }
  };
}

TEST(IndirimKodu, BiasedBytesAreThrownAwayAndOthersPickByModulo) {
  // 248..255 dropped; 0 → '2', 30 → 'Z', 31 → '2', 247 → 247 mod 31 = 30 → 'Z'.
  EXPECT_EQ(rastgeleKod(4, sirayla({248, 255, 0, 30, 250, 31, 247})), "2Z2Z");
  // A draw that is all rejected draws again until the length is reached.
  EXPECT_EQ(rastgeleKod(2, sirayla({255, 255, 255, 255, 5, 6})), "78");
  EXPECT_EQ(KOD_ALFABESI.size(), 31u);
  EXPECT_EQ(KOD_REDDI, 248);
}

TEST(IndirimKodu, GeneratedCodesUseOnlyTheAlphabet) {
  for (int i = 0; i < 200; ++i) {
    const std::string k = yeniIndirimKodu();
    ASSERT_EQ(k.size(), 14u);
    ASSERT_EQ(k.substr(0, 4), "IND-");
    for (char ch : k.substr(4)) ASSERT_NE(KOD_ALFABESI.find(ch), std::string_view::npos) << k;
  }
}

TEST(IndirimAlanlari, ValueRules) {
  struct D {
    const char* ad;
    const char* tip;
    int64_t deger;
    const char* adHata;
    const char* degerHata;
  };
  const D durumlar[] = {
      {"Personel", "yuzde", 0, "", "1–100 arası bir oran gir."},
      {"Personel", "yuzde", 1, "", ""},
      {"Personel", "yuzde", 100, "", ""},
      {"Personel", "yuzde", 101, "", "1–100 arası bir oran gir."},
      {"Personel", "tutar", 0, "", "Tutar 0 olamaz."},
      {"Personel", "tutar", -500, "", "Tutar 0 olamaz."},
      {"Personel", "tutar", 1, "", ""},
      {"   ", "yuzde", 10, "İndirim adı gerekli.", ""},
  };
  for (const auto& d : durumlar) {
    const IndirimHatalari h = indirimHatalari({.ad = d.ad, .tip = d.tip, .deger = d.deger});
    EXPECT_EQ(h.ad, d.adHata) << d.tip << " " << d.deger;
    EXPECT_EQ(h.deger, d.degerHata) << d.tip << " " << d.deger;
  }
  const IndirimAlanlari k = kirpilmis({.ad = "  Öğrenci ", .grup = std::string("  "), .kod = std::string(" ind-yaz ")});
  EXPECT_EQ(k.ad, "Öğrenci");
  EXPECT_FALSE(k.grup.has_value());
  EXPECT_EQ(k.kod, std::optional<std::string>("ind-yaz"));
}

TEST(IndirimAlanlari, QrFileName) {
  EXPECT_EQ(qrDosyaAdi("  Personel   indirimi "), "indirim-qr-Personel-indirimi.png");
  EXPECT_EQ(qrDosyaAdi(""), "indirim-qr-kod.png");
}

}  // namespace
}  // namespace tabvela::data::satis_kurallari
