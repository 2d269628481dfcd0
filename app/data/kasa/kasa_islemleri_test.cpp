#include <gtest/gtest.h>

#include "app/data/adisyon/para_islemleri_tabani.h"
#include "app/data/kasa/kasa_islemleri.h"

namespace tabvela::data::kasa {
namespace {

using adisyon::ParaIslemleri;

TEST_F(ParaIslemleri, CashMovementsRefuseBadInputAndBindTheDrawer) {
  struct D { int64_t tutar; const char* kod; const char* aciklama; const char* hata; };
  const D kotu[] = {
      {0, "banka", "", "Tutar sıfırdan büyük olmalı."},
      {-5, "banka", "", "Tutar sıfırdan büyük olmalı."},
      {100, "diger", "   ", "\"Diğer\" için açıklama zorunlu."},
  };
  for (const auto& d : kotu) {
    try {
      kasaHareketiEkle({"b1", "cikar", d.tutar, d.kod, d.aciklama, std::string("u1")});
      ADD_FAILURE() << d.tutar;
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), d.hata);
    }
  }
  EXPECT_TRUE(tum("kasa_hareketleri").empty());
  kasaHareketiEkle({"b1", "ekle", 5000, "diger", " bozuk para ", std::string("u1")});
  const auto h = tum("kasa_hareketleri");
  ASSERT_EQ(h.size(), 1u);
  EXPECT_EQ(h[0].metin("aciklama"), "bozuk para");
  EXPECT_EQ(h[0].metin("kasa_cekmecesi_id"), "ck-1");
  EXPECT_THROW(kasaHareketiIptal({*h[0].metin("id"), "ekle", 5000, std::string("diger"), std::nullopt}, "b1", " ",
                                 std::string("u1")),
               std::invalid_argument);
  kasaHareketiIptal({*h[0].metin("id"), "ekle", 5000, std::string("diger"), std::string("bozuk para")}, "b1", " yanlış ",
                    std::string("u1"));
  const auto r = tum("kasa_hareketleri");
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[1].sayi("tutar"), 5000);  // positive: readers count it against its kind
  EXPECT_EQ(r[1].metin("iptal_of"), h[0].metin("id"));
  EXPECT_EQ(r[1].metin("iptal_sebep"), "yanlış");
  EXPECT_EQ(r[1].metin("kasa_cekmecesi_id"), "ck-1");

  addExpenseYerel("gd-1", "b1", {1500, std::string("gt-1"), std::string("Kırtasiye"), std::string("nakit"), std::nullopt,
                    std::nullopt, std::nullopt},
             std::string("u1"));
  const auto l = tum("islem_log");
  EXPECT_EQ(l.back().metin("islem_tipi"), "gider_ekle");
  EXPECT_EQ(l.back().metin("hedef_id"), std::nullopt);
  EXPECT_EQ(l.back().metin("yeni_deger"), "Kırtasiye");
}

}  // namespace
}  // namespace tabvela::data::kasa
