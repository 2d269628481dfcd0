// An order profile that reprices the unpaid lines: the backend takes the
// prices from the profile's list, never from the caller, and leaves alone
// every line that must keep its price; a bill with a live payment is refused.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "server/src/rpc/test_uyelik.h"

namespace tabvela::sunucu::rpc {
namespace {
using json = nlohmann::json;
using namespace test;

// The rows are seeded and read back over t_.yonetici(), while the call under test goes through rpc
// with the token of x_, so the expected prices come from the tables and not from what the caller
// was told.
class ProfilFiyat : public ::testing::Test {
 protected:
  void SetUp() override {
    // GTEST_SKIP returns from SetUp, so none of the seeding below runs without a database, and
    // gtest then leaves out the test body too.
    if (!t_.hazir()) GTEST_SKIP() << "TABVELA_TEST_DATABASE_URL ayarlı değil";
    a_ = t_.kaydol("a@ornek.co", "A");
    x_ = t_.kaydol("x@ornek.co", "X");
    b_ = a_.isletme;
    grupEkle(t_, b_, "g-x", "salon", "{}", "{}");
    uyeEkle(t_, b_, x_.id, "garson", "g-x");
    // p-acik differs from the others by its price type 'acik'. It has an entry in the list all the
    // same, so its line staying at 5000 comes from the type and not from a missing list price.
    y().calistir("INSERT INTO products (id, business_id, ad, fiyat, fiyat_tipi, aktif) VALUES"
                 " ('p-cay', $1, 'Çay', 3000, 'sabit', 1), ('p-su', $1, 'Su', 1500, 'sabit', 1),"
                 " ('p-acik', $1, 'Açık', 5000, 'acik', 1), ('p-kola', $1, 'Kola', 4000, 'sabit', 1)",
                 {b_});
    // p-su is left out on purpose of the cases: its line must fall back to the product's own 1500.
    // p-kola is listed at 4500, above its own 4000, which is what tells a plain profile from a
    // happy hour.
    y().calistir("INSERT INTO fiyat_listesi_kalem (id, business_id, liste_id, product_id, fiyat) VALUES"
                 " ('f1', $1, 'L', 'p-cay', 2000), ('f2', $1, 'L', 'p-acik', 1000), ('f3', $1, 'L', 'p-kola', 4500)",
                 {b_});
    // All three profiles point at the same list L, so any difference in outcome comes from tip or
    // from odenmemis_kalemlere, which is 0 for 'elle' alone.
    y().calistir("INSERT INTO order_profilleri (id, business_id, ad, tip, fiyat_listesi_id, odenmemis_kalemlere, aktif)"
                 " VALUES ('op', $1, 'Liste', 'genel', 'L', 1, 1), ('hh', $1, 'Happy', 'happyhour', 'L', 1, 1),"
                 " ('elle', $1, 'Elle', 'genel', 'L', 0, 1)",
                 {b_});
  }
  db::Baglanti& y() { return t_.yonetici(); }
  // A fresh open bill whose lines each show one reason to keep or take the price.
  void tabvela() {
    y().calistir("DELETE FROM payments WHERE business_id = $1", {b_});
    // fiyatlar() joins every line of the business, so lines left from an earlier case would show
    // up in the compared string. Payments go as well, because a live one makes the call refuse.
    y().calistir("DELETE FROM order_items WHERE business_id = $1", {b_});
    y().calistir("DELETE FROM tabs WHERE business_id = $1", {b_});
    y().calistir("INSERT INTO tabs (id, business_id, durum) VALUES ('t1', $1, 'acik')", {b_});
    // 'listesiz' starts at 1200, away from its product's 1500, so that going back to the own price
    // is visible. The lines on p-cay that must keep 3000 have a list price of 2000, so a wrongly
    // repriced one would show.
    y().calistir(
        "INSERT INTO order_items (id, business_id, tab_id, product_id, birim_fiyat, miktar, ikram, iskonto_kurus, durum,"
        " modifier_parent_id, combo_parent_id, combo_ad) VALUES"
        " ('duz', $1, 't1', 'p-cay', 3000, 1, 0, 0, 'yeni', NULL, NULL, NULL),"
        " ('listesiz', $1, 't1', 'p-su', 1200, 1, 0, 0, 'yeni', NULL, NULL, NULL),"
        " ('pahali', $1, 't1', 'p-kola', 4000, 1, 0, 0, 'yeni', NULL, NULL, NULL),"
        " ('ikram', $1, 't1', 'p-cay', 3000, 1, 1, 0, 'yeni', NULL, NULL, NULL),"
        " ('indirimli', $1, 't1', 'p-cay', 3000, 1, 0, 300, 'yeni', NULL, NULL, NULL),"
        " ('secenek', $1, 't1', 'p-cay', 3000, 1, 0, 0, 'yeni', 'duz', NULL, NULL),"
        " ('kombo', $1, 't1', 'p-cay', 3000, 1, 0, 0, 'yeni', NULL, 'bas', 'Menü'),"
        " ('acik', $1, 't1', 'p-acik', 5000, 1, 0, 0, 'yeni', NULL, NULL, NULL),"
        " ('iptal', $1, 't1', 'p-cay', 3000, 1, 0, 0, 'iptal', NULL, NULL, NULL)",
        {b_});
  }
  // One string sorted by id lets a single comparison cover the changed lines and the untouched
  // ones, cancelled lines included.
  std::string fiyatlar() {
    const auto r = y().calistir("SELECT string_agg(id || '=' || birim_fiyat, ' ' ORDER BY id) FROM order_items"
                                " WHERE business_id = $1", {b_});
    return r.metin(0, 0);
  }
  // Runs as the waiter x_ and sends just the two ids, so there is no price in the request that the
  // backend could take over.
  http::Yanit cek(const std::string& profil, const std::string& tab = "t1") {
    return rpc(t_, "web_kalem_fiyatlarini_profile_cek", {{"p_tab_id", tab}, {"p_profil_id", profil}}, x_.erisim);
  }
  http::TestIstemci t_;
  http::TestKullanici a_, x_;
  std::string b_;
};

// With 'op' the changes are duz 3000 to 2000, listesiz 1200 to 1500 and pahali 4000 to 4500: -1000
// + 300 + 500 = -200 over three lines. With 'hh' pahali stays, which leaves -1000 + 300 = -700
// over two. So listesiz still rises to its product's own 1500 under a happy hour; what is held
// back is a list price above the product's own.
TEST_F(ProfilFiyat, RepricesOnlyTheLinesThatMayChange) {
  struct Durum {
    const char* ad;
    const char* profil;
    const char* sonuc;  // the answer: the number of lines changed
    const char* fiyatlar;
    const char* kayit;  // the audit entry: reason, lines, change of the gross ("" for none)
  } durumlar[] = {
      {"the list's prices; a product without an item goes back to its own", "op", "3",
       "acik=5000 duz=2000 ikram=3000 indirimli=3000 iptal=3000 kombo=3000 listesiz=1500 pahali=4500 secenek=3000",
       "Liste:3 kalem:-200"},
      {"a happy hour never raises a price", "hh", "2",
       "acik=5000 duz=2000 ikram=3000 indirimli=3000 iptal=3000 kombo=3000 listesiz=1500 pahali=4000 secenek=3000",
       "Happy:2 kalem:-700"},
      {"a profile that does not reprice changes nothing", "elle", "0",
       "acik=5000 duz=3000 ikram=3000 indirimli=3000 iptal=3000 kombo=3000 listesiz=1200 pahali=4000 secenek=3000", ""},
  };
  for (const auto& d : durumlar) {
    tabvela();
    // The audit log is append-only: the entries are counted before and after.
    auto kayitlar = [&] {
      return y().calistir("SELECT count(*) FROM islem_log WHERE business_id = $1 AND islem_tipi = 'profil_fiyat'", {b_})
          .metin(0, 0);
    };
    const std::string once = kayitlar();
    const auto r = cek(d.profil);
    ASSERT_EQ(kod(r), "") << d.ad << ": " << r.govde;
    EXPECT_EQ(r.govde, d.sonuc) << d.ad;
    EXPECT_EQ(fiyatlar(), d.fiyatlar) << d.ad;
    // An empty kayit means that no entry may be added, so a call that changes nothing must leave
    // the log alone as well.
    EXPECT_EQ(std::stoi(kayitlar()) - std::stoi(once), *d.kayit ? 1 : 0) << d.ad;
    if (!*d.kayit) continue;
    // The newest entry is read as one text, such as "Liste:3 kalem:-200:t1:true"; the last part
    // says that the actor is the waiter who called. In SQL a NULL in any of the joined columns
    // would make the whole text NULL and fail the comparison.
    const auto k = y().calistir("SELECT sebep || ':' || yeni_deger || ':' || tutar || ':' || tab_id || ':' ||"
                                " (actor_user = $2) FROM islem_log WHERE business_id = $1 AND islem_tipi = 'profil_fiyat'"
                                " ORDER BY created_at DESC, id DESC LIMIT 1",
                                {b_, x_.id});
    EXPECT_EQ(k.metin(0, 0), std::string(d.kayit) + ":t1:true") << d.ad;
  }
}

TEST_F(ProfilFiyat, APaidBillAndAnotherBusinessAreRefused) {
  tabvela();
  // A payment of 1000 covers just part of the bill, and that is already enough for the refusal.
  y().calistir("INSERT INTO payments (id, business_id, tab_id, tutar, yontem) VALUES ('o1', $1, 't1', 1000, 'nakit')", {b_});
  const auto odenmis = cek("op");
  EXPECT_EQ(kod(odenmis), "P0001");
  EXPECT_EQ(mesaj(odenmis), "Ödeme alınmış tabvelada kalem fiyatları profile göre değiştirilmez.");
  EXPECT_EQ(fiyatlar(), "acik=5000 duz=3000 ikram=3000 indirimli=3000 iptal=3000 kombo=3000 listesiz=1200 pahali=4000 secenek=3000");
  // The payment voided: the bill counts as unpaid again.
  y().calistir("INSERT INTO payments (id, business_id, tab_id, tutar, yontem, iptal_of) VALUES"
               " ('o2', $1, 't1', -1000, 'nakit', 'o1')", {b_});
  // A void is a second row with the negated amount and iptal_of naming the first, so o1 stays in
  // the table: 1000 - 1000 = 0.
  EXPECT_EQ(kod(cek("op")), "");
  // The first 19 characters are "acik=5000 duz=2000 ", enough to show that the repricing took
  // place this time; the closing space makes sure that the price ends there.
  EXPECT_EQ(fiyatlar().substr(0, 19), "acik=5000 duz=2000 ");

  // Someone else's bill is not found, whatever its id.
  auto z = t_.kaydol("z@ornek.co", "Z");
  // The bill and the profile both exist, but for another business. The expected message is about
  // the bill, the same text a caller would get for an id that is nowhere.
  const auto baska = rpc(t_, "web_kalem_fiyatlarini_profile_cek", {{"p_tab_id", "t1"}, {"p_profil_id", "op"}}, z.erisim);
  EXPECT_EQ(mesaj(baska), "Tabvela bulunamadı.");
}

}  // namespace
}  // namespace tabvela::sunucu::rpc
