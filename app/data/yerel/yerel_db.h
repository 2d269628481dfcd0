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
// subsystem (a reconciliation: running it again plans nothing twice). Its
// failures go to the background error sink.
//
// A send records its planning request in its own transaction
// (baskiUzlastirIste) and asks for the run after the commit
// (baskiUzlastirCalistir): the planner runs once that commit is durable, and
// the record is removed once it ran. A tab closed in between leaves the
// record, and the next start runs it (bekleyenYanEtkileriCalistir); a send
// that never became durable leaves neither lines nor a record. So a restart
// neither repeats nor loses a planning.
void baskiPlanlayiciAyarla(std::function<void(const std::string& businessId)> planlayici);
void baskiUzlastirIste(Islem& t, const std::string& businessId);
void baskiUzlastirCalistir(const std::string& businessId);
void bekleyenYanEtkileriCalistir();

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
// Thrown by a local operation while the device's store keeps failing
// (depoArizali): nothing new is taken that could not be kept.
inline constexpr const char* DEPO_ARIZA_METNI =
    "Cihazın depolaması yazılamıyor: yeni kayıt alınamıyor. Gönderilmemiş kayıtlar sunucuya gönderilmeye devam ediyor;"
    " sayfayı kapatmadan yöneticinize haber verin.";
class DepoArizasi : public std::runtime_error {
 public:
  DepoArizasi() : std::runtime_error(DEPO_ARIZA_METNI) {}
};
// The database for a local operation: throws YerelDbYok in online-only mode
// and DepoArizasi while the store keeps failing.
Veritabani& yerelDbGerekli();

}  // namespace tabvela::data
