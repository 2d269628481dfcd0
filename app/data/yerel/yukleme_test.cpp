#include "app/data/yerel/yukleme.h"

#include <gtest/gtest.h>

#include <deque>

#include "app/data/yerel/yerel_db.h"

namespace tabvela::data {
namespace {

YuklemeGirdisi put(int64_t sira, const char* tablo, const char* id, const char* veri) {
  return {sira, GirdiTuru::PUT, tablo, id, std::string(veri)};
}

RestSonucu tamam(int etkilenen = -1) { return {true, std::nullopt, "", etkilenen}; }
RestSonucu okuma(const char* govde) { return {true, std::nullopt, "", -1, govde}; }
RestSonucu hata(const char* kod, const char* mesaj = "reddedildi") {
  return {false, kod ? std::optional<std::string>(kod) : std::nullopt, mesaj, -1};
}

// Runs an upload against scripted answers; returns the requests it made.
std::vector<RestIstegi> calistir(YuklemeOturumu& o, std::deque<RestSonucu> cevaplar) {
  std::vector<RestIstegi> istekler;
  while (auto i = o.siradaki()) {
    istekler.push_back(*i);
    if (cevaplar.empty()) break;
    o.sonuc(cevaplar.front());
    cevaplar.pop_front();
  }
  return istekler;
}

TEST(Yukleme, SameColumnInsertsGoUpAsOneRequest) {
  std::vector<std::string> gunluk;
  YuklemeOturumu o({7,
                    {put(1, "order_items", "k1", R"({"tab_id":"t","secimler":"[{\"grup\":\"a\"}]"})"),
                     put(2, "order_items", "k2", R"({"tab_id":"t","secimler":"bozuk"})"),
                     put(3, "order_items", "k3", R"({"tab_id":"t","secimler":"[]"})")}},
                   [&](const std::string& s) { gunluk.push_back(s); });
  const auto istekler = calistir(o, {tamam()});
  ASSERT_EQ(istekler.size(), 1u);
  EXPECT_EQ(istekler[0].tur, RestTuru::Upsert);
  EXPECT_EQ(istekler[0].satirlarJson,
            R"([{"id":"k1","secimler":[{"grup":"a"}],"tab_id":"t"},{"id":"k2","secimler":null,"tab_id":"t"},)"
            R"({"id":"k3","secimler":[],"tab_id":"t"}])");
  EXPECT_TRUE(o.bitti());
  EXPECT_TRUE(gunluk.empty());
}

TEST(Yukleme, DifferentColumnsOrARefusedBatchGoOneByOne) {
  YuklemeOturumu farkli({1, {put(1, "order_items", "k1", R"({"a":1})"), put(2, "order_items", "k2", R"({"a":1,"b":2})"),
                             put(3, "order_items", "k3", R"({"a":1})")}});
  EXPECT_EQ(calistir(farkli, {tamam(), tamam(), tamam()}).size(), 3u);
  EXPECT_TRUE(farkli.bitti());

  std::vector<std::string> gunluk;
  YuklemeOturumu toplu({1, {put(1, "tabs", "t1", R"({"a":1})"), put(2, "tabs", "t2", R"({"a":2})")}},
                       [&](const std::string& s) { gunluk.push_back(s); });
  const auto istekler = calistir(toplu, {hata("23505"), tamam(), hata("23505", "duplicate key")});
  ASSERT_EQ(istekler.size(), 3u);
  EXPECT_EQ(istekler[1].satirlarJson, R"([{"a":1,"id":"t1"}])");
  EXPECT_TRUE(toplu.bitti());
  ASSERT_EQ(toplu.redler().size(), 1u);
  EXPECT_EQ(toplu.redler()[0].kayitId, "t2");
  EXPECT_EQ(gunluk.front().rfind("[Sync] toplu yazma reddedildi, tek tek deneniyor:", 0), 0u);
  EXPECT_EQ(gunluk.back().rfind("[Sync] kalıcı hata, op ölü mektuba:", 0), 0u);
}

TEST(Yukleme, PrivilegeRefusalIsRetriedOnceAsInsertOnly) {
  struct D { const char* ad; std::deque<RestSonucu> cevaplar; size_t istek; size_t red; };
  const D durumlar[] = {
      {"the insert succeeds", {hata("42501"), tamam(1)}, 2, 0},
      {"refused again", {hata("42501"), hata("42501")}, 2, 1},
      {"the row exists with other values: a refusal", {hata("42501"), tamam(0), okuma(R"([{"id":"t1","durum":"kapali"}])")}, 3, 1},
      {"the row already holds the change: an earlier answer was lost",
       {hata("42501"), tamam(0), okuma(R"([{"id":"t1","durum":"acik","acildi_at":"2026-12-15T12:00:00.000Z"}])")}, 3, 0},
  };
  for (const auto& d : durumlar) {
    YuklemeOturumu o({1, {put(1, "tabs", "t1", R"({"durum":"acik","acildi_at":"2026-12-15 12:00:00"})")}});
    const auto istekler = calistir(o, d.cevaplar);
    ASSERT_EQ(istekler.size(), d.istek) << d.ad;
    EXPECT_EQ(istekler[1].tur, RestTuru::EkleYoksay) << d.ad;
    if (istekler.size() > 2) EXPECT_EQ(istekler[2].tur, RestTuru::Oku) << d.ad;
    EXPECT_TRUE(o.bitti()) << d.ad;
    EXPECT_EQ(o.redler().size(), d.red) << d.ad;
  }
}

TEST(Yukleme, APassingFailureStopsAndTheRetryStartsFromTheFirstEntry) {
  const YuklemeIslemi islem{3,
                            {put(1, "tabs", "t1", R"({"a":1})"), {2, GirdiTuru::PATCH, "tabs", "t1", std::string(R"({"a":2})")},
                             {3, GirdiTuru::DELETE, "order_items", "k1", std::nullopt}}};
  YuklemeOturumu ilk(islem);
  const auto a = calistir(ilk, {tamam(), hata(nullptr, "ağ yok")});
  EXPECT_EQ(a.size(), 2u);
  EXPECT_TRUE(ilk.durdu());
  EXPECT_FALSE(ilk.bitti());
  YuklemeOturumu ikinci(islem);
  const auto b = calistir(ikinci, {tamam(), tamam(), tamam()});
  ASSERT_EQ(b.size(), 3u);
  EXPECT_EQ(b[0].tur, RestTuru::Upsert);  // sent again from the start
  EXPECT_EQ(b[1].tur, RestTuru::Guncelle);
  EXPECT_EQ(b[1].satirlarJson, R"({"a":2})");
  EXPECT_EQ(b[1].id, "t1");
  EXPECT_EQ(b[2].tur, RestTuru::Sil);
  EXPECT_TRUE(ikinci.bitti());
}

TEST(Yukleme, ARefusedBillAndItsLinesEachReachTheInboxOnceWithACounter) {
  auto db = Veritabani::ac(":memory:");
  const YuklemeIslemi islem{4,
                            {put(10, "tabs", "t1", R"({"business_id":"b1"})"),
                             put(11, "order_items", "k1", R"({"business_id":"b1","tab_id":"t1"})"),
                             put(12, "senkron_red_sayac", "s1", R"({"business_id":"b1"})"),
                             put(13, "payments", "p1", R"({"business_id":"b1"})")}};
  // First attempt: the bill and its line are refused, then the network drops.
  YuklemeOturumu ilk(islem);
  calistir(ilk, {hata("23505"), hata("23503"), hata("23505"), hata(nullptr)});
  EXPECT_TRUE(ilk.durdu());
  redleriYaz(*db, ilk.redler(), std::string("u1"));
  // The retry meets the same refusals: no second inbox row, no second counter.
  YuklemeOturumu ikinci(islem);
  calistir(ikinci, {hata("23505"), hata("23503"), hata("23505"), tamam()});
  EXPECT_TRUE(ikinci.bitti());
  redleriYaz(*db, ikinci.redler(), std::string("u1"));
  const auto r = db->getAll("SELECT tablo, op, kayit_id, hata_kod, business_id FROM senkron_reddi ORDER BY tablo");
  ASSERT_EQ(r.size(), 2u);  // the counter row's own refusal is dropped
  EXPECT_EQ(r[0].metin("tablo"), "order_items");
  EXPECT_EQ(r[0].metin("hata_kod"), "23503");
  EXPECT_EQ(r[1].metin("op"), "PUT");
  const auto s = db->getAll("SELECT actor_user, tablo FROM senkron_red_sayac");
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0].metin("actor_user"), "u1");
  // Counter rows travel like any local write; inbox rows never do.
  int sayac = 0;
  while (auto i = siradakiIslem(*db)) {
    for (const auto& g : i->girdiler) {
      EXPECT_EQ(g.tablo, "senkron_red_sayac");
      ++sayac;
    }
    islemiTamamla(*db, i->no);
  }
  EXPECT_EQ(sayac, 2);
  // Without a session no counter is written; the inbox row still is.
  redleriYaz(*db, {{"red:99", GirdiTuru::DELETE, "tabs", "t9", std::nullopt, std::nullopt, "42501", "yetki"}}, std::nullopt);
  EXPECT_EQ(db->getAll("SELECT * FROM senkron_reddi").size(), 3u);
  EXPECT_EQ(db->getAll("SELECT * FROM senkron_red_sayac").size(), 2u);
}

TEST(Yukleme, PermanentCodes) {
  for (const char* k : {"22P02", "23505", "23503", "23514", "23502", "23P01", "42501", "P0001"}) EXPECT_TRUE(kaliciHataMi(k)) << k;
  for (const char* k : {"22023", "57014", "08006", "500"}) EXPECT_FALSE(kaliciHataMi(k)) << k;
  EXPECT_FALSE(kaliciHataMi(std::nullopt));
}

}  // namespace
}  // namespace tabvela::data
