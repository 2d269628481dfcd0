// Render patches: applied to the previous HTML, a patch must give exactly the
// new one, and it must be small where the change is small. The glue applies
// them to the DOM the same way this test applies them to the markup: every
// step's path read against the page as it was before the patch.
#include "app/ui/yama.h"

#include <gtest/gtest.h>

#include "app/base/html.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace tabvela::ui {
namespace {

using nlohmann::json;

// The element children of a node, in order.
std::vector<const HtmlAgaci::Dugum*> elemanlar(const HtmlAgaci& a, const HtmlAgaci::Dugum& d) {
  std::vector<const HtmlAgaci::Dugum*> v;
  for (auto i = d.ilkCocuk; i >= 0; i = a.dugumler()[i].sonraki)
    if (a.dugumler()[i].eleman) v.push_back(&a.dugumler()[i]);
  return v;
}

// Applies a patch to the markup it was made against.
std::string uygula(const std::string& eskiHtml, const std::string& yama) {
  HtmlAgaci a;
  EXPECT_TRUE(a.oku(eskiHtml));
  struct Degisim {
    std::size_t bas, son;
    std::string html;
  };
  std::vector<Degisim> d;
  for (const auto& adim : json::parse(yama)) {
    const HtmlAgaci::Dugum* el = &a.dugumler()[0];
    for (std::size_t i = 0; i < adim[0].size(); ++i) {
      auto c = elemanlar(a, *el);
      const std::size_t k = adim[0][i].get<std::size_t>();
      EXPECT_LT(k, c.size());
      if (k >= c.size()) return "";
      el = c[k];
      EXPECT_EQ(a.ad(*el), adim[1][i].get<std::string>());
    }
    if (adim.size() == 3) {
      d.push_back({el->bas, el->son, adim[2].get<std::string>()});
      continue;
    }
    if (adim.size() == 4) {  // the content becomes text, as textContent sets it
      EXPECT_EQ(adim[2], 0);
      d.push_back({el->etiketSon, el->son - (std::string(a.ad(*el)).size() + 3), base::htmlKacis(adim[3].get<std::string>())});
      continue;
    }
    auto c = elemanlar(a, *el);
    const std::size_t bas = adim[2].get<std::size_t>(), sayi = adim[3].get<std::size_t>();
    EXPECT_LE(bas + sayi, c.size());
    // Before the first kept child after the run, else before the end tag.
    const std::size_t yer = bas < c.size() ? c[bas]->bas : el->son - (std::string(a.ad(*el)).size() + 3);
    const std::size_t son = sayi ? c[bas + sayi - 1]->son : yer;
    d.push_back({yer, son, adim[4].get<std::string>()});
  }
  std::sort(d.begin(), d.end(), [](const Degisim& x, const Degisim& y) { return x.bas < y.bas; });
  std::string c;
  std::size_t i = 0;
  for (const auto& x : d) {
    EXPECT_GE(x.bas, i) << "steps overlap";
    c.append(eskiHtml, i, x.bas - i);
    c += x.html;
    i = x.son;
  }
  c.append(eskiHtml, i);
  return c;
}

std::string liste(int n, int degisen = -1, const std::string& fiyat = "9") {
  std::string h = "<main><h1>Liste</h1><ul class=\"l\">";
  for (int i = 0; i < n; ++i)
    h += "<li data-k=\"" + std::to_string(i) + "\" class=\"s\"><span>Ürün " + std::to_string(i) + "</span><span>" +
         (i == degisen ? fiyat : std::string("1")) + "</span><button data-h-click=\"2." + std::to_string(i) +
         "\">Sil</button></li>";
  return h + "</ul></main>";
}

std::string anahtarli(const std::vector<int>& k) {
  std::string h = "<ul>";
  for (int i : k) h += "<li data-k=\"" + std::to_string(i) + "\">" + std::to_string(i) + "</li>";
  return h + "</ul>";
}

std::string tekrar(const std::string& p, int n) {
  std::string h = "<div>";
  for (int i = 0; i < n; ++i) h += p;
  return h + "</div>";
}

struct Durum {
  const char* ad;
  std::string eski, yeni;
  int adim;          // steps expected; -1: the whole HTML goes
  std::string ilkAdim;  // a prefix of the first step's JSON
};

TEST(Yama, APatchGivesExactlyTheNewRenderAndStaysSmall) {
  const std::string svg = "<svg viewBox=\"0 0 2 2\"><path d=\"M0 0\"/></svg>";
  const std::vector<Durum> durumlar = {
      {"one row's text", liste(500), liste(500, 250), 1, R"([[0,1,250,1],["main","ul","li","span"],0,"9"])"},
      {"text with escapes", "<p>a &amp; b</p>", "<p>&lt;a&gt; &quot;b&quot; &#39;c&#39; &amp;</p>", 1,
       R"([[0],["p"],0,"<a> \"b\" 'c' &"])"},
      {"text emptied", "<div><p>x</p></div>", "<div><p></p></div>", 1, R"([[0,0],["div","p"],0,""])"},
      {"text where there was none", "<div><p></p></div>", "<div><p>y</p></div>", 1, R"([[0,0],["div","p"],0,"y"])"},
      {"a leading line break: markup", "<div><pre>x</pre></div>", "<div><pre>\nx</pre></div>", 1,
       R"([[0,0],["div","pre"],"<pre>)"},
      {"a comment is not text", "<div><p><!--a--></p></div>", "<div><p><!--b--></p></div>", 1,
       R"([[0,0],["div","p"],"<p>)"},
      {"an attribute", "<div><p class=\"a\">x</p><p>y</p></div>", "<div><p class=\"b\">x</p><p>y</p></div>", 1,
       R"([[0,0],["div","p"],"<p class=\"b\">x</p>"])"},
      {"a row inserted", anahtarli({1, 2, 3, 4}), anahtarli({1, 2, 9, 3, 4}), 1,
       R"([[0],["ul"],2,0,"<li data-k=\"9\">9</li>"])"},
      {"a row removed", anahtarli({1, 2, 3, 4}), anahtarli({1, 3, 4}), 1, R"([[0],["ul"],1,1,""])"},
      {"rows appended", anahtarli({1, 2}), anahtarli({1, 2, 3, 4}), 1,
       R"([[0],["ul"],2,0,"<li data-k=\"3\">3</li><li data-k=\"4\">4</li>"])"},
      {"the last row removed", anahtarli({1, 2}), anahtarli({1}), 1, R"([[0],["ul"],1,1,""])"},
      {"a row removed and another changed", anahtarli({1, 2, 3}),
       "<ul><li data-k=\"1\">bir</li><li data-k=\"3\">3</li></ul>", 2, R"([[0,0],["ul","li"],0,"bir"])"},
      {"rows reordered: morphdom moves them", anahtarli({1, 2, 3}), anahtarli({3, 1, 2}), 1, R"([[0],["ul"],"<ul>)"},
      {"a row replaced by another", anahtarli({1, 2, 3}), anahtarli({1, 7, 3}), 1, R"([[0],["ul"],"<ul>)"},
      {"inside an SVG: the SVG whole", "<p>" + svg + "</p>", "<p><svg viewBox=\"0 0 2 2\"><path d=\"M1 1\"/></svg></p>", 1,
       R"([[0,0],["p","svg"],"<svg)"},
      {"inside a table: the table whole", "<div><table><tr><td>1</td></tr></table></div>",
       "<div><table><tr><td>2</td></tr></table></div>", 1, R"([[0,0],["div","table"],"<table>)"},
      {"text among elements", "<p>a<b>x</b></p>", "<p>b<b>x</b></p>", 1, R"([[0],["p"],"<p>b<b>x</b></p>"])"},
      {"a child's tag changed", "<div><p>x</p></div>", "<div><h2>x</h2></div>", 1, R"([[0],["div"],"<div><h2>)"},
      {"void elements and values with quotes and line breaks", "<form><input value=\"a\"><input value=\"b\"></form>",
       "<form><input value=\"a\"><input value=\"&quot;c&quot;\n\"></form>", 1,
       "[[0,1],[\"form\",\"input\"],\"<input value=\\\"&quot;c&quot;\\n\\\">\"]"},
      {"nothing changed", liste(3), liste(3), 0, ""},
      {"the top level changed", "<p>a</p>", "<div>a</div>", -1, ""},
      {"most of the page changed", tekrar("<p>aaaaaaaaaa</p>", 40), tekrar("<p>bbbbbbbbbb</p>", 40), -1, ""},
  };
  for (const auto& d : durumlar) {
    SCOPED_TRACE(d.ad);
    HtmlAgaci e, y;
    ASSERT_TRUE(e.oku(d.eski));
    ASSERT_TRUE(y.oku(d.yeni));
    const std::string yama = yamaYap(e, y);
    if (d.adim < 0) {
      EXPECT_EQ(yama, "");
      continue;
    }
    ASSERT_NE(yama, "");
    const json j = json::parse(yama);
    EXPECT_EQ(int(j.size()), d.adim) << yama;
    if (!d.ilkAdim.empty()) EXPECT_EQ(j[0].dump().substr(0, d.ilkAdim.size()), d.ilkAdim) << yama;
    EXPECT_EQ(uygula(d.eski, yama), d.yeni);
  }
}

void ayniAgac(const HtmlAgaci& a, const HtmlAgaci& b) {
  ASSERT_EQ(a.html(), b.html());
  ASSERT_EQ(a.dugumler().size(), b.dugumler().size());
  for (std::size_t i = 0; i < a.dugumler().size(); ++i) {
    SCOPED_TRACE(i);
    const auto &x = a.dugumler()[i], &y = b.dugumler()[i];
    EXPECT_EQ(std::vector<std::int64_t>({x.bas, x.son, x.etiketSon, x.ilkCocuk, x.sonraki, x.eleman, x.opak}),
              std::vector<std::int64_t>({y.bas, y.son, y.etiketSon, y.ilkCocuk, y.sonraki, y.eleman, y.opak}));
    EXPECT_EQ(a.ad(x), b.ad(y));
    EXPECT_EQ(a.anahtar(x), b.anahtar(y));
  }
}

// The next render's tree is made from the last one by reading only what
// changed; it must be the tree a whole reading gives.
TEST(Yama, ReadingOnlyWhatChangedGivesTheSameTree) {
  const std::vector<std::pair<std::string, std::string>> ciftler = {
      {liste(500), liste(500, 250)},
      {liste(500, 250), liste(500, 250, "1234,56 ₺")},
      {liste(500, 250, "1234,56 ₺"), liste(500, 250, "")},
      {liste(20, 3), liste(20, 3, "<b>kalın</b> <i>x</i>")},
      {liste(20), liste(21)},
      {liste(21), liste(20)},
      {anahtarli({1, 2, 3, 4}), anahtarli({1, 2, 9, 3, 4})},
      {anahtarli({1, 2, 3, 4}), anahtarli({1, 4})},
      {"<div><p class=\"a\">x</p><p>y</p></div>", "<div><p class=\"b\">x</p><p>y</p></div>"},
      {"<div><p>x</p></div><p>z</p>", "<div><p>x</p></div><p>z</p><p>w</p>"},
      {"<p>a</p>", "<div>a</div>"},
      {"<div><textarea>ab</textarea><input value=\"1\"></div>", "<div><textarea>a</b>c</textarea><input value=\"2\"></div>"},
      {"<p>a<!-- x --></p>", "<p>a<!-- y --></p>"},
      {"<ul><li id=\"a\">1</li></ul>", "<ul><li id=\"b\">1</li></ul>"},
      {"<svg viewBox=\"0 0 2 2\"><path d=\"M0 0\"/></svg>", "<svg viewBox=\"0 0 2 2\"><path d=\"M1 1\"/><path/></svg>"},
      {"<div>aaa</div>", "<div>aaa</div>"},
  };
  for (const auto& [eski, yeni] : ciftler) {
    SCOPED_TRACE(yeni.substr(0, 80));
    HtmlAgaci e, tam, kismi;
    ASSERT_TRUE(e.oku(eski));
    ASSERT_TRUE(tam.oku(yeni));
    const OrtakUclar o = ortakUclar(eski, yeni);
    ASSERT_TRUE(kismi.degisenleOku(e, yeni, o));
    ayniAgac(kismi, tam);
    EXPECT_EQ(yamaYap(e, kismi, o), yamaYap(e, tam));
  }
  // Unreadable where it changed: refused, as a whole reading refuses it.
  HtmlAgaci e, k;
  ASSERT_TRUE(e.oku(liste(5)));
  EXPECT_FALSE(k.degisenleOku(e, liste(5, 2, "<b>x"), ortakUclar(liste(5), liste(5, 2, "<b>x"))));
  EXPECT_FALSE(k.degisenleOku(e, liste(5, 2, "</li>"), ortakUclar(liste(5), liste(5, 2, "</li>"))));
}

TEST(Yama, TheFirstRenderAndAnythingUnreadableGoWhole) {
  YamaYapici y;
  auto a = y.sonraki(liste(3));
  EXPECT_FALSE(a.yama);
  EXPECT_EQ(a.veri, liste(3));
  auto b = y.sonraki(liste(3, 1));
  ASSERT_TRUE(b.yama);
  EXPECT_EQ(uygula(liste(3), b.veri), liste(3, 1));
  // Not our markup (an unclosed element): whole, and the one after it too,
  // since there is nothing to compare it with.
  for (const std::string bozuk : {"<div><p>x</div>", "<div class=\"x>y</div>", "<>", "</p>"}) {
    SCOPED_TRACE(bozuk);
    EXPECT_FALSE(y.sonraki(bozuk).yama);
    EXPECT_FALSE(y.sonraki(liste(3)).yama);
    EXPECT_TRUE(y.sonraki(liste(3, 2)).yama);
  }
  // The page asked for the whole render.
  y.unut();
  EXPECT_FALSE(y.sonraki(liste(3)).yama);
}

}  // namespace
}  // namespace tabvela::ui
