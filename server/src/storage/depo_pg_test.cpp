#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "server/src/auth/jeton.h"
#include "server/src/http/test_istemci.h"
#include "server/src/storage/depo.h"

namespace tabvela::sunucu::storage {
namespace {
using json = nlohmann::json;

const std::string JPG = "\xff\xd8\xff\xe0JFIF";
const std::string HTML = "<!doctype html><script>alert(document.cookie)</script>";

std::string baslik(const http::Yanit& y, const std::string& ad) {
  for (const auto& [k, v] : y.basliklar)
    if (k == ad) return v;
  return "";
}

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
  ASSERT_EQ(t.istek("PUT", gorsel, JPG, a.erisim).durum, 200);
  EXPECT_EQ(t.istek("GET", "/storage/v1/object/public/urun-gorsel/" + a.isletme + "/p1.jpg").govde, JPG);
  EXPECT_EQ(t.istek("DELETE", gorsel, "", b.erisim).durum, 403);
  EXPECT_EQ(t.istek("DELETE", gorsel, "", a.erisim).durum, 200);
  EXPECT_EQ(t.istek("GET", "/storage/v1/object/public/urun-gorsel/" + a.isletme + "/p1.jpg").durum, 404);
  EXPECT_EQ(t.istek("POST", "/storage/v1/object/yok/" + a.isletme + "/x.png", "X", a.erisim).durum, 404);
  EXPECT_EQ(t.istek("POST", "/storage/v1/object/urun-gorsel/" + a.isletme + "/../x.png", "X", a.erisim).durum, 400);
}

// Feedback screenshots stay as sent; a closed business's files are out of
// every member's reach; a link signed with the session key opens nothing.
TEST(DepoTest, FeedbackStaysClosedBusinessesKeepOutAndLinksHaveTheirOwnKey) {
  http::TestIstemci t;
  if (!t.hazir()) GTEST_SKIP() << "TABVELA_TEST_DATABASE_URL ayarlı değil";
  const auto a = t.kaydol("a@ornek.co");
  const std::string geri = "/storage/v1/object/geri-bildirim/" + a.isletme + "/e1_0.png";
  ASSERT_EQ(t.istek("POST", geri, "PNG", a.erisim).durum, 200);
  EXPECT_EQ(t.istek("DELETE", geri, "", a.erisim).durum, 403);
  EXPECT_EQ(t.istek("PUT", geri, "BASKA", a.erisim, "", {{"x-upsert", "true"}}).durum, 409);
  const std::string oturumAnahtariyla =
      imzaliJeton(t.ayarlar().imzaAnahtari, "geri-bildirim", a.isletme + "/e1_0.png", auth::simdiSn() + 600);
  EXPECT_EQ(t.istek("GET", "/storage/v1/object/sign/geri-bildirim/" + a.isletme + "/e1_0.png?token=" + oturumAnahtariyla)
                .durum,
            400);
  const std::string urun = "/storage/v1/object/urun-gorsel/" + a.isletme + "/p.jpg";
  t.yonetici().calistir("UPDATE businesses SET kapatildi_at = now() WHERE id = $1", {a.isletme});
  EXPECT_EQ(t.istek("POST", urun, JPG, a.erisim).durum, 403);
  EXPECT_EQ(t.istek("POST", "/storage/v1/object/sign/geri-bildirim/" + a.isletme + "/e1_0.png", "{}", a.erisim).durum,
            403);
}

// One business cannot fill the server's disk: its files, across buckets and
// counting what an overwrite frees, stay within its quota.
TEST(DepoTest, EachBusinessStoresWithinItsQuota) {
  http::TestIstemci t;
  if (!t.hazir()) GTEST_SKIP() << "TABVELA_TEST_DATABASE_URL ayarlı değil";
  t.ayarlar().depoKotasi = 100;
  const auto a = t.kaydol("a@ornek.co"), b = t.kaydol("b@ornek.co");
  const std::string gorsel = JPG + std::string(50, 'x');  // 60 bytes
  auto yukle = [&](const http::TestKullanici& k, const std::string& kova, const std::string& ad,
                   const std::string& govde, bool ustune = false) {
    return t.istek("POST", "/storage/v1/object/" + kova + "/" + k.isletme + "/" + ad, govde, k.erisim, "",
                   ustune ? std::map<std::string, std::string>{{"x-upsert", "true"}} : std::map<std::string, std::string>{});
  };
  EXPECT_EQ(yukle(a, "urun-gorsel", "1.jpg", gorsel).durum, 200);
  const auto dolu = yukle(a, "satinalma-ek", "2.jpg", gorsel);
  EXPECT_EQ(dolu.durum, 413) << dolu.govde;
  EXPECT_EQ(json::parse(dolu.govde)["code"], "quota_exceeded");
  EXPECT_EQ(yukle(a, "urun-gorsel", "1.jpg", gorsel + "yy", true).durum, 200) << "an overwrite frees the old file";
  EXPECT_EQ(yukle(b, "urun-gorsel", "1.jpg", gorsel).durum, 200) << "another business has its own quota";
}

// Stored files share the backend's origin: nothing uploaded may ever run
// there as a page.
TEST(DepoTest, OnlyImagesAndPdfsAreStoredAndNothingIsServedAsAPage) {
  http::TestIstemci t;
  if (!t.hazir()) GTEST_SKIP() << "TABVELA_TEST_DATABASE_URL ayarlı değil";
  const auto a = t.kaydol("tur@ornek.co");
  const std::string urun = "/storage/v1/object/urun-gorsel/" + a.isletme + "/", ek =
      "/storage/v1/object/satinalma-ek/" + a.isletme + "/s1/";
  struct Durum { std::string yol, govde; int durum; };
  const Durum durumlar[] = {
      {urun + "x.html", HTML, 400}, {urun + "x.png", HTML, 400}, {urun + "x.svg", "<svg onload=alert(1)/>", 400},
      {urun + "f.pdf", "%PDF-1.7", 400}, {urun + "p.jpg", JPG, 200},
      {ek + "x.html", HTML, 400}, {ek + "x.pdf", HTML, 400}, {ek + "f.pdf", "%PDF-1.7\n", 200}, {ek + "p.jpeg", JPG, 200},
  };
  for (const auto& d : durumlar) {
    const auto y = t.istek("POST", d.yol, d.govde, a.erisim);
    EXPECT_EQ(y.durum, d.durum) << d.yol << " " << y.govde;
    if (d.durum == 400) EXPECT_EQ(json::parse(y.govde)["code"], "invalid_mime_type") << d.yol;
  }
  const auto resim = t.istek("GET", "/storage/v1/object/public/urun-gorsel/" + a.isletme + "/p.jpg");
  EXPECT_EQ(resim.icerikTuru, "image/jpeg");
  EXPECT_EQ(baslik(resim, "X-Content-Type-Options"), "nosniff");

  // A page that reached the folder before the check (or by hand) goes out
  // as an opaque download, never as HTML.
  const std::string klasor = t.ayarlar().depoKlasoru + "/urun-gorsel/" + a.isletme;
  std::filesystem::create_directories(klasor);
  std::ofstream(klasor + "/eski.html") << HTML;
  const auto eski = t.istek("GET", "/storage/v1/object/public/urun-gorsel/" + a.isletme + "/eski.html");
  ASSERT_EQ(eski.durum, 200);
  EXPECT_EQ(eski.icerikTuru, "application/octet-stream");
  EXPECT_EQ(baslik(eski, "X-Content-Type-Options"), "nosniff");
  EXPECT_EQ(baslik(eski, "Content-Disposition"), "attachment");
}

}  // namespace
}  // namespace tabvela::sunucu::storage
