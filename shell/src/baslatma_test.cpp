#include "shell/src/baslatma.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>

namespace tabvela::kasa {
namespace {

// Stands in for the window layer and records whether it was ever reached.
class KayitKatmani final : public PencereKatmani {
 public:
  explicit KayitKatmani(std::function<int()> calis) : calis_(std::move(calis)) {}
  int calistir(const UygulamaBaglami&) override {
    ++cagri;
    return calis_();
  }
  int cagri = 0;

 private:
  std::function<int()> calis_;
};

// Runs `f` with standard error sent to a temporary file; returns what it wrote.
std::string stderrYakala(const std::function<void()>& f) {
  std::fflush(stderr);
  FILE* gecici = std::tmpfile();
  const int eski = dup(2);
  dup2(fileno(gecici), 2);
  f();
  std::fflush(stderr);
  dup2(eski, 2);
  close(eski);
  std::string s;
  std::rewind(gecici);
  for (int c; (c = std::fgetc(gecici)) != EOF;) s += static_cast<char>(c);
  std::fclose(gecici);
  return s;
}

size_t satirSayisi(const std::string& s) { return static_cast<size_t>(std::count(s.begin(), s.end(), '\n')); }

UygulamaBaglami bosBaglam(VarlikKumesi v) {
  UygulamaBaglami b;
  b.varliklar = v;
  return b;
}

TEST(Baslatma, ExitCodes) {
  struct Durum {
    const char* ad;
    BaglamKurucu kurucu;
    std::function<int()> calis;
    int kod;
    size_t stderrSatiri;
    int katmanCagrisi;
    const char* ileti;
  };
  const Durum durumlar[] = {
      {"loop ends", bosBaglam, [] { return 0; }, 0, 0, 1, ""},
      {"loop exit code passes through", bosBaglam, [] { return 7; }, 7, 0, 1, ""},
      {"constructor panics", [](VarlikKumesi) -> UygulamaBaglami { throw std::invalid_argument("sürüm geçersiz"); },
       [] { return 0; }, 101, 1, 0, "sürüm geçersiz"},
      {"multi-line panic stays one line",
       [](VarlikKumesi) -> UygulamaBaglami { throw std::runtime_error("bir\nfazla\r\nsatır"); }, [] { return 0; }, 101,
       1, 0, "bir fazla  satır"},
      {"non-standard throw", [](VarlikKumesi) -> UygulamaBaglami { throw 42; }, [] { return 0; }, 101, 1, 0, ""},
      {"run fails", bosBaglam, []() -> int { throw std::runtime_error("ekran açılamadı"); }, 101, 1, 1,
       "ekran açılamadı"},
  };
  for (const Durum& d : durumlar) {
    SCOPED_TRACE(d.ad);
    KayitKatmani katman(d.calis);
    int kod = -1;
    const std::string hata = stderrYakala([&] { kod = baslat(katman, d.kurucu, {}); });
    EXPECT_EQ(kod, d.kod);
    EXPECT_EQ(satirSayisi(hata), d.stderrSatiri) << hata;
    EXPECT_EQ(katman.cagri, d.katmanCagrisi);
    EXPECT_NE(hata.find(d.ileti), std::string::npos) << hata;
  }
}

// The constructor runs off the main thread, on a stack of at least 8 MiB.
TEST(Baslatma, ContextIsBuiltOnAnEightMebibyteStack) {
  size_t yigin = 0;
  pthread_t kurucuIpligi{};
  KayitKatmani katman([] { return 0; });
  baslat(katman,
         [&](VarlikKumesi v) {
           pthread_attr_t a;
           pthread_getattr_np(pthread_self(), &a);
           pthread_attr_getstacksize(&a, &yigin);
           pthread_attr_destroy(&a);
           kurucuIpligi = pthread_self();
           return bosBaglam(v);
         },
         {});
  EXPECT_GE(yigin, BAGLAM_YIGINI);
  EXPECT_FALSE(pthread_equal(kurucuIpligi, pthread_self()));
}

// With too little address space for the stack the start-up panics with the
// fixed message (checked in a child, whose limit cannot leak into other tests).
TEST(Baslatma, NoThreadNoStart) {
  int boru[2];
  ASSERT_EQ(pipe(boru), 0);
  const pid_t cocuk = fork();
  ASSERT_GE(cocuk, 0);
  if (cocuk == 0) {
    dup2(boru[1], 2);
    long sayfa = 0, boyut = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
      if (std::fscanf(f, "%ld", &sayfa) != 1) sayfa = 0;
      std::fclose(f);
    }
    boyut = sayfa * sysconf(_SC_PAGESIZE);
    const rlimit sinir{static_cast<rlim_t>(boyut + (1 << 20)), static_cast<rlim_t>(boyut + (1 << 20))};
    setrlimit(RLIMIT_AS, &sinir);
    KayitKatmani katman([] { return 0; });
    _exit(baslat(katman, bosBaglam, {}));
  }
  close(boru[1]);
  std::string hata;
  char t[256];
  for (ssize_t n; (n = read(boru[0], t, sizeof t)) > 0;) hata.append(t, static_cast<size_t>(n));
  close(boru[0]);
  int durum = 0;
  waitpid(cocuk, &durum, 0);
  ASSERT_TRUE(WIFEXITED(durum));
  EXPECT_EQ(WEXITSTATUS(durum), 101);
  EXPECT_EQ(hata, "tabvela-kasa: unable to create thread with 8MiB stack\n");
}

}  // namespace
}  // namespace tabvela::kasa
