// A fixed-size pool of database connections shared by the request threads; a
// borrowed connection goes back on scope exit, and one left in a failed or
// aborted state is replaced instead of being handed out again. Waiting for a
// free connection is bounded: past the wait the caller gets SQLSTATE 53300.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "server/src/db/pg.h"

namespace tabvela::sunucu::db {

class Havuz {
 public:
  Havuz(std::string conninfo, int boyut, int beklemeMs = 5000);

  class Odunc {
   public:
    Odunc(Havuz& h, std::unique_ptr<Baglanti> b) : h_(&h), b_(std::move(b)) {}
    Odunc(Odunc&& o) noexcept = default;
    ~Odunc();
    Baglanti& operator*() { return *b_; }
    Baglanti* operator->() { return b_.get(); }

   private:
    Havuz* h_;
    std::unique_ptr<Baglanti> b_;
  };

  // Waits for a free connection (opening one lazily); throws PgHatasi when the
  // database cannot be reached, and PgHatasi("53300") when none frees up in time.
  Odunc al();
  const std::string& conninfo() const { return conninfo_; }

 private:
  void birak(std::unique_ptr<Baglanti> b);

  std::string conninfo_;
  int boyut_;
  int beklemeMs_;
  int acik_ = 0;
  struct Bos {
    std::unique_ptr<Baglanti> b;
    std::thread::id sahip;  // the thread that gave it back
  };
  std::vector<Bos> bos_;
  std::mutex m_;
  std::condition_variable cv_;
};

// The one connection of a request, taken from the pool on first use and given
// back with the request; everything the request does runs on it, so a request
// never waits for a second connection while holding one.
class IstekBaglantisi {
 public:
  explicit IstekBaglantisi(Havuz& h) : h_(h) {}
  Baglanti& operator*() { return *al(); }
  Baglanti* operator->() { return &*al(); }

 private:
  Havuz::Odunc& al() {
    if (!o_) o_.emplace(h_.al());
    return *o_;
  }
  Havuz& h_;
  std::optional<Havuz::Odunc> o_;
};

// Runs f(b) inside BEGIN/COMMIT, rolling back when f throws; baslat may
// give the BEGIN its isolation level and access mode.
template <class F>
auto islemde(Baglanti& b, F&& f, const char* baslat = "BEGIN") {
  b.betikCalistir(baslat);
  try {
    if constexpr (std::is_void_v<decltype(f(b))>) {
      f(b);
      b.betikCalistir("COMMIT");
    } else {
      auto r = f(b);
      b.betikCalistir("COMMIT");
      return r;
    }
  } catch (...) {
    try {
      b.betikCalistir("ROLLBACK");
    } catch (...) {
    }
    throw;
  }
}

}  // namespace tabvela::sunucu::db
