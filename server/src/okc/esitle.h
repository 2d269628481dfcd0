// Bringing one bill in line with its register, and booking what the register
// reports. Everything runs inside the caller's transaction; the bill's row is
// locked first, so two reconciles of one bill never interleave.
//
// Reconcile: an unknown bill, a business outside the fiscal modes, or a bill
// without a plan while no document exists, is nothing to do (success: "no
// plan yet" is never a withdrawal). An open bill with a plan gets its basket:
// on the current document while that is still open on the register, else on
// a new generation; a changed content makes a new version, an unchanged one
// nothing. A bill that no longer wants a basket (plan withdrawn, closed,
// cancelled, fully paid) has its waiting basket taken back.
#pragma once

#include <string>

#include "server/src/db/pg.h"
#include "server/src/okc/saglayici.h"

namespace tabvela::sunucu::okc {

struct EsitlemeSonucu {
  enum class Tur { tamam, sonra, hata } tur = Tur::tamam;  // sonra: the basket is locked for payment, try later
  std::string sinif, mesaj;                                 // the error class and text of a failure
};

EsitlemeSonucu esitle(db::Baglanti& b, const std::string& tabId);

// A receipt the register issued for a document's basket. Reported by a
// notice or found by a query: the key makes it count once. Books the
// register's payments (with the document's id) and closes the bill when it is
// paid in full.
void fisTamamlandi(db::Baglanti& b, const std::string& belgeId, const std::string& sepetId, const Fis& f);
// A receipt cancelled on the register: an open bill gets its payments
// reversed (a new basket follows); a closed one waits for a decision.
void fisIptalEdildi(db::Baglanti& b, const std::string& belgeId, const std::string& sepetId, const std::string& fisNo);

// Locks the bill of a document. Every path that touches a bill's register
// state takes the bill's row first, so uploads, reconciles, notices and
// cashier actions never wait on each other in a cycle.
void belgeTabiniKilitle(db::Baglanti& b, const std::string& belgeId);

// A server event on a document (created now, to the microsecond).
void olayYaz(db::Baglanti& b, const std::string& belgeId, const std::string& tur, const nlohmann::json& veri);

// The register a bill's plan names when it is active, else the first active
// one of the business; SaglayiciHatasi("cihaz_bulunamadi") without one.
Cihaz cihazSec(db::Baglanti& b, const std::string& businessId, const std::string& istenen);
Cihaz cihazOku(db::Baglanti& b, const std::string& cihazId);

}  // namespace tabvela::sunucu::okc
