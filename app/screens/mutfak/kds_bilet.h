// The kitchen display's pieces: a themed button that tells a tap from a
// 400 ms press, and one ticket of the board with its course blocks.
#pragma once

#include <functional>
#include <string>

#include "app/data/mutfak/kds_pano.h"
#include "app/ui/bilesen.h"

namespace tabvela::screens::mutfak {

inline constexpr double KDS_UZUN_BASMA_MS = 400;

struct BasiliTutProps {
  ui::Islev<void()> onPress{}, onLongPress{};
  bool pasif = false;
  std::string stil{};  // the element's own look
  std::string etiket{};
  ui::Node cocuk{};
};
// A button whose release after a long press is not also a tap.
ui::Node BasiliTut(ui::Ctx& c, const BasiliTutProps& p);

struct KdsBiletProps {
  data::mutfak::KdsBileti bilet;
  bool siraKullan = false;
  bool yogun = false;
  bool degisti = false;              // changed since it was last acknowledged
  bool yanik = false;                // the blink's bright phase
  ui::Islev<void()> onOnayla{};  // tap on the head
  ui::Islev<void()> onMenu{};    // long press on the head
  // A step of a merged line: forward (ileri) or back; the screen writes it.
  ui::Islev<void(const data::mutfak::KdsSatiri&, bool ileri)> onAdim{};
  ui::Islev<void()> onDevam{};  // resume a ticket on hold
};
ui::Node KdsBileti(ui::Ctx& c, const KdsBiletProps& p);

}  // namespace tabvela::screens::mutfak
