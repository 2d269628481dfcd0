/*
 * Runs one background thread that receives change notices from the database and fans them out to
 * the registered callbacks. One mutex guards the subscriber map, which other threads change
 * through abone and ayril while the listener walks it. Destruction raises the stop flag and then
 * joins.
 */
#include "server/src/sync/dinleyici.h"

#include <atomic>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "server/src/app/gunluk.h"
#include "server/src/db/pg.h"

namespace tabvela::sunucu::sync {

struct Dinleyici::Ic {
  std::string conninfo;
  std::atomic<bool> dur{false};
  std::mutex m;
  struct Abone {
    std::function<void()> uyan;
    std::function<bool(const std::string&)> ilgili;
  };
  std::map<uint64_t, Abone> aboneler;
  uint64_t sonraki = 1;
  std::thread is;

  void herkesiUyandir() {
    std::lock_guard<std::mutex> k(m);
    // Runs with m held, so a callback must not call abone or ayril; in return, none is still
    // running once ayril returns.
    for (auto& [_, a] : aboneler) a.uyan();
  }
  void uyandir(const std::set<std::string>& adlar) {
    std::lock_guard<std::mutex> k(m);
    for (auto& [_, a] : aboneler) {
      // An empty name wakes everyone; otherwise the first accepted name settles it, so a batch
      // wakes a stream at most once.
      bool ilgi = !a.ilgili || adlar.count("");
      for (auto it = adlar.begin(); !ilgi && it != adlar.end(); ++it) ilgi = a.ilgili(*it);
      if (ilgi) a.uyan();
    }
  }

  void calis() {
    while (!dur) {
      try {
        db::Baglanti b(conninfo);
        b.betikCalistir("LISTEN tabvela_degisiklik");
        // Must follow LISTEN: changes committed before it sent this connection no notice.
        herkesiUyandir();
        std::set<std::string> adlar;
        while (!dur)
          if (b.bildirimBekle(250, &adlar)) {
            uyandir(adlar);
            adlar.clear();
          }
      } catch (const std::exception& e) {
        gunluk("uyari", "senkron.dinleyici", {{"hata", e.what()}});
        // Pauses in short steps so that the destructor's join need not wait out the full second.
        for (int i = 0; i < 10 && !dur; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
    }
  }
};

Dinleyici::Dinleyici(std::string conninfo) : ic_(std::make_shared<Ic>()) {
  ic_->conninfo = std::move(conninfo);
  ic_->is = std::thread([ic = ic_] { ic->calis(); });
}

Dinleyici::~Dinleyici() {
  ic_->dur = true;
  ic_->is.join();
}

uint64_t Dinleyici::abone(std::function<void()> uyan, std::function<bool(const std::string&)> ilgili) {
  std::lock_guard<std::mutex> k(ic_->m);
  const uint64_t no = ic_->sonraki++;
  ic_->aboneler.emplace(no, Ic::Abone{std::move(uyan), std::move(ilgili)});
  return no;
}

void Dinleyici::ayril(uint64_t no) {
  std::lock_guard<std::mutex> k(ic_->m);
  ic_->aboneler.erase(no);
}

}  // namespace tabvela::sunucu::sync
