// Runs work for a signed-in caller: one transaction, as the role that
// row-level security applies to, with the caller's user id as the policy's
// input. The device id is recorded for triggers and logs, never used for access.
// Every statement of it runs under the statement time-out sureMs (57014 past it).
#pragma once

#include <string>

#include "server/src/auth/jeton.h"
#include "server/src/db/havuz.h"
#include "server/src/http/mesaj.h"

namespace tabvela::sunucu::rest {

template <class F>
auto uyeOlarak(db::Baglanti& b, const std::string& kullanici, const std::string& cihaz, int sureMs, F&& f) {
  return db::islemde(b, [&](db::Baglanti& c) {
    c.calistir("SELECT set_config('tabvela.uid', $1, true), set_config('tabvela.cihaz', $2, true),"
               " set_config('statement_timeout', $3, true)",
               {kullanici, cihaz, std::to_string(sureMs)});
    c.betikCalistir("SET LOCAL ROLE tabvela_uye");
    return f(c);
  });
}

// The same in one round trip: checks that the token's session is still open
// (SQLSTATE 28000 otherwise), becomes the caller, runs the statements and
// commits. Returns the statements' results.
std::vector<db::Sonuc> uyeOlarakToplu(db::Baglanti& b, const auth::JetonIcerigi& kim, const std::string& cihaz,
                                      int sureMs, std::vector<db::Komut> komutlar);

// The answer for a failed statement: {code: SQLSTATE, message} with the HTTP
// status that fits the class of the code. The message is given as it is.
http::Yanit pgHataYaniti(const std::string& kod, const std::string& mesaj);

// The text a client may see for a database error: the system's own messages
// (a procedure's business rule, a permission check) as they are; for anything
// PostgreSQL itself worded (names, values, connection details) a generic text.
std::string istemciMesaji(const db::PgHatasi& e);
// pgHataYaniti with that text; the full error goes to the log only.
http::Yanit pgHataYaniti(const db::PgHatasi& e);

}  // namespace tabvela::sunucu::rest
