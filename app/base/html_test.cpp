#include "app/base/html.h"

#include <gtest/gtest.h>

namespace tabvela::base {
namespace {

TEST(HtmlKacis, EscapesEveryMarkupCharacterAndKeepsUtf8) {
  struct Durum { const char* girdi; const char* beklenen; };
  const Durum durumlar[] = {
      {"", ""},
      {"Çay & Simit", "Çay &amp; Simit"},
      {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
      {"a\"b'c", "a&quot;b&#39;c"},
      {"&amp;", "&amp;amp;"},
      {"İĞÜŞÖÇığüşöç", "İĞÜŞÖÇığüşöç"},
  };
  for (const auto& d : durumlar) EXPECT_EQ(htmlKacis(d.girdi), d.beklenen) << d.girdi;
}

}  // namespace
}  // namespace tabvela::base
