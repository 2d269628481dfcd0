// The page's one client of the backend: its session (kept in local storage,
// refreshed before it expires, taken from an authentication link), the auth
// calls, tables in the backend's REST dialect, remote procedures, server
// functions and file storage. Every call resolves with data or an error
// object {code, message}; none rejects, a network failure included (code "",
// status 0). Bodies and data travel as JSON text, so this header stays light.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/data/sunucu/tablo_sorgusu.h"
#include "app/data/yerel/yukleyici.h"
#include "app/ui/soz.h"

namespace tabvela::data::sunucu {

// Deployment settings (never constants of the code).
struct BackendAyarlari {
  std::string adres;    // base address, e.g. "https://api.example.com" (no trailing "/")
  std::string anahtar;  // the publishable client key; public by design
  std::string sayfa;    // the app's own origin, where e-mailed links lead back
};

struct Kullanici {
  std::string id, email;
  std::string metadata = "{}";  // user metadata as JSON text
  int kimlikSayisi = 0;         // 0: the e-mail already had an account (sign-up answers so)
};

struct Oturum {
  std::string erisim;    // access token (also the sync token)
  std::string yenileme;  // refresh token, rotated on every refresh
  int64_t bitisSn = 0;   // expiry of the access token, Unix seconds
  Kullanici kullanici;
};

struct AuthSonucu {
  std::optional<BackendHatasi> hata;
  std::optional<Kullanici> kullanici;
  std::optional<Oturum> oturum;
};

enum class OturumOlayi {
  GirisYapildi,          // sign-in or sign-up with a session
  CikisYapildi,          // sign-out, or the backend ended the session
  JetonYenilendi,
  KullaniciGuncellendi,
  SifreKurtarma,         // a session from a password-reset link
};
using OturumDinleyici = std::function<void(OturumOlayi, const std::optional<Oturum>&)>;

// Local storage key of the session (the client's own JSON format).
inline constexpr const char* OTURUM_ANAHTARI = "tabvela.oturum";
// The session is refreshed this long before its access token expires.
inline constexpr int64_t YENILEME_PAYI_MS = 60'000;
// After a refresh that failed on the network, the next try.
inline constexpr int64_t YENIDEN_DENEME_MS = 10'000;
// A call that has not answered by then counts as a network failure: auth
// calls (the refresh that everything waits for) sooner, others (file
// uploads on a slow line) later; a request may set its own.
inline constexpr double AUTH_ZAMAN_ASIMI_MS = 30'000;
inline constexpr double ISTEK_ZAMAN_ASIMI_MS = 120'000;

class Backend {
 public:
  explicit Backend(BackendAyarlari ayarlar);
  ~Backend();
  Backend(const Backend&) = delete;
  const BackendAyarlari& ayarlar() const { return ayarlar_; }

  // ---- session ----
  // Resolves once the stored session (and an authentication link, when the
  // page was opened from one) has been read.
  ui::Soz<> yuklendi();
  bool yuklendiMi() const;
  // The session as held now (nullopt before yuklendi() and when signed out).
  const std::optional<Oturum>& oturum() const { return oturum_; }
  // The current session, refreshed first when its token is about to expire.
  ui::Soz<std::optional<Oturum>> oturumAl();
  // The access token for the sync stream and other callers, refreshed when
  // needed; nullopt without a session.
  ui::Soz<std::optional<std::string>> erisimJetonu();
  // Refreshes now. Only the backend's own refusal of the refresh token ends
  // the session; any other failure (network, server fault, a captive
  // portal's page) keeps it and tries again later.
  ui::Soz<AuthSonucu> oturumYenile();
  // Calls f on every change of the session; returns a number for aboneligiBirak.
  uint64_t oturumDegisince(OturumDinleyici f);
  void aboneligiBirak(uint64_t no);
  // Takes the session an authentication link carries in the page address's
  // fragment ("#type=recovery&token=…"); other fragments are ignored.
  void baglantidanOturumAl(const std::string& parca);

  // ---- auth ----
  ui::Soz<AuthSonucu> kaydol(std::string email, std::string sifre, std::string metadataJson);
  ui::Soz<AuthSonucu> sifreyleGir(std::string email, std::string sifre);
  // Ends the session here at once, and on the backend when it is reached.
  ui::Soz<std::optional<BackendHatasi>> cikisYap();
  // degisiklikJson: {"password": …} and/or {"data": {…}}.
  ui::Soz<AuthSonucu> kullaniciGuncelle(std::string degisiklikJson);

  // ---- data ----
  TabloSorgusu tablo(const std::string& ad) { return TabloSorgusu(this, ad); }
  // POST /rest/v1/rpc/<ad> with the p_ parameters as one JSON object.
  ui::Soz<Cevap> rpc(std::string ad, std::string parametrelerJson);
  // A server function; on failure hata.message is its {"error"} text and veri the body.
  ui::Soz<Cevap> islev(std::string ad, std::string govdeJson, std::string yontem);

  // ---- storage ----
  ui::Soz<Cevap> dosyaYukle(std::string kova, std::string yol, std::string icerik, std::string mimeTuru, bool ustuneYaz);
  ui::Soz<Cevap> dosyaSil(std::string kova, std::string yol);
  std::string genelDosyaAdresi(const std::string& kova, const std::string& yol) const;
  // veri: the absolute signed address as a JSON string.
  ui::Soz<Cevap> imzaliDosyaAdresi(std::string kova, std::string yol, int saniye);

  // ---- raw ----
  // A request to a path of the backend ("/rest/v1/…") with the client key,
  // the session's token and, on REST, the device header.
  ui::Soz<HttpYaniti> istek(HttpIstegi i);
  // The upload driver's sender over this client.
  HttpGonderici gonderici();
  // The absolute address of a path, and the headers istek() would send.
  std::string url(const std::string& yol) const { return ayarlar_.adres + yol; }
  ui::Soz<std::vector<std::pair<std::string, std::string>>> basliklar(std::string yol);

 private:
  struct Ic;
  void yukle();
  void oturumKoy(std::optional<Oturum> o, OturumOlayi olay);
  void zamanlayiciKur();
  ui::Soz<AuthSonucu> yenilemeCalistir();
  ui::Soz<HttpYaniti> authIstegi(std::string yontem, std::string yol, std::string govde, std::string erisim);
  ui::Soz<AuthSonucu> oturumCagrisi(std::string yol, std::string govde, OturumOlayi olay);

  BackendAyarlari ayarlar_;
  std::optional<Oturum> oturum_;
  std::unique_ptr<Ic> ic_;
};

// The page's instance. The host sets it up once with the deployment's
// settings (tests with their server's); backend() before that throws.
Backend& backend();
void backendKur(BackendAyarlari ayarlar);
void backendKaldir();

}  // namespace tabvela::data::sunucu
