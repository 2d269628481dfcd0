#include "server/src/demo/demo.h"

#include <nlohmann/json.hpp>
#include <sodium.h>

#include <stdexcept>

#include "server/src/auth/parola.h"
#include "server/src/platform/sanal.h"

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
        {g.eposta, auth::parolaOzeti(g.parola), std::string(R"({"isim":"Demo Sahibi","isletme_adi":"Demo Restoran"})")});
    // The same set-up as a new owner's first visit: tables, catalogue, default profile.
    auto i = b.calistir("SELECT tabvela_isletme_kur($1::uuid)", {k.metin(0, 0)});
    b.calistir("UPDATE businesses SET kds_kullan = 1 WHERE id = $1", {i.metin(0, 0)});
    // A simulated delivery platform with an order paid online and one paid at the door.
    const auto h = platform::sanal::hesapAc(b, i.metin(0, 0));
    b.calistir("INSERT INTO platform_baglantilari (id, business_id, platform, ortam, ad, teslimat_modeli, durum,"
               " hazirlik_suresi_dk, otomatik_kabul, siparis_alimi_acik, updated_at)"
               " VALUES ($1, $2, 'sanal', 'sanal', 'Sanal Yemek', 'kendi', 'aktif', 20, 0, 1, now())",
               {"demo-sanal-" + h.magazaId, i.metin(0, 0)});
    b.calistir("INSERT INTO platform_baglanti_anahtarlari (baglanti_id, business_id, anahtarlar) VALUES ($1, $2, $3)",
               {"demo-sanal-" + h.magazaId, i.metin(0, 0),
                nlohmann::json{{"supplier_id", h.magazaId}, {"api_key", h.apiAnahtari}, {"api_secret", h.apiSirri}}.dump()});
    platform::sanal::siparisUret(b, h.magazaId, false);
    platform::sanal::siparisUret(b, h.magazaId, true);
    b.betikCalistir("COMMIT");
    return g;
  } catch (...) {
    b.betikCalistir("ROLLBACK");
    throw;
  }
}

}  // namespace tabvela::sunucu::demo
