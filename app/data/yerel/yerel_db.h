// The page's one local database object and what local operations need of the
// device: its id (for its configuration profile) and the print planning that
// runs after lines are sent.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/data/yerel/veritabani.h"

namespace tabvela::data {

// The database, or nullptr when the engine could not start (online-only mode).
Veritabani* yerelDb();
void yerelDbAyarla(std::unique_ptr<Veritabani> db);

// This device's id as stored under "tabvela.cihaz.id" ("" while unknown).
const std::string& cihazKimligi();
void cihazKimligiAyarla(std::string id);

// Print planning for a business after lines were sent; set by the printing
// subsystem. Its failures go to the background error sink.
void baskiPlanlayiciAyarla(std::function<void(const std::string& businessId)> planlayici);
void baskiUzlastirCalistir(const std::string& businessId);

// The profile that applies to this device in the business by the local
// database (nullopt without it, when none can be found or the read fails).
// The local bill operations store it; aktifYapilandirmaId (data/yapilandirma)
// also answers in online-only mode.
std::optional<std::string> yerelYapilandirmaId(const std::string& businessId);

// "YYYY-MM-DD HH:MM:SS" of now, the form every local write stores.
std::string simdiUtc();

// Thrown by an operation that needs the local database in online-only mode.
class YerelDbYok : public std::runtime_error {
 public:
  YerelDbYok() : std::runtime_error("Yerel veritabanı yok: bu işlem çevrimiçi modda yapılamaz.") {}
};
Veritabani& yerelDbGerekli();

}  // namespace tabvela::data
