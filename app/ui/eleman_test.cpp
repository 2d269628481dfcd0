#include "app/ui/eleman.h"

#include <gtest/gtest.h>

#include <string>

#include "app/ui/yazici.h"

namespace tabvela::ui {
namespace {

constexpr const char* KOTU = "\"><img src=x onerror=alert(1)>";

TEST(Eleman, AHostileNameStaysTextInContentAndInEveryAttribute) {
  const std::string html = htmlYaz(div(cls(KOTU), id(KOTU), attr("data-ad", KOTU), attr("title", KOTU), KOTU,
                                       input(value(KOTU), placeholder(KOTU)), a(href(KOTU), KOTU)));
  EXPECT_EQ(html.find("<img"), std::string::npos) << html;
  EXPECT_EQ(htmlYaz(span(attr("title", KOTU), KOTU)),
            "<span title=\"&quot;&gt;&lt;img src=x onerror=alert(1)&gt;\">"
            "&quot;&gt;&lt;img src=x onerror=alert(1)&gt;</span>");
}

TEST(Eleman, AttributeNamesAreCodeNotData) {
  for (const char* ad : {"onclick", "onerror", "Class", "data x", "a\"b", ""})
    EXPECT_THROW(attr(ad, "x"), std::invalid_argument) << ad;
  EXPECT_NO_THROW(attr("data-durum", "x"));
  EXPECT_NO_THROW(attr("aria-label", "x"));
}

TEST(Eleman, ScriptLinksBecomeHarmless) {
  struct Durum {
    const char* url;
    const char* beklenen;
  };
  for (const Durum& d : std::initializer_list<Durum>{
           {"javascript:alert(1)", "#"},
           {" JavaScript:alert(1)", "#"},
           {"java\tscript:alert(1)", "#"},
           {"vbscript:x", "#"},
           {"data:text/html,<script>", "#"},
           {"/masa/3?x=javascript:1", "/masa/3?x=javascript:1"},
           {"https://ornek.com.tr/a", "https://ornek.com.tr/a"},
           {"tel:+905551112233", "tel:+905551112233"},
       })
    EXPECT_EQ(href(d.url).deger, d.beklenen) << d.url;
}

constexpr char IKON[] = "<svg viewBox=\"0 0 24 24\"><path d=\"M4 4h16\"/></svg>";
constexpr char KOTU_IKON[] = "<svg onload=\"alert(1)\"></svg>";

TEST(Eleman, OnlyTheNamedSvgCallEmitsRawMarkupAndItRefusesScript) {
  EXPECT_EQ(htmlYaz(span(guvenilirSvg(IKON))), std::string("<span>") + IKON + "</span>");
  EXPECT_THROW(guvenilirSvg(KOTU_IKON), std::invalid_argument);
  EXPECT_THROW(guvenilirSvg("<div>x</div>"), std::invalid_argument);
}

TEST(Eleman, ClassesMergeBooleanAttributesAppearOnlyWhenOnAndVoidElementsDoNotClose) {
  EXPECT_EQ(htmlYaz(button(cls("a"), clsIf("b", true), clsIf("c", false), bayrak("disabled", true),
                           bayrak("hidden", false), "x")),
            "<button class=\"a b\" disabled>x</button>");
  EXPECT_EQ(htmlYaz(parca(input(type("text")), metin("y"))), "<input type=\"text\">y");
  EXPECT_EQ(htmlYaz(li("z").anahtar("k1")), "<li data-k=\"k1\">z</li>");
}

}  // namespace
}  // namespace tabvela::ui
