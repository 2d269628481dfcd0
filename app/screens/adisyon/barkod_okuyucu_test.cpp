#include "app/screens/adisyon/barkod_okuyucu.h"

#include <gtest/gtest.h>

namespace tabvela::screens::adisyon {
namespace {

// Types `metin` one key each `aralik` ms from `t0`, then Enter; returns what
// Enter read and whether it suppressed the key.
TusSonucu yaz(BarkodOkuyucu& o, const std::vector<std::string>& tuslar, int64_t aralik, bool alanda = false,
              int64_t t0 = 1000) {
  int64_t t = t0;
  for (const auto& k : tuslar) {
    o.tus({.tus = k, .zamanMs = t, .alanda = alanda});
    t += aralik;
  }
  return o.tus({.tus = "Enter", .zamanMs = t, .alanda = alanda});
}
std::vector<std::string> harfler(const std::string& s) {
  std::vector<std::string> o;
  for (char c : s) o.emplace_back(1, c);
  return o;
}

TEST(BarkodOkuyucu, FastKeysEndingInEnterAreACode) {
  struct D {
    const char* ne;
    std::vector<std::string> tuslar;
    int64_t aralik;
    bool alanda, alanaIzin;
    std::optional<std::string> kod;
  };
  const D durumlar[] = {
      {"a scanner", harfler("8690001"), 10, false, false, "8690001"},
      {"exactly 120 ms apart", harfler("1234"), 120, false, false, "1234"},
      {"a person typing", harfler("1234"), 121, false, false, std::nullopt},
      {"three characters", harfler("123"), 5, false, false, std::nullopt},
      {"named keys are no characters", {"Shift", "A", "Shift", "B", "C", "D"}, 5, false, false, "ABCD"},
      {"letters beyond ASCII count once", {"Ç", "A", "Y", "1"}, 5, false, false, "ÇAY1"},
      {"typed in a field", harfler("12345"), 5, true, false, std::nullopt},
      {"in a field that allows it", harfler("12345"), 5, true, true, "12345"},
      {"33 characters clear the buffer", harfler(std::string(33, '7')), 5, false, false, std::nullopt},
      {"32 characters are a code", harfler(std::string(32, '7')), 5, false, false, std::string(32, '7')},
  };
  for (const auto& d : durumlar) {
    BarkodOkuyucu o(d.alanaIzin);
    const auto r = yaz(o, d.tuslar, d.aralik, d.alanda);
    EXPECT_EQ(r.kod, d.kod) << d.ne;
    EXPECT_EQ(r.engelle, d.kod.has_value()) << d.ne << ": only a code suppresses Enter";
  }
}

TEST(BarkodOkuyucu, ModifierKeysAndPausesDoNotLeakIntoTheNextCode) {
  BarkodOkuyucu o;
  EXPECT_FALSE(o.tus({.tus = "c", .zamanMs = 0, .ctrl = true}).kod);
  EXPECT_EQ(yaz(o, harfler("5555"), 10, false, 10).kod, "5555") << "a Ctrl key adds nothing";
  o.tus({.tus = "9", .zamanMs = 5000});
  o.tus({.tus = "9", .zamanMs = 5010});
  EXPECT_EQ(yaz(o, harfler("1111"), 10, false, 6000).kod, "1111") << "keys before a pause are dropped";
  EXPECT_FALSE(o.tus({.tus = "Enter", .zamanMs = 6100}).kod) << "a read code is gone";
}

TEST(BarkodOkuyucu, WhatAScannedCodeDoes) {
  const std::vector<IndirimKodu> indirimler = {{"i1", " Yaz10 "}, {"i2", std::nullopt},
                                                    {"i3", "IND-KIŞ"}};
  struct D {
    const char* ne;
    std::string kod;
    std::optional<BulunanUrun> urun;
    bool bos, yonetici;
    TaramaTuru tur;
    std::string mesaj;
    std::string indirim = "i1";
  };
  const D durumlar[] = {
      {"a product", "111", BulunanUrun{"Çay"}, true, false, TaramaTuru::Urun, ""},
      {"a product before a discount of the same code", "yaz10", BulunanUrun{"Çay"}, false, false, TaramaTuru::Urun, ""},
      {"sold only in groups", "111", BulunanUrun{"Limon", true}, false, false, TaramaTuru::TekBasinaSatilmaz,
       "“Limon” yalnız bir seçenek/grup içinde satılır."},
      {"sold out", "111", BulunanUrun{"Çay", false, true}, false, false, TaramaTuru::Tukendi,
       "“Çay” şu an satışa kapalı (86)."},
      {"a discount code", "YAZ10", std::nullopt, false, false, TaramaTuru::Indirim, ""},
      // Scanners type lower case: "i" must find a code printed with "I".
      {"a code with I scanned in lower case", "  ind-kış ", std::nullopt, false, false, TaramaTuru::Indirim, "", "i3"},
      {"a dotted capital İ is an i too", "İND-KIŞ", std::nullopt, false, false, TaramaTuru::Indirim, "", "i3"},
      {"a discount on an empty bill", "yaz10", std::nullopt, true, false, TaramaTuru::OnceKalemEkle,
       "İndirim kodu boş tabvelaya uygulanamaz."},
      {"unknown, for a manager", "999", std::nullopt, false, true, TaramaTuru::BilinmeyenBarkod, ""},
      {"unknown", "999", std::nullopt, false, false, TaramaTuru::BarkodTanimsiz,
       "“999” hiçbir üründe kayıtlı değil. Yöneticiden bu barkodu bir ürüne eklemesini iste."},
  };
  for (const auto& d : durumlar) {
    const auto k = taramaKarari(d.kod, d.urun, indirimler, d.bos, d.yonetici);
    EXPECT_EQ(k.tur, d.tur) << d.ne;
    EXPECT_EQ(k.mesaj, d.mesaj) << d.ne;
    EXPECT_EQ(k.indirimId, d.tur == TaramaTuru::Indirim ? std::optional<std::string>(d.indirim) : std::nullopt) << d.ne;
  }
}

}  // namespace
}  // namespace tabvela::screens::adisyon
