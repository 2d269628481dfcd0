// The file check of an image that goes up unchanged: the type by MIME
// type, by the name's ending when the picker gave none, and the size bound.
#include "app/screens/katalog/urun_gorseli.h"

#include <gtest/gtest.h>

namespace tabvela::screens::katalog {
namespace {

TEST(UrunGorseli, OnlyJpgOrPngUpToTenMegabytesGoesUp) {
  const std::string tur = "Yalnız JPG ya da PNG yüklenebilir.", boy = "Görsel 10 MB’ı aşamaz.";
  struct D {
    const char* ad;
    const char* mime;
    size_t bayt;
    std::optional<std::string> red;
    const char* yuklenen;
  };
  const D durumlar[] = {
      {"menu.png", "image/png", 10, std::nullopt, "image/png"},
      {"tabak.jpeg", "image/jpeg", GORSEL_EN_BUYUK_BAYT, std::nullopt, "image/jpeg"},
      {"TABAK.JPG", "", 10, std::nullopt, "image/jpeg"},
      {"kapak.PNG", "", 10, std::nullopt, "image/png"},
      {"hareketli.gif", "image/gif", 10, tur, ""},
      {"tabak.jpg", "image/webp", 10, tur, ""},  // the browser's type wins over the name
      {"not.txt", "", 10, tur, ""},
      {"buyuk.png", "image/png", GORSEL_EN_BUYUK_BAYT + 1, boy, "image/png"},
  };
  for (const auto& d : durumlar) {
    const ui::SecilenDosya f{d.ad, d.mime, std::string(d.bayt, 'x')};
    EXPECT_EQ(gorselReddi(f), d.red) << d.ad;
    EXPECT_EQ(gorselTuru(f), d.yuklenen) << d.ad;
  }
}

}  // namespace
}  // namespace tabvela::screens::katalog
