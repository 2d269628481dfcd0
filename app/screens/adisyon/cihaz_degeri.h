// Device-local values of the bill screen (the keypad's collapsed flag, the
// persistent order profile): read once from the page's storage, kept for
// the process even when the page cannot store them, and announced to every
// open screen at once. A storage failure goes to the background error sink
// under the value's tag.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/ui/bilesen.h"

namespace tabvela::screens::adisyon {

std::optional<std::string> cihazDegeri(const std::string& anahtar, std::string_view etiket);
// None removes the stored value.
void cihazDegeriAyarla(const std::string& anahtar, const std::optional<std::string>& deger, std::string_view etiket);
// Forgets the values read in this process (tests start clean).
void cihazDegerleriniUnut();
// Re-renders the component whenever any value changes.
void useCihazDegerleri(ui::Ctx& c);

}  // namespace tabvela::screens::adisyon
