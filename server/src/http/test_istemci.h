// Test support: a migrated fresh database with the request handlers wired to
// it, called in-process (no sockets), and helpers that sign users up.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "server/src/app/baglam.h"
#include "server/src/db/test_vt.h"
#include "server/src/http/mesaj.h"

namespace tabvela::sunucu::http {

// The token for the answer of GET /functions/v1/dogrulama: its challenge
// with the first nonce from `ilk` on that does the work asked for.
std::string dogrulamaCoz(const std::string& govde, uint64_t ilk = 0);

// The settings every test server shares: test keys, a mail spool and file
// store under gecici, the addresses the tests' links and CORS checks expect.
void testAyarlari(Ayarlar& a, const std::string& conninfo, const std::string& gecici);

struct TestKullanici {
  std::string id;
  std::string erisim;    // access token
  std::string yenileme;  // refresh token
  std::string isletme;   // the business its sign-up set up
};

class TestIstemci {
 public:
  TestIstemci();  // hazir() is false without a test cluster
  ~TestIstemci();
  bool hazir() const { return vt_.hazir(); }

  Yanit istek(const std::string& yontem, const std::string& hedef, const std::string& govde = "",
              const std::string& erisim = "", const std::string& prefer = "",
              const std::map<std::string, std::string>& basliklar = {});
  // Signs up a user and gives it a business of its own, without the starter
  // tables and catalogue that a sign-up naming its business gets.
  TestKullanici kaydol(const std::string& eposta, const std::string& isletmeAdi = "İşletme");
  // A fresh bot-check token, its challenge solved as the sign-in screen's widget does.
  std::string dogrulamaAl();
  // The client address of the following requests (127.0.0.1 by default).
  void adresAyarla(std::string adres) { adres_ = std::move(adres); }

  db::Baglanti& yonetici() { return *yonetici_; }  // superuser connection, bypasses row-level security
  Ayarlar& ayarlar() { return ayarlar_; }
  // The mails written to the spool so far, one text each.
  std::vector<std::string> postalar() const;
  db::Havuz& havuz() { return *havuz_; }
  const db::Sema& sema() { return *sema_; }
  const std::string& conninfo() const { return vt_.conninfo(); }

 private:
  db::TestVeritabani vt_;
  Ayarlar ayarlar_;
  std::string adres_ = "127.0.0.1";
  std::unique_ptr<db::Baglanti> yonetici_;
  std::unique_ptr<db::Havuz> havuz_;
  std::optional<db::Sema> sema_;
};

// A sync stream opened over a real socket to a running server: the raw
// answer so far, and its next JSON line (blocking until it arrives).
class AkisOkuyucu {
 public:
  AkisOkuyucu(uint16_t port, const std::string& erisim, const std::string& hedef = "/sync/v1/stream");
  ~AkisOkuyucu();
  std::string sonrakiSatir();          // the next line that holds a JSON object
  // True once the server ends the connection within `ms`; reads what comes
  // before that.
  bool kapandi(int ms);
  const std::string& ham() const;      // everything read so far, headers included

 private:
  struct Ic;
  std::unique_ptr<Ic> ic_;
};

}  // namespace tabvela::sunucu::http
