#include "app/ui/geri.h"

#include <algorithm>
#include <vector>

namespace tabvela::ui {
namespace {

struct Katman {
  std::uint64_t no;
  GeriSirasi sira;
  ui::Islev<bool()> kapat;
};
struct Katmanlar {
  std::uint64_t son = 0;
  std::vector<Katman> liste;  // registration order
};
Katmanlar& k() {
  static Katmanlar x;
  return x;
}

}  // namespace

std::uint64_t geriKatmaniKaydet(GeriSirasi sira, ui::Islev<bool()> kapat) {
  k().liste.push_back({++k().son, sira, std::move(kapat)});
  return k().son;
}

void geriKatmaniBirak(std::uint64_t kayit) {
  std::erase_if(k().liste, [kayit](const Katman& x) { return x.no == kayit; });
}

bool geriKatmaninaVer() {
  // A copy: closing a layer unregisters it (and maybe others) meanwhile.
  std::vector<Katman> sirali = k().liste;
  std::stable_sort(sirali.begin(), sirali.end(),
                   [](const Katman& a, const Katman& b) { return static_cast<int>(a.sira) > static_cast<int>(b.sira); });
  // Within a rank the latest registered comes first.
  for (auto bas = sirali.begin(); bas != sirali.end();) {
    auto son = std::find_if(bas, sirali.end(), [&](const Katman& x) { return x.sira != bas->sira; });
    for (auto it = son; it != bas;) {
      --it;
      if (it->kapat && it->kapat()) return true;
    }
    bas = son;
  }
  return false;
}

}  // namespace tabvela::ui
