// The add pipeline with a write that waits like the database does: taps made
// meanwhile run later in tap order, the 22nd is ignored, anything but a
// plain tap is dropped while busy, and a failure drops the waiting taps.
#include "app/screens/adisyon/ekleme_hatti.h"

#include <gtest/gtest.h>

#include "app/host/test_host.h"
#include "app/ui/eleman.h"

namespace tabvela::screens::adisyon {
namespace {

struct Sahne {
  host::TestHost h{ui::p("test")};
  std::vector<std::string> yazilan;
  std::vector<ui::Soz<>> bekleyenYazma;
  std::vector<std::string> hatalar;
  std::shared_ptr<EklemeHatti> hat = EklemeHatti::yap(
      [this](const Ekleme& e) {
        yazilan.push_back(e.urunId);
        ui::Soz<> s;
        bekleyenYazma.push_back(s);
        return s;
      },
      [this](const std::string& b, const std::string& m) { hatalar.push_back(b + ": " + m); });
  // Lets the oldest pending write finish, then the loop's next turn run.
  void bitir(bool basarili = true) {
    auto s = bekleyenYazma.front();
    bekleyenYazma.erase(bekleyenYazma.begin());
    if (basarili) s.coz();
    else s.reddet(std::make_exception_ptr(std::runtime_error("disk dolu")));
    h.calis();
  }
};

Ekleme dokunus(std::string id) { return Ekleme{.urunId = std::move(id)}; }

TEST(EklemeHatti, TapsDuringAWaitingAddRunInTapOrderAndTheQueueIsCapped) {
  Sahne s;
  for (const char* u : {"a", "b", "c", "d", "e"}) s.hat->ekle(dokunus(u));
  EXPECT_EQ(s.yazilan, (std::vector<std::string>{"a"}));
  // A sheet's add or an explicit quantity is never queued.
  s.hat->ekle(Ekleme{.urunId = "adetli", .adet = 3});
  s.hat->ekle(Ekleme{.urunId = "koltuklu", .koltuk = 2});
  for (int i = 0; i < 4; ++i) s.bitir();
  s.bitir();
  EXPECT_EQ(s.yazilan, (std::vector<std::string>{"a", "b", "c", "d", "e"}));
  EXPECT_FALSE(s.hat->mesgul());

  // 1 running + 20 waiting: the 22nd tap is ignored.
  for (int i = 1; i <= 22; ++i) s.hat->ekle(dokunus("t" + std::to_string(i)));
  EXPECT_EQ(s.hat->bekleyen(), 20u);
  while (!s.bekleyenYazma.empty()) s.bitir();
  ASSERT_EQ(s.yazilan.size(), 5u + 21u);
  EXPECT_EQ(s.yazilan.back(), "t21");
  EXPECT_TRUE(s.hatalar.empty());
}

TEST(EklemeHatti, AFailedAddIsShownAndDropsTheWaitingTaps) {
  Sahne s;
  s.hat->ekle(dokunus("a"));
  s.hat->ekle(dokunus("b"));
  s.hat->ekle(dokunus("c"));
  s.bitir(false);
  EXPECT_EQ(s.hatalar, (std::vector<std::string>{"Ürün eklenemedi: disk dolu"}));
  EXPECT_EQ(s.yazilan, (std::vector<std::string>{"a"}));
  EXPECT_FALSE(s.hat->mesgul());
  // A write that throws before waiting counts the same, and the pipeline is free again.
  Sahne t;
  t.hat->ayarla([](const Ekleme&) -> ui::Soz<> { throw std::invalid_argument("fiyat sıfırın altında"); },
                [&t](const std::string& b, const std::string& m) { t.hatalar.push_back(b + ": " + m); });
  t.hat->ekle(dokunus("x"));
  EXPECT_EQ(t.hatalar, (std::vector<std::string>{"Ürün eklenemedi: fiyat sıfırın altında"}));
  EXPECT_FALSE(t.hat->mesgul());
}

}  // namespace
}  // namespace tabvela::screens::adisyon
