/*
 * Keeps one signed-in session and sends requests to the backend with it. The session enters
 * through the stored copy, a sign-in, a refresh or a recovery link; after loading, each change
 * goes through oturumKoy, which updates memory, storage, the timer and the listeners in that
 * order. Data, function and storage calls go through istek, whose headers wait for loading and
 * refresh a token about to expire. Auth calls take the shorter way through authIstegi, which waits
 * for neither. Refreshes are shared, so callers that arrive during one get the same promise.
 */
#include "app/data/sunucu/backend.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "app/base/saat.h"
#include "app/data/sunucu/tasima.h"
#include "app/data/yerel/yerel_db.h"
#include "app/ui/dongu.h"
#include "app/ui/hizmetler.h"
#include "app/ui/konsol.h"
#include "app/ui/rota.h"
#include "app/data/yerel/json_deger.h"

namespace tabvela::data::sunucu {
namespace {

using json = nlohmann::json;
using Basliklar = std::vector<std::pair<std::string, std::string>>;

// Reads leniently: a missing field keeps its default, and anything but an object gives an empty
// user. Metadata stays JSON text, and of the identities just their count is kept.
Kullanici kullaniciOku(const json& u) {
  Kullanici k;
  if (!u.is_object()) return k;
  k.id = jsonMetin(u, "id");
  k.email = jsonMetin(u, "email");
  if (auto m = u.find("user_metadata"); m != u.end() && m->is_object()) k.metadata = m->dump();
  if (auto i = u.find("identities"); i != u.end() && i->is_array()) k.kimlikSayisi = static_cast<int>(i->size());
  return k;
}

// A session as the backend's auth answers it; nullopt when it is not one.
std::optional<Oturum> oturumOku(const json& j) {
  // Both tokens are required, since a session without a refresh token could not be renewed. An
  // HTML page parsed as JSON also ends here, because a failed parse is not an object.
  if (!j.is_object() || jsonMetin(j, "access_token").empty() || jsonMetin(j, "refresh_token").empty()) return std::nullopt;
  Oturum o;
  o.erisim = jsonMetin(j, "access_token");
  o.yenileme = jsonMetin(j, "refresh_token");
  // The lifetime counts from our own clock: a device whose clock is off
  // still refreshes on time (expires_at is the backend's clock).
  if (auto s = j.find("expires_in"); s != j.end() && s->is_number())
    o.bitisSn = base::simdi() / 1000 + s->get<int64_t>();
  else if (auto b = j.find("expires_at"); b != j.end() && b->is_number())
    o.bitisSn = b->get<int64_t>();
  if (auto u = j.find("user"); u != j.end()) o.kullanici = kullaniciOku(*u);
  return o;
}

// The stored form: our own, read back by depodanOku only.
std::string depoMetni(const Oturum& o) {
  return json{{"v", 1},
              {"erisim", o.erisim},
              {"yenileme", o.yenileme},
              {"bitis", o.bitisSn},
              {"kullanici",
               {{"id", o.kullanici.id},
                {"email", o.kullanici.email},
                {"metadata", json::parse(o.kullanici.metadata, nullptr, false)},
                {"kimlik", o.kullanici.kimlikSayisi}}}}
      .dump();
}

// Damaged text, another format number or a missing token all read as no session. A missing expiry
// leaves bitisSn at 0, which counts as long expired, so such a session is refreshed before its
// token is handed out.
std::optional<Oturum> depodanOku(const std::string& s) {
  const auto j = json::parse(s, nullptr, false);
  if (!j.is_object() || j.value("v", 0) != 1) return std::nullopt;
  Oturum o;
  o.erisim = jsonMetin(j, "erisim");
  o.yenileme = jsonMetin(j, "yenileme");
  if (o.erisim.empty() || o.yenileme.empty()) return std::nullopt;
  if (auto b = j.find("bitis"); b != j.end() && b->is_number()) o.bitisSn = b->get<int64_t>();
  if (auto u = j.find("kullanici"); u != j.end() && u->is_object()) {
    o.kullanici.id = jsonMetin(*u, "id");
    o.kullanici.email = jsonMetin(*u, "email");
    if (auto m = u->find("metadata"); m != u->end() && m->is_object()) o.kullanici.metadata = m->dump();
    o.kullanici.kimlikSayisi = u->value("kimlik", 0);
  }
  return o;
}

// The error is dereferenced unchecked, so pass an answer for which cevapOku sets one.
BackendHatasi hataOku(const HttpYaniti& y) { return *cevapOku(y.durum, y.govde).hata; }

bool basariliMi(const HttpYaniti& y) { return y.durum >= 200 && y.durum < 300; }

// Only the backend's own refusal of the refresh token ends the session: its
// JSON error with one of its codes. Anything else (no network, a server
// fault, a captive portal's 403 page, a proxy's 401) says nothing about the
// session, which is kept and refreshed again later.
bool yenilemeReddi(const HttpYaniti& y) {
  if (y.durum < 400 || y.durum >= 500) return false;
  const auto j = json::parse(y.govde, nullptr, false);
  if (!j.is_object()) return false;
  const std::string kod = jsonMetin(j, "code");
  return kod == "refresh_token_not_found" || kod == "refresh_token_already_used" || kod == "session_not_found";
}

// Encodes each segment on its own so that the slashes stay separators: "a b/c.png" becomes
// "a%20b/c.png". Encoding the whole path at once would not keep that distinction. Empty segments
// are kept as they are.
std::string yolKodla(const std::string& yol) {
  std::string o;
  size_t b = 0;
  while (true) {
    const size_t e = yol.find('/', b);
    o += ui::yuzdeKodla(yol.substr(b, e == std::string::npos ? std::string::npos : e - b));
    if (e == std::string::npos) break;
    o += '/';
    b = e + 1;
  }
  return o;
}

BackendHatasi oturumYok() { return {"session_missing", "Auth session missing!", 401}; }

}  // namespace

struct Backend::Ic {
  bool okundu = false;  // the stored session has been read
  // Link verifications still under way; yukleme stays unresolved until this is back at 0.
  int bekleyenBaglanti = 0;
  ui::Soz<> yukleme;
  std::map<uint64_t, OturumDinleyici> dinleyiciler;
  // Raised before use, so the first subscription gets 1 and a number is not handed out again.
  uint64_t sonNo = 0;
  // One slot for both the planned refresh and the retry after a failed one; 0 means no timer is
  // set.
  ui::ZamanlayiciNo zamanlayici = 0;
  // The refresh under way, if there is one; further callers are given this same promise.
  std::optional<ui::Soz<AuthSonucu>> yenileniyor;
  std::string cihaz;
};

Backend::Backend(BackendAyarlari a) : ayarlar_(std::move(a)), ic_(std::make_unique<Ic>()) {
  while (!ayarlar_.adres.empty() && ayarlar_.adres.back() == '/') ayarlar_.adres.pop_back();
}

Backend::~Backend() {
  try {
    // The timer's callback holds this object's pointer, so it must not fire after destruction.
    if (ic_->zamanlayici) ui::clearTimer(ic_->zamanlayici);
  } catch (const std::logic_error&) {
    // the loop went first (a test host torn down before the client)
  }
}

// ---- session ----------------------------------------------------------------

void Backend::yukle() {
  if (ic_->okundu) return;
  // Set before the work, so storage is read at most once per client and cannot overwrite a session
  // set later.
  ic_->okundu = true;
  // Assigned directly and not through oturumKoy: the stored session is neither written back nor
  // announced to listeners.
  if (auto s = ui::depoOku(OTURUM_ANAHTARI)) oturum_ = depodanOku(*s);
  zamanlayiciKur();
  // With a link being verified the promise stays open; the verification's callback resolves it
  // instead.
  if (ic_->bekleyenBaglanti == 0) ic_->yukleme.coz();
}

ui::Soz<> Backend::yuklendi() {
  yukle();
  return ic_->yukleme;
}

bool Backend::yuklendiMi() const { return ic_->yukleme.bitti(); }

void Backend::oturumKoy(std::optional<Oturum> o, OturumOlayi olay) {
  // Memory first, then storage, timer and listeners, so a listener that asks for the session
  // already sees the new one.
  oturum_ = std::move(o);
  try {
    if (oturum_) ui::depoYaz(OTURUM_ANAHTARI, depoMetni(*oturum_));
    else ui::depoSil(OTURUM_ANAHTARI);
  } catch (const std::exception& e) {
    // A failed write costs just the stored copy: the session goes on in memory and the listeners
    // are still told.
    ui::konsolaYaz(std::string("[auth] oturum saklanamadı: ") + e.what());
  }
  zamanlayiciKur();
  const auto dinleyiciler = ic_->dinleyiciler;  // a listener may unsubscribe while called
  // Iterating the copy also means that a listener removed during this round is still called in it.
  for (const auto& [no, f] : dinleyiciler) f(olay, oturum_);
}

void Backend::zamanlayiciKur() {
  // A minute ahead; a token that lives shorter than that at half its life.
  const int64_t omur = oturum_ ? oturum_->bitisSn * 1000 - base::simdi() : 0;
  // The larger value wins. An hour's life gives max(3,540,000, 1,800,000), a refresh after 59
  // minutes; 40 seconds gives max(-20,000, 20,000), a refresh after 20 seconds. The half applies
  // to any life under two minutes.
  const int64_t kalan = std::max(omur - YENILEME_PAYI_MS, omur / 2);
  try {
    if (ic_->zamanlayici) ui::clearTimer(ic_->zamanlayici);
    // Cleared before the early return, so that signing out leaves no stale timer number behind.
    ic_->zamanlayici = 0;
    if (!oturum_) return;
    // An expired session gives a negative delay, raised to 0 here, so one restored from storage is
    // refreshed as soon as the loop runs the timer.
    ic_->zamanlayici = ui::setTimeout(static_cast<double>(std::max<int64_t>(kalan, 0)), [this] {
      ic_->zamanlayici = 0;
      oturumYenile();
    });
  } catch (const std::logic_error&) {
    // No event loop (a tool without a host): callers still refresh on demand.
  }
}

ui::Soz<AuthSonucu> Backend::oturumYenile() {
  // Loads first, so that a refresh asked for before anything else finds the stored session.
  yukle();
  if (ic_->yenileniyor) return *ic_->yenileniyor;
  // One refresh at a time: the refresh token rotates, and sending the old one
  // twice would make the backend end the session as stolen.
  auto s = yenilemeCalistir();
  // A refresh that finished at once, as it can without a session, has nothing left to share. One
  // still running is kept until its callback clears the slot; the next call then starts anew with
  // the token held at that time.
  if (!s.bitti()) {
    ic_->yenileniyor = s;
    s.sonra([this](const ui::Soz<AuthSonucu>&) { ic_->yenileniyor.reset(); });
  }
  return s;
}

ui::Soz<AuthSonucu> Backend::yenilemeCalistir() {
  if (!oturum_) co_return AuthSonucu{oturumYok(), std::nullopt, std::nullopt};
  // Copied because oturum_ may be replaced or emptied during the wait; comparing with it
  // afterwards tells whether the answer still concerns the session held.
  const std::string gonderilen = oturum_->yenileme;
  const std::string govde = json{{"refresh_token", gonderilen}}.dump();
  const HttpYaniti y = co_await authIstegi("POST", "/auth/v1/token?grant_type=refresh_token", govde, std::string());
  const bool ayniOturum = oturum_ && oturum_->yenileme == gonderilen;  // not signed out or in meanwhile
  std::optional<Oturum> o;
  if (basariliMi(y)) o = oturumOku(json::parse(y.govde, nullptr, false));
  if (o && ayniOturum) {
    oturumKoy(*o, OturumOlayi::JetonYenilendi);
    co_return AuthSonucu{std::nullopt, o->kullanici, o};
  }
  // The refresh worked, but for a session no longer held. Its tokens are dropped, so a sign-out is
  // not undone and a newer sign-in is not overwritten; the caller gets whatever session is held
  // now.
  if (o) co_return AuthSonucu{std::nullopt, std::nullopt, oturum_};
  // A 2xx that is not our session (a portal's page) is no answer either.
  const BackendHatasi h = basariliMi(y) ? BackendHatasi{"", "Oturum yanıtı okunamadı.", y.durum} : hataOku(y);
  // Likewise, a failure that belongs to an earlier session must neither end the present one nor
  // plan a retry for it.
  if (!ayniOturum) co_return AuthSonucu{h, std::nullopt, std::nullopt};
  // Refusal ends the session through oturumKoy, which also removes the stored copy and cancels the
  // timer.
  if (yenilemeReddi(y)) {
    ui::konsolaYaz("[auth] oturum sona erdi: " + h.message);
    oturumKoy(std::nullopt, OturumOlayi::CikisYapildi);
    co_return AuthSonucu{h, std::nullopt, std::nullopt};
  }
  ui::konsolaYaz("[auth] oturum yenilenemedi, tekrar denenecek: " + h.message);
  try {
    // The retry takes over the shared slot, so a timer already planned is cancelled first and two
    // refresh timers never run side by side. The session and its stored copy are left untouched.
    if (ic_->zamanlayici) ui::clearTimer(ic_->zamanlayici);
    ic_->zamanlayici = ui::setTimeout(static_cast<double>(YENIDEN_DENEME_MS), [this] {
      ic_->zamanlayici = 0;
      oturumYenile();
    });
  } catch (const std::logic_error&) {
  }
  co_return AuthSonucu{h, std::nullopt, std::nullopt};
}

ui::Soz<std::optional<Oturum>> Backend::oturumAl() {
  co_await yuklendi();
  // The same minute as the timer's, checked again because the timer may not have run, for instance
  // while the device slept. The refresh's own result is ignored: what is held afterwards is
  // returned, which is the old session after a network failure and none after a refusal.
  if (oturum_ && oturum_->bitisSn * 1000 - base::simdi() < YENILEME_PAYI_MS) co_await oturumYenile();
  co_return oturum_;
}

ui::Soz<std::optional<std::string>> Backend::erisimJetonu() {
  const std::optional<Oturum> o = co_await oturumAl();
  if (!o) co_return std::nullopt;
  co_return o->erisim;
}

uint64_t Backend::oturumDegisince(OturumDinleyici f) {
  // The listener hears of later changes; it is not called with the session held at this moment.
  const uint64_t no = ++ic_->sonNo;
  ic_->dinleyiciler.emplace(no, std::move(f));
  return no;
}

void Backend::aboneligiBirak(uint64_t no) { ic_->dinleyiciler.erase(no); }

void Backend::baglantidanOturumAl(const std::string& parca) {
  std::string tur, jeton;
  // The leading '#' is optional.
  std::string p = parca.rfind('#', 0) == 0 ? parca.substr(1) : parca;
  std::vector<std::pair<std::string, std::string>> alanlar;
  size_t b = 0;
  while (b <= p.size()) {
    // Without a further '&' the field runs to the end. For "type=recovery&token=abc", 23
    // characters long, the fields are 0 to 13 and 14 to 23; b then becomes 24 and the loop stops.
    const size_t e = std::min(p.find('&', b), p.size());
    const std::string parcasi = p.substr(b, e - b);
    const size_t esit = parcasi.find('=');
    // A field without '=' is skipped; of a repeated name the last value counts.
    if (esit != std::string::npos) {
      const std::string ad = parcasi.substr(0, esit);
      const std::string deger = ui::yuzdeCoz(parcasi.substr(esit + 1), true);
      if (ad == "type") tur = deger;
      if (ad == "token") jeton = deger;
    }
    b = e + 1;
  }
  // Returning before the counter is touched means an ordinary page fragment neither sends a
  // request nor delays loading.
  if (tur != "recovery" || jeton.empty()) return;
  // Must come before yukle(), which resolves yukleme when the count is 0. Otherwise those waiting
  // on yuklendi() would go on with the stored session, or none, before the link has been verified.
  ++ic_->bekleyenBaglanti;
  yukle();
  authIstegi("POST", "/auth/v1/verify", json{{"type", tur}, {"token", jeton}}.dump(), std::string())
      .sonra([this](const ui::Soz<HttpYaniti>& s) {
        const HttpYaniti& y = s.deger();
        if (auto o = basariliMi(y) ? oturumOku(json::parse(y.govde, nullptr, false)) : std::nullopt)
          oturumKoy(*o, OturumOlayi::SifreKurtarma);
        else
          ui::konsolaYaz("[auth] kurtarma bağlantısı kullanılamadı: " + hataOku(y).message);
        // A refused link counts down as well, so loading still completes, with the stored session
        // if there was one.
        if (--ic_->bekleyenBaglanti == 0) ic_->yukleme.coz();
      });
}

// ---- auth -------------------------------------------------------------------

ui::Soz<HttpYaniti> Backend::authIstegi(std::string yontem, std::string yol, std::string govde, std::string erisim) {
  // Goes straight to the transport instead of through istek: that asks for a token first, and a
  // refresh sent that way would end up waiting for itself. An empty erisim sends no authorization
  // header, an empty body no content type.
  Basliklar h;
  if (!ayarlar_.anahtar.empty()) h.emplace_back("apikey", ayarlar_.anahtar);
  if (!erisim.empty()) h.emplace_back("authorization", "Bearer " + erisim);
  if (!govde.empty()) h.emplace_back("content-type", "application/json");
  return zamanAsimiyla(tasima().gonder(HttpCagrisi{std::move(yontem), url(yol), std::move(h), std::move(govde)}),
                       AUTH_ZAMAN_ASIMI_MS);
}

ui::Soz<AuthSonucu> Backend::kaydol(std::string email, std::string sifre, std::string metadataJson) {
  // Storage must be read before the new session is set; a first load coming later would replace it
  // with the old stored one.
  yukle();
  json meta = json::parse(metadataJson.empty() ? "{}" : metadataJson, nullptr, false);
  // Empty text, unparseable text and JSON other than an object all become {}, so bad metadata does
  // not stop a sign-up.
  if (!meta.is_object()) meta = json::object();
  const std::string govde = json{{"email", email}, {"password", sifre}, {"data", meta}}.dump();
  const HttpYaniti y = co_await authIstegi("POST", "/auth/v1/signup", govde, std::string());
  if (!basariliMi(y)) co_return AuthSonucu{hataOku(y), std::nullopt, std::nullopt};
  const auto j = json::parse(y.govde, nullptr, false);
  AuthSonucu r;
  // The contains checks are needed because indexing a const json object with a missing key is
  // undefined.
  if (j.is_object() && j.contains("user")) r.kullanici = kullaniciOku(j["user"]);
  if (j.is_object() && j.contains("session")) r.oturum = oturumOku(j["session"]);
  // An answer may carry a user but no session, as for an e-mail that already has an account; the
  // session held before then stays.
  if (r.oturum) oturumKoy(*r.oturum, OturumOlayi::GirisYapildi);
  co_return r;
}

ui::Soz<AuthSonucu> Backend::sifreyleGir(std::string email, std::string sifre) {
  const std::string govde = json{{"email", email}, {"password", sifre}}.dump();
  co_return co_await oturumCagrisi("/auth/v1/token?grant_type=password", govde, OturumOlayi::GirisYapildi);
}

ui::Soz<AuthSonucu> Backend::oturumCagrisi(std::string yol, std::string govde, OturumOlayi olay) {
  yukle();
  const HttpYaniti y = co_await authIstegi("POST", yol, govde, std::string());
  if (!basariliMi(y)) co_return AuthSonucu{hataOku(y), std::nullopt, std::nullopt};
  auto o = oturumOku(json::parse(y.govde, nullptr, false));
  // A success status without both tokens is reported as an error that keeps the status, and the
  // held session is left as it was.
  if (!o) co_return AuthSonucu{BackendHatasi{"", "Oturum yanıtı okunamadı.", y.durum}, std::nullopt, std::nullopt};
  oturumKoy(*o, olay);
  co_return AuthSonucu{std::nullopt, o->kullanici, o};
}

ui::Soz<std::optional<BackendHatasi>> Backend::cikisYap() {
  yukle();
  // A copy, since the next step empties oturum_ while the logout request still needs the access
  // token.
  const std::optional<Oturum> o = oturum_;
  if (!o) co_return std::nullopt;
  // Signing out locally comes before the request, so it holds even when the backend cannot be
  // reached; an error returned below does not bring the session back.
  oturumKoy(std::nullopt, OturumOlayi::CikisYapildi);
  const HttpYaniti y = co_await authIstegi("POST", "/auth/v1/logout", std::string(), o->erisim);
  if (basariliMi(y)) co_return std::nullopt;
  co_return hataOku(y);
}

ui::Soz<AuthSonucu> Backend::kullaniciGuncelle(std::string degisiklikJson) {
  const std::optional<std::string> jeton = co_await erisimJetonu();
  if (!jeton) co_return AuthSonucu{oturumYok(), std::nullopt, std::nullopt};
  const HttpYaniti y = co_await authIstegi("PUT", "/auth/v1/user", degisiklikJson, *jeton);
  if (!basariliMi(y)) co_return AuthSonucu{hataOku(y), std::nullopt, std::nullopt};
  const Kullanici k = kullaniciOku(json::parse(y.govde, nullptr, false));
  // Stored just when the token used is still the one held. After a sign-out, a new sign-in or a
  // refresh in the meantime the session is left alone, though the updated user is still returned.
  if (oturum_ && oturum_->erisim == *jeton) {
    Oturum o = *oturum_;
    o.kullanici = k;
    oturumKoy(o, OturumOlayi::KullaniciGuncellendi);
  }
  co_return AuthSonucu{std::nullopt, k, oturum_};
}

// ---- requests ---------------------------------------------------------------

ui::Soz<Basliklar> Backend::basliklar(std::string yol) {
  Basliklar h;
  if (!ayarlar_.anahtar.empty()) h.emplace_back("apikey", ayarlar_.anahtar);
  // Waits for loading and may refresh first, so a request can be held up here before it is sent.
  // Without a session it goes out with the client key alone.
  const std::optional<std::string> jeton = co_await erisimJetonu();
  if (jeton) h.emplace_back("authorization", "Bearer " + *jeton);
  if (yol.find("/rest/v1/") != std::string::npos) {
    // Kept once found; while the device has no id the header is left out.
    if (ic_->cihaz.empty()) ic_->cihaz = cihazKimligi();
    // The stored id is the fallback when cihazKimligi() has none.
    if (ic_->cihaz.empty()) ic_->cihaz = ui::depoOku("tabvela.cihaz.id").value_or("");
    if (!ic_->cihaz.empty()) h.emplace_back("x-cihaz-id", ic_->cihaz);
  }
  co_return h;
}

ui::Soz<HttpYaniti> Backend::istek(HttpIstegi i) {
  Basliklar h = co_await basliklar(i.yol);
  // The caller's headers are added after the client's own, and a repeated name is not merged.
  for (auto& b : i.basliklar) h.push_back(std::move(b));
  const HttpCagrisi c{i.yontem, url(i.yol), std::move(h), std::move(i.govde)};
  // A limit of 0 or less selects the default. The time spent on the headers above is not counted
  // in it.
  co_return co_await zamanAsimiyla(tasima().gonder(c), i.zamanAsimiMs > 0 ? i.zamanAsimiMs : ISTEK_ZAMAN_ASIMI_MS);
}

HttpGonderici Backend::gonderici() {
  // Captures this client, so the sender must not be used after backendKur or backendKaldir has
  // destroyed it.
  return [this](const HttpIstegi& i) { return istek(i); };
}

ui::Soz<Cevap> Backend::rpc(std::string ad, std::string parametrelerJson) {
  // Empty parameters are sent as {}, because the body is declared as JSON.
  HttpIstegi i{"POST", "/rest/v1/rpc/" + ui::yuzdeKodla(ad), {{"content-type", "application/json"}},
               parametrelerJson.empty() ? "{}" : parametrelerJson};
  const HttpYaniti y = co_await istek(std::move(i));
  co_return cevapOku(y.durum, y.govde);
}

ui::Soz<Cevap> Backend::islev(std::string ad, std::string govdeJson, std::string yontem) {
  // The name may contain slashes, which stay path separators here, while rpc encodes its name as a
  // single piece.
  HttpIstegi i{yontem.empty() ? "POST" : yontem, "/functions/v1/" + yolKodla(ad), {}, std::move(govdeJson)};
  // Added just when there is a body, so a GET with empty text carries no content type.
  if (!i.govde.empty()) i.basliklar.emplace_back("content-type", "application/json");
  const HttpYaniti y = co_await istek(std::move(i));
  co_return cevapOku(y.durum, y.govde);
}

// ---- storage ----------------------------------------------------------------

ui::Soz<Cevap> Backend::dosyaYukle(std::string kova, std::string yol, std::string icerik, std::string mimeTuru,
                                   bool ustuneYaz) {
  // The bucket is encoded as one segment and the path piece by piece. The content goes up as raw
  // bytes, zero bytes included; without ustuneYaz an existing file makes the upload fail.
  HttpIstegi i{"POST", "/storage/v1/object/" + ui::yuzdeKodla(kova) + "/" + yolKodla(yol),
               {{"content-type", mimeTuru.empty() ? "application/octet-stream" : mimeTuru},
                {"x-upsert", ustuneYaz ? "true" : "false"}},
               std::move(icerik)};
  const HttpYaniti y = co_await istek(std::move(i));
  co_return cevapOku(y.durum, y.govde);
}

ui::Soz<Cevap> Backend::dosyaSil(std::string kova, std::string yol) {
  HttpIstegi i{"DELETE", "/storage/v1/object/" + ui::yuzdeKodla(kova) + "/" + yolKodla(yol), {}, ""};
  const HttpYaniti y = co_await istek(std::move(i));
  co_return cevapOku(y.durum, y.govde);
}

std::string Backend::genelDosyaAdresi(const std::string& kova, const std::string& yol) const {
  // Built locally with no request, so an address comes back whether or not the file exists.
  return url("/storage/v1/object/public/" + ui::yuzdeKodla(kova) + "/" + yolKodla(yol));
}

ui::Soz<Cevap> Backend::imzaliDosyaAdresi(std::string kova, std::string yol, int saniye) {
  HttpIstegi i{"POST", "/storage/v1/object/sign/" + ui::yuzdeKodla(kova) + "/" + yolKodla(yol),
               {{"content-type", "application/json"}}, json{{"expiresIn", saniye}}.dump()};
  const HttpYaniti y = co_await istek(std::move(i));
  Cevap c = cevapOku(y.durum, y.govde);
  if (!c.hata) {
    const auto j = json::parse(y.govde, nullptr, false);
    const std::string imzali = j.is_object() ? jsonMetin(j, "signedURL") : std::string();
    // A success without an address would leave the caller nothing to open, so it becomes an error.
    // Otherwise the path in the answer gets the base address in front and replaces the body in
    // veri.
    if (imzali.empty()) c.hata = BackendHatasi{"", "İmzalı bağlantı alınamadı.", y.durum};
    else c.veri = json(url(imzali)).dump();
  }
  co_return c;
}

// ---- the page's instance ----------------------------------------------------

namespace {
// Created on first use and empty until backendKur fills it.
std::unique_ptr<Backend>& ornek() {
  static std::unique_ptr<Backend> b;
  return b;
}
}  // namespace

Backend& backend() {
  if (!ornek()) throw std::logic_error("backend kurulmadı");
  return *ornek();
}
// The new client is built before the old one is destroyed. References from backend() and
// subscriptions on the old client end with it, so listeners must subscribe again.
void backendKur(BackendAyarlari a) { ornek() = std::make_unique<Backend>(std::move(a)); }
void backendKaldir() { ornek().reset(); }

}  // namespace tabvela::data::sunucu
