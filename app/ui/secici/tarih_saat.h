// A date (and time) field that opens a calendar panel; with the time shown,
// the panel also takes an hour and a minute and returns on "Tamam".
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/base/saat.h"
#include "app/ui/bilesen.h"

namespace tabvela::ui::secici {

// What a 2-digit time field keeps of typed text: its digits, at most two.
std::string saatRakamlari(std::string_view yazilan);
// The field's number clamped to 0 … enCok; empty or unreadable text is 0.
int saatDegeri(std::string_view metin, int enCok);

struct TarihSaatSeciciProps {
  base::ZamanMs deger = 0;
  ui::Islev<void(base::ZamanMs)> onDegis;
  std::optional<base::ZamanMs> enCok{};
  std::string etiket{};
  bool uyari = false;
  bool saatGizle = false;
  std::string erisimEtiketi = "Gider tarihi";
  bool mutlak = false;  // numeric date instead of "Bugün"/"Dün"/long date
};
Node TarihSaatSecici(Ctx& c, const TarihSaatSeciciProps& p);

}  // namespace tabvela::ui::secici
