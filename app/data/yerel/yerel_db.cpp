/*
 * Keeps the page's database, device id and print planner in one static object and runs the
 * recorded print plannings. A request is written in the sender's transaction,
 * baskiUzlastirCalistir waits until that commit is durable, and baskiPlanla runs the planner and
 * then deletes the record. bekleyenYanEtkileriCalistir goes through the records left over, also
 * whenever a planner is set.
 */
#include "app/data/yerel/yerel_db.h"

#include "app/base/hata_kuyusu.h"
#include "app/base/tarih.h"
#include "app/data/yapilandirma_secimi.h"
#include "app/data/yerel/bellek_vfs.h"

namespace tabvela::data {
namespace {

struct DbDurumu {
  std::unique_ptr<Veritabani> db;
  std::string cihaz;
  std::function<void(const std::string&)> baski;
};

DbDurumu& durum() {
  static DbDurumu d;
  return d;
}

}  // namespace

Veritabani* yerelDb() { return durum().db.get(); }
void yerelDbAyarla(std::unique_ptr<Veritabani> db) { durum().db = std::move(db); }

const std::string& cihazKimligi() { return durum().cihaz; }
void cihazKimligiAyarla(std::string id) { durum().cihaz = std::move(id); }

void baskiPlanlayiciAyarla(std::function<void(const std::string&)> p) {
  durum().baski = std::move(p);
  bekleyenYanEtkileriCalistir();
}

void baskiUzlastirIste(Islem& t, const std::string& businessId) {
  t.execute("INSERT OR IGNORE INTO _yan_etkiler (tur, anahtar) VALUES ('baski', ?)", {businessId});
}

namespace {

// Runs the planning recorded for a business now; its record goes once it ran.
void baskiPlanla(const std::string& businessId) {
  if (!durum().baski || !yerelDb()) return;  // kept for when a planner is there
  try {
    durum().baski(businessId);
  } catch (...) {
    base::yut("use-data.core")(std::current_exception());
    return;  // kept: the next start tries again
  }
  try {
    // Looked up again, since the planner has run in between. If the delete fails the record stays
    // and the planning runs again later, which the planner has to tolerate.
    if (Veritabani* db = yerelDb())
      db->yakalamadan([&](Islem& i) {
        i.execute("DELETE FROM _yan_etkiler WHERE tur = 'baski' AND anahtar = ?", {businessId});
      });
  } catch (...) {
    base::yut("use-data.core")(std::current_exception());
  }
}

}  // namespace

void baskiUzlastirCalistir(const std::string& businessId) {
  Veritabani* db = yerelDb();
  if (!db) return;
  // The id is captured by value because the callback may run after this call has returned.
  kaliciOlunca(db->sonYerelTaahhut(), [businessId] { baskiPlanla(businessId); });
}

void bekleyenYanEtkileriCalistir() {
  Veritabani* db = yerelDb();
  if (!db || !durum().baski) return;
  std::vector<std::string> isletmeler;
  try {
    // The list is complete before the first planning runs, as each run deletes from this table.
    for (const auto& r : db->getAll("SELECT anahtar FROM _yan_etkiler WHERE tur = 'baski' ORDER BY anahtar"))
      isletmeler.push_back(*r.metin("anahtar"));
  } catch (...) {
    base::yut("use-data.core")(std::current_exception());
    return;
  }
  for (const auto& b : isletmeler) baskiPlanla(b);
}

std::optional<std::string> yerelYapilandirmaId(const std::string& businessId) {
  Veritabani* db = yerelDb();
  if (!db) return std::nullopt;
  try {
    // The values are bound by position: business first, then device, which is an empty text while
    // unknown.
    const auto r = db->getAll(std::string("SELECT b.id") + YAP_FROM, {businessId, cihazKimligi()});
    return r.empty() ? std::nullopt : r[0].metin("id");
  } catch (...) {
    return std::nullopt;
  }
}

std::string simdiUtc() { return base::simdiUtcMetin(); }

Veritabani& yerelDbGerekli() {
  Veritabani* db = yerelDb();
  // Checked before the store, so online-only mode is reported as such.
  if (!db) throw YerelDbYok();
  // What is written now would live in memory only and vanish with the tab.
  if (depoArizali()) throw DepoArizasi();
  return *db;
}

}  // namespace tabvela::data
