// Server benchmarks, each against a baseline measured in the same run:
//   REST reads per second on 2 server threads vs raw libpq running the same
//   statement on 2 threads; snapshot rows per second vs a raw read of the same
//   rows; change-to-delivery latency on an open stream vs the bare REST write.
// Usage: TABVELA_TEST_DATABASE_URL=... tabvela-sunucu-bench [seconds per phase]
#include <utility>  // boost 1.74 asio uses std::exchange without including it
#include <boost/asio.hpp>
#include <boost/beast.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "server/src/db/pg.h"
#include "server/src/http/sunucu.h"
#include "server/src/http/test_istemci.h"
#include "server/src/sync/akis.h"

namespace ts = tabvela::sunucu;
namespace asio = boost::asio;
namespace bhttp = boost::beast::http;
using json = nlohmann::json;
using Saat = std::chrono::steady_clock;

namespace {

double saniye(Saat::time_point a, Saat::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// Runs f on n threads for the given time; returns calls per second.
template <class F>
double hiz(int n, double sure, F f) {
  std::atomic<long> toplam{0};
  std::atomic<bool> dur{false};
  std::vector<std::thread> t;
  const auto bas = Saat::now();
  for (int i = 0; i < n; ++i)
    t.emplace_back([&, i] {
      auto is = f(i);
      long k = 0;
      while (!dur) {
        is();
        ++k;
      }
      toplam += k;
    });
  std::this_thread::sleep_for(std::chrono::duration<double>(sure));
  dur = true;
  for (auto& x : t) x.join();
  return toplam / saniye(bas, Saat::now());
}

struct Istemci {
  asio::io_context io;
  boost::beast::tcp_stream s{io};
  boost::beast::flat_buffer t;
  explicit Istemci(uint16_t port) { s.connect({asio::ip::make_address("127.0.0.1"), port}); }
  std::string iste(bhttp::verb v, const std::string& hedef, const std::string& erisim, std::string govde = "") {
    bhttp::request<bhttp::string_body> i{v, hedef, 11};
    i.set(bhttp::field::host, "127.0.0.1");
    i.set(bhttp::field::authorization, "Bearer " + erisim);
    i.body() = std::move(govde);
    i.prepare_payload();
    bhttp::write(s, i);
    bhttp::response<bhttp::string_body> y;
    bhttp::read(s, t, y);
    if (y.result_int() >= 400) throw std::runtime_error(hedef + ": " + y.body());
    return y.body();
  }
};

double yuzdelik(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(p * v.size()))];
}

}  // namespace

int main(int argc, char** argv) {
  const double sure = argc > 1 ? std::atof(argv[1]) : 3.0;
  ts::http::TestIstemci t;
  if (!t.hazir()) {
    std::fprintf(stderr, "TABVELA_TEST_DATABASE_URL ayarlı değil\n");
    return 2;
  }
  const auto k = t.kaydol("bench@ornek.co");
  t.yonetici().calistir(
      "INSERT INTO products (business_id, ad, fiyat, aktif) SELECT $1, 'Ürün ' || g, g * 100, 1 FROM generate_series(1, 500) g",
      {k.isletme});
  t.yonetici().calistir(
      "INSERT INTO areas (business_id, ad, sira) SELECT $1, 'Alan ' || g, g FROM generate_series(1, 20000) g", {k.isletme});

  ts::Ayarlar a = t.ayarlar();
  a.port = 0;
  a.isParcacigi = 2;
  a.havuzBoyu = 4;
  ts::http::Sunucu s(a);
  std::thread is([&] { s.calistir(); });

  // 1. REST reads vs raw libpq, same statement, 2 threads each.
  const std::string hedef = "/rest/v1/products?select=id,ad,fiyat&aktif=eq.1&order=id&limit=50";
  const double rest = hiz(2, sure, [&](int) {
    auto c = std::make_shared<Istemci>(s.port());
    return [c, &hedef, &k] { c->iste(bhttp::verb::get, hedef, k.erisim); };
  });
  const double ham = hiz(2, sure, [&](int) {
    auto b = std::make_shared<ts::db::Baglanti>(t.conninfo());
    return [b, &k] {
      b->calistir(
          "SELECT coalesce(json_agg(_satir), '[]')::text FROM (SELECT \"id\"::text AS \"id\", \"ad\"::text AS \"ad\","
          " \"fiyat\" FROM \"products\" WHERE (\"aktif\" = $1::bigint) AND business_id = ANY ($2::text[])"
          " ORDER BY \"id\" ASC LIMIT 50) _satir",
          {std::string("1"), "{" + k.isletme + "}"});
    };
  });
  std::printf("rest okuma/sn: %.0f  ham libpq/sn: %.0f  oran: %.2f (hedef >= 0.5)\n", rest, ham, rest / ham);

  // 2. Snapshot rows per second vs a raw read of the same rows as JSON.
  {
    auto b = t.havuz().al();
    ts::sync::SenkronAkisi akis(t.sema(), k.id, "", 500);
    auto bas = Saat::now();
    while (akis.sonraki(*b)) {
    }
    const double anlik = saniye(bas, Saat::now());
    bas = Saat::now();
    long hamSatir = 0;
    for (const auto& tb : t.sema().tablolar()) {
      if (!tb.senkron) continue;
      const std::string kolon = tb.isletmeli ? "business_id" : "id";
      auto r = b->calistir("SELECT row_to_json(_satir)::text FROM \"" + tb.ad + "\" _satir WHERE \"" + kolon + "\" = $1", {k.isletme});
      hamSatir += r.satirSayisi();
    }
    const double hamSure = saniye(bas, Saat::now());
    std::printf("anlık satır/sn: %.0f  ham okuma satır/sn: %.0f  oran: %.2f (%ld satır)\n", hamSatir / anlik,
                hamSatir / hamSure, hamSure / anlik, hamSatir);
  }

  // 3. Change -> delivery on an open stream vs the bare REST write.
  {
    ts::http::AkisOkuyucu akis(s.port(), k.erisim);
    auto satir = [&] { return json::parse(akis.sonrakiSatir()); };
    while (!satir()["hazir"].get<bool>()) {
    }
    Istemci yazan(s.port());
    std::vector<double> teslim, yazma;
    for (int i = 0; i < 200; ++i) {
      const auto bas = Saat::now();
      yazan.iste(bhttp::verb::post, "/rest/v1/tables_", k.erisim,
                 json{{"business_id", k.isletme}, {"ad", "M" + std::to_string(i)}}.dump());
      const auto yazildi = Saat::now();
      json l;
      do l = satir(); while (l["tur"] != "parti");
      teslim.push_back(saniye(bas, Saat::now()) * 1000);
      yazma.push_back(saniye(bas, yazildi) * 1000);
    }
    std::printf("değişiklik→teslim ms p50: %.2f p99: %.2f  yalnız REST yazma ms p50: %.2f p99: %.2f  oran p50: %.2f\n",
                yuzdelik(teslim, 0.5), yuzdelik(teslim, 0.99), yuzdelik(yazma, 0.5), yuzdelik(yazma, 0.99),
                yuzdelik(teslim, 0.5) / yuzdelik(yazma, 0.5));
  }
  s.durdur();
  is.join();
  return 0;
}
