#include "app/data/yerel/yukleme.h"

#include <gtest/gtest.h>

#include <deque>

#include "app/data/yerel/yerel_db.h"
#include "app/data/yerel/yukleyici.h"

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
  EXPECT_EQ(istekler[0].tur, RestTuru::EkleYoksay);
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

// A retry never puts an older state back: inserts leave an existing row
// alone, and what they find there tells a lost answer from a clash.
TEST(Yukleme, InsertsLeaveAnExistingRowAloneAndReadItBack) {
  RestSonucu tekrar = tamam(0);
  tekrar.tekrar = true;
  struct D { const char* ad; std::deque<RestSonucu> cevaplar; size_t istek; size_t red; };
  const D durumlar[] = {
      {"inserted", {tamam(1)}, 1, 0},
      {"refused", {hata("42501")}, 1, 1},
      {"the backend had applied this very request", {tekrar}, 1, 0},
      {"the row exists with other values (the kitchen moved on): a clash, never overwritten",
       {tamam(0), okuma(R"([{"id":"t1","durum":"kapali"}])")}, 2, 1},
      {"the row already holds the change: an earlier answer was lost",
       {tamam(0), okuma(R"([{"id":"t1","durum":"acik","acildi_at":"2026-12-15T12:00:00.000Z"}])")}, 2, 0},
  };
  for (const auto& d : durumlar) {
    YuklemeOturumu o({1, {put(1, "tabs", "t1", R"({"durum":"acik","acildi_at":"2026-12-15 12:00:00"})")}}, {}, "db1");
    const auto istekler = calistir(o, d.cevaplar);
    ASSERT_EQ(istekler.size(), d.istek) << d.ad;
    EXPECT_EQ(istekler[0].tur, RestTuru::EkleYoksay) << d.ad;
    EXPECT_EQ(istekler[0].anahtar, "db1:1:E") << d.ad;
    if (istekler.size() > 1) {
      EXPECT_EQ(istekler[1].tur, RestTuru::Oku) << d.ad;
      EXPECT_EQ(istekler[1].anahtar, "") << d.ad << ": reads carry no key";
    }
    EXPECT_TRUE(o.bitti()) << d.ad;
    ASSERT_EQ(o.redler().size(), d.red) << d.ad;
    if (d.red && istekler.size() > 1) EXPECT_EQ(o.redler()[0].kod, "23505") << d.ad;
  }
  // A batch that finds a row already there goes one by one; a replayed batch is done.
  YuklemeOturumu toplu({2, {put(4, "tabs", "t1", R"({"a":1})"), put(5, "tabs", "t2", R"({"a":1})")}}, {}, "db1");
  const auto t = calistir(toplu, {tamam(1), tamam(0), okuma(R"([{"id":"t1","a":1}])"), tamam(1)});
  ASSERT_EQ(t.size(), 4u);
  EXPECT_EQ(t[0].anahtar, "db1:4:T2");
  EXPECT_EQ(t[1].anahtar, "db1:4:E");
  EXPECT_EQ(t[3].anahtar, "db1:5:E");
  EXPECT_TRUE(toplu.bitti());
  EXPECT_TRUE(toplu.redler().empty());
  YuklemeOturumu yeniden({2, {put(4, "tabs", "t1", R"({"a":1})"), put(5, "tabs", "t2", R"({"a":1})")}}, {}, "db1");
  EXPECT_EQ(calistir(yeniden, {tekrar}).size(), 1u);
  EXPECT_TRUE(yeniden.bitti());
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
  EXPECT_EQ(b[0].tur, RestTuru::EkleYoksay);  // sent again from the start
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

// What stands between the till and the backend answers too: only the
// backend's own JSON answer completes a write.
TEST(Yukleme, OnlyTheBackendsJsonAnswerCountsAsSent) {
  struct D {
    const char* ad;
    int durum;
    const char* govde;
    bool basarili;
  };
  const D durumlar[] = {
      {"the rows written", 201, R"([{"id":"a1"}])", true},
      {"no row (an insert that left a row alone)", 200, "[]", true},
      {"a captive portal's page", 200, "<html><body>Wi-Fi girişi</body></html>", false},
      {"a proxy's empty answer", 204, "", false},
      {"a JSON object that is not the rows", 200, R"({"ok":true})", false},
      {"a redirect to the portal", 302, "", false},
  };
  for (const auto& d : durumlar) {
    const RestSonucu r = restSonucu(d.durum, d.govde);
    EXPECT_EQ(r.basarili, d.basarili) << d.ad;
    if (!d.basarili) EXPECT_FALSE(r.kod) << d.ad << ": never a refusal, only a passing failure";
  }

  // Through the driver: the portal's answer leaves the change queued.
  auto db = Veritabani::ac(":memory:");
  db->execute("INSERT INTO areas (id, business_id, ad) VALUES ('a1', 'b1', 'Salon')");
  for (const HttpYaniti& portal : {HttpYaniti{200, "<html>Giriş</html>"}, HttpYaniti{302, ""}}) {
    auto s = kuyruguYukle(*db, [&](const HttpIstegi&) { return ui::Soz<HttpYaniti>::hazir(portal); }, "u1", {});
    ASSERT_TRUE(s.bitti());
    EXPECT_TRUE(s.deger().durdu);
    EXPECT_EQ(bekleyenIslemSayisi(*db), 1);
  }
  auto s = kuyruguYukle(*db, [](const HttpIstegi&) { return ui::Soz<HttpYaniti>::hazir({201, R"([{"id":"a1"}])"}); }, "u1", {});
  EXPECT_EQ(s.deger().tamamlanan, 1);
  EXPECT_EQ(bekleyenIslemSayisi(*db), 0);
  EXPECT_TRUE(db->getAll("SELECT * FROM senkron_reddi").empty());
}

// One entry the backend will never take must not hold the queue: a 4xx with
// a database code is a refusal, everything that may pass is tried again.
TEST(Yukleme, A4xxWithADatabaseCodeIsARefusalWhatMayPassIsTriedAgain) {
  struct D {
    int durum;
    const char* kod;
    bool red;
  };
  const D durumlar[] = {
      {400, "42703", true},   // a column the backend does not have
      {400, "22001", true},   // a value too long
      {400, "22023", true},
      {404, "42P01", true},
      {409, "23505", true},
      {403, "42501", true},
      {400, "P0001", true},
      {500, "23505", true},   // a permanent code whatever the status
      {500, "XX000", false},
      {503, "53300", false},  // too many connections
      {504, "57014", false},  // cancelled on time-out
      {400, "40001", false},  // serialisation failure, whatever the status
      {408, "22023", false},
      {429, "22023", false},
      {401, "bad_jwt", false},
      {406, "PGRST116", false},
      {404, "not_found", false},
      {502, "", false},
  };
  for (const auto& d : durumlar) {
    const std::string govde = std::string(R"({"code":")") + d.kod + R"(","message":"m"})";
    EXPECT_EQ(reddedildiMi(restSonucu(d.durum, govde)), d.red) << d.durum << " " << d.kod;
    YuklemeOturumu o({1, {{1, GirdiTuru::PATCH, "tabs", "t1", std::string(R"({"a":1})")}}});
    calistir(o, {restSonucu(d.durum, govde)});
    EXPECT_EQ(o.durdu(), !d.red) << d.durum << " " << d.kod;
    EXPECT_EQ(o.redler().size(), d.red ? 1u : 0u) << d.durum << " " << d.kod;
  }
}

TEST(Yukleme, AnEntryWhoseBodyCannotBeBuiltGoesToTheInboxWithItsReason) {
  // The text as SQLite hands it over: a raw byte that starts a character
  // nothing completes.
  const std::string ham = std::string(R"({"ad":"Kahve )") + "\xC3" + R"(","fiyat":100})";
  const YuklemeIslemi islem{
      5,
      {put(1, "products", "p1", R"({"ad":"Çay","fiyat":100})"), {2, GirdiTuru::PUT, "products", "p2", ham},
       put(3, "products", "p3", R"({"ad":"Su","fiyat":100})"), {4, GirdiTuru::PATCH, "products", "p1", std::string("{bozuk")}}};
  YuklemeOturumu o(islem);
  const auto istekler = calistir(o, {tamam(1), tamam(1)});
  // The two good inserts go one by one around the bad one; the bad ones never go.
  ASSERT_EQ(istekler.size(), 2u);
  EXPECT_EQ(istekler[0].satirlarJson, R"([{"ad":"Çay","fiyat":100,"id":"p1"}])");
  EXPECT_EQ(istekler[1].satirlarJson, R"([{"ad":"Su","fiyat":100,"id":"p3"}])");
  EXPECT_TRUE(o.bitti());
  ASSERT_EQ(o.redler().size(), 2u);
  EXPECT_EQ(o.redler()[0].kayitId, "p2");
  EXPECT_EQ(o.redler()[0].kod, "22021");
  EXPECT_EQ(o.redler()[0].mesaj, "Gövde kurulamadı: metin geçerli UTF-8 değil.");
  EXPECT_EQ(o.redler()[0].veri, ham) << "the inbox keeps the data as it was";
  EXPECT_EQ(o.redler()[1].kod, "22P02");
}

TEST(Yukleme, APatchOrDeleteAppliedToNoRowIsARefusal) {
  for (GirdiTuru op : {GirdiTuru::PATCH, GirdiTuru::DELETE}) {
    const std::optional<std::string> veri = op == GirdiTuru::PATCH ? std::optional<std::string>(R"({"ad":"x"})") : std::nullopt;
    YuklemeOturumu yok({1, {{1, op, "tables_", "m1", veri}}});
    calistir(yok, {tamam(0)});
    EXPECT_TRUE(yok.bitti());
    ASSERT_EQ(yok.redler().size(), 1u) << girdiTuruAdi(op);
    EXPECT_EQ(yok.redler()[0].kod, YOK_KODU);
    YuklemeOturumu var({1, {{1, op, "tables_", "m1", veri}}});
    calistir(var, {tamam(1)});
    EXPECT_TRUE(var.bitti());
    EXPECT_TRUE(var.redler().empty()) << girdiTuruAdi(op);
  }
}

// After an upload the newer copy of the row wins: the one the backend
// answered with (written at position 7 of its change log), unless the stream
// has already brought the device past it; a copy held back while the change
// was pending never puts the screen back to before the change.
TEST(Yukleme, AfterTheUploadTheNewerOfHeldBackAndAnsweredRowIsKept) {
  struct Durum {
    const char* ad;
    std::optional<int> akis;    // the stream's position
    bool tutulan;               // a copy arrived while the change was pending
    const char* durum, *not_;   // the row afterwards
  };
  const Durum durumlar[] = {
      {"held copy older than the write", 5, true, "kapali", "sunucu"},
      {"held copy as new as the write", 7, true, "kapali", "mutfak"},
      {"no held copy, stream behind", 5, false, "kapali", "sunucu"},
      {"stream position unknown", std::nullopt, true, "kapali", "sunucu"},
  };
  for (const auto& d : durumlar) {
    auto db = Veritabani::ac(":memory:");
    db->yakalamadan([](Islem& t) { t.execute("INSERT INTO tabs (id, business_id, durum) VALUES ('t1', 'b1', 'acik')"); });
    db->execute("UPDATE tabs SET durum = 'kapali' WHERE id = 't1'");
    if (d.akis)
      db->yakalamadan([&](Islem& t) {
        t.execute("INSERT INTO _senkron_durumu (anahtar, deger) VALUES ('sira', ?)", {std::to_string(*d.akis)});
      });
    if (d.tutulan) {
      // Older than the write: still open; as new: closed and noted by the kitchen.
      const bool yeni = d.akis && *d.akis >= 7;
      indirilenleriUygula(*db, {{"tabs", "t1", std::string(R"({"id":"t1","business_id":"b1","durum":")") +
                                                     (yeni ? "kapali" : "acik") + R"(","not_":"mutfak"})"}});
    }
    const auto gonder = [](const HttpIstegi&) {
      HttpYaniti y{200, R"([{"id":"t1","business_id":"b1","durum":"kapali","not_":"sunucu"}])"};
      y.basliklar = {{"x-degisim-sira", "7"}};
      return ui::Soz<HttpYaniti>::hazir(y);
    };
    auto s = kuyruguYukle(*db, gonder, "u1", {});
    ASSERT_TRUE(s.bitti()) << d.ad;
    EXPECT_EQ(s.deger().tamamlanan, 1) << d.ad;
    const auto r = db->getAll("SELECT durum, not_ FROM tabs WHERE id = 't1'");
    EXPECT_EQ(r.at(0).metin("durum"), d.durum) << d.ad;
    EXPECT_EQ(r.at(0).metin("not_"), d.not_) << d.ad;
  }
}

// The inbox row, the counter row and the refused change's leaving the queue
// are one local transaction: a failure to record the refusal keeps the change.
TEST(Yukleme, ARefusalThatCannotBeRecordedKeepsItsChangeQueued) {
  auto db = Veritabani::ac(":memory:");
  db->execute("INSERT INTO tabs (id, business_id, durum) VALUES ('t1', 'b1', 'acik')");
  db->execute("INSERT INTO areas (id, business_id, ad) VALUES ('a1', 'b1', 'Salon')");
  auto gonder = [](const HttpIstegi& i) {
    if (i.yol.find("/tabs") != std::string::npos)
      return ui::Soz<HttpYaniti>::hazir({409, R"({"code":"23505","message":"duplicate key"})"});
    return ui::Soz<HttpYaniti>::hazir({201, R"([{"id":"a1"}])"});
  };
  // The inbox cannot be written (a full disk, say).
  db->yakalamadan([](Islem& t) {
    t.execute("CREATE TEMP TRIGGER dolu BEFORE INSERT ON senkron_reddi BEGIN SELECT RAISE(ABORT, 'disk dolu'); END");
  });
  std::vector<std::string> gunluk;
  auto s = kuyruguYukle(*db, gonder, "u1", [&](const std::string& m) { gunluk.push_back(m); });
  EXPECT_TRUE(s.deger().durdu);
  EXPECT_EQ(s.deger().tamamlanan, 0);
  EXPECT_EQ(bekleyenIslemSayisi(*db), 2) << "the refused bill is still queued, and the table behind it";
  EXPECT_TRUE(db->getAll("SELECT * FROM senkron_red_sayac").empty());
  EXPECT_EQ(gunluk.back().rfind("[Sync] ÖLÜ MEKTUP YAZILAMADI — değişiklik kuyrukta kalıyor:", 0), 0u);

  db->yakalamadan([](Islem& t) { t.execute("DROP TRIGGER dolu"); });
  s = kuyruguYukle(*db, gonder, "u1", {});
  EXPECT_FALSE(s.deger().durdu);
  EXPECT_EQ(db->getAll("SELECT * FROM senkron_reddi").size(), 1u);
  EXPECT_EQ(db->getAll("SELECT * FROM senkron_red_sayac").size(), 1u);
  EXPECT_EQ(bekleyenIslemSayisi(*db), 0) << "the counter row went up too";
}

// A refused change leaves the device: each of its rows goes back to the
// backend's copy (read back after the refusal), or leaves when the backend
// has none; the inbox keeps the change. A copy the stream held back stays;
// a read that may pass keeps the transaction queued.
TEST(Yukleme, ARefusedChangeGoesBackToTheBackendsStateOnTheDevice) {
  struct D {
    const char* ad;
    HttpYaniti okuma;   // the answer to the read-back of the refused row
    bool tutulan;       // the stream held a copy back meanwhile
    const char* ad_;    // the area's name afterwards (nullptr: gone)
    bool kuyrukta;      // the change is still queued
  };
  const D durumlar[] = {
      {"refused insert, the backend has no such row", {200, "[]"}, false, nullptr, false},
      {"refused update, reset to the backend's copy", {200, R"([{"id":"a1","business_id":"b1","ad":"Salon","sira":4}])"},
       false, "Salon", false},
      {"the stream's held copy wins", {200, R"([{"id":"a1","business_id":"b1","ad":"Salon"}])"}, true, "Bahçe", false},
      {"the read is refused too: left as it is", {403, R"({"code":"42501","message":"yetki yok"})"}, false, "Teras",
       false},
      {"the read fails for now: tried again later", {0, ""}, false, "Teras", true},
  };
  for (const auto& d : durumlar) {
    auto db = Veritabani::ac(":memory:");
    const bool ekleme = std::string(d.ad).rfind("refused insert", 0) == 0;
    if (ekleme) {
      db->execute("INSERT INTO areas (id, business_id, ad) VALUES ('a1', 'b1', 'Teras')");
    } else {
      db->yakalamadan([](Islem& t) { t.execute("INSERT INTO areas (id, business_id, ad, sira) VALUES ('a1', 'b1', 'Salon', 4)"); });
      db->execute("UPDATE areas SET ad = 'Teras' WHERE id = 'a1'");
    }
    if (d.tutulan) indirilenleriUygula(*db, {{"areas", "a1", std::string(R"({"id":"a1","business_id":"b1","ad":"Bahçe"})")}});
    std::vector<std::string> yollar;
    const auto gonder = [&](const HttpIstegi& i) {
      yollar.push_back(i.yontem + " " + i.yol.substr(0, i.yol.find('?')));
      if (i.yontem == "GET") return ui::Soz<HttpYaniti>::hazir(d.okuma);
      return ui::Soz<HttpYaniti>::hazir({400, R"({"code":"23514","message":"kural"})"});
    };
    auto s = kuyruguYukle(*db, gonder, "u1", {});
    ASSERT_TRUE(s.bitti()) << d.ad;
    // The refused write, its read-back (then, for an insert, the counter row).
    ASSERT_GE(yollar.size(), 2u) << d.ad;
    EXPECT_EQ(yollar[0], ekleme ? "POST /rest/v1/areas" : "PATCH /rest/v1/areas") << d.ad;
    EXPECT_EQ(yollar[1], "GET /rest/v1/areas") << d.ad;
    EXPECT_EQ(bekleyenIslemSayisi(*db) > 0 && s.deger().durdu, d.kuyrukta) << d.ad;
    const auto r = db->getAll("SELECT ad, sira FROM areas WHERE id = 'a1'");
    if (!d.ad_) {
      EXPECT_TRUE(r.empty()) << d.ad;
    } else {
      ASSERT_EQ(r.size(), 1u) << d.ad;
      EXPECT_EQ(r[0].metin("ad"), d.ad_) << d.ad;
    }
    const auto kutu = db->getAll("SELECT op, veri, hata_kod FROM senkron_reddi");
    ASSERT_EQ(kutu.size(), 1u) << d.ad << ": the inbox keeps the refused change";
    EXPECT_EQ(kutu[0].metin("op"), ekleme ? "PUT" : "PATCH") << d.ad;
    EXPECT_NE(kutu[0].metin("veri").value_or("").find("Teras"), std::string::npos) << d.ad;
  }
}

TEST(Yukleme, PermanentCodes) {
  for (const char* k : {"22P02", "23505", "23503", "23514", "23502", "23P01", "42501", "P0001"}) EXPECT_TRUE(kaliciHataMi(k)) << k;
  for (const char* k : {"22023", "57014", "08006", "500"}) EXPECT_FALSE(kaliciHataMi(k)) << k;
  EXPECT_FALSE(kaliciHataMi(std::nullopt));
}

}  // namespace
}  // namespace tabvela::data
