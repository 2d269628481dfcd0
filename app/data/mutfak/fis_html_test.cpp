#include "app/data/mutfak/fis_html.h"

#include <gtest/gtest.h>

namespace tabvela::data::mutfak {
namespace {

TEST(FisHtml, EscapesEveryInputTextAndFollowsTheViewRules) {
  FisGirdisi g;
  g.isletme = "Kebap & <Izgara>";
  g.masa = "Masa <7>";
  g.kisiSayisi = 2;
  g.kalemler = {{"<script>alert(1)</script>", 1, 9000}, {"Su", 1, 0, true}, {"Peçete", 1, 0}};
  g.net = 9000;
  g.not_ = "a&b";
  const std::string h = onHesapHtml(g);
  EXPECT_EQ(h.find("<script>"), std::string::npos);
  EXPECT_NE(h.find("&lt;script&gt;"), std::string::npos);
  EXPECT_NE(h.find("Kebap &amp; &lt;Izgara&gt;"), std::string::npos);
  EXPECT_NE(h.find("<title>Ön Hesap</title>"), std::string::npos);
  EXPECT_NE(h.find("ÖN HESAP · mali fiş değildir"), std::string::npos);
  EXPECT_NE(h.find("Masa &lt;7&gt; · 2 kişi"), std::string::npos);
  EXPECT_NE(h.find("İKRAM"), std::string::npos);
  EXPECT_EQ(h.find("Peçete"), std::string::npos);  // free and not complimentary
  EXPECT_NE(h.find("Not: a&amp;b"), std::string::npos);

  g.kip = "satis";
  g.gorunum.isletmeAdi = false;
  const std::string s = onHesapHtml(g);
  EXPECT_NE(s.find("<title>Satış Fişi</title>"), std::string::npos);
  EXPECT_EQ(s.find("Kebap"), std::string::npos);
}

}  // namespace
}  // namespace tabvela::data::mutfak
