#include "server/src/auth/smtp.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/streambuf.hpp>
#include <boost/asio/write.hpp>
#include <filesystem>
#include <istream>
#include <thread>

#include "server/src/auth/posta.h"

namespace tabvela::sunucu::auth {
namespace {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

// A relay in the test's own process: one connection, the replies of a
// plain SMTP server (no STARTTLS), every line it was sent kept.
class SmtpAlici {
 public:
  explicit SmtpAlici(std::string rcptCevabi = "250 tamam", std::string ehloEk = "")
      : kabul_(io_, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)) {
    is_ = std::thread([this, rcptCevabi, ehloEk] {
      tcp::socket s(io_);
      kabul_.accept(s);
      asio::streambuf b;
      const auto yaz = [&](const std::string& m) { asio::write(s, asio::buffer(m + "\r\n")); };
      yaz("220 alici hazir");
      bool veri = false;
      for (boost::system::error_code ec;;) {
        asio::read_until(s, b, "\r\n", ec);
        if (ec) return;
        std::istream g(&b);
        std::string satir;
        std::getline(g, satir);
        satir.pop_back();
        if (veri) {
          if (satir == ".") {
            veri = false;
            yaz("250 kabul");
          } else {
            ileti += satir + "\n";
          }
          continue;
        }
        komutlar.push_back(satir);
        if (satir.rfind("EHLO", 0) == 0) yaz("250-alici\r\n250-SIZE 1000000" + ehloEk + "\r\n250 8BITMIME");
        else if (satir.rfind("RCPT", 0) == 0) yaz(rcptCevabi);
        else if (satir == "DATA") veri = true, yaz("354 gonder");
        else if (satir == "QUIT") return yaz("221 gule gule");
        else yaz("250 tamam");
      }
    });
  }
  ~SmtpAlici() {
    if (is_.joinable()) is_.join();
  }
  uint16_t port() const { return kabul_.local_endpoint().port(); }
  void bitir() { is_.join(); }

  std::vector<std::string> komutlar;
  std::string ileti;

 private:
  asio::io_context io_;
  tcp::acceptor kabul_;
  std::thread is_;
};

std::string base64Coz(const std::string& s) {
  std::string v(s.size(), '\0');
  std::string temiz;
  for (char c : s)
    if (c != '\n' && c != '\r') temiz += c;
  const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(v.data()),
                                reinterpret_cast<const unsigned char*>(temiz.data()), static_cast<int>(temiz.size()));
  v.resize(static_cast<size_t>(n));
  while (!temiz.empty() && temiz.back() == '=') v.pop_back(), temiz.pop_back();
  return v;
}

struct PostaOrtami {
  Ayarlar a;
  std::filesystem::path klasor = std::filesystem::temp_directory_path() /
                                 ("tabvela-posta-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
  explicit PostaOrtami(uint16_t port) {
    std::filesystem::remove_all(klasor);
    a.postaKlasoru = klasor.string();
    a.smtpAdresi = "127.0.0.1:" + std::to_string(port);
    a.postaGonderen = "kasa@tabvela.test";
  }
  ~PostaOrtami() { std::filesystem::remove_all(klasor); }
  size_t kuyrukta() const {
    return std::filesystem::exists(klasor)
               ? static_cast<size_t>(std::distance(std::filesystem::directory_iterator(klasor), {}))
               : 0;
  }
};

const std::string GIZLI = "tek-kullanimlik-jeton-4f1c";
const std::string GOVDE = "Yeni şifreni belirle:\r\nhttps://panel/sifre-yenile#type=recovery&token=" + GIZLI + "\r\n";

TEST(SmtpRelay, AMailGoesToTheRelayWithItsBodyIntactAndNeverIntoTheLog) {
  SmtpAlici alici;
  PostaOrtami o(alici.port());
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(postaGonder(o.a, "ayse@ornek.co", "Tabvela şifre sıfırlama", GOVDE), "");
  const std::string gunluk = ::testing::internal::GetCapturedStderr();
  alici.bitir();
  EXPECT_EQ(alici.komutlar, (std::vector<std::string>{"EHLO tabvela", "MAIL FROM:<kasa@tabvela.test>",
                                                      "RCPT TO:<ayse@ornek.co>", "DATA", "QUIT"}));
  const auto ayir = alici.ileti.find("\n\n");
  ASSERT_NE(ayir, std::string::npos) << alici.ileti;
  EXPECT_NE(alici.ileti.find("Subject: =?UTF-8?B?"), std::string::npos);
  EXPECT_NE(alici.ileti.find("To: ayse@ornek.co\n"), std::string::npos);
  EXPECT_EQ(base64Coz(alici.ileti.substr(ayir + 2)), GOVDE);
  EXPECT_EQ(o.kuyrukta(), 0u) << "relayed mail is not kept in the spool";
  EXPECT_NE(gunluk.find("posta.iletildi"), std::string::npos);
  EXPECT_EQ(gunluk.find(GIZLI), std::string::npos) << gunluk;
}

TEST(SmtpRelay, ARelayThatRefusesOrCannotBeTrustedKeepsTheMailInTheSpool) {
  struct Durum {
    const char* ne;
    std::string rcpt, ehloEk, kullanici;
    std::string gorulmemeli;  // what the relay must never receive
  };
  const Durum durumlar[] = {
      {"recipient refused", "550 boyle biri yok", "", "", "DATA"},
      // Credentials need an encrypted channel; this relay offers none.
      {"no STARTTLS for credentials", "250 tamam", "\r\n250-AUTH PLAIN", "kasa", "AUTH"},
  };
  for (const auto& d : durumlar) {
    SmtpAlici alici(d.rcpt, d.ehloEk);
    PostaOrtami o(alici.port());
    o.a.smtpKullanici = d.kullanici;
    o.a.smtpParola = d.kullanici.empty() ? "" : "gizli-parola";
    ::testing::internal::CaptureStderr();
    const std::string dosya = postaGonder(o.a, "ayse@ornek.co", "Konu", GOVDE);
    const std::string gunluk = ::testing::internal::GetCapturedStderr();
    alici.bitir();
    EXPECT_FALSE(dosya.empty()) << d.ne;
    EXPECT_EQ(o.kuyrukta(), 1u) << d.ne;
    for (const auto& k : alici.komutlar) EXPECT_EQ(k.rfind(d.gorulmemeli, 0), std::string::npos) << d.ne << ": " << k;
    EXPECT_NE(gunluk.find("posta.iletilemedi"), std::string::npos) << d.ne;
    EXPECT_EQ(gunluk.find(GIZLI), std::string::npos) << d.ne << gunluk;
    EXPECT_EQ(gunluk.find("gizli-parola"), std::string::npos) << d.ne;
  }
}

TEST(SmtpRelay, AddressesAreCheckedBeforeAnythingIsSent) {
  SmtpRelay r{.sunucu = "127.0.0.1", .port = 9, .gonderen = "kasa@tabvela.test"};
  for (const char* kotu : {"a@b.co>\r\nRCPT TO:<x@y.co", "a@b.co\nBcc: x@y.co", ""})
    EXPECT_THROW(smtpGonder(r, kotu, "Konu", "govde"), std::runtime_error) << kotu;
  struct Durum { const char* adres; bool gecerli; const char* sunucu; uint16_t port; };
  const Durum durumlar[] = {{"posta.ornek.co:587", true, "posta.ornek.co", 587}, {"[::1]:25", true, "::1", 25},
                            {"posta.ornek.co", false, "", 0}, {":25", false, "", 0}, {"h:0", false, "", 0},
                            {"h:70000", false, "", 0}, {"h:2x", false, "", 0}};
  for (const auto& d : durumlar) {
    std::string s;
    uint16_t p = 0;
    EXPECT_EQ(smtpAdresiAyir(d.adres, s, p), d.gecerli) << d.adres;
    if (d.gecerli) EXPECT_EQ(std::make_pair(s, p), std::make_pair(std::string(d.sunucu), d.port)) << d.adres;
  }
}

}  // namespace
}  // namespace tabvela::sunucu::auth
