// Dated VAT changes of a tax profile as the tax page shows and checks them:
// days are local calendar days "YYYY-MM-DD", the end day is included, and the
// rate in force on a day is the sale resolver's (profilOranlariCoz).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/data/satis_cozum.h"

namespace tabvela::data::katalog {

// The day `n` days after `gun` (before it when negative); "" when `gun` is no date.
std::string gunKaydir(const std::string& gun, int n);
// The same day of the next month, held at that month's last day ("2026-01-31" → "2026-02-28").
std::string birAySonra(const std::string& gun);
// "YYYY-MM-DD" (or a longer ISO text) as "dd.mm.yyyy"; the text itself when it is no date.
std::string gunGoster(const std::string& gun);
// A typed day "GG.AA.YYYY" (or "YYYY-MM-DD") as "YYYY-MM-DD"; "" when it names no calendar day.
std::string gunCoz(const std::string& metin);

// What the form of a new dated change lacks ("" when fine): an end on or
// before the start, and the legal basis.
struct KuralHatalari {
  std::string baslangic, bitis, kaynak;
  bool var() const { return !baslangic.empty() || !bitis.empty() || !kaynak.empty(); }
  bool operator==(const KuralHatalari&) const = default;
};
KuralHatalari vergiKuraliHatalari(const std::string& baslangic, const std::optional<std::string>& bitis,
                                  const std::string& kaynak);

// The profile's earliest dated change that starts after `gun`.
std::optional<VergiKuraliSatiri> yaklasanDegisiklik(const std::string& profilId, const std::vector<VergiKuraliSatiri>& kurallar,
                                                    const std::string& gun);
// The dated change that gives the profile its rate on `gun`, by the
// resolver's order (lowest `sira`, then the later start); none when the
// profile's own rate or an undated rule applies.
std::optional<VergiKuraliSatiri> gecerliTarihliKural(const std::string& profilId, const std::vector<VergiKuraliSatiri>& kurallar,
                                                     const std::string& gun);

// A rate's name as the tax page shows it: as it is when it already carries
// "%{oran}", else "{ad} (%{oran})".
std::string oranEtiketi(const std::string& ad, int64_t oran);

// A rate code as stored: trimmed, upper case.
std::string oranKodu(const std::string& kod);
// "Kod gerekli" / "Bu kod kullanılıyor" (codes compared in upper case) / "".
std::string oranKoduHatasi(const std::string& kod, const std::vector<std::string>& mevcutKodlar);
// One to three digits, 0 to 100: the rate, else none.
std::optional<int64_t> oranYuzdesi(const std::string& metin);

}  // namespace tabvela::data::katalog
