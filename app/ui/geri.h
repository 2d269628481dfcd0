// The system back (the browser's back button, Android's back) first closes
// what lies over the screen. Layers register while open; on a back the
// router asks them before it leaves the screen: the latest registered layer
// of the highest rank that takes the back wins (a dialog before the sheet
// it was opened from).
#pragma once

#include <cstdint>
#include <functional>

namespace tabvela::ui {

enum class GeriSirasi : int { sayfa = 0, diyalog = 1 };

// kapat answers whether it took the back (closed something).
std::uint64_t geriKatmaniKaydet(GeriSirasi sira, ui::Islev<bool()> kapat);
void geriKatmaniBirak(std::uint64_t kayit);
// Offers a back to the registered layers; true when one took it.
bool geriKatmaninaVer();

}  // namespace tabvela::ui
