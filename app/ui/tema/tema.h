// The device's theme: light, dark or following the system's colour scheme,
// and the left-handed flag. TemaProvider reads both from local storage once at
// mount and writes every change back at once; components below it read the
// active palette through useRenkler instead of choosing colours themselves.
#pragma once

#include <functional>

#include "app/ui/bilesen.h"
#include "app/ui/tema/renkler.h"

namespace tabvela::ui::tema {

enum class TemaModu { acik, koyu, sistem };

struct TemaDegeri {
  TemaModu mod = TemaModu::acik;
  ui::Islev<void(TemaModu)> ayarla;
  bool koyuMu = false;
  const Renkler& renkler = ACIK;
  bool solElli = false;
  ui::Islev<void(bool)> solElliAyarla;
  // The setters act on the same provider state in every render, so only
  // the values decide whether readers must re-render.
  bool operator==(const TemaDegeri& o) const {
    return mod == o.mod && koyuMu == o.koyuMu && &renkler == &o.renkler && solElli == o.solElli;
  }
};

struct TemaProviderProps {
  Node cocuk;
};
Node TemaProvider(Ctx& c, const TemaProviderProps& p);

// Outside a provider: light, not left-handed, setters that do nothing.
const TemaDegeri& useTema(Ctx& c);
const Renkler& useRenkler(Ctx& c);
bool useSolElli(Ctx& c);

// Keeps its children light (palette and koyuMu) while acik, whatever the
// active theme; the mode and the flag pass through unchanged.
struct TemaKilitProps {
  bool acik = false;
  Node cocuk;
};
Node TemaKilit(Ctx& c, const TemaKilitProps& p);

}  // namespace tabvela::ui::tema
