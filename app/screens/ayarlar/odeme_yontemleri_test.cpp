// The payment-method list and editor on local rows: badges and columns, the
// right they need, a system method's fixed kind, the kind that suggests the
// fiscal type and the name a save needs.
#include <gtest/gtest.h>

#include "app/data/kanca/isletme.h"
#include "app/data/yerel/yerel_db.h"
#include "app/host/test_host.h"
#include "app/screens/cerceve/app_shell.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/onay.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::screens::ayarlar {
namespace {

using namespace ui;

bool var(const std::string& html, const std::string& s) { return html.find(s) != std::string::npos; }

class OdemeYontemleri : public ::testing::Test {
 protected:
  void SetUp() override {
    data::yerelDbAyarla(data::Veritabani::ac(":memory:"));
    data::yerelDb()->execute(
        "INSERT INTO payment_methods (id, business_id, ad, tip, nakit_benzeri, aktif, sira, sistem, muhasebe_kodu)"
        " VALUES ('y1', 'b1', 'Nakit', 'nakit', 1, 1, 1, 1, '100.01'), ('y2', 'b1', 'Multinet', 'diger', 0, 0, 2, 0,"
        " NULL)");
  }
  void TearDown() override {
    detay::onayKuyrugunuTemizle();
    data::yerelDbAyarla(nullptr);
  }
  Node kok(const std::string& adres, std::set<std::string> izinler = {"menu_yonet"}) {
    cerceve::UyeGorunumu u{.rol = "sahip", .izinler = std::move(izinler), .izinlerHazir = true, .boHazir = true};
    return saglayici(data::IsletmeBaglami, std::string("b1"),
                     saglayici(cerceve::UyeBaglami, u,
                               parca(bilesen(EkranYigini, EkranYiginiProps{.adres = adres}), bilesen(OnayKatmani))));
  }
};

TEST_F(OdemeYontemleri, TheListShowsEveryMethodWithItsBadgesAndNeedsTheRight) {
  host::TestHost h(kok("/ayarlar/odeme-yontemleri"));
  const std::string& s = h.html();
  EXPECT_TRUE(var(s, "Ödeme Yöntemleri")) << s;
  EXPECT_TRUE(var(s, ">Nakit<"));
  EXPECT_TRUE(var(s, ">Multinet<")) << "inactive methods are listed too";
  EXPECT_TRUE(var(s, ">Sistem<"));
  EXPECT_TRUE(var(s, ">Pasif<"));
  EXPECT_TRUE(var(s, ">Evet<"));
  EXPECT_TRUE(var(s, ">Diğer<"));
  EXPECT_TRUE(var(s, "Ödeme yöntemi ekle"));
  host::TestHost yetkisiz(kok("/ayarlar/odeme-yontemleri", {}));
  EXPECT_TRUE(var(yetkisiz.html(), "Ödeme yöntemlerini yönetme yetkiniz yok.")) << yetkisiz.html();
}

TEST_F(OdemeYontemleri, TheEditorKeepsASystemKindAndSuggestsTheFiscalType) {
  host::TestHost sistem(kok("/ayarlar/odeme-yontemleri/y1"));
  EXPECT_TRUE(var(sistem.html(), "Nakit · sistem yönteminin türü değiştirilemez")) << sistem.html();
  EXPECT_FALSE(var(sistem.html(), "Kart — Manuel terminal")) << "a system method offers no other kind";
  EXPECT_FALSE(var(sistem.html(), "aria-label=\"Aktif\"")) << "a system method stays active";

  host::TestHost h(kok("/ayarlar/odeme-yontemleri/yeni"));
  EXPECT_TRUE(var(h.html(), "Yeni ödeme yöntemi")) << h.html();
  h.tikla("Nakit — Para üstü hesaplanır");
  // The cash kind suggests the register's cash type.
  const std::string& s = h.html();
  const size_t okc = s.find("ÖKC ödeme tipi");
  ASSERT_NE(okc, std::string::npos);
  const size_t nakit = s.find(">Nakit<", okc);
  ASSERT_NE(nakit, std::string::npos);
  const size_t basildi = s.rfind("aria-pressed=\"", nakit);
  ASSERT_GT(basildi, okc);
  EXPECT_EQ(s.substr(basildi, 19), "aria-pressed=\"true\"");
  // A blank name is refused before anything is sent.
  h.tikla(">Kaydet<");
  EXPECT_TRUE(var(h.html(), "Ad gerekli")) << h.html();
  EXPECT_TRUE(var(h.html(), "Ödeme yönteminin adını gir."));
}

}  // namespace
}  // namespace tabvela::screens::ayarlar
