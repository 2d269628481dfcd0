// The account entries and customers a form writes online, against a real
// backend whose first answer is lost after it took the write: the retry with
// the form's id books nothing more, a new attempt books again.
#include "app/data/musteri/cari.h"

#include <gtest/gtest.h>

#include <functional>

#include "app/data/adisyon/transfer.h"
#include "app/data/adisyon/yazma_test_tabani.h"
#include "app/data/hub/hata.h"
#include "app/data/odeme/musteriler.h"

namespace tabvela::data::musteri {
namespace {

using adisyon::IkizYazma;
using sunucu::bitmis;

template <class T>
ui::Soz<> sonucsuz(ui::Soz<T> s) {
  co_await s;
}

TEST_F(IkizYazma, AnAccountWriteRetriedAfterALostAnswerIsBookedOnce) {
  const std::string U = kullanici_;
  yaz("cari_tahsilat", {{{"id", "c-asil"}, {"musteri_id", "mu2"}, {"tutar", 1200}, {"yontem", "nakit"}}});
  const hub::LogBaglami d{isletme_, U, std::nullopt, std::string("Cari tahsilat")};
  struct D {
    const char* ad;
    const char* tablo;
    std::function<ui::Soz<>(std::string)> yaz;
    bool yeniDenemeYazilir;  // a second attempt with a new id is another entry
    bool denetimli;          // an audit row follows each entry
  };
  const D durumlar[] = {
      {"collection", "cari_tahsilat",
       [&](std::string id) { return sonucsuz(addCariTahsilat(id, isletme_, "mu2", 700, "kart", std::nullopt, d)); },
       true, true},
      {"top-up", "cari_tahsilat",
       [&](std::string id) {
         return sonucsuz(addCariTahsilat(id, isletme_, "mu1", 5000, "nakit", std::nullopt, d, {.amac = "kapora"}));
       },
       true, true},
      {"transfer", "cari_tahsilat",
       [&](std::string id) {
         return sonucsuz(adisyon::addCariTahsilat(
             isletme_, {.id = id, .musteriId = "mu1", .tutar = 2500, .yontem = "kart", .amac = "kapora",
                        .alanUser = U, .sebep = "Kartla yükleme"}));
       },
       true, true},
      // The entry can be voided once only: the new attempt is refused.
      {"void", "cari_tahsilat",
       [&](std::string id) { return voidCariTahsilat(id, {"c-asil", 1200, "nakit", "mu2", std::nullopt}, d); },
       false, true},
      {"customer", "musteriler",
       [&](std::string id) { return sonucsuz(odeme::addMusteri(id, isletme_, "Deniz", std::nullopt)); }, true, false},
  };
  for (const auto& c : durumlar) {
    SCOPED_TRACE(c.ad);
    const std::string id = std::string("ilk-") + c.ad, yeni = std::string("yeni-") + c.ad;
    const std::string once = sql(std::string("SELECT count(*) FROM ") + c.tablo);
    const size_t denetimOnce = denetim().size();
    ilkCevabiKaybet(c.tablo);
    auto ilk = c.yaz(id);
    ASSERT_TRUE(ilk.bitti());
    try {
      ilk.deger();
      ADD_FAILURE() << "the lost answer was taken for an answer";
    } catch (const hub::SunucuHatasi& e) {
      EXPECT_EQ(e.durum, 0);
    }
    EXPECT_EQ(kacSatir(c.tablo, id), "1") << "the backend took the first attempt";
    bitmis(c.yaz(id));  // the form's retry: the same id
    EXPECT_EQ(kacSatir(c.tablo, id), "1");
    EXPECT_EQ(sql(std::string("SELECT count(*) FROM ") + c.tablo), std::to_string(std::stoi(once) + 1));
    EXPECT_EQ(denetim().size(), denetimOnce + (c.denetimli ? 1 : 0));

    auto ikinci = c.yaz(yeni);
    ASSERT_TRUE(ikinci.bitti());
    EXPECT_EQ(!ikinci.hataliMi(), c.yeniDenemeYazilir);
    EXPECT_EQ(kacSatir(c.tablo, yeni), c.yeniDenemeYazilir ? "1" : "0");
  }
  // What the account holds: each entry once.
  EXPECT_EQ(sql("SELECT string_agg(id || ':' || tutar, ' ' ORDER BY id) FROM cari_tahsilat"),
            "c-asil:1200 ilk-collection:700 ilk-top-up:5000 ilk-transfer:2500 ilk-void:-1200 yeni-collection:700 "
            "yeni-top-up:5000 yeni-transfer:2500");
}

}  // namespace
}  // namespace tabvela::data::musteri
