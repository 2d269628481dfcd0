// gzip of the sync stream: what clients accept, and that every flushed piece
// decodes as soon as it arrives, so a line is never held back in the encoder.
#include "server/src/http/sikistir.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

namespace tabvela::sunucu::http {
namespace {

// "gzipx" checks that the whole token counts and not its start, and "q=0.000" that zero is
// recognised however many digits it has.
TEST(Gzip, AcceptEncodingIsReadByTokenAndWeight) {
  const std::vector<std::pair<const char*, bool>> durumlar = {
      {"gzip", true},          {"gzip, deflate, br", true}, {"deflate, br", false},      {"", false},
      {"gzip;q=0", false},     {"GZIP;q=0.5", true},        {"br, gzip ; q=0.000", false}, {"x-gzip", true},
      {"*", true},             {"*;q=0", false},            {"gzipx", false},            {"identity", false},
  };
  for (const auto& [deger, beklenen] : durumlar) EXPECT_EQ(gzipKabul(deger), beklenen) << deger;
}

// Passes 40 lines through one encoder and one decoder, comparing the text after each piece. Ids
// run on from line to line, 50 to 99 for i = 1, so the lines are alike but not equal.
TEST(Gzip, EachPieceDecodesOnArrivalAndTheLastEndsTheStream) {
  GzipAkisi g(1);
  z_stream z{};
  // Adding 32 lets zlib recognise a gzip or zlib header by itself; 15 is its largest window.
  ASSERT_EQ(inflateInit2(&z, 15 + 32), Z_OK);
  std::string acilan, beklenen;
  int son = Z_OK;
  for (int i = 0; i < 40; ++i) {
    std::string satir = "{\"tur\":\"parti\",\"yaz\":{\"products\":[";
    for (int k = 0; k < 50; ++k)
      satir += std::string(k ? "," : "") + "{\"id\":\"u" + std::to_string(i * 50 + k) + "\",\"ad\":\"Ürün\",\"fiyat\":" +
               std::to_string(k * 100) + "}";
    satir += "]}}\n";
    beklenen += satir;
    // 39 is the loop's last index, so only the final piece carries the trailer.
    const std::string parca = g.parca(satir, i == 39);
    EXPECT_LT(parca.size(), satir.size() / 3) << "repeated keys compress";
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(parca.data()));
    z.avail_in = static_cast<uInt>(parca.size());
    char b[1 << 16];
    // A full output buffer may mean more is waiting, so inflate runs again until room is left. If
    // the data ended exactly at the buffer's end, that extra call makes no progress and returns
    // Z_BUF_ERROR, which is accepted.
    do {
      z.next_out = reinterpret_cast<Bytef*>(b);
      z.avail_out = sizeof b;
      son = inflate(&z, Z_SYNC_FLUSH);
      ASSERT_TRUE(son == Z_OK || son == Z_STREAM_END || son == Z_BUF_ERROR) << son;
      acilan.append(b, sizeof b - z.avail_out);
    } while (z.avail_out == 0);
    ASSERT_EQ(acilan, beklenen) << "piece " << i << " decodes without waiting for the next";
  }
  // For gzip, inflate reports this only after the trailer's checksum and length have matched.
  EXPECT_EQ(son, Z_STREAM_END);
  inflateEnd(&z);
}

}  // namespace
}  // namespace tabvela::sunucu::http
