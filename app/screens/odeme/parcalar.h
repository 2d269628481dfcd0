// The payment screen's small drawn pieces, shared by the screen and its split
// panel: a label and value row, a card, a chip and the amount card that opens
// the keypad. They take the palette, not the render context, so loops and
// branches may call them.
#pragma once

#include <string>
#include <string_view>

#include "app/ui/eleman.h"
#include "app/ui/kit/eylem.h"
#include "app/ui/tema/tema.h"

namespace tabvela::screens::odeme {

ui::Node Satir(const ui::tema::Renkler& r, std::string sol, std::string sag, bool kalin = false);
ui::Node Kutu(const ui::tema::Renkler& r, ui::Node icerik, const std::string& sinif = "");
// `veri` names the chip for tests (data-cip); the label when empty.
ui::Node Cip(const ui::tema::Renkler& r, const std::string& etiket, bool secili, ui::kit::Eylem bas,
             const std::string& veri = "", bool pasif = false);
// A payment method in the method list: a full-width row with its icon, or
// with `sade` a tile without one; `veri` names it like a chip (data-cip).
ui::Node YontemDugmesi(const ui::tema::Renkler& r, const std::string& etiket, const std::string& ikon, bool secili,
                       ui::kit::Eylem bas, const std::string& veri, bool sade);
// One choice of a list: a full-width row with its title and a line under
// it, marked when chosen; `pasif` disables it.
// `ikon`: an icon of the theme's set before the title (a lock on a choice
// the member lacks the rights for).
ui::Node SecimSatiri(const ui::tema::Renkler& r, const std::string& baslik, const std::string& alt, bool secili,
                     ui::kit::Eylem bas, const std::string& veri, bool pasif = false, std::string_view ikon = {});
ui::Node TutarKarti(const ui::tema::Renkler& r, const std::string& baslik, int64_t tutar, const std::string& ipucu,
                    ui::kit::Eylem ac, const std::string& veri);
ui::Node Ipucu(const ui::tema::Renkler& r, std::string metin);
// The closed-bill screens' page: `data-ekran`, the title, then the content.
ui::Node KapaliSayfa(const ui::tema::Renkler& r, const std::string& ekran, const std::string& baslik, ui::Node icerik,
                     const std::string& alt = "");

// An amount without kuruş when whole liras ("50 ₺"), else in full.
std::string kurussuz(int64_t k);
// A count as typed: "2", "0.5".
std::string adetMetni(double adet);

}  // namespace tabvela::screens::odeme
