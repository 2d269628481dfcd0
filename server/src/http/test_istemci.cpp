/*
 * Drives the request handlers in-process against a freshly migrated database: a request is put
 * together by hand, passed to yonlendir and its answer returned without a socket. Sign-up and the
 * bot check go through that same call, while the bare business rows are written over the superuser
 * connection. Construction has a fixed order: migrations, settings, pool, then the catalogue. A
 * separate stream reader opens a real socket to a running server and picks the JSON lines out of
 * its chunked answer.
 */
#include "server/src/http/test_istemci.h"

#include <utility>  // boost 1.74 asio uses std::exchange without including it
#include <boost/asio.hpp>

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <nlohmann/json.hpp>

#include "server/src/db/goc.h"
#include "server/src/functions/dogrulama.h"
#include "server/src/http/yonlendirici.h"

namespace tabvela::sunucu::http {

// Both folders must stay direct children of gecici: the TestIstemci destructor deletes the parent
// of postaKlasoru to clear everything at once.
void testAyarlari(Ayarlar& a, const std::string& conninfo, const std::string& gecici) {
  a.veritabaniUrl = conninfo;
  a.imzaAnahtari = "test-imza-anahtari-en-az-otuz-iki-karakter";
  a.dogrulamaAnahtari = "test-dogrulama-anahtari-en-az-otuz-iki";
  a.postaKlasoru = gecici + "/posta";
  a.depoKlasoru = gecici + "/depo";
  a.genelAdres = "http://127.0.0.1:8080";
  a.panelAdresi = "https://panel.ornek.test";
  a.izinliBaglantilar = {"http://127.0.0.1:8080/", "tabvela://"};
  a.corsKaynaklari = {"tabvela://localhost"};
}

TestIstemci::TestIstemci() {
  // Without a cluster the pointers stay null and sema_ empty, so a test must check hazir() before
  // it makes a request or uses an accessor.
  if (!vt_.hazir()) return;
  yonetici_ = std::make_unique<db::Baglanti>(vt_.conninfo());
  db::gocleriUygula(*yonetici_, TABVELA_GOC_KLASORU);
  // The process id and this object's address keep the folders of parallel processes and of clients
  // alive together apart.
  const auto gecici = std::filesystem::temp_directory_path() / ("tabvela-test-" + std::to_string(::getpid()) + "-" +
                                                                 std::to_string(reinterpret_cast<uintptr_t>(this)));
  testAyarlari(ayarlar_, vt_.conninfo(), gecici.string());
  havuz_ = std::make_unique<db::Havuz>(vt_.conninfo(), 4, ayarlar_.havuzBeklemeMs);
  auto b = havuz_->al();
  // Read after the migrations ran, or the catalogue would lack their tables.
  sema_ = db::Sema::yukle(*b);
}

TestIstemci::~TestIstemci() {
  if (!ayarlar_.postaKlasoru.empty()) {
    // With an error_code a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(std::filesystem::path(ayarlar_.postaKlasoru).parent_path(), ec);
  }
}

// Splits the target by hand: "/rest/v1/tabs?durum=eq.1" has its "?" at 13, so the path is the 13
// characters before it and the query what follows. Without a "?" soru is npos and the whole target
// is the path. erisim and prefer replace entries of the same name in basliklar, whose keys are
// lower case as the lookups expect. corsEkle is not called, so its headers are absent.
Yanit TestIstemci::istek(const std::string& yontem, const std::string& hedef, const std::string& govde,
                         const std::string& erisim, const std::string& prefer,
                         const std::map<std::string, std::string>& basliklar) {
  Istek i;
  i.basliklar = basliklar;
  i.yontem = yontem;
  i.hedef = hedef;
  const auto soru = hedef.find('?');
  yuzdeCoz(hedef.substr(0, soru), i.yol, false);
  if (soru != std::string::npos) sorguAyir(hedef.substr(soru + 1), i.sorgu);
  if (!erisim.empty()) i.basliklar["authorization"] = "Bearer " + erisim;
  if (!prefer.empty()) i.basliklar["prefer"] = prefer;
  i.govde = govde;
  i.istemciAdresi = adres_;
  return yonlendir(ayarlar_, *havuz_, [this]() -> const db::Sema& { return *sema_; }, i);
}

// Signs up through the real endpoint, so the tokens work in later requests. The membership is
// inserted after the business because it needs the id that insert returns.
TestKullanici TestIstemci::kaydol(const std::string& eposta, const std::string& isletmeAdi) {
  const auto y = istek("POST", "/auth/v1/signup",
                       nlohmann::json{{"email", eposta}, {"password", "parola-123"}, {"data", {{"isim", "Ad Soyad"}}}}
                           .dump());
  const auto j = nlohmann::json::parse(y.govde);
  TestKullanici k;
  k.id = j["user"]["id"].get<std::string>();
  k.erisim = j["session"]["access_token"].get<std::string>();
  k.yenileme = j["session"]["refresh_token"].get<std::string>();
  // A bare business (owner, default profile), so tests count only their own rows.
  auto r = yonetici_->calistir("INSERT INTO businesses (ad, owner_id) VALUES ($1, $2::uuid) RETURNING id",
                               {isletmeAdi, k.id});
  k.isletme = r.metin(0, 0);
  yonetici_->calistir(
      "INSERT INTO business_members (business_id, user_id, rol, ad, aktif) VALUES ($1, $2, 'sahip', 'Ad Soyad', 1)",
      {k.isletme, k.id});
  return k;
}

std::string dogrulamaCoz(const std::string& govde, uint64_t ilk) {
  const auto j = nlohmann::json::parse(govde);
  const std::string soru = j.at("challenge").get<std::string>();
  const int zorluk = j.at("zorluk").get<int>();
  // Tries nonces one by one: challenge "abc" with ilk 5 hashes "abc.5", then "abc.6", until the
  // hash has at least zorluk zero bits. There is no upper bound on the tries.
  for (uint64_t n = ilk;; ++n) {
    const std::string t = soru + "." + std::to_string(n);
    if (functions::sha256SifirBiti(t) >= zorluk) return t;
  }
}

std::string TestIstemci::dogrulamaAl() { return dogrulamaCoz(istek("GET", "/functions/v1/dogrulama").govde); }

// tampon keeps everything received, since ham() returns it whole; okunan is the offset of the
// first byte not yet taken as a line. io is declared before soket because the socket is built on
// it.
struct AkisOkuyucu::Ic {
  boost::asio::io_context io;
  boost::asio::ip::tcp::socket soket{io};
  std::string tampon;
  size_t okunan = 0;
};

AkisOkuyucu::AkisOkuyucu(uint16_t port, const std::string& erisim, const std::string& hedef)
    : ic_(std::make_unique<Ic>()) {
  namespace asio = boost::asio;
  ic_->soket.connect({asio::ip::make_address("127.0.0.1"), port});
  const std::string istek = "GET " + hedef + " HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " + erisim + "\r\n\r\n";
  asio::write(ic_->soket, asio::buffer(istek));
}

AkisOkuyucu::~AkisOkuyucu() = default;

std::string AkisOkuyucu::sonrakiSatir() {
  // The body is chunked: every chunk-size line and header line is skipped.
  while (true) {
    // Takes one CRLF-ended piece at a time and moves okunan past it. A piece without its CRLF
    // stays unread until a later read completes it.
    for (size_t i; (i = ic_->tampon.find("\r\n", ic_->okunan)) != std::string::npos;) {
      std::string p = ic_->tampon.substr(ic_->okunan, i - ic_->okunan);
      ic_->okunan = i + 2;
      if (!p.empty() && p[0] == '{') return p;
    }
    char b[65536];
    // Throws when the server closes the connection, which ends the wait for a line that never
    // comes.
    ic_->tampon.append(b, ic_->soket.read_some(boost::asio::buffer(b)));
  }
}

bool AkisOkuyucu::kapandi(int ms) {
  const auto son = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < son) {
    pollfd p{ic_->soket.native_handle(), POLLIN, 0};
    const auto kalan = std::chrono::duration_cast<std::chrono::milliseconds>(son - std::chrono::steady_clock::now());
    // The deadline may pass between the loop's test and this call. The minimum of 1 ms matters
    // because a negative timeout would make poll wait forever. A timeout or an interrupted call
    // just goes back to the deadline test.
    if (::poll(&p, 1, static_cast<int>(std::max<int64_t>(1, kalan.count()))) <= 0) continue;
    char b[65536];
    boost::system::error_code ec;
    const size_t n = ic_->soket.read_some(boost::asio::buffer(b), ec);
    if (ec) return true;
    // Kept, so sonrakiSatir() can still return lines that arrived while waiting for the close.
    ic_->tampon.append(b, n);
  }
  return false;
}

const std::string& AkisOkuyucu::ham() const { return ic_->tampon; }

std::vector<std::string> TestIstemci::postalar() const {
  std::vector<std::string> o;
  std::error_code ec;
  // With ec a spool folder that does not exist yet yields an empty list. The iteration order is
  // unspecified, so tests should search the mails rather than rely on positions.
  for (const auto& f : std::filesystem::directory_iterator(ayarlar_.postaKlasoru, ec)) {
    std::ifstream g(f.path());
    std::stringstream ss;
    ss << g.rdbuf();
    o.push_back(ss.str());
  }
  return o;
}

}  // namespace tabvela::sunucu::http
