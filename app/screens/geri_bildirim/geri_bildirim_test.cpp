#include "app/screens/geri_bildirim/geri_bildirim_gonder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <stdexcept>

namespace tabvela::screens::geri_bildirim {
namespace {

// "\x89PNG" and a JPEG start, as data addresses.
const std::string PNG = "data:image/png;base64,iVBORw==";
const std::string JPG = "data:image/jpeg;base64,/9j/4A==";

struct SahteArka {
  std::vector<std::string> yuklemeler;  // "bucket|path|type|bytes"
  std::vector<nlohmann::json> satirlar;
  int bozukYukleme = -1;  // this upload's number fails
  SahteArka() {
    geriBildirimArkasiAyarla({
        .yukle = [this](const std::string& k, const std::string& y, const std::string& b, const std::string& t) {
          if (static_cast<int>(yuklemeler.size()) == bozukYukleme)
            return ui::Soz<void>::hatali(std::make_exception_ptr(std::runtime_error("The resource already exists")));
          yuklemeler.push_back(k + "|" + y + "|" + t + "|" + std::to_string(b.size()));
          return ui::Soz<void>::hazir();
        },
        .ekle = [this](const std::string& tablo, const std::string& j) {
          EXPECT_EQ(tablo, "geri_bildirim");
          satirlar.push_back(nlohmann::json::parse(j));
          return ui::Soz<void>::hazir();
        },
    });
  }
  ~SahteArka() { geriBildirimArkasiAyarla({}); }
};

GeriBildirim ornek(std::vector<std::string> gorseller, std::string not_) {
  return {.businessId = "b1", .userId = "u1", .not_ = std::move(not_), .ekran = "/masa/12",
          .gorselDataUrls = std::move(gorseller), .cihaz = {.ua = "UA", .w = 1280, .h = 800, .dpr = 2}};
}

TEST(GeriBildirimGonder, UploadsImagesUnderTheBusinessThenWritesTheEntry) {
  SahteArka a;
  auto s = geriBildirimGonder(ornek({PNG, JPG}, "  fiş çıkmadı \n"));
  ASSERT_FALSE(s.hataliMi());
  const std::string id = s.deger();
  ASSERT_EQ(id.size(), 36u);
  EXPECT_EQ(a.yuklemeler, (std::vector<std::string>{"geri-bildirim|b1/" + id + "_0.png|image/png|4",
                                                    "geri-bildirim|b1/" + id + "_1.jpg|image/jpeg|4"}));
  ASSERT_EQ(a.satirlar.size(), 1u);
  EXPECT_EQ(a.satirlar[0], nlohmann::json::parse(R"({"id": ")" + id + R"(", "business_id": "b1", "user_id": "u1",
      "not_": "fiş çıkmadı", "ekran": "/masa/12", "cihaz": {"ua": "UA", "w": 1280, "h": 800, "dpr": 2.0},
      "gorsel_yol": "b1/)" + id + R"(_0.png", "gorsel_yollar": ["b1/)" + id + "_0.png\", \"b1/" + id + "_1.jpg\"]}"));
}

TEST(GeriBildirimGonder, AnEmptyNoteAndNoImagesAreStoredAsNull) {
  SahteArka a;
  auto g = ornek({}, " \t ");
  g.ekran.reset();
  ASSERT_FALSE(geriBildirimGonder(g).hataliMi());
  ASSERT_EQ(a.satirlar.size(), 1u);
  for (const char* alan : {"not_", "ekran", "gorsel_yol", "gorsel_yollar"})
    EXPECT_TRUE(a.satirlar[0][alan].is_null()) << alan;
}

TEST(GeriBildirimGonder, TheFirstFailedUploadEndsItWithItsError) {
  SahteArka a;
  a.bozukYukleme = 1;
  auto s = geriBildirimGonder(ornek({PNG, JPG, PNG}, ""));
  ASSERT_TRUE(s.hataliMi());
  try {
    std::rethrow_exception(s.hata());
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "The resource already exists");
  }
  EXPECT_EQ(a.yuklemeler.size(), 1u) << "the first image stays uploaded, the third is not tried";
  EXPECT_TRUE(a.satirlar.empty());
  // Bad image data is refused before anything is sent.
  a.yuklemeler.clear();
  a.bozukYukleme = -1;
  EXPECT_TRUE(geriBildirimGonder(ornek({"data:image/png;base64,@@", PNG}, "")).hataliMi());
  EXPECT_TRUE(geriBildirimGonder(ornek({"https://x/y.png"}, "")).hataliMi());
  EXPECT_TRUE(a.yuklemeler.empty());
}

}  // namespace
}  // namespace tabvela::screens::geri_bildirim
