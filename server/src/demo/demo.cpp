#include "server/src/demo/demo.h"

#include <sodium.h>

#include <stdexcept>

#include "server/src/auth/parola.h"

namespace tabvela::sunucu::demo {
namespace {
constexpr const char* DEMO_EPOSTA = "demo@tabvela.local";

void sodyumHazirla() {
  if (sodium_init() < 0) throw std::runtime_error("libsodium başlatılamadı");
}
}  // namespace

std::string rastgeleParola() {
  sodyumHazirla();
  static constexpr char ALFABE[] = "abcdefghjkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
  constexpr uint32_t N = sizeof(ALFABE) - 1;
  std::string p;
  for (int i = 0; i < 16; ++i) p += ALFABE[randombytes_uniform(N)];
  return p;
}

std::optional<DemoGiris> demoKur(db::Baglanti& b) {
  b.betikCalistir("BEGIN");
  try {
    b.calistir("SELECT pg_advisory_xact_lock(7261002)");
    auto var = b.calistir("SELECT 1 FROM auth_users WHERE lower(email) = lower($1)", {std::string(DEMO_EPOSTA)});
    if (var.satirSayisi() > 0) {
      b.betikCalistir("COMMIT");
      return std::nullopt;
    }
    DemoGiris g{DEMO_EPOSTA, rastgeleParola()};
    auto k = b.calistir(
        "INSERT INTO auth_users (email, parola_ozeti, metadata) VALUES ($1, $2, $3::jsonb) RETURNING id",
        {g.eposta, auth::parolaOzeti(g.parola), std::string(R"({"ad":"Demo Sahibi"})")});
    const std::string kullanici = k.metin(0, 0);
    auto i = b.calistir(
        "INSERT INTO businesses (ad, owner_id, kds_kullan) VALUES ('Demo Restoran', $1::uuid, 1) RETURNING id",
        {kullanici});
    b.calistir(
        "INSERT INTO business_members (business_id, user_id, rol, ad, aktif) VALUES ($1, $2, 'sahip', 'Demo Sahibi', 1)",
        {i.metin(0, 0), kullanici});
    b.betikCalistir("COMMIT");
    return g;
  } catch (...) {
    b.betikCalistir("ROLLBACK");
    throw;
  }
}

}  // namespace tabvela::sunucu::demo
