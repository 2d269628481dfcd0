/*
 * Carries requests to the page over one installed bridge and routes numbered replies back. A
 * question's entry is removed by its first reply, while a subscription's callback runs on each
 * reply until it is ended.
 */
#include "app/ui/sayfa.h"

#include <map>
#include <stdexcept>

namespace tabvela::ui {
namespace {

struct Bekleyenler {
  SayfaKoprusu* kopru = nullptr;
  std::uint64_t sonNo = 0;
  std::map<std::uint64_t, Soz<Yanit>> tek;
  std::map<std::uint64_t, ui::Islev<void(const Yanit&)>> surekli;
};
Bekleyenler& b() {
  static Bekleyenler x;
  return x;
}
void gonder(const SayfaIstegi& i) {
  if (!b().kopru) throw std::logic_error("sayfa köprüsü kurulmadı");
  b().kopru->gonder(i);
}

}  // namespace

// Entries waiting on the previous bridge are dropped without being settled.
void sayfaKoprusuAyarla(SayfaKoprusu* k) {
  b().kopru = k;
  b().tek.clear();
  b().surekli.clear();
}

void sayfayaBildir(SayfaIstegi istek) {
  // Numbering starts at 1, so 0 matches no waiting entry.
  istek.no = 0;
  gonder(istek);
}

Soz<Yanit> sayfayaSor(SayfaIstegi istek) {
  istek.no = ++b().sonNo;
  Soz<Yanit> s;
  // Stored before sending, so a reply that arrives during gonder already finds its entry.
  b().tek.emplace(istek.no, s);
  gonder(istek);
  return s;
}

std::uint64_t sayfayaAboneOl(SayfaIstegi istek, ui::Islev<void(const Yanit&)> her) {
  istek.no = ++b().sonNo;
  b().surekli.emplace(istek.no, std::move(her));
  gonder(istek);
  return istek.no;
}

void sayfaAboneligiBitir(std::uint64_t no) { b().surekli.erase(no); }

void sayfaYaniti(std::uint64_t no, const Yanit& y) {
  if (auto it = b().tek.find(no); it != b().tek.end()) {
    Soz<Yanit> s = it->second;
    b().tek.erase(it);
    s.coz(y);
    return;
  }
  if (auto it = b().surekli.find(no); it != b().surekli.end()) {
    auto f = it->second;  // the callback may end its own subscription
    f(y);
  }
}

}  // namespace tabvela::ui
