// Dates, times and windows. Stored times are UTC text "YYYY-MM-DD HH:MM:SS";
// a day or period window is a pair of local midnights converted to that text,
// half-open [start, end). "Local" is the process's time zone (the browser's in
// the wasm build). Weeks begin on Monday.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/base/saat.h"

namespace tabvela::base {

inline constexpr ZamanMs GUN_MS = 86'400'000;

struct Aralik {
  std::string startUtc;
  std::string endUtc;
  std::string etiket;  // Turkish label for the user
};

// UTC text or ISO text (with "T", fractional seconds, a zone) → instant;
// nullopt when unreadable.
std::optional<ZamanMs> utcMetinDate(std::string_view metin);
std::string dateUtcMetin(ZamanMs t);
// The clock's now in that form: what the writes stamp updated_at and deleted_at with.
std::string simdiUtcMetin();
// As utcMetinDate, plus 1 ms when the fraction carries a non-zero digit after
// the third, so a window starting at a stored time never starts before it.
std::optional<ZamanMs> utcMetinBaslangic(std::string_view metin);

ZamanMs gunBasi(ZamanMs t);  // local midnight of t's day

// Local calendar parts of an instant: month 1–12, weekday 0 for Monday.
struct YerelTarih {
  int yil, ay, gun, haftaGunu, saat, dakika;
};
YerelTarih yerelTarih(ZamanMs t);
// The instant of a local date and time; parts out of range roll over (day 0
// is the last day of the month before, month 13 the next January).
ZamanMs yerelZaman(int yil, int ay, int gun, int saat = 0, int dakika = 0);
std::string_view ayAdi(int ay);  // 1 → "Ocak" … 12 → "Aralık"
bool ayniGun(ZamanMs a, ZamanMs b);

Aralik gunAraligi(ZamanMs gun);
Aralik gunlerAraligi(ZamanMs baslangic, int gunSayisi, std::string etiket);
Aralik aylarAraligi(int aySayisi, std::string etiket, ZamanMs simdiMs);
Aralik buHaftaAraligi(ZamanMs simdiMs);
Aralik buAyAraligi(ZamanMs simdiMs);
Aralik gecenAyAraligi(ZamanMs simdiMs);
Aralik buYilAraligi(ZamanMs simdiMs);
Aralik ozelAralik(ZamanMs a, ZamanMs b);

std::string kisaTarih(ZamanMs t);    // "14 Ara"
std::string gunEtiketi(ZamanMs t);   // "Bugün", "Dün", else "14 Aralık Pzt"
std::string gunUzunEtiket(ZamanMs t);
std::string tarihSaatTam(std::string_view utc);   // "14.12.2026 12:30"
std::string gunSaatEtiketi(std::string_view utc); // "14 Ara 12:30"
std::string saatEtiketi(std::string_view utc);    // "12:30"
std::string dakikaEkle(std::string_view utc, int dakika);
std::string gunSaatUtc(ZamanMs gun);  // that day at the current local time of day

bool cokGunlu(const Aralik& a);
int araliktakiGunSayisi(const Aralik& a);
bool aralikBugunuKapsiyorMu(const Aralik& a);

int64_t gecenDakika(std::string_view utc);                // floored, ≥ 0; 0 if unreadable
std::optional<int64_t> kalanDakika(std::string_view utc); // rounded, may be negative
std::string sureEtiketi(std::string_view utc);            // "59dk", "1sa", "6g", "7g+"

std::optional<std::string> trTarihCoz(std::string_view metin);  // "1/2/2026" → "2026-02-01"
std::string trTarihYaz(std::string_view gun);                   // "2026-02-01" → "01.02.2026"
std::string gunAnahtari(ZamanMs t);                             // local "YYYY-MM-DD"
std::string yerelGun();

}  // namespace tabvela::base
