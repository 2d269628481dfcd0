// The date-range picker: presets ("Bugün", "Son 7 gün", "Bu ay"…) or a custom
// pair of days, turned into a half-open UTC window for backend queries. The
// window is recomputed from the clock whenever the preset, the custom range
// or the chosen day changes.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/base/tarih.h"
#include "app/ui/bilesen.h"
#include "app/ui/secici/secici.h"

namespace tabvela::ui::secici {

struct OzelAralik {
  base::ZamanMs bas = 0, bit = 0;
  bool operator==(const OzelAralik&) const = default;
};

// The window of a preset key at simdiMs ('gun' uses gun; 'ozel' uses ozel,
// and falls back to today without one). An unknown key gives today.
base::Aralik aralikHesapla(const std::string& key, base::ZamanMs simdiMs, base::ZamanMs gun,
                           const std::optional<OzelAralik>& ozel);

struct AralikSecimiSecenekleri {
  std::string varsayilan = "bugun";
  std::optional<OzelAralik> baslangicOzel{};  // starts in 'ozel' with this range
  bool gunModu = false;                     // offer 'gun' instead of 'bugun'
};

struct AralikSecimi {
  std::string aralikKey{};
  base::Aralik aralik{};
  base::ZamanMs gun = 0;
  ui::Islev<void(base::ZamanMs)> setGun;
  bool ozelAcik = false;
  ui::Islev<void(bool)> setOzelAcik;
  std::optional<OzelAralik> ozel{};
  std::vector<SeciciSecenek> secenekler{};
  ui::Islev<void(const std::string&)> onSec;  // 'ozel' opens the dialog
  ui::Islev<void(base::ZamanMs, base::ZamanMs)> uygulaOzel;
  std::optional<base::ZamanMs> tekGun{};  // the one day the selection stands for
};
AralikSecimi useAralikSecimi(Ctx& c, const AralikSecimiSecenekleri& s = {});

struct AralikSeciciProps {
  AralikSecimi kontrol{};
  std::string baslik = "Tarih aralığı";
  bool pil = false;
};
Node AralikSecici(Ctx& c, const AralikSeciciProps& p);

struct AralikModalProps {
  std::optional<base::ZamanMs> bas{}, bit{};
  ui::Islev<void(base::ZamanMs, base::ZamanMs)> onUygula;
  ui::Islev<void()> onKapat;
};
// "Özel aralık": pick the start, then the end; an end before the start swaps them.
Node AralikModal(Ctx& c, const AralikModalProps& p);

}  // namespace tabvela::ui::secici
