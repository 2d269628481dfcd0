/*
 * Checks the table screen's rules against small fixed inputs, with the expected Turkish texts
 * written out in full. Most cases are tables of rows run through one loop, so a new case is one
 * more row. The rule tests share only the constant table list; the last test also goes through the
 * device store, which it fills and then empties again.
 */
#include "app/screens/masalar/masalar_kurallari.h"

#include <gtest/gtest.h>

#include "app/ui/hizmetler.h"

namespace tabvela::screens::masalar {
namespace {

const std::vector<MasaOzeti> MASALAR = {
    {"m1", "Masa 1", "a1", std::string("ben"), true},
    {"m2", "Masa 2", "a1", std::string("o"), true},
    {"m3", "Masa 3", "a1", std::nullopt, false},
    {"m4", "Teras 1", "a2", std::string("o"), true},
};

TEST(MasalarKurallari, AreaFullnessCountsWhatTheMemberMaySee) {
  // Area a1 has three tables: one opened by "ben", one by "o" and one free. Seeing all gives 2 of
  // 3, seeing only one's own gives 1 of 3.
  EXPECT_EQ(alanDolulugu(MASALAR, std::string("a1"), "ben", true).metin(), "2/3");
  EXPECT_EQ(alanDolulugu(MASALAR, std::string("a1"), "ben", false).metin(), "1/3");
  EXPECT_EQ(alanDolulugu(MASALAR, std::string("a2"), "ben", false).metin(), "0/1");
}

TEST(MasalarKurallari, SearchAndOwnerMark) {
  EXPECT_TRUE(aramaEslesir("", "Masa 1", std::nullopt));
  EXPECT_TRUE(aramaEslesir("TERAS", "Teras 1", std::nullopt));
  // Turkish lower case turns "IŞIK" into "ışık" with dotless letters; ordinary lower-casing would
  // give a dotted i and miss the match.
  EXPECT_TRUE(aramaEslesir("ışık", "Masa 2", std::string("IŞIK Yılmaz")));
  EXPECT_FALSE(aramaEslesir("ali", "Masa 2", std::nullopt));

  struct D {
    std::optional<std::string> acan, ad;
    bool tum;
    bool benim;
    const char* harf;
    bool turuncu;
  };
  // The second row starts with a dotless ı, whose capital is "I". The third has a name of spaces
  // only, which must end in the same bullet as no name at all.
  const D durumlar[] = {
      {std::string("ben"), std::string("Ben"), false, true, "", false},
      {std::string("o"), std::string("ışıl Kaya"), true, false, "I", true},
      {std::string("o"), std::string("  "), false, false, "•", false},
      {std::string("o"), std::nullopt, false, false, "•", false},
  };
  for (const auto& d : durumlar) {
    const auto s = sahipIsareti(d.acan, d.ad, "ben", d.tum);
    EXPECT_EQ(s.benim, d.benim);
    EXPECT_EQ(s.harf, d.harf);
    EXPECT_EQ(s.turuncu, d.turuncu);
  }
}

TEST(MasalarKurallari, AmountAndHeaderPillByState) {
  // 125040 less 5000 is 120040, shown as 1.200 ₺; taking off the 20000 already paid leaves 100040,
  // shown as 1.000 ₺.
  AcikMasa m;
  m.brut = 125040;  // 1.200,40 ₺ net: shown without kuruş
  m.iskonto = 5000;
  m.odenen = 20000;
  struct D {
    MasaDurumu d;
    const char *etiket, *metin, *hap;
  };
  // One bill and one time text run through all the states, so any difference between rows comes
  // from the state alone.
  const D durumlar[] = {
      {MasaDurumu::Kismi, "Kalan Tutar", "1.000 ₺ kaldı", "12dk"},
      {MasaDurumu::AcikSiparis, "Tutar", "1.200 ₺", "12dk"},
      {MasaDurumu::Kritik, "Tutar", "1.200 ₺", "12dk!"},
      {MasaDurumu::Kilitli, "Durum", "Dolu", "Başka personel"},
  };
  for (const auto& d : durumlar) {
    const auto t = kartTutari(d.d, m);
    EXPECT_EQ(t.etiket, d.etiket);
    EXPECT_EQ(t.metin, d.metin);
    EXPECT_EQ(ustHap(d.d, std::nullopt, "12dk"), d.hap);
  }
  EXPECT_EQ(ustHap(MasaDurumu::Kilitli, std::string("Ece"), ""), "Ece");
  EXPECT_EQ(ustHap(MasaDurumu::Bos, std::nullopt, ""), "Boş");
}

TEST(MasalarKurallari, GuestCallsGroupByTableOldestFirst) {
  // Table m2 comes first through c3 at 10:00, although c1 of the same table is later than both m1
  // calls. The ids inside a group keep input order, not time order. "yok" is not in the table
  // list, so its label falls back to "Masa".
  const std::vector<Cagri> c = {
      {"c1", std::string("m2"), "hesap", "2026-03-01 10:05:00"},
      {"c2", std::string("m1"), "cagri", "2026-03-01 10:01:00"},
      {"c3", std::string("m2"), "cagri", "2026-03-01 10:00:00"},
      {"c4", std::string("m1"), "cagri", "2026-03-01 10:02:00"},
      {"c5", std::string("yok"), "hesap", "2026-03-01 10:03:00"},
  };
  const auto g = cagriGruplari(c, MASALAR);
  // Stops the test here on a wrong size, since the lines below index into g.
  ASSERT_EQ(g.size(), 3u);
  EXPECT_EQ(g[0].metin, "Masa 2 · hesap + garson (×2)");
  EXPECT_EQ(g[0].enEski, "2026-03-01 10:00:00");
  EXPECT_EQ(g[0].idler, (std::vector<std::string>{"c1", "c3"}));
  EXPECT_EQ(g[1].metin, "Masa 1 · garson çağırıyor (×2)");
  EXPECT_EQ(g[2].metin, "Masa · hesap istiyor");
}

TEST(MasalarKurallari, GuideProgress) {
  struct D {
    RehberSayilari s;
    const char* ilerleme;
  };
  // In the middle row three items still complete just one step: the fixed first step, the opened
  // bill and the items make 3 of 5. A member count of 1 leaves the last step open; 2 completes it.
  const D durumlar[] = {{{0, 0, 0, 1}, "Tamamlanan 1/5 · %20"},
                        {{1, 3, 0, 1}, "Tamamlanan 3/5 · %60"},
                        {{1, 1, 1, 2}, "Tamamlanan 5/5 · %100"}};
  for (const auto& d : durumlar) EXPECT_EQ(rehberIlerleme(rehberAdimlari(d.s)), d.ilerleme);
}

// The guide reads its "Gizle" key while it renders: a key the device store
// refuses broke the render of every screen that shows the guide.
TEST(MasalarKurallari, TheGuidesHiddenFlagIsAKeyTheDeviceStoreTakes) {
  const std::string anahtar = std::string(REHBER_GIZLI_ONEKI) + "b1";
  ui::depoYukle({{anahtar, "1"}});  // as the page hands its storage over at start
  std::optional<std::string> deger;
  ASSERT_NO_THROW(deger = ui::depoOku(anahtar));
  EXPECT_EQ(deger, std::optional<std::string>("1")) << "a hidden guide stays hidden after a restart";
  // The store outlives this test, so it is given an empty set at the end. The check above is an
  // EXPECT, so a mismatch there still reaches this line.
  ui::depoYukle({});
}

}  // namespace
}  // namespace tabvela::screens::masalar
