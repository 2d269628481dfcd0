#include "server/src/http/sunucu.h"

#include <utility>  // boost 1.74 asio uses std::exchange without including it
#include <boost/asio.hpp>
#include <boost/beast.hpp>

#include <array>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

#include "server/src/app/gunluk.h"
#include "server/src/auth/kimlik.h"
#include "server/src/db/havuz.h"
#include "server/src/db/sema.h"
#include "server/src/http/sikistir.h"
#include "server/src/http/yonlendirici.h"
#include "server/src/grup/gonderim.h"
#include "server/src/platform/isci.h"
#include "server/src/okc/isci.h"
#include "server/src/sync/akis.h"
#include "server/src/sync/akis_bicimi.h"
#include "server/src/sync/dinleyici.h"

namespace tabvela::sunucu::http {
namespace asio = boost::asio;
namespace beast = boost::beast;
namespace bhttp = beast::http;
using tcp = asio::ip::tcp;

namespace {

constexpr size_t GOVDE_SINIRI = 16 * 1024 * 1024;
constexpr uint32_t BASLIK_SINIRI = 16 * 1024;
// No address of ours is near this long; a longer one is refused before its
// query is taken apart.
constexpr size_t HEDEF_SINIRI = 8 * 1024;

using BeastIstek = bhttp::request<bhttp::string_body>;
using BeastYanit = bhttp::response<bhttp::string_body>;

std::string kucuk(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::optional<Istek> cevir(const BeastIstek& b, const std::string& adres,
                           const std::vector<std::string>& guvenilenler) {
  Istek i;
  i.yontem = std::string(b.method_string());
  i.hedef = std::string(b.target());
  const auto soru = i.hedef.find('?');
  if (!yuzdeCoz(std::string_view(i.hedef).substr(0, soru), i.yol, false)) return std::nullopt;
  if (soru != std::string::npos && !sorguAyir(std::string_view(i.hedef).substr(soru + 1), i.sorgu)) return std::nullopt;
  for (const auto& h : b) i.basliklar[kucuk(std::string(h.name_string()))] = std::string(h.value());
  i.govde = b.body();
  i.istemciAdresi = istemciAdresiBul(adres, i.baslik("x-forwarded-for"), guvenilenler);
  return i;
}

BeastYanit beastYaniti(const BeastIstek& i, Yanit y) {
  BeastYanit o{static_cast<bhttp::status>(y.durum), i.version()};
  if (y.durum != 204) o.set(bhttp::field::content_type, y.icerikTuru);
  o.set(bhttp::field::cache_control, "no-store");
  for (auto& [a, d] : y.basliklar) o.set(a, d);
  o.body() = std::move(y.govde);
  o.keep_alive(i.keep_alive());
  o.prepare_payload();
  return o;
}

}  // namespace

struct Sunucu::Ic {
  // Declared so that the io context (and with it every open stream) goes
  // before the pool and the listener that the streams use.
  Ayarlar ayarlar;
  db::Havuz havuz;
  std::mutex semaKilit;
  std::optional<db::Sema> sema;
  std::mutex dinleyiciKilit;
  std::unique_ptr<sync::Dinleyici> dinleyici;
  int partiSatir = sync::PARTI_SATIR;
  // Open streams per user, capped so one account cannot hold the server's
  // sockets and wake-ups; each named device holds one place: its newest
  // stream takes the place of its older one, which is ended (a page that
  // reloaded may leave its old stream half open for minutes).
  struct AkisYeri {
    bool devredildi = false;       // given to a newer stream of its device
    std::function<void()> kapat;   // ends the stream on its own strand
  };
  struct KullaniciAkislari {
    int acik = 0;
    std::map<std::string, std::shared_ptr<AkisYeri>> cihazlar;
  };
  std::mutex akisKilit;
  std::map<std::string, KullaniciAkislari> akislar;
  int nabizMs = sync::NABIZ_SN * 1000;
  asio::io_context io;
  // The acceptor's handlers and its closing run on one strand: with several
  // threads, a close racing a new accept crashed the server at shutdown.
  tcp::acceptor kabul{asio::make_strand(io)};

  explicit Ic(Ayarlar a)
      : ayarlar(std::move(a)), havuz(ayarlar.veritabaniUrl, ayarlar.havuzBoyu, ayarlar.havuzBeklemeMs) {}

  const db::Sema& semaAl() {
    std::lock_guard<std::mutex> k(semaKilit);
    if (!sema) {
      auto b = havuz.al();
      sema = db::Sema::yukle(*b);
    }
    return *sema;
  }

  sync::Dinleyici& dinleyiciAl() {
    std::lock_guard<std::mutex> k(dinleyiciKilit);
    if (!dinleyici) dinleyici = std::make_unique<sync::Dinleyici>(ayarlar.veritabaniUrl);
    return *dinleyici;
  }

  void kabulEt();
};

namespace {

// A write the client does not take within this time ends the stream: a
// reader that stopped reading must not hold the server's memory for ever.
constexpr auto AKIS_YAZMA_SURESI = std::chrono::seconds(60);

// What a stream's change filter reads on the listener's thread.
struct AkisIlgisi {
  std::mutex m;
  std::set<std::string> adlar;  // its businesses, and "u:<user>" for its memberships
};

// One open sync stream: writes a line, asks for the next, and when the device
// is up to date waits for a change notice of its own businesses or the heartbeat.
class Akis : public std::enable_shared_from_this<Akis> {
 public:
  Akis(beast::tcp_stream& s, Sunucu::Ic& ic, std::unique_ptr<sync::SenkronAkisi> a, auth::JetonIcerigi kim)
      : akis_(s), ic_(ic), uretici_(std::move(a)), kim_(std::move(kim)), zamanlayici_(s.get_executor()),
        ilgi_(std::make_shared<AkisIlgisi>()) {
    ilgi_->adlar.insert("u:" + kim_.kullanici);
  }

  // sahip keeps the connection that owns the socket alive as long as the stream.
  void basla(unsigned surum, std::shared_ptr<void> sahip) {
    sahip_ = std::move(sahip);
    auto kendi = shared_from_this();
    const auto ex = akis_.get_executor();
    abone_ = ic_.dinleyiciAl().abone(
        [w = std::weak_ptr<Akis>(kendi), ex] {
          asio::post(ex, [w] {
            if (auto a = w.lock()) {
              a->uyandirildi_ = true;
              a->zamanlayici_.cancel();
            }
          });
        },
        [ilgi = ilgi_](const std::string& ad) {
          std::lock_guard<std::mutex> k(ilgi->m);
          return ilgi->adlar.count(ad) > 0;
        });
    baslik_.emplace(bhttp::status::ok, surum);
    baslik_->set(bhttp::field::content_type, "application/x-ndjson");
    baslik_->set(bhttp::field::cache_control, "no-store");
    for (auto& [a, d] : cors_) baslik_->set(a, d);
    baslik_->set(bhttp::field::vary, "Accept-Encoding");
    if (gzip_) baslik_->set(bhttp::field::content_encoding, "gzip");
    baslik_->chunked(true);
    seri_.emplace(*baslik_);
    akis_.expires_after(AKIS_YAZMA_SURESI);
    bhttp::async_write_header(akis_, *seri_, [kendi](beast::error_code ec, size_t) {
      if (ec) return kendi->son();
      kendi->dongu();
    });
    // The client sends nothing more; a read that ends means it has gone away.
    akis_.socket().async_read_some(asio::buffer(okunan_), [kendi](beast::error_code, size_t) { kendi->son(); });
  }
  std::vector<std::pair<std::string, std::string>> cors_;
  // The client decodes gzip: a first sync's rows are mostly repeated keys.
  std::unique_ptr<GzipAkisi> gzip_;

  ~Akis() {
    if (abone_ && ic_.dinleyici) ic_.dinleyici->ayril(abone_);
    std::lock_guard<std::mutex> k(ic_.akisKilit);
    // Not counted (refused), or its place went to its device's newer stream.
    if (!sayildi_ || (yer_ && yer_->devredildi)) return;
    auto& u = ic_.akislar[kim_.kullanici];
    if (yer_) {
      auto it = u.cihazlar.find(cihaz_);
      if (it != u.cihazlar.end() && it->second == yer_) u.cihazlar.erase(it);
    }
    if (--u.acik <= 0 && u.cihazlar.empty()) ic_.akislar.erase(kim_.kullanici);
  }

  bool sayildi_ = false;  // holds one of its account's places (under akisKilit)

  // The stream's place when the client named its device (set before basla).
  void yerAl(std::string cihaz, std::shared_ptr<Sunucu::Ic::AkisYeri> yer) {
    cihaz_ = std::move(cihaz);
    yer_ = std::move(yer);
    yer_->kapat = [w = weak_from_this(), ex = akis_.get_executor()] {
      asio::post(ex, [w] {
        if (auto a = w.lock()) a->son();
      });
    };
  }

 private:
  void yaz(std::string satir) {
    tampon_ = gzip_ ? gzip_->parca(satir, bitecek_) : std::move(satir);
    auto kendi = shared_from_this();
    akis_.expires_after(AKIS_YAZMA_SURESI);
    asio::async_write(akis_, bhttp::make_chunk(asio::buffer(tampon_)), [kendi](beast::error_code ec, size_t) {
      if (ec || kendi->bitecek_) return kendi->son();
      kendi->dongu();
    });
  }

  void dongu() {
    if (kapandi_) return;
    std::optional<std::string> satir;
    try {
      if (kim_.bitis <= auth::simdiSn())
        return bitir(R"({"tur":"hata","code":"bad_jwt","message":"Oturumun süresi doldu."})" "\n");
      auto b = ic_.havuz.al();
      auto r = std::move(b->topluCalistir({{"SELECT 1 FROM auth_oturumlar WHERE id = $1::uuid AND bitti_at IS NULL", {kim_.oturum}}})[0]);
      if (r.satirSayisi() == 0) return bitir(R"({"tur":"hata","code":"bad_jwt","message":"Oturum kapandı."})" "\n");
      uyandirildi_ = false;
      satir = uretici_->sonraki(*b);
      auto adlar = uretici_->isletmeler();
      adlar.insert("u:" + kim_.kullanici);
      std::lock_guard<std::mutex> k(ilgi_->m);
      ilgi_->adlar = std::move(adlar);
    } catch (const std::exception& e) {
      gunluk("uyari", "senkron.hata", {{"kullanici", kim_.kullanici}, {"hata", e.what()}});
      // The stream ends; the device reconnects from its last checkpoint.
      return bitir(R"({"tur":"hata","code":"500","message":"Senkron akışı kesildi; yeniden bağlanın."})" "\n");
    }
    if (satir) return yaz(std::move(*satir));
    bekle();
  }

  void bitir(std::string son) {
    bitecek_ = true;
    yaz(std::move(son));
  }

  void bekle() {
    if (uyandirildi_) return dongu();
    zamanlayici_.expires_after(std::chrono::milliseconds(ic_.nabizMs));
    auto kendi = shared_from_this();
    zamanlayici_.async_wait([kendi](beast::error_code ec) {
      if (ec == asio::error::operation_aborted) return kendi->dongu();
      kendi->yaz(R"({"tur":"nabiz"})" "\n");
    });
  }

  void son() {
    kapandi_ = true;
    beast::error_code ec;
    akis_.socket().shutdown(tcp::socket::shutdown_both, ec);
    zamanlayici_.cancel();
  }

  beast::tcp_stream& akis_;
  Sunucu::Ic& ic_;
  std::unique_ptr<sync::SenkronAkisi> uretici_;
  auth::JetonIcerigi kim_;
  asio::steady_timer zamanlayici_;
  std::optional<bhttp::response<bhttp::empty_body>> baslik_;
  std::optional<bhttp::response_serializer<bhttp::empty_body>> seri_;
  std::string tampon_;
  std::shared_ptr<AkisIlgisi> ilgi_;
  uint64_t abone_ = 0;
  std::string cihaz_;
  std::shared_ptr<Sunucu::Ic::AkisYeri> yer_;
  bool uyandirildi_ = false;
  bool bitecek_ = false;
  bool kapandi_ = false;
  char okunan_[64];
  std::shared_ptr<void> sahip_;
};

class Oturum : public std::enable_shared_from_this<Oturum> {
 public:
  Oturum(tcp::socket s, Sunucu::Ic& ic) : akis_(std::move(s)), ic_(ic) {
    beast::error_code ec;
    const auto uc = akis_.socket().remote_endpoint(ec);
    if (!ec) adres_ = uc.address().to_string();
    // A stream line or an answer goes out when written, not after the
    // client's acknowledgement of the piece before it.
    akis_.socket().set_option(tcp::no_delay(true), ec);
    // Writes tried from the handler (gonder) must never wait on a slow reader.
    akis_.socket().non_blocking(true, ec);
  }
  void basla() { oku(); }

 private:
  void oku() {
    ayristirici_.emplace();
    ayristirici_->body_limit(GOVDE_SINIRI);
    ayristirici_->header_limit(BASLIK_SINIRI);
    akis_.expires_after(std::chrono::seconds(60));
    bhttp::async_read(akis_, tampon_, *ayristirici_, beast::bind_front_handler(&Oturum::okundu, shared_from_this()));
  }

  void okundu(beast::error_code ec, size_t) {
    if (ec == bhttp::error::body_limit || ec == bhttp::error::header_limit) {
      BeastIstek bos;
      bos.version(11);
      auto y = ec == bhttp::error::body_limit
                   ? hataYaniti(413, "413", "İstek gövdesi çok büyük (en çok 16 MB).")
                   : hataYaniti(431, "431", "İstek başlıkları çok büyük (en çok 16 KB).");
      return gonder(beastYaniti(bos, std::move(y)), false);
    }
    if (ec) return kapat();
    istek_ = ayristirici_->release();
    if (istek_.target().size() > HEDEF_SINIRI)
      return gonder(beastYaniti(istek_, hataYaniti(414, "414", "İstek adresi çok uzun (en çok 8 KB).")),
                    istek_.keep_alive());
    auto i = cevir(istek_, adres_, ic_.ayarlar.guvenilenVekiller);
    if (!i) return gonder(beastYaniti(istek_, hataYaniti(400, "400", "İstek adresi okunamadı.")), istek_.keep_alive());
    if (i->yol == "/sync/v1/stream" && i->yontem == "GET") return akisAc(*i);
    Yanit y = yonlendir(ic_.ayarlar, ic_.havuz, [this]() -> const db::Sema& { return ic_.semaAl(); }, *i);
    corsEkle(ic_.ayarlar, *i, y);
    gunluk("bilgi", "istek", {{"yontem", i->yontem}, {"yol", i->yol}, {"durum", std::to_string(y.durum)},
                              {"cihaz", i->baslik("x-cihaz-id")}});
    gonder(beastYaniti(istek_, std::move(y)), istek_.keep_alive());
  }

  void akisAc(const Istek& i) {
    auto hata = [&](Yanit y) {
      corsEkle(ic_.ayarlar, i, y);
      gunluk("bilgi", "istek", {{"yontem", i.yontem}, {"yol", i.yol}, {"durum", std::to_string(y.durum)}});
      gonder(beastYaniti(istek_, std::move(y)), false);
    };
    std::unique_ptr<sync::SenkronAkisi> uretici;
    std::optional<auth::JetonIcerigi> kim;
    try {
      const auto& sema = ic_.semaAl();
      db::IstekBaglantisi c(ic_.havuz);
      const Baglam b{ic_.ayarlar, c, sema};
      kim = auth::cagiran(b, *c, i);
      if (!kim) return hata(hataYaniti(401, "bad_jwt", "Oturum geçersiz ya da süresi dolmuş."));
      uretici = std::make_unique<sync::SenkronAkisi>(sema, kim->kullanici, i.parametre("kontrol"), ic_.partiSatir);
    } catch (const std::invalid_argument& e) {
      return hata(hataYaniti(400, "kontrol", std::string(e.what()) + ": kontrol olmadan yeniden bağlanın."));
    } catch (const std::exception& e) {
      return hata(hataYaniti(503, "08006", "Veritabanına ulaşılamıyor."));
    }
    // The device as the client names it on the stream's address (a header
    // would cost the page a preflight); it only ever replaces the same
    // account's own stream.
    std::string cihaz = i.parametre("cihaz");
    if (cihaz.empty()) cihaz = i.baslik("x-cihaz-id");
    if (cihaz.size() > 128) cihaz.clear();
    auto a = std::make_shared<Akis>(akis_, ic_, std::move(uretici), *kim);
    std::shared_ptr<Sunucu::Ic::AkisYeri> eski;
    {
      std::lock_guard<std::mutex> k(ic_.akisKilit);
      auto& u = ic_.akislar[kim->kullanici];
      if (!cihaz.empty()) {
        auto it = u.cihazlar.find(cihaz);
        if (it != u.cihazlar.end()) {
          eski = it->second;
          eski->devredildi = true;
          --u.acik;
        }
      }
      if (u.acik >= ic_.ayarlar.akisSiniri) {
        if (eski) {
          eski->devredildi = false;
          ++u.acik;
        }
        gunluk("uyari", "senkron.sinir", {{"kullanici", kim->kullanici}});
        return hata(hataYaniti(429, "too_many_streams", "Bu hesabın açık senkron bağlantısı çok fazla."));
      }
      ++u.acik;  // given back when the stream ends
      a->sayildi_ = true;
      if (!cihaz.empty()) {
        auto yer = std::make_shared<Sunucu::Ic::AkisYeri>();
        u.cihazlar[cihaz] = yer;
        a->yerAl(cihaz, std::move(yer));
      }
    }
    if (eski && eski->kapat) eski->kapat();
    gunluk("bilgi", "senkron.basladi", {{"kullanici", kim->kullanici}, {"cihaz", cihaz}});
    Yanit cors;
    corsEkle(ic_.ayarlar, i, cors);
    a->cors_ = cors.basliklar;
    // Level 1: most of the size gain at a fraction of the time of the default.
    if (gzipKabul(i.baslik("accept-encoding"))) a->gzip_ = std::make_unique<GzipAkisi>(1);
    a->basla(istek_.version(), shared_from_this());
  }

  // The answer goes out from this thread when the socket takes it whole, as
  // it nearly always does, and the next read starts here too: an
  // asynchronous write posted its completion to the shared queue, which woke
  // the other I/O thread for every request. Only a rest the socket does not
  // take is written asynchronously, under the connection's time-out.
  void gonder(BeastYanit y, bool devam) {
    y.keep_alive(devam);
    std::ostringstream bas;
    bas << y.base();
    auto giden = std::make_shared<std::array<std::string, 2>>();
    (*giden)[0] = std::move(bas).str();
    (*giden)[1] = std::move(y.body());
    const std::array<asio::const_buffer, 2> parcalar{asio::buffer((*giden)[0]), asio::buffer((*giden)[1])};
    const size_t boy = asio::buffer_size(parcalar);
    beast::error_code ec;
    size_t yazilan = akis_.socket().non_blocking() ? akis_.socket().write_some(parcalar, ec) : 0;
    if (ec == asio::error::would_block) yazilan = 0, ec = {};
    if (ec) return kapat();
    if (yazilan == boy) return devam ? oku() : kapat();
    beast::buffers_suffix<std::array<asio::const_buffer, 2>> kalan(parcalar);
    kalan.consume(yazilan);
    asio::async_write(akis_, kalan, [kendi = shared_from_this(), giden, devam](beast::error_code ec, size_t) {
      if (ec || !devam) return kendi->kapat();
      kendi->oku();
    });
  }

  // Ends the answer and reads what the client still sends, so closing does
  // not reset the connection before the client has read the whole answer
  // (a refused upload keeps sending its body).
  void kapat() {
    beast::error_code ec;
    akis_.socket().shutdown(tcp::socket::shutdown_send, ec);
    akis_.expires_after(std::chrono::seconds(5));
    bosalt(GOVDE_SINIRI + (1u << 20));
  }
  void bosalt(size_t kalan) {
    auto tampon = std::make_shared<std::array<char, 16384>>();
    akis_.async_read_some(asio::buffer(*tampon), [kendi = shared_from_this(), tampon, kalan](beast::error_code ec, size_t n) {
      if (!ec && n < kalan) kendi->bosalt(kalan - n);
    });
  }

  beast::tcp_stream akis_;
  beast::flat_buffer tampon_;
  std::optional<bhttp::request_parser<bhttp::string_body>> ayristirici_;
  BeastIstek istek_;
  Sunucu::Ic& ic_;
  std::string adres_;
};

}  // namespace

void Sunucu::Ic::kabulEt() {
  kabul.async_accept(asio::make_strand(io), [this](beast::error_code ec, tcp::socket s) {
    if (!ec) std::make_shared<Oturum>(std::move(s), *this)->basla();
    if (kabul.is_open()) kabulEt();
  });
}

Sunucu::Sunucu(Ayarlar ayarlar) : ic_(std::make_unique<Ic>(std::move(ayarlar))) {
  beast::error_code ec;
  const auto adres = asio::ip::make_address(ic_->ayarlar.dinlemeAdresi, ec);
  if (ec) throw std::invalid_argument("TABVELA_LISTEN geçersiz: \"" + ic_->ayarlar.dinlemeAdresi + "\"");
  const tcp::endpoint uc(adres, ic_->ayarlar.port);
  auto dene = [&](const char* adim) {
    if (ec)
      throw std::system_error(std::error_code(ec.value(), std::system_category()),
                              std::string(adim) + " " + ic_->ayarlar.dinlemeAdresi + ":" +
                                  std::to_string(ic_->ayarlar.port));
  };
  ic_->kabul.open(uc.protocol(), ec);
  dene("soket açılamadı:");
  ic_->kabul.set_option(asio::socket_base::reuse_address(true), ec);
  dene("soket ayarlanamadı:");
  ic_->kabul.bind(uc, ec);
  dene("dinlenemiyor:");
  ic_->kabul.listen(asio::socket_base::max_listen_connections, ec);
  dene("dinlenemiyor:");
}

Sunucu::~Sunucu() = default;

uint16_t Sunucu::port() const { return ic_->kabul.local_endpoint().port(); }

void Sunucu::senkronAyarla(int partiSatir, int nabizMs) {
  ic_->partiSatir = partiSatir;
  ic_->nabizMs = nabizMs;
}

void Sunucu::calistir() {
  ic_->kabulEt();
  // The fiscal worker lives as long as the server serves.
  std::optional<okc::Isci> okcIscisi;
  if (!ic_->ayarlar.veritabaniUrl.empty()) okcIscisi.emplace(ic_->ayarlar.veritabaniUrl);
  // So does the platform worker, which pulls orders and sends queued commands,
  std::optional<platform::Isci> platformIscisi;
  if (!ic_->ayarlar.veritabaniUrl.empty()) platformIscisi.emplace(ic_->ayarlar.veritabaniUrl);
  // and the group worker, which sends the held lines of group orders.
  std::optional<grup::Isci> grupIscisi;
  if (!ic_->ayarlar.veritabaniUrl.empty()) grupIscisi.emplace(ic_->ayarlar.veritabaniUrl, ic_->ayarlar.grupAralikSn);
  std::vector<std::thread> iscier;
  for (int i = 1; i < ic_->ayarlar.isParcacigi; ++i) iscier.emplace_back([this] { ic_->io.run(); });
  ic_->io.run();
  for (auto& t : iscier) t.join();
}

void Sunucu::durdur() {
  asio::post(ic_->kabul.get_executor(), [this] {
    beast::error_code ec;
    ic_->kabul.close(ec);
    ic_->io.stop();
  });
}

}  // namespace tabvela::sunucu::http
