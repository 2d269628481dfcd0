// Test support: the sync stream over a real socket to a running server, read
// on a thread of its own and delivered on the test's thread by `pompala`, the
// way the worker's fetch bridge delivers chunks between turns.
#pragma once

#include <cstdint>
#include <memory>

#include "app/data/senkron/senkron.h"

namespace tabvela::data::test {

class SoketAkislari {
 public:
  explicit SoketAkislari(uint16_t port);
  ~SoketAkislari();
  AkisAcici acici();
  // Delivers what the readers got so far; true when anything was delivered.
  bool pompala();
  // Cuts every open stream as a lost network would (they end with `bitti`).
  void hepsiniKes();
  int acilanSayisi() const;

  struct Ic;

 private:
  std::shared_ptr<Ic> ic_;
};

}  // namespace tabvela::data::test
