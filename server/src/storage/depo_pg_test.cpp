#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "server/src/http/test_istemci.h"

namespace tabvela::sunucu::storage {
namespace {
using json = nlohmann::json;

TEST(DepoTest, MembersWriteOnlyTheirBusinessFolderAndReadPrivateFilesBySignedLinks) {
  http::TestIstemci t;
  if (!t.hazir()) GTEST_SKIP() << "TABVELA_TEST_DATABASE_URL ayarlı değil";
  const auto a = t.kaydol("a@ornek.co"), b = t.kaydol("b@ornek.co");
  const std::string yol = "/storage/v1/object/geri-bildirim/" + a.isletme + "/e1_0.png";
  EXPECT_EQ(t.istek("POST", yol, "PNG", b.erisim).durum, 403);
  EXPECT_EQ(t.istek("POST", yol, "PNG").durum, 401);
  ASSERT_EQ(t.istek("POST", yol, "PNG", a.erisim).durum, 200);
  EXPECT_EQ(t.istek("POST", yol, "BASKA", a.erisim).durum, 409) << "no overwrite";
  EXPECT_EQ(t.istek("GET", "/storage/v1/object/public/geri-bildirim/" + a.isletme + "/e1_0.png").durum, 404)
      << "a private bucket has no public address";
  EXPECT_EQ(t.istek("POST", "/storage/v1/object/sign/geri-bildirim/" + a.isletme + "/e1_0.png", "{}", b.erisim).durum,
            403);
  auto imza = t.istek("POST", "/storage/v1/object/sign/geri-bildirim/" + a.isletme + "/e1_0.png",
                      R"({"expiresIn":3600})", a.erisim);
  ASSERT_EQ(imza.durum, 200);
  const std::string link = json::parse(imza.govde)["signedURL"];
  auto dosya = t.istek("GET", link);
  EXPECT_EQ(dosya.durum, 200);
  EXPECT_EQ(dosya.govde, "PNG");
  EXPECT_EQ(dosya.icerikTuru, "image/png");
  EXPECT_EQ(t.istek("GET", link.substr(0, link.size() - 1) + "x").durum, 400);

  const std::string gorsel = "/storage/v1/object/urun-gorsel/" + a.isletme + "/p1.jpg";
  ASSERT_EQ(t.istek("PUT", gorsel, "JPG", a.erisim).durum, 200);
  EXPECT_EQ(t.istek("GET", "/storage/v1/object/public/urun-gorsel/" + a.isletme + "/p1.jpg").govde, "JPG");
  EXPECT_EQ(t.istek("DELETE", gorsel, "", b.erisim).durum, 403);
  EXPECT_EQ(t.istek("DELETE", gorsel, "", a.erisim).durum, 200);
  EXPECT_EQ(t.istek("GET", "/storage/v1/object/public/urun-gorsel/" + a.isletme + "/p1.jpg").durum, 404);
  EXPECT_EQ(t.istek("POST", "/storage/v1/object/yok/" + a.isletme + "/x.png", "X", a.erisim).durum, 404);
  EXPECT_EQ(t.istek("POST", "/storage/v1/object/urun-gorsel/" + a.isletme + "/../x.png", "X", a.erisim).durum, 400);
}

}  // namespace
}  // namespace tabvela::sunucu::storage
