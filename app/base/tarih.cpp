/*
 * Turns stored UTC text into millisecond instants and back, and builds local-calendar windows and
 * Turkish labels from them. Reading goes through normallestir, which rewrites the text into one
 * ISO shape, then coz, which hands timed text to isoOku and reads bare dates itself; both end in
 * gunNo. Local values come from yerel (instant to calendar parts) and mktime (back again), so they
 * follow the process time zone, while the UTC conversions are plain arithmetic and do not. Labels
 * and durations relative to now read the clock through simdi, whereas the week, month and year
 * windows take now as a parameter.
 */
#include "app/base/tarih.h"

#include "app/base/metin.h"
#include "app/base/saat.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace tabvela::base {
namespace {

constexpr const char* KISA_AY[] = {"Oca", "Şub", "Mar", "Nis", "May", "Haz", "Tem", "Ağu", "Eyl", "Eki", "Kas", "Ara"};
constexpr const char* UZUN_AY[] = {"Ocak", "Şubat", "Mart", "Nisan", "Mayıs", "Haziran",
                                   "Temmuz", "Ağustos", "Eylül", "Ekim", "Kasım", "Aralık"};
// Indexed by tm_wday, so Sunday comes first, unlike YerelTarih::haftaGunu, which counts from
// Monday.
constexpr const char* KISA_GUN[] = {"Paz", "Pzt", "Sal", "Çar", "Per", "Cum", "Cmt"};

// Days since 1970-01-01 of a proleptic Gregorian date (month 1–12).
int64_t gunNo(int64_t y, int m, int d) {
  // Years run from March here, which puts the leap day last; January and February belong to the
  // year before. For 1970-01-01 this gives y 1969, era 4, yoe 369, doy 306 and doe 135080, and 4 *
  // 146097 + 135080 - 719468 is 0.
  y -= m <= 2;
  // Integer division truncates toward zero, so a negative year is shifted by 399 first to get the
  // floor; yoe then stays within 0–399.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

bool artikYil(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
// The month must already be known to be 1–12, since it indexes the table; callers test it earlier
// in the same condition.
int ayinGunleri(int y, int m) {
  static constexpr int G[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && artikYil(y) ? 29 : G[m - 1];
}

std::tm yerel(ZamanMs t) {
  // Floors rather than truncates, so an instant 1 ms before the epoch falls in second -1 and keeps
  // its 1969 date.
  const std::time_t s = static_cast<std::time_t>(std::floor(static_cast<double>(t) / 1000));
  std::tm tm{};
  localtime_r(&s, &tm);
  return tm;
}

// Local calendar date (with rollover, as mktime does) at local midnight.
ZamanMs yerelGeceYarisi(int yil, int ay0, int gun) {
  std::tm tm{};
  tm.tm_year = yil - 1900;
  tm.tm_mon = ay0;
  tm.tm_mday = gun;
  // -1 lets mktime decide whether daylight saving applies on that date; the zeroed field would
  // claim that it does not.
  tm.tm_isdst = -1;
  return static_cast<ZamanMs>(std::mktime(&tm)) * 1000;
}

// Reads exactly n digits, so an unpadded month such as "2-" fails. The position moves only on
// success, but deger may already be overwritten on failure.
bool sayiOku(std::string_view s, size_t& i, size_t n, int& deger) {
  if (i + n > s.size()) return false;
  deger = 0;
  for (size_t k = 0; k < n; ++k) {
    const char c = s[i + k];
    if (c < '0' || c > '9') return false;
    deger = deger * 10 + (c - '0');
  }
  i += n;
  return true;
}

// Consumes c only when it is next, so the same call serves for required separators and for
// optional parts.
bool karakter(std::string_view s, size_t& i, char c) {
  if (i < s.size() && s[i] == c) { ++i; return true; }
  return false;
}


// "YYYY-MM-DDTHH:MM[:SS[.fff]](Z|±HH:MM)" after normalisation.
std::optional<ZamanMs> isoOku(std::string_view s) {
  size_t i = 0;
  int y, mo, d, h, mi, se = 0, ms = 0;
  if (!sayiOku(s, i, 4, y) || !karakter(s, i, '-') || !sayiOku(s, i, 2, mo) || !karakter(s, i, '-') ||
      !sayiOku(s, i, 2, d) || !karakter(s, i, 'T') || !sayiOku(s, i, 2, h) || !karakter(s, i, ':') ||
      !sayiOku(s, i, 2, mi))
    return std::nullopt;
  if (karakter(s, i, ':')) {
    if (!sayiOku(s, i, 2, se)) return std::nullopt;
    if (karakter(s, i, '.')) {
      // One to three digits are scaled to milliseconds: ".5" becomes 500. A fourth digit would
      // stay unread and fail the end check, which is why normallestir cuts the fraction first.
      int basamak = 0;
      while (i < s.size() && s[i] >= '0' && s[i] <= '9' && basamak < 3) ms = ms * 10 + (s[i++] - '0'), ++basamak;
      if (basamak == 0) return std::nullopt;
      while (basamak++ < 3) ms *= 10;
    }
  }
  int kayma = 0;
  // Z is consumed by the condition itself and leaves the offset at 0.
  if (karakter(s, i, 'Z')) {
  } else if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    const int isaret = s[i++] == '+' ? 1 : -1;
    int zh, zm;
    if (!sayiOku(s, i, 2, zh) || !karakter(s, i, ':') || !sayiOku(s, i, 2, zm)) return std::nullopt;
    kayma = isaret * (zh * 60 + zm);
  } else {
    return std::nullopt;
  }
  // The position test rejects trailing text, and the month test must precede ayinGunleri. Hour 24
  // passes only as 24:00:00, which the sum below turns into midnight of the next day.
  if (i != s.size() || mo < 1 || mo > 12 || d < 1 || d > ayinGunleri(y, mo) || h > 24 || mi > 59 || se > 59 ||
      (h == 24 && (mi || se || ms)))
    return std::nullopt;
  // The offset is subtracted to reach UTC: 12:30+03:00 is 750 - 180 = 570 minutes, or 09:30.
  return ((gunNo(y, mo, d) * 24 + h) * 60 + mi - kayma) * 60'000 + se * 1000 + ms;
}

// Rewritten text plus the one fact the rewriting loses, which utcMetinBaslangic needs for rounding
// up.
struct Normal {
  std::string metin;
  bool fazlaKesir = false;  // a non-zero digit beyond the third of the fraction
};

// Applies the reader's rewriting: first space → "T", fraction to 3 digits,
// "+03"/"+0300" → "+03:00", "Z" when there is no zone.
std::optional<Normal> normallestir(std::string_view girdi) {
  Normal n;
  std::string s(kirp(girdi));
  // Trimming has to come first, because the first space still present becomes the date and time
  // separator.
  if (const size_t b = s.find(' '); b != std::string::npos) s[b] = 'T';
  const size_t t = s.find('T');
  if (t == std::string::npos) {
    n.metin = s;
    return n;
  }
  // Fractional seconds.
  size_t i = t;
  while (i < s.size() && s[i] != '.' && s[i] != 'Z' && s[i] != '+' && (s[i] != '-' || i <= t)) ++i;
  // Splits before the fraction or zone. The search starts at T, so the hyphens inside the date are
  // not taken for a negative offset.
  std::string bas = s.substr(0, i), kalan = s.substr(i);
  if (!kalan.empty() && kalan[0] == '.') {
    size_t j = 1;
    while (j < kalan.size() && kalan[j] >= '0' && kalan[j] <= '9') ++j;
    const std::string kesir = kalan.substr(1, j - 1);
    for (size_t k = 3; k < kesir.size(); ++k)
      if (kesir[k] != '0') n.fazlaKesir = true;
    // A lone "." is kept without digits, so isoOku refuses it instead of reading it as a whole
    // second.
    bas += "." + kesir.substr(0, 3);
    kalan = kalan.substr(j);
  }
  if (kalan.empty()) {
    kalan = "Z";
  } else if ((kalan[0] == '+' || kalan[0] == '-')) {
    const std::string z = kalan.substr(1);
    if (z.size() == 2) kalan = kalan.substr(0, 1) + z + ":00";
    else if (z.size() == 4 && z.find(':') == std::string::npos) kalan = kalan.substr(0, 1) + z.substr(0, 2) + ":" + z.substr(2);
  }
  n.metin = bas + kalan;
  return n;
}

// Does all the rejecting, since normallestir passes unreadable text through unchanged or partly
// rewritten.
std::optional<ZamanMs> coz(const Normal& n) {
  if (n.metin.find('T') != std::string::npos) return isoOku(n.metin);
  // Date-only forms read as UTC midnight.
  size_t i = 0;
  // A missing month or day defaults to 1, so "2026" reads as 1 January and "2026-12" as 1
  // December.
  int y, m = 1, d = 1;
  const std::string& s = n.metin;
  if (!sayiOku(s, i, 4, y)) return std::nullopt;
  if (karakter(s, i, '-')) {
    if (!sayiOku(s, i, 2, m)) return std::nullopt;
    if (karakter(s, i, '-') && !sayiOku(s, i, 2, d)) return std::nullopt;
  }
  if (i != s.size() || m < 1 || m > 12 || d < 1 || d > ayinGunleri(y, m)) return std::nullopt;
  return gunNo(y, m, d) * GUN_MS;
}

std::string iki(int n) {
  char b[8];
  std::snprintf(b, sizeof b, "%02d", n);
  return b;
}

Aralik aralik(ZamanMs a, ZamanMs b, std::string etiket) { return {dateUtcMetin(a), dateUtcMetin(b), std::move(etiket)}; }

// Window length in milliseconds, or 0 when either bound cannot be read.
ZamanMs uzunluk(const Aralik& a) {
  const auto s = utcMetinDate(a.startUtc), e = utcMetinDate(a.endUtc);
  return s && e ? *e - *s : 0;
}

}  // namespace

std::optional<ZamanMs> utcMetinDate(std::string_view metin) {
  const auto n = normallestir(metin);
  return n ? coz(*n) : std::nullopt;
}

std::optional<ZamanMs> utcMetinBaslangic(std::string_view metin) {
  const auto n = normallestir(metin);
  if (!n) return std::nullopt;
  auto t = coz(*n);
  if (t && n->fazlaKesir) *t += 1;
  return t;
}

std::string dateUtcMetin(ZamanMs t) {
  // Floored so that msGun stays non-negative before 1970: t = -1000 gives day -1 and msGun
  // 86399000, which prints as 1969-12-31 23:59:59.
  const int64_t gun = static_cast<int64_t>(std::floor(static_cast<double>(t) / GUN_MS));
  const int64_t msGun = t - gun * GUN_MS;
  // civil_from_days
  const int64_t z = gun + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // Undoes gunNo by removing the leap days passed so far before dividing by 365. For day 0, doe is
  // 135080, yoe 369 and doy 306.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  // mp counts months from March, so 0–9 are March to December and 10–11 are January and February,
  // which need the year raised by one again.
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const int64_t y = yoe + era * 400 + (m <= 2);
  // Milliseconds are dropped here, so reading the text back gives the start of that second.
  const int64_t sn = msGun / 1000;
  char b[40];
  std::snprintf(b, sizeof b, "%04lld-%02d-%02d %02d:%02d:%02d", static_cast<long long>(y), m, d,
                static_cast<int>(sn / 3600), static_cast<int>(sn / 60 % 60), static_cast<int>(sn % 60));
  return b;
}

std::string simdiUtcMetin() { return dateUtcMetin(simdi()); }

ZamanMs gunBasi(ZamanMs t) {
  const std::tm tm = yerel(t);
  return yerelGeceYarisi(tm.tm_year + 1900, tm.tm_mon, tm.tm_mday);
}

YerelTarih yerelTarih(ZamanMs t) {
  const std::tm tm = yerel(t);
  // tm_wday has Sunday as 0; adding 6 modulo 7 moves Monday to 0 and Sunday to 6.
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, (tm.tm_wday + 6) % 7, tm.tm_hour, tm.tm_min};
}

ZamanMs yerelZaman(int yil, int ay, int gun, int saat, int dakika) {
  std::tm tm{};
  tm.tm_year = yil - 1900;
  tm.tm_mon = ay - 1;
  tm.tm_mday = gun;
  tm.tm_hour = saat;
  tm.tm_min = dakika;
  tm.tm_isdst = -1;
  return static_cast<ZamanMs>(std::mktime(&tm)) * 1000;
}

std::string_view ayAdi(int ay) { return ay >= 1 && ay <= 12 ? UZUN_AY[ay - 1] : ""; }

// Compares local dates, so two instants minutes apart differ when local midnight lies between
// them.
bool ayniGun(ZamanMs a, ZamanMs b) { return gunAnahtari(a) == gunAnahtari(b); }

Aralik gunAraligi(ZamanMs gun) {
  const ZamanMs b = gunBasi(gun);
  return aralik(b, b + GUN_MS, gunEtiketi(gun));
}

// The count includes the starting day. It is added to the calendar day, not as milliseconds, so
// the end stays on local midnight across month ends and clock changes.
Aralik gunlerAraligi(ZamanMs baslangic, int gunSayisi, std::string etiket) {
  const std::tm tm = yerel(baslangic);
  return aralik(yerelGeceYarisi(tm.tm_year + 1900, tm.tm_mon, tm.tm_mday),
                yerelGeceYarisi(tm.tm_year + 1900, tm.tm_mon, tm.tm_mday + gunSayisi), std::move(etiket));
}

// Ends at tomorrow's midnight so that today is included, and starts a day after the same date
// aySayisi months back: 3 months on 16 December run from 17 September up to 17 December.
Aralik aylarAraligi(int aySayisi, std::string etiket, ZamanMs simdiMs) {
  const std::tm tm = yerel(simdiMs);
  return aralik(yerelGeceYarisi(tm.tm_year + 1900, tm.tm_mon - aySayisi, tm.tm_mday + 1),
                yerelGeceYarisi(tm.tm_year + 1900, tm.tm_mon, tm.tm_mday + 1), std::move(etiket));
}

Aralik buHaftaAraligi(ZamanMs simdiMs) {
  const std::tm tm = yerel(simdiMs);
  // Wednesday (3) gives 2 and Sunday (0) gives 6, so Sunday closes the week instead of opening
  // one.
  const int geri = (tm.tm_wday + 6) % 7;  // days since Monday
  return aralik(yerelGeceYarisi(tm.tm_year + 1900, tm.tm_mon, tm.tm_mday - geri),
                yerelGeceYarisi(tm.tm_year + 1900, tm.tm_mon, tm.tm_mday - geri + 7), "Bu hafta");
}

Aralik buAyAraligi(ZamanMs simdiMs) {
  const std::tm tm = yerel(simdiMs);
  return aralik(yerelGeceYarisi(tm.tm_year + 1900, tm.tm_mon, 1), yerelGeceYarisi(tm.tm_year + 1900, tm.tm_mon + 1, 1),
                "Bu ay");
}

// In January the month index becomes -1, which mktime turns into December of the year before.
Aralik gecenAyAraligi(ZamanMs simdiMs) {
  const std::tm tm = yerel(simdiMs);
  return aralik(yerelGeceYarisi(tm.tm_year + 1900, tm.tm_mon - 1, 1), yerelGeceYarisi(tm.tm_year + 1900, tm.tm_mon, 1),
                "Geçen ay");
}

Aralik buYilAraligi(ZamanMs simdiMs) {
  const std::tm tm = yerel(simdiMs);
  return aralik(yerelGeceYarisi(tm.tm_year + 1900, 0, 1), yerelGeceYarisi(tm.tm_year + 1901, 0, 1), "Bu yıl");
}

Aralik ozelAralik(ZamanMs a, ZamanMs b) {
  // Accepts the two days in either order; the swap must precede both the label and the bounds. The
  // later day is included whole.
  if (b < a) std::swap(a, b);
  const std::string etiket = ayniGun(a, b) ? kisaTarih(a) : kisaTarih(a) + " – " + kisaTarih(b);
  return aralik(gunBasi(a), gunBasi(b) + GUN_MS, etiket);
}

std::string kisaTarih(ZamanMs t) {
  const std::tm tm = yerel(t);
  return std::to_string(tm.tm_mday) + " " + KISA_AY[tm.tm_mon];
}

std::string gunEtiketi(ZamanMs t) {
  const ZamanMs s = simdi();
  if (ayniGun(t, s)) return "Bugün";
  if (ayniGun(t, s - GUN_MS)) return "Dün";
  const std::tm tm = yerel(t);
  return std::to_string(tm.tm_mday) + " " + UZUN_AY[tm.tm_mon] + " " + KISA_GUN[tm.tm_wday];
}

std::string gunUzunEtiket(ZamanMs t) { return gunEtiketi(t); }

std::string tarihSaatTam(std::string_view utc) {
  const auto t = utcMetinDate(utc);
  if (!t) return "";
  const std::tm tm = yerel(*t);
  return iki(tm.tm_mday) + "." + iki(tm.tm_mon + 1) + "." + std::to_string(tm.tm_year + 1900) + " " + iki(tm.tm_hour) +
         ":" + iki(tm.tm_min);
}

std::string gunSaatEtiketi(std::string_view utc) {
  const auto t = utcMetinDate(utc);
  if (!t) return "";
  return kisaTarih(*t) + " " + saatEtiketi(utc);
}

std::string saatEtiketi(std::string_view utc) {
  const auto t = utcMetinDate(utc);
  if (!t) return "";
  const std::tm tm = yerel(*t);
  return iki(tm.tm_hour) + ":" + iki(tm.tm_min);
}

std::string dakikaEkle(std::string_view utc, int dakika) {
  const auto t = utcMetinDate(utc);
  return t ? dateUtcMetin(*t + int64_t{dakika} * 60'000) : "";
}

// Takes the date from gun and the time of day from the clock, both in local time, then converts
// the combination to UTC.
std::string gunSaatUtc(ZamanMs gun) {
  const std::tm g = yerel(gun), s = yerel(simdi());
  std::tm tm{};
  tm.tm_year = g.tm_year;
  tm.tm_mon = g.tm_mon;
  tm.tm_mday = g.tm_mday;
  tm.tm_hour = s.tm_hour;
  tm.tm_min = s.tm_min;
  tm.tm_sec = s.tm_sec;
  tm.tm_isdst = -1;
  return dateUtcMetin(static_cast<ZamanMs>(std::mktime(&tm)) * 1000);
}

// A single-day window is exactly GUN_MS long and gives false, as does one with unreadable bounds.
bool cokGunlu(const Aralik& a) { return uzunluk(a) > GUN_MS + 1; }

int araliktakiGunSayisi(const Aralik& a) {
  // Rounding absorbs a clock change: a week of 167 hours is 6.96 days and counts as 7. Empty or
  // unreadable windows count as 1.
  const double gun = std::round(static_cast<double>(uzunluk(a)) / GUN_MS);
  return gun < 1 ? 1 : static_cast<int>(gun);
}

bool aralikBugunuKapsiyorMu(const Aralik& a) {
  const auto s = utcMetinDate(a.startUtc), e = utcMetinDate(a.endUtc);
  const ZamanMs n = simdi();
  // The end is exclusive, so at the exact closing midnight the window no longer matches.
  return s && e && *s <= n && n < *e;
}

int64_t gecenDakika(std::string_view utc) {
  const auto t = utcMetinDate(utc);
  if (!t) return 0;
  const int64_t d = static_cast<int64_t>(std::floor(static_cast<double>(simdi() - *t) / 60'000));
  return d < 0 ? 0 : d;
}

std::optional<int64_t> kalanDakika(std::string_view utc) {
  const auto t = utcMetinDate(utc);
  if (!t) return std::nullopt;
  // Halves toward positive infinity, as everywhere else in the app.
  return static_cast<int64_t>(std::floor(static_cast<double>(*t - simdi()) / 60'000 + 0.5));
}

std::string sureEtiketi(std::string_view utc) {
  // Checked here because gecenDakika returns 0 for unreadable text, which would otherwise show as
  // "0dk".
  if (!utcMetinDate(utc)) return "";
  const int64_t d = gecenDakika(utc);
  if (d < 60) return std::to_string(d) + "dk";
  if (d < 24 * 60) return std::to_string(d / 60) + "sa";
  if (d < 7 * 24 * 60) return std::to_string(d / (24 * 60)) + "g";
  return "7g+";
}

// Collects three digit groups in the order day, month, year. Separators may be mixed, but each
// needs a digit before it, so "1..2026" fails.
std::optional<std::string> trTarihCoz(std::string_view metin) {
  const std::string s(kirp(metin));
  int parca[3] = {0, 0, 0};
  int basamak[3] = {0, 0, 0};
  int k = 0;
  for (char c : s) {
    if (c >= '0' && c <= '9') {
      // Four digits at most per group keeps the int from overflowing on long input.
      if (basamak[k] == 4) return std::nullopt;
      parca[k] = parca[k] * 10 + (c - '0');
      ++basamak[k];
    } else if ((c == '.' || c == '/' || c == '-') && k < 2 && basamak[k] > 0) {
      ++k;
    } else {
      return std::nullopt;
    }
  }
  if (k != 2 || basamak[0] > 2 || basamak[1] > 2 || basamak[0] == 0 || basamak[1] == 0 || basamak[2] != 4)
    return std::nullopt;
  const int g = parca[0], a = parca[1], y = parca[2];
  if (a < 1 || a > 12 || g < 1 || g > ayinGunleri(y, a)) return std::nullopt;
  return std::to_string(y) + "-" + iki(a) + "-" + iki(g);
}

std::string trTarihYaz(std::string_view gun) {
  // Works by position without checking the characters; text after the tenth is ignored.
  if (gun.size() < 10) return "";
  return std::string(gun.substr(8, 2)) + "." + std::string(gun.substr(5, 2)) + "." + std::string(gun.substr(0, 4));
}

std::string gunAnahtari(ZamanMs t) {
  const std::tm tm = yerel(t);
  return std::to_string(tm.tm_year + 1900) + "-" + iki(tm.tm_mon + 1) + "-" + iki(tm.tm_mday);
}

std::string yerelGun() { return gunAnahtari(simdi()); }

}  // namespace tabvela::base
