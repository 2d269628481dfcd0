// The group worker: sends the held lines of table group orders to production.
// A group is due when no line reached it for the pause or the total time has
// passed since its first held line (the smallest values among the POS
// profiles of its bills, else 90 s and 360 s). Its held lines then get one
// send time and batch id, the kitchen tickets of that batch are queued as the
// device plans them, and the group is marked sent; all of it in one
// transaction under the group's row lock, so several workers on one database
// (threads, servers, a restart mid-pass) send each line once.
#pragma once

#include <memory>
#include <string>

#include "server/src/db/pg.h"

namespace tabvela::sunucu::grup {

struct AdimSonucu {
  int grup = 0, kalem = 0, is = 0;  // groups sent, lines stamped, print jobs queued
};

// Groups sent by one pass at most: a pass's work stays bounded; the rest wait
// for the next pass.
constexpr int GRUP_SINIRI = 50;

// One pass at time `simdi` (a timestamptz text; empty: the database's now).
// Each group runs in its own transaction on b; a group another pass holds is skipped.
AdimSonucu grupAdimi(db::Baglanti& b, const std::string& simdi = "", int sinir = GRUP_SINIRI);

// The worker's thread: a pass on start and every `aralikSn` seconds.
class Isci {
 public:
  Isci(std::string conninfo, int aralikSn);
  ~Isci();  // stops and joins the thread

 private:
  struct Ic;
  std::unique_ptr<Ic> ic_;
};

}  // namespace tabvela::sunucu::grup
