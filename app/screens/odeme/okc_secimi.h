// This device's fiscal register: whether it sends payments to a register
// and to which one (useOkcTerminal), and the screen that sets it
// (OkcSecimi, full screen at "okc-terminal" or in a sheet).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/data/yerel/deger.h"
#include "app/ui/bilesen.h"
#include "app/ui/soz.h"

namespace tabvela::screens::odeme {

struct OkcTerminal {
  bool kullan = true;
  std::optional<std::string> cihazId;
  bool yuklendi = false;
  ui::Islev<ui::Soz<>(bool)> kullanAyarla;
  ui::Islev<ui::Soz<>(std::string)> cihazAyarla;
};
// The stored choice with an optimistic override, dropped whenever the stored
// choice changes; a failed write undoes it and raises the error.
OkcTerminal useOkcTerminal(ui::Ctx& c);

// The register in force: the chosen one when it is still active, else none.
std::optional<std::string> etkinOkc(const std::optional<std::string>& secili, const data::Satirlar& aktifler);

struct OkcSecimiProps {
  bool kapatabilir = false;  // okc_kullanim_kapat
  bool tamEkran = false;
};
ui::Node OkcSecimi(ui::Ctx& c, const OkcSecimiProps& p);

}  // namespace tabvela::screens::odeme
