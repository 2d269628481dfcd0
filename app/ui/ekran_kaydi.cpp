#include "app/ui/ekran_kaydi.h"

#include <algorithm>
#include <stdexcept>

namespace tabvela::ui {
namespace {
std::vector<EkranKaydi>& kayitlar() {
  static std::vector<EkranKaydi> k;
  return k;
}
}  // namespace

bool ekranKaydet(std::string_view kalip, EkranFn ekran) {
  RotaKalibi r(kalip);
  auto& k = kayitlar();
  for (const auto& e : k)
    if (e.kalip.kalip() == r.kalip()) throw std::logic_error("rota iki kez kaydedildi: " + r.kalip());
  k.push_back({std::move(r), ekran});
  std::stable_sort(k.begin(), k.end(), [](const EkranKaydi& a, const EkranKaydi& b) { return a.kalip.dahaOzel(b.kalip); });
  return true;
}

const std::vector<EkranKaydi>& ekranlar() { return kayitlar(); }

EkranEslesmesi ekranBul(std::string_view yol) {
  for (const auto& e : kayitlar())
    if (auto p = e.kalip.eslestir(yol)) return {e.ekran, e.kalip.kalip(), std::move(*p)};
  return {};
}

}  // namespace tabvela::ui
