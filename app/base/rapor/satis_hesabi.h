// The sales maths every report shares, so that the dashboard, the sales
// performance, the breakdown and the hourly report add up the same way:
// the period summary of closed bills, the comparison window, the change
// percentage and its wording, and the axes of the charts. Pure; money is
// kuruş, rounded only through base::yuvarla (halves toward +∞).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/base/saat.h"

namespace tabvela::rapor {

// A closed bill as the report procedures return it.
struct SatisTabvelasi {
  std::string id;
  double brut = 0;                // live lines before the bill discount, VAT included
  std::string iskontoTip;         // 'yuzde', 'tutar' or empty
  double iskontoDeger = 0;
  int64_t ikram = 0;              // complimentary value
  std::optional<int64_t> kisiSayisi;
  std::optional<std::string> iadeOf;  // set on refund bills: not a sale
  std::optional<base::ZamanMs> kapandi;     // close instant
  std::string tip;                    // channel; empty counts as 'masa'
  std::string acanUser, acanAd;
  bool operator==(const SatisTabvelasi&) const = default;
};

struct KdvSatiri {
  double oran = 0;  // percent
  double brut = 0;  // sold at that rate, VAT included
  bool operator==(const KdvSatiri&) const = default;
};

struct DonemOzeti {
  int64_t brutSatis = 0, ikram = 0, indirim = 0, vergi = 0, tutar = 0, netSatis = 0;
  int64_t tabvela = 0, kisi = 0, kisiliTabvela = 0, kisisizTabvela = 0, tabvelaOrt = 0, kisiOrt = 0;
  bool operator==(const DonemOzeti&) const = default;
};

std::vector<SatisTabvelasi> satisTabvelalari(const std::vector<SatisTabvelasi>& t);
// One bill's discount and turnover (refund or not): gross rounded, the
// discount capped to [0, gross].
struct TabvelaTutari {
  int64_t brut = 0, indirim = 0, tutar = 0;
};
TabvelaTutari tabvelaTutari(const SatisTabvelasi& t);
// `base` when given is the turnover plus discount the VAT rows belong to
// (a caller that filters bills passes the unfiltered figure).
DonemOzeti donemOzeti(const std::vector<SatisTabvelasi>& tabvelalar, const std::vector<KdvSatiri>& kdv = {},
                      std::optional<int64_t> taban = std::nullopt);

// ---- comparison ----------------------------------------------------------

struct Pencere {
  base::ZamanMs bas = 0, bit = 0;  // half-open
  std::string etiket;
  bool operator==(const Pencere&) const = default;
};
// 'gecenYil': both bounds one calendar year back ("Geçen yıl"); 'yok':
// none; any other kind: the window of the same length ending at the start
// ("Önceki dönem").
std::optional<Pencere> karsilastirmaAraligi(const Pencere& aralik, std::string_view tur);
std::string_view karsilastirmaAdi(std::string_view tur);

std::optional<double> yuzdeDegisim(double simdiki, double onceki);
// "—", or an arrow, a blank, "%" and |change| with one decimal and a comma.
std::string degisimMetni(std::optional<double> degisim);
// 'iyi', 'kotu' or 'notr'; under 'artiIyi' rising is good, else falling.
std::string degisimYonu(std::optional<double> degisim, std::string_view mod = "artiIyi");
// |x| with one decimal and a decimal comma, rounding the double's exact
// binary value half up (0.05 → "0,1", 0.15 → "0,1", 0.25 → "0,3").
std::string birOndalik(double x);

std::string_view odemeYontemAdi(std::string_view yontem);

// ---- chart axes ----------------------------------------------------------

// Bar chart: the five labels from the ceiling down to 0, whole lira, and a
// bar's height in px (at least 2 for a value above 0).
std::vector<std::string> barEksenEtiketleri(double tavan);
double barYuksekligi(double deger, double tavan, double yukseklik);
// Line chart: a round step (1, 2, 2.5, 5 or 10 times a power of ten) so
// four steps hold the largest value; labels at 4 … 0 steps, whole lira.
struct CizgiEkseni {
  double adim = 0, ust = 0;
  std::vector<std::string> etiketler;
};
CizgiEkseni cizgiEkseni(double enBuyuk);
std::string liraMetni(double kurus);  // "1.235 ₺": whole lira, halves up

// The day buckets of a flow chart: a dual series trimmed to the span from
// the first to the last bucket with a value in either.
struct IkiliSeri {
  std::vector<std::string> etiketler;
  std::vector<double> a, b;
};
IkiliSeri kirp(IkiliSeri s);

// The dashboard's ranges: 'bugun', 'dun', 'hafta', 'ay', 'yil' (anything
// else as 'bugun'). A range runs to its period's end (nothing closes in the
// future, so that is "until now"); the comparison of a running period
// covers the same elapsed span of its own period (today until this hour of
// the same weekday last week, this month until the same day and hour of
// last month, capped at its end), a past day the whole day a week before.
struct PanoAraligi {
  Pencere aralik, karsi;
  std::string kovaTuru = "saat";  // 'saat' (24), 'gun' (kovaSayisi), 'ay' (12)
  int kovaSayisi = 24;
};
PanoAraligi panoAraligi(std::string_view key, base::ZamanMs simdi);
// Each sales bill's turnover in its bucket: local close hour, local close
// month, or whole days since the window's start; others are dropped.
std::vector<double> akisKovalari(const std::vector<SatisTabvelasi>& t, const Pencere& p, std::string_view kovaTuru,
                                 int kovaSayisi);

}  // namespace tabvela::rapor
