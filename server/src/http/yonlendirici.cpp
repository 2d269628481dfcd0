/*
 * Turns one parsed request into one answer, chosen by path prefix. Health and static files come
 * first; API requests then pass the OPTIONS answer, the client key, the JSON limits and the
 * catalogue load before a handler runs, so a request refused early costs no database work.
 * Exceptions from the handlers are logged and become error answers here. CORS headers are a
 * separate step for the caller to apply to an answer. Requests share one cache of hashed static
 * files.
 */
#include "server/src/http/yonlendirici.h"

#include <openssl/crypto.h>

#include <nlohmann/json.hpp>

#include "app/base/surum.h"
#include "server/src/app/gunluk.h"
#include "server/src/auth/kimlik.h"
#include "server/src/functions/islevler.h"
#include "server/src/http/json_kapisi.h"
#include "server/src/http/sikistir.h"
#include "server/src/http/statik.h"
#include "server/src/http/statik_onbellek.h"
#include "server/src/rest/tablolar.h"
#include "server/src/rest/uye_islemi.h"
#include "server/src/rpc/cagri.h"
#include "server/src/storage/depo.h"

namespace tabvela::sunucu::http {
namespace {

bool onekli(const std::string& s, std::string_view o) { return s.rfind(o, 0) == 0; }

// The closing slashes count: "/rest/v1" without one is no API path and goes to the static files.
bool apiYolu(const std::string& y) {
  return onekli(y, "/auth/v1/") || onekli(y, "/rest/v1/") || onekli(y, "/functions/v1/") ||
         onekli(y, "/storage/v1/") || onekli(y, "/sync/v1/");
}

Yanit saglik(db::Havuz& h) {
  nlohmann::json g{{"surum", SURUM}};
  // Taking the connection is inside the try too, so an unreachable database gives 503 with the
  // version still in the body. A migrations table without rows reports 0.
  try {
    auto b = h.al();
    auto r = b->calistir("SELECT coalesce(max(numara), 0) FROM schema_migrations");
    g["veritabani"] = {{"durum", "hazir"}, {"goc", std::stoi(r.metin(0, 0))}};
    return jsonYaniti(200, g.dump());
  } catch (const std::exception& e) {
    gunluk("uyari", "saglik.veritabani", {{"hata", e.what()}});
    g["veritabani"] = {{"durum", "erisilemiyor"}};
    return jsonYaniti(503, g.dump());
  }
}

Yanit statik(const Ayarlar& a, const Istek& i, const std::string& hedef) {
  const bool panel = panelSunucusuMu(i.baslik("host"), a.panelSunucuAdi);
  const auto dosya = statikDosya(panel ? a.panelKok : a.webKok, hedef);
  if (!dosya) return hataYaniti(404, "404", "Bulunamadı");
  Yanit y;
  y.icerikTuru = std::string(icerikTuru(*dosya));
  // A file without a hash in its name can change under the same address, so it is read from disk
  // each time and the browser has to ask again. Under a hashed name new content means a new
  // address, which is why those may be kept for a year (31536000 s = 365 days).
  if (!ozetliAdMi(*dosya)) {
    auto icerik = dosyaOku(*dosya);
    if (!icerik) return hataYaniti(404, "404", "Bulunamadı");
    // Fonts change only with the system's font package: a day without asking.
    y.basliklar.emplace_back("Cache-Control", hedef.starts_with("/fonts/") ? "public, max-age=86400" : "no-cache");
    // HEAD gets the same headers without the body. The file is read all the same, so an unreadable
    // one gives 404 to both methods.
    if (i.yontem != "HEAD") y.govde = std::move(*icerik);
    return y;
  }
  // One cache for the whole process, created on first use; the language runs this initialisation
  // once even when several threads arrive together.
  static StatikOnbellek onbellek;
  const auto icerik = onbellek.al(*dosya);
  if (!icerik) return hataYaniti(404, "404", "Bulunamadı");
  y.basliklar.emplace_back("Cache-Control", "public, max-age=31536000, immutable");
  const bool gzip = !icerik->gzip.empty() && gzipKabul(i.baslik("accept-encoding"));
  // Sent with the plain answer as well, whenever a packed copy exists: otherwise a shared cache
  // could hand the stored form to a client with a different Accept-Encoding.
  if (!icerik->gzip.empty()) y.basliklar.emplace_back("Vary", "Accept-Encoding");
  if (gzip) y.basliklar.emplace_back("Content-Encoding", "gzip");
  if (i.yontem != "HEAD") y.govde = gzip ? icerik->gzip : icerik->ham;
  return y;
}

// The last path segment after a prefix, or empty when it has more segments.
std::string ad(const std::string& yol, std::string_view onek) {
  // yol must start with onek, which the callers have checked: "/rest/v1/tabs" gives "tabs",
  // "/rest/v1/a/b" gives "".
  std::string a = yol.substr(onek.size());
  return a.find('/') == std::string::npos ? a : std::string();
}

}  // namespace

void corsEkle(const Ayarlar& a, const Istek& i, Yanit& y) {
  const std::string kaynak = i.baslik("origin");
  if (kaynak.empty()) return;
  bool izinli = false;
  // "*" in the settings admits every origin. The answer still names the caller's own origin, so it
  // differs by request and needs the Vary below.
  for (const auto& k : a.corsKaynaklari) izinli = izinli || k == kaynak || k == "*";
  if (!izinli) return;
  y.basliklar.emplace_back("Access-Control-Allow-Origin", kaynak);
  y.basliklar.emplace_back("Vary", "Origin");
  y.basliklar.emplace_back("Access-Control-Allow-Headers",
                           "authorization, content-type, apikey, prefer, x-cihaz-id, x-yukleme-anahtari, x-upsert, x-client-info");
  y.basliklar.emplace_back("Access-Control-Allow-Methods", "GET, HEAD, POST, PUT, PATCH, DELETE, OPTIONS");
  y.basliklar.emplace_back("Access-Control-Expose-Headers", "Content-Range, X-Yukleme-Tekrar, X-Degisim-Sira");
  y.basliklar.emplace_back("Access-Control-Max-Age", "600");
}

bool istemciAnahtariGecerli(const Ayarlar& a, const Istek& i) {
  // With no key configured every request passes, as do paths outside the API and the sync stream.
  if (a.istemciAnahtari.empty() || !apiYolu(i.yol) || onekli(i.yol, "/sync/v1/")) return true;
  // Image addresses and signed links are opened by the browser without headers.
  if (onekli(i.yol, "/storage/v1/object/public/") || (onekli(i.yol, "/storage/v1/object/sign/") && i.yontem == "GET"))
    return true;
  std::string k = i.baslik("apikey");
  // The query parameter counts only when the header is absent or empty.
  if (k.empty()) k = i.parametre("apikey");
  // CRYPTO_memcmp needs equal lengths, so those are compared first. Its running time does not
  // depend on where the bytes differ.
  return k.size() == a.istemciAnahtari.size() &&
         CRYPTO_memcmp(k.data(), a.istemciAnahtari.data(), k.size()) == 0;
}

Yanit yonlendir(const Ayarlar& a, db::Havuz& h, const std::function<const db::Sema&()>& semaAl, const Istek& i) {
  if (i.yol == "/health") return saglik(h);
  if (!apiYolu(i.yol)) {
    if (i.yontem == "GET" || i.yontem == "HEAD") {
      return statik(a, i, i.hedef);  // the raw target: statikDosya refuses encoded escapes itself
    }
    return hataYaniti(405, "405", "Yöntem desteklenmiyor");
  }
  // Before the key check, because a browser sends its preflight without the apikey header.
  if (i.yontem == "OPTIONS") {
    Yanit y;
    y.durum = 204;
    return y;
  }
  if (!istemciAnahtariGecerli(a, i)) return hataYaniti(401, "bad_apikey", "İstemci anahtarı eksik ya da geçersiz.");
  // Every body but a stored file is JSON: its limits are checked before any handler reads it.
  const bool dosyaYukleme = onekli(i.yol, "/storage/v1/object/") && !onekli(i.yol, "/storage/v1/object/sign/");
  if (!dosyaYukleme && !i.govde.empty())
    if (auto asim = jsonSinirAsimi(i.govde)) return hataYaniti(400, "22P02", "İstek gövdesi okunamadı: " + *asim);
  // A pointer, because a reference could not be set inside the try and used after it.
  const db::Sema* sema = nullptr;
  try {
    sema = &semaAl();
  } catch (const std::exception& e) {
    gunluk("hata", "sema.yuklenemedi", {{"hata", e.what()}});
    return hataYaniti(503, "08006", "Veritabanına ulaşılamıyor.");
  }
  db::IstekBaglantisi vt(h);
  const Baglam b{a, vt, *sema};
  try {
    if (onekli(i.yol, "/auth/v1/")) return auth::kimlikIstegi(b, i);
    // Must be tested before the shorter /rest/v1/ prefix, which also matches: ad() would then turn
    // "rpc/x" into an empty table name.
    if (onekli(i.yol, "/rest/v1/rpc/")) return rpc::prosedurIstegi(b, i, ad(i.yol, "/rest/v1/rpc/"));
    if (onekli(i.yol, "/rest/v1/")) return rest::tabloIstegi(b, i, ad(i.yol, "/rest/v1/"));
    // 14 is the length of "/functions/v1/". Unlike ad(), this keeps any further slashes in the
    // name.
    if (onekli(i.yol, "/functions/v1/")) return functions::islevIstegi(b, i, i.yol.substr(14));
    if (onekli(i.yol, "/storage/v1/")) return storage::depoIstegi(b, i);
  } catch (const db::PgHatasi& e) {
    gunluk("hata", "istek.veritabani", {{"yol", i.yol}, {"kod", e.kod()}, {"hata", e.what()}});
    // Class 08 is connection trouble and 53300 too many connections, both passing states: 08006
    // gives 503, while a 23505 gives 500.
    const bool erisilemez = e.kod().rfind("08", 0) == 0 || e.kod() == "53300";
    return hataYaniti(erisilemez ? 503 : 500, e.kod(), rest::istemciMesaji(e));
  } catch (const std::exception& e) {
    gunluk("hata", "istek.hata", {{"yol", i.yol}, {"hata", e.what()}});
    return hataYaniti(500, "500", "Sunucu hatası");
  }
  // Reached by API paths that no branch above takes, such as /sync/v1/.
  return hataYaniti(404, "404", "Bulunamadı");
}

}  // namespace tabvela::sunucu::http
