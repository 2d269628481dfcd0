// Sales report procedures over a year of one busy restaurant (about 150,000
// closed bills and 600,000 lines), each timed beside a bare count(*) of the
// same rows in the same run: the closed bills of the window for the bill
// reads, their lines for the line splits, the window's payments for the
// payment reads. Prints the median of five calls of each, for a month and
// for the year, and the ratio to its baseline.
// Usage: TABVELA_TEST_DATABASE_URL=... tabvela-rapor-bench [bills]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "server/src/db/pg.h"
#include "server/src/http/test_istemci.h"

namespace ts = tabvela::sunucu;
using Saat = std::chrono::steady_clock;

namespace {

// Median milliseconds of five runs of f (after one warm-up run).
template <class F>
double ortanca(F f) {
  f();
  std::vector<double> v;
  for (int i = 0; i < 5; ++i) {
    const auto a = Saat::now();
    f();
    v.push_back(std::chrono::duration<double, std::milli>(Saat::now() - a).count());
  }
  std::sort(v.begin(), v.end());
  return v[2];
}

}  // namespace

int main(int argc, char** argv) {
  const long fisSayisi = argc > 1 ? std::atol(argv[1]) : 150000;
  ts::http::TestIstemci t;
  if (!t.hazir()) {
    std::fprintf(stderr, "TABVELA_TEST_DATABASE_URL ayarlı değil\n");
    return 2;
  }
  const auto k = t.kaydol("rapor-bench@ornek.co");
  auto& y = t.yonetici();
  const auto tohumBas = Saat::now();
  // The catalogue and floor, then a year of bills ending now: four lines
  // each at two VAT rates, a discount on every seventh, a complimentary
  // line on every eleventh, a refund of every fiftieth, guests on most.
  y.calistir("INSERT INTO muhasebe_gruplari (id, business_id, ad) SELECT 'bg' || g, $1, 'Grup ' || g FROM generate_series(1, 12) g",
             {k.isletme});
  y.calistir("INSERT INTO areas (id, business_id, ad) SELECT 'ba' || g, $1, 'Salon ' || g FROM generate_series(1, 4) g", {k.isletme});
  y.calistir("INSERT INTO tables_ (id, business_id, area_id, ad) SELECT 'bm' || g, $1, 'ba' || (g % 4 + 1), 'Masa ' || g"
             " FROM generate_series(1, 40) g",
             {k.isletme});
  // Seeding skips the row triggers (sync log, money rules): the bench
  // measures reads.
  for (const char* tablo : {"tabs", "order_items", "payments"})
    y.calistir(std::string("ALTER TABLE ") + tablo + " DISABLE TRIGGER USER");
  y.calistir(
      "INSERT INTO tabs (id, business_id, table_id, durum, tip, acan_user, kisi_sayisi, iskonto_tip, iskonto_deger, kapandi_at,"
      " acildi_at, iade_of)"
      " SELECT 'bt' || g, $1, CASE WHEN g % 5 = 0 THEN NULL ELSE 'bm' || (g % 40 + 1) END, 'kapali',"
      " CASE WHEN g % 5 = 0 THEN 'paket' ELSE 'masa' END, $2, CASE WHEN g % 3 = 0 THEN NULL ELSE g % 6 + 1 END,"
      " CASE WHEN g % 7 = 0 THEN 'yuzde' END, CASE WHEN g % 7 = 0 THEN 10 END, z, z - interval '40 minutes',"
      " CASE WHEN g % 50 = 0 THEN 'bt' || (g - 1) END"
      " FROM generate_series(1, $3::int) g, LATERAL (SELECT now() - (g::double precision / $3::int) * interval '365 days' AS z) x",
      {k.isletme, k.id, std::to_string(fisSayisi)});
  y.calistir(
      "INSERT INTO order_items (id, business_id, tab_id, product_id, urun_ad, muhasebe_grup_id, birim_fiyat, miktar, kdv_orani,"
      " durum, ikram)"
      " SELECT 'bk' || g || '-' || n, $1, 'bt' || g, 'bp' || ((g * 7 + n) % 120), 'Ürün ' || ((g * 7 + n) % 120),"
      " 'bg' || ((g + n) % 12 + 1), 1000 + ((g * 13 + n * 71) % 40) * 250, CASE WHEN g % 50 = 0 THEN -1 ELSE 1 END,"
      " CASE WHEN n % 2 = 0 THEN 10 ELSE 20 END, 'teslim', CASE WHEN g % 11 = 0 AND n = 4 THEN 1 ELSE 0 END"
      " FROM generate_series(1, $2::int) g, generate_series(1, 4) n",
      {k.isletme, std::to_string(fisSayisi)});
  y.calistir(
      "INSERT INTO payments (id, business_id, tab_id, yontem, tutar, created_at)"
      " SELECT 'bo' || t.id, t.business_id, t.id, CASE WHEN random() < 0.6 THEN 'kart' ELSE 'nakit' END, 10000, t.kapandi_at"
      " FROM tabs t WHERE t.business_id = $1",
      {k.isletme});
  for (const char* tablo : {"tabs", "order_items", "payments"}) {
    y.calistir(std::string("ALTER TABLE ") + tablo + " ENABLE TRIGGER USER");
    y.calistir(std::string("ANALYZE ") + tablo);
  }
  std::printf("tohum: %ld tabvela, %s kalem, %.1f s\n", fisSayisi,
              y.calistir("SELECT count(*) FROM order_items WHERE business_id = $1", {k.isletme}).metin(0, 0).c_str(),
              std::chrono::duration<double>(Saat::now() - tohumBas).count());

  ts::db::Baglanti b(t.conninfo());
  // A call as the member, the way the server makes it: one transaction that
  // becomes the member role first.
  auto uyeOlarak = [&](const std::string& sql, const std::vector<std::optional<std::string>>& p) {
    b.topluCalistir({{"BEGIN", {}},
                     {"SELECT set_config('tabvela.uid', $1::text, true), set_config('role', 'tabvela_uye', true)", {k.id}},
                     {sql, p},
                     {"COMMIT", {}}});
  };
  const char* TAB = "FROM tabs t WHERE t.business_id = $1 AND t.durum = 'kapali' AND t.deleted_at IS NULL"
                    " AND t.kapandi_at >= $2::timestamptz AND t.kapandi_at < $3::timestamptz";
  const std::string tabSay = std::string("SELECT count(*) ") + TAB;
  const std::string kalemSay = std::string("SELECT count(*) FROM order_items i JOIN tabs t ON t.id = i.tab_id") +
                               std::string(TAB).substr(std::string("FROM tabs t").size());
  const std::string odemeSay =
      "SELECT count(*) FROM payments p WHERE p.business_id = $1 AND p.created_at >= $2::timestamptz AND p.created_at < $3::timestamptz";
  struct Cagri {
    const char* ad;
    std::string sql;
    const std::string* taban;
  };
  const std::string ortak = "($1, $2::timestamptz, $3::timestamptz";
  const std::vector<Cagri> cagrilar = {
      {"web_closed_tabs", "SELECT count(*) FROM rpc.web_closed_tabs" + ortak + ")", &tabSay},
      {"web_kdv_ozet", "SELECT count(*) FROM rpc.web_kdv_ozet" + ortak + ")", &kalemSay},
      {"web_closed_payments", "SELECT count(*) FROM rpc.web_closed_payments" + ortak + ")", &tabSay},
      {"web_day_payments", "SELECT count(*) FROM rpc.web_day_payments" + ortak + ")", &odemeSay},
      {"web_muhasebe_grup_satis", "SELECT count(*) FROM rpc.web_muhasebe_grup_satis" + ortak + ")", &kalemSay},
      {"web_istatistik_satis", "SELECT count(*) FROM rpc.web_istatistik_satis" + ortak + ", 'yok')", &kalemSay},
      {"web_salon_satis", "SELECT count(*) FROM rpc.web_salon_satis" + ortak + ")", &kalemSay},
      {"web_top_products", "SELECT count(*) FROM rpc.web_top_products" + ortak + ", 'muhasebe', NULL, true, NULL, NULL, NULL)",
       &kalemSay},
  };
  for (const auto& [pencere, aralik] : {std::pair{"ay", "30 days"}, std::pair{"yıl", "366 days"}}) {
    const std::string bit = y.calistir("SELECT now()::text").metin(0, 0);
    const std::string bas = y.calistir("SELECT (now() - $1::interval)::text", {std::string(aralik)}).metin(0, 0);
    const std::vector<std::optional<std::string>> p = {k.isletme, bas, bit};
    std::printf("\n%s (%s): satırlar: %s tabvela, %s kalem, %s ödeme\n", pencere, aralik,
                y.calistir(tabSay, p).metin(0, 0).c_str(), y.calistir(kalemSay, p).metin(0, 0).c_str(),
                y.calistir(odemeSay, p).metin(0, 0).c_str());
    std::printf("  %-26s %10s %12s %8s\n", "prosedür", "ms", "taban ms", "oran");
    for (const auto& c : cagrilar) {
      const double sure = ortanca([&] { uyeOlarak(c.sql, p); });
      const double taban = ortanca([&] { uyeOlarak(*c.taban, p); });
      std::printf("  %-26s %10.1f %12.1f %8.1f\n", c.ad, sure, taban, sure / taban);
    }
  }
  return 0;
}
