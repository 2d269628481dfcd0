// Server benchmarks, each against a baseline measured in the same run:
//   REST reads per second on 2 server threads vs raw libpq running the same
//   statement under the same role switch on 2 threads; snapshot rows per
//   second vs a raw read of the same rows; the first sync over HTTP, gzip
//   against plain: bytes a row on the wire and rows a second; change-to-delivery
//   latency on an open stream vs the bare REST write.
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
#include <pthread.h>
#include <vector>

#include "server/src/db/pg.h"
#include "server/src/http/sunucu.h"
#include "server/src/http/test_istemci.h"
#include "server/src/sync/akis.h"
#include "server/src/sync/akis_bicimi.h"

#include <zlib.h>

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
      // Named apart from the server's threads, which share this process, so
      // a scheduler trace (perf sched) tells the two sides of a request apart.
      pthread_setname_np(pthread_self(), "bench-istemci");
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
  explicit Istemci(uint16_t port) {
    s.connect({asio::ip::make_address("127.0.0.1"), port});
    // Room for a whole answer: an empty buffer reads 512 bytes a call, which
    // timed this client's system calls more than the server.
    t.reserve(1 << 16);
  }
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

// The first sync as a device reads it: wire bytes of the body (compressed
// when gzip is asked for), rows and seconds until the line that says the
// device holds everything.
struct IlkSenkron {
  long telBayt = 0, satir = 0;
  double sure = 0;
};
IlkSenkron ilkSenkron(uint16_t port, const std::string& erisim, bool gzip) {
  asio::io_context io;
  asio::ip::tcp::socket soket(io);
  soket.connect({asio::ip::make_address("127.0.0.1"), port});
  const auto bas = Saat::now();
  const std::string istek = "GET /sync/v1/stream HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " + erisim +
                            (gzip ? "\r\nAccept-Encoding: gzip" : "") + "\r\n\r\n";
  asio::write(soket, asio::buffer(istek));
  z_stream z{};
  if (inflateInit2(&z, 15 + 32) != Z_OK) throw std::runtime_error("inflate");
  std::string ham, govde, metin;
  std::size_t okunan = 0, satirBasi = 0;
  bool baslikBitti = false, hazir = false;
  char b[65536];
  auto cozulmus = [&](const char* p, std::size_t n) {
    if (!gzip) return metin.append(p, n), void();
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(p));
    z.avail_in = static_cast<uInt>(n);
    char c[65536];
    do {
      z.next_out = reinterpret_cast<Bytef*>(c);
      z.avail_out = sizeof c;
      const int r = inflate(&z, Z_SYNC_FLUSH);
      if (r != Z_OK && r != Z_STREAM_END && r != Z_BUF_ERROR) throw std::runtime_error("gzip çözülemedi");
      metin.append(c, sizeof c - z.avail_out);
    } while (z.avail_out == 0);
  };
  IlkSenkron o;
  while (!hazir) {
    ham.append(b, soket.read_some(asio::buffer(b)));
    if (!baslikBitti) {
      const auto son = ham.find("\r\n\r\n");
      if (son == std::string::npos) continue;
      if (ham.compare(0, 12, "HTTP/1.1 200") != 0) throw std::runtime_error("akış açılmadı: " + ham.substr(0, son));
      if (gzip != (ham.substr(0, son).find("Content-Encoding: gzip") != std::string::npos))
        throw std::runtime_error("akışın sıkıştırması beklenen gibi değil");
      baslikBitti = true;
      okunan = son + 4;
    }
    // Chunks: a hex size line, the bytes, CRLF.
    while (true) {
      const auto sat = ham.find("\r\n", okunan);
      if (sat == std::string::npos) break;
      const std::size_t boy = std::stoul(ham.substr(okunan, sat - okunan), nullptr, 16);
      if (ham.size() < sat + 2 + boy + 2) break;
      cozulmus(ham.data() + sat + 2, boy);
      o.telBayt += long(boy);
      okunan = sat + 2 + boy + 2;
    }
    for (std::size_t i; (i = metin.find('\n', satirBasi)) != std::string::npos; satirBasi = i + 1)
      if (metin.compare(satirBasi, 9, "{\"hazir\":") == 0 && metin.compare(satirBasi + 9, 4, "true") == 0) hazir = true;
  }
  o.sure = saniye(bas, Saat::now());
  inflateEnd(&z);
  // Counted after the clock stopped: the client's parsing is not the server's time.
  for (std::size_t a = 0, i; (i = metin.find('\n', a)) != std::string::npos; a = i + 1) {
    const json l = json::parse(metin.substr(a, i - a));
    if (l.contains("yaz"))
      for (const auto& [t, satirlar] : l["yaz"].items()) o.satir += long(satirlar.size());
  }
  return o;
}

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

  // 1. REST reads vs raw libpq, same statement, 2 threads each, in three
  // alternating rounds (the median of each): the rest of the machine changes
  // less between two neighbouring rounds than over a whole phase.
  const std::string hedef = "/rest/v1/products?select=id,ad,fiyat&aktif=eq.1&order=id&limit=50";
  std::vector<double> rest, ham;
  for (int tur = 0; tur < 3; ++tur) {
    rest.push_back(hiz(2, sure, [&](int) {
      auto c = std::make_shared<Istemci>(s.port());
      return [c, &hedef, &k] { c->iste(bhttp::verb::get, hedef, k.erisim); };
    }));
    // The same statement as the caller: one pipelined transaction that becomes
    // the member role, as the server's own requests do.
    ham.push_back(hiz(2, sure, [&](int) {
      auto b = std::make_shared<ts::db::Baglanti>(t.conninfo());
      return [b, &k] {
        b->topluCalistir({
            {"BEGIN", {}},
            {"SELECT set_config('tabvela.uid', $1::text, true), set_config('role', 'tabvela_uye', true)", {k.id}},
            {"SELECT coalesce(json_agg(_satir), '[]')::text FROM (SELECT \"id\"::text AS \"id\", \"ad\"::text AS \"ad\","
             " \"fiyat\" FROM \"products\" WHERE (\"aktif\" = $1::bigint)"
             " ORDER BY \"id\" ASC LIMIT 50) _satir",
             {std::string("1")}},
            {"COMMIT", {}},
        });
      };
    }));
  }
  const double r = yuzdelik(rest, 0.5), h = yuzdelik(ham, 0.5);
  std::printf("rest okuma/sn: %.0f  ham libpq (aynı rol geçişiyle)/sn: %.0f  oran: %.2f (hedef >= 0.6; 3 turun ortancası)\n",
              r, h, r / h);

  // 2. Snapshot rows per second vs a raw read of the same rows as JSON, in
  // alternating rounds on one connection; the median round of each, so one
  // round slowed by the rest of the machine does not decide the figure.
  {
    auto b = t.havuz().al();
    const int parti = ts::sync::PARTI_SATIR;  // as the server streams it
    std::vector<double> anlik, hamSure;
    long hamSatir = 0;
    for (int tur = 0; tur < 5; ++tur) {
      ts::sync::SenkronAkisi akis(t.sema(), k.id, "", parti);
      auto bas = Saat::now();
      while (akis.sonraki(*b)) {
      }
      anlik.push_back(saniye(bas, Saat::now()));
      bas = Saat::now();
      hamSatir = 0;
      for (const auto& tb : t.sema().tablolar()) {
        if (!tb.senkron) continue;
        const std::string kolon = tb.isletmeli ? "business_id" : "id";
        auto r = b->calistir("SELECT row_to_json(_satir)::text FROM \"" + tb.ad + "\" _satir WHERE \"" + kolon + "\" = $1", {k.isletme});
        hamSatir += r.satirSayisi();
      }
      hamSure.push_back(saniye(bas, Saat::now()));
    }
    const double an = yuzdelik(anlik, 0.5), hs = yuzdelik(hamSure, 0.5);
    std::printf("anlık satır/sn: %.0f  ham okuma satır/sn: %.0f  oran: %.2f (hedef >= 0.5; %ld satır, 5 turun ortancası)\n",
                hamSatir / an, hamSatir / hs, hs / an, hamSatir);
  }

  // 2b. The first sync over HTTP, plain and gzip, as a device reads it.
  {
    const IlkSenkron duz = ilkSenkron(s.port(), k.erisim, false);
    const IlkSenkron gz = ilkSenkron(s.port(), k.erisim, true);
    auto yaz = [](const char* ad, const IlkSenkron& x) {
      std::printf("ilk senkron %s: %.1f bayt/satır telde, %.0f satır/sn (%ld satır)\n", ad, double(x.telBayt) / x.satir,
                  x.satir / x.sure, x.satir);
    };
    yaz("düz ", duz);
    yaz("gzip", gz);
    std::printf("gzip/düz: bayt %.2f, hız %.2f (hedef <= 50 bayt/satır)\n", double(gz.telBayt) / gz.satir /
                (double(duz.telBayt) / duz.satir), (gz.satir / gz.sure) / (duz.satir / duz.sure));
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
