// The split panel: the modes "Kalemler", "Kişi" and, when a remaining line
// has a seat, "Koltuk", over the lines still to pay. It draws the state the
// screen keeps and hands every change back; the screen turns its amount into
// the amount to pay.
#pragma once

#include <functional>
#include <vector>

#include "app/screens/odeme/bolme_durumu.h"
#include "app/ui/bilesen.h"

namespace tabvela::screens::odeme {

struct BolmePaneliProps {
  BolmeDurumu durum;
  BolmeGirdisi girdi;
  std::vector<tahsilat::FisKalemi> odenmis;  // the paid part of the lines
  ui::Islev<void(BolmeDurumu)> onDegis;
};
ui::Node BolmePaneli(ui::Ctx& c, const BolmePaneliProps& p);

}  // namespace tabvela::screens::odeme
