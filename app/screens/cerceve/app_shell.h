// The frame around every private screen: top bar (back or menu, title with
// breadcrumb, a screen's own buttons), the side menu with business switcher,
// search and the member's entries, and the route guards. In the panel build
// a manager gets the panel mode: pinned sidebar, light frame, panel catalogue.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/screens/cerceve/gezinme.h"
#include "app/ui/bilesen.h"

namespace tabvela::screens::cerceve {

// The member the frame decides for; the session layer provides it.
inline const ui::Baglam<UyeGorunumu> UyeBaglami{UyeGorunumu{}};

// The frame's links to the session: sign-out, business list and switch.
struct CerceveOturumu {
  std::string isletmeAd;
  std::vector<std::pair<std::string, std::string>> isletmeler;  // {id, ad}
  ui::Islev<void(const std::string&)> isletmeSec;
  ui::Islev<void()> cikisYap;
  int bekleyenSiparis = 0;  // guest orders waiting for approval: the badge on "/siparisler"
  bool operator==(const CerceveOturumu& o) const {
    return isletmeAd == o.isletmeAd && isletmeler == o.isletmeler && bekleyenSiparis == o.bekleyenSiparis;
  }
};
inline const ui::Baglam<CerceveOturumu> CerceveOturumuBaglami{CerceveOturumu{}};

struct AppShellProps {
  bool panelHedefi = false;  // the build's MANAGER_MI, passed by the root
  ui::Node cocuk;
};
ui::Node AppShell(ui::Ctx& c, const AppShellProps& p);

// The content area's measured width (the window's until measured).
int useIcerikGenislik(ui::Ctx& c);
bool useUstBarVar(ui::Ctx& c);

struct SagLink {
  std::string etiket;
  ui::Islev<void()> onPress;
};
struct UstBarOzel {
  std::string solEtiket, baslik;
  bool solKirmizi = false;
  ui::Islev<void()> onSol;  // default: back when possible, else replace by "/"
  std::optional<SagLink> sagLink;
};
// While the calling screen is mounted its options replace the top bar's
// left button and title; only when both solEtiket and baslik are given.
void useUstBarOzel(ui::Ctx& c, std::optional<UstBarOzel> s);

struct UstBarForm {
  bool kirli = false, busy = false, kaydetPasif = false;
  ui::Islev<void()> onVazgec, onKaydet;
};
void useUstBarForm(ui::Ctx& c, std::optional<UstBarForm> f);

// The search box's shortcut hint: "⌘K" on Apple platforms (by the
// user-agent text), else "Ctrl K".
std::string kisayolIpucu(std::string_view ua);

// Drawer width for a window width: 240 from 1024, else min(300, round(0.82 w)).
int cekmeceGenisligi(int pencere);

}  // namespace tabvela::screens::cerceve
