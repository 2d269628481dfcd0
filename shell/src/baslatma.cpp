/*
 * Builds the context on a worker thread, then runs the window layer on the calling thread. Errors
 * from either stage are caught where they arise and turned into one line of text and the same exit
 * code. The worker's results reach baslat through captured locals, which are read only after the
 * join.
 */
#include "shell/src/baslatma.h"

#include <pthread.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <optional>
#include <string>

namespace tabvela::kasa {
namespace {

struct Is {
  const char* ad;
  // Borrowed, not copied: it stays valid because the creator joins the thread before returning.
  const std::function<void()>& govde;
};

void* ipligiCalistir(void* v) {
  const auto* is = static_cast<const Is*>(v);
  // Linux allows names of at most 15 characters; "baglam-olustur" has 14.
  pthread_setname_np(pthread_self(), is->ad);
  // An exception escaping here would end the process, so the body has to catch its own, as
  // baslat's does.
  is->govde();
  return nullptr;
}

std::string neden(std::exception_ptr e) {
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& x) {
    return x.what();
  } catch (...) {
    return "bilinmeyen hata";
  }
}

// Exactly one line, whatever the message holds.
void panik(const std::string& ileti) {
  std::string satir = "tabvela-kasa: " + ileti;
  for (char& c : satir)
    if (c == '\n' || c == '\r') c = ' ';
  std::fprintf(stderr, "%s\n", satir.c_str());
  std::fflush(stderr);
}

}  // namespace

bool yiginliIpliktekiCalistir(size_t yigin, const char* ad, const std::function<void()>& is) {
  pthread_attr_t nitelik;
  if (pthread_attr_init(&nitelik) != 0) return false;
  pthread_t iplik;
  Is veri{ad, is};
  const bool olustu =
      pthread_attr_setstacksize(&nitelik, yigin) == 0 && pthread_create(&iplik, &nitelik, ipligiCalistir, &veri) == 0;
  // The attributes are needed only during creation, so they are released on success and failure
  // alike.
  pthread_attr_destroy(&nitelik);
  if (!olustu) return false;
  pthread_join(iplik, nullptr);
  return true;
}

int baslat(PencereKatmani& katman, const BaglamKurucu& kurucu, VarlikKumesi varliklar) {
  std::optional<UygulamaBaglami> baglam;
  std::exception_ptr hata;
  const bool calisti = yiginliIpliktekiCalistir(BAGLAM_YIGINI, "baglam-olustur", [&] {
    try {
      baglam.emplace(kurucu(std::move(varliklar)));
    } catch (...) {
      hata = std::current_exception();
    }
  });
  if (!calisti) {
    panik("unable to create thread with 8MiB stack");
    return PANIK_KODU;
  }
  if (hata) {
    panik("uygulama bağlamı oluşturulurken çöktü: " + neden(hata));
    return PANIK_KODU;
  }
  try {
    return katman.calistir(*baglam);
  } catch (...) {
    panik("uygulama çalıştırılamadı: " + neden(std::current_exception()));
    return PANIK_KODU;
  }
}

}  // namespace tabvela::kasa
