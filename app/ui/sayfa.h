// Requests from the worker to the page's main thread, for what only the page
// can do (storage writes, printing, downloads, clipboard, history...). The
// host carries a request as a message; an answered request settles its Soz
// when the page replies. Typed wrappers live in hizmetler.h.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/ui/soz.h"

namespace tabvela::ui {

using Alanlar = std::vector<std::pair<std::string, std::string>>;

struct SayfaIstegi {
  std::string ad;    // the service: "depo", "yazdir", "indir", ...
  Alanlar alanlar;   // text arguments
  std::string govde; // bytes (a download's content), sent as binary
  std::uint64_t no = 0;  // > 0 when the page is to answer
};

struct Yanit {
  bool tamam = true;  // false when the page could not do it
  Alanlar alanlar;
  std::string al(std::string_view ad) const {
    for (const auto& [k, v] : alanlar)
      if (k == ad) return v;
    return {};
  }
};

// Where requests go: the host installs one.
class SayfaKoprusu {
 public:
  virtual ~SayfaKoprusu() = default;
  virtual void gonder(const SayfaIstegi& istek) = 0;
};
void sayfaKoprusuAyarla(SayfaKoprusu* k);

// Fire and forget.
void sayfayaBildir(SayfaIstegi istek);
// A request whose answer settles the returned Soz.
Soz<Yanit> sayfayaSor(SayfaIstegi istek);
// A request the page answers any number of times until sayfaAboneligiBitir.
std::uint64_t sayfayaAboneOl(SayfaIstegi istek, ui::Islev<void(const Yanit&)> her);
void sayfaAboneligiBitir(std::uint64_t no);

// The host passes every answer from the page here; unknown numbers are ignored.
void sayfaYaniti(std::uint64_t no, const Yanit& y);

}  // namespace tabvela::ui
