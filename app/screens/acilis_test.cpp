#include <gtest/gtest.h>

#include "app/data/yerel/yerel_db.h"
#include "app/data/yerel_surum.h"
#include "app/host/test_host.h"
#include "app/screens/kok.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::screens {
namespace {

using host::TestHost;

TEST(AcilisEkrani, ShowsReadyAndTheEngineOfThePagesDatabase) {
  EXPECT_EQ(data::yerelMotorSurumu(), "3.53.2");  // the pinned amalgamation, not a system library
  {
    TestHost h(ui::bilesen(UygulamaKoku, {.adres = "/index.html"}));
    EXPECT_NE(h.html().find("<p class=\"acilis-durum\">Kasa hazır</p>"), std::string::npos) << h.html();
    EXPECT_NE(h.html().find(" · Yerel veritabanı yok (çevrimiçi mod)"), std::string::npos);
  }
  data::yerelDbAyarla(data::Veritabani::ac(":memory:"));
  TestHost h(ui::bilesen(UygulamaKoku, {.adres = "/"}));
  EXPECT_NE(h.html().find(" · Yerel veritabanı 3.53.2"), std::string::npos);
  data::yerelDbAyarla(nullptr);
}

TEST(AcilisEkrani, TheDemonstrationCountsTicksAsksAndNavigates) {
  TestHost h(ui::bilesen(UygulamaKoku, {.adres = "/"}));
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
