// QR codes: the PNG a matrix is saved as (a valid greyscale image whose
// stored pixels are the modules with their quiet zone) and the SVG drawn
// from a matrix.
#include "app/ui/kit/qr_kodu.h"

#include <gtest/gtest.h>

#include "app/host/test_host.h"

namespace tabvela::ui::kit {
namespace {

uint32_t be32(const std::string& s, size_t i) {
  return (uint32_t(uint8_t(s[i])) << 24) | (uint32_t(uint8_t(s[i + 1])) << 16) | (uint32_t(uint8_t(s[i + 2])) << 8) |
         uint8_t(s[i + 3]);
}

TEST(QrKodu, PngHoldsTheModulesWithTheirQuietZone) {
  // 2 × 2: dark, light / light, dark; 1 px a module, 4 modules of margin.
  const QrMatris m{2, {true, false, false, true}};
  const std::string png = qrPng(m, 1);
  ASSERT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  EXPECT_EQ(png.substr(12, 4), "IHDR");
  EXPECT_EQ(be32(png, 16), 10u);  // 2 + 2 × 4
  EXPECT_EQ(be32(png, 20), 10u);
  EXPECT_EQ(png[24], 8);  // bit depth
  EXPECT_EQ(png[25], 0);  // greyscale
  // The IEND chunk and its fixed CRC close the file.
  EXPECT_EQ(png.substr(png.size() - 12), std::string("\0\0\0\0IEND\xae\x42\x60\x82", 12));
  // IDAT: zlib header, one final stored block, the raw rows.
  const size_t idat = 8 + 12 + 13;
  ASSERT_EQ(png.substr(idat + 4, 4), "IDAT");
  const std::string z = png.substr(idat + 8, be32(png, idat));
  ASSERT_EQ(uint8_t(z[2]), 1u);  // BFINAL, stored
  const size_t uz = uint8_t(z[3]) | (uint8_t(z[4]) << 8);
  ASSERT_EQ(uz, 10u * 11u);
  const std::string ham = z.substr(7, uz);
  auto piksel = [&](int x, int y) { return uint8_t(ham[y * 11 + 1 + x]); };
  EXPECT_EQ(piksel(0, 0), 0xFF);  // margin
  EXPECT_EQ(piksel(4, 4), 0x00);  // dark module
  EXPECT_EQ(piksel(5, 4), 0xFF);
  EXPECT_EQ(piksel(4, 5), 0xFF);
  EXPECT_EQ(piksel(5, 5), 0x00);
  for (int y = 0; y < 10; ++y) EXPECT_EQ(uint8_t(ham[y * 11]), 0u);  // filter byte of every row
}

TEST(QrKodu, SvgDrawsOneSquareADarkModuleAndNothingWithoutAGenerator) {
  qrUreticiAyarla({});
  EXPECT_FALSE(qrMatris("IND-ABC").has_value());  // the native host has no generator
  qrUreticiAyarla([](const std::string& s) -> std::optional<QrMatris> {
    if (s != "IND-ABC") return std::nullopt;
    return QrMatris{2, {true, false, false, true}};
  });
  host::TestHost h(bilesen(QrKodu, QrKoduProps{.metin = "IND-ABC", .boyut = 148}));
  const std::string html = h.html();
  ASSERT_NE(html.find("viewbox=\"0 0 6 6\""), std::string::npos) << html;
  EXPECT_NE(html.find("d=\"M2 2h1v1h-1zM3 3h1v1h-1z\""), std::string::npos) << html;
  EXPECT_NE(html.find("aria-label=\"IND-ABC\""), std::string::npos) << html;
  qrUreticiAyarla({});
}

}  // namespace
}  // namespace tabvela::ui::kit
