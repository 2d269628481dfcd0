#include "server/src/functions/islev_ortak.h"

#include "server/src/db/havuz.h"

namespace tabvela::sunucu::functions {

std::optional<nlohmann::json> govdeNesnesi(const http::Istek& i) {
  auto g = nlohmann::json::parse(i.govde.empty() ? "{}" : i.govde, nullptr, false);
  if (!g.is_object()) return std::nullopt;
  return g;
}

std::string govdeMetni(const nlohmann::json& g, const char* ad) {
  const auto it = g.find(ad);
  return it != g.end() && it->is_string() ? it->get<std::string>() : std::string();
}

http::Yanit cagiranAdina(const IslevCagrisi& c, const std::function<http::Yanit(db::Baglanti&)>& is) {
  if (!c.kim) return islevHatasi(401, "Oturum geçersiz ya da süresi dolmuş.");
  auto b = c.b.havuz.al();
  try {
    return db::islemde(*b, [&](db::Baglanti& t) {
      t.calistir("SELECT set_config('tabvela.uid', $1, true)", {c.kim->kullanici});
      return is(t);
    });
  } catch (const db::PgHatasi& e) {
    if (e.kod() == "42501") return islevHatasi(403, e.what());
    if (e.kod() == "P0001" || e.kod().rfind("22", 0) == 0) return islevHatasi(400, e.what());
    throw;
  }
}

}  // namespace tabvela::sunucu::functions
