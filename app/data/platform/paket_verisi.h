// The orders board's backend half: the open take-away, delivery, bar and
// held bills (`web_paket_orders`, polled every 5 s) and the delivery step of
// a bill written on the backend.
#pragma once

#include <string>
#include <vector>

#include "app/data/kanca/sorgu_kancasi.h"
#include "app/ui/bilesen.h"
#include "app/ui/soz.h"

namespace tabvela::data::platform {

// Rows: id, tip, acan_ad, kurye_ad, acildi_at, son_hareket_at, brut, odenen,
// kalem_adet, musteri_ad, musteri_tel, paket_durum, siparis_no, kanal_ad,
// hazirlik_suresi_dk, istenen_at (times in the local text form).
SorguSonucu usePaketTabs(ui::Ctx& c, const std::string& isletmeId, const std::vector<std::string>& tipler);

// Moves the bill's delivery state from `mevcut` to `yeni`, once the bill is
// on the backend. Leaving 'teslim' puts its delivered lines back to 'hazir'
// after the state; reaching it delivers the live lines first. Every polled
// read runs again afterwards.
ui::Soz<> setPaketDurum(std::string tabId, std::string yeni, std::string mevcut);

}  // namespace tabvela::data::platform
