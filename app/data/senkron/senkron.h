// The sync connection of the page's database: one stream of rows from the
// backend into the local database, resumed from its stored token, and the
// upload of the local queue after every local commit and on every
// (re)connect. Network losses are retried with back-off; only the end of the
// session stops it. The transport and the session come from outside
// (`senkronOrtamiAyarla`), so the same code runs in the worker and natively.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/data/yerel/yukleyici.h"
#include "app/ui/soz.h"

namespace tabvela::data {

// One streamed response. Callbacks arrive on the worker's thread: `basladi`
// once with the HTTP status (0 when the request did not get through), then
// `parca` for each chunk of the body, then `bitti` once when the stream ends
// for any reason. None of them arrives after `kapat`.
struct AkisDinleyicisi {
  std::function<void(int durum)> basladi;
  std::function<void(std::string_view parca)> parca;
  std::function<void()> bitti;
};
class AcikAkis {
 public:
  virtual ~AcikAkis() = default;
  virtual void kapat() = 0;
};
// Opens GET `adres` with "Authorization: Bearer <jeton>".
using AkisAcici = std::function<std::unique_ptr<AcikAkis>(const std::string& adres, const std::string& jeton,
                                                          AkisDinleyicisi d)>;

// The session as sync sees it: the signed-in user and its access token.
struct SenkronKimligi {
  std::string kullanici;
  std::string erisim;
};
// Resolves with the current session's credentials, or nullopt when there is
// no session (it ended). `tazele` asks for a new access token (after the
// backend refused the old one). A failure to reach the backend is an error,
// never "no session".
using KimlikAlici = std::function<ui::Soz<std::optional<SenkronKimligi>>(bool tazele)>;

struct SenkronOrtami {
  std::string akisAdresi;  // the sync service's endpoint, e.g. "/sync/v1/stream"
  AkisAcici akisAc;
  HttpGonderici gonder;    // plain requests to the backend; the connector adds the token
  KimlikAlici kimlik;
  std::function<void(const std::string&)> gunluk;  // the console
};
void senkronOrtamiAyarla(SenkronOrtami o);

// The connector the sync client uploads through: credentials of the current
// session, and the upload of the queued local transactions.
class BackendConnector {
 public:
  explicit BackendConnector(SenkronOrtami o) : o_(std::move(o)) {}
  // The endpoint and the access token, or nullopt without a session.
  struct Kimlik {
    std::string endpoint, token, kullanici;
  };
  ui::Soz<std::optional<Kimlik>> fetchCredentials(bool tazele);
  // Uploads queued transactions until the queue is empty or a passing
  // failure stops it (`durdu`).
  ui::Soz<YuklemeSonucu> uploadData(Veritabani& db);
  const SenkronOrtami& ortam() const { return o_; }

 private:
  SenkronOrtami o_;
};

enum class SenkronDurumu {
  Kapali,      // not connected (no session, or disconnected)
  Baglaniyor,  // credentials or the stream's answer awaited
  Bagli,       // the stream is open
  Bekliyor,    // lost; reconnects after the back-off
};
SenkronDurumu senkronDurumu();

// Starts syncing. Does nothing without a database, while connected or while
// an earlier call is still connecting. Before the first stream it clears a
// device left by another user, keeping its unsent changes (sent now, under
// this session) and its rejected writes.
void connectSync();
// Stops syncing and clears the local data. Neither unsent changes (a session
// the server ended) nor rejected writes are ever thrown away: the queue and
// the inbox stay, the next sign-in, whoever's, sends the queue.
void disconnectSync();

// Runs the upload now (after a running one) and resolves with the number of
// local transactions still unsent.
ui::Soz<int64_t> simdiYukle();

// Sign-out that never loses unsent changes: uploads the queue first; while
// changes remain unsent it refuses with CikisReddedildi and the session
// stays. `cikis` is the backend client's sign-out.
class CikisReddedildi : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
ui::Soz<void> oturumuKapat(std::function<ui::Soz<void>()> cikis);
// The refusal's text for n unsent transactions.
std::string cikisRetMetni(int64_t n);

// Back-off before reconnect attempt n (1-based), in milliseconds.
double yenidenBaglanmaBekleme(int deneme);

namespace detay {
void senkronuSifirla();  // tests: forget the connection and the environment
}

}  // namespace tabvela::data
