// Floating panels anchored to the control that opened them. The trigger's
// click carries its box in the window; the panel takes the side with room,
// stays inside the window, and closes on a tap outside or a window resize.
#pragma once

#include <functional>
#include <optional>

#include "app/ui/bilesen.h"

namespace tabvela::ui::secici {

struct Kutu {
  double x = 0, y = 0, w = 0, h = 0;
  bool operator==(const Kutu&) const = default;
};

// The box of the element whose click handler ran.
Kutu olayKutusu(const Olay& o);

struct PanelYeri {
  double sol{}, ust{}, genislik{}, yukseklik{};
  bool yukari{};  // opened above the trigger
};
// Where a panel of the given measured content height goes for trigger box k
// in a W × H window: 8 from the window's edges, 6 from the trigger.
PanelYeri panelYeri(const Kutu& k, double W, double H, double icerikYukseklik, double enAzGenislik,
                    double enCokYukseklik, bool tamGenislik);

struct Acilir {
  std::optional<Kutu> kutu{};  // the trigger's box when last opened
  bool acik = false;
  ui::Islev<void(Kutu)> ac;
  ui::Islev<void()> kapat;
  // The trigger's click handler: opens the panel at the trigger's box.
  Isleyici tetikRef() const;
};
Acilir useAcilir(Ctx& c);

struct AcilirPanelProps {
  std::optional<Kutu> kutu{};
  ui::Islev<void()> onKapat;
  double enAzGenislik = 220;
  double enCokYukseklik = 340;
  bool tamGenislik = true;
  Node icerik{};
};
// Invisible until its content has been measured once; laid out again when the
// measured height moves by more than 1.
Node AcilirPanel(Ctx& c, const AcilirPanelProps& p);

}  // namespace tabvela::ui::secici
