// The backend's fiscal worker: brings queued bills in line with their
// register (failed ones again after a growing pause), delivers the virtual
// register's due notices, and asks the register about baskets that have been
// quiet for a while, so a receipt whose notice was lost is still booked.
#pragma once

#include <memory>
#include <string>

#include "server/src/db/pg.h"

namespace tabvela::sunucu::okc {

struct AdimSonucu {
  int esitlenen = 0, hatali = 0, bildirim = 0, sorgulanan = 0;
  int bekletilen = 0;  // rows parked for their own bad data
};

// Pause before the next try after the n-th failure in a row: 5 s doubling, at most 10 minutes.
int beklemeSn(int deneme);
// A basket not heard of for this long is asked about.
constexpr int SORGU_ARASI_SN = 30;

// One pass at time `simdi` (a timestamptz text; empty: the database's now).
// Every bill, notice and query runs in its own transaction on b, so one
// business's bad row never stops another's work: a row that fails on its own
// data (BozukKayit) is parked with the reason, logged once and skipped by
// later passes until its bill changes.
AdimSonucu isciAdimi(db::Baglanti& b, const std::string& simdi = "");

// A bill whose rows cannot be read: out of the worker's passes until it changes.
void kuyrukBeklet(db::Baglanti& b, const std::string& tabId, const std::string& hata);
// After a failed call: the bill is retried by the worker after the pause.
void kuyrukErtele(db::Baglanti& b, const std::string& tabId, const std::string& businessId, const std::string& hata);

// The worker's thread: a pass on start, on every queue notice and every 5 s.
class Isci {
 public:
  explicit Isci(std::string conninfo);
  ~Isci();  // stops and joins the thread

 private:
  struct Ic;
  std::unique_ptr<Ic> ic_;
};

}  // namespace tabvela::sunucu::okc
