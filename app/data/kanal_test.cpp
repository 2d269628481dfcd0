#include "app/data/kanal.h"

#include <gtest/gtest.h>

#include <set>

#include "app/base/hata_kuyusu.h"
#include "app/base/uuid.h"

namespace tabvela::data {
namespace {

TEST(Kanal, ChannelsAndTheirAxes) {
  struct D { std::optional<std::string_view> tip; const char* kanal; bool masasiz, teslimat; const char* kisa; };
  const D durumlar[] = {
      {std::nullopt, "masa", false, false, "Masa"}, {"masa", "masa", false, false, "Masa"},
      {"bilinmeyen", "masa", false, false, "Masa"}, {"dogrudan", "dogrudan", true, false, "Doğrudan"},
      {"bar", "bar", true, false, "Bar"},           {"gelal", "gelal", true, true, "Gel-al"},
      {"paket", "paket", true, true, "Paket"},
  };
  for (const auto& d : durumlar) {
    EXPECT_EQ(kanal(d.tip), d.kanal);
    EXPECT_EQ(masasiz(d.tip), d.masasiz);
    EXPECT_EQ(teslimatEkseni(d.tip), d.teslimat);
    EXPECT_EQ(kanalKisaAd(d.tip), d.kisa);
  }
  EXPECT_EQ(kanalAd("dogrudan"), "Doğrudan satış");
}

TEST(Kanal, DeliveryChainWithoutCourierStep) {
  EXPECT_EQ(teslimatZinciri("paket"), (std::vector<std::string_view>{"bekliyor", "hazirlaniyor", "hazir", "teslim"}));
  EXPECT_EQ(sonrakiTeslimatDurumu("hazir", "paket"), "teslim");
  EXPECT_EQ(sonrakiTeslimatDurumu("yolda", "paket"), "teslim");
  EXPECT_EQ(sonrakiTeslimatDurumu("teslim", "paket"), std::nullopt);
  EXPECT_EQ(sonrakiTeslimatDurumu("iptal", "paket"), std::nullopt);
  EXPECT_EQ(teslimatDurumAd("hazir", "gelal"), "Alınmaya hazır");
  EXPECT_EQ(teslimatDurumAd("hazir", "paket"), "Teslimata hazır");
  EXPECT_EQ(teslimatDurumAd("teslim", "gelal"), "Teslim alındı");
  EXPECT_EQ(sonrakiDurumEtiketi("hazir", "paket"), "Teslim edildi");
  EXPECT_EQ(sonrakiDurumEtiketi("bekliyor", "gelal"), "Hazırlanıyor");
}

TEST(Kanal, InitialLineState) {
  EXPECT_EQ(ilkDurum(std::nullopt, "mutfak"), "yeni");
  EXPECT_EQ(ilkDurum(std::nullopt, std::nullopt), "yeni");
  EXPECT_EQ(ilkDurum(false, "mutfak"), "teslim");
  EXPECT_EQ(ilkDurum(true, "yok"), "teslim");
}

TEST(Uuid, Version4Form) {
  std::set<std::string> gorulen;
  for (int i = 0; i < 100; ++i) {
    const auto u = base::uuid();
    ASSERT_EQ(u.size(), 36u);
    EXPECT_EQ(u[14], '4');
    EXPECT_NE(std::string("89ab").find(u[19]), std::string::npos) << u;
    for (size_t k : {8u, 13u, 18u, 23u}) EXPECT_EQ(u[k], '-');
    EXPECT_EQ(u.find_first_not_of("0123456789abcdef-"), std::string::npos);
    gorulen.insert(u);
  }
  EXPECT_EQ(gorulen.size(), 100u);
}

TEST(HataKuyusu, KeepsTheLastFiftyNewestLast) {
  base::hatalariTemizle();
  int alinan = 0;
  base::hataAlicisiAyarla([&](const std::string&, const std::string&) { ++alinan; });
  for (int i = 0; i < 60; ++i) base::hataBildir("test", std::to_string(i));
  base::yut("kaynak")(std::make_exception_ptr(std::runtime_error("son")));
  const auto h = base::sonHatalariAl();
  ASSERT_EQ(h.size(), 50u);
  EXPECT_EQ(h.front().mesaj, "11");
  EXPECT_EQ(h.back().kaynak, "kaynak");
  EXPECT_EQ(h.back().mesaj, "son");
  EXPECT_EQ(alinan, 61);
  base::hataAlicisiAyarla({});
}

}  // namespace
}  // namespace tabvela::data
