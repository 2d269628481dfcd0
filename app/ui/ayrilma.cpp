#include "app/ui/ayrilma.h"

#include <cstdint>
#include <map>
#include <memory>

#include "app/ui/onay.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::ui {
namespace {

struct Isaretler {
  std::uint64_t son = 0;
  // Each mark with the screen (its route entry) it was made on.
  std::map<std::uint64_t, const RotaBilgisi*> acik;
  bool soruluyor = false;
};
Isaretler& is() {
  static Isaretler x;
  return x;
}

}  // namespace

void KaydedilmemisIsareti::ayarla(bool kirli) {
  if (kirli && !no_) {
    no_ = ++is().son;
    is().acik.emplace(no_, ekran_);
  } else if (!kirli && no_) {
    is().acik.erase(no_);
    no_ = 0;
  }
}

KaydedilmemisIsareti& useKaydedilmemisIsareti(Ctx& c) {
  const RotaBilgisi* ekran = &useRota(c);
  auto& r = c.useRef<std::shared_ptr<KaydedilmemisIsareti>>();
  if (!r.current) r.current = std::make_shared<KaydedilmemisIsareti>(ekran);
  // Gone at unmount, whatever the last render marked.
  c.useEffect([i = r.current] { return [i] { i->ayarla(false); }; });
  return *r.current;
}

void useKaydedilmemis(Ctx& c, bool kirli) { useKaydedilmemisIsareti(c).ayarla(kirli); }

bool kaydedilmemisVar() {
  // Only the screen on top counts (and a component outside the stack): a
  // screen below keeps its work for when the user comes back to it.
  const Yonlendirici* y = yonlendirici();
  const RotaBilgisi* ust = y ? y->yigin().back().rota.get() : nullptr;
  for (const auto& [_, ekran] : is().acik)
    if (!y || ekran == ust || !ekran->bulundu) return true;
  return false;
}

void kaydetmedenGec(Islev<void()> git) {
  if (!kaydedilmemisVar()) {
    git();
    return;
  }
  if (is().soruluyor) return;
  is().soruluyor = true;
  onayla("Kaydedilmemiş değişiklik", "Bu sayfada kaydedilmemiş değişiklik var. Sayfadan çıkarsan kaybolur.", "Geç",
         OnaySecenekleri{.tehlike = true})
      .sonra([git = std::move(git)](const Soz<bool>& s) {
        is().soruluyor = false;
        if (!s.hataliMi() && s.deger()) git();
      });
}

}  // namespace tabvela::ui
