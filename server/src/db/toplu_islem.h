// A transaction run in pipelined batches: its BEGIN goes with the first
// batch and its COMMIT with the last (sonToplu) or alone (bitir), so a short
// transaction costs the round trips of its statements only; a batch after
// the COMMIT begins the next one. Left without either, on a throw, it is
// rolled back, as it is when a batch fails.
#pragma once

#include <string>
#include <vector>

#include "server/src/db/pg.h"

namespace tabvela::sunucu::db {

class TopluIslem {
 public:
  // baslat: the BEGIN, with the isolation level and access mode it needs.
  explicit TopluIslem(Baglanti& b, std::string baslat = "BEGIN") : b_(b), baslat_(std::move(baslat)) {}
  ~TopluIslem();
  TopluIslem(const TopluIslem&) = delete;
  TopluIslem& operator=(const TopluIslem&) = delete;

  // Runs the statements inside the transaction; their results in order.
  std::vector<Sonuc> toplu(std::vector<Komut> komutlar);
  // Runs the transaction's last statements and commits with them.
  std::vector<Sonuc> sonToplu(std::vector<Komut> komutlar);
  // Commits what ran so far (nothing to do when nothing ran or sonToplu did).
  void bitir();

 private:
  std::vector<Sonuc> calistir(std::vector<Komut> komutlar, bool son);

  Baglanti& b_;
  std::string baslat_;
  bool basladi_ = false;
  bool bitti_ = false;
};

}  // namespace tabvela::sunucu::db
