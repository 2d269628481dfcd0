// Small labels and choices: a badge in a tone, a chip, a segmented choice
// and a switch.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/ui/bilesen.h"
#include "app/ui/kit/eylem.h"

namespace tabvela::ui::kit {

enum class RozetTon { notr, yesil, kirmizi, sari, mavi, aksan };

struct RozetProps {
  std::string metin{};
  RozetTon ton = RozetTon::notr;
  bool cerceve = false;  // outlined instead of filled
  bool operator==(const RozetProps&) const = default;
};
Node Rozet(Ctx& c, const RozetProps& p);

// Rounded chip, at least 44 by 44 on the till, a finger's target (32 high
// dense); coklu makes it a checkbox with a tick while active.
struct CipProps {
  std::string etiket{};
  bool aktif = false;
  Eylem onPress{};
  Eylem onLongPress{};  // held for half a second
  bool coklu = false;
};
Node Cip(Ctx& c, const CipProps& p);

struct SegmentSecenegi {
  std::string id{};
  std::string etiket{};
  std::optional<int> sayi{};  // shown after the label
};
struct SegmentProps {
  std::vector<SegmentSecenegi> secenekler{};
  std::string secili{};
  ui::Islev<void(const std::string&)> onSec{};
  bool panelIci = false;  // sits on a panel-coloured area
};
Node Segment(Ctx& c, const SegmentProps& p);

// Switch 46 x 28 with a 22 knob and a tick while on; 40 % opacity when
// disabled; 10 of touch margin around it.
struct AnahtarProps {
  bool deger = false;
  ui::Islev<void(bool)> onDegis{};
  std::string erisimEtiketi{};
  bool pasif = false;
};
Node Anahtar(Ctx& c, const AnahtarProps& p);

}  // namespace tabvela::ui::kit
