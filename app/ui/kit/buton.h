// The till's button: one line of text in a kind's colours, at least 44 high
// (56 large, 28 small; 34 or 32 in the back-office density). While busy it
// shows "…" and takes no taps.
#pragma once

#include <string>

#include "app/ui/bilesen.h"
#include "app/ui/kit/eylem.h"

namespace tabvela::ui::kit {

enum class ButonTur { birincil, ikincil, aksanCerceve, tehlike, yesil, sessiz };

struct ButonProps {
  std::string etiket{};
  Eylem onPress{};
  ButonTur tur = ButonTur::birincil;
  bool buyuk = false;
  bool kucuk = false;
  bool tamGenislik = false;
  bool busy = false;
  bool disabled = false;
  Node sol{};  // an icon before the label
};
Node Buton(Ctx& c, const ButonProps& p);

}  // namespace tabvela::ui::kit
