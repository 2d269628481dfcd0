#include <gtest/gtest.h>

#include "app/data/yerel/yerel_db.h"
#include "app/data/yerel_surum.h"
#include "app/host/test_host.h"
#include "app/screens/kok.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::screens {
namespace {

using host::TestHost;
using ui::Soz;

// The session source of the root: signed out, or u1 with one business.
struct Oturum {
  std::optional<std::string> kullanici;
  int kes = 0, bagla = 0;
  baslangic::OturumKaynagi kaynak{
      .yuklendi = [] { return Soz<>::hazir(); },
      .kullanici = [this] { return kullanici; },
      .dinle = [](std::function<void()>) { return std::uint64_t{1}; },
      .birak = [](std::uint64_t) {},
      .cikisYap = [] { return Soz<>::hazir(); },
      .isletmeler = [] { return Soz<std::vector<data::IsletmeOzeti>>::hazir({{"b1", "Lokanta"}}); },
      .pasifUyelikVar = [] { return Soz<bool>::hazir(false); },
      .kapanis = [](std::string) { return Soz<std::optional<int64_t>>::hazir(std::nullopt); },
      .isletmeGeriAl = [](std::string) { return Soz<>::hazir(); },
      .senkronBagla = [this] { ++bagla; return Soz<>::hazir(); },
      .senkronKes = [this] { ++kes; return Soz<>::hazir(); },
  };
};

bool var(const TestHost& h, std::string_view s) { return h.html().find(s) != std::string::npos; }
std::string yol() { return ui::yonlendirici()->ust().adres(); }

TEST(UygulamaKoku, SignedOutEveryPrivateAddressLandsOnTheSignInScreen) {
  for (const char* adres : {"/", "/index.html", "/deneme"}) {
    SCOPED_TRACE(adres);
    Oturum o;
    TestHost h(ui::bilesen(UygulamaKoku, {.kaynak = &o.kaynak, .adres = adres}));
    EXPECT_EQ(yol(), "/login");
    EXPECT_TRUE(var(h, "data-ekran=\"login\"")) << h.html();
    EXPECT_TRUE(var(h, "Tekrar hoş geldin"));
    EXPECT_TRUE(var(h, "data-hedef=\"pos\""));
    EXPECT_GE(o.kes, 1) << "signed out, the local database is cleared";
    EXPECT_EQ(o.bagla, 0);
  }
}

TEST(UygulamaKoku, SignedInTheDemonstrationShowsTheEngineOfThePagesDatabase) {
  EXPECT_EQ(data::yerelMotorSurumu(), "3.53.2");  // the pinned amalgamation, not a system library
  Oturum o{.kullanici = "u1"};
  {
    TestHost h(ui::bilesen(UygulamaKoku, {.kaynak = &o.kaynak, .adres = "/deneme"}));
    EXPECT_NE(h.html().find("<p class=\"acilis-durum\">Kasa hazır</p>"), std::string::npos) << h.html();
    EXPECT_NE(h.html().find(" · Yerel veritabanı yok (çevrimiçi mod)"), std::string::npos);
    EXPECT_GE(o.bagla, 1) << "with a session, sync connects";
    EXPECT_EQ(o.kes, 0);
  }
  data::yerelDbAyarla(data::Veritabani::ac(":memory:"));
  TestHost h(ui::bilesen(UygulamaKoku, {.kaynak = &o.kaynak, .adres = "/deneme"}));
  EXPECT_NE(h.html().find(" · Yerel veritabanı 3.53.2"), std::string::npos);
  data::yerelDbAyarla(nullptr);
}

TEST(UygulamaKoku, TheDemonstrationCountsTicksAsksAndNavigates) {
  Oturum o{.kullanici = "u1"};
  TestHost h(ui::bilesen(UygulamaKoku, {.kaynak = &o.kaynak, .adres = "/deneme"}));
  h.tikla("Artır");
  h.tikla("Artır");
  EXPECT_NE(h.html().find("Sayaç: 2"), std::string::npos);
  h.ilerlet(3000);
  EXPECT_NE(h.html().find("Açık kalma: 3 sn"), std::string::npos);

  h.tikla(">Sıfırla<");
  EXPECT_NE(h.html().find("Sayaç sıfırlansın mı?"), std::string::npos);
  h.tikla("Vazgeç");
  EXPECT_NE(h.html().find("Sayaç: 2"), std::string::npos);
  h.tikla(">Sıfırla<");
  h.tikla("Sıfırla</button></div></div></div>");  // the dialog's confirm button
  EXPECT_NE(h.html().find("Sayaç: 0"), std::string::npos);

  h.tikla("Artır");
  h.tikla("Ayrıntı");
  EXPECT_NE(h.html().find("<h1>Ayrıntı 1</h1>"), std::string::npos);
  h.tikla(">Geri<");
  EXPECT_FALSE(ui::yonlendirici()->canGoBack());
  EXPECT_NE(h.html().find("Sayaç: 1"), std::string::npos) << "the first screen kept its state";
}

}  // namespace
}  // namespace tabvela::screens
