#include "server/src/http/sunucu.h"

#include <utility>  // boost 1.74 asio uses std::exchange without including it
#include <boost/asio.hpp>
#include <boost/beast.hpp>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "app/base/surum.h"
#include "server/src/app/gunluk.h"
#include "server/src/db/pg.h"
#include "server/src/http/statik.h"

namespace tabvela::sunucu::http {
namespace asio = boost::asio;
namespace beast = boost::beast;
namespace bhttp = beast::http;
using tcp = asio::ip::tcp;

namespace {

using Istek = bhttp::request<bhttp::string_body>;
using Yanit = bhttp::response<bhttp::string_body>;

Yanit jsonYanit(const Istek& i, bhttp::status durum, const nlohmann::json& govde) {
  Yanit y{durum, i.version()};
  y.set(bhttp::field::content_type, "application/json; charset=utf-8");
  y.set(bhttp::field::cache_control, "no-store");
  y.body() = govde.dump();
  y.keep_alive(i.keep_alive());
  y.prepare_payload();
  return y;
}

Yanit saglik(const Istek& i, const Ayarlar& a) {
  nlohmann::json g{{"surum", SURUM}};
  try {
    db::Baglanti b(a.veritabaniUrl);
    auto r = b.calistir("SELECT coalesce(max(numara), 0) FROM schema_migrations");
    g["veritabani"] = {{"durum", "hazir"}, {"goc", std::stoi(r.metin(0, 0))}};
    return jsonYanit(i, bhttp::status::ok, g);
  } catch (const std::exception& e) {
    gunluk("uyari", "saglik.veritabani", {{"hata", e.what()}});
    g["veritabani"] = {{"durum", "erisilemiyor"}};
    return jsonYanit(i, bhttp::status::service_unavailable, g);
  }
}

Yanit statik(const Istek& i, const Ayarlar& a) {
  const auto dosya = statikDosya(a.webKok, std::string_view(i.target().data(), i.target().size()));
  if (!dosya) return jsonYanit(i, bhttp::status::not_found, {{"code", "404"}, {"message", "Bulunamadı"}});
  std::ifstream f(*dosya, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  Yanit y{bhttp::status::ok, i.version()};
  y.set(bhttp::field::content_type, std::string(icerikTuru(*dosya)));
  y.set(bhttp::field::cache_control, "no-cache");
  y.body() = ss.str();
  y.keep_alive(i.keep_alive());
  y.prepare_payload();
  if (i.method() == bhttp::verb::head) y.body().clear();
  return y;
}

Yanit yonlendir(const Istek& i, const Ayarlar& a) {
  const std::string_view hedef(i.target().data(), i.target().size());
  if (hedef == "/health" || hedef.rfind("/health?", 0) == 0) return saglik(i, a);
  if (i.method() == bhttp::verb::get || i.method() == bhttp::verb::head) return statik(i, a);
  return jsonYanit(i, bhttp::status::method_not_allowed, {{"code", "405"}, {"message", "Yöntem desteklenmiyor"}});
}

class Oturum : public std::enable_shared_from_this<Oturum> {
 public:
  Oturum(tcp::socket s, const Ayarlar& a) : akis_(std::move(s)), ayarlar_(a) {}
  void basla() { oku(); }

 private:
  void oku() {
    istek_ = {};
    akis_.expires_after(std::chrono::seconds(60));
    bhttp::async_read(akis_, tampon_, istek_, beast::bind_front_handler(&Oturum::okundu, shared_from_this()));
  }
  void okundu(beast::error_code ec, size_t) {
    if (ec) return kapat();
    auto y = std::make_shared<Yanit>(yonlendir(istek_, ayarlar_));
    gunluk("bilgi", "istek", {{"yontem", std::string(istek_.method_string())},
                              {"yol", std::string(istek_.target().substr(0, istek_.target().find('?')))},
                              {"durum", std::to_string(y->result_int())}});
    yanit_ = y;
    bhttp::async_write(akis_, *y, beast::bind_front_handler(&Oturum::yazildi, shared_from_this(), y->keep_alive()));
  }
  void yazildi(bool devam, beast::error_code ec, size_t) {
    yanit_.reset();
    if (ec || !devam) return kapat();
    oku();
  }
  void kapat() {
    beast::error_code ec;
    akis_.socket().shutdown(tcp::socket::shutdown_send, ec);
  }

  beast::tcp_stream akis_;
  beast::flat_buffer tampon_;
  Istek istek_;
  std::shared_ptr<Yanit> yanit_;
  const Ayarlar& ayarlar_;
};

}  // namespace

struct Sunucu::Ic {
  Ayarlar ayarlar;
  asio::io_context io;
  tcp::acceptor kabul{io};

  void kabulEt() {
    kabul.async_accept(asio::make_strand(io), [this](beast::error_code ec, tcp::socket s) {
      if (!ec) std::make_shared<Oturum>(std::move(s), ayarlar)->basla();
      if (kabul.is_open()) kabulEt();
    });
  }
};

Sunucu::Sunucu(Ayarlar ayarlar) : ic_(std::make_unique<Ic>()) {
  ic_->ayarlar = std::move(ayarlar);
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

void Sunucu::calistir() {
  ic_->kabulEt();
  std::vector<std::thread> iscier;
  for (int i = 1; i < ic_->ayarlar.isParcacigi; ++i) iscier.emplace_back([this] { ic_->io.run(); });
  ic_->io.run();
  for (auto& t : iscier) t.join();
}

void Sunucu::durdur() {
  asio::post(ic_->io, [this] {
    beast::error_code ec;
    ic_->kabul.close(ec);
    ic_->io.stop();
  });
}

}  // namespace tabvela::sunucu::http
