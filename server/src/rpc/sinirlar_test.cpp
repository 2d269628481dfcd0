// What a hostile member can send straight to the backend, past the till's
// screens: discounts above the member's ceiling on inserts and through a
// procedure, amounts, quantities and times no restaurant writes, and lists
// long enough to keep the backend busy. Each is refused with a clear answer
// (never a 500) and leaves nothing behind; the till's own writes still pass.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "server/src/rpc/test_uyelik.h"

namespace tabvela::sunucu::rpc {
namespace {
using json = nlohmann::json;
using namespace test;

// Owner `a`, member `x` (a waiter with the keys of taking orders, payments
// and discounts and a 10 % ceiling), an open bill t1 with one line k1 of
// 40,000 kuruş.
class Sinirlar : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!t_.hazir()) GTEST_SKIP() << "TABVELA_TEST_DATABASE_URL ayarlı değil";
    a_ = t_.kaydol("a@ornek.co", "A");
    x_ = t_.kaydol("x@ornek.co", "X");
    b_ = a_.isletme;
    grupEkle(t_, b_, "g-x", "salon", "{}", "{}");
    uye_ = uyeEkle(t_, b_, x_.id, "garson", "g-x");
    ver(R"({"iskonto": true, "odeme_al": true, "kalem_geri_al": true})", 10);
    y().calistir("INSERT INTO tabs (id, business_id, durum, iskonto_deger) VALUES ('t1', $1, 'acik', 0)", {b_});
    y().calistir("INSERT INTO order_items (id, business_id, tab_id, urun_ad, birim_fiyat, miktar, ikram, durum)"
                 " VALUES ('k1', $1, 't1', 'Kebap', 40000, 1, 0, 'teslim')",
                 {b_});
  }
  db::Baglanti& y() { return t_.yonetici(); }
  void ver(const char* yetkiler, std::optional<int64_t> tavan) {
    y().calistir("UPDATE business_members SET yetkiler = $2, iskonto_limit_yuzde = $3 WHERE id = $1",
                 {uye_, belki(yetkiler), tavan ? std::optional<std::string>(std::to_string(*tavan)) : std::nullopt});
  }
  std::string tek(const std::string& sql) {
    auto r = y().calistir(sql);
    return r.satirSayisi() && r.deger(0, 0) ? *r.deger(0, 0) : "";
  }
  // The till's upload of a new row: an insert that leaves an existing one alone.
  http::Yanit ekle(const std::string& tablo, json satir, const std::string& erisim = "") {
    satir["business_id"] = b_;
    return t_.istek("POST", "/rest/v1/" + tablo, satir.dump(), erisim.empty() ? x_.erisim : erisim,
                    "resolution=ignore-duplicates");
  }
  // A body as raw text, for numbers a JSON library would not print.
  http::Yanit hamEkle(const std::string& tablo, const std::string& govde) {
    return t_.istek("POST", "/rest/v1/" + tablo, govde, a_.erisim, "resolution=ignore-duplicates");
  }
  http::Yanit yama(const std::string& tablo, const std::string& id, const json& d) {
    return t_.istek("PATCH", "/rest/v1/" + tablo + "?id=eq." + id, d.dump(), x_.erisim);
  }
  json kalem(const std::string& id, int64_t iskonto) {
    return {{"id", id}, {"tab_id", "t1"}, {"urun_ad", "Kebap"}, {"birim_fiyat", 40000}, {"miktar", 1},
            {"durum", "yeni"}, {"iskonto_kurus", iskonto}};
  }

  struct Vaka {
    const char* ad;
    std::function<http::Yanit()> yap;
    const char* kod;      // "" when the write is the till's own and must pass
    const char* mesaj = nullptr;
  };
  // Every case gets its code and, where given, its message; a refused one
  // leaves the change log as it was.
  void dene(const std::vector<Vaka>& vakalar) {
    for (const auto& v : vakalar) {
      const auto once = tek("SELECT count(*) FROM degisiklikler");
      const auto r = v.yap();
      EXPECT_LT(r.durum, 500) << v.ad << ": " << r.govde;
      EXPECT_EQ(kod(r), v.kod) << v.ad << ": " << r.govde;
      if (v.mesaj) EXPECT_EQ(mesaj(r), v.mesaj) << v.ad;
      if (*v.kod) EXPECT_EQ(tek("SELECT count(*) FROM degisiklikler"), once) << v.ad << ": a refused write left a change";
    }
  }

  http::TestIstemci t_;
  http::TestKullanici a_, x_;
  std::string b_, uye_;
};

TEST_F(Sinirlar, DiscountCeilingsHoldOnInsertsAndOnAChangeOfKind) {
  // A bill discounted by someone else with a 50-kuruş amount.
  y().calistir("INSERT INTO tabs (id, business_id, durum, iskonto_tip, iskonto_deger) VALUES ('t2', $1, 'acik', 'tutar', 50)",
               {b_});
  y().calistir("INSERT INTO order_items (id, business_id, tab_id, urun_ad, birim_fiyat, miktar, ikram, durum)"
               " VALUES ('k2', $1, 't2', 'Kebap', 40000, 1, 0, 'teslim')",
               {b_});
  // A line a manager discounted by half, which the member's till re-uploads.
  y().calistir("UPDATE order_items SET iskonto_kurus = 20000 WHERE id = 'k2'");
  const char* tavan = "Bu indirim %10 sınırının üstünde. Yöneticiye danış.";
  auto tab = [&](const std::string& id, const char* tip, int64_t deger) {
    return [=, this] {
      return ekle("tabs", {{"id", id}, {"durum", "acik"}, {"iskonto_tip", tip}, {"iskonto_deger", deger}});
    };
  };
  dene({
      {"a line uploaded with a discount equal to its price", [&] { return ekle("order_items", kalem("n1", 40000)); },
       "42501", tavan},
      {"a line uploaded above the ceiling", [&] { return ekle("order_items", kalem("n2", 4001)); }, "42501"},
      {"a line uploaded with a negative discount", [&] { return ekle("order_items", kalem("n3", -100)); }, "22023"},
      {"a line uploaded at the ceiling", [&] { return ekle("order_items", kalem("n4", 4000)); }, ""},
      {"the re-upload of a line discounted beyond the ceiling by a manager",
       [&] {
         json k = kalem("k2", 20000);
         k["tab_id"] = "t2";
         return ekle("order_items", k);
       },
       ""},
      {"a bill inserted with 100 %", tab("n5", "yuzde", 100), "42501", tavan},
      {"a bill inserted with 11 %", tab("n6", "yuzde", 11), "42501"},
      {"a bill inserted with an amount and no lines", tab("n7", "tutar", 100), "22023"},
      {"a bill inserted with 10 %", tab("n8", "yuzde", 10), ""},
      {"50 kuruş made 50 % by its kind alone", [&] { return yama("tabs", "t2", {{"iskonto_tip", "yuzde"}}); }, "42501"},
  });
  // Without the key, a change of the kind alone is refused as a change of the value is.
  ver(R"({"odeme_al": true})", std::nullopt);
  dene({
      {"the kind alone without the key", [&] { return yama("tabs", "t2", {{"iskonto_tip", "yuzde"}}); }, "42501",
       "Bu işlem için \"İndirim\" yetkisi gerekir."},
  });
  // Without a ceiling the whole amount is the most.
  ver(R"({"iskonto": true})", std::nullopt);
  dene({
      {"101 % without a ceiling", tab("n9", "yuzde", 101), "22023", "İndirim oranı %100'ü aşamaz."},
      {"100 % without a ceiling", tab("n10", "yuzde", 100), ""},
      {"more than the line without a ceiling", [&] { return ekle("order_items", kalem("n11", 40001)); }, "22023",
       "İndirim kalemin tutarını aşamaz: Kebap"},
  });
}

TEST_F(Sinirlar, TheLineDiscountProcedureCountsEachLineOnce) {
  y().calistir("INSERT INTO order_items (id, business_id, tab_id, urun_ad, birim_fiyat, miktar, ikram, durum)"
               " VALUES ('su', $1, 't1', 'Su', 1000, 1, 0, 'teslim')",
               {b_});
  auto indirim = [&](json kalemler) {
    return [=, this] { return rpc(t_, "web_kalem_iskonto", {{"p_tab_id", "t1"}, {"p_kalemler", kalemler}}, x_.erisim); };
  };
  // Listed ten times, the 40,000 line lent its base nine times over to a
  // 100 % discount on the water.
  json tekrarli = json::array({{{"id", "su"}, {"iskonto", 1000}}});
  for (int i = 0; i < 9; ++i) tekrarli.push_back({{"id", "k1"}, {"iskonto", 0}});
  dene({
      {"one line listed ten times", indirim(tekrarli), "22023", "Bir kalem listede yalnız bir kez yer alabilir."},
      {"the water alone at 100 %", indirim({{{"id", "su"}, {"iskonto", 1000}}}), "42501"},
      {"the water at the ceiling", indirim({{{"id", "su"}, {"iskonto", 100}}}), ""},
  });
  EXPECT_EQ(tek("SELECT iskonto_kurus FROM order_items WHERE id = 'su'"), "100");
}

TEST_F(Sinirlar, AmountsQuantitiesTimesAndListsHaveBounds) {
  const char* tutarSiniri = "Tutar sınırın dışında (tutar): bir tutar en çok 1.000.000.000,00 TL (10^11 kuruş) olabilir.";
  const char* miktarSiniri = "Miktar sınırın dışında: bir kalemin miktarı 0,001 ile 100000 arasında olmalı.";
  int n = 0;
  auto odeme = [&](const std::string& tutar) {
    return [=, this, &n] {
      return hamEkle("payments", R"({"id":"p)" + std::to_string(++n) + R"(","business_id":")" + b_ +
                                     R"(","tab_id":"t1","yontem":"nakit","tutar":)" + tutar + "}");
    };
  };
  auto miktar = [&](const std::string& m, const char* iadeOf = nullptr) {
    return [=, this, &n] {
      return hamEkle("order_items", R"({"id":"q)" + std::to_string(++n) + R"(","business_id":")" + b_ +
                                        R"(","tab_id":"t1","urun_ad":"Çay","birim_fiyat":1000,"durum":"teslim")" +
                                        (iadeOf ? std::string(R"(,"iade_of":")") + iadeOf + "\"" : "") +
                                        R"(,"miktar":)" + m + "}");
    };
  };
  auto satir = [&](const std::string& tablo, json s) { return [=, this] { return ekle(tablo, s, a_.erisim); }; };
  dene({
      {"a payment of the largest bigint", odeme("9223372036854775807"), "22023", tutarSiniri},
      {"a payment just above the bound", odeme("100000000001"), "22023"},
      {"a payment beyond a bigint", odeme("9223372036854775808"), "22003"},
      {"a payment beyond a double", odeme("1e400"), "22P02"},
      {"a payment with a fraction", odeme("1.5"), "22P02"},
      {"a price above the bound", satir("order_items", {{"id", "f1"}, {"tab_id", "t1"}, {"birim_fiyat", -100000000001}}),
       "22023"},
      {"a drawer entry above the bound", satir("kasa_hareketleri", {{"id", "h1"}, {"tip", "giris"}, {"tutar", 200000000000}}),
       "22023"},
      {"an expense below the bound", satir("giderler", {{"id", "g1"}, {"tutar", -200000000000}}), "22023"},
      {"a quantity of NaN", miktar("\"NaN\""), "22023", miktarSiniri},
      {"a quantity of infinity", miktar("\"Infinity\""), "22023"},
      {"a quantity of minus infinity", miktar("\"-Infinity\"", "k1"), "22023"},
      {"a quantity of 1e308", miktar("1e308"), "22023"},
      {"a quantity beyond a double", miktar("1e400"), "22P02"},
      {"a quantity of 5e-324", miktar("5e-324"), "22023"},
      {"a quantity of 0", miktar("0"), "22023"},
      {"a negative quantity outside a refund", miktar("-1"), "22023",
       "Miktar eksi olamaz: eksi miktar yalnız iade kalemlerinde olur."},
      {"half a portion", miktar("0.5"), ""},
      {"a sales period from minus infinity", satir("satis_donemleri", {{"id", "d1"}, {"acildi_at", "-infinity"}}),
       "22023", "Zaman sonlu olmalı (acildi_at): \"infinity\" bir tarih değil."},
      {"a bill opened at infinity", satir("tabs", {{"id", "t9"}, {"durum", "acik"}, {"acildi_at", "infinity"}}), "22023"},
      {"a payment at infinity",
       satir("payments", {{"id", "p-z"}, {"tab_id", "t1"}, {"yontem", "nakit"}, {"tutar", 100}, {"created_at", "infinity"}}),
       "22023"},
      {"a sales period of today", satir("satis_donemleri", {{"id", "d2"}, {"acildi_at", "2026-12-18T08:00:00Z"}}), ""},
  });
  // A change to a stored row is judged on what it changes.
  y().betikCalistir("SET session_replication_role = replica; UPDATE order_items SET miktar = 0 WHERE id = 'k1';"
                    " SET session_replication_role = DEFAULT");
  dene({
      {"an edit of a row stored before the bounds", [&] { return yama("order_items", "k1", {{"not_", "acı"}}); }, ""},
      {"a time made infinite", [&] { return yama("tabs", "t1", {{"on_hesap_at", "infinity"}}); }, "22023"},
  });

  json ids = json::array();
  for (int i = 0; i < 200000; ++i) ids.push_back("u" + std::to_string(i));
  auto cagir = [&](const std::string& ad, json govde) {
    return [=, this] { return rpc(t_, ad, govde, a_.erisim); };
  };
  dene({
      {"200,000 ids", cagir("urun_arsivle", {{"p_ids", ids}}), "22023", "Bir listede en çok 10000 öğe olabilir: p_ids"},
      {"200,000 ids as JSON text", cagir("urun_arsivle", {{"p_ids", ids.dump()}}), "22023"},
      {"a list within the bound", cagir("urun_arsivle", {{"p_ids", json::array({"u1", "u2"})}}), ""},
  });
  const auto r = t_.istek("POST", "/rest/v1/rpc/urun_arsivle", R"({"p_ids": [1e400]})", a_.erisim);
  EXPECT_EQ(r.durum, 400) << r.govde;
}

}  // namespace
}  // namespace tabvela::sunucu::rpc
