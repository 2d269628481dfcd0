// Timed menu events: an event switches the button menu of one POS profile's
// devices between two dates, on chosen weekdays, all day or between two
// clock times that may cross midnight. Everything is judged on the device's
// local clock and calendar; the stored texts carry no zone.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/base/saat.h"
#include "app/data/yerel/deger.h"

namespace tabvela::data::menu {

struct ZamanliOlay {
  std::string id, ad, menuId;
  std::string baslangicTarih;             // "YYYY-MM-DD"
  std::optional<std::string> bitisTarih;  // none: open-ended
  bool tumGun = false;
  std::optional<std::string> baslangicSaat, bitisSaat;  // "HH:MM:SS"
  std::string gunler = "hergun";  // 'hergun', 'haftaici', 'haftasonu', 'ozel'
  std::optional<int64_t> gunMaskesi;  // 'ozel' only: bit 0 Monday … bit 6 Sunday
  bool aktif = true;
  std::optional<std::string> yapilandirmaId;  // none: the default profile
  bool operator==(const ZamanliOlay&) const = default;
};

// A row of zamanli_olaylar (empty `tum_gun` → off, empty `aktif` → on).
ZamanliOlay zamanliOlayOku(const Satir& s);
std::vector<ZamanliOlay> zamanliOlaylarOku(const Satirlar& s);

struct ProfilKimligi {
  std::string id;
  bool varsayilan = false;
};
// An event with a profile belongs to that profile; one without to the default.
bool olayBuAyarda(const ZamanliOlay& o, const ProfilKimligi& profil);

// "H:MM" or "HH:MM" at the start of the text (hours ≤ 23, minutes ≤ 59) as
// minutes since midnight.
std::optional<int> saatDakikaCoz(std::string_view s);
// "YYYY-MM-DD" at the start of the text as the local midnight of that day.
std::optional<base::ZamanMs> tarihCoz(std::string_view s);

inline constexpr int HAFTAICI_MASKESI = 31, HAFTASONU_MASKESI = 96;
// Whether the weekday (0 Monday … 6 Sunday) is in the event's day set.
bool gunSetindeMi(std::string_view gunler, std::optional<int64_t> maske, int haftaGunu);

bool olayAktifMi(const ZamanliOlay& o, base::ZamanMs an);
// The event in force: the latest start time wins (all-day counts as before
// any time), then the name that sorts last, then the first in the list.
const ZamanliOlay* aktifOlaySec(const std::vector<ZamanliOlay>& olaylar, base::ZamanMs an);

enum class OlayDurumu { aktif, bitti, baslamadi };
std::string_view olayDurumEtiketi(OlayDurumu d);  // "Şu an aktif", "Bitti", "Başlamadı"
OlayDurumu olayDurumu(const ZamanliOlay& o, base::ZamanMs an);
// Whether today's date and weekday fall in the event (its times ignored).
bool bugunGecerliMi(const ZamanliOlay& o, base::ZamanMs an);

struct BugunkuOlay {
  const ZamanliOlay* olay;
  OlayDurumu durum;
};
// The events that are on and in force now or valid today, by start time
// (all-day first), then name.
std::vector<BugunkuOlay> bugunkuOlaylar(const std::vector<ZamanliOlay>& olaylar, base::ZamanMs an);

// Labels of the list and the cards.
inline constexpr const char* HAFTA_GUNLERI[7] = {"Pzt", "Sal", "Çar", "Per", "Cum", "Cmt", "Paz"};
std::string gunSetiEtiketi(const ZamanliOlay& o);  // "Her gün", …, the chosen weekdays for 'ozel' ("—" none)
std::string saatAraligiEtiketi(const ZamanliOlay& o);  // "Tüm gün" or "11:00 – 15:00"
// Whether the two times are valid and the start lies after the end.
bool geceYarisiniAsar(std::string_view baslangic, std::string_view bitis);

}  // namespace tabvela::data::menu
