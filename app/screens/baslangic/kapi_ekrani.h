// The route gate and what it shows instead of the frame: the passive-member
// and closed-business screens; and the index route's start screen.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/ui/bilesen.h"

namespace tabvela::screens::baslangic {

// The build the root was compiled for, handed down as a value.
inline const ui::Baglam<bool> PanelHedefiBaglami{false};

// Captures the load address once (module start); later calls are ignored.
void derinLinkKur(const std::string& yuklemeAdresi);
// The pending deep link for the current address (marks it used once reached).
std::optional<std::string> derinLinkAl(const std::string& suankiAdres);

// Sits under the providers and above the screen stack: redirects, connects
// and disconnects sync, and renders the stack bare, in the frame, or a
// screen that blocks it.
ui::Node RotaKapisi(ui::Ctx& c);

ui::Node PasifEkrani(ui::Ctx& c);

struct KapaliIsletmeProps {
  std::string isletmeId;
  std::int64_t kapatildiAt = 0;  // ms
  ui::Islev<void()> yenile;  // re-reads the closing state after an undo
};
ui::Node KapaliIsletmeEkrani(ui::Ctx& c, const KapaliIsletmeProps& p);

struct OturumKaynagi;
// The session-side provider stack, outermost first: session, active business,
// acting member, the build's target and the router; inside them the gate and
// the root's other children (dialog layer, device pieces).
struct KokYiginiProps {
  const OturumKaynagi* kaynak = nullptr;
  std::string adres = "/";
  int sira = 0;
  bool panelHedefi = false;
  ui::Node ek;
};
ui::Node KokYigini(ui::Ctx& c, const KokYiginiProps& p);

// The index route "/".
ui::Node BaslangicEkrani(ui::Ctx& c);

}  // namespace tabvela::screens::baslangic
