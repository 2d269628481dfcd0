// The tax page's data in the form its parts use: profiles with their rate
// today, rates, dated changes with their rate resolved, and which groups
// bind each profile.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/data/satis_cozum.h"
#include "app/data/yerel/deger.h"

namespace tabvela::screens::muhasebe {

struct VergiOrani {
  std::string id, kod, ad, hesapKodu;
  int64_t oran = 0;
};
struct VergiKurali {
  std::string id, profilId, oranId, kaynak;
  std::optional<std::string> baslangic, bitis;
  int64_t sira = 0, oran = 0;
};
struct VergiProfili {
  std::string id, ad, aciklama;
  int64_t oran = 0;     // its own
  int64_t bugun = 0;    // in force today
  std::vector<std::string> gruplar;  // names of the groups bound to it
};
struct VergiVerisi {
  std::string bugun;  // "YYYY-MM-DD"
  std::vector<VergiProfili> profiller;
  std::vector<VergiOrani> oranlar;
  std::vector<VergiKurali> kurallar;
  std::vector<data::VergiKuraliSatiri> kuralSatirlari() const;
  std::vector<VergiKurali> profilKurallari(const std::string& profilId) const;
  const VergiOrani* oran(const std::string& id) const;
};
VergiVerisi vergiVerisi(const data::Satirlar& profiller, const data::Satirlar& oranlar, const data::Satirlar& kurallar,
                        const data::Satirlar& gruplar, const std::string& bugun);

}  // namespace tabvela::screens::muhasebe
