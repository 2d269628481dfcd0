// The root's session source over the backend client, against a real
// tabvela-sunucu: the session and its changes, the business list the
// sign-up created, and the closing state with its undo.
#include "app/screens/baslangic/backend_kaynagi.h"

#include <gtest/gtest.h>

#include "app/data/sunucu/test_sunucu.h"
#include "app/host/test_host.h"
#include "app/ui/eleman.h"

namespace tabvela::screens::baslangic {
namespace {

using data::sunucu::bitmis;

TEST(BackendKaynagi, SessionBusinessesAndClosingOverTheRealServer) {
  data::sunucu::TestSunucusu s;
  if (!s.hazir()) GTEST_SKIP() << "TABVELA_TEST_DATABASE_URL ayarlı değil";
  host::TestHost h{ui::p("test")};
  const OturumKaynagi& k = backendKaynagi();
  k.yuklendi();
  EXPECT_EQ(k.kullanici(), std::nullopt);
  int degisim = 0;
  const auto no = k.dinle([&] { ++degisim; });

  const auto r = bitmis(data::sunucu::backend().kaydol("kok@ornek.co", "gizli-parola", R"({"isletme_adi":"Çınar Kafe","isim":"Ayşe"})"));
  ASSERT_TRUE(r.oturum);
  EXPECT_EQ(degisim, 1);
  EXPECT_EQ(k.kullanici(), r.oturum->kullanici.id);

  const auto liste = bitmis(k.isletmeler());
  ASSERT_EQ(liste.size(), 1u);
  EXPECT_EQ(liste[0].ad, "Çınar Kafe");
  EXPECT_FALSE(bitmis(k.pasifUyelikVar()));
  EXPECT_EQ(bitmis(k.kapanis(liste[0].id)), std::nullopt);

  s.t().yonetici().calistir("UPDATE businesses SET kapatildi_at = '2026-12-01T10:00:00.250Z' WHERE id = $1", {liste[0].id});
  EXPECT_EQ(bitmis(k.kapanis(liste[0].id)), std::optional<std::int64_t>(1'796'119'200'250));
  bitmis(k.isletmeGeriAl(liste[0].id));
  EXPECT_EQ(bitmis(k.kapanis(liste[0].id)), std::nullopt);

  // A read the server refuses is an error, never an empty list.
  s.ag().kopuk = true;
  EXPECT_TRUE(k.isletmeler().hataliMi());
  s.ag().kopuk = false;

  bitmis(k.cikisYap());
  EXPECT_EQ(k.kullanici(), std::nullopt);
  EXPECT_EQ(degisim, 2);
  k.birak(no);
}

}  // namespace
}  // namespace tabvela::screens::baslangic
