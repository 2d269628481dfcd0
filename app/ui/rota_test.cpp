/*
 * Checks route matching, address parsing and pattern preference with tables of short inputs. Paths
 * go through adresCoz before eslestir.
 */
#include "app/ui/rota.h"

#include <gtest/gtest.h>

namespace tabvela::ui {
namespace {

// A pattern needs exactly as many segments as the path, so "masa/[id]" matches neither "/masa" nor
// "/masa/12/x".
TEST(Rota, PatternsMatchPathsAndTakeTheirParameters) {
  struct Durum {
    const char* kalip;
    const char* yol;
    bool eslesir;
    Parametreler par;
  };
  for (const Durum& d : std::initializer_list<Durum>{
           {"", "/", true, {}},
           {"masa/[id]", "/masa/12", true, {{"id", "12"}}},
           {"masa/[id]", "/masa", false, {}},
           {"masa/[id]", "/masa/12/x", false, {}},
           {"yardim/[bolum]/[makale]", "/yardim/kasa/z-raporu", true, {{"bolum", "kasa"}, {"makale", "z-raporu"}}},
           {"m/[token]", "/m/a%20b%2Fc", true, {{"token", "a b/c"}}},
           {"ayarlar", "/ayarlar/isletme", false, {}},
       }) {
    auto p = RotaKalibi(d.kalip).eslestir(adresCoz(d.yol).yol);
    EXPECT_EQ(p.has_value(), d.eslesir) << d.kalip << " " << d.yol;
    if (p) EXPECT_EQ(*p, d.par) << d.kalip << " " << d.yol;
  }
  // An unclosed bracket is refused when the pattern is built, before any matching.
  EXPECT_THROW(RotaKalibi("masa/[id"), std::invalid_argument);
}

// The last row shows two rules at once: the invalid escape stays as written, and the fragment is
// cut off.
TEST(Rota, AddressesNormaliseAndDecodeTheirQuery) {
  struct Durum {
    const char* adres;
    const char* yol;
    Parametreler sorgu;
  };
  for (const Durum& d : std::initializer_list<Durum>{
           {"", "/", {}},
           {"/index.html", "/", {}},
           {"/masa/3/", "/masa/3", {}},
           {"//masa//3", "/masa/3", {}},
           {"/login?kayit=1", "/login", {{"kayit", "1"}}},
           {"/a?ust=raporlar&q=%C3%A7ay+bardak&bos", "/a", {{"ust", "raporlar"}, {"q", "çay bardak"}, {"bos", ""}}},
           {"/a?x=%zz#parca", "/a", {{"x", "%zz"}}},
       }) {
    Adres a = adresCoz(d.adres);
    EXPECT_EQ(a.yol, d.yol) << d.adres;
    EXPECT_EQ(a.sorgu, d.sorgu) << d.adres;
  }
  // Going back to text, the raw blank comes out as "%20" and the query keeps its order.
  EXPECT_EQ(adresCoz("/a?q=%C3%A7ay bardak&x=1").metin(), "/a?q=%C3%A7ay%20bardak&x=1");
}

// In the last pair the first two segments agree and the third decides: "detay" is static, "[id]"
// is not.
TEST(Rota, StaticSegmentsArePreferredOverParameters) {
  EXPECT_TRUE(RotaKalibi("ayarlar/kullanici/yeni").dahaOzel(RotaKalibi("ayarlar/kullanici/[id]")));
  EXPECT_FALSE(RotaKalibi("ayarlar/kullanici/[id]").dahaOzel(RotaKalibi("ayarlar/kullanici/yeni")));
  EXPECT_TRUE(RotaKalibi("stok/sayim/detay/[id]").dahaOzel(RotaKalibi("stok/sayim/[id]/[x]")));
}

}  // namespace
}  // namespace tabvela::ui
