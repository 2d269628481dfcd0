// Per-person products follow the guest count: more guests add units, fewer
// cancel the last unsent ones with their option rows, and sent units stay
// (listed for the waiter).
#include "app/screens/adisyon/kisi_sayisi.h"

#include <gtest/gtest.h>

#include "app/screens/adisyon/test_kalemleri.h"

namespace tabvela::screens::adisyon {
namespace {

using test::duz;

TEST(KisiAyari, PerPersonProductsFollowTheGuestCount) {
  const test::Kolonlar gitti = {{"gonderildi_at", "2026-12-15 12:00:00"}, {"durum", "hazirlaniyor"}};
  // Four covers (three sent, the last unsent with a sauce), water per person
  // (two unsent), and tea that is not per person.
  const std::vector<data::adisyon::TabKalemi> kalemler = {
      duz("k1", "kuver", 1000, gitti), duz("k2", "kuver", 1000, gitti), duz("k3", "kuver", 1000, gitti),
      duz("k4", "kuver", 1000), duz("k4s", "sos", 0, {{"modifier_parent_id", "k4"}}),
      duz("s1", "su", 500), duz("s2", "su", 500),
      duz("c1", "cay", 2500),
  };
  const std::set<std::string> kisiyeBagli = {"kuver", "su"};
  struct Durum {
    const char* ad;
    int64_t n;
    std::vector<std::pair<std::string, int>> eklenecek;
    std::vector<std::string> iptal, kalanlar;
  } durumlar[] = {
      {"same count for covers, one water more", 4, {{"su", 2}}, {}, {}},
      {"two fewer: one unsent cover goes with its sauce, one stays", 2, {}, {"k4", "k4s"}, {"1 × kuver"}},
      {"more guests add to both", 6, {{"kuver", 2}, {"su", 4}}, {}, {}},
      {"one guest: water keeps one", 1, {}, {"k4", "k4s", "s2"}, {"2 × kuver"}},
  };
  for (const auto& d : durumlar) {
    const KisiAyari a = kisiAyari(kalemler, kisiyeBagli, d.n, false);
    std::vector<std::pair<std::string, int>> eklenecek;
    for (const auto& e : a.eklenecek) eklenecek.emplace_back(e.urunId, e.adet);
    EXPECT_EQ(eklenecek, d.eklenecek) << d.ad;
    EXPECT_EQ(a.iptal, d.iptal) << d.ad;
    EXPECT_EQ(a.kalanlar, d.kalanlar) << d.ad;
  }
  // Under a send gate only a send time counts: a 'yeni' line that was sent stays.
  const auto kapili = kisiAyari({duz("k1", "kuver", 1000, {{"gonderildi_at", "2026-12-15 12:00:00"}})}, kisiyeBagli, 0, true);
  EXPECT_TRUE(kapili.iptal.empty());
  EXPECT_EQ(kapili.kalanlar, std::vector<std::string>{"1 × kuver"});
}

TEST(KisiAyari, WhichTapWaitsForTheGuestCount) {
  struct Durum {
    const char* ad;
    KisiDokunusu d;
    KisiBekleme beklenen;
  } durumlar[] = {
      {"a per-person product on a bill without a count", {.kisiBasi = true}, KisiBekleme::KisiBasi},
      {"a per-person product once the count is set", {.kisiBasi = true, .kisi = 4}, KisiBekleme::Yok},
      {"a per-person product already on the bill", {.kisiBasi = true, .adisyonda = true}, KisiBekleme::Yok},
      {"a keypad count above 1 says how many", {.kisiBasi = true, .tusAdet = 3}, KisiBekleme::Yok},
      {"a keypad count of 1 still asks", {.kisiBasi = true, .tusAdet = 1}, KisiBekleme::KisiBasi},
      {"an explicit quantity or seat never asks", {.kisiBasi = true, .grupZorunlu = true, .acikMiktar = true},
       KisiBekleme::Yok},
      {"a group that requires the count, no gate", {.grupZorunlu = true}, KisiBekleme::Zorunlu},
      {"with a send gate the group's check waits for the send", {.grupZorunlu = true, .kapili = true},
       KisiBekleme::Yok},
      {"the group's check also for a product already on the bill", {.grupZorunlu = true, .adisyonda = true},
       KisiBekleme::Zorunlu},
      {"a plain product", {}, KisiBekleme::Yok},
  };
  for (const auto& d : durumlar) EXPECT_EQ(kisiSayisiBekler(d.d), d.beklenen) << d.ad;
  EXPECT_EQ(kisiBeklemeMetni(KisiBekleme::KisiBasi, "Kuver"),
            "Kuver masadaki kişi sayısı kadar eklenir. Önce kişi sayısını gir.");
}

}  // namespace
}  // namespace tabvela::screens::adisyon
