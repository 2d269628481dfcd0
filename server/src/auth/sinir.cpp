/*
 * Keeps the request limits as rows in auth_sinir_olaylari, one per logged request. sinirDolu only
 * counts and sinirSay only adds, so a caller needs both for a limit to take effect. All three
 * functions trim and lower-case the e-mail in SQL, so spellings that differ in case share one
 * count.
 */
#include "server/src/auth/sinir.h"

#include "server/src/app/gunluk.h"

namespace tabvela::sunucu::auth {

std::optional<http::Yanit> sinirDolu(db::Baglanti& c, const Sinir& s, const std::string& eposta,
                                     const std::string& adres) {
  auto r = c.calistir(
      "SELECT (SELECT count(*) FROM auth_sinir_olaylari WHERE tur = $1 AND email = lower(btrim($2))"
      "          AND ($5 = 'f' OR adres = $3) AND at > now() - $4 * interval '1 minute'),"
      " (SELECT count(*) FROM auth_sinir_olaylari WHERE tur = $1 AND adres = $3 AND at > now() - $4 * interval '1 minute')",
      {std::string(s.tur), eposta, adres, std::to_string(s.pencereDk), s.adresleBirlikte ? "t" : "f"});
  // Both counts must be below their limits. With epostaBasina 5, four logged requests let the next
  // one through and five refuse it.
  if (std::stoi(r.metin(0, 0)) < s.epostaBasina && std::stoi(r.metin(0, 1)) < s.adresBasina) return std::nullopt;
  gunluk("uyari", "auth.sinir", {{"tur", s.tur}, {"adres", adres}});
  return http::hataYaniti(429, "over_request_rate_limit", s.mesaj);
}

void sinirSay(db::Baglanti& c, const Sinir& s, const std::string& eposta, const std::string& adres) {
  c.calistir("DELETE FROM auth_sinir_olaylari WHERE at < now() - interval '1 day'");
  c.calistir("INSERT INTO auth_sinir_olaylari (tur, email, adres) VALUES ($1, lower(btrim($2)), $3)",
             {std::string(s.tur), eposta, adres});
}

void sinirSifirla(db::Baglanti& c, const Sinir& s, const std::string& eposta, const std::string& adres) {
  c.calistir("DELETE FROM auth_sinir_olaylari WHERE tur = $1 AND email = lower(btrim($2)) AND adres = $3",
             {std::string(s.tur), eposta, adres});
}

}  // namespace tabvela::sunucu::auth
