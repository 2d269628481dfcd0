// KalemTasiModal: moves chosen sent lines of a bill to another open table
// bill. Step one picks the lines (combo lines never, unsent ones not under a
// send gate), step two the target bill; the backend moves them in one
// transaction with one audit entry. Needs the network; a refusal keeps the
// sheet open and changes nothing.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/screens/tasima/kaynak.h"
#include "app/ui/bilesen.h"
#include "app/ui/soz.h"

namespace tabvela::screens::tasima {

struct KalemTasiModalProps {
  std::string kaynakTabId;
  std::vector<TasinacakSatir> kalemler;  // the lines to offer (tasinacakSatirlar)
  std::string kaynakEtiketi;             // the bill's title
  std::optional<std::string> sebep;      // the audit entry's reason
  bool dar = false;
  bool gonderimKapisi = false;           // the bill's send gate is on
  // Waits until the bill row and the chosen lines are on the backend (lines
  // added a moment ago may still be on their way up).
  ui::Islev<ui::Soz<>(const std::vector<std::string>&)> sunucudaBekle;
  ui::Islev<void()> onKapat;
  // The target bill id and the number of lines moved.
  ui::Islev<void(const std::string&, int64_t)> onBitti;
};
ui::Node KalemTasiModal(ui::Ctx& c, const KalemTasiModalProps& p);

// The bill screen's notice after a move: "{n} kalem taşındı".
std::string tasindiMetni(int64_t n);

}  // namespace tabvela::screens::tasima
