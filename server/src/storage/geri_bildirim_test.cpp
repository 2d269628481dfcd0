// A feedback entry as the till sends it: images into the business's folder of
// the private bucket, written once, then the entry in the sender's own name.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "server/src/http/test_istemci.h"

namespace tabvela::sunucu::storage {
namespace {
using json = nlohmann::json;

TEST(GeriBildirim, ImagesAreWrittenOnceInTheBusinessFolderAndTheEntryOnlyInTheSendersName) {
  http::TestIstemci t;
  if (!t.hazir()) GTEST_SKIP() << "TABVELA_TEST_DATABASE_URL ayarlı değil";
  const auto a = t.kaydol("a@ornek.co"), b = t.kaydol("b@ornek.co");
  const std::string kova = "/storage/v1/object/geri-bildirim/" + a.isletme + "/";
  ASSERT_EQ(t.istek("POST", kova + "e1_0.png", "PNG", a.erisim).durum, 200);
  ASSERT_EQ(t.istek("POST", kova + "e1_1.jpg", "JPG", a.erisim).durum, 200);
  struct D { const char* ne; std::string yol; const char* upsert; int durum; };
  const D durumlar[] = {
      {"overwrite asked for", kova + "e1_0.png", "true", 409},
      {"not an image", kova + "e1_2.html", "", 400},
      {"a folder deeper", kova + "x/e1_2.png", "", 400},
  };
  for (const auto& d : durumlar) {
    auto y = t.istek("PUT", d.yol, "BASKA", a.erisim, "", {{"x-upsert", d.upsert}});
    EXPECT_EQ(y.durum, d.durum) << d.ne << " " << y.govde;
  }
  auto ilk = t.istek("GET", kova + "e1_0.png", "", a.erisim);
  EXPECT_EQ(ilk.govde, "PNG") << "the first image is untouched";

  const auto giris = [&](const std::string& erisim, const std::string& isletme, const std::string& kullanici) {
    return t.istek("POST", "/rest/v1/geri_bildirim",
                   json{{"id", "e1-" + kullanici.substr(0, 4) + isletme.substr(0, 4)},
                        {"business_id", isletme},
                        {"user_id", kullanici},
                        {"not_", nullptr},
                        {"ekran", "/masalar"},
                        {"cihaz", {{"ua", "Chrome"}, {"w", 1280}, {"h", 800}, {"dpr", 1}}},
                        {"gorsel_yol", a.isletme + "/e1_0.png"},
                        {"gorsel_yollar", {a.isletme + "/e1_0.png", a.isletme + "/e1_1.jpg"}}}
                       .dump(),
                   erisim);
  };
  EXPECT_EQ(giris(a.erisim, a.isletme, b.id).durum, 403) << "in someone else's name";
  EXPECT_EQ(giris(b.erisim, a.isletme, b.id).durum, 403) << "into a business the sender is no member of";
  ASSERT_EQ(giris(a.erisim, a.isletme, a.id).durum, 201);
  auto r = t.yonetici().calistir("SELECT durum, gorsel_yollar::text, cihaz ->> 'w' FROM geri_bildirim");
  ASSERT_EQ(r.satirSayisi(), 1);
  EXPECT_EQ(r.metin(0, 0), "yeni");
  EXPECT_EQ(json::parse(r.metin(0, 1)).size(), 2u);
  EXPECT_EQ(r.metin(0, 2), "1280");
  EXPECT_EQ(t.istek("PATCH", "/rest/v1/geri_bildirim?business_id=eq." + a.isletme, R"({"durum":"cozuldu"})", a.erisim)
                .durum,
            403)
      << "the till never changes an entry";
}

}  // namespace
}  // namespace tabvela::sunucu::storage
