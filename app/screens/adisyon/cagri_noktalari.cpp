#include "app/screens/adisyon/cagri_noktalari.h"

#include <map>
#include <string>

namespace tabvela::screens::adisyon {
namespace {

std::map<DisSayfa, DisSayfaCizici>& cizenler() {
  static std::map<DisSayfa, DisSayfaCizici> m;
  return m;
}

struct DisSayfaProps {
  DisSayfaCizici cizici = nullptr;
  DisSayfaGirdisi girdi;
};

// Its own component, so the drawer's hooks live in their own instance.
ui::Node DisSayfaBileseni(ui::Ctx& c, const DisSayfaProps& p) { return p.cizici(c, p.girdi); }

}  // namespace

void disSayfaKaydet(DisSayfa tur, DisSayfaCizici cizici) { cizenler()[tur] = cizici; }

ui::Node disSayfa(DisSayfa tur, DisSayfaGirdisi girdi) {
  const auto it = cizenler().find(tur);
  if (it == cizenler().end() || !it->second) return ui::bos();
  // Keyed by kind: two drawers never share one instance's hooks.
  return ui::bilesen(DisSayfaBileseni, DisSayfaProps{it->second, std::move(girdi)})
      .anahtar("dis-sayfa-" + std::to_string(static_cast<int>(tur)));
}

}  // namespace tabvela::screens::adisyon
