// The undo bar: a message with "Geri al" across the bottom of the screen
// for a while after an action that can be taken back.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/ui/bilesen.h"
#include "app/ui/soz.h"

namespace tabvela::ui::kit {

using GeriAlEylemi = ui::Islev<Soz<>()>;

struct GeriAlDurumu {
  bool gorunur = false;
  std::string mesaj{};
  GeriAlEylemi geriAl{};
  std::uint64_t no = 0;  // which showing this is; a new one restarts the timer
  bool operator==(const GeriAlDurumu& o) const { return gorunur == o.gorunur && no == o.no; }
};

struct GeriAl {
  GeriAlDurumu durum{};
  ui::Islev<void(std::string mesaj, GeriAlEylemi geriAl)> goster{};  // replaces any shown message
  ui::Islev<void()> kapat{};
};

// The bar hides by itself sure ms after the latest goster.
GeriAl useGeriAl(Ctx& c, double sure = 6000);

// Pressing "Geri al" disables it, runs the undo action, says "Geri alınamadı"
// with the error if that fails, and closes the bar either way.
struct GeriAlBarProps {
  GeriAlDurumu durum{};
  ui::Islev<void()> onKapat{};
  int altBosluk = 24;
};
Node GeriAlBar(Ctx& c, const GeriAlBarProps& p);

}  // namespace tabvela::ui::kit
