// The sales period: opened and closed only by the backend's procedures (the
// open period itself reaches the device through sync, useAcikDonem in
// app/data/donem/okumalar.h), and the period screen's three polled reads of
// a window, every 20 s.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/data/kanca/sorgu_kancasi.h"
#include "app/ui/bilesen.h"
#include "app/ui/soz.h"

namespace tabvela::data::donem {

struct AcilanDonem {
  std::string id;
  int64_t siraNo = 0;
  std::string acildiAt;
  std::optional<std::string> acanUser, not_;
};

// Each throws std::runtime_error with the backend's message, trimmed and in
// plain words, or "Satış dönemi açılamadı" / "Satış dönemi kapatılamadı" when
// it gives none.
ui::Soz<AcilanDonem> vardiyaAc(std::string isletmeId);
ui::Soz<> vardiyaKapat(std::string donemId);

// Windows are the stored UTC text "YYYY-MM-DD HH:MM:SS"; empty bounds or no
// active business read nothing.
// Rows: alan_user, ad, yontem, toplam, adet — in the procedure's order.
SorguSonucu useShiftSales(ui::Ctx& c, const std::string& baslangic, const std::string& bitis);
// Rows: garson_user, ad, yontem, toplam.
SorguSonucu useBahsisRapor(ui::Ctx& c, const std::string& baslangic, const std::string& bitis);
// Rows: id, user_id, tip, at, eslesen_id, beyan_bahsis — oldest first.
SorguSonucu useMesaiOlaylar(ui::Ctx& c, const std::string& baslangic, const std::string& bitis);

}  // namespace tabvela::data::donem
