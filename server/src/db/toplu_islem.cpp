#include "server/src/db/toplu_islem.h"

namespace tabvela::sunucu::db {

TopluIslem::~TopluIslem() {
  if (!basladi_ || bitti_) return;
  try {
    b_.betikCalistir("ROLLBACK");
  } catch (...) {
  }
}

std::vector<Sonuc> TopluIslem::calistir(std::vector<Komut> komutlar, bool son) {
  if (bitti_) basladi_ = bitti_ = false;  // the next transaction
  const bool ilk = !basladi_;
  if (ilk) komutlar.insert(komutlar.begin(), Komut{baslat_, {}});
  if (son) komutlar.push_back({"COMMIT", {}});
  // A batch that opens the transaction and ends it too is an ordinary one;
  // one that opens it leaves it open for the next. A failing first batch has
  // been rolled back by the runner; a later one leaves the transaction
  // aborted, for the destructor to roll back.
  auto r = ilk && !son ? b_.islemAcanToplu(komutlar) : b_.topluCalistir(komutlar);
  basladi_ = true;
  if (son) bitti_ = true;
  return std::vector<Sonuc>(r.begin() + (ilk ? 1 : 0), r.end() - (son ? 1 : 0));
}

std::vector<Sonuc> TopluIslem::toplu(std::vector<Komut> komutlar) { return calistir(std::move(komutlar), false); }

std::vector<Sonuc> TopluIslem::sonToplu(std::vector<Komut> komutlar) { return calistir(std::move(komutlar), true); }

void TopluIslem::bitir() {
  if (!basladi_ || bitti_) return;
  bitti_ = true;
  b_.betikCalistir("COMMIT");
}

}  // namespace tabvela::sunucu::db
