#include "server/src/db/test_vt.h"

#include <cstdlib>
#include <random>

#include "server/src/db/pg.h"

namespace tabvela::sunucu::db {

TestVeritabani::TestVeritabani() {
  const char* url = std::getenv("TABVELA_TEST_DATABASE_URL");
  if (!url || !*url) return;
  yonetim_ = url;
  std::random_device rd;
  ad_ = "tabvela_test_" + std::to_string(rd()) + std::to_string(rd());
  Baglanti b(yonetim_);
  b.betikCalistir("CREATE DATABASE " + ad_);  // the name is ours, made of digits
  conninfo_ = yonetim_ + " dbname=" + ad_;
}

TestVeritabani::~TestVeritabani() {
  if (ad_.empty()) return;
  try {
    Baglanti b(yonetim_);
    b.betikCalistir("DROP DATABASE IF EXISTS " + ad_ + " WITH (FORCE)");
  } catch (...) {
  }
}

}  // namespace tabvela::sunucu::db
