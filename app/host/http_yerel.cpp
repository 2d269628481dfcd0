#include "app/host/http_yerel.h"

#include <sys/socket.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

namespace tabvela::host {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using data::HttpYaniti;
using data::sunucu::HttpCagrisi;

struct Url {
  std::string konak, port, hedef;
};

std::optional<Url> urlCoz(const std::string& u) {
  const std::string onek = "http://";
  if (u.rfind(onek, 0) != 0) return std::nullopt;
  const size_t yolBas = u.find('/', onek.size());
  const std::string yetki = u.substr(onek.size(), yolBas == std::string::npos ? std::string::npos : yolBas - onek.size());
  Url r;
  r.hedef = yolBas == std::string::npos ? "/" : u.substr(yolBas);
  const size_t iki = yetki.rfind(':');
  r.konak = iki == std::string::npos ? yetki : yetki.substr(0, iki);
  r.port = iki == std::string::npos ? "80" : yetki.substr(iki + 1);
  if (r.konak.empty()) return std::nullopt;
  return r;
}

http::request<http::string_body> istekYap(const HttpCagrisi& c, const Url& u) {
  http::request<http::string_body> r{http::string_to_verb(c.yontem), u.hedef, 11};
  r.set(http::field::host, u.konak + ":" + u.port);
  r.set(http::field::connection, "close");
  for (const auto& [ad, deger] : c.basliklar) r.set(ad, deger);
  r.body() = c.govde;
  r.prepare_payload();
  return r;
}

std::vector<std::pair<std::string, std::string>> basliklar(const http::response<http::string_body>& y) {
  std::vector<std::pair<std::string, std::string>> b;
  for (const auto& f : y) {
    std::string ad(f.name_string());
    std::transform(ad.begin(), ad.end(), ad.begin(), [](unsigned char ch) { return std::tolower(ch); });
    b.emplace_back(std::move(ad), std::string(f.value()));
  }
  return b;
}

void baglan(tcp::socket& s, asio::io_context& io, const Url& u) {
  tcp::resolver r(io);
  asio::connect(s, r.resolve(u.konak, u.port));
}

}  // namespace

// What a stream's reader thread hands to the test's thread.
struct YerelTasima::Ic {
  struct Olay {
    std::shared_ptr<data::sunucu::HttpAkisi> akis;
    enum { baslik, parca, son } tur;
    int durum = 0;
    std::string veri;
  };
  std::mutex m;
  std::condition_variable cv;
  std::deque<Olay> olaylar;
  void koy(Olay o) {
    {
      std::lock_guard l(m);
      olaylar.push_back(std::move(o));
    }
    cv.notify_all();
  }
};

namespace {

class YerelAkis : public data::sunucu::HttpAkisi, public std::enable_shared_from_this<YerelAkis> {
 public:
  YerelAkis(data::sunucu::ParcaAlici p) : parca(std::move(p)) {}
  ~YerelAkis() override { durdur(); }

  // The reader holds no reference: whoever drops the last one joins it.
  void baslat(std::weak_ptr<YerelTasima::Ic> ic, HttpCagrisi c) {
    okuyucu = std::thread([this, ic = std::move(ic), c = std::move(c)] { oku(ic, c); });
  }
  void kes() override {
    durdur();
    bitis.coz({0, ""});
  }
  void durdur() {
    kesildi = true;
    ::shutdown(soket.native_handle(), SHUT_RDWR);  // ends a blocking read on the other thread
    if (!okuyucu.joinable()) return;
    if (okuyucu.get_id() == std::this_thread::get_id()) okuyucu.detach();  // the reader let go of the last reference
    else okuyucu.join();
  }

  data::sunucu::ParcaAlici parca;

 private:
  using Olay = YerelTasima::Ic::Olay;
  void oku(std::weak_ptr<YerelTasima::Ic> zayif, const HttpCagrisi& c) {
    auto koy = [&](Olay o) {
      o.akis = weak_from_this().lock();
      auto ic = zayif.lock();
      if (o.akis && ic) ic->koy(std::move(o));
    };
    int durum = 0;
    std::string hataGovdesi;
    try {
      const auto u = urlCoz(c.url);
      if (!u) throw std::invalid_argument("url");
      baglan(soket, io, *u);
      if (kesildi) throw std::runtime_error("kesildi");
      http::write(soket, istekYap(c, *u));
      beast::flat_buffer tampon;
      http::response_parser<http::string_body> p;
      p.body_limit(boost::none);
      http::read_header(soket, tampon, p);
      durum = static_cast<int>(p.get().result_int());
      koy({nullptr, Olay::baslik, durum, {}});
      if (durum < 200 || durum >= 300) {
        http::read(soket, tampon, p);
        hataGovdesi = p.get().body();
      } else {
        while (!p.is_done()) {
          beast::error_code ec;
          http::read_some(soket, tampon, p, ec);
          std::string b = std::move(p.get().body());
          p.get().body().clear();
          if (!b.empty()) koy({nullptr, Olay::parca, 0, std::move(b)});
          if (ec) throw beast::system_error(ec);
        }
      }
    } catch (const std::exception&) {
      durum = 0;
      hataGovdesi.clear();
    }
    koy({nullptr, Olay::son, durum, std::move(hataGovdesi)});
  }

  asio::io_context io;
  tcp::socket soket{io};
  std::thread okuyucu;
  std::atomic<bool> kesildi{false};
};

}  // namespace

YerelTasima::YerelTasima() : ic_(std::make_shared<Ic>()) {}

YerelTasima::~YerelTasima() = default;

ui::Soz<HttpYaniti> YerelTasima::gonder(const HttpCagrisi& c) {
  try {
    const auto u = urlCoz(c.url);
    if (!u) return ui::Soz<HttpYaniti>::hazir({0, ""});
    asio::io_context io;
    tcp::socket s(io);
    baglan(s, io, *u);
    http::write(s, istekYap(c, *u));
    beast::flat_buffer tampon;
    http::response_parser<http::string_body> p;
    p.body_limit(boost::none);
    if (c.yontem == "HEAD") p.skip(true);
    http::read(s, tampon, p);
    const auto& y = p.get();
    beast::error_code ec;
    s.shutdown(tcp::socket::shutdown_both, ec);
    return ui::Soz<HttpYaniti>::hazir({static_cast<int>(y.result_int()), y.body(), basliklar(y)});
  } catch (const std::exception&) {
    return ui::Soz<HttpYaniti>::hazir({0, ""});
  }
}

std::shared_ptr<data::sunucu::HttpAkisi> YerelTasima::akisAc(const HttpCagrisi& c, data::sunucu::ParcaAlici parca) {
  auto a = std::make_shared<YerelAkis>(std::move(parca));
  a->baslat(ic_, c);
  return a;
}

bool YerelTasima::pompala(int ms) {
  std::deque<Ic::Olay> al;
  {
    std::unique_lock l(ic_->m);
    ic_->cv.wait_for(l, std::chrono::milliseconds(ms), [&] { return !ic_->olaylar.empty(); });
    al.swap(ic_->olaylar);
  }
  for (auto& o : al) {
    auto* a = static_cast<YerelAkis*>(o.akis.get());
    if (a->bitis.bitti()) continue;  // cut meanwhile: nothing more is handed over
    if (o.tur == Ic::Olay::baslik) a->durum = o.durum;
    else if (o.tur == Ic::Olay::parca) a->parca(o.veri);
    else a->bitis.coz({o.durum, std::move(o.veri)});
  }
  return !al.empty();
}

}  // namespace tabvela::host
