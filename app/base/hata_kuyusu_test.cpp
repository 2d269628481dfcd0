#include "app/base/hata_kuyusu.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tabvela::base {
namespace {

class HataKuyusu : public ::testing::Test {
 protected:
  void SetUp() override {
    hatalariTemizle();
    saatKaynagiAyarla([] { return ZamanMs(1000); });
  }
  void TearDown() override {
    hataAlicisiAyarla(nullptr);
    saatKaynagiAyarla(nullptr);
    hatalariTemizle();
  }
};

TEST_F(HataKuyusu, KeepsTheLastFiftyOldestDroppedFirst) {
  for (int i = 1; i <= 51; ++i) hataBildir("k", "hata " + std::to_string(i));
  const auto k = sonHatalariAl();
  ASSERT_EQ(k.size(), 50u);
  EXPECT_EQ(k.front().mesaj, "hata 2") << "the 51st dropped the first";
  EXPECT_EQ(k.back().mesaj, "hata 51");
  EXPECT_EQ(k.back().zaman, 1000);
}

TEST_F(HataKuyusu, YutRecordsWhatItReceivesInItsWording) {
  struct Durum {
    std::exception_ptr hata;
    const char* mesaj;
  } durumlar[] = {
      {std::make_exception_ptr(std::runtime_error("depo yazılamadı")), "depo yazılamadı"},
      {std::make_exception_ptr(std::string("düz metin")), "düz metin"},
      {std::make_exception_ptr("c metni"), "c metni"},
      {std::make_exception_ptr(42), "bilinmeyen hata"},
      {nullptr, "bilinmeyen hata"},
  };
  auto f = yut("cihaz");
  for (const auto& d : durumlar) f(d.hata);
  const auto k = sonHatalariAl();
  ASSERT_EQ(k.size(), std::size(durumlar));
  for (size_t i = 0; i < k.size(); ++i) {
    EXPECT_EQ(k[i].kaynak, "cihaz");
    EXPECT_EQ(k[i].mesaj, durumlar[i].mesaj);
  }
}

TEST_F(HataKuyusu, TheReceiverSeesEveryRecordAndItsFailureStaysInside) {
  std::vector<std::string> gorulen;
  hataAlicisiAyarla([&](const std::string& kaynak, const std::string& mesaj) {
    gorulen.push_back(kaynak + ": " + mesaj);
    throw std::runtime_error("alıcı bozuk");
  });
  EXPECT_NO_THROW(hataBildir("senkron", "bağlantı koptu"));
  EXPECT_NO_THROW(yut("baski")(std::make_exception_ptr(std::runtime_error("yazıcı yok"))));
  EXPECT_EQ(gorulen, (std::vector<std::string>{"senkron: bağlantı koptu", "baski: yazıcı yok"}));
  EXPECT_EQ(sonHatalariAl().size(), 2u) << "kept even though the receiver failed";
}

}  // namespace
}  // namespace tabvela::base
