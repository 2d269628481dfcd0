// What the time clock makes of the window's rows: the events, and per person
// the latest event (one this device just wrote counts until the read holds
// it) with the tips they declared in the window.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/base/csv.h"
#include "app/data/mesai/oturumlar.h"
#include "app/data/yerel/deger.h"

namespace tabvela::screens::mesai {

// Rows of `web_mesai_olaylar`; rows without an id, a person or a readable
// time are skipped.
std::vector<data::mesai::MesaiOlayi> olaylariOku(const data::Satirlar& satirlar);

struct KisiDurumu {
  data::mesai::MesaiOlayi son;
  int64_t beyan = 0;  // kuruş
};
// `bekleyen`: per person the event just written here, used while the read
// does not hold its id.
std::map<std::string, KisiDurumu> kisiDurumlari(const std::vector<data::mesai::MesaiOlayi>& olaylar,
                                                const std::map<std::string, data::mesai::MesaiOlayi>& bekleyen);

// The shift form's bounds: the day (a local midnight) at the start time, and
// at the end time moved to the next day when it is not after the start.
struct FormSinirlari {
  base::ZamanMs basla = 0;
  std::optional<base::ZamanMs> bitir;
};
std::optional<FormSinirlari> formSinirlari(base::ZamanMs gun, std::string_view basSaat, std::string_view bitSaat);

// Counted minutes of a shift over its own span, and its note: "çıkış yok"
// for a forgotten clock-out, "devam ediyor" while open, else "".
int64_t sayilan(const data::mesai::Oturum& o);
std::string oturumNotu(const data::mesai::Oturum& o);

// The monthly CSV: one row per shift, by name (Turkish order) then start.
std::vector<base::CsvSatir> aylikCsv(const std::vector<data::mesai::Oturum>& oturumlar,
                                     const std::map<std::string, std::string>& adlar);

// The summary's per-person minutes: today, yesterday, this week, this month, last month.
struct OzetSatiri {
  std::string userId, ad;
  int64_t bugun = 0, dun = 0, hafta = 0, ay = 0, gecenAy = 0;
  bool operator==(const OzetSatiri&) const = default;
};
std::vector<OzetSatiri> ozetSatirlari(const std::vector<data::mesai::MesaiKisisi>& kisiler,
                                      const std::vector<data::mesai::Oturum>& oturumlar, const data::mesai::Capalar& a);

}  // namespace tabvela::screens::mesai
