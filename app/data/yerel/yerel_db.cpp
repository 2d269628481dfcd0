#include "app/data/yerel/yerel_db.h"

#include "app/base/hata_kuyusu.h"
#include "app/base/tarih.h"
#include "app/data/yapilandirma_secimi.h"

namespace tabvela::data {
namespace {

struct Durum {
  std::unique_ptr<Veritabani> db;
  std::string cihaz;
  std::function<void(const std::string&)> baski;
};

Durum& durum() {
  static Durum d;
  return d;
}

}  // namespace

Veritabani* yerelDb() { return durum().db.get(); }
void yerelDbAyarla(std::unique_ptr<Veritabani> db) { durum().db = std::move(db); }

const std::string& cihazKimligi() { return durum().cihaz; }
void cihazKimligiAyarla(std::string id) { durum().cihaz = std::move(id); }

void baskiPlanlayiciAyarla(std::function<void(const std::string&)> p) { durum().baski = std::move(p); }

void baskiUzlastirCalistir(const std::string& businessId) {
  if (!durum().baski) return;
  try {
    durum().baski(businessId);
  } catch (...) {
    base::yut("use-data.core")(std::current_exception());
  }
}

std::optional<std::string> yerelYapilandirmaId(const std::string& businessId) {
  Veritabani* db = yerelDb();
  if (!db) return std::nullopt;
  try {
    const auto r = db->getAll(std::string("SELECT b.id") + YAP_FROM, {businessId, cihazKimligi()});
    return r.empty() ? std::nullopt : r[0].metin("id");
  } catch (...) {
    return std::nullopt;
  }
}

std::string simdiUtc() { return base::dateUtcMetin(base::simdi()); }

Veritabani& yerelDbGerekli() {
  Veritabani* db = yerelDb();
  if (!db) throw YerelDbYok();
  return *db;
}

}  // namespace tabvela::data
