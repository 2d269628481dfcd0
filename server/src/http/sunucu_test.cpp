/*
 * Runs the real server in-process on loopback ports and talks to it with blocking Boost.Beast or
 * raw socket clients, so the tests see statuses, headers and bodies as they cross the wire. The
 * fixture writes a small web root to a temporary folder and makes settings with port 0; a wrapper
 * runs the server on its own thread for the length of a test. Tests that need rows apply the
 * migrations to a fresh database first. The others pass a connection string that cannot connect,
 * which works because the server starts without one. The last test checks the demo seeding
 * directly against the database, with no server.
 */
#include "server/src/http/sunucu.h"

#include <gtest/gtest.h>

#include <utility>  // boost 1.74 asio uses std::exchange without including it
#include <boost/asio.hpp>
#include <boost/beast.hpp>
#include <nlohmann/json.hpp>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "server/src/db/goc.h"
#include "server/src/db/test_vt.h"
#include "server/src/demo/demo.h"
#include "server/src/auth/parola.h"

namespace tabvela::sunucu::http {
namespace {
namespace fs = std::filesystem;
namespace bhttp = boost::beast::http;

struct Cevap {
  int durum;
  std::string turu;
  std::string govde;
  std::string kodlama;  // Content-Encoding
};

// Makes one GET on a connection of its own, which closes when akis goes out of scope. An empty
// kabul leaves Accept-Encoding out altogether. Beast does not decompress, so a gzipped body comes
// back still packed, and a transport error throws because no error_code is passed.
Cevap getir(uint16_t port, const std::string& hedef, const std::string& kabul = "") {
  boost::asio::io_context io;
  boost::beast::tcp_stream akis(io);
  akis.connect({boost::asio::ip::make_address("127.0.0.1"), port});
  bhttp::request<bhttp::empty_body> i{bhttp::verb::get, hedef, 11};
  i.set(bhttp::field::host, "127.0.0.1");
  if (!kabul.empty()) i.set(bhttp::field::accept_encoding, kabul);
  bhttp::write(akis, i);
  boost::beast::flat_buffer t;
  bhttp::response<bhttp::string_body> y;
  bhttp::read(akis, t, y);
  return {static_cast<int>(y.result_int()), std::string(y[bhttp::field::content_type]), y.body(),
          std::string(y[bhttp::field::content_encoding])};
}

std::string gzipAc(const std::string& g) {
  z_stream z{};
  // 15 is the largest window; adding 16 makes zlib expect a gzip header and trailer instead of its
  // own format.
  EXPECT_EQ(inflateInit2(&z, 15 + 16), Z_OK);
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(g.data()));
  z.avail_in = static_cast<uInt>(g.size());
  std::string o;
  int r = Z_OK;
  // Unpacks in pieces of up to 64 KiB; avail_out is the unused part of b, so the difference is
  // what was just written. Truncated input ends the loop with an error code instead of
  // Z_STREAM_END and fails the check below.
  while (r == Z_OK) {
    char b[1 << 16];
    z.next_out = reinterpret_cast<Bytef*>(b);
    z.avail_out = sizeof b;
    r = inflate(&z, Z_NO_FLUSH);
    o.append(b, sizeof b - z.avail_out);
  }
  EXPECT_EQ(r, Z_STREAM_END);
  inflateEnd(&z);
  return o;
}

// A server on a free port over a fresh database, stopped at the end.
class CalisanSunucu {
 public:
  // The port is bound while s_ is being constructed, so port() is valid as soon as this returns,
  // even if the thread has not reached calistir() yet.
  explicit CalisanSunucu(Ayarlar a) : s_(std::move(a)), t_([this] { s_.calistir(); }) {}
  ~CalisanSunucu() {
    // Stop before joining: calistir() blocks until durdur(), so the other order would hang here.
    s_.durdur();
    t_.join();
  }
  uint16_t port() const { return s_.port(); }

 private:
  // Must stay declared before t_: members are built top to bottom, and the thread uses s_ from its
  // first moment.
  Sunucu s_;
  std::thread t_;
};

class SunucuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs that run at the same time out of each other's folder.
    // Tests within one process reuse the name, which is why TearDown removes the folder.
    web_ = fs::temp_directory_path() / ("tabvela-web-" + std::to_string(::getpid()));
    fs::create_directories(web_);
    std::ofstream(web_ / "index.html") << "<div id=\"app\"></div>";
    std::ofstream(web_ / "tabvela-app.wasm") << "\0asm";
  }
  void TearDown() override { fs::remove_all(web_); }
  Ayarlar ayarlar(std::string url) {
    Ayarlar a;
    // Port 0 lets the system pick a free port; port() then tells which.
    a.port = 0;
    a.veritabaniUrl = std::move(url);
    a.webKok = web_.string();
    a.isParcacigi = 2;
    return a;
  }
  db::TestVeritabani vt_;
  fs::path web_;
};

TEST_F(SunucuTest, HealthReportsVersionAndMigratedDatabase) {
  TABVELA_PG_GEREKIR(vt_);
  // Migrated before the server is asked, because /health reads the highest number from
  // schema_migrations.
  db::Baglanti b(vt_.conninfo());
  const auto uygulanan = db::gocleriUygula(b, TABVELA_GOC_KLASORU);
  CalisanSunucu s(ayarlar(vt_.conninfo()));
  const auto c = getir(s.port(), "/health");
  ASSERT_EQ(c.durum, 200);
  EXPECT_EQ(c.turu, "application/json; charset=utf-8");
  const auto j = nlohmann::json::parse(c.govde);
  EXPECT_FALSE(j.at("surum").get<std::string>().empty());
  EXPECT_EQ(j.at("veritabani").at("durum"), "hazir");
  // Migration names start with a four-digit number: "0012_x.sql" gives "0012" and stoi makes it
  // 12, to match the number /health reports. back() needs at least one applied migration, which a
  // fresh database gives.
  EXPECT_EQ(j.at("veritabani").at("goc").get<int>(), std::stoi(uygulanan.back().substr(0, 4)));
}

TEST_F(SunucuTest, HealthSaysUnavailableWhenTheDatabaseIsDown) {
  // A host that starts with a slash is a socket directory to libpq. This one does not exist, so
  // connecting fails, yet /health must still answer with a JSON body.
  CalisanSunucu s(ayarlar("host=/nonexistent-socket-dir port=1 dbname=yok connect_timeout=2"));
  const auto c = getir(s.port(), "/health");
  EXPECT_EQ(c.durum, 503);
  EXPECT_EQ(nlohmann::json::parse(c.govde).at("veritabani").at("durum"), "erisilemiyor");
}

TEST_F(SunucuTest, ServesTheAppForDeepLinksAndRefusesEscapes) {
  CalisanSunucu s(ayarlar("host=/nonexistent-socket-dir"));
  struct Durum { const char* hedef; int durum; const char* tur; };
  // /masa/abc names no file in the web root and must still get the page, since the app resolves
  // such paths itself. The escape must get an error, not the page.
  const Durum durumlar[] = {
      {"/", 200, "text/html; charset=utf-8"},
      {"/masa/abc", 200, "text/html; charset=utf-8"},
      {"/tabvela-app.wasm", 200, "application/wasm"},
      {"/../etc/passwd", 404, "application/json; charset=utf-8"},
  };
  for (const auto& d : durumlar) {
    const auto c = getir(s.port(), d.hedef);
    EXPECT_EQ(c.durum, d.durum) << d.hedef;
    EXPECT_EQ(c.turu, d.tur) << d.hedef;
  }
}

// The build's hashed files go gzipped to a browser that takes gzip (the
// till's wasm is about a quarter on the wire); the others, and every file to
// a client that does not, as they are.
TEST_F(SunucuTest, HashedFilesGoGzippedToClientsThatAcceptIt) {
  // The explicit length keeps the zero bytes; without it the string would end at the first one and
  // be empty.
  std::string wasm("\0asm\1\0\0\0", 8);
  // About 230 KB of text that repeats every 300 steps, so it packs far below the quarter checked
  // further down.
  for (int i = 0; i < 20000; ++i) wasm += "fonksiyon" + std::to_string(i % 300);
  std::ofstream(web_ / "tabvela-app-0123456789ab.wasm", std::ios::binary) << wasm;
  CalisanSunucu s(ayarlar("host=/nonexistent-socket-dir"));
  struct Durum { const char* hedef; const char* kabul; const char* kodlama; };
  const Durum durumlar[] = {
      {"/tabvela-app-0123456789ab.wasm", "gzip, deflate, br", "gzip"},
      {"/tabvela-app-0123456789ab.wasm", "br", ""},
      {"/tabvela-app-0123456789ab.wasm", "", ""},
      {"/tabvela-app-0123456789ab.wasm", "gzip", "gzip"},  // again: from the kept copy
      {"/", "gzip", ""},
  };
  for (const auto& d : durumlar) {
    const auto c = getir(s.port(), d.hedef, d.kabul);
    ASSERT_EQ(c.durum, 200) << d.hedef;
    EXPECT_EQ(c.kodlama, d.kodlama) << d.hedef << " " << d.kabul;
    // For the page only the missing encoding matters; the body checks below compare with the wasm.
    if (std::string(d.hedef) == "/") continue;
    if (c.kodlama == "gzip") {
      // The size shows the body was really packed, the round trip that no byte was changed.
      EXPECT_LT(c.govde.size(), wasm.size() / 4);
      EXPECT_EQ(gzipAc(c.govde), wasm);
    } else {
      EXPECT_EQ(c.govde, wasm);
    }
  }
}

// What the shell's origin needs for the API, and the limits of the wire.
TEST_F(SunucuTest, CorsForAllowedOriginsAndOversizedOrBadRequestsGetClearErrors) {
  auto a = ayarlar("host=/nonexistent-socket-dir connect_timeout=1");
  a.corsKaynaklari = {"tabvela://localhost"};
  CalisanSunucu s(a);
  // Sends one request on a new connection. prepare_payload() sets Content-Length from the body, so
  // it must come after the body is moved in. A read error stays in ec, and the caller gets what
  // was parsed until then.
  auto gonder = [&](bhttp::verb v, const std::string& hedef, const std::string& kaynak, std::string govde = "") {
    boost::asio::io_context io;
    boost::beast::tcp_stream akis(io);
    akis.connect({boost::asio::ip::make_address("127.0.0.1"), s.port()});
    bhttp::request<bhttp::string_body> i{v, hedef, 11};
    i.set(bhttp::field::host, "127.0.0.1");
    if (!kaynak.empty()) i.set(bhttp::field::origin, kaynak);
    i.body() = std::move(govde);
    i.prepare_payload();
    bhttp::write(akis, i);
    boost::beast::flat_buffer t;
    bhttp::response<bhttp::string_body> y;
    boost::beast::error_code ec;
    bhttp::read(akis, t, y, ec);
    return y;
  };
  // yonlendir answers OPTIONS before it loads the catalogue, so a preflight works with the
  // database down.
  auto on = gonder(bhttp::verb::options, "/rest/v1/tabs", "tabvela://localhost");
  EXPECT_EQ(on.result_int(), 204);
  EXPECT_EQ(on["Access-Control-Allow-Origin"], "tabvela://localhost");
  EXPECT_NE(on["Access-Control-Allow-Headers"].find("x-cihaz-id"), std::string::npos);
  EXPECT_NE(on["Access-Control-Expose-Headers"].find("Content-Range"), std::string::npos);
  // An origin outside the list is still answered, but without the header a browser needs to let
  // the page read the answer.
  EXPECT_TRUE(gonder(bhttp::verb::options, "/rest/v1/tabs", "https://kotu.example")["Access-Control-Allow-Origin"].empty());

  {
    // A body announced over the limit is refused before it is read.
    boost::asio::io_context io;
    boost::beast::tcp_stream akis(io);
    akis.connect({boost::asio::ip::make_address("127.0.0.1"), s.port()});
    // 17825792 bytes is 17 MiB. Only the headers are sent, so a server that waited for the body
    // would never answer and the read below would block.
    const std::string istek = "POST /rest/v1/tabs HTTP/1.1\r\nHost: x\r\nContent-Length: 17825792\r\n\r\n";
    boost::asio::write(akis.socket(), boost::asio::buffer(istek));
    boost::beast::flat_buffer t;
    bhttp::response<bhttp::string_body> y;
    bhttp::read(akis, t, y);
    EXPECT_EQ(y.result_int(), 413);
  }
  // %zz is no valid percent escape. Getting 400 rather than 503 shows the query is refused before
  // the database is needed.
  EXPECT_EQ(gonder(bhttp::verb::get, "/rest/v1/tabs?durum=eq.%zz", "").result_int(), 400);
  const auto vt = gonder(bhttp::verb::get, "/rest/v1/tabs", "");
  EXPECT_EQ(vt.result_int(), 503) << "no database: a clear error, not a hang";
  // 08006 is PostgreSQL's code for a failed connection; yonlendir gives it when loading the
  // catalogue throws.
  EXPECT_EQ(nlohmann::json::parse(vt.body())["code"], "08006");
}

// Answers are written from the request's handler when the socket takes them
// whole and finished asynchronously when it does not: either way a keep-alive
// connection gets every answer complete and in the order asked, and one the
// client closes ends after its answer.
TEST_F(SunucuTest, AnswersOnOneConnectionArriveWholeAndInOrder) {
  std::string buyuk(8 << 20, '\0');  // more than any socket buffer holds
  // The pattern repeats every 23 bytes, which divides no power-of-two block size. A lost or
  // doubled 64 KiB block would shift it by 9 letters (65536 mod 23) and show in the comparison.
  for (size_t i = 0; i < buyuk.size(); ++i) buyuk[i] = static_cast<char>('a' + i % 23);
  std::ofstream(web_ / "buyuk.bin", std::ios::binary) << buyuk;
  CalisanSunucu s(ayarlar("host=/nonexistent-socket-dir"));
  boost::asio::io_context io;
  boost::asio::ip::tcp::socket soket(io);
  soket.connect({boost::asio::ip::make_address("127.0.0.1"), s.port()});
  auto istek = [](const char* hedef, bool kapat = false) {
    return std::string("GET ") + hedef + " HTTP/1.1\r\nHost: x\r\n" + (kapat ? "Connection: close\r\n" : "") + "\r\n";
  };
  // Sent together, and read only once the server has had to stop writing.
  boost::asio::write(soket, boost::asio::buffer(istek("/buyuk.bin") + istek("/masa/1") + istek("/buyuk.bin", true)));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  boost::beast::flat_buffer t;
  struct Beklenen { const std::string* govde; bool devam; };
  const std::string sayfa = "<div id=\"app\"></div>";
  const Beklenen beklenenler[] = {{&buyuk, true}, {&sayfa, true}, {&buyuk, false}};
  for (const auto& b : beklenenler) {
    // Each answer needs a new parser, but t is shared: a read may already have taken in the start
    // of the next answer, and those bytes must be kept.
    bhttp::response_parser<bhttp::string_body> y;
    // Raised well above Beast's default for responses, which the large file would just reach.
    y.body_limit(64 << 20);
    bhttp::read(soket, t, y);
    EXPECT_EQ(y.get().result_int(), 200);
    // Compared inside EXPECT_TRUE so that a failure prints the size and not 8 MiB of text.
    EXPECT_TRUE(y.get().body() == *b.govde) << y.get().body().size() << " bytes";
    EXPECT_EQ(y.get().keep_alive(), b.devam);
  }
  boost::beast::error_code ec;
  char c;
  // Nothing may follow the third answer: eof means an orderly close, while a connection left open
  // would block here.
  soket.read_some(boost::asio::buffer(&c, 1), ec);
  EXPECT_EQ(ec, boost::asio::error::eof) << "a closing request ends the connection after its answer";
}

TEST_F(SunucuTest, APortInUseFailsAtConstruction) {
  // The URL can be nonsense because the constructor does not connect to the database. calistir()
  // is not needed either, as the port is taken at construction.
  Sunucu ilk(ayarlar("x"));
  auto a = ayarlar("x");
  a.port = ilk.port();
  // reuse_address must not let two servers share one listening port
  EXPECT_THROW(Sunucu ikinci(a), std::system_error);
}

TEST_F(SunucuTest, DemoSeedsOnceWithAVerifiableLogin) {
  TABVELA_PG_GEREKIR(vt_);
  db::Baglanti b(vt_.conninfo());
  db::gocleriUygula(b, TABVELA_GOC_KLASORU);
  const auto g = demo::demoKur(b);
  ASSERT_TRUE(g.has_value());
  // Seeding again must return nothing, so the login from the first call stays the valid one.
  EXPECT_FALSE(demo::demoKur(b).has_value());
  // The joins find a row only if the user, the membership and the business really refer to each
  // other.
  auto r = b.calistir(
      "SELECT u.parola_ozeti, m.rol, bz.ad FROM auth_users u JOIN business_members m ON m.user_id = u.id::text"
      " JOIN businesses bz ON bz.id = m.business_id WHERE u.email = $1",
      {g->eposta});
  ASSERT_EQ(r.satirSayisi(), 1);
  EXPECT_TRUE(auth::parolaDogrula(r.metin(0, 0), g->parola));
  EXPECT_EQ(r.metin(0, 1), "sahip");
  EXPECT_EQ(r.metin(0, 2), "Demo Restoran");
}

}  // namespace
}  // namespace tabvela::sunucu::http
