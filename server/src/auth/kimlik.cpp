#include "server/src/auth/kimlik.h"

#include <nlohmann/json.hpp>

#include "server/src/app/gunluk.h"
#include "server/src/auth/parola.h"
#include "server/src/auth/posta.h"
#include "server/src/auth/sinir.h"
#include "server/src/http/json_kapisi.h"

namespace tabvela::sunucu::auth {
namespace {
using json = nlohmann::json;
using http::hataYaniti;

constexpr int EN_KISA_PAROLA = 6;
constexpr int KURTARMA_SURESI_SN = 3600;
// How long the refresh token just rotated away still works: a device whose
// answer was lost, or whose tab closed before it stored the new token, comes
// back with the old one and must not lose its session for that.
constexpr int YENILEME_TOLERANSI_SN = 60;
// How long a session opened by a recovery link may set a password without the old one.
constexpr int KURTARMA_OTURUMU_DK = 15;

json kullaniciJson(db::Baglanti& c, const std::string& id) {
  auto r = c.calistir(
      "SELECT id::text, email, metadata::text,"
      " to_char(created_at AT TIME ZONE 'UTC', 'YYYY-MM-DD\"T\"HH24:MI:SS\"Z\"') FROM auth_users WHERE id = $1::uuid",
      {id});
  if (r.satirSayisi() == 0) return nullptr;
  return {{"id", r.metin(0, 0)},
          {"email", r.metin(0, 1)},
          {"user_metadata", json::parse(r.metin(0, 2))},
          {"identities", json::array({{{"provider", "email"}, {"user_id", r.metin(0, 0)}}})},
          {"created_at", r.metin(0, 3)}};
}

std::optional<json> govdeJson(const http::Istek& i) {
  auto j = http::jsonOku(i.govde.empty() ? "{}" : i.govde);
  if (!j || !j->is_object()) return std::nullopt;
  return j;
}

std::string metinAlani(const json& j, const char* ad) {
  auto it = j.find(ad);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

http::Yanit gecersizGovde() { return hataYaniti(400, "bad_json", "İstek gövdesi bir JSON nesnesi olmalı."); }
http::Yanit kisaParola() {
  return hataYaniti(422, "weak_password", "Password should be at least 6 characters.");
}

// Sets up the business the sign-up names, as the first visit's procedure does:
// the new user owns it, with tables and a starter catalogue.
void isletmeKur(db::Baglanti& c, const std::string& kullanici, const json& meta) {
  if (kirp(metinAlani(meta, "isletme_adi")).empty()) return;
  c.calistir("SELECT tabvela_isletme_kur($1::uuid)", {kullanici});
}

http::Yanit kayit(const Baglam& b, const http::Istek& i) {
  auto g = govdeJson(i);
  if (!g) return gecersizGovde();
  const std::string eposta = kirp(metinAlani(*g, "email"));
  const std::string parola = metinAlani(*g, "password");
  json meta = g->contains("data") && (*g)["data"].is_object() ? (*g)["data"] : json::object();
  if (!epostaGecerli(eposta))
    return hataYaniti(400, "validation_failed", "Unable to validate email address: invalid format");
  if (static_cast<int>(parola.size()) < EN_KISA_PAROLA) return kisaParola();
  auto& c = b.vt;
  // The per-address count is a setting: one address may stand for a whole
  // office behind one router (or a test run signing up many owners).
  Sinir kayitSiniri = KAYIT;
  kayitSiniri.adresBasina = b.ayarlar.kayitAdresSiniri;
  if (auto dolu = sinirDolu(*c, kayitSiniri, eposta, i.istemciAdresi)) return *dolu;
  sinirSay(*c, kayitSiniri, eposta, i.istemciAdresi);
  // Hashed whether or not the account exists, so the answer's time tells nothing.
  const std::string parolaOzeti_ = parolaOzeti(parola);
  return db::islemde(*c, [&](db::Baglanti& c) {
    c.calistir("SELECT pg_advisory_xact_lock(hashtext(lower($1)))", {eposta});
    if (c.calistir("SELECT 1 FROM auth_users WHERE lower(email) = lower($1)", {eposta}).satirSayisi() > 0) {
      // The account's existence is not confirmed beyond what the caller needs: no id, no session.
      json u{{"id", nullptr}, {"email", eposta}, {"identities", json::array()}, {"user_metadata", json::object()}};
      return http::jsonYaniti(200, json{{"user", u}, {"session", nullptr}}.dump());
    }
    auto r = c.calistir("INSERT INTO auth_users (email, parola_ozeti, metadata) VALUES ($1, $2, $3::jsonb) RETURNING id",
                        {eposta, parolaOzeti_, meta.dump()});
    const std::string id = r.metin(0, 0);
    isletmeKur(c, id, meta);
    auto oturum = json::parse(oturumAc(b, c, id));
    gunluk("bilgi", "auth.kayit", {{"kullanici", id}});
    return http::jsonYaniti(200, json{{"user", oturum["user"]}, {"session", oturum}}.dump());
  });
}

http::Yanit sifreyleGiris(const Baglam& b, const http::Istek& i) {
  auto g = govdeJson(i);
  if (!g) return gecersizGovde();
  const std::string eposta = kirp(metinAlani(*g, "email"));
  const std::string parola = metinAlani(*g, "password");
  if (eposta.empty() || parola.empty())
    return hataYaniti(400, "validation_failed", "Anonymous sign-ins are disabled");
  auto& c = b.vt;
  if (auto dolu = sinirDolu(*c, HATALI_GIRIS, eposta, i.istemciAdresi)) return *dolu;
  auto r = c->calistir("SELECT id::text, parola_ozeti FROM auth_users WHERE lower(email) = lower($1)", {eposta});
  // An unknown e-mail costs the same hash check, so timing does not tell accounts apart.
  static const std::string BOS_OZET = parolaOzeti(rastgeleJeton());
  const bool dogru = parolaDogrula(r.satirSayisi() ? r.metin(0, 1) : BOS_OZET, parola) && r.satirSayisi();
  if (!dogru) {
    sinirSay(*c, HATALI_GIRIS, eposta, i.istemciAdresi);
    gunluk("uyari", "auth.giris.hatali", {{"adres", i.istemciAdresi}});
    return hataYaniti(400, "invalid_credentials", "Invalid login credentials");
  }
  return db::islemde(*c, [&](db::Baglanti& c) {
    sinirSifirla(c, HATALI_GIRIS, eposta, i.istemciAdresi);
    return http::jsonYaniti(200, oturumAc(b, c, r.metin(0, 0)));
  });
}

http::Yanit yenile(const Baglam& b, const http::Istek& i) {
  auto g = govdeJson(i);
  if (!g) return gecersizGovde();
  const std::string jeton = metinAlani(*g, "refresh_token");
  if (jeton.empty()) return hataYaniti(400, "validation_failed", "refresh_token gerekli");
  auto& c = b.vt;
  return db::islemde(*c, [&](db::Baglanti& c) {
    // The session row is locked first: two refreshes of one session run one
    // after the other, so the grace check below sees the other's outcome.
    auto r = c.calistir(
        "SELECT j.id, j.kullanildi_at IS NOT NULL, o.bitti_at IS NOT NULL, o.id::text, o.user_id::text,"
        " j.kullanildi_at > now() - $2 * interval '1 second' AND NOT EXISTS (SELECT 1 FROM auth_yenileme_jetonlari s"
        "   WHERE s.oturum_id = j.oturum_id AND s.kullanildi_at > j.kullanildi_at)"
        " FROM auth_yenileme_jetonlari j JOIN auth_oturumlar o ON o.id = j.oturum_id WHERE j.ozet = $1"
        " FOR UPDATE OF o, j",
        {ozet(jeton), std::to_string(YENILEME_TOLERANSI_SN)});
    if (r.satirSayisi() == 0)
      return hataYaniti(400, "refresh_token_not_found", "Invalid Refresh Token: Refresh Token Not Found");
    if (r.metin(0, 2) == "t") return hataYaniti(400, "session_not_found", "Invalid Refresh Token: Session Ended");
    // The token rotated away last, within the grace: a new token beside the
    // one its answer carried (which may still be held by another tab); the
    // grace counts from the first use, so coming back never extends it.
    const bool tolerans = r.metin(0, 1) == "t" && r.metin(0, 5) == "t";
    if (r.metin(0, 1) == "t" && !tolerans) {
      // A rotated token came back: someone holds a copy. End the whole session.
      c.calistir("UPDATE auth_oturumlar SET bitti_at = now() WHERE id = $1::uuid", {r.metin(0, 3)});
      gunluk("uyari", "auth.yenileme.tekrar", {{"kullanici", r.metin(0, 4)}});
      return hataYaniti(400, "refresh_token_already_used", "Invalid Refresh Token: Already Used");
    }
    if (!tolerans) c.calistir("UPDATE auth_yenileme_jetonlari SET kullanildi_at = now() WHERE id = $1", {r.metin(0, 0)});
    else gunluk("bilgi", "auth.yenileme.tolerans", {{"kullanici", r.metin(0, 4)}});
    const std::string yeni = rastgeleJeton();
    c.calistir("INSERT INTO auth_yenileme_jetonlari (ozet, oturum_id) VALUES ($1, $2::uuid)", {ozet(yeni), r.metin(0, 3)});
    auto e = c.calistir("SELECT email FROM auth_users WHERE id = $1::uuid", {r.metin(0, 4)});
    JetonIcerigi ic{r.metin(0, 4), e.metin(0, 0), r.metin(0, 3), simdiSn() + b.ayarlar.erisimSuresiSn};
    json o{{"access_token", erisimJetonuYap(b.ayarlar.imzaAnahtari, ic)},
           {"token_type", "bearer"},
           {"expires_in", b.ayarlar.erisimSuresiSn},
           {"expires_at", ic.bitis},
           {"refresh_token", yeni},
           {"user", kullaniciJson(c, ic.kullanici)}};
    return http::jsonYaniti(200, o.dump());
  });
}

http::Yanit yetkisiz() { return hataYaniti(401, "bad_jwt", "Oturum geçersiz ya da süresi dolmuş."); }

http::Yanit cikis(const Baglam& b, const http::Istek& i) {
  auto& c = b.vt;
  auto k = cagiran(b, *c, i);
  if (!k) return yetkisiz();
  c->calistir("UPDATE auth_oturumlar SET bitti_at = now() WHERE id = $1::uuid AND bitti_at IS NULL", {k->oturum});
  http::Yanit y;
  y.durum = 204;
  return y;
}

http::Yanit kullanici(const Baglam& b, const http::Istek& i) {
  auto& c = b.vt;
  auto k = cagiran(b, *c, i);
  if (!k) return yetkisiz();
  if (i.yontem == "GET") return http::jsonYaniti(200, kullaniciJson(*c, k->kullanici).dump());
  auto g = govdeJson(i);
  if (!g) return gecersizGovde();
  return db::islemde(*c, [&](db::Baglanti& c) {
    if (g->contains("password")) {
      const std::string p = metinAlani(*g, "password");
      if (static_cast<int>(p.size()) < EN_KISA_PAROLA) return kisaParola();
      // A stolen access token alone must not take the account: the current
      // password, or a fresh recovery session (the mailbox), is needed too.
      auto r = c.calistir(
          "SELECT u.parola_ozeti, o.kurtarma_at > now() - $3 * interval '1 minute'"
          " FROM auth_users u JOIN auth_oturumlar o ON o.user_id = u.id WHERE u.id = $1::uuid AND o.id = $2::uuid",
          {k->kullanici, k->oturum, std::to_string(KURTARMA_OTURUMU_DK)});
      const bool kurtarmada = r.satirSayisi() && r.deger(0, 1) == std::optional<std::string>("t");
      const std::string eski = metinAlani(*g, "current_password");
      if (!kurtarmada && (r.satirSayisi() == 0 || eski.empty() || !parolaDogrula(r.metin(0, 0), eski)))
        return hataYaniti(400, "reauthentication_needed",
                          "Şifreyi değiştirmek için mevcut şifre gerekli (ya da e-postadaki sıfırlama linki).");
      c.calistir("UPDATE auth_users SET parola_ozeti = $2, updated_at = now() WHERE id = $1::uuid",
                 {k->kullanici, parolaOzeti(p)});
      // A new password ends every other session of the user.
      c.calistir("UPDATE auth_oturumlar SET bitti_at = now() WHERE user_id = $1::uuid AND id <> $2::uuid AND bitti_at IS NULL",
                 {k->kullanici, k->oturum});
    }
    if (g->contains("data")) {
      if (!(*g)["data"].is_object()) return hataYaniti(400, "validation_failed", "data bir JSON nesnesi olmalı.");
      c.calistir("UPDATE auth_users SET metadata = metadata || $2::jsonb, updated_at = now() WHERE id = $1::uuid",
                 {k->kullanici, (*g)["data"].dump()});
    }
    return http::jsonYaniti(200, kullaniciJson(c, k->kullanici).dump());
  });
}

bool baglantiIzinli(const Ayarlar& a, const std::string& hedef) {
  for (const auto& p : a.izinliBaglantilar)
    if (hedef.rfind(p, 0) == 0) return true;
  return false;
}

http::Yanit kurtarmaDogrula(const Baglam& b, const http::Istek& i) {
  auto g = govdeJson(i);
  if (!g) return gecersizGovde();
  const std::string jeton = metinAlani(*g, "token");
  if (metinAlani(*g, "type") != "recovery" || jeton.empty())
    return hataYaniti(400, "validation_failed", "type \"recovery\" ve token gerekli.");
  auto& c = b.vt;
  return db::islemde(*c, [&](db::Baglanti& c) {
    auto r = c.calistir(
        "UPDATE auth_kurtarma_jetonlari SET kullanildi_at = now()"
        " WHERE ozet = $1 AND kullanildi_at IS NULL AND bitis_at > now() RETURNING user_id::text",
        {ozet(jeton)});
    if (r.satirSayisi() == 0) return hataYaniti(403, "otp_expired", "Email link is invalid or has expired");
    // Whoever else is signed in, or holds another link, is out: the mailbox's owner takes over.
    const std::string kullanici = r.metin(0, 0);
    c.calistir("UPDATE auth_oturumlar SET bitti_at = now() WHERE user_id = $1::uuid AND bitti_at IS NULL", {kullanici});
    c.calistir("UPDATE auth_kurtarma_jetonlari SET kullanildi_at = now() WHERE user_id = $1::uuid AND kullanildi_at IS NULL",
               {kullanici});
    gunluk("bilgi", "auth.kurtarma", {{"kullanici", kullanici}});
    return http::jsonYaniti(200, oturumAc(b, c, kullanici, true));
  });
}

}  // namespace

std::string kirp(std::string s) {
  const auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

bool epostaGecerli(const std::string& e) {
  const auto at = e.find('@');
  if (at == std::string::npos || at == 0 || e.find('@', at + 1) != std::string::npos) return false;
  const auto nokta = e.find('.', at);
  if (nokta == std::string::npos || nokta == at + 1 || nokta + 1 >= e.size()) return false;
  for (unsigned char c : e)
    if (c <= ' ') return false;
  return e.size() <= 254;
}

std::optional<JetonIcerigi> cagiran(const Baglam& b, db::Baglanti& c, const http::Istek& i) {
  const std::string j = i.tasiyici();
  if (j.empty()) return std::nullopt;
  auto k = erisimJetonuCoz(b.ayarlar.imzaAnahtari, j, simdiSn());
  if (!k) return std::nullopt;
  auto r = c.calistir("SELECT 1 FROM auth_oturumlar WHERE id = $1::uuid AND user_id = $2::uuid AND bitti_at IS NULL",
                      {k->oturum, k->kullanici});
  if (r.satirSayisi() == 0) return std::nullopt;
  return k;
}

std::optional<std::string> kurtarmaBaslat(const Baglam& b, const std::string& e, std::string hedef) {
  const std::string eposta = kirp(e);
  if (!epostaGecerli(eposta)) return "Unable to validate email address: invalid format";
  if (!hedef.empty() && (!baglantiIzinli(b.ayarlar, hedef) || hedef.find_first_of("#\r\n ") != std::string::npos))
    return "redirect_to izinli bir adres değil.";
  // A mail client cannot open the till's own scheme: its reset page is the panel's.
  if (hedef.empty() || hedef.rfind("tabvela://", 0) == 0) hedef = b.ayarlar.panelAdresi + "/sifre-yenile";
  auto& c = b.vt;
  // One statement whether or not the account exists, so the answer's time tells nothing.
  const std::string jeton = rastgeleJeton();
  auto r = c->calistir(
      "INSERT INTO auth_kurtarma_jetonlari (ozet, user_id, bitis_at)"
      " SELECT $1, u.id, now() + $3 * interval '1 second' FROM auth_users u WHERE lower(u.email) = lower($2)"
      " RETURNING (SELECT email FROM auth_users WHERE id = user_id)",
      {ozet(jeton), eposta, std::to_string(KURTARMA_SURESI_SN)});
  if (r.satirSayisi() == 0) return std::nullopt;
  postaKuyrugaAl(b.ayarlar, r.metin(0, 0), "Tabvela şifre sıfırlama",
              "Yeni şifreni belirlemek için bu linke tıkla (1 saat geçerli, bir kez kullanılır):\r\n" + hedef +
                  "#type=recovery&token=" + jeton + "\r\n");
  return std::nullopt;
}

std::string oturumAc(const Baglam& b, db::Baglanti& c, const std::string& kullanici, bool kurtarma) {
  auto o = c.calistir(
      "INSERT INTO auth_oturumlar (user_id, kurtarma_at) VALUES ($1::uuid, CASE WHEN $2 THEN now() END) RETURNING id::text",
      {kullanici, kurtarma ? "t" : "f"});
  const std::string yenileme = rastgeleJeton();
  c.calistir("INSERT INTO auth_yenileme_jetonlari (ozet, oturum_id) VALUES ($1, $2::uuid)", {ozet(yenileme), o.metin(0, 0)});
  auto u = kullaniciJson(c, kullanici);
  JetonIcerigi ic{kullanici, u["email"].get<std::string>(), o.metin(0, 0), simdiSn() + b.ayarlar.erisimSuresiSn};
  return json{{"access_token", erisimJetonuYap(b.ayarlar.imzaAnahtari, ic)},
              {"token_type", "bearer"},
              {"expires_in", b.ayarlar.erisimSuresiSn},
              {"expires_at", ic.bitis},
              {"refresh_token", yenileme},
              {"user", u}}
      .dump();
}

http::Yanit kimlikIstegi(const Baglam& b, const http::Istek& i) {
  const std::string yol = i.yol.substr(std::string("/auth/v1").size());
  const std::string tur = i.parametre("grant_type");
  if (yol == "/signup" && i.yontem == "POST") return kayit(b, i);
  if (yol == "/token" && i.yontem == "POST" && tur == "password") return sifreyleGiris(b, i);
  if (yol == "/token" && i.yontem == "POST" && tur == "refresh_token") return yenile(b, i);
  if (yol == "/token") return hataYaniti(400, "unsupported_grant_type", "grant_type password ya da refresh_token olmalı.");
  if (yol == "/logout" && i.yontem == "POST") return cikis(b, i);
  if (yol == "/user" && (i.yontem == "GET" || i.yontem == "PUT")) return kullanici(b, i);
  if (yol == "/verify" && i.yontem == "POST") return kurtarmaDogrula(b, i);
  return hataYaniti(404, "not_found", "Bilinmeyen kimlik adresi.");
}

}  // namespace tabvela::sunucu::auth
