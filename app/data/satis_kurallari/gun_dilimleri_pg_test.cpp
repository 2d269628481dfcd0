// Day parts against a real backend: a start is unique per business among
// live parts, also for a writer that skips the screen; a deleted part frees
// its start; bad times, renames and physical deletes are refused with
// nothing written.
#include <gtest/gtest.h>

#include "app/data/satis_kurallari/yazma_test_tabani.h"

#include "app/data/satis_kurallari/gun_dilimleri.h"

namespace tabvela::data::satis_kurallari {
namespace {

using ikiz::bitmis;

class GunDilimiYazma : public KuralYazmaTabani {
 protected:
  std::vector<GunDilimi> canlilar() {
    return gunDilimleri(bitmis(tanim::sunucudanOku(RAPORLAMA_VARDIYALARI, isletme_)));
  }
};

TEST_F(GunDilimiYazma, StartIsUniqueAmongLivePartsAndFreedByDeletion) {
  bitmis(addRaporlamaVardiyasi("d1", isletme_, "  Öğle ", 11 * 60 + 30));
  bitmis(addRaporlamaVardiyasi("d2", isletme_, "Akşam", 18 * 60));
  // The same id again (a retry after a lost answer) adds nothing.
  bitmis(addRaporlamaVardiyasi("d1", isletme_, "Öğle", 11 * 60 + 30));
  ASSERT_EQ(canlilar().size(), 2u);
  EXPECT_EQ(canlilar()[0].ad, "Öğle");

  // Another part at a used start, by insert or by moving one onto it.
  auto cakisan = [&] { return addRaporlamaVardiyasi("d3", isletme_, "Brunch", 11 * 60 + 30); };
  EXPECT_EQ(hataMetni(cakisan()), "23505 11:30 saatinde zaten bir dilim başlıyor.");
  EXPECT_EQ(hataMetni(setRaporlamaVardiyaSaati("d2", 11 * 60 + 30)), "23505 11:30 saatinde zaten bir dilim başlıyor.");
  // Its own start again is no clash.
  EXPECT_EQ(hataMetni(setRaporlamaVardiyaSaati("d2", 18 * 60)), "");

  bitmis(deleteRaporlamaVardiyasi("d1"));
  bitmis(cakisan());
  const auto kalan = canlilar();
  ASSERT_EQ(kalan.size(), 2u);
  EXPECT_EQ(kalan[0].id, "d3");
  EXPECT_EQ(sql("SELECT count(*) FROM raporlama_vardiyalari WHERE id = 'd1' AND deleted_at IS NOT NULL"), "1");
}

TEST_F(GunDilimiYazma, BadRowsFromAnyWriterAreRefused) {
  bitmis(addRaporlamaVardiyasi("d1", isletme_, "Öğle", 12 * 60));
  struct D {
    const char* ne;
    json satir;
  };
  const D durumlar[] = {
      {"start past the day", {{"id", "x1"}, {"ad", "Gece"}, {"baslangic_dk", 1440}}},
      {"negative start", {{"id", "x2"}, {"ad", "Gece"}, {"baslangic_dk", -1}}},
      {"no start", {{"id", "x3"}, {"ad", "Gece"}}},
      {"empty name", {{"id", "x4"}, {"ad", "  "}, {"baslangic_dk", 60}}},
  };
  for (const auto& d : durumlar) {
    json s = d.satir;
    s["business_id"] = isletme_;
    const auto& c = bitmis(sunucu::backend().tablo("raporlama_vardiyalari").ekle(s.dump()).calistir());
    ASSERT_TRUE(c.hata) << d.ne;
    EXPECT_EQ(c.hata->code, "22023") << d.ne;
  }
  const auto& ad = bitmis(
      sunucu::backend().tablo("raporlama_vardiyalari").guncelle(R"({"ad":"Akşam"})").esit("id", "d1").calistir());
  ASSERT_TRUE(ad.hata);
  EXPECT_EQ(ad.hata->message, "Dilim adı sonradan değiştirilmez.");
  const auto& sil = bitmis(sunucu::backend().tablo("raporlama_vardiyalari").sil().esit("id", "d1").calistir());
  ASSERT_TRUE(sil.hata);
  EXPECT_EQ(sql("SELECT count(*) FROM raporlama_vardiyalari"), "1");
}

}  // namespace
}  // namespace tabvela::data::satis_kurallari
