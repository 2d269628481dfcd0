#include "server/src/storage/dosya_turu.h"

#include <gtest/gtest.h>

#include <string>

namespace tabvela::sunucu::storage {
namespace {

const std::string PNG = std::string("\x89PNG\r\n\x1a\n", 8) + "IHDR";
const std::string JPG = "\xff\xd8\xff\xe0JFIF";
const std::string PDF_ = "%PDF-1.7\n";
const std::string HTML = "<!doctype html><script>alert(1)</script>";

TEST(DosyaTuru, ANameIsAcceptedOnlyWithItsOwnSignatureAndAllowedKind) {
  struct Durum { const char* ad; const std::string& bayt; unsigned siniflar; bool kabul; };
  const std::string webp = std::string("RIFF\0\0\0\0WEBPVP8 ", 16), gif = "GIF89a..";
  const Durum durumlar[] = {
      {"b/p.png", PNG, GORSEL, true},          {"b/p.PNG", PNG, GORSEL, true},
      {"b/p.jpg", JPG, GORSEL, true},          {"b/p.jpeg", JPG, GORSEL, true},
      {"b/p.webp", webp, GORSEL, true},        {"b/p.gif", gif, GORSEL, true},
      {"b/f.pdf", PDF_, GORSEL | PDF, true},   {"b/f.pdf", PDF_, GORSEL, false},  // images only
      {"b/x.html", HTML, GORSEL | PDF, false}, {"b/x.svg", "<svg/>", GORSEL, false},
      {"b/x.png", HTML, GORSEL, false},        // a page under an image's name
      {"b/x.jpg", PNG, GORSEL, false},         // signature of another type
      {"b/x", PNG, GORSEL, false},             {"b.png/x", PNG, GORSEL, false},
      {"b/x.png", "", GORSEL, false},          {"b/x.pdf", "%PDF", PDF, false},
  };
  for (const auto& d : durumlar) EXPECT_EQ(dosyaKabulEdilir(d.ad, d.bayt, d.siniflar), d.kabul) << d.ad;
}

TEST(DosyaTuru, ServedTypesComeFromTheListOnly) {
  EXPECT_EQ(sunumTuru("b/p.jpg"), "image/jpeg");
  EXPECT_EQ(sunumTuru("b/f.PDF"), "application/pdf");
  for (const char* ad : {"b/x.html", "b/x.htm", "b/x.svg", "b/x.js", "b/x", "b/x.xhtml"})
    EXPECT_EQ(sunumTuru(ad), "application/octet-stream") << ad;
}

}  // namespace
}  // namespace tabvela::sunucu::storage
