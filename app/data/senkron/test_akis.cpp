#include "app/data/senkron/test_akis.h"

#include <sys/socket.h>

#include <utility>  // boost 1.74 asio uses std::exchange without including it
#include <boost/asio.hpp>

#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace tabvela::data::test {

namespace asio = boost::asio;

struct Akis;

struct SoketAkislari::Ic {
  uint16_t port;
  std::mutex m;
  std::deque<std::pair<std::shared_ptr<Akis>, std::string>> gelen;  // raw bytes; "" with kapandi: the end
  std::vector<std::weak_ptr<Akis>> akislar;
  int acilan = 0;
};

// One stream: the reader thread only moves bytes; headers and chunks are
// decoded on the test's thread.
struct Akis : std::enable_shared_from_this<Akis> {
  asio::io_context io;
  asio::ip::tcp::socket soket{io};
  std::thread okuyucu;
  AkisDinleyicisi d;
  bool kapali = false, basladi = false, bitti = false;
  std::string tampon;  // undecoded bytes
  size_t parcaKalan = 0;
  bool parcaBoyu = true;  // expecting a chunk-size line

  void kes() { ::shutdown(soket.native_handle(), SHUT_RDWR); }

  void isle(const std::string& bayt, bool son) {
    if (kapali) return;
    tampon += bayt;
    if (!basladi) {
      const size_t i = tampon.find("\r\n\r\n");
      if (i == std::string::npos) {
        if (son) {
          basladi = true;
          d.basladi(0);
          bitir();
        }
        return;
      }
      const size_t b = tampon.find(' ');
      const int durum = b == std::string::npos ? 0 : std::atoi(tampon.c_str() + b + 1);
      tampon.erase(0, i + 4);
      basladi = true;
      d.basladi(durum);
      if (kapali) return;
    }
    while (!kapali) {
      if (parcaBoyu) {
        const size_t i = tampon.find("\r\n");
        if (i == std::string::npos) break;
        parcaKalan = std::stoul(tampon.substr(0, i), nullptr, 16);
        tampon.erase(0, i + 2);
        parcaBoyu = false;
        if (parcaKalan == 0) break;
      } else {
        if (tampon.size() < parcaKalan + 2) break;
        const std::string p = tampon.substr(0, parcaKalan);
        tampon.erase(0, parcaKalan + 2);
        parcaBoyu = true;
        d.parca(p);
      }
    }
    if (son) bitir();
  }
  void bitir() {
    if (kapali || bitti) return;
    bitti = true;
    d.bitti();
  }
};

namespace {

struct Tutamak : AcikAkis {
  std::shared_ptr<Akis> a;
  explicit Tutamak(std::shared_ptr<Akis> x) : a(std::move(x)) {}
  void kapat() override {
    a->kapali = true;
    a->kes();
  }
  ~Tutamak() override {
    a->kapali = true;
    a->kes();
    if (a->okuyucu.joinable()) a->okuyucu.join();
  }
};

}  // namespace

SoketAkislari::SoketAkislari(uint16_t port) : ic_(std::make_shared<Ic>()) { ic_->port = port; }
SoketAkislari::~SoketAkislari() { hepsiniKes(); }

AkisAcici SoketAkislari::acici() {
  return [ic = ic_](const std::string& adres, const std::string& jeton, AkisDinleyicisi d) -> std::unique_ptr<AcikAkis> {
    auto a = std::make_shared<Akis>();
    a->d = std::move(d);
    {
      std::lock_guard l(ic->m);
      ic->akislar.push_back(a);
      ++ic->acilan;
    }
    boost::system::error_code h;
    a->soket.connect({asio::ip::make_address("127.0.0.1"), ic->port}, h);
    if (!h) {
      const std::string istek = "GET " + adres + " HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " + jeton + "\r\n\r\n";
      asio::write(a->soket, asio::buffer(istek), h);
    }
    a->okuyucu = std::thread([ic, a, h]() mutable {
      char b[65536];
      while (!h) {
        const size_t n = a->soket.read_some(asio::buffer(b), h);
        if (n) {
          std::lock_guard l(ic->m);
          ic->gelen.emplace_back(a, std::string(b, n));
        }
      }
      std::lock_guard l(ic->m);
      ic->gelen.emplace_back(a, std::string());
    });
    return std::make_unique<Tutamak>(a);
  };
}

bool SoketAkislari::pompala() {
  std::deque<std::pair<std::shared_ptr<Akis>, std::string>> al;
  {
    std::lock_guard l(ic_->m);
    al.swap(ic_->gelen);
  }
  for (auto& [a, bayt] : al) a->isle(bayt, bayt.empty());
  return !al.empty();
}

void SoketAkislari::hepsiniKes() {
  std::lock_guard l(ic_->m);
  for (auto& w : ic_->akislar)
    if (auto a = w.lock()) a->kes();
}

int SoketAkislari::acilanSayisi() const {
  std::lock_guard l(ic_->m);
  return ic_->acilan;
}

}  // namespace tabvela::data::test
