#include "app/data/yerel/akis.h"

#include <gtest/gtest.h>

namespace tabvela::data {
namespace {

TEST(SatirBolucu, LinesAcrossChunksAndAPartialTail) {
  SatirBolucu b;
  EXPECT_TRUE(b.ekle("{\"tur\":").empty());
  EXPECT_EQ(b.ekle("\"nabiz\"}\n{\"a\"").size(), 1u);
  const auto s = b.ekle(":1}\n\n{\"b\":2}\n{\"kesik");
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0], "{\"a\":1}");
  EXPECT_EQ(s[1], "{\"b\":2}");
}

TEST(AkisSatiri, KindsAndBadLines) {
  EXPECT_TRUE(std::holds_alternative<AkisNabzi>(*akisSatiriOku(R"({"tur":"nabiz"})")));
  const auto h = akisSatiriOku(R"({"tur":"hata","code":"bad_jwt","message":"oturum bitti"})");
  EXPECT_EQ(std::get<AkisHatasi>(*h).kod, "bad_jwt");
  for (const char* kotu : {"", "değil json", "[]", R"({"tur":"bilinmeyen"})", R"({"tur":"parti"})"})
    EXPECT_FALSE(akisSatiriOku(kotu).has_value()) << kotu;
}

TEST(AkisPartisi, AppliesWithItsTokenInOneTransaction) {
  auto db = Veritabani::ac(":memory:");
  db->yakalamadan([](Islem& t) {
    t.execute("INSERT INTO tabs (id, business_id) VALUES ('eski', 'b2'), ('sil', 'b1')");
    t.execute("INSERT INTO businesses (id, ad) VALUES ('b2', 'Eski')");
  });
  EXPECT_EQ(sonKontrol(*db), std::nullopt);
  const auto satir = akisSatiriOku(
      R"({"tur":"parti","kontrol":"k-1","hazir":true,"isletme_sil":["b2"],)"
      R"("yaz":{"tabs":[{"id":"t1","business_id":"b1","durum":"acik","acildi_at":"2026-01-31T09:05:00.000Z",)"
      R"("okc_odeme_plani":"{\"a\":1}","kisi_sayisi":2}],"businesses":[{"id":"b1","ad":"Lokanta"}]},)"
      R"("sil":{"tabs":["sil"]}})");
  ASSERT_TRUE(satir);
  partiyiUygula(*db, std::get<AkisPartisi>(*satir));
  const auto t = db->getAll("SELECT id, acildi_at, okc_odeme_plani, kisi_sayisi FROM tabs");
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].metin("id"), "t1");
  EXPECT_EQ(t[0].metin("okc_odeme_plani"), R"({"a":1})");
  EXPECT_EQ(t[0].sayi("kisi_sayisi"), 2);
  EXPECT_EQ(db->getAll("SELECT ad FROM businesses")[0].metin("ad"), "Lokanta");
  EXPECT_EQ(sonKontrol(*db), "k-1");
  EXPECT_TRUE(senkronHazir(*db));
  EXPECT_FALSE(siradakiIslem(*db));  // downloads are never uploaded back

  // A batch that fails to apply leaves neither rows nor its token behind.
  db->yakalamadan([](Islem& t) {
    t.execute("CREATE TRIGGER _test_bozuk BEFORE INSERT ON products BEGIN SELECT RAISE(ABORT, 'disk dolu'); END");
  });
  const auto ikinci = akisSatiriOku(
      R"({"tur":"parti","kontrol":"k-2","yaz":{"tabs":[{"id":"t2","business_id":"b1"}],"products":[{"id":"u1"}]}})");
  EXPECT_THROW(partiyiUygula(*db, std::get<AkisPartisi>(*ikinci)), YerelHata);
  EXPECT_EQ(sonKontrol(*db), "k-1");
  EXPECT_EQ(db->getAll("SELECT id FROM tabs").size(), 1u);
}

}  // namespace
}  // namespace tabvela::data
