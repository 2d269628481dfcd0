// Day parts: named sales periods of the day that reports break turnover down
// by. Only start times (minutes after local midnight) are stored; each part
// runs until the next part's start, the last one wrapping to the first, so
// the parts cover the whole day without gaps or overlaps. The backend keeps
// a start unique per business among live parts and never deletes a row.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/base/gun_dilimi.h"
#include "app/data/kanca/sorgu_kancasi.h"
#include "app/data/tanim/okuma_tanimi.h"
#include "app/ui/bilesen.h"
#include "app/ui/soz.h"

namespace tabvela::data::satis_kurallari {

using base::GUN_DAKIKA;

struct GunDilimi {
  std::string id, ad;
  int baslangicDk = 0;  // 0..1439
  bool operator==(const GunDilimi&) const = default;
};

// A typed time: one or two hour digits, an optional ":" or ".", optional two
// minute digits (hour <= 23, minute <= 59; missing minutes are 0); three
// digits alone read as one hour digit and two minute digits ("930" 09:30).
// Surrounding spaces are ignored; anything else is none.
std::optional<int> saatOku(std::string_view yazilan);
// "HH:MM" of minutes after midnight.
std::string saatYaz(int dakika);

// The parts in start order (ties by id, which the backend rules out).
std::vector<GunDilimi> siraliDilimler(std::vector<GunDilimi> dilimler);

// Where a part ends: the next start in order, wrapping to the first; none
// for a single part, which runs to the end of the day. A part crosses
// midnight when that next start is not after its own.
struct DilimBitisi {
  std::optional<int> bitisDk;
  bool ertesiGun = false;
};
DilimBitisi dilimBitisi(const std::vector<GunDilimi>& sirali, size_t i);
// "{start} → {end}", "gün sonu" for a single part, " (ertesi gün)" when the
// part runs into the next day.
std::string dilimAraligi(const std::vector<GunDilimi>& sirali, size_t i);

// The part a moment of the day (minutes after local midnight) belongs to:
// the last part starting at or before it, or — before the first start of
// the day — the last part of the day, which runs on past midnight. Null when
// no part is defined. The parts must be in start order (siraliDilimler).
const GunDilimi* dilimBul(const std::vector<GunDilimi>& sirali, int dakika);

// Live parts of the active business in start order.
extern const tanim::OkumaTanimi RAPORLAMA_VARDIYALARI;
SorguSonucu useRaporlamaVardiyalari(ui::Ctx& c);
std::vector<GunDilimi> gunDilimleri(const Satirlar& satirlar);  // typed, in start order

// Backend writes; each throws the backend's error and re-runs the polled
// reads on success. The id is the form's, the same for every retry of one
// attempt (ui::useIstekKimligi): a repeat adds nothing.
ui::Soz<std::string> addRaporlamaVardiyasi(std::string id, std::string businessId, std::string ad, int baslangicDk);
ui::Soz<> setRaporlamaVardiyaSaati(std::string id, int baslangicDk);
ui::Soz<> deleteRaporlamaVardiyasi(std::string id);

}  // namespace tabvela::data::satis_kurallari
