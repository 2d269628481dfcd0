// Which production centre a line belongs to on a kitchen display, and which
// centre a display's stored station choice stands for. Pure.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/data/mutfak/uretim_merkezleri.h"

namespace tabvela::data::mutfak {

inline constexpr const char* TUM_MERKEZLER = "hepsi";
inline constexpr const char* TUM_MERKEZLER_AD = "Tüm istasyonlar";

// The fields of a line that routing reads.
struct YonlendirilenKalem {
  std::optional<std::string> merkezId, kategoriId, istasyon;
};

// An all-items centre takes every line; otherwise a 'kategori' rule of the
// centre names the line's category or an 'istasyon' rule its station.
bool merkezEslesir(const YonlendirilenKalem& k, const UretimMerkezi& m,
                   const std::vector<MerkezKurali>& kurallar);
// The line matches this centre, or no centre at all.
bool merkezSuzgecKosulu(const YonlendirilenKalem& k, const UretimMerkezi& m,
                        const std::vector<UretimMerkezi>& merkezler,
                        const std::vector<MerkezKurali>& kurallar);
// Whether a display set to `secili` (none: all centres) shows the line: an
// all-items centre shows all; a line with a centre shows on that centre; a
// line without one where the rules take it or where no centre does.
bool kdsMerkezindeGorunur(const YonlendirilenKalem& k, const UretimMerkezi* secili,
                          const std::vector<UretimMerkezi>& merkezler,
                          const std::vector<MerkezKurali>& kurallar);

// The centre a stored station choice resolves to: "" or 'hepsi' → none; a
// centre id → it; 'mutfak' or 'bar' → the centre with that station rule;
// anything else (a deleted centre) → none.
const UretimMerkezi* merkeziCoz(std::string_view secim, const std::vector<UretimMerkezi>& merkezler,
                                       const std::vector<MerkezKurali>& kurallar);

bool istasyonKuraliVar(const std::vector<MerkezKurali>& kurallar);

// Colours: 'sari', 'mavi', 'yesil'; their names, "Nötr" for none.
inline const std::vector<std::string> MERKEZ_RENKLERI = {"sari", "mavi", "yesil"};
std::string merkezRenkAdi(const std::optional<std::string>& renk);

}  // namespace tabvela::data::mutfak
