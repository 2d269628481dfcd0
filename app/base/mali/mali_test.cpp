// The fiscal rules both the till and the backend use.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/base/mali/durum.h"
#include "app/base/mali/fatura.h"
#include "app/base/mali/panel.h"
#include "app/base/mali/plan.h"

namespace tabvela::mali {
namespace {

// Events one second apart on document "d", in the order given; "tur|veri".
std::vector<Olay> olaylar(std::vector<std::string> turler, const std::string& belge = "d") {
  std::vector<Olay> o;
  int i = 0;
  for (const auto& t : turler) {
    const auto bol = t.find('|');
    // Seconds are padded to two digits, so event 7 gets "10:00:07"; a list must stay under 61
    // events to keep the seconds valid.
    const std::string zaman = "2026-01-01 10:00:" + std::string(i < 10 ? "0" : "") + std::to_string(i);
    // zaman was built before i++ runs here, so the id and the second share one number. An entry
    // without a bar has the empty object as its data.
    o.push_back({"e" + std::to_string(i++), t.substr(0, bol), zaman, bol == std::string::npos ? "{}" : t.substr(bol + 1), belge, ""});
  }
  return o;
}

// Each row folds a list of events into one state and checks the state, the lock, the anomalies and
// the source of the receipt. The later blocks check fields the table does not hold.
TEST(MaliDurum, FoldsEvents) {
  struct Durum {
    const char* ad;
    std::vector<std::string> turler;
    const char* durum;
    bool kilitli;
    std::vector<std::string> anomaliler;
    std::string fisKaynak;  // empty: no receipt
  };
  // Rows are best read in pairs. Two receipts in a row raise cift_fis, but with a cancel between
  // them the second is an ordinary receipt. A receipt on a deleted basket leaves the state at
  // silindi, gives no receipt and is reported as an anomaly. A decision takes away
  // iptal_karar_bekliyor and leaves the unrelated eksik_sepet standing.
  const Durum durumlar[] = {
      {"a second receipt", {"sepet_gonderildi", "kilitlendi", "tamamlandi", "tamamlandi"}, "tamamlandi", false, {"cift_fis"}, "okc"},
      {"the register's receipt after a hand sale", {"elle_satildi", R"(tamamlandi|{"fis_no": 12})"}, "tamamlandi", false,
       {"elle_sonrasi_webhook"}, "okc"},
      {"a hand sale matched", {"elle_satildi", R"(manuel_eslendi|{"fis_no": "7"})"}, "eslendi", false, {}, "manuel"},
      {"a match stays against a later receipt", {"manuel_eslendi", "tamamlandi"}, "eslendi", false, {"elle_sonrasi_webhook"},
       "manuel"},
      {"a new receipt after a cancel", {"sepet_gonderildi", "tamamlandi", "iptal_edildi", "tamamlandi"}, "tamamlandi", false, {},
       "okc"},
      {"a match after a cancel", {"tamamlandi", "iptal_edildi", "manuel_eslendi"}, "eslendi", false, {}, "manuel"},
      {"a deleted basket stays deleted", {"sepet_gonderildi", "sepet_silindi", "sepet_gonderildi"}, "silindi", false, {}, ""},
      {"a receipt on a deleted basket", {"sepet_silindi", "tamamlandi"}, "silindi", false, {"silindikten_sonra_webhook"}, ""},
      {"locked", {"sepet_gonderildi", "kilitlendi"}, "acik", true, {}, ""},
      {"given up", {"sepet_gonderildi", "kilitlendi", "vazgecildi"}, "acik", false, {}, ""},
      {"an error, then sent again", {"sepet_hata", "sepet_gonderildi"}, "acik", false, {}, ""},
      {"a hand sale ignores later sends", {"elle_satildi", "sepet_gonderildi", "sepet_hata"}, "elle", false, {}, ""},
      {"a decision clears its anomaly", {R"(anomali|{"alt_tur": "iptal_karar_bekliyor"})", R"(anomali|{"alt_tur": "eksik_sepet"})",
                                         R"(iptal_karari|{"secim": "yeniden_kes"})"},
       "sepet_yok", false, {"eksik_sepet"}, ""},
      {"an anomaly without its kind", {"anomali"}, "sepet_yok", false, {"bilinmeyen"}, ""},
  };
  for (const auto& d : durumlar) {
    const auto r = maliDurum(olaylar(d.turler));
    EXPECT_EQ(r.durum, d.durum) << d.ad;
    EXPECT_EQ(r.kilitli, d.kilitli) << d.ad;
    EXPECT_EQ(r.anomaliler, d.anomaliler) << d.ad;
    EXPECT_EQ(r.fis ? r.fis->kaynak : "", d.fisKaynak) << d.ad;
  }
  // A receipt number stored as the JSON number 12 and a z_no stored as text both come out as text.
  const auto fis = maliDurum(olaylar({R"(tamamlandi|{"fis_no": 12, "z_no": "58", "okc_uuid": "u", "tarih": "t"})"})).fis;
  EXPECT_EQ(fis, (Fis{"12", "58", "u", "t", "okc"}));
  // An error event without a class folds to "bilinmeyen", and that class must still have a text
  // for the cashier.
  const auto hata = maliDurum(olaylar({"sepet_hata"}));
  EXPECT_EQ(hata.sonHata, "bilinmeyen");
  EXPECT_EQ(hataAciklamasi(*hata.sonHata), "ÖKC'ye gönderilemedi. Sistem kendiliğinden yeniden deneyecek.");
  const auto karar = maliDurum(olaylar({R"(iptal_karari|{"secim": "satis_olmadi", "nusha_geri_alindi": false})"}));
  EXPECT_EQ(karar.iptalKarari, "satis_olmadi");
  EXPECT_EQ(karar.iptalNushaAlindi, false);
}

// Stored fiscal JSON from another device may be anything: a value nested
// deeper than the readers take (here 300,000 arrays, in an object, once as
// JSON and once as the JSON text in a string) reads as no data, without a
// recursive copy that would take the till down.
TEST(MaliDurum, DeepStoredJsonReadsAsNoData) {
  // About 600,000 characters, below MALI_JSON_EN_UZUN_METIN (1,048,576), so it is the depth limit
  // of 64 that refuses it. fis_no stands ahead of the deep part: an empty number below shows that
  // the whole text was refused, not read up to the bad place.
  const std::string derin = R"({"fis_no": "9", "x": )" + std::string(300'000, '[') + std::string(300'000, ']') + "}";
  // json(derin) makes a string value and parses nothing; dump() then adds the quotes and escapes
  // of the second encoding.
  const std::string metinde = nlohmann::json(derin).dump();
  for (const std::string& veri : {derin, metinde}) {
    // The kind of an event lies outside its data, so the receipt still counts and the anomaly is
    // still listed, without its details.
    const BelgeDurumu d = maliDurum(olaylar({"sepet_gonderildi", "tamamlandi|" + veri, "anomali|" + veri}));
    EXPECT_EQ(d.durum, "tamamlandi");
    // ASSERT ends the test here when there is no receipt, since the next line dereferences it.
    ASSERT_TRUE(d.fis.has_value());
    EXPECT_EQ(d.fis->fisNo, "") << "its fields are not read";
    EXPECT_EQ(d.anomaliler, std::vector<std::string>{"bilinmeyen"});
    EXPECT_EQ(veriAlani(veri, "fis_no"), "");
    EXPECT_EQ(veriSayisi(veri, "fis_no"), std::nullopt);
    EXPECT_FALSE(planCoz(veri).has_value());
    EXPECT_FALSE(faturaTalebiCoz(veri).has_value());
    // Here the event is readable and the version is not: the document folds to tamamlandi, the
    // missing surum_no picks version 1, and its unreadable scope text adds nothing.
    EXPECT_TRUE(fislenmisKapsam({{"d", 1, false}}, olaylar({"tamamlandi|{}"}), {{"d", 1, 100, veri}}).empty());
  }
  // A value within the limits still reads, once as JSON or as text in a string.
  EXPECT_EQ(veriAlani(nlohmann::json(R"({"fis_no": "9"})").dump(), "fis_no"), "9");
}

// Order matters to the fold, so this checks both keys of the sort: the instant first, then the id.
TEST(MaliDurum, OrdersByTimeAcrossFormatsThenId) {
  // Equal times fall back to the id; twice-encoded data is read.
  const auto r = maliDurum({{"b", "sepet_hata", "t", "\"{\\\"sinif\\\": \\\"yetki\\\"}\"", "d", ""},
                            {"a", "sepet_gonderildi", "t", "{}", "d", ""}});
  // "a" (sent) must fold before "b" (error) although it is passed second. In the order passed, the
  // later send would have cleared the error and the state would be "acik".
  EXPECT_EQ(r.durum, "hata");
  EXPECT_EQ(r.sonHata, "yetki");
  // The backend's stamp (with "T", microseconds and a zone) and a device's
  // (seconds, no zone) of the same moment order by the instant, not the text.
  const auto s = siralanmis({{"1", "tamamlandi", "2026-01-01 10:00:01", "{}", "d", ""},
                             {"2", "sepet_gonderildi", "2026-01-01T10:00:00.900001+00:00", "{}", "d", ""},
                             {"3", "kilitlendi", "2026-01-01T10:00:00.900002Z", "{}", "d", ""}});
  // As plain text "2026-01-01 10:00:01" would come first, because a space sorts below "T"; by
  // instant it is last. The other two are one microsecond apart, so fractions must not be cut to
  // milliseconds.
  EXPECT_EQ(s[0].id, "2");
  EXPECT_EQ(s[1].id, "3");
  EXPECT_EQ(s[2].id, "1");
  EXPECT_TRUE(bittiMi({.durum = "elle"}));
}

// Each row runs the whole path from events to panel and checks the tone, the title and whether the
// basket on the register is current.
TEST(MaliPanel, StatesOfTheWaitingPanel) {
  struct Durum {
    const char* ad;
    std::vector<std::string> turler;
    int64_t odenen;
    bool kalemPlani;
    const char* ton;
    const char* baslik;
    bool guncel;
  };
  // Net 10,000; version 1 totals 10,000, version 2 4,000.
  const Durum durumlar[] = {
      {"nothing yet", {}, 0, false, "bekliyor", "ÖKC'ye gönderiliyor", false},
      {"ready", {R"(sepet_gonderildi|{"surum_no": 1})"}, 0, false, "hazir", "ÖKC'de hazır", true},
      {"the bill changed since", {R"(sepet_gonderildi|{"surum_no": 1})"}, 2000, false, "uyari", "ÖKC sepeti güncel değil", false},
      {"an item plan is current whatever the rest", {R"(sepet_gonderildi|{"surum_no": 2})"}, 0, true, "hazir", "ÖKC'de hazır", true},
      {"locked", {R"(sepet_gonderildi|{"surum_no": 1})", "kilitlendi"}, 0, false, "bekliyor", "Kasiyer ÖKC'de ödeme alıyor", true},
      {"failed", {R"(sepet_hata|{"sinif": "kisim_yok"})"}, 0, false, "hata", "ÖKC'ye gönderilemedi", false},
      {"a receipt with a rest", {R"(sepet_gonderildi|{"surum_no": 2})", "tamamlandi"}, 4000, false, "uyari", "Fiş kesildi, kalan var",
       false},
      {"paid in full", {R"(sepet_gonderildi|{"surum_no": 1})", "tamamlandi"}, 10000, false, "tamam", "Fiş kesildi", false},
      {"cancelled on the register", {"tamamlandi", "iptal_edildi"}, 0, false, "uyari", "Fiş cihazda iptal edildi", false},
      {"sold by hand", {"elle_satildi"}, 10000, false, "uyari", "ÖKC'de elle satıldı", false},
      {"deleted", {R"(sepet_gonderildi|{"surum_no": 1})", "sepet_silindi"}, 0, false, "bekliyor", "ÖKC'ye gönderiliyor", false},
  };
  // The higher version stands first, so a lookup that took the first row instead of the named
  // number would fail the rows for version 1.
  const std::vector<Surum> surumler = {{"d", 2, 4000, "[]"}, {"d", 1, 10000, "[]"}};
  for (const auto& d : durumlar) {
    // The row without events also gets no document, which leaves the panel without any state.
    const std::vector<Belge> belgeler = d.turler.empty() ? std::vector<Belge>{} : std::vector<Belge>{{"d", 1, true}};
    const auto p = odemePaneliDurumu(belgeler, olaylar(d.turler), surumler, 10000, d.odenen, d.kalemPlani);
    EXPECT_EQ(p.ton, d.ton) << d.ad;
    EXPECT_EQ(p.baslik, d.baslik) << d.ad;
    EXPECT_EQ(p.guncel, d.guncel) << d.ad;
  }
  // The event claims a total of 1 while version 2 holds 4,000, so the result shows which of the
  // two was used.
  const auto kalem = odemePaneliDurumu({{"d", 1, false}}, olaylar({R"(sepet_gonderildi|{"surum_no": 2, "toplam": 1})"}), surumler,
                                       10000, 0, true);
  EXPECT_EQ(kalem.beklenen, 4000) << "the version's total, not the event's";
  // rfind with position 0 tests for a prefix: the text must be the one that asks for payment on
  // the register.
  EXPECT_EQ(kalem.metin.rfind("Ödemeyi", 0), 0u);
}

TEST(MaliPanel, GenerationsAndHandSaleTarget) {
  // Generation 1 was cancelled; the user's event of generation 2 waits for
  // its document; the old document's events stay out.
  const std::vector<Belge> bir = {{"d1", 1, false}};
  auto e = olaylar({"tamamlandi", "iptal_edildi"}, "d1");
  auto p = odemePaneliDurumu(bir, e, {}, 5000, 0, false);
  // The cancelled document is finished, so a hand sale goes to no existing id and to generation 1
  // + 1 = 2.
  EXPECT_EQ(p.elleBelgeId, std::nullopt) << "a new document";
  EXPECT_EQ(p.elleNesil, 2);
  auto ikinci = olaylar({R"(sepet_gonderildi|{"toplam": 5000})"}, "d2");
  // The lambda appends to a copy, so e keeps only the events of d1. Both lists start at the same
  // second with id e0; the document id is what keeps them apart.
  p = odemePaneliDurumu({{"d1", 1, false}, {"d2", 2, false}}, [&] { auto v = e; v.push_back(ikinci[0]); return v; }(), {}, 5000, 0,
                        false);
  EXPECT_EQ(p.durum->durum, "acik") << "only the current generation's events count";
  EXPECT_EQ(p.elleBelgeId, "d2");
  // With no versions given, the total of 5,000 in the event is compared with the rest of 5,000.
  EXPECT_TRUE(p.guncel) << "no version known: the event's total";
  // "yeni" is in no document list below, so the event is matched by its nesil of 1.
  const auto bekleyen = olaylar({R"(elle_satildi|{"tab_id": "t", "nesil": 1})"}, "yeni");
  p = odemePaneliDurumu({}, bekleyen, {}, 5000, 5000, false);
  EXPECT_EQ(p.durum->durum, "elle") << "a hand sale before its document arrived";
  // Document d1 is known but has no events here; the waiting event shares its generation 1 and is
  // counted as its own.
  EXPECT_EQ(odemePaneliDurumu(bir, bekleyen, {}, 5000, 0, false).durum->durum, "elle");
}

// One document for each case: a named version, no named version, a cancelled receipt and a version
// that does not exist.
TEST(MaliPanel, CoveredScope) {
  const std::vector<Belge> belgeler = {{"a", 1, false}, {"b", 2, false}, {"c", 3, false}, {"d", 4, false}};
  std::vector<Olay> e;
  for (auto& o : olaylar({R"(tamamlandi|{"surum_no": 1})"}, "a")) e.push_back(o);
  for (auto& o : olaylar({"manuel_eslendi"}, "b")) e.push_back(o);  // no version named: the highest
  for (auto& o : olaylar({"tamamlandi", "iptal_edildi"}, "c")) e.push_back(o);
  for (auto& o : olaylar({R"(tamamlandi|{"surum_no": 3})"}, "d")) e.push_back(o);  // an unknown version adds nothing
  // Version 2 of "a" would add g9 if the highest version were taken in place of the named one.
  // Version 2 of "b" is encoded twice and must be opened again.
  const std::vector<Surum> s = {{"a", 1, 0, R"(["g1", "kalem:x"])"}, {"a", 2, 0, R"(["g9"])"},
                                {"b", 1, 0, R"(["kalem:y"])"},       {"b", 2, 0, R"("[\"kalemk:z:1\"]")"},
                                {"c", 1, 0, R"(["kalem:w"])"},       {"d", 1, 0, "{}"}};
  // Scopes follow the order of belgeler. "c" is missing because its receipt was cancelled, "d"
  // because version 3 is not in the list.
  EXPECT_EQ(fislenmisKapsam(belgeler, e, s), (std::vector<std::string>{"g1", "kalem:x", "kalemk:z:1"}));
}

TEST(MaliPlan, ReadWriteAndBasketRows) {
  // The second row names itself by kalem_id and gives no quantity, which reads as 1; a null firma
  // reads as none.
  const auto p = planCoz(R"({"tip": 3, "firma": null, "yontem_id": "y", "kalemler": [{"id": "a", "miktar": 0.5}, {"kalem_id": "b"}]})");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->tip, 3);
  EXPECT_EQ(p->kalemler->size(), 2u);
  // The plan survives writing and reading although kalem_id is written back as id. It has no
  // tutar, which planYaz would round.
  EXPECT_EQ(planCoz(planYaz(*p)), p);
  EXPECT_FALSE(planCoz("[1]"));
  EXPECT_TRUE(planCoz(R"({"tip": null})")->tumKalan());

  using tahsilat::HesapKalemi;
  // 30,000 + 2 × 5,000 + a complimentary row last; 10 % bill discount.
  const std::vector<HesapKalemi> satirlar = {{"a", std::nullopt, 30000, 1, false, {}, 10},
                                             {"b", std::nullopt, 5000, 2, false, {}, 10},
                                             {"c", std::nullopt, 1000, 1, true, {}, 10}};
  // Gross is 30,000 + 2 × 5,000 = 40,000, and 10 % off leaves 36,000; the complimentary row adds
  // nothing.
  const auto hesap = tahsilat::hesapDurumu(satirlar, "yuzde", 10, {});
  struct Durum {
    const char* ad;
    OdemePlani plan;
    int64_t hedef;
    std::vector<std::string> kapsanan;
  };
  // One piece of b costs 5,000 × 36,000 / 40,000 = 4,500, and the unknown row "yok" is dropped.
  // The complimentary row c is covered when the whole rest is sold, but gets no share when an
  // amount is spread. The amount of 1e12 is held to the rest of 36,000 and split 3 to 1.
  const Durum durumlar[] = {
      {"the whole rest", {}, 36000, {"kalem:a", "kalem:b", "kalem:c"}},
      {"chosen rows at the discounted share", {.kalemler = std::vector<tahsilat::Secilen>{{"b", 1}, {"yok", 1}}}, 4500, {"kalemk:b:1"}},
      {"an amount spread, the last paying row takes the rounding", {.tutar = 10001}, 10001, {"kalemt:a:7501", "kalemt:b:2500"}},
      {"an amount above the rest", {.tutar = 1e12}, 36000, {"kalemt:a:27000", "kalemt:b:9000"}},
  };
  for (const auto& d : durumlar) {
    const auto s = sepetSecimi(satirlar, hesap, {}, d.plan);
    EXPECT_EQ(s.hedef, d.hedef) << d.ad;
    EXPECT_EQ(s.kapsanan, d.kapsanan) << d.ad;
  }
  // Without a discount the 40,000 paid settles the bill, so no scope may be claimed even though
  // rows were passed.
  EXPECT_TRUE(sepetSecimi(satirlar, tahsilat::hesapDurumu(satirlar, "", 0, {40000}), {}, {}).kapsanan.empty());
}

// Covers the edge of the threshold, the change of year, a day before the first row, and what a
// stored request must hold.
TEST(MaliFatura, ThresholdAndRequest) {
  struct Esik {
    int64_t tutar;
    const char* gun;
    bool gerekir;
  };
  // The exact threshold needs no invoice and 1 more does. 1,100,000 is above the 2025 row but
  // below the 1,200,000 of 2026, and a day in 2024 falls back to the first row.
  for (const auto& e : {Esik{990'000, "2025-06-01", false}, Esik{990'001, "2025-06-01", true},
                        Esik{1'100'000, "2026-02-01", false}, Esik{990'001, "2024-03-01", true}})
    EXPECT_EQ(faturaGerekir(e.tutar, e.gun), e.gerekir) << e.tutar << " " << e.gun;
  EXPECT_EQ(faturaTalebiCoz(R"({"belge_turu": 9006, "vkn_tckn": " 12345678901 ", "unvan": " Örnek ", "seri_no": "A1"})"),
            (FaturaTalebi{9006, "12345678901", "Örnek", "A1"}));
  // In order: an unknown kind, a tax number of 9 digits, a title of spaces, text that is not JSON,
  // and JSON that is not an object.
  for (const char* bozuk : {R"({"belge_turu": 9008, "vkn_tckn": "1234567890", "unvan": "Ö", "seri_no": "A"})",
                            R"({"belge_turu": 9007, "vkn_tckn": "123456789", "unvan": "Ö", "seri_no": "A"})",
                            R"({"belge_turu": 9007, "vkn_tckn": "1234567890", "unvan": "  ", "seri_no": "A"})", "", "null"})
    EXPECT_FALSE(faturaTalebiCoz(bozuk)) << bozuk;
  // The title has 121 characters and is written whole; reading cuts it. The first 100 are one byte
  // each, so size() can stand for the count.
  const auto uzun = faturaTalebiCoz(faturaTalebiYaz({9007, "1234567890", std::string(120, 'x') + "ş", "A"}));
  EXPECT_EQ(uzun->unvan.size(), 100u);
  // This text is 11 characters long, so the length passes and the inner space, which trimming
  // leaves, is what refuses it.
  EXPECT_FALSE(vknTcknGecerli("12345 67890"));
}

}  // namespace
}  // namespace tabvela::mali
