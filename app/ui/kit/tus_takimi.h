// The amount keypad of the payment and cash screens and its display. The
// keypad edits a value text (digits and at most one ","); it lays itself out
// by its measured width: quick amounts in a row above the keys below 440,
// in a block at the left from 440.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ui/bilesen.h"
#include "app/ui/kit/eylem.h"

namespace tabvela::ui::kit {

// The value after one key: a digit or ","; "⌫" (delete the last character);
// "Temizle" (empty). A digit or "," replaces a value of exactly "0"; a second
// "," is ignored. With `oneri` the value is a proposed amount nobody typed: a
// digit replaces it too ("805" then "1" is "1"); "," and "⌫" edit it.
std::string tusUygula(std::string_view deger, std::string_view tus, bool oneri = false);

struct TusAksiyonu {
  std::string etiket{};
  Eylem onPress{};
  bool pasif = false;
};

struct TutarTusTakimiProps {
  std::string deger{};
  ui::Islev<void(const std::string&)> onDegis{};
  std::vector<long long> hizli{};                 // quick amounts in lira
  ui::Islev<void(long long)> onHizli{};       // else a quick amount sets the value
  std::optional<TusAksiyonu> sagAksiyon{};        // below "⌫", double height
  // The value given is proposed (the amount due, the rest): the first digit
  // typed replaces it, as does the first after it is proposed anew.
  bool oneri = false;
};
Node TutarTusTakimi(Ctx& c, const TutarTusTakimiProps& p);

// The value right-aligned in the amount type, with an accent caret while focused.
struct TutarGostergeProps {
  std::string metin{};
  bool odakli = true;
  bool operator==(const TutarGostergeProps&) const = default;
};
Node TutarGosterge(Ctx& c, const TutarGostergeProps& p);

}  // namespace tabvela::ui::kit
