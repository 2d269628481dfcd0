/*
 * Answers, for a given moment, which timed events are in force, which one wins and what the day's
 * list says about them. Rows become ZamanliOlay with dates and times still as text; these are
 * parsed again at each question, so an unreadable start date or needed time makes an event
 * inactive rather than raising an error. olayAktifMi is the centre: aktifOlaySec, olayDurumu and
 * bugunkuOlaylar build on it, and it shares the date and weekday test gunUygun with
 * bugunGecerliMi. Nothing is cached, and the pointers handed out point into the caller's vector,
 * which must outlive them unchanged.
 */
#include "app/data/menu/zamanli_olay.h"

#include <algorithm>

#include "app/base/metin.h"
#include "app/base/tarih.h"

namespace tabvela::data::menu {
namespace {

using base::rakam;
// Checks nothing: callers must have made sure that the range lies inside the text and holds digits
// only.
int sayiAl(std::string_view s, size_t bas, size_t uzunluk) {
  int n = 0;
  for (size_t i = bas; i < bas + uzunluk; ++i) n = n * 10 + (s[i] - '0');
  return n;
}

// A local calendar day as a comparable number (yyyymmdd).
int gunNumarasi(const base::YerelTarih& t) { return t.yil * 10000 + t.ay * 100 + t.gun; }
// "2026-08-01" becomes 20260801. Missing and unreadable dates both give nullopt.
std::optional<int> tarihNumarasi(const std::optional<std::string>& s) {
  if (!s) return std::nullopt;
  const auto t = tarihCoz(*s);
  if (!t) return std::nullopt;
  return gunNumarasi(base::yerelTarih(*t));
}

// Whether a day lies within the event's dates and day set.
bool gunUygun(const ZamanliOlay& o, const base::YerelTarih& gun) {
  // Both end days are included. Without a readable start date no day fits; without a readable end
  // date there is no upper limit.
  const auto bas = tarihNumarasi(o.baslangicTarih);
  if (!bas) return false;
  const int g = gunNumarasi(gun);
  if (g < *bas) return false;
  if (const auto bit = tarihNumarasi(o.bitisTarih); bit && g > *bit) return false;
  return gunSetindeMi(o.gunler, o.gunMaskesi, gun.haftaGunu);
}

int dakikaOf(base::ZamanMs an) {
  const auto t = base::yerelTarih(an);
  return t.saat * 60 + t.dakika;
}

// The start in minutes for choosing and ordering; all-day and unreadable
// times count as −1.
int baslangicAnahtari(const ZamanliOlay& o) {
  // −1 lies below midnight's 0, so even an event starting at 00:00 ranks after an all-day one.
  if (o.tumGun) return -1;
  return o.baslangicSaat ? saatDakikaCoz(*o.baslangicSaat).value_or(-1) : -1;
}

std::string kisaSaat(const std::optional<std::string>& s) { return s ? s->substr(0, std::min<size_t>(5, s->size())) : ""; }

}  // namespace

ZamanliOlay zamanliOlayOku(const Satir& s) {
  ZamanliOlay o;
  o.id = s.metin("id").value_or("");
  o.ad = s.metin("ad").value_or("");
  o.menuId = s.metin("menu_id").value_or("");
  // A missing date becomes "", which tarihCoz rejects, so such an event is never in force.
  o.baslangicTarih = s.metin("baslangic_tarih").value_or("");
  o.bitisTarih = s.metin("bitis_tarih");
  if (o.bitisTarih && o.bitisTarih->empty()) o.bitisTarih.reset();
  o.tumGun = s.sayi("tum_gun").value_or(0) == 1;
  o.baslangicSaat = s.metin("baslangic_saat");
  o.bitisSaat = s.metin("bitis_saat");
  o.gunler = s.metin("gunler").value_or("hergun");
  o.gunMaskesi = s.sayi("gun_maskesi");
  o.aktif = s.sayi("aktif").value_or(1) == 1;
  o.yapilandirmaId = s.metin("yapilandirma_id");
  // An empty profile id must become "none", or olayBuAyarda would compare it with real ids and the
  // default profile would lose the event.
  if (o.yapilandirmaId && o.yapilandirmaId->empty()) o.yapilandirmaId.reset();
  return o;
}

std::vector<ZamanliOlay> zamanliOlaylarOku(const Satirlar& satirlar) {
  std::vector<ZamanliOlay> o;
  o.reserve(satirlar.size());
  for (const auto& s : satirlar) o.push_back(zamanliOlayOku(s));
  return o;
}

bool olayBuAyarda(const ZamanliOlay& o, const ProfilKimligi& profil) {
  return o.yapilandirmaId ? *o.yapilandirmaId == profil.id : profil.varsayilan;
}

std::optional<int> saatDakikaCoz(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && i < 2 && rakam(s[i])) ++i;
  // The length test stands before the indexing it protects. "123:00" fails because the third
  // character is no colon, "1:5" because a minute digit is missing; seconds after the minutes are
  // ignored.
  if (i == 0 || i + 3 > s.size() || s[i] != ':' || !rakam(s[i + 1]) || !rakam(s[i + 2])) return std::nullopt;
  const int saat = sayiAl(s, 0, i), dakika = sayiAl(s, i + 1, 2);
  if (saat > 23 || dakika > 59) return std::nullopt;
  return saat * 60 + dakika;
}

std::optional<base::ZamanMs> tarihCoz(std::string_view s) {
  if (s.size() < 10 || s[4] != '-' || s[7] != '-') return std::nullopt;
  for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (!rakam(s[i])) return std::nullopt;
  return base::yerelZaman(sayiAl(s, 0, 4), sayiAl(s, 5, 2), sayiAl(s, 8, 2));
}

bool gunSetindeMi(std::string_view gunler, std::optional<int64_t> maske, int haftaGunu) {
  // Monday is bit 0, so 31 covers Monday to Friday and 96 (32 + 64) Saturday and Sunday.
  const int64_t bit = int64_t{1} << haftaGunu;
  if (gunler == "hergun") return true;
  if (gunler == "haftaici") return (HAFTAICI_MASKESI & bit) != 0;
  if (gunler == "haftasonu") return (HAFTASONU_MASKESI & bit) != 0;
  if (gunler == "ozel") return (maske.value_or(0) & bit) != 0;
  return false;
}

bool olayAktifMi(const ZamanliOlay& o, base::ZamanMs an) {
  if (!o.aktif || !tarihCoz(o.baslangicTarih)) return false;
  const auto bugun = base::yerelTarih(an);
  // All-day events leave here, before their times are looked at.
  if (o.tumGun) return gunUygun(o, bugun);
  const auto bas = o.baslangicSaat ? saatDakikaCoz(*o.baslangicSaat) : std::nullopt;
  const auto bit = o.bitisSaat ? saatDakikaCoz(*o.bitisSaat) : std::nullopt;
  if (!bas || !bit) return false;
  const int m = bugun.saat * 60 + bugun.dakika;
  // For 22:00–02:00 the values are 1320 and 120, so 01:30 (90) is inside by the second half of the
  // test. The end minute is excluded, and equal times give an empty window.
  const bool asar = *bas > *bit;
  const bool icinde = asar ? (m >= *bas || m < *bit) : (*bas <= m && m < *bit);
  if (!icinde) return false;
  // The part after midnight belongs to the evening that started it.
  const auto gun = asar && m < *bit ? base::yerelTarih(base::yerelZaman(bugun.yil, bugun.ay, bugun.gun - 1)) : bugun;
  // Dates and weekday are judged on the evening the window opened: a weekend event still runs on
  // Monday at 01:30. On the first of a month the day passed above is 0, so yerelZaman has to roll
  // back into the previous month.
  return gunUygun(o, gun);
}

const ZamanliOlay* aktifOlaySec(const std::vector<ZamanliOlay>& olaylar, base::ZamanMs an) {
  const ZamanliOlay* secilen = nullptr;
  for (const auto& o : olaylar) {
    if (!olayAktifMi(o, an)) continue;
    if (!secilen) {
      secilen = &o;
      continue;
    }
    const int a = baslangicAnahtari(o), b = baslangicAnahtari(*secilen);
    // Only a strictly better event replaces the chosen one, which keeps the first of equals.
    if (a > b || (a == b && base::trKarsilastir(o.ad, secilen->ad) > 0)) secilen = &o;
  }
  return secilen;
}

std::string_view olayDurumEtiketi(OlayDurumu d) {
  switch (d) {
    case OlayDurumu::aktif: return "Şu an aktif";
    case OlayDurumu::bitti: return "Bitti";
    case OlayDurumu::baslamadi: break;
  }
  return "Başlamadı";
}

OlayDurumu olayDurumu(const ZamanliOlay& o, base::ZamanMs an) {
  if (olayAktifMi(o, an)) return OlayDurumu::aktif;
  if (o.tumGun) return OlayDurumu::baslamadi;
  const auto bas = o.baslangicSaat ? saatDakikaCoz(*o.baslangicSaat) : std::nullopt;
  const auto bit = o.bitisSaat ? saatDakikaCoz(*o.bitisSaat) : std::nullopt;
  if (!bas || !bit) return OlayDurumu::baslamadi;
  // Only a window within one day can be over. One that crosses midnight counts as not started once
  // its morning part ends, since the evening is still to come.
  if (*bas <= *bit && dakikaOf(an) >= *bit) return OlayDurumu::bitti;
  return OlayDurumu::baslamadi;
}

bool bugunGecerliMi(const ZamanliOlay& o, base::ZamanMs an) { return gunUygun(o, base::yerelTarih(an)); }

std::vector<BugunkuOlay> bugunkuOlaylar(const std::vector<ZamanliOlay>& olaylar, base::ZamanMs an) {
  std::vector<BugunkuOlay> o;
  for (const auto& e : olaylar) {
    if (!e.aktif) continue;
    const bool simdi = olayAktifMi(e, an);
    // The first test keeps an event that began last evening although today is not one of its days.
    if (!simdi && !bugunGecerliMi(e, an)) continue;
    o.push_back({&e, simdi ? OlayDurumu::aktif : olayDurumu(e, an)});
  }
  // Stable, so events with equal start and name keep the order of the input.
  std::stable_sort(o.begin(), o.end(), [](const BugunkuOlay& a, const BugunkuOlay& b) {
    const int x = baslangicAnahtari(*a.olay), y = baslangicAnahtari(*b.olay);
    if (x != y) return x < y;
    return base::trKarsilastir(a.olay->ad, b.olay->ad) < 0;
  });
  return o;
}

std::string gunSetiEtiketi(const ZamanliOlay& o) {
  if (o.gunler == "hergun") return "Her gün";
  if (o.gunler == "haftaici") return "Hafta içi";
  if (o.gunler == "haftasonu") return "Hafta sonu";
  if (o.gunler != "ozel") return "—";
  std::string s;
  // Only the seven weekday bits are read; higher ones have no effect.
  for (int g = 0; g < 7; ++g)
    if ((o.gunMaskesi.value_or(0) >> g) & 1) s += (s.empty() ? "" : ", ") + std::string(HAFTA_GUNLERI[g]);
  return s.empty() ? "—" : s;
}

std::string saatAraligiEtiketi(const ZamanliOlay& o) {
  if (o.tumGun) return "Tüm gün";
  return kisaSaat(o.baslangicSaat) + " – " + kisaSaat(o.bitisSaat);
}

bool geceYarisiniAsar(std::string_view baslangic, std::string_view bitis) {
  const auto a = saatDakikaCoz(baslangic), b = saatDakikaCoz(bitis);
  return a && b && *a > *b;
}

}  // namespace tabvela::data::menu
