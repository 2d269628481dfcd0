// Runs work for a signed-in caller: one transaction, as the role that
// row-level security applies to, with the caller's user id as the policy's
// input. The device id is recorded for triggers and logs, never used for access.
#pragma once

#include <string>

#include "server/src/auth/jeton.h"
#include "server/src/db/havuz.h"
#include "server/src/http/mesaj.h"

namespace tabvela::sunucu::rest {

template <class F>
auto uyeOlarak(db::Baglanti& b, const std::string& kullanici, const std::string& cihaz, F&& f) {
  return db::islemde(b, [&](db::Baglanti& c) {
    c.calistir("SELECT set_config('tabvela.uid', $1, true), set_config('tabvela.cihaz', $2, true)", {kullanici, cihaz});
    c.betikCalistir("SET LOCAL ROLE tabvela_uye");
    return f(c);
  });
}

// The same in one round trip: checks that the token's session is still open
// (SQLSTATE 28000 otherwise), becomes the caller, runs the statements and
// commits. Returns the statements' results.
std::vector<db::Sonuc> uyeOlarakToplu(db::Baglanti& b, const auth::JetonIcerigi& kim, const std::string& cihaz,
                                      std::vector<db::Komut> komutlar);

// The answer for a failed statement: {code: SQLSTATE, message: PostgreSQL's text}
// with the HTTP status that fits the class of the code.
http::Yanit pgHataYaniti(const std::string& kod, const std::string& mesaj);

}  // namespace tabvela::sunucu::rest
