// Form fields. Alan wraps a field with its label, hint and error; Input is a
// text field and TutarInput a money field. In the till density the label
// floats: inside the empty field, above it once focused or filled, and the
// input has only an underline; in the back-office density (FormYogunluk) the
// label is static and the input is a 36-high box.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/ui/bilesen.h"
#include "app/ui/kit/eylem.h"

namespace tabvela::ui::kit {

struct AlanProps {
  std::string etiket{};
  bool zorunlu = false;
  bool eksik = false;   // shows hata and colours the field red
  std::string hata{};
  std::string ipucu{};
  std::string ustAciklama{};  // a line between label and field
  Node yanAksiyon{};          // at the right of the label
  // Whether the field holds a value; unknown keeps the label above, so it
  // never covers content the wrapper cannot see.
  std::optional<bool> dolu{};
  Node cocuk{};
};
Node Alan(Ctx& c, const AlanProps& p);

struct InputProps {
  std::string deger{};
  ui::Islev<void(const std::string&)> onDegisim{};
  std::string placeholder{};
  std::string tip = "text";      // the input's type
  std::string ad{};                // form field name
  std::string klavye{};            // inputmode
  int enUzun = 0;                // maxlength, 0: none
  bool autoFocus = false;
  bool pasif = false;
  std::string erisimEtiketi{};
  Eylem onGonder{};                // Enter
  bool hataliCerceve = false;
};
Node Input(Ctx& c, const InputProps& p);

struct TutarInputProps {
  std::string deger{};
  ui::Islev<void(const std::string&)> onDegisim{};
  bool hataliCerceve = false;
  bool autoFocus = false;
  std::string placeholder = "0,00";
  Eylem onBitir{};  // on leaving the field and on Enter
};
Node TutarInput(Ctx& c, const TutarInputProps& p);

// What TutarInput makes of typed text: spaces and "₺" dropped; text with any
// other character than digits, "." and "," is refused (nullopt); the rest is
// normalised by paraMetni.
std::optional<std::string> tutarGirdisi(std::string_view yazilan);

}  // namespace tabvela::ui::kit
