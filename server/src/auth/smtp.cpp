#include "server/src/auth/smtp.h"

#include <openssl/evp.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/streambuf.hpp>
#include <boost/asio/write.hpp>
#include <chrono>
#include <ctime>
#include <istream>
#include <optional>
#include <stdexcept>

namespace tabvela::sunucu::auth {
namespace {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using boost::system::error_code;

std::string base64(std::string_view v) {
  std::string s(4 * ((v.size() + 2) / 3), '\0');
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(s.data()),
                                reinterpret_cast<const unsigned char*>(v.data()), static_cast<int>(v.size()));
  s.resize(static_cast<size_t>(n));
  return s;
}

bool adresTemiz(const std::string& a) { return !a.empty() && a.find_first_of("\r\n<>") == std::string::npos; }

struct Cevap {
  int kod = 0;
  std::string metin;  // all lines, for capabilities and errors
};

// One session with the relay. Every step runs the context for at most the
// time-out: asio's blocking calls cannot be bounded.
class Oturum {
 public:
  explicit Oturum(const SmtpRelay& r) : r_(r), tls_(asio::ssl::context::tls_client) {}

  void baglan() {
    tcp::resolver cozucu(io_);
    tcp::resolver::results_type uclar;
    adim([&](auto bitti) {
      cozucu.async_resolve(r_.sunucu, std::to_string(r_.port), [&, bitti](error_code e, tcp::resolver::results_type s) {
        uclar = std::move(s);
        bitti(e);
      });
    });
    adim([&](auto bitti) { asio::async_connect(soket_, uclar, [bitti](error_code e, const tcp::endpoint&) { bitti(e); }); });
  }

  void tlsBaslat() {
    // Anything the relay sent before the handshake was never encrypted.
    if (tampon_.size()) throw std::runtime_error("SMTP: STARTTLS öncesi fazladan veri");
    tls_.set_default_verify_paths();
    akis_.emplace(soket_, tls_);
    akis_->set_verify_mode(asio::ssl::verify_peer);
    akis_->set_verify_callback(asio::ssl::host_name_verification(r_.sunucu));
    if (!SSL_set_tlsext_host_name(akis_->native_handle(), r_.sunucu.c_str()))
      throw std::runtime_error("SMTP: TLS sunucu adı ayarlanamadı");
    adim([&](auto bitti) { akis_->async_handshake(asio::ssl::stream_base::client, bitti); });
  }

  Cevap oku() {
    Cevap c;
    for (;;) {
      adim([&](auto bitti) {
        const auto f = [bitti](error_code e, size_t) { bitti(e); };
        if (akis_) asio::async_read_until(*akis_, tampon_, "\r\n", f);
        else asio::async_read_until(soket_, tampon_, "\r\n", f);
      });
      std::istream g(&tampon_);
      std::string satir;
      std::getline(g, satir);
      if (!satir.empty() && satir.back() == '\r') satir.pop_back();
      if (satir.size() < 3 || !std::isdigit(static_cast<unsigned char>(satir[0])))
        throw std::runtime_error("SMTP: anlaşılmayan yanıt");
      c.kod = std::stoi(satir.substr(0, 3));
      c.metin += satir + "\n";
      if (satir.size() == 3 || satir[3] != '-') return c;
    }
  }

  void yaz(const std::string& s) {
    adim([&](auto bitti) {
      const auto f = [bitti](error_code e, size_t) { bitti(e); };
      if (akis_) asio::async_write(*akis_, asio::buffer(s), f);
      else asio::async_write(soket_, asio::buffer(s), f);
    });
  }

  // Sends a command and expects a reply of the same class as `beklenen`;
  // errors name the command by `etiket` only (credentials and the message
  // stay out of them).
  Cevap komut(const std::string& satir, int beklenen, const std::string& etiket) {
    yaz(satir + "\r\n");
    Cevap c = oku();
    if (c.kod / 100 != beklenen / 100)
      throw std::runtime_error("SMTP " + etiket + " reddedildi: " + c.metin.substr(0, c.metin.find('\n')));
    return c;
  }

 private:
  template <class Baslat>
  void adim(Baslat&& baslat) {
    std::optional<error_code> sonuc;
    baslat([&sonuc](error_code e) { sonuc = e; });
    io_.restart();
    io_.run_for(std::chrono::seconds(r_.zamanAsimiSn));
    if (!sonuc) {
      error_code yok;
      soket_.close(yok);
      io_.restart();
      io_.run();  // lets the cancelled operation finish before its state goes
      throw std::runtime_error("SMTP sunucusu zamanında yanıt vermedi: " + r_.sunucu);
    }
    if (*sonuc) throw std::runtime_error("SMTP bağlantı hatası (" + r_.sunucu + "): " + sonuc->message());
  }

  const SmtpRelay& r_;
  asio::io_context io_;
  tcp::socket soket_{io_};
  asio::ssl::context tls_;
  std::optional<asio::ssl::stream<tcp::socket&>> akis_;
  asio::streambuf tampon_;
};

bool yetenek(const Cevap& ehlo, std::string_view ad) {
  for (size_t b = 0; b < ehlo.metin.size();) {
    const auto e = ehlo.metin.find('\n', b);
    if (e == std::string::npos) break;
    std::string satir = e - b > 4 ? ehlo.metin.substr(b + 4, e - b - 4) : "";
    for (auto& ch : satir) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    if (satir.rfind(ad, 0) == 0) return true;
    b = e + 1;
  }
  return false;
}

}  // namespace

bool smtpAdresiAyir(const std::string& adres, std::string& sunucu, uint16_t& port) {
  const auto k = adres.rfind(':');
  if (k == std::string::npos || k == 0 || k + 1 == adres.size()) return false;
  const std::string p = adres.substr(k + 1);
  if (p.size() > 5 || p.find_first_not_of("0123456789") != std::string::npos) return false;
  const int n = std::stoi(p);
  if (n < 1 || n > 65535) return false;
  sunucu = adres.substr(0, k);
  if (sunucu.front() == '[' && sunucu.back() == ']') sunucu = sunucu.substr(1, sunucu.size() - 2);
  if (sunucu.empty() || sunucu.find_first_of(" \t\r\n/") != std::string::npos) return false;
  port = static_cast<uint16_t>(n);
  return true;
}

std::string smtpIletisi(const std::string& gonderen, const std::string& alici, const std::string& konu,
                        const std::string& govde) {
  char tarih[64];
  const std::time_t simdi = std::time(nullptr);
  std::tm t{};
  gmtime_r(&simdi, &t);
  std::strftime(tarih, sizeof tarih, "%a, %d %b %Y %H:%M:%S +0000", &t);
  std::string s = "From: " + gonderen + "\r\nTo: " + alici + "\r\nSubject: =?UTF-8?B?" + base64(konu) +
                  "?=\r\nDate: " + tarih +
                  "\r\nMIME-Version: 1.0\r\nContent-Type: text/plain; charset=utf-8\r\n"
                  "Content-Transfer-Encoding: base64\r\n\r\n";
  // Base64 lines never start with a dot, so the body needs no dot-stuffing.
  const std::string g = base64(govde);
  for (size_t i = 0; i < g.size(); i += 76) s += g.substr(i, 76) + "\r\n";
  return s;
}

void smtpGonder(const SmtpRelay& r, const std::string& alici, const std::string& konu, const std::string& govde) {
  if (!adresTemiz(alici) || !adresTemiz(r.gonderen)) throw std::runtime_error("SMTP: geçersiz e-posta adresi");
  Oturum o(r);
  o.baglan();
  if (o.oku().kod != 220) throw std::runtime_error("SMTP sunucusu karşılamadı: " + r.sunucu);
  if (yetenek(o.komut("EHLO tabvela", 250, "EHLO"), "STARTTLS")) {
    o.komut("STARTTLS", 220, "STARTTLS");
    o.tlsBaslat();
    o.komut("EHLO tabvela", 250, "EHLO");
  } else if (!r.kullanici.empty()) {
    throw std::runtime_error("SMTP sunucusu STARTTLS sunmuyor; parola şifresiz gönderilmez: " + r.sunucu);
  }
  if (!r.kullanici.empty())
    o.komut("AUTH PLAIN " + base64(std::string(1, '\0') + r.kullanici + '\0' + r.parola), 235, "AUTH");
  o.komut("MAIL FROM:<" + r.gonderen + ">", 250, "MAIL FROM");
  o.komut("RCPT TO:<" + alici + ">", 250, "RCPT TO");
  o.komut("DATA", 354, "DATA");
  o.komut(smtpIletisi(r.gonderen, alici, konu, govde) + ".", 250, "DATA");
  try {
    o.komut("QUIT", 221, "QUIT");
  } catch (const std::exception&) {
    // The message was accepted; a relay that hangs up early loses nothing.
  }
}

}  // namespace tabvela::sunucu::auth
