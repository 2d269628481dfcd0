// The app's own apply path natively: the same stream file through the line
// reader and batch apply into the in-memory database file, with a page store
// that keeps nothing. Beside the raw SQLite baseline it shows what the app's
// per-row work costs before the browser adds its own.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "app/data/yerel/akis.h"
#include "app/data/yerel/bellek_vfs.h"

namespace {

class BosDepo : public tabvela::data::SayfaDeposu {
 public:
  void yaz(tabvela::data::SayfaYazimi, std::function<void(bool)> bitti) override { bitti(true); }
};

}  // namespace

int main(int argc, char** argv) {
  using namespace tabvela;
  if (argc < 2) {
    std::fprintf(stderr, "kullanım: %s <akis.ndjson> [tekrar]\n", argv[0]);
    return 2;
  }
  std::stringstream ss;
  ss << std::ifstream(argv[1]).rdbuf();
  const std::string govde = ss.str();
  const int tekrar = argc > 2 ? std::stoi(argv[2]) : 1;
  double enIyi = 1e18;
  int64_t satir = 0;
  for (int t = 0; t < tekrar; ++t) {
    data::bellekVfsSifirla();
    data::bellekVfsKur(std::make_unique<BosDepo>());
    auto db = data::Veritabani::ac("tabvela.db", data::BELLEK_VFS);
    data::SatirBolucu bolucu;
    satir = 0;
    const auto bas = std::chrono::steady_clock::now();
    // Chunks of the size a fetch stream tends to deliver.
    for (size_t o = 0; o < govde.size(); o += 65536)
      satir += data::parcayiIsle(*db, bolucu, std::string_view(govde).substr(o, 65536),
                                 [](const data::AkisSatiri&) { return true; })
                   .satir;
    enIyi = std::min(enIyi, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - bas).count());
  }
  std::printf("{\"satir\":%lld,\"ms\":%.1f}\n", static_cast<long long>(satir), enIyi);
  return 0;
}
