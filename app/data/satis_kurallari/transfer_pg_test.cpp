// A debt payment above what the customer owes: the backend books what was
// owed as a collection and the excess as a deposit, once however often the
// write is retried; with nothing owed the whole entry is a deposit. Bad
// definitions are refused for any writer.
#include <gtest/gtest.h>

#include "app/data/adisyon/transfer.h"
#include "app/data/satis_kurallari/transfer_islemleri.h"
#include "app/data/satis_kurallari/yazma_test_tabani.h"

namespace tabvela::data::satis_kurallari {
namespace {

using ikiz::bitmis;

class TransferYazma : public KuralYazmaTabani {
 protected:
  void SetUp() override {
    KuralYazmaTabani::SetUp();
    if (IsSkipped()) return;
    yazSunucuda("musteriler", {{{"id", "m1"}, {"ad", "Ayşe"}}, {{"id", "m2"}, {"ad", "Can"}}});
    // Ayşe owes 50,00 from a bill closed on her account.
    yazSunucuda("tabs", {{{"id", "t1"}, {"durum", "kapali"}, {"tip", "dogrudan"}, {"musteri_id", "m1"}}});
    yazSunucuda("payments", {{{"id", "p1"}, {"tab_id", "t1"}, {"yontem", "acik_hesap"}, {"tutar", 5000}, {"musteri_id", "m1"}}});
  }
  std::string hareketler(const std::string& musteri) {
    return sql("SELECT coalesce(string_agg(amac || ':' || tutar, ',' ORDER BY id), '') FROM cari_tahsilat WHERE musteri_id = $1",
               {musteri});
  }
  adisyon::CariTahsilat tahsilat(const std::string& id, const std::string& musteri, int64_t tutar) {
    return {.id = id, .musteriId = musteri, .tutar = tutar, .yontem = "nakit", .amac = "tahsilat",
            .tanimId = "tr1", .tanimAd = "Borç tahsilatı", .sebep = "Borç tahsilatı"};
  }
};

TEST_F(TransferYazma, ADebtPaymentAboveTheDebtBooksTheExcessAsADeposit) {
  bitmis(adisyon::addCariTahsilat(isletme_, tahsilat("c1", "m1", 8000)));
  EXPECT_EQ(hareketler("m1"), "tahsilat:5000,kapora:3000");
  // The same entry again (a retry after a lost answer) books nothing more.
  try {
    bitmis(adisyon::addCariTahsilat(isletme_, tahsilat("c1", "m1", 8000)));
  } catch (...) {
  }
  EXPECT_EQ(hareketler("m1"), "tahsilat:5000,kapora:3000");
  // Nothing owed any more: a later "debt payment" is a deposit whole.
  bitmis(adisyon::addCariTahsilat(isletme_, tahsilat("c2", "m1", 1000)));
  EXPECT_EQ(hareketler("m1"), "tahsilat:5000,kapora:3000,kapora:1000");
  // Within the debt it stays a collection.
  yazSunucuda("payments", {{{"id", "p2"}, {"tab_id", "t1"}, {"yontem", "acik_hesap"}, {"tutar", 9000}, {"musteri_id", "m1"}}});
  bitmis(adisyon::addCariTahsilat(isletme_, tahsilat("c3", "m1", 2000)));
  EXPECT_EQ(hareketler("m1"), "tahsilat:5000,kapora:3000,kapora:1000,tahsilat:2000");
}

TEST_F(TransferYazma, BadDefinitionsAreRefused) {
  struct D {
    const char* ne;
    TransferAlanlari a;
    const char* hata;
  };
  const D durumlar[] = {
      {"no name", {.ad = " "}, "22023 Ad gerekli"},
      {"amount 0", {.ad = "Kapora", .tutar = 0}, "22023 Tutar 0'dan büyük olmalı"},
      {"unknown target", {.ad = "Kapora", .hedefYontem = std::string("havale")}, "22023 Hedef nakit ya da kart olabilir."},
      {"a good one", {.ad = "Borç tahsilatı", .tutar = std::nullopt, .hedefYontem = std::string("nakit")}, ""},
  };
  int n = 0;
  for (const auto& d : durumlar)
    EXPECT_EQ(hataMetni(addTransferIslem("x" + std::to_string(n++), isletme_, d.a)), d.hata) << d.ne;
  EXPECT_EQ(sql("SELECT count(*) FROM transfer_islemleri"), "1");
  const TransferHatalari h = transferHatalari("Kapora", "0");
  EXPECT_EQ(h.tutar, "Tutar 0'dan büyük olmalı");
  EXPECT_TRUE(transferHatalari("Kapora", "").bos());  // empty: asked on the POS
}

}  // namespace
}  // namespace tabvela::data::satis_kurallari
