// The sales period screen's sums: its time window and heading, who collected
// what (cash, card, other, uncollected), the tip and declared-tip figures and
// the CSV rows. Amounts are kuruş; times are the stored UTC text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/base/csv.h"
#include "app/base/saat.h"

namespace tabvela::screens::vardiya {

// The open period as the screen shows it.
struct Donem {
  std::string id;
  int64_t siraNo = 0;
  std::string acildiAt;
  bool operator==(const Donem&) const = default;
};

// Start and end as "YYYY-MM-DD HH:MM:SS" UTC: the period's opening (to the
// second) up to now, or without a period today's local midnights.
struct Pencere {
  std::string baslangic, bitis;
  bool operator==(const Pencere&) const = default;
};
Pencere pencere(const std::optional<Donem>& donem, base::ZamanMs simdi);

int64_t gecenDakika(const Pencere& p);
std::string sureMetni(int64_t dakika);  // "8s 0dk" from an hour on, else "42 dk"
// "Satış dönemi #3 · 18:00 → şimdi · 8s 0dk", or the no-period line.
std::string baslikSatiri(const std::optional<Donem>& donem, const Pencere& p);

// One row of the collections procedure.
struct SatisSatiri {
  std::optional<std::string> alanUser, ad;
  std::string yontem;
  int64_t toplam = 0, adet = 0;
};
struct Kisi {
  std::string anahtar;  // the user, "_yok" for payments without one
  std::string ad;
  int64_t nakit = 0, kart = 0, diger = 0, odenmez = 0, adet = 0;
  int64_t tahsilat() const { return nakit + kart + diger; }
  bool operator==(const Kisi&) const = default;
};
struct Dokum {
  std::vector<Kisi> kisiler;  // largest collection first, ties in order of appearance
  Kisi toplam;
  bool digerGoster() const { return toplam.diger > 0; }
  bool odenmezGoster() const { return toplam.odenmez > 0; }
};
Dokum tahsilatDokumu(const std::vector<SatisSatiri>& satirlar);

struct BahsisSatiri {
  std::string yontem;
  int64_t toplam = 0;
};
int64_t bahsisToplami(const std::vector<BahsisSatiri>& satirlar);
// "Nakit 15,00 ₺ · Kart 5,00 ₺": sums per method, zeros dropped.
std::string bahsisDagilimi(const std::vector<BahsisSatiri>& satirlar);

struct MesaiOlayi {
  std::string tip;
  std::optional<int64_t> beyanBahsis;
};
// The tips declared at clock-out; none when no clock-out declared one.
std::optional<int64_t> beyanToplami(const std::vector<MesaiOlayi>& olaylar);

std::vector<base::CsvSatir> csvSatirlari(const std::string& baslik, const Dokum& d);

}  // namespace tabvela::screens::vardiya
