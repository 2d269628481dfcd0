/*
 * Turns closed bills and VAT rows into a period's summary, and supplies the windows, labels and
 * axes that show it beside an earlier period. One bill's discount and turnover are settled in
 * tabvelaTutari, and both the summary and the flow buckets add up its results, so charts and
 * totals round alike. The functions keep no state and read no clock: panoAraligi takes the current
 * instant from its caller, and the window, bucket kind and count it returns are what akisKovalari
 * needs as arguments.
 */
#include "app/base/rapor/satis_hesabi.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/base/para.h"
#include "app/base/tarih.h"

namespace tabvela::rapor {

using base::yuvarla;

std::vector<SatisTabvelasi> satisTabvelalari(const std::vector<SatisTabvelasi>& t) {
  std::vector<SatisTabvelasi> o;
  for (const auto& x : t)
    if (!x.iadeOf) o.push_back(x);
  return o;
}

TabvelaTutari tabvelaTutari(const SatisTabvelasi& t) {
  TabvelaTutari o;
  o.brut = yuvarla(t.brut);
  int64_t d = 0;
  // The percentage applies to the unrounded gross and is rounded once: 10 % of 1005 is 100.5, so
  // the discount is 101.
  if (t.iskontoTip == "yuzde") d = yuvarla(t.brut * t.iskontoDeger / 100);
  else if (t.iskontoTip == "tutar") d = yuvarla(t.iskontoDeger);
  // A negative gross makes the cap 0, so such a bill ends with no discount and, through the floor
  // below, no turnover.
  o.indirim = std::min(std::max<int64_t>(0, o.brut), d);
  if (o.indirim < 0) o.indirim = 0;
  o.tutar = std::max<int64_t>(0, o.brut - o.indirim);
  return o;
}

DonemOzeti donemOzeti(const std::vector<SatisTabvelasi>& tabvelalar, const std::vector<KdvSatiri>& kdv,
                      std::optional<int64_t> taban) {
  DonemOzeti o;
  int64_t kisiliCiro = 0;
  for (const auto& t : tabvelalar) {
    if (t.iadeOf) continue;
    const auto v = tabvelaTutari(t);
    o.tutar += v.tutar;
    o.indirim += v.indirim;
    o.ikram += t.ikram;
    ++o.tabvela;
    // Turnover of bills with guests is summed apart, because dividing the full turnover by the
    // guests would inflate the average per guest. An empty or zero count puts the bill among those
    // without guests.
    if (t.kisiSayisi && *t.kisiSayisi > 0) {
      o.kisi += *t.kisiSayisi;
      ++o.kisiliTabvela;
      kisiliCiro += v.tutar;
    }
  }
  o.brutSatis = o.tutar + o.indirim + o.ikram;
  double vergiBrut = 0;
  // VAT is contained in the gross: 11000 at 10 % is 10000 net, so 1000 is tax. The net is rounded
  // per rate before subtracting.
  for (const auto& k : kdv) vergiBrut += k.brut - static_cast<double>(yuvarla(k.brut / (1 + k.oran / 100)));
  const int64_t b = taban.value_or(o.tutar + o.indirim);
  // The VAT rows are before bill discounts, so the tax is scaled by turnover over base: 1000 ×
  // 9000 / 10000 = 900. A base of 0 gives no tax instead of a division by zero.
  o.vergi = b > 0 ? yuvarla(vergiBrut * static_cast<double>(o.tutar) / static_cast<double>(b)) : 0;
  o.netSatis = o.tutar - o.vergi;
  o.kisisizTabvela = o.tabvela - o.kisiliTabvela;
  o.tabvelaOrt = o.tabvela ? yuvarla(static_cast<double>(o.tutar) / static_cast<double>(o.tabvela)) : 0;
  o.kisiOrt = o.kisi ? yuvarla(static_cast<double>(kisiliCiro) / static_cast<double>(o.kisi)) : 0;
  return o;
}

std::optional<Pencere> karsilastirmaAraligi(const Pencere& a, std::string_view tur) {
  if (tur == "yok") return std::nullopt;
  if (tur == "gecenYil") {
    // Calendar fields reach down to the minute only, so the seconds and milliseconds are taken as
    // a remainder and added back after the year is changed.
    auto geri = [](base::ZamanMs t) {
      const auto y = base::yerelTarih(t);
      return base::yerelZaman(y.yil - 1, y.ay, y.gun, y.saat, y.dakika) +
             (t - base::yerelZaman(y.yil, y.ay, y.gun, y.saat, y.dakika));
    };
    return Pencere{geri(a.bas), geri(a.bit), "Geçen yıl"};
  }
  return Pencere{a.bas - (a.bit - a.bas), a.bas, "Önceki dönem"};
}

std::string_view karsilastirmaAdi(std::string_view tur) {
  if (tur == "oncekiDonem") return "Önceki dönem";
  if (tur == "gecenYil") return "Geçen yılın aynı dönemi";
  return "Karşılaştırma yok";
}

std::optional<double> yuzdeDegisim(double simdiki, double onceki) {
  if (onceki == 0) return std::nullopt;
  // Dividing by the absolute value keeps the sign tied to the direction: from -100 to 50 is +150,
  // not -150.
  return (simdiki - onceki) / std::fabs(onceki) * 100;
}

std::string birOndalik(double x) {
  x = std::fabs(x);
  if (!std::isfinite(x)) return "0,0";
  // glibc prints a double's exact decimal expansion; the digits after the
  // first decimal decide, so a value just below a half stays below.
  char b[400];
  // The largest double has 309 integer digits; with the point and 60 decimals that is 370
  // characters, which the buffer holds.
  std::snprintf(b, sizeof b, "%.60f", x);
  std::string s = b;
  const auto nokta = s.find('.');
  std::string tam = s.substr(0, nokta);
  int ondalik = s[nokta + 1] - '0';
  if (s[nokta + 2] >= '5') {
    // A carry runs left through the nines: 9.96 turns its 9 into 10, the integer part "9" becomes
    // "0", and a leading 1 gives "10,0".
    if (++ondalik == 10) {
      ondalik = 0;
      int i = static_cast<int>(tam.size()) - 1;
      while (i >= 0 && tam[i] == '9') tam[i--] = '0';
      if (i < 0) tam.insert(tam.begin(), '1');
      else ++tam[i];
    }
  }
  return tam + "," + std::to_string(ondalik);
}

std::string degisimMetni(std::optional<double> d) {
  if (!d) return "—";
  // The arrow follows the unrounded change, so -0.04 reads "▼ %0,0".
  const char* ok = *d > 0 ? "▲" : *d < 0 ? "▼" : "—";
  return std::string(ok) + " %" + birOndalik(*d);
}

std::string degisimYonu(std::optional<double> d, std::string_view mod) {
  if (!d || *d == 0) return "notr";
  const bool artis = *d > 0;
  return artis == (mod == "artiIyi") ? "iyi" : "kotu";
}

std::string_view odemeYontemAdi(std::string_view y) {
  if (y == "nakit") return "Nakit";
  if (y == "kart") return "Kredi kartı";
  if (y == "acik_hesap") return "Veresiye (cari)";
  if (y == "bakiye") return "Bakiye (cari)";
  if (y == "odenmez") return "Ödenmez (tahsil edilmedi)";
  if (y == "havale") return "Havale / EFT";
  // An unknown method comes back as the caller's own view, so the result is valid only as long as
  // that text lives.
  return y;
}

std::string liraMetni(double kurus) {
  return base::formatKurus(yuvarla(kurus / 100) * 100, base::ParaBicim{.kurussuz = true});
}

std::vector<std::string> barEksenEtiketleri(double tavan) {
  std::vector<std::string> o;
  for (double k : {1.0, 0.75, 0.5, 0.25, 0.0}) o.push_back(liraMetni(static_cast<double>(yuvarla(tavan * k))));
  return o;
}

double barYuksekligi(double deger, double tavan, double yukseklik) {
  if (tavan <= 0 || deger <= 0) return 0;
  return std::max(2.0, deger / tavan * yukseklik);
}

CizgiEkseni cizgiEkseni(double enBuyuk) {
  const double m = std::max(enBuyuk, 1.0);
  const double s = m / 4;
  // Raising s to at least 1 keeps the power of ten, and so the step, from falling below 1. For
  // 1700, s is 425 and p is 100; 100, 200 and 250 are too small, so the step is 500 and the top
  // 2000.
  const double p = std::pow(10.0, std::floor(std::log10(std::max(s, 1.0))));
  double adim = p * 10;
  for (double k : {1.0, 2.0, 2.5, 5.0, 10.0})
    if (p * k >= s) {
      adim = p * k;
      break;
    }
  CizgiEkseni o{.adim = adim, .ust = 4 * adim, .etiketler = {}};
  for (int i = 4; i >= 0; --i) o.etiketler.push_back(liraMetni(static_cast<double>(yuvarla(i * adim))));
  return o;
}

IkiliSeri kirp(IkiliSeri s) {
  const size_t n = s.etiketler.size();
  auto dolu = [&](size_t i) { return (i < s.a.size() && s.a[i] != 0) || (i < s.b.size() && s.b[i] != 0); };
  // The value n marks that no filled bucket was found. Labels set the length, and a series shorter
  // than them reads as 0.
  size_t ilk = n, son = 0;
  for (size_t i = 0; i < n; ++i)
    if (dolu(i)) {
      ilk = std::min(ilk, i);
      son = i;
    }
  if (ilk == n) return {};
  IkiliSeri o;
  for (size_t i = ilk; i <= son; ++i) {
    o.etiketler.push_back(s.etiketler[i]);
    o.a.push_back(i < s.a.size() ? s.a[i] : 0);
    o.b.push_back(i < s.b.size() ? s.b[i] : 0);
  }
  return o;
}

PanoAraligi panoAraligi(std::string_view key, base::ZamanMs simdi) {
  const auto y = base::yerelTarih(simdi);
  // Days are counted on the calendar, not in multiples of GUN_MS, so bounds stay at local midnight
  // across a clock change. Day and month numbers outside their range are left to yerelZaman to
  // carry over.
  const auto gun = [&](int fark) { return base::yerelZaman(y.yil, y.ay, y.gun + fark); };
  const auto gecen = [&](base::ZamanMs bas, base::ZamanMs karsiBas, base::ZamanMs karsiSinir) {
    return std::min(karsiBas + (simdi - bas), karsiSinir);
  };
  PanoAraligi o;
  if (key == "dun") {
    o.aralik = {gun(-1), gun(0), "Dün"};
    o.karsi = {gun(-8), gun(-7), "Geçen hafta aynı gün"};
  } else if (key == "hafta") {
    const auto bas = gun(-y.haftaGunu);
    const auto karsiBas = base::yerelZaman(y.yil, y.ay, y.gun - y.haftaGunu - 7);
    o.aralik = {bas, base::yerelZaman(y.yil, y.ay, y.gun - y.haftaGunu + 7), "Bu hafta"};
    o.karsi = {karsiBas, gecen(bas, karsiBas, bas), "Geçen hafta"};
    o.kovaTuru = "gun";
    o.kovaSayisi = 7;
  } else if (key == "ay") {
    const auto bas = base::yerelZaman(y.yil, y.ay, 1), karsiBas = base::yerelZaman(y.yil, y.ay - 1, 1);
    const auto bit = base::yerelZaman(y.yil, y.ay + 1, 1);
    o.aralik = {bas, bit, "Bu ay"};
    // The remainder of the minute restores the seconds that yerelZaman does not take. The cap
    // matters when last month is shorter: without it the comparison would run into the current
    // month.
    o.karsi = {karsiBas, std::min(base::yerelZaman(y.yil, y.ay - 1, y.gun, y.saat, y.dakika) + simdi % 60'000, bas),
               "Geçen ay"};
    o.kovaTuru = "gun";
    // Rounding absorbs a clock change: 31 days less one hour is 30.96 days and still gives 31
    // buckets.
    o.kovaSayisi = std::max<int>(1, static_cast<int>(yuvarla(static_cast<double>(bit - bas) / base::GUN_MS)));
  } else if (key == "yil") {
    const auto bas = base::yerelZaman(y.yil, 1, 1), karsiBas = base::yerelZaman(y.yil - 1, 1, 1);
    o.aralik = {bas, base::yerelZaman(y.yil + 1, 1, 1), "Bu yıl"};
    o.karsi = {karsiBas, std::min(base::yerelZaman(y.yil - 1, y.ay, y.gun, y.saat, y.dakika) + simdi % 60'000, bas),
               "Geçen yıl"};
    o.kovaTuru = "ay";
    o.kovaSayisi = 12;
  } else {
    o.aralik = {gun(0), gun(1), "Bugün"};
    o.karsi = {gun(-7), gecen(gun(0), gun(-7), gun(-6)), "Geçen hafta bugün"};
  }
  return o;
}

std::vector<double> akisKovalari(const std::vector<SatisTabvelasi>& tabvelalar, const Pencere& p,
                                 std::string_view kovaTuru, int kovaSayisi) {
  std::vector<double> o(static_cast<size_t>(std::max(kovaSayisi, 0)), 0.0);
  for (const auto& t : tabvelalar) {
    if (t.iadeOf || !t.kapandi) continue;
    int64_t i;
    // Hour and month buckets do not look at the window, so bills outside it must be left out by
    // the caller.
    if (kovaTuru == "saat") i = base::yerelTarih(*t.kapandi).saat;
    else if (kovaTuru == "ay") i = base::yerelTarih(*t.kapandi).ay - 1;
    else {
      const auto fark = *t.kapandi - p.bas;
      // Negative differences are caught first, since integer division truncates toward zero and
      // would put a bill closed an hour before the window into bucket 0.
      i = fark < 0 ? -1 : fark / base::GUN_MS;
    }
    if (i >= 0 && i < static_cast<int64_t>(o.size())) o[static_cast<size_t>(i)] += static_cast<double>(tabvelaTutari(t).tutar);
  }
  return o;
}

}  // namespace tabvela::rapor
