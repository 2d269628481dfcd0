// tabvela-sunucu: the backend. Commands:
//   tabvela-sunucu                 apply migrations, then serve
//   tabvela-sunucu goc             apply migrations and exit
//   tabvela-sunucu demo-kur DOSYA  apply migrations, seed the demo business on
//                                  first use and write its login to DOSYA (0600)
#include <sys/stat.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>

#include "app/base/surum.h"
#include "server/src/app/ayarlar.h"
#include "server/src/app/gunluk.h"
#include "server/src/db/goc.h"
#include "server/src/demo/demo.h"
#include "server/src/http/sunucu.h"

namespace ts = tabvela::sunucu;

namespace {

int gocleriCalistir(const ts::Ayarlar& a) {
  ts::db::Baglanti b(a.veritabaniUrl);
  // Logs one line for each migration applied now; an up-to-date database logs nothing.
  for (const auto& ad : ts::db::gocleriUygula(b, a.gocKlasoru)) ts::gunluk("bilgi", "goc.uygulandi", {{"dosya", ad}});
  return 0;
}

int demoKur(const ts::Ayarlar& a, const std::string& dosya) {
  gocleriCalistir(a);
  ts::db::Baglanti b(a.veritabaniUrl);
  auto g = ts::demo::demoKur(b);
  // Already seeded: the login file is left untouched, as the password cannot be recovered from
  // here.
  if (!g) {
    ts::gunluk("bilgi", "demo.zaten.var");
    return 0;
  }
  // The login file is the only place the generated password exists.
  const mode_t eski = umask(077);
  // The mode is fixed when the file is created, so the mask has to be set before: 0666 without 077
  // is 0600. It is restored at once because it applies to the whole process.
  std::ofstream f(dosya, std::ios::trunc);
  umask(eski);
  f << "E-posta: " << g->eposta << "\nParola: " << g->parola << "\n";
  // Closing flushes the buffer, so a full disk shows up in the test below instead of being lost in
  // the destructor.
  f.close();
  if (!f) {
    std::fprintf(stderr, "tabvela-sunucu: demo girişi %s dosyasına yazılamadı\n", dosya.c_str());
    return 1;
  }
  ts::gunluk("bilgi", "demo.kuruldu", {{"eposta", g->eposta}, {"dosya", dosya}});
  return 0;
}

int sun(const ts::Ayarlar& a) {
  // Checked before the migrations, so a missing key leaves the database unchanged.
  if (a.imzaAnahtari.empty())
    throw std::invalid_argument("TABVELA_JWT_KEY_FILE ayarlı değil: erişim jetonlarını imzalayan anahtarın dosyası gerekli");
  gocleriCalistir(a);
  sigset_t sinyaller;
  sigemptyset(&sinyaller);
  sigaddset(&sinyaller, SIGINT);
  sigaddset(&sinyaller, SIGTERM);
  // Has to run before any thread starts: one with the signals unblocked could receive them, and
  // the default action would end the process without durdur().
  pthread_sigmask(SIG_BLOCK, &sinyaller, nullptr);  // inherited by every server thread

  ts::http::Sunucu s(a);
  std::thread bekci([&] {
    int sinyal = 0;
    // Waits for the signal in an ordinary thread, so logging and durdur() are not bound by the
    // limits of a signal handler.
    sigwait(&sinyaller, &sinyal);
    ts::gunluk("bilgi", "sunucu.duruyor", {{"sinyal", std::to_string(sinyal)}});
    s.durdur();
  });
  bekci.detach();
  ts::gunluk("bilgi", "sunucu.basladi",
             {{"adres", "http://" + a.dinlemeAdresi + ":" + std::to_string(s.port())}, {"surum", tabvela::SURUM}});
  // Blocks until the watcher calls durdur().
  s.calistir();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string komut = argc > 1 ? argv[1] : "";
  try {
    const auto a = ts::ayarlariOku();
    if (komut.empty()) return sun(a);
    if (komut == "goc") return gocleriCalistir(a);
    // Without exactly one file name this falls through to the usage text and exit code 2.
    if (komut == "demo-kur" && argc == 3) return demoKur(a, argv[2]);
    std::fprintf(stderr, "kullanım: tabvela-sunucu [goc | demo-kur DOSYA]\n");
    return 2;
  } catch (const std::system_error& e) {
    // std::system_error is a std::exception too, so it must be caught first for the port hint to
    // appear.
    std::fprintf(stderr, "tabvela-sunucu: %s (port kullanımda olabilir: TABVELA_PORT ile başka bir port seçin)\n", e.what());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tabvela-sunucu: %s\n", e.what());
    return 1;
  }
}
