/*
 * The constructor fills the shared state and starts a thread with two nested loops: the outer one
 * connects and listens, the inner one runs a pass and waits. The destructor raises the stop flag,
 * which each loop tests, and joins.
 */
#include "server/src/app/arka_is.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "server/src/app/gunluk.h"

namespace tabvela::sunucu {

struct ArkaIs::Ic {
  std::string ad, conninfo, kanal;
  int aralikMs = 2000;
  std::function<void(db::Baglanti&)> adim;
  std::atomic<bool> dur{false};
  std::thread t;

  void calis() {
    while (!dur) {
      try {
        db::Baglanti b(conninfo);
        // Listening starts before the first pass, so a notice sent while that pass runs is still
        // found by the wait after it.
        b.calistir("LISTEN " + kanal);
        while (!dur) {
          adim(b);
          // Waits in short steps, so a stop is quick.
          for (int i = 0; i < aralikMs / 500 && !dur; ++i)
            if (b.bildirimBekle(500)) break;
        }
      } catch (const std::exception& e) {
        gunluk("uyari", ad, {{"hata", e.what()}});
        for (int i = 0; i < 10 && !dur; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(500));
      }
    }
  }
};

ArkaIs::ArkaIs(std::string ad, std::string conninfo, std::string kanal, int aralikMs,
               std::function<void(db::Baglanti&)> adim)
    : ic_(std::make_unique<Ic>()) {
  ic_->ad = std::move(ad);
  ic_->conninfo = std::move(conninfo);
  ic_->kanal = std::move(kanal);
  ic_->aralikMs = aralikMs;
  ic_->adim = std::move(adim);
  // Started last, since the thread reads the fields above without a lock.
  ic_->t = std::thread([this] { ic_->calis(); });
}

ArkaIs::~ArkaIs() {
  ic_->dur = true;
  if (ic_->t.joinable()) ic_->t.join();
}

}  // namespace tabvela::sunucu
