// The sales reports against a real tabvela-sunucu: one day of bills with
// bill discounts (one above its gross), complimentary and cancelled lines,
// a refund, tips, two VAT rates and guests; the dashboard, the sales
// performance, every axis of the breakdown and the hourly report must give
// the same turnover to the kuruş. Also what the procedures refuse.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/base/para.h"
#include "app/base/rapor/kirilim.h"
#include "app/base/tarih.h"
#include "app/data/cevrimici/sunucu_satirlari.h"
#include "app/data/hub/sorgu_zaman.h"
#include "app/data/rapor/rapor_okumalari.h"
#include "app/data/sunucu/test_sunucu.h"
#include "app/screens/ayarlar/kullanici_test_destek.h"
#include "server/src/rpc/test_uyelik.h"

namespace tabvela::screens::rapor {
namespace {

using ayarlar::test::Sayfa;
using json = nlohmann::json;
namespace r = tabvela::rapor;

// Turnover of the day, by hand: b1 56,666 gross (Köfte 2 × 250,00 at 10 %,
// Ayran 2 × 33,33 at 20 %; a complimentary Ayran apart) less 10 % = 566,67
// → 509,99; b2 250,00 less 19,99 = 230,01; b3 3 × 33,33 = 99,99 (a
// cancelled Köfte apart); b4 250,00 less 300,00 capped = 0.
constexpr int64_t CIRO = 50999 + 23001 + 9999 + 0;

// Seeds one day of bills per test and calls the report procedures over HTTP with a chosen access
// token. a_ owns the business under test, b_ a neighbouring one whose sales must not leak in.
// cagir() returns raw JSON for refusals; satirlar() turns the same answer into rows for the app's
// own readers.
class Raporlar : public ::testing::Test {
 protected:
  void SetUp() override {
    // Without a test database the test is skipped, not failed.
    if (!s_.hazir()) GTEST_SKIP() << "TABVELA_TEST_DATABASE_URL ayarlı değil";
    // Registration comes first because every insert below needs the business id, and the bills
    // also need the owner's user id. The login lets the pages drawn later act as the owner.
    a_ = s_.t().kaydol("sahip@ornek.co", "Çınar Kafe");
    ASSERT_TRUE(ayarlar::test::girisYap("sahip@ornek.co"));
    const auto gun = base::gunBasi(base::simdi());
    // Clock time of the seeded day as UTC text: saat(12, 10) is 730 minutes after the day's start.
    auto saat = [&](int h, int m) { return base::dateUtcMetin(gun + (h * 60 + m) * 60'000LL); };
    sql("INSERT INTO areas (id, business_id, ad) VALUES ('s1', $1, 'Salon'), ('s2', $1, 'Bahçe')");
    sql("INSERT INTO tables_ (id, business_id, area_id, ad) VALUES ('m1', $1, 's1', 'Masa 1'), ('m2', $1, 's2', 'Bahçe 1')");
    sql("INSERT INTO muhasebe_gruplari (id, business_id, ad) VALUES ('g1', $1, 'Yiyecek'), ('g2', $1, 'İçecek')");
    sql("INSERT INTO istatistik_kategorileri (id, business_id, ad, sira) VALUES ('k1', $1, 'Sıcaklık', 0)");
    // The two values of k1 are reached by different routes: p1 is linked to 'd1' directly, while
    // p2 has no link of its own and gets 'd2' through its group g2. Dropping either insert would
    // leave one route untested.
    sql("INSERT INTO istatistik_degerleri (id, business_id, kategori_id, ad) VALUES ('d1', $1, 'k1', 'Sıcak'),"
        " ('d2', $1, 'k1', 'Soğuk')");
    sql("INSERT INTO urun_istatistik (id, business_id, product_id, kategori_id, deger_id) VALUES"
        " ('ui1', $1, 'p1', 'k1', 'd1')");
    sql("INSERT INTO muhasebe_grup_istatistik (id, business_id, grup_id, kategori_id, deger_id) VALUES"
        " ('gi2', $1, 'g2', 'k1', 'd2')");
    // Day parts start at a minute of the day: 660 is 11:00 and 1020 is 17:00.
    sql("INSERT INTO raporlama_vardiyalari (id, business_id, ad, baslangic_dk) VALUES ('v1', $1, 'Öğle', 660),"
        " ('v2', $1, 'Akşam', 1020)");
    // Each bill covers a different case: a percentage discount, a fixed one, none, one larger than
    // the bill, a refund pointing back to b1, and a bill still open. The closing times are $3 to
    // $7 in the order b1, b2, b3, b4, r1, so r1 closes at 15:00, after b3 and before b4.
    s_.t().yonetici().calistir(
        "INSERT INTO tabs (id, business_id, table_id, durum, tip, acan_user, kisi_sayisi, iskonto_tip, iskonto_deger,"
        " kapandi_at, iade_of) VALUES"
        " ('b1', $1, 'm1', 'kapali', 'masa', $2, 2, 'yuzde', 10, $3, NULL),"
        " ('b2', $1, 'm2', 'kapali', 'masa', $2, NULL, 'tutar', 1999, $4, NULL),"
        " ('b3', $1, NULL, 'kapali', 'paket', NULL, 1, NULL, NULL, $5, NULL),"
        " ('b4', $1, NULL, 'kapali', 'gelal', $2, NULL, 'tutar', 30000, $6, NULL),"
        " ('r1', $1, 'm1', 'kapali', 'masa', $2, NULL, NULL, NULL, $7, 'b1'),"
        " ('acik', $1, 'm1', 'acik', 'masa', $2, 4, NULL, NULL, NULL, NULL)",
        {a_.isletme, a_.id, saat(12, 10), saat(12, 50), saat(14, 5), saat(19, 40), saat(15, 0)});
    // The lines that must stay out of turnover are large enough to show if they slip in: k13 is
    // complimentary, k32 cancelled, kr1 has a quantity of -1 and points at k11, and ka1 would add
    // 125000 from the open bill.
    sql("INSERT INTO order_items (id, business_id, tab_id, product_id, urun_ad, muhasebe_grup_id, birim_fiyat, miktar,"
        " kdv_orani, durum, ikram, iade_of) VALUES"
        " ('k11', $1, 'b1', 'p1', 'Köfte', 'g1', 25000, 2, 10, 'teslim', 0, NULL),"
        " ('k12', $1, 'b1', 'p2', 'Ayran', 'g2', 3333, 2, 20, 'teslim', 0, NULL),"
        " ('k13', $1, 'b1', 'p2', 'Ayran', 'g2', 3333, 1, 20, 'teslim', 1, NULL),"
        " ('k21', $1, 'b2', 'p1', 'Köfte', 'g1', 25000, 1, 10, 'teslim', 0, NULL),"
        " ('k31', $1, 'b3', 'p2', 'Ayran', 'g2', 3333, 3, 20, 'teslim', 0, NULL),"
        " ('k32', $1, 'b3', 'p1', 'Köfte', 'g1', 25000, 1, 10, 'iptal', 0, NULL),"
        " ('k41', $1, 'b4', 'p1', 'Köfte', 'g1', 25000, 1, 10, 'teslim', 0, NULL),"
        " ('kr1', $1, 'r1', 'p1', 'Köfte', 'g1', 25000, -1, 10, 'teslim', 0, 'k11'),"
        " ('ka1', $1, 'acik', 'p1', 'Köfte', 'g1', 25000, 5, 10, 'yeni', 0, NULL)");
    // Payments match each bill's net, so b4, whose net is 0, has none. The refund is -22500: one
    // Köfte at 25000 less b1's 10 %.
    sql("INSERT INTO payments (id, business_id, tab_id, yontem, tutar, created_at) VALUES"
        " ('o1', $1, 'b1', 'nakit', 50999, now()), ('o2', $1, 'b2', 'kart', 23001, now()),"
        " ('o3', $1, 'b3', 'nakit', 9999, now()), ('or', $1, 'r1', 'nakit', -22500, now())");
    // The tip lives in its own table, which lets the takings check show that its 2000 is not added
    // to the payments.
    sql("INSERT INTO bahsis (id, business_id, tab_id, yontem, tutar, created_at) VALUES ('t1', $1, 'b1', 'kart', 2000, now())");
    // Another business's bill in the same hours.
    b_ = s_.t().kaydol("komsu@ornek.co", "Komşu");
    // Closes at 12:30, between b1 and b2, so the time window alone cannot keep it out; only the
    // business id does.
    s_.t().yonetici().calistir(
        "INSERT INTO tabs (id, business_id, durum, tip, kapandi_at) VALUES ('y1', $1, 'kapali', 'masa', $2)",
        {b_.isletme, saat(12, 30)});
    s_.t().yonetici().calistir(
        "INSERT INTO order_items (id, business_id, tab_id, urun_ad, birim_fiyat, miktar, durum) VALUES"
        " ('yk', $1, 'y1', 'Yabancı', 777700, 1, 'teslim')",
        {b_.isletme});
    // The default window runs from the start of the day to the start of the next.
    gun_ = {base::dateUtcMetin(gun), base::dateUtcMetin(gun + base::GUN_MS)};
  }
  // Runs with the business id as the sole parameter, so a statement that needs more values calls
  // the administrator's connection directly.
  void sql(const std::string& q) { s_.t().yonetici().calistir(q, {a_.isletme}); }
  // Without a token the call is made as the owner, and without a window for the seeded day.
  // p_business_id is a_'s whoever asks, which is what makes a call with b_'s token a request for
  // somebody else's data.
  json cagir(const std::string& ad, json ek = json::object(), const std::string* erisim = nullptr,
             std::pair<std::string, std::string> aralik = {}) {
    if (aralik.first.empty()) aralik = gun_;
    json p = {{"p_business_id", a_.isletme},
              {"p_start", data::hub::sunucuZamanMetni(aralik.first)},
              {"p_end", data::hub::sunucuZamanMetni(aralik.second)}};
    // Added after the standard parameters, so an entry with the same name replaces the standard
    // one.
    for (auto& [k, v] : ek.items()) p[k] = v;
    const auto y = s_.t().istek("POST", "/rest/v1/rpc/" + ad, p.dump(), erisim ? *erisim : a_.erisim);
    son_ = y.durum;
    // Parsing without exceptions turns a body that is not JSON into a discarded value, so the test
    // fails on its own expectation instead of an exception.
    return json::parse(y.govde, nullptr, false);
  }
  data::Satirlar satirlar(const std::string& ad, const char* kolonlar, json ek = json::object()) {
    return data::cevrimici::cevapSatirlari(cagir(ad, std::move(ek)), kolonlar);
  }
  // Two overloads: this one sums rows grouped by the server, the next one groups the app computes
  // itself from the bills.
  static int64_t toplam(const std::vector<data::rapor::KirilimSatiri>& v) {
    int64_t t = 0;
    for (const auto& s : v) t += s.tutar;
    return t;
  }
  static int64_t toplam(const std::vector<r::Grup>& v) {
    int64_t t = 0;
    for (const auto& s : v) t += s.tutar;
    return t;
  }

  data::sunucu::TestSunucusu s_;
  ::tabvela::sunucu::http::TestKullanici a_, b_;
  std::pair<std::string, std::string> gun_;
  int son_ = 0;
};

TEST_F(Raporlar, EveryReportGivesTheSameTurnoverToTheKurus) {
  const auto tablar = data::rapor::kapaliTabvelalarOku(
      satirlar("web_closed_tabs", "id, tip, table_id, kapandi_at@, brut:ondalik, iskonto_tip, iskonto_deger:ondalik, "
                                  "kisi_sayisi, iade_of, ikram, acan_user, acan_ad"));
  ASSERT_EQ(tablar.size(), 5u) << "four sales, one refund; the open bill and the neighbour's are not there";
  const auto kdv = data::rapor::kdvSatirlariOku(satirlar("web_kdv_ozet", "oran:ondalik, brut:ondalik"));
  ASSERT_EQ(kdv.size(), 2u);
  // 10 %: Köfte of b1, b2 and b4 make 50000 + 25000 + 25000. 20 %: five paid Ayran at 3333 make
  // 16665. These are amounts before bill discounts, without the complimentary, cancelled and
  // refunded lines.
  EXPECT_EQ(kdv[0].brut, 100000);
  EXPECT_EQ(kdv[1].brut, 16665);
  const auto oz = r::donemOzeti(tablar, kdv);
  EXPECT_EQ(oz.tutar, CIRO);
  EXPECT_EQ(oz.tabvela, 4);
  EXPECT_EQ(oz.ikram, 3333);
  // b1's 10 % of 56666 is 5666.6, rounded to 5667. b4 counts 25000, not the 30000 entered, because
  // a discount stops at the bill's gross.
  EXPECT_EQ(oz.indirim, 5667 + 1999 + 25000);
  // Gross sales put back what was taken off: 83999 + 32666 of discounts + 3333 complimentary =
  // 119998.
  EXPECT_EQ(oz.brutSatis, CIRO + 5667 + 1999 + 25000 + 3333);
  // VAT of the gross: 10 % of 100000 and 20 % of 16665, scaled by the turnover's share.
  EXPECT_EQ(oz.vergi, base::yuvarla((100000.0 - 90909 + 16665 - 13888) * CIRO / (CIRO + 32666.0)));

  // Every axis, and what was collected on the bills.
  using data::rapor::kirilimSatirlariOku;
  EXPECT_EQ(toplam(kirilimSatirlariOku(satirlar("web_muhasebe_grup_satis", "etiket, tutar=0, adet:ondalik"))), CIRO);
  const auto ist = kirilimSatirlariOku(satirlar("web_istatistik_satis", "etiket, tutar=0, adet:ondalik", {{"p_kategori_id", "k1"}}));
  EXPECT_EQ(toplam(ist), CIRO);
  ASSERT_EQ(ist.size(), 2u) << "Köfte by its own value, Ayran by its group's";
  const auto salon = kirilimSatirlariOku(satirlar("web_salon_satis", "etiket, tutar=0, tabvela=0, kisi=0"));
  EXPECT_EQ(toplam(salon), CIRO);
  EXPECT_EQ(salon.size(), 3u) << "Salon, Bahçe and the bills without a table";
  // Channels, day parts and hours are grouped in the app from the bills already read, so these
  // checks compare the app's arithmetic with the server's.
  EXPECT_EQ(toplam(r::kanalKirilimi(tablar)), CIRO);
  EXPECT_EQ(toplam(r::dilimKirilimi(tablar, {{"Öğle", 660}, {"Akşam", 1020}})), CIRO);
  int64_t saatlik = 0;
  for (const auto& s : r::saatlikDagilim(tablar, {})) saatlik += s.tutar;
  EXPECT_EQ(saatlik, CIRO);
  int64_t urunler = 0;
  // The sum can reach the turnover only if no product with sales is left out, hence p_tum_urunler.
  for (const auto& u : data::rapor::urunSatirlariOku(satirlar(
           "web_top_products", "urun_ad, tutar=0, adet:ondalik",
           {{"p_eksen", "muhasebe"}, {"p_kategori_id", nullptr}, {"p_tum_urunler", true}, {"p_dilim_bas_dk", nullptr},
            {"p_dilim_bit_dk", nullptr}, {"p_personel", nullptr}})))
    urunler += u.tutar;
  EXPECT_EQ(urunler, CIRO);
  EXPECT_EQ(cagir("web_closed_payments")[0]["toplam"], CIRO) << "collected on the sales bills, refunds apart";
  const auto odeme = data::rapor::odemeSatirlariOku(satirlar("web_day_payments", "yontem, toplam=0, adet=0"));
  int64_t tahsilat = 0;
  for (const auto& o : odeme) tahsilat += o.toplam;
  // 83999 paid on the sales less 22500 paid back is 61499.
  EXPECT_EQ(tahsilat, CIRO - 22500) << "takings include the refund paid back; tips are not takings";

  // The screens show that figure: in kuruş in the breakdown from gross to
  // net, in whole lira elsewhere (839,99 → 840).
  struct D { const char* adres; const char* metin; };
  const D ekranlar[] = {
      {"/panel", "840 ₺"},
      {"/satis-ozeti", "839,99 ₺"},
      {"/satis-raporu?eksen=muhasebe", "840 ₺"},
      {"/satis-raporu?eksen=istatistik", "840 ₺"},
      {"/satis-raporu?eksen=siparis", "840 ₺"},
      {"/satis-raporu?eksen=salon", "840 ₺"},
      {"/satis-raporu?eksen=dilim", "840 ₺"},
      {"/saatlik-satis", "840 ₺"},
  };
  for (const auto& d : ekranlar) {
    // Each address is drawn as a fresh page. The check for "Okunamadı" catches a page that shows
    // the right total while another of its reads failed.
    Sayfa h(a_.isletme, d.adres);
    EXPECT_TRUE(h.icerir(d.metin)) << d.adres << "\n" << h.html();
    EXPECT_FALSE(h.icerir("Okunamadı")) << d.adres;
  }
  Sayfa panel(a_.isletme, "/panel");
  EXPECT_FALSE(panel.icerir("Tabvela–tahsilat farkı var")) << "collected equals turnover";
  // The angle brackets match a whole element text, so a 12 inside an amount does not count.
  EXPECT_TRUE(panel.icerir("Saatlik akış"));
  // From the first to the last hour with turnover: 19:40's bill made none.
  EXPECT_TRUE(panel.icerir(">12<") && panel.icerir(">13<") && panel.icerir(">14<"));
  // 15 must be missing although the refund r1 closed at 15:00: a refund does not stretch the hour
  // axis.
  EXPECT_FALSE(panel.icerir(">11<") || panel.icerir(">15<") || panel.icerir(">19<"));
}

// Covers the requests that must give no figures: callers without the right are refused with an
// error, odd windows get an empty answer, and invalid minutes are refused as bad parameters.
TEST_F(Raporlar, RefusalsAndWindowsThatReadNothing) {
  namespace t = ::tabvela::sunucu::rpc::test;
  // A waiter without the report key; a member of another business.
  auto w = t::isletmesiz(s_.t(), "garson@ornek.co");
  // The group must exist before the member that names it. Its rights are empty, so the waiter
  // belongs to the business but holds no report key.
  t::grupEkle(s_.t(), a_.isletme, "g-garson", "salon", "{}", "{}");
  t::uyeEkle(s_.t(), a_.isletme, w.id, "garson", "g-garson");
  for (const auto* erisim : {&w.erisim, &b_.erisim}) {
    for (const char* ad : {"web_closed_tabs", "web_kdv_ozet", "web_day_payments", "web_closed_payments",
                           "web_muhasebe_grup_satis", "web_salon_satis"}) {
      const auto j = cagir(ad, json::object(), erisim);
      // 42501 is PostgreSQL's code for insufficient privilege. Both callers must get it: the
      // waiter inside the business and the owner of the other one.
      EXPECT_EQ(j.value("code", ""), "42501") << ad << " " << j.dump();
    }
  }
  EXPECT_EQ(cagir("web_kdv_ozet", json::object(), &w.erisim)["message"], "Satış raporlarını görme yetkiniz yok.");
  {
    // The screens say so too.
    ASSERT_TRUE(ayarlar::test::girisYap("garson@ornek.co"));
    Sayfa h(a_.isletme, "/satis-raporu");
    EXPECT_TRUE(h.icerir("Satış raporlarını görme yetkiniz yok.")) << h.html();
    Sayfa p(a_.isletme, "/panel");
    EXPECT_TRUE(p.icerir("Bu ekranı görme yetkiniz yok."));
  }

  // A reversed window and one of ten years: nothing, no error.
  const std::string onYil = base::dateUtcMetin(base::utcMetinDate(gun_.first).value() + 3650 * base::GUN_MS);
  // The first pair has its ends swapped; the second starts on the seeded day, so its empty answer
  // comes from its length of 3650 days and not from a lack of bills.
  for (const auto& a : {std::pair{gun_.second, gun_.first}, std::pair{gun_.first, onYil}}) {
    for (const char* ad : {"web_closed_tabs", "web_kdv_ozet", "web_day_payments", "web_muhasebe_grup_satis", "web_salon_satis"}) {
      const auto j = cagir(ad, json::object(), nullptr, a);
      EXPECT_TRUE(j.is_array() && j.empty()) << ad << " " << j.dump();
    }
    // This procedure returns a total, so its empty case is one row holding 0 where the others give
    // an empty list.
    EXPECT_EQ(cagir("web_closed_payments", json::object(), nullptr, a)[0]["toplam"], 0);
  }

  // A day part over midnight (minutes of the UTC day) keeps the evening bill
  // and the one just after noon; minutes out of range are refused.
  auto dakika = [](const std::string& utc) { return std::stoi(utc.substr(11, 2)) * 60 + std::stoi(utc.substr(14, 2)); };
  // Closing times are read back in UTC because the bills were placed by the app's own day start,
  // which need not be UTC midnight.
  const auto kapanis = [&](const char* id) {
    return s_.t().yonetici().calistir("SELECT to_char(kapandi_at AT TIME ZONE 'UTC', 'YYYY-MM-DD HH24:MI:SS') FROM tabs WHERE id = $1",
                                      {std::string(id)}).metin(0, 0);
  };
  const int b1 = dakika(kapanis("b1")), b2 = dakika(kapanis("b2")), b4 = dakika(kapanis("b4"));
  // The window below wraps midnight only if it starts later than it ends, and it must end before
  // b2 closed. A day start that breaks this order stops the test here.
  ASSERT_TRUE(b4 - 10 > b1 + 5 && b1 + 5 < b2) << "the fixture's hours, in UTC";
  const auto dilim = [&](json bas, json bit) {
    return cagir("web_top_products", {{"p_eksen", "muhasebe"}, {"p_kategori_id", nullptr}, {"p_tum_urunler", true},
                                      {"p_dilim_bas_dk", bas}, {"p_dilim_bit_dk", bit}, {"p_personel", nullptr}});
  };
  // If the closings were 12:10, 12:50 and 19:40 in UTC, this would run from 1170 over midnight to
  // 735: b4 at 1180 and b1 at 730 are inside, b2 at 770 is not. b4 adds 0, so b1's 50999 remains.
  const auto gece = dilim(b4 - 10, b1 + 5);
  int64_t geceToplami = 0;
  for (const auto& u : gece) geceToplami += u["tutar"].get<int64_t>();
  EXPECT_EQ(geceToplami, 50999) << gece.dump();
  // An ordinary window around b1 alone: Köfte brings 45000 of its 50999 and is expected first.
  EXPECT_EQ(dilim(b1 - 5, b1 + 5)[0]["urun_ad"], "Köfte");
  // 22023 is PostgreSQL's code for an invalid parameter value. A day has 1440 minutes, so 2000 is
  // out of range; the next call gives a start without an end, which is refused as well.
  EXPECT_EQ(dilim(2000, 60)["code"], "22023");
  EXPECT_EQ(dilim(60, nullptr)["code"], "22023");
}

}  // namespace
}  // namespace tabvela::screens::rapor
