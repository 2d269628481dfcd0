// Unsaved work on a screen. While a component of the top screen marks it,
// leaving through the frame (side menu, top bar, the page's back button)
// asks first with the page's dialog, and stays when the user declines. A
// screen's own ways out (its "Vazgeç", the close after its save) never ask.
#pragma once

#include <cstdint>
#include <memory>

#include "app/ui/bilesen.h"
#include "app/ui/islev.h"

namespace tabvela::ui {

struct RotaBilgisi;

// A component's mark, set on each render with what is unsaved now; it goes
// when the component unmounts.
class KaydedilmemisIsareti {
 public:
  explicit KaydedilmemisIsareti(const RotaBilgisi* ekran) : ekran_(ekran) {}
  ~KaydedilmemisIsareti() { ayarla(false); }
  KaydedilmemisIsareti(const KaydedilmemisIsareti&) = delete;
  void ayarla(bool kirli);

 private:
  const RotaBilgisi* ekran_;
  std::uint64_t no_ = 0;
};

// The hook, called with the other hooks before any early return; the mark
// is set where the screen knows whether its form differs from the stored one.
KaydedilmemisIsareti& useKaydedilmemisIsareti(Ctx& c);
// The same, marked at once.
void useKaydedilmemis(Ctx& c, bool kirli);
bool kaydedilmemisVar();

// Runs `git` at once when nothing is unsaved; otherwise asks "Kaydedilmemiş
// değişiklik" and runs it only on "Geç". A second call while the question is
// open is dropped (a double tap asks once).
void kaydetmedenGec(Islev<void()> git);

}  // namespace tabvela::ui
