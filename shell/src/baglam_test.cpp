/*
 * Checks the assembled context: its identity and icon, its single window, its bridge grants and
 * the handling of a damaged icon. All but the last test read one shared context, built from the
 * embedded assets. The icon test calls simgeYukle directly and listens to GLib's log instead.
 */
#include "shell/src/baglam.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace tabvela::kasa {
namespace {

const UygulamaBaglami& baglam() {
  // Built on first use and kept for the whole run; if baglamOlustur throws, the next call tries
  // again.
  static const UygulamaBaglami b = baglamOlustur(gomuluVarliklar());
  return b;
}

TEST(Baglam, IdentityAndThePackage) {
  const UygulamaBaglami& b = baglam();
  EXPECT_EQ(b.kimlik, "com.vuzoruder.kasa");
  EXPECT_EQ(b.urunAdi, "VuzoruDER Kasa");
  EXPECT_EQ(b.paketAdi, "tabvela-kasa");
  EXPECT_EQ(b.aciklama, "Tabvela — Windows kasa kabugu");
  EXPECT_EQ(std::tie(b.surum.ana, b.surum.ara, b.surum.yama), std::make_tuple(0u, 1u, 0u));
  EXPECT_EQ(b.gelistirmeKaynagi.port, 8081);
  EXPECT_EQ(b.gelistirmeKaynagi.konak, "localhost");
  // The paths are relative to the source folder set at compile time, so moving or renaming an icon
  // fails here.
  for (const std::string& s : b.paketSimgeleri)
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(TABVELA_KASA_KAYNAK) / s)) << s;
  EXPECT_FALSE(b.guvenlik.icerikPolitikasi);
  EXPECT_FALSE(b.guvenlik.kopruNesnesiEnjekte);
  ASSERT_TRUE(b.varsayilanSimge);
  EXPECT_EQ(b.varsayilanSimge->genislik, 32);
  // Four bytes a pixel, 4096 in all, which also shows that no row padding was copied.
  EXPECT_EQ(b.varsayilanSimge->rgba.size(), 32u * 32u * 4u);
}

TEST(Baglam, OneMaximisedMainWindow) {
  // Asserted, not just expected, because the next line indexes the first window.
  ASSERT_EQ(baglam().pencereler.size(), 1u);
  const PencereAyari& p = baglam().pencereler[0];
  EXPECT_EQ(p.etiket, "main");
  EXPECT_EQ(p.baslangic, "index.html");
  EXPECT_EQ(p.baslik, "VuzoruDER Kasa");
  EXPECT_EQ(std::tie(p.genislik, p.yukseklik, p.enAzGenislik, p.enAzYukseklik), std::make_tuple(1280, 800, 1024, 700));
  EXPECT_TRUE(p.buyutulmus);
  EXPECT_FALSE(p.ortala || p.tamEkran || p.saydam || p.hepUstte || p.hepAltta || p.gorevCubugundaGizli);
  EXPECT_TRUE(p.gorunur && p.boyutlanabilir && p.kapatilabilir && p.kenarlikli);
  // Only a development build (never a release one) turns to the dev server.
  EXPECT_EQ(baslangicAdresi(baglam(), p),
            gelistirmeYapisi() ? "http://localhost:8081/index.html" : "tabvela://localhost/index.html");
}

// The grant lets the main window's local content name 97 commands, yet the
// shell runs none of them: every call is refused.
TEST(Baglam, BridgeRefusesEveryCall) {
  const auto& izinler = baglam().izinler;
  // One grant is made per entry of izinliKomutlar, so adding or dropping a command there changes
  // this number.
  EXPECT_EQ(izinler.size(), 97u);
  struct Durum {
    std::string_view anahtar, pencere;
    bool yerel;
    KopruYaniti yanit;
  };
  // A granted key from local content in "main" passes the grant and ends in komut_yok. Changing
  // the window, the origin or the key to one not granted stops it earlier, with izin_yok.
  const Durum durumlar[] = {
      {"plugin:app|name", "main", true, KopruYaniti::komut_yok},
      {"plugin:window|internal_toggle_maximize", "main", true, KopruYaniti::komut_yok},
      {"plugin:app|name", "ikinci", true, KopruYaniti::izin_yok},
      {"plugin:app|name", "main", false, KopruYaniti::izin_yok},
      {"plugin:fs|read_file", "main", true, KopruYaniti::izin_yok},
      {"odemeAl", "main", true, KopruYaniti::izin_yok},
      {"plugin:log|log", "main", true, KopruYaniti::izin_yok},
  };
  for (const Durum& d : durumlar) EXPECT_EQ(kopruCagrisi(izinler, d.anahtar, d.pencere, d.yerel), d.yanit) << d.anahtar;
}

TEST(Baglam, DamagedIconOnlyWarns) {
  std::vector<std::string> uyarilar;
  // A C callback cannot capture, so the list travels as the user data pointer; it must outlive the
  // handler, which is removed before the test ends.
  const guint h = g_log_set_handler(
      "tabvela-kasa", G_LOG_LEVEL_WARNING,
      [](const gchar*, GLogLevelFlags, const gchar* m, gpointer v) {
        static_cast<std::vector<std::string>*>(v)->push_back(m);
      },
      &uyarilar);
  EXPECT_FALSE(simgeYukle("\x89PNG bozuk", 32));
  g_log_remove_handler("tabvela-kasa", h);
  ASSERT_EQ(uyarilar.size(), 1u);
  // Only the fixed start is compared, as the rest is the image library's own wording.
  EXPECT_TRUE(uyarilar[0].starts_with("failed to load the default window icon from the application icon resource: "))
      << uyarilar[0];
}

}  // namespace
}  // namespace tabvela::kasa
