/*
 * Reads JSON request bodies and runs a caller's work inside one database transaction. The caller's
 * id is set before the work starts. Chosen database error codes become HTTP answers, and other
 * errors go on to the catch in the dispatcher.
 */
#include "server/src/functions/islev_ortak.h"

#include "server/src/db/havuz.h"
#include "server/src/rest/uye_islemi.h"
#include "server/src/http/json_kapisi.h"

namespace tabvela::sunucu::functions {

std::optional<nlohmann::json> govdeNesnesi(const http::Istek& i) {
  auto g = http::jsonOku(i.govde.empty() ? "{}" : i.govde);
  if (!g || !g->is_object()) return std::nullopt;
  return g;
}

std::string govdeMetni(const nlohmann::json& g, const char* ad) {
  const auto it = g.find(ad);
  return it != g.end() && it->is_string() ? it->get<std::string>() : std::string();
}

http::Yanit cagiranAdina(const IslevCagrisi& c, const std::function<http::Yanit(db::Baglanti&)>& is) {
  if (!c.kim) return islevHatasi(401, "Oturum geçersiz ya da süresi dolmuş.");
  auto& b = c.b.vt;
  try {
    return db::islemde(*b, [&](db::Baglanti& t) {
      // The last argument, true, makes both settings end with the transaction, so a reused
      // connection carries neither this caller's id nor the timeout to later work.
      t.calistir("SELECT set_config('tabvela.uid', $1, true), set_config('statement_timeout', $2, true)",
                 {c.kim->kullanici, std::to_string(c.b.ayarlar.sorguSuresiMs)});
      return is(t);
    });
  } catch (const db::PgHatasi& e) {
    if (e.kod() == "42501") return islevHatasi(403, rest::istemciMesaji(e));
    if (e.kod() == "P0002") return islevHatasi(404, rest::istemciMesaji(e));
    if (e.kod() == "P0001" || e.kod().rfind("22", 0) == 0) return islevHatasi(400, rest::istemciMesaji(e));
    throw;
  }
}

}  // namespace tabvela::sunucu::functions
