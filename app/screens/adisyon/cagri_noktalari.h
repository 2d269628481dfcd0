// The bill screen's sheets whose code lives in folders that build on this
// one (moving and merging in app/screens/tasima uses the table-number and
// line-move rules here): each registers its drawer from a static
// initialiser, and the bill screen draws the one it opens by kind, so
// neither folder includes the other's screens.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/ui/bilesen.h"
#include "app/ui/soz.h"

namespace tabvela::screens::adisyon {

enum class DisSayfa {
  Tasima,      // the target chooser: a free table moves the bill, an open bill merges it
  KalemTasima  // the line mover
};

// What such a sheet needs of the bill screen.
struct DisSayfaGirdisi {
  std::string tabId;
  std::string baslik;               // the bill's title
  bool kanalTabvelasi = false;      // a direct sale or bar account taken to a table
  int64_t net = 0;
  bool indirimli = false;           // the bill carries a bill discount
  std::optional<std::string> alanId;  // the current table's area
  bool liste = false;               // the chooser opens in its list view
  // The chooser: digits typed on the keypad pick the table at once (the
  // keypad's move shortcut); onRakamTemizle clears them once one matched.
  std::string rakamlar;
  ui::Islev<void()> onRakamTemizle;
  bool gonderimKapisi = false;
  bool dar = false;
  std::vector<std::string> kalemIdleri;  // the line mover's lines; empty: every line
  // Before a backend change: ensures the bill exists and waits until it (and
  // the listed lines) are on the backend.
  ui::Islev<ui::Soz<>(std::vector<std::string>)> sunucudaBekle;
  ui::Islev<void()> onKapat;
  ui::Islev<void(const std::string&)> onBildiri;  // the bill's notice line
};

using DisSayfaCizici = ui::Node (*)(ui::Ctx&, const DisSayfaGirdisi&);
// Registers the drawer of a kind (the last one registered wins).
void disSayfaKaydet(DisSayfa tur, DisSayfaCizici cizici);
// The sheet of that kind as a component; nothing when none is registered.
ui::Node disSayfa(DisSayfa tur, DisSayfaGirdisi girdi);

}  // namespace tabvela::screens::adisyon
