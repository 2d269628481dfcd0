// Kitchen-ticket planning: which print jobs the send batches of the last
// half hour call for, given the jobs that already exist. Pure: the caller
// reads the rows and applies the steps in one transaction.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/base/saat.h"

namespace tabvela::data::mutfak {

// How long a ticket waits for more sends to the same bill and centre.
struct PlanAyari {
  base::ZamanMs sessizMs = 0;  // quiet time after the last send
  base::ZamanMs tavanMs = 0;   // longest wait after the first send
  bool operator==(const PlanAyari&) const = default;
};
// Send gate: every send is its own ticket, ready at once.
inline constexpr PlanAyari KAPILI_AYAR{0, 0};
// Quick service: sends keep joining for 15 s of quiet, 90 s at most.
inline constexpr PlanAyari ANINDA_AYAR{15'000, 90'000};
// 'gonder' → KAPILI_AYAR, anything else → ANINDA_AYAR.
PlanAyari ayarSec(std::string_view servisAkisi);
// Sends older than this are never planned.
inline constexpr base::ZamanMs BASKI_YAS_SINIRI_MS = 1'800'000;

// The lines of one send batch for one bill and centre.
struct GonderimPartisi {
  std::string gonderimId, tabId;
  std::optional<std::string> merkezId;
  base::ZamanMs zaman = 0;  // earliest send time of the group
  std::optional<std::string> orderProfiliId;
};

// What planning needs of a centre.
struct PlanMerkezi {
  std::string id;
  bool tumKalemler = false;
  bool biletSiparis = true;
  std::vector<std::string> kapaliProfiller;
  std::optional<std::string> yazdirmaProfiliId;
};

struct KutuphaneProfili {
  std::string id;
  bool aktif = true;
};
struct KutuphaneBagi {
  std::string profilId, yaziciId;
  int64_t sira = 0;
};
struct KutuphaneYazicisi {
  std::string id;
  bool aktif = true;
};
// Undeleted profiles and printers with every profile–printer row.
struct BaskiKutuphanesi {
  std::vector<KutuphaneProfili> profiller;
  std::vector<KutuphaneBagi> baglar;
  std::vector<KutuphaneYazicisi> yazicilar;
};

// An undeleted, unarchived job with its batches in order.
struct MevcutIs {
  std::string id, tabId;
  std::optional<std::string> merkezId;
  std::string profilId, ilkGonderimId, durum;
  base::ZamanMs acilis = 0;  // time of its first batch
  std::optional<base::ZamanMs> hazirAt;
  std::vector<std::string> partiler;
};

// A ticket being planned: its id is its first batch.
struct Bilet {
  std::string id, anahtar;
  base::ZamanMs acilis = 0, hazir = 0;
  std::vector<std::string> partiler;
  bool operator==(const Bilet&) const = default;
};

// The bill id and the centre id ("-" without one) joined by "|".
std::string biletAnahtari(const GonderimPartisi& p);
bool hazirMi(const Bilet& b, base::ZamanMs t);
// The ticket after the batch: a new one when there is none, the batch comes
// at or after its ready time or belongs elsewhere; unchanged when the batch
// is already on it; else the batch joins and the ready time moves.
Bilet partiEkle(const std::optional<Bilet>& bilet, const GonderimPartisi& p, const PlanAyari& ayar);

// The batches plus, for each centre that takes every line, a copy of the
// earliest group of every send to a bill, unless that send already has a
// group of that centre.
std::vector<GonderimPartisi> tumKalemlereYay(const std::vector<GonderimPartisi>& partiler,
                                             const std::vector<PlanMerkezi>& merkezler);

struct CozulmusBilet {
  std::string profilId;
  std::vector<std::string> yazicilar;  // main first, then backups
};
// The centre's active print profile and its working printers (by order, ties
// by printer id); none when the centre names no existing active profile.
std::optional<CozulmusBilet> biletiCoz(const PlanMerkezi& merkez, const BaskiKutuphanesi& kutuphane);

struct PlanAdimi {
  enum class Tur { Yeni, Ekle };
  Tur tur = Tur::Yeni;
  // Yeni: the ticket with its batches, profile, centre and bill.
  Bilet bilet;
  std::string profilId, tabId;
  std::optional<std::string> merkezId;
  // Ekle: the job (its id or its first batch), the batch and the new ready time.
  std::string isId, partiId;
  base::ZamanMs yeniHazir = 0;
  bool operator==(const PlanAdimi&) const = default;
};

std::vector<PlanAdimi> baskiPlani(const std::vector<GonderimPartisi>& partiler,
                                  const std::vector<PlanMerkezi>& merkezler, const BaskiKutuphanesi& kutuphane,
                                  const std::vector<MevcutIs>& isler, const PlanAyari& ayar, base::ZamanMs simdi);

}  // namespace tabvela::data::mutfak
