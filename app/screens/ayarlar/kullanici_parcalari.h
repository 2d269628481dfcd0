// Pieces the staff screens share: the POS permission editor in catalogue
// sections, a group's two-line summary, and running a screen action whose
// failure is shown under the screen's title.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/data/yetki/grup.h"
#include "app/ui/bilesen.h"
#include "app/ui/soz.h"

namespace tabvela::screens::ayarlar {

struct YetkiPaneliProps {
  ui::Islev<bool(std::string_view)> deger;      // the box's state
  ui::Islev<void(std::string_view)> onBas;      // none: read-only
  ui::Islev<std::string(std::string_view)> not_;  // a line under the key ("" for none)
  ui::Islev<bool(std::string_view)> ozel;       // badge "kişiye özel"
  bool katlanir = false;       // each section folds, with "<on>/<total>"
  bool yonetimNotu = false;    // "işletme yönetimi" on management keys outside "Yönetim"
};
ui::Node YetkiPaneli(ui::Ctx& c, const YetkiPaneliProps& p);

struct GrupOzetKutusuProps {
  data::yetki::KullaniciGrubu grup;
};
ui::Node GrupOzetKutusu(ui::Ctx& c, const GrupOzetKutusuProps& p);

// Keyed rows in an instance of their own: the renderer pairs keyed children
// by key only when no unkeyed component shares their parent instance.
struct AnahtarliListeProps {
  std::string sinif;
  std::vector<ui::Node> ogeler;  // every one keyed
};
ui::Node AnahtarliListe(ui::Ctx& c, const AnahtarliListeProps& p);

// Runs an action; a failure is shown with `baslik` and the error's message.
void eylemCalistir(std::string baslik, ui::Islev<ui::Soz<>()> eylem);
// The message of a caught error, worded for people.
std::string hataMesaji(std::exception_ptr e);

}  // namespace tabvela::screens::ayarlar
