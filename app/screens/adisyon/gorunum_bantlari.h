// The bands of the bill's grouped views and the sheets they open: a seat
// band with its amount, a course band with its state (a press moves the
// course's unsent rows to another course, or, once all are sent, moves its
// lines to another bill), "Şimdi hazırla" on a course that waits, and the
// phone's seat pill.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/screens/adisyon/gorunum_gruplari.h"
#include "app/ui/bilesen.h"
#include "app/ui/soz.h"
#include "app/ui/tema/renkler.h"

namespace tabvela::screens::adisyon {

ui::Node koltukBandi(const ui::tema::Renkler& r, const SatirGrubu& g);
// `bas`: a press on the band (none: the band takes no press); `hazirla`:
// "Şimdi hazırla" on a waiting course.
ui::Node siraBandi(const ui::tema::Renkler& r, const SatirGrubu& g, ui::Islev<void()> bas,
                   ui::Islev<void()> hazirla);

// "{n}. sıra · taşı": every unsent line of course n to the chosen course.
struct SiraBandiSayfasiGirdisi {
  int64_t sira = 0;
  int64_t enSira = 1;  // the highest course offered
  std::vector<std::string> kalemIdleri;
  std::string tabId;
  ui::Islev<ui::Soz<>(std::vector<std::string>)> sunucudaBekle;
  ui::Islev<void()> onKapat;
};
ui::Node siraBandiSayfasi(const SiraBandiSayfasiGirdisi& g);

// The phone's seat pill ("Ortak" or "Koltuk {n}") and its sheet "Kalemler
// kime yazılsın?".
std::string koltukHapiEtiketi(std::optional<int64_t> koltuk);
ui::Node koltukSecimSayfasi(std::optional<int64_t> koltuk, int64_t enKoltuk,
                            ui::Islev<void(std::optional<int64_t>)> onSec, ui::Islev<void()> onKapat);

}  // namespace tabvela::screens::adisyon
