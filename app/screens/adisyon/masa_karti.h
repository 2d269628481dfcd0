// The table overview's cards: the state of each table (first rule that
// applies wins), the texts a card shows for it, its time text, and the area
// tabs and card widths of the overview.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/base/saat.h"

namespace tabvela::screens::adisyon {

enum class MasaDurumu { Bos, Kilitli, Kritik, Taslak, Sessiz, Kismi, Hazir, AcikSiparis };

// Minutes of inactivity after which a bill is quiet (yellow) and critical
// (red); switched off, neither ever applies.
struct HareketsizEsikleri {
  std::optional<int64_t> sari = 40, kirmizi = 80;
  static HareketsizEsikleri kapali() { return {std::nullopt, std::nullopt}; }
};

// A table's open bill, as the open-bills read gives it.
struct AcikMasa {
  std::optional<std::string> acanUser;
  std::string acildiAt;                  // UTC text
  std::optional<std::string> sonKalemAt;  // the last live line
  int64_t gonderilmemis = 0;             // unsent lines under a send gate
  int64_t hazir = 0;                     // lines in state 'hazir'
  int64_t brut = 0, iskonto = 0, odenen = 0;
  int64_t net() const;
  int64_t kalan() const;
};

struct MasaKartGirdisi {
  std::optional<AcikMasa> acik;  // none: a free table
  std::string benimId;           // the signed-in member
  bool tumMasalariGor = false;   // `tum_masalar_gor`
  HareketsizEsikleri esik;
};

// Minutes since the bill's last action: its last live line, else its opening.
int64_t sessizDakika(const AcikMasa& m, base::ZamanMs simdi);
MasaDurumu masaDurumu(const MasaKartGirdisi& g, base::ZamanMs simdi);

// The strip text of a state ("Kilitli", "Kritik Süre", "Kaydedilmedi",
// "Hareketsiz", "Kısmi Ödendi", "Mutfak Hazır"; empty for the others) and the
// compact card's badge ("Kritik", "Kaydedilmedi", "Hareketsiz", "Kısmi", "Hazır"):
// unsent lines read the same on a phone as on the desktop and on the bill.
std::string seritMetni(MasaDurumu d);
std::string kompaktRozet(MasaDurumu d);

// An age in minutes: "{m}dk", "{h}sa", "{d}g", "7g+".
std::string yasEtiketi(int64_t dakika);
// The target chooser's form of an age: "{m} dk", "{h} sa", "{d} g" up to
// seven days, "7g+" beyond.
std::string dakikaEtiketi(int64_t dakika);
// The card's time text: for a critical or quiet bill the minutes of
// inactivity ("{m}dk" below 120, else the age), for the other open states the
// age since opening; empty for free and locked tables.
std::string masaSureMetni(MasaDurumu d, const AcikMasa& m, base::ZamanMs simdi);

// A free table's texts: "Masa Müsait" with "Servise Hazır", or "VIP Hazır"
// from a capacity of 8.
struct BosMasaMetni {
  std::string baslik, alt;
  bool vip = false;
};
BosMasaMetni bosMasaMetni(std::optional<int64_t> kapasite);

// Card width for the content width: three columns below 600, else up to five.
struct KartOlcusu {
  int sutun = 3;
  int genislik = 92;
};
KartOlcusu kartOlcusu(int icerikGenisligi);

// The area tabs: at most five; a selected area beyond the first five takes
// the fifth tab. `fazla` areas more are reached through "+{n} Alan Daha".
struct AlanSekmeleri {
  std::vector<size_t> gorunen;  // indexes of the areas shown as tabs
  size_t fazla = 0;
};
AlanSekmeleri alanSekmeleri(size_t alanSayisi, std::optional<size_t> secili);

}  // namespace tabvela::screens::adisyon
