// Backend-only edits of lines just added here, against a real backend: the
// wait covers the lines as well as the bill, gives up in words after 10 s,
// and an edit that changes no row on the server is a failure, not a success.
#include "app/data/adisyon/sunucu_bekle.h"

#include <gtest/gtest.h>

#include "app/data/yapilandirma/test_destek.h"

namespace tabvela::data::adisyon {
namespace {

class SunucudaBekle : public yap_test::SunucuFiksturu {
 protected:
  void tabvela(const std::string& id) {
    sql("INSERT INTO tabs (id, business_id, durum, tip) VALUES ($1, $2, 'acik', 'dogrudan') RETURNING id",
        {id, isletme_});
  }
  void kalem(const std::string& id, const std::string& tab) {
    sql("INSERT INTO order_items (id, business_id, tab_id, urun_ad, birim_fiyat, miktar, durum)"
        " VALUES ($1, $2, $3, 'Çay', 2500, 1, 'yeni') RETURNING id",
        {id, isletme_, tab});
  }
  std::string hataMetni(const ui::Soz<>& s) {
    EXPECT_TRUE(s.bitti());
    if (!s.hataliMi()) return "başarılı";
    try {
      std::rethrow_exception(s.hata());
    } catch (const std::exception& e) {
      return e.what();
    }
  }
};

TEST_F(SunucudaBekle, TheWaitCoversTheLinesAndGivesUpInWords) {
  tabvela("t1");
  kalem("k1", "t1");
  // Everything there: settles at once.
  const auto hazir = tabvelaSunucudaBekle("t1", {"k1"});
  EXPECT_TRUE(hazir.bitti() && !hazir.hataliMi());

  // The bill is up, a line is not yet: it keeps polling until it arrives.
  auto bekle = tabvelaSunucudaBekle("t1", {"k1", "k2"});
  h_.ilerlet(2000);
  EXPECT_FALSE(bekle.bitti()) << "the bill row alone must not end the wait";
  kalem("k2", "t1");
  h_.ilerlet(400);
  EXPECT_TRUE(bekle.bitti() && !bekle.hataliMi());

  // A line that never arrives: the Part's words after the limit, not before.
  auto vazgec = tabvelaSunucudaBekle("t1", {"k3"});
  h_.ilerlet(9600);
  EXPECT_FALSE(vazgec.bitti());
  h_.ilerlet(800);
  EXPECT_EQ(hataMetni(vazgec), SUNUCUYA_ULASMADI_METNI);

  // Offline the reads fail; that is "not there yet", ending the same way.
  s_.ag().kopuk = true;
  auto kopuk = tabvelaSunucudaBekle("t1", {"k1"});
  h_.ilerlet(10400);
  EXPECT_EQ(hataMetni(kopuk), SUNUCUYA_ULASMADI_METNI);
}

TEST_F(SunucudaBekle, AnEditThatChangesNoRowOnTheServerFails) {
  tabvela("t1");
  tabvela("t2");
  kalem("k1", "t1");
  kalem("baska", "t2");
  const auto ok = kalemleriSunucudaDuzelt("t1", {"k1"}, R"({"koltuk":2})");
  EXPECT_EQ(hataMetni(ok), "başarılı");
  EXPECT_EQ(sql("SELECT koltuk::text FROM order_items WHERE id = 'k1'"), "2");

  // The line is on the server but no longer on this bill (moved on another
  // device meanwhile): the backend updates nothing, and the caller hears so.
  const auto yanlis = kalemleriSunucudaDuzelt("t1", {"baska"}, R"({"koltuk":3})");
  EXPECT_EQ(hataMetni(yanlis), SUNUCU_DEGISTIRMEDI_METNI);
  EXPECT_EQ(sql("SELECT coalesce(koltuk::text, '') FROM order_items WHERE id = 'baska'"), "");

  // A line added here and not yet uploaded: the edit waits for it instead
  // of updating nothing.
  auto bekleyen = kalemleriSunucudaDuzelt("t1", {"k2"}, R"({"koltuk":5})");
  h_.ilerlet(800);
  EXPECT_FALSE(bekleyen.bitti());
  kalem("k2", "t1");
  h_.ilerlet(400);
  EXPECT_EQ(hataMetni(bekleyen), "başarılı");
  EXPECT_EQ(sql("SELECT koltuk::text FROM order_items WHERE id = 'k2'"), "5");
}

}  // namespace
}  // namespace tabvela::data::adisyon
