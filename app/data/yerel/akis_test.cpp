/*
 * Checks the path from streamed text to stored rows in stages: cutting chunks into lines, reading
 * a line into a variant, applying a batch, and running a whole chunk. Reader cases are compared
 * through a compact text summary, while the database cases use in-memory databases and look at
 * rows, token and upload queue. The difference between captured writes (`execute`,
 * `writeTransaction`) and uncaptured ones (`yakalamadan`) decides in several tests whether a row
 * counts as having unsent changes.
 */
#include "app/data/yerel/akis.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "app/data/sema.h"

#include "app/data/yerel/kuyruk.h"

namespace tabvela::data {
namespace {

TEST(SatirBolucu, LinesAcrossChunksAndAPartialTail) {
  SatirBolucu b;
  EXPECT_TRUE(b.ekle("{\"tur\":").empty());
  // The first newline completes the heartbeat begun in the previous chunk; `{"a"` stays buffered
  // and is finished by the next call.
  EXPECT_EQ(b.ekle("\"nabiz\"}\n{\"a\"").size(), 1u);
  // Four pieces arrive here: the rest of the `a` line, a blank line that is dropped, the `b` line,
  // and a tail without a newline that is not returned.
  const auto s = b.ekle(":1}\n\n{\"b\":2}\n{\"kesik");
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0], "{\"a\":1}");
  EXPECT_EQ(s[1], "{\"b\":2}");
}

TEST(AkisSatiri, KindsAndBadLines) {
  EXPECT_TRUE(std::holds_alternative<AkisNabzi>(*akisSatiriOku(R"({"tur":"nabiz"})")));
  const auto h = akisSatiriOku(R"({"tur":"hata","code":"bad_jwt","message":"oturum bitti"})");
  EXPECT_EQ(std::get<AkisHatasi>(*h).kod, "bad_jwt");
  // The first three are refused while parsing, since a line must be a JSON object. The last two
  // parse well but are refused afterwards: one has an unknown kind, the other is a batch without a
  // token.
  for (const char* kotu : {"", "değil json", "[]", R"({"tur":"bilinmeyen"})", R"({"tur":"parti"})"})
    EXPECT_FALSE(akisSatiriOku(kotu).has_value()) << kotu;
}

// A read line in a short form: the batch's token, whether the copy is
// complete, the businesses left, then each row as table:id with its set
// columns, a row of an unknown table with its text, a deletion as -table:id.
std::string ozet(const std::optional<AkisSatiri>& s) {
  if (!s) return "yok";
  if (std::holds_alternative<AkisNabzi>(*s)) return "nabiz";
  if (const auto* h = std::get_if<AkisHatasi>(&*s)) return "hata " + h->kod + " " + h->mesaj;
  const auto& p = std::get<AkisPartisi>(*s);
  std::ostringstream o;
  o << p.kontrol << (p.hazir ? " hazir" : "");
  if (p.sira) o << " @" << *p.sira;
  for (const auto& b : p.isletmeSil) o << " -" << b;
  for (const auto& r : p.satirlar) {
    // A deletion carries neither text nor values. A written row of a known table has at least its
    // id among the values, so a row with nothing but an id is not mistaken for one.
    if (!r.satirJson && r.degerler.empty()) {
      o << " -" << r.tablo << ":" << r.id;
      continue;
    }
    o << " " << r.tablo << ":" << r.id;
    if (r.satirJson) o << *r.satirJson;
    const Tablo* t = tabloBul(r.tablo);
    // Slot 0 holds the id, so value `i` belongs to column `i - 1`. Columns print in schema order,
    // whatever their order in the line, and the loop is skipped for a table the schema lacks.
    for (size_t i = 1; t && i < r.degerler.size(); ++i)
      std::visit([&](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        // An explicit null and a column absent from the line are both monostate, so the summary
        // shows neither.
        if constexpr (!std::is_same_v<T, std::monostate>) o << "," << t->kolonlar[i - 1].ad << "=" << v;
      }, r.degerler[i]);
  }
  return o.str();
}

// The reader takes the parser's events without building a tree; it must give
// what the tree gave for every shape a line can take.
TEST(AkisSatiri, ReadsEveryShapeAsTheTreeDid) {
  struct Durum {
    const char* ad;
    std::string satir, beklenen;
  };
  // The less obvious results follow from clearing. `"hazir":1` after `true` turns the flag off
  // because 1 is not a boolean, and `"zones":5` removes the rows already read for that table. A
  // row is judged by its last id: `"c"` then 2 is dropped, 2 then `"d"` is kept. In the error line
  // with odd members both texts end up empty, which leaves `hata` followed by two spaces.
  const std::vector<Durum> durumlar = {
      {"keys in any order, writes before deletions",
       R"({"sil":{"tabs":["x"]},"yaz":{"tabs":[{"durum":"acik","id":"a"}]},"kontrol":"k","tur":"parti"})",
       "k tabs:a,durum=acik -tabs:x"},
      {"tables in name order", R"({"tur":"parti","kontrol":"k","yaz":{"tabs":[{"id":"t"}],"businesses":[{"id":"b"}]}})",
       "k businesses:b tabs:t"},
      {"a repeated key keeps its last value",
       R"({"tur":"nabiz","kontrol":"k1","tur":"parti","kontrol":"k2","hazir":true,"hazir":1})", "k2"},
      {"a repeated table replaces its rows",
       R"({"tur":"parti","kontrol":"k","yaz":{"tabs":[{"id":"a"}],"tabs":[{"id":"b"}],"zones":[{"id":"z"}],"zones":5}})",
       "k tabs:b"},
      {"rows without a text id are left out",
       R"({"tur":"parti","kontrol":"k","yaz":{"tabs":[{"id":1},{"durum":"x"},{"id":"c","id":2},{"id":2,"id":"d"},)"
       R"({"id":{"a":"e"}},7,[{"id":"f"}]]}})",
       "k tabs:d"},
      {"a table unknown here keeps its row text",
       R"({"tur":"parti","kontrol":"k","yaz":{"bilinmez":[{"z":1,"id":"u","a":[1,{"y":2,"x":null}]},{"id":3}]}})",
       R"(k bilinmez:u{"a":[1,{"x":null,"y":2}],"id":"u","z":1})"},
      {"nested values as the tree prints them, unknown columns dropped",
       R"({"tur":"parti","kontrol":"k","yaz":{"tabs":[{"id":"a","fatura_talebi":{"b":1,"a":2,"b":[3]},)"
       R"("yok_kolon":{"q":1},"yok2":[1],"kisi_sayisi":2.5,"okc_bahsis":-3,"deleted_at":false}]}})",
       R"(k tabs:a,fatura_talebi={"a":2,"b":[3]},deleted_at=0,kisi_sayisi=2.5,okc_bahsis=-3)"},
      {"escapes", R"({"tur":"parti","kontrol":"k\"1","yaz":{"tabs":[{"id":"a\\b","durum":"\u00e7\ud83d\ude00\n"}]}})",
       "k\"1 tabs:a\\b,durum=ç😀\n"},
      {"businesses left: only texts",
       R"({"tur":"parti","kontrol":"k","hazir":true,"isletme_sil":["b1",2,null,{"a":"b"},["b3"],"b4"]})", "k hazir -b1 -b4"},
      {"deletions: only texts", R"({"tur":"parti","kontrol":"k","sil":{"tabs":["a",1,["b"],{"c":"d"}],"zones":{"x":"y"}}})",
       "k -tabs:a"},
      {"the stream's position: an integer only", R"({"tur":"parti","kontrol":"k","sira":42})", "k @42"},
      {"a position that is no integer", R"({"tur":"parti","kontrol":"k","sira":"42"})", "k"},
      {"wrong kinds for the batch's parts", R"({"tur":"parti","kontrol":"k","yaz":[1],"sil":"x","isletme_sil":{}})", "k"},
      {"a later non-text value clears the token", R"({"tur":"parti","kontrol":"k","kontrol":null})", "yok"},
      {"error line", R"({"message":"oturum bitti","tur":"hata","code":"bad_jwt"})", "hata bad_jwt oturum bitti"},
      {"error line with odd members", R"({"tur":"hata","code":5,"message":["x"]})", "hata  "},
      {"heartbeat", R"({"tur":"nabiz","x":[{"y":1}]})", "nabiz"},
      {"not an object", R"("parti")", "yok"},
      {"an array", R"([{"tur":"nabiz"}])", "yok"},
      {"trailing text", R"({"tur":"nabiz"} x)", "yok"},
      {"cut short", R"({"tur":"parti","kontrol":"k","yaz":{"tabs":[{"id":"a")", "yok"},
      {"kind not a text", R"({"tur":{"parti":1},"kontrol":"k"})", "yok"},
  };
  for (const auto& d : durumlar) EXPECT_EQ(ozet(akisSatiriOku(d.satir)), d.beklenen) << d.ad;
}

TEST(AkisPartisi, AppliesWithItsTokenInOneTransaction) {
  auto db = Veritabani::ac(":memory:");
  // The seed rows must not be captured: with queue entries they would survive the removal below,
  // and the later check for an empty queue would fail.
  db->yakalamadan([](Islem& t) {
    t.execute("INSERT INTO tabs (id, business_id) VALUES ('eski', 'b2'), ('sil', 'b1')");
    t.execute("INSERT INTO businesses (id, ad) VALUES ('b2', 'Eski')");
  });
  EXPECT_EQ(sonKontrol(*db), std::nullopt);
  // One batch exercises each kind of change: `eski` goes with its business `b2`, `sil` goes
  // through the deletion list, and `t1` and `b1` are written. That is why a single bill and a
  // single business remain.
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
  // The value arrived as a JSON string whose content happens to be JSON; it is stored as that
  // content, without another layer of quotes.
  EXPECT_EQ(t[0].metin("okc_odeme_plani"), R"({"a":1})");
  EXPECT_EQ(t[0].sayi("kisi_sayisi"), 2);
  EXPECT_EQ(db->getAll("SELECT ad FROM businesses")[0].metin("ad"), "Lokanta");
  EXPECT_EQ(sonKontrol(*db), "k-1");
  EXPECT_TRUE(senkronHazir(*db));
  EXPECT_FALSE(siradakiIslem(*db));  // downloads are never uploaded back

  // A batch that fails to apply leaves neither rows nor its token behind.
  db->yakalamadan([](Islem& t) {
    // Any insert into `products` now aborts, which makes the next batch fail in the middle of its
    // transaction.
    t.execute("CREATE TRIGGER _test_bozuk BEFORE INSERT ON products BEGIN SELECT RAISE(ABORT, 'disk dolu'); END");
  });
  const auto ikinci = akisSatiriOku(
      R"({"tur":"parti","kontrol":"k-2","yaz":{"tabs":[{"id":"t2","business_id":"b1"}],"products":[{"id":"u1"}]}})");
  EXPECT_THROW(partiyiUygula(*db, std::get<AkisPartisi>(*ikinci)), YerelHata);
  // The token is written after the rows in the same transaction, so the failure leaves `k-1`, and
  // the stream would resume from before the failed batch.
  EXPECT_EQ(sonKontrol(*db), "k-1");
  EXPECT_EQ(db->getAll("SELECT id FROM tabs").size(), 1u);
}


// The stream's rows are read once and bound as values; what lands in the
// table must be exactly what the JSON text path (json_extract) stores. (A
// nested object is kept with its keys in name order, as it always was.)
TEST(AkisPartisi, ValuesReadFromTheStreamAreStoredAsTheJsonPathStoresThem) {
  // The row gathers values that are easy to store differently: escaped quotes, a negative number,
  // an integer too large for 64 signed bits, a nested object, an empty array, null, both booleans,
  // a fraction, and `tutar_yok`, which the table does not have.
  const char* satir =
      R"({"id":"t1","business_id":"b1","durum":"açık \"tırnak\"","kisi_sayisi":4,"iskonto_deger":-25,)"
      R"("okc_bahsis":18446744073709551615,"fatura_talebi":{"satirlar":[1,2.5,null,true],"vkn":"123"},)"
      R"("okc_odeme_plani":[],"acildi_at":null,"kapandi_at":true,"deleted_at":false,"tutar_yok":7,)"
      R"("iskonto_kalem_toplam":12.75})";
  // The same row goes into two databases, once as values bound by the stream reader and once as
  // JSON text, so that the results can be compared column by column.
  auto akistan = Veritabani::ac(":memory:"), jsondan = Veritabani::ac(":memory:");
  const auto p = akisSatiriOku(std::string(R"({"tur":"parti","kontrol":"k","yaz":{"tabs":[)") + satir + "]}}");
  partiyiUygula(*akistan, std::get<AkisPartisi>(*p));
  indirilenleriUygula(*jsondan, {{"tabs", "t1", satir}});
  // `typeof` adds the storage class to the comparison. The reader turns 18446744073709551615 into
  // a double because it exceeds INT64_MAX, and the text path must end with the same class.
  const std::string sql = "SELECT *, typeof(okc_bahsis) AS b, typeof(iskonto_kalem_toplam) AS k FROM tabs";
  const auto a = akistan->getAll(sql), j = jsondan->getAll(sql);
  ASSERT_EQ(a.size(), 1u);
  ASSERT_EQ(j.size(), 1u);
  // Equal column lists make the comparison by position below meaningful.
  EXPECT_EQ(a[0].kolonlar(), j[0].kolonlar());
  for (size_t i = 0; i < a[0].kolonlar().size(); ++i)
    EXPECT_EQ(a[0].degerler()[i], j[0].degerler()[i]) << a[0].kolonlar()[i];
  EXPECT_EQ(a[0].metin("fatura_talebi"), R"({"satirlar":[1,2.5,null,true],"vkn":"123"})");
}

TEST(AkisPartisi, ARowWithPendingChangesWaitsWithItsValuesUntilTheyLeave) {
  auto db = Veritabani::ac(":memory:");
  // A plain `execute` is captured, so `t1` has an upload waiting when the batch arrives.
  db->execute("INSERT INTO tabs (id, business_id, durum) VALUES ('t1', 'b1', 'acik')");
  const auto p = akisSatiriOku(
      R"({"tur":"parti","kontrol":"k","yaz":{"tabs":[{"id":"t1","business_id":"b1","durum":"kapali",)"
      R"("fatura_talebi":{"a":[1]},"kisi_sayisi":3}]}})");
  partiyiUygula(*db, std::get<AkisPartisi>(*p));
  EXPECT_EQ(db->getAll("SELECT durum FROM tabs")[0].metin("durum"), "acik") << "the local change is not overwritten";
  // Completing the upload removes what held the download back, and the deferred row is then
  // applied. The checks below also show that nested JSON and numbers survive the wait unchanged.
  islemiTamamla(*db, siradakiIslem(*db)->no);
  const auto r = db->getAll("SELECT durum, fatura_talebi, kisi_sayisi FROM tabs");
  EXPECT_EQ(r[0].metin("durum"), "kapali");
  EXPECT_EQ(r[0].metin("fatura_talebi"), R"({"a":[1]})");
  EXPECT_EQ(r[0].sayi("kisi_sayisi"), 3);
}

// Leaving a business drops its rows, but not one whose change is still on
// its way: it stays on screen until sent, then goes too.
TEST(AkisPartisi, LeavingABusinessKeepsRowsWithUnsentChangesUntilTheyLeave) {
  auto db = Veritabani::ac(":memory:");
  // These rows have no queue entry, so `gitti` can be removed at once.
  db->yakalamadan([](Islem& t) {
    t.execute("INSERT INTO businesses (id, ad) VALUES ('b2', 'Eski')");
    t.execute("INSERT INTO tabs (id, business_id) VALUES ('gitti', 'b2'), ('kalan', 'b1')");
  });
  // Both writes are captured in one transaction and leave together: completing a single operation
  // below releases `k1` as well as `b2`.
  db->writeTransaction([](Islem& t) {
    t.execute("INSERT INTO order_items (id, business_id, tab_id, urun_ad) VALUES ('k1', 'b2', 'gitti', 'Çay')");
    t.execute("UPDATE businesses SET ad = 'Yeni' WHERE id = 'b2'");
  });
  const auto p = akisSatiriOku(R"({"tur":"parti","kontrol":"k","isletme_sil":["b2"]})");
  partiyiUygula(*db, std::get<AkisPartisi>(*p));
  // Tables are read in a fixed order, so the expected lists go business, bill, order item.
  const auto kalanlar = [&] {
    std::vector<std::string> o;
    for (const char* sql : {"SELECT id FROM businesses", "SELECT id FROM tabs", "SELECT id FROM order_items"})
      for (const auto& r : db->getAll(sql)) o.push_back(*r.metin("id"));
    return o;
  };
  // `b2` and `k1` stay for their unsent changes, and `kalan` belongs to another business. `gitti`
  // is gone although `k1` still refers to it: each row is judged by its own queue entries, not by
  // those of rows pointing to it.
  EXPECT_EQ(kalanlar(), (std::vector<std::string>{"b2", "kalan", "k1"}));
  islemiTamamla(*db, siradakiIslem(*db)->no);
  EXPECT_EQ(kalanlar(), (std::vector<std::string>{"kalan"}));
}

// One chunk often carries several batches: they commit together with the
// last token, and a line that is no batch first sees the ones before it.
TEST(AkisParcasi, BatchesOfAChunkCommitTogetherInStreamOrder) {
  auto db = Veritabani::ac(":memory:");
  int bildirim = 0;
  // The listener counts notifications, which the test uses as its count of commits.
  db->dinle([&](const std::set<std::string>&) { ++bildirim; });
  // `ek` is placed before the closing brace, so a case can add further members such as a deletion
  // list.
  const auto parti = [](int n, const char* ek = "") {
    return std::string(R"({"tur":"parti","kontrol":"k-)") + std::to_string(n) + R"(","yaz":{"tabs":[{"id":"t)" +
           std::to_string(n) + R"(","durum":"acik"}]})" + ek + "}\n";
  };
  SatirBolucu b;
  std::vector<std::string> digerleri;
  const auto diger = [&](const AkisSatiri& s) {
    digerleri.push_back(std::holds_alternative<AkisNabzi>(s) ? "nabiz" : "hata");
    // The name is pushed before this check, so size 1 means the heartbeat. By then batch 2 has
    // deleted `t1`, leaving just `t2`; at the error line batch 3 has added `t3`, which makes two.
    EXPECT_EQ(db->getAll("SELECT id FROM tabs").size(), digerleri.size() == 1 ? 1u : 2u);
    // Returning false for the error ends the chunk, so batch 4 is not reached.
    return !std::holds_alternative<AkisHatasi>(s);
  };
  // The heartbeat splits batches 1 and 2 from batch 3, and the error line splits 3 from 4. The
  // unfinished object at the end has no newline and stays in the splitter.
  const std::string parca = parti(1) + parti(2, R"(,"sil":{"tabs":["t1"]})") + R"({"tur":"nabiz"})" "\n" + parti(3) +
                            R"({"tur":"hata","code":"x","message":"y"})" "\n" + parti(4) + "{\"tur\":";
  const auto r = parcayiIsle(*db, b, parca, diger);
  EXPECT_EQ(r.parti, 3);
  EXPECT_EQ(r.satir, 4);  // three writes and one deletion
  EXPECT_EQ(digerleri, (std::vector<std::string>{"nabiz", "hata"}));
  EXPECT_EQ(bildirim, 2) << "batches 1–2 in one commit, batch 3 in another";
  // The token is that of the last batch applied, not of the last one present in the chunk.
  EXPECT_EQ(sonKontrol(*db), "k-3");
  EXPECT_EQ(db->getAll("SELECT id FROM tabs ORDER BY id").size(), 2u);  // t2, t3; t1 deleted, t4 never applied
}

}  // namespace
}  // namespace tabvela::data
