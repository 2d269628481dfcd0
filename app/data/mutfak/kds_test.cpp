#include "app/data/mutfak/kds.h"

#include <gtest/gtest.h>

#include "app/base/tarih.h"

namespace tabvela::data::mutfak {
namespace {

TEST(Kds, StepsForwardAndBack) {
  struct Vaka {
    const char* durum;
    const char* ileri;
    std::optional<std::string> geri;
  } vakalar[] = {{"yeni", "hazirlaniyor", std::nullopt}, {"hazirlaniyor", "hazir", "yeni"},
                 {"hazir", "teslim", "hazirlaniyor"},    {"teslim", "teslim", "hazir"},
                 {"tuhaf", "hazirlaniyor", std::nullopt}};
  for (const auto& v : vakalar) {
    EXPECT_EQ(sonrakiDurum(v.durum), v.ileri) << v.durum;
    EXPECT_EQ(oncekiDurum(v.durum), v.geri) << v.durum;
  }
}

KdsKalemi kalem(const char* id, const char* tab, const char* ad, const char* durum, const char* gonderildi,
                std::optional<std::string> merkez = std::nullopt) {
  KdsKalemi k;
  k.id = id;
  k.tabId = tab;
  k.tip = "masa";
  k.urunAd = ad;
  k.durum = durum;
  k.masaAd = std::string("Masa ") + tab;
  k.gonderildiAt = gonderildi;
  k.merkezId = std::move(merkez);
  return k;
}

TEST(Kds, TicketsPerBillMergeEqualLinesAndWaitLongestFirst) {
  const auto simdi = *base::utcMetinDate("2026-12-16 12:00:00");
  std::vector<KdsKalemi> k = {
      kalem("1", "A", "Köfte", "yeni", "2026-12-16 11:55:00"),
      kalem("2", "A", "Köfte", "yeni", "2026-12-16 11:56:00"),
      kalem("3", "A", "Köfte", "hazir", "2026-12-16 11:56:00"),  // another state: its own line
      kalem("4", "B", "Çay", "hazir", "2026-12-16T11:40:30.000Z", std::string("bar")),
      kalem("5", "C", "Pide", "yeni", "2026-12-16 11:59:00", std::string("mutfak")),
  };
  k[1].not_ = std::nullopt;
  KdsKalemi notlu = kalem("6", "A", "Köfte", "yeni", "2026-12-16 11:57:00");
  notlu.not_ = "az pişmiş";
  k.push_back(notlu);
  KdsKalemi uretimAdli = kalem("7", "A", "Köfte porsiyon", "yeni", "2026-12-16 11:57:00");
  uretimAdli.uretimAd = "  Köfte ";
  k.push_back(uretimAdli);

  okuma::UretimMerkezleri m;
  m.merkezler = {{"bar", "Bar"}, {"mutfak", "Mutfak"}};
  const auto b = kdsBiletleri(k, nullptr, m, simdi);
  ASSERT_EQ(b.size(), 3u);
  EXPECT_EQ(b[0].tabId, "B");  // 19 minutes
  EXPECT_EQ(b[0].maxDk, 19);
  EXPECT_EQ(b[0].durum, "hazir");
  EXPECT_EQ(b[1].tabId, "A");
  EXPECT_EQ(b[1].durum, "hazirlaniyor");
  ASSERT_EQ(b[1].satirlar.size(), 3u);
  EXPECT_EQ(b[1].satirlar[0].idler, (std::vector<std::string>{"1", "2", "7"}));
  EXPECT_EQ(b[1].satirlar[0].miktar, 3);
  EXPECT_EQ(b[1].satirlar[2].not_, "az pişmiş");
  EXPECT_EQ(b[2].durum, "yeni");

  // The bar's display: its own line and the lines of no centre, not the kitchen's.
  const auto bar = kdsBiletleri(k, &m.merkezler[0], m, simdi);
  std::vector<std::string> tablar;
  for (const auto& x : bar) tablar.push_back(x.tabId);
  EXPECT_EQ(tablar, (std::vector<std::string>{"B", "A"}));
}

}  // namespace
}  // namespace tabvela::data::mutfak
