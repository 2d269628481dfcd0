/*
 * Reads, shifts and writes calendar dates kept as "YYYY-MM-DD" text, picks tax rules by date, and
 * checks what is typed for rules and rates. Date arithmetic goes from text through `oku` to a
 * `Gun`, then to a day number where days are added, and back through `yaz`. The rule searches
 * compare the date text itself, which works because fixed-width year-month-day text sorts in time
 * order. Nothing is shared between calls, and bad input comes back as an empty string, an empty
 * optional or a message.
 */
#include "app/data/katalog/vergi_takvimi.h"

#include <algorithm>
#include <cstdio>

#include "app/base/metin.h"

namespace tabvela::data::katalog {
namespace {

struct Gun {
  int yil = 0, ay = 0, gun = 0;
};

bool artikYil(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int aydakiGun(int y, int a) {
  static const int G[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return a == 2 && artikYil(y) ? 29 : G[a - 1];
}

// Reads only the first ten characters, so a date followed by a time is accepted. The digit check
// comes before `stoi`, which would otherwise throw, and the month is checked before `aydakiGun`
// indexes its table with it.
std::optional<Gun> oku(const std::string& s) {
  if (s.size() < 10 || s[4] != '-' || s[7] != '-') return std::nullopt;
  for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (!base::rakam(s[i])) return std::nullopt;
  Gun g{std::stoi(s.substr(0, 4)), std::stoi(s.substr(5, 2)), std::stoi(s.substr(8, 2))};
  if (g.ay < 1 || g.ay > 12 || g.gun < 1 || g.gun > aydakiGun(g.yil, g.ay)) return std::nullopt;
  return g;
}

std::string yaz(const Gun& g) {
  char b[16];
  std::snprintf(b, sizeof b, "%04d-%02d-%02d", g.yil, g.ay, g.gun);
  return b;
}

// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian).
int64_t gunSayisi(const Gun& g) {
  // Years are counted from March, which puts the leap day last. 1970-01-01 becomes year 1969, era
  // 4, yoe 369, doy 306 and doe 135080, so 584388 + 135080 - 719468 = 0.
  const int y = g.yil - (g.ay <= 2);
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  const int doy = (153 * (g.ay + (g.ay > 2 ? -3 : 9)) + 2) / 5 + g.gun - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return static_cast<int64_t>(era) * 146097 + doe - 719468;
}
Gun gunden(int64_t z) {
  z += 719468;
  // The offset makes the division round down for negative day numbers, keeping `doe` within 0 to
  // 146096.
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return Gun{static_cast<int>(yoe + era * 400 + (m <= 2)), m, d};
}

// A missing date becomes empty text, which sorts before every real date.
std::string gunKismi(const std::optional<std::string>& s) { return s ? s->substr(0, 10) : std::string(); }
bool tarihli(const VergiKuraliSatiri& k) { return k.baslangic.has_value() || k.bitis.has_value(); }

}  // namespace

std::string gunKaydir(const std::string& gun, int n) {
  const auto g = oku(gun);
  return g ? yaz(gunden(gunSayisi(*g) + n)) : std::string();
}

std::string birAySonra(const std::string& gun) {
  auto g = oku(gun);
  if (!g) return {};
  if (++g->ay > 12) {
    g->ay = 1;
    ++g->yil;
  }
  // Clamped only after the year has rolled over, since February's length depends on it: 2024-01-31
  // gives 2024-02-29, 2023-01-31 gives 2023-02-28.
  g->gun = std::min(g->gun, aydakiGun(g->yil, g->ay));
  return yaz(*g);
}

std::string gunGoster(const std::string& gun) {
  const auto g = oku(gun);
  if (!g) return gun;
  char b[16];
  std::snprintf(b, sizeof b, "%02d.%02d.%04d", g->gun, g->ay, g->yil);
  return b;
}

// Turns "05.03.2024" into "2024-03-05" and passes a valid ISO date through. Unlike `oku`, it
// refuses text after the date.
std::string gunCoz(const std::string& metin) {
  const std::string s(base::kirp(metin));
  if (s.size() == 10 && s[2] == '.' && s[5] == '.') {
    const std::string iso = s.substr(6, 4) + "-" + s.substr(3, 2) + "-" + s.substr(0, 2);
    return oku(iso) ? iso : std::string();
  }
  return s.size() == 10 && oku(s) ? s : std::string();
}

KuralHatalari vergiKuraliHatalari(const std::string& baslangic, const std::optional<std::string>& bitis,
                                  const std::string& kaynak) {
  KuralHatalari h;
  if (!oku(baslangic)) h.baslangic = "Başlangıç tarihi gerekli";
  // The end is compared with the start only when the start is readable; an end on the same day is
  // refused.
  if (bitis && (!oku(*bitis) || (oku(baslangic) && bitis->substr(0, 10) <= baslangic.substr(0, 10))))
    h.bitis = "Bitiş başlangıçtan sonra olmalı";
  if (base::kirp(kaynak).empty()) h.kaynak = "Dayanak gerekli";
  return h;
}

// The nearest start strictly after `gun`; on equal starts the earlier list entry stays. `gun` is
// compared as given, so it must be a bare ten-character date.
std::optional<VergiKuraliSatiri> yaklasanDegisiklik(const std::string& profilId, const std::vector<VergiKuraliSatiri>& kurallar,
                                                    const std::string& gun) {
  std::optional<VergiKuraliSatiri> o;
  for (const auto& k : kurallar)
    if (k.profilId == profilId && k.baslangic && gunKismi(k.baslangic) > gun &&
        (!o || gunKismi(k.baslangic) < gunKismi(o->baslangic)))
      o = k;
  return o;
}

std::optional<VergiKuraliSatiri> gecerliTarihliKural(const std::string& profilId, const std::vector<VergiKuraliSatiri>& kurallar,
                                                     const std::string& gun) {
  const VergiKuraliSatiri* o = nullptr;
  for (const auto& k : kurallar) {
    // Rules with neither date are passed over here, even when nothing else matches.
    if (k.profilId != profilId || !tarihli(k)) continue;
    if (k.baslangic && gunKismi(k.baslangic) > gun) continue;
    // The end day itself still counts as covered.
    if (k.bitis && gunKismi(k.bitis) < gun) continue;
    // Lowest `sira` wins, then the later start; a rule with no start loses that tie to a dated
    // one.
    if (!o || k.sira < o->sira || (k.sira == o->sira && gunKismi(k.baslangic) > gunKismi(o->baslangic))) o = &k;
  }
  return o ? std::optional<VergiKuraliSatiri>(*o) : std::nullopt;
}

std::string oranEtiketi(const std::string& ad, int64_t oran) {
  // With rate 1, "KDV %10" becomes "KDV %10 (%1)"; with rate 10 it is returned unchanged.
  const std::string yuzde = "%" + std::to_string(oran);
  // "%1" inside "%10" names another rate: the percent must end there.
  for (size_t i = ad.find(yuzde); i != std::string::npos; i = ad.find(yuzde, i + 1)) {
    const size_t son = i + yuzde.size();
    if (son == ad.size() || !base::rakam(ad[son])) return ad;
  }
  return ad + " (" + yuzde + ")";
}

std::string oranKodu(const std::string& kod) { return base::trBuyuk(base::kirp(kod)); }

std::string oranKoduHatasi(const std::string& kod, const std::vector<std::string>& mevcutKodlar) {
  const std::string k = oranKodu(kod);
  if (k.empty()) return "Kod gerekli";
  for (const auto& m : mevcutKodlar)
    if (oranKodu(m) == k) return "Bu kod kullanılıyor";
  return {};
}

std::optional<int64_t> oranYuzdesi(const std::string& metin) {
  const std::string_view s = base::kirp(metin);
  // The three-character limit also keeps `stoll` from overflowing. Signs and decimals are refused;
  // "007" gives 7, "101" gives nothing.
  if (s.empty() || s.size() > 3 || !std::all_of(s.begin(), s.end(), base::rakam)) return std::nullopt;
  const int64_t v = std::stoll(std::string(s));
  return v <= 100 ? std::optional<int64_t>(v) : std::nullopt;
}

}  // namespace tabvela::data::katalog
