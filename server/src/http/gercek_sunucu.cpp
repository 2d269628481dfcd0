/*
 * Runs a server inside the test process, on a thread of its own, and talks to it over loopback
 * HTTP. The constructor migrates the test database, settles ayarlar_ and builds Ic, which runs the
 * server for as long as it lives. Each istek opens a new connection to the port the current Ic
 * reports, so requests still find the server after yenidenBaslat. When hazir() is false there is
 * no Ic, and neither port() nor istek may be called.
 */
#include "server/src/http/gercek_sunucu.h"

#include <utility>  // boost 1.74 asio uses std::exchange without including it
#include <boost/asio.hpp>
#include <boost/beast.hpp>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <thread>

#include "server/src/db/goc.h"
#include "server/src/db/pg.h"
#include "server/src/http/sunucu.h"
#include "server/src/http/test_istemci.h"

namespace tabvela::sunucu::http {
namespace bhttp = boost::beast::http;

// s is declared before t, so the server exists before the thread enters calistir(). The destructor
// stops and joins by hand, since destroying a joinable std::thread ends the process.
struct GercekSunucu::Ic {
  explicit Ic(Ayarlar a) : s(std::move(a)), t([this] { s.calistir(); }) {}
  ~Ic() {
    s.durdur();
    t.join();
  }
  Sunucu s;
  std::thread t;
};

GercekSunucu::GercekSunucu(const std::function<void(Ayarlar&)>& ayarla) {
  if (!vt_.hazir()) return;
  {
    db::Baglanti b(vt_.conninfo());
    db::gocleriUygula(b, TABVELA_GOC_KLASORU);
  }
  const auto gecici = std::filesystem::temp_directory_path() /
                      ("tabvela-gercek-" + std::to_string(::getpid()) + "-" + std::to_string(reinterpret_cast<uintptr_t>(this)));
  ayarlar_.port = 0;
  testAyarlari(ayarlar_, vt_.conninfo(), gecici.string());
  ayarlar_.webKok = gecici.string();
  ayarlar_.isParcacigi = 4;
  // Runs after the defaults above, so it can override them; yenidenBaslat reuses the result.
  if (ayarla) ayarla(ayarlar_);
  ic_ = std::make_unique<Ic>(ayarlar_);
}

GercekSunucu::~GercekSunucu() {
  ic_.reset();
  if (!ayarlar_.webKok.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(ayarlar_.webKok, ec);
  }
}

uint16_t GercekSunucu::port() const { return ic_->s.port(); }

HamYanit GercekSunucu::istek(const std::string& yontem, const std::string& hedef, const std::string& govde,
                             const std::string& erisim, const std::map<std::string, std::string>& basliklar) {
  boost::asio::io_context io;
  boost::beast::tcp_stream akis(io);
  // A failed connect throws, while a failed write or read below returns durum 0.
  akis.connect({boost::asio::ip::make_address("127.0.0.1"), port()});
  bhttp::request<bhttp::string_body> i{bhttp::string_to_verb(yontem), hedef, 11};
  i.set(bhttp::field::host, "127.0.0.1");
  if (!erisim.empty()) i.set(bhttp::field::authorization, "Bearer " + erisim);
  if (!govde.empty()) i.set(bhttp::field::content_type, "application/json");
  for (const auto& [a, d] : basliklar) i.set(a, d);
  i.body() = govde;
  i.prepare_payload();
  HamYanit h;
  boost::beast::error_code ec;
  bhttp::write(akis, i, ec);
  if (ec) return h;
  boost::beast::flat_buffer t;
  bhttp::response_parser<bhttp::string_body> p;
  // Beast stops at 8 MB for a response body by default; this allows 64 MB.
  p.body_limit(64u << 20);
  bhttp::read(akis, t, p, ec);
  if (ec) return h;
  auto y = p.release();
  h.durum = static_cast<int>(y.result_int());
  h.govde = y.body();
  for (const auto& b : y) {
    std::string ad(b.name_string());
    for (auto& c : ad) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    h.basliklar[ad] = std::string(b.value());
  }
  return h;
}

std::string GercekSunucu::kaydol(const std::string& eposta, const std::string& parola) {
  const auto y = istek("POST", "/auth/v1/signup", nlohmann::json{{"email", eposta}, {"password", parola}}.dump());
  // Bad JSON gives a discarded value instead of an exception, and the next check turns that into
  // an empty token.
  const auto j = nlohmann::json::parse(y.govde, nullptr, false);
  if (!j.is_object() || !j.contains("session") || !j["session"].is_object()) return "";
  return j["session"]["access_token"].get<std::string>();
}

bool GercekSunucu::saglikli() { return istek("GET", "/health").durum == 200; }

void GercekSunucu::yenidenBaslat() {
  // Without this reset the new server would start before the assignment destroyed the old one, and
  // both would run on one database.
  ic_.reset();
  ic_ = std::make_unique<Ic>(ayarlar_);
}

}  // namespace tabvela::sunucu::http
