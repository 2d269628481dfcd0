/*
 * Runs the movement and expense writers on the shared ParaIslemleri fixture and checks the stored
 * rows, the audit log and the upload queue. The first test covers movements, their refusals and
 * one expense insert. The second walks a single expense through insert, edit, delete and restore,
 * so its steps depend on their order. Refused calls sit between accepted ones, and the final rows
 * and log show that they left nothing behind.
 */
#include <gtest/gtest.h>

#include "app/data/adisyon/para_islemleri_tabani.h"
#include "app/data/kasa/kasa_islemleri.h"

namespace tabvela::data::kasa {
namespace {

using adisyon::ParaIslemleri;

TEST_F(ParaIslemleri, CashMovementsRefuseBadInputAndBindTheDrawer) {
  struct D { int64_t tutar; const char* kod; const char* aciklama; const char* hata; };
  // Zero and negative share one message; the third entry has a valid amount, so it gets past that
  // check and fails on its blank text.
  const D kotu[] = {
      {0, "banka", "", "Tutar sıfırdan büyük olmalı."},
      {-5, "banka", "", "Tutar sıfırdan büyük olmalı."},
      {100, "diger", "   ", "\"Diğer\" için açıklama zorunlu."},
  };
  for (const auto& d : kotu) {
    try {
      kasaHareketiEkle({"b1", "cikar", d.tutar, d.kod, d.aciklama, std::string("u1")});
      // Reached only if nothing was thrown, which would mean the bad input was accepted.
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
  // The call passes no drawer, so ck-1 has to come from the lookup by device.
  EXPECT_EQ(h[0].metin("kasa_cekmecesi_id"), "ck-1");
  // A blank reason is refused before any insert, so the count of 2 further down means one movement
  // plus one accepted reversal.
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

TEST_F(ParaIslemleri, AnExpenseIsEditedDeletedAndRestoredLocallyAndQueuedAsChanges) {
  addExpenseYerel("gd-1", "b1", {1500, std::string("gt-1"), std::string("Kırtasiye"), std::string("nakit"), std::nullopt,
                                 std::string("2026-03-01 09:00:00"), std::nullopt},
                  std::string("u1"));
  updateExpenseYerel("gd-1", {2500, std::string("gt-1"), std::string("Kırtasiye"), std::string("kart"),
                              std::string("defter"), std::string("2026-03-01 09:30:00")},
                     "b1", std::string("u1"), 1500);
  expenseSilinmisYerel("gd-1", true, "b1", std::string("u1"), 2500);
  // A second delete, and any change of a deleted or unknown expense, change nothing and say so.
  EXPECT_THROW(expenseSilinmisYerel("gd-1", true, "b1", std::string("u1"), 2500), std::runtime_error);
  // {100} sets just the amount, which passes the amount check, so the refusal comes from the
  // update hitting no row.
  EXPECT_THROW(updateExpenseYerel("gd-1", {100}, "b1", std::string("u1"), 2500), std::runtime_error);
  EXPECT_THROW(updateExpenseYerel("gd-yok", {100}, "b1", std::string("u1"), 0), std::runtime_error);
  // The expense is still deleted here, yet the amount check runs before the database is touched,
  // so invalid_argument wins over runtime_error.
  EXPECT_THROW(updateExpenseYerel("gd-1", {0}, "b1", std::string("u1"), 2500), std::invalid_argument);
  expenseSilinmisYerel("gd-1", false, "b1", std::string("u1"), 2500);

  const auto g = tum("giderler");
  ASSERT_EQ(g.size(), 1u);
  EXPECT_EQ(g[0].sayi("tutar"), 2500);
  EXPECT_EQ(g[0].metin("odeme_tipi"), "kart");
  EXPECT_EQ(g[0].metin("deleted_at"), std::nullopt);
  std::vector<std::string> log;
  for (const auto& r : tum("islem_log"))
    log.push_back(r.metin("islem_tipi").value_or("") + "/" + r.metin("eski_deger").value_or("-") + "/" +
                  r.metin("yeni_deger").value_or("-") + "/" + std::to_string(r.sayi("tutar").value_or(0)));
  // Eight calls were made and four refused, so four entries remain, each read as
  // type/old/new/amount.
  EXPECT_EQ(log, (std::vector<std::string>{"gider_ekle/-/Kırtasiye/1500", "gider_duzenle/1500/2500/2500",
                                           "gider_sil/-/-/2500", "gider_geri_al/-/-/2500"}));
  // The upload carries the row once and then only its changes.
  std::vector<std::string> kuyruk;
  for (const auto& r : db().getAll("SELECT op, tablo FROM _yukleme_kuyrugu WHERE tablo = 'giderler' ORDER BY sira"))
    kuyruk.push_back(r.metin("op").value_or(""));
  // The insert gives PUT; the edit, the delete and the restore each give PATCH, because deleting
  // only sets deleted_at and leaves the row in place.
  EXPECT_EQ(kuyruk, (std::vector<std::string>{"PUT", "PATCH", "PATCH", "PATCH"}));
}

}  // namespace
}  // namespace tabvela::data::kasa
