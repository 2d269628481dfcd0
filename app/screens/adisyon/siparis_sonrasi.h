// What the device's profile wants after an order is sent or paid quickly:
// 'cikis' signs out, 'yeni' leaves for a fresh start, anything else ('kal')
// stays on the bill.
#pragma once

#include <functional>
#include <string>

#include "app/ui/bilesen.h"

namespace tabvela::screens::adisyon {

// Where 'yeni' goes: the caller's route ("/siparisler" for channel bills,
// "/masalar" for table bills), else the start screen's ("masalar",
// "siparisler" or "satis"); "/satis" is opened
// with a fresh `yeni` id so a new sale starts empty.
std::string yeniBaslangicAdresi(const std::string& cagiranRota, const std::string& girisEkrani,
                                const std::string& yeniId);

// The action as a function the screen calls after a send or a quick pay;
// `rota` is the route 'yeni' leaves for ("" for the start screen's).
ui::Islev<void(const std::string& rota)> useSiparisSonrasiEylem(ui::Ctx& c);

}  // namespace tabvela::screens::adisyon
