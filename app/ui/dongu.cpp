#include "app/ui/dongu.h"

#include <stdexcept>

#include "app/ui/bekle.h"

namespace tabvela::ui {
namespace {
Dongu* etkinDongu = nullptr;
}

Dongu& dongu() {
  if (!etkinDongu) throw std::logic_error("olay döngüsü kurulmadı");
  return *etkinDongu;
}
void donguAyarla(Dongu* d) { etkinDongu = d; }

ZamanlayiciNo setTimeout(double ms, ui::Islev<void()> f) { return dongu().zamanla(ms, false, std::move(f)); }
ZamanlayiciNo setInterval(double ms, ui::Islev<void()> f) { return dongu().zamanla(ms, true, std::move(f)); }
void clearTimer(ZamanlayiciNo no) { dongu().iptal(no); }

Soz<> bekle(double ms) {
  Soz<> s;
  setTimeout(ms, [s] { s.coz(); });
  return s;
}

}  // namespace tabvela::ui
