// Courses: lines grouped into courses the kitchen prepares one after
// another. A line's course is `servis_sira` (0: none), its fire time
// `hazirla_at`. The bill screen, the kitchen display, the product editor and
// the orders board share these rules.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tabvela::data {

inline constexpr int64_t SIRASIZ = 0;
inline constexpr int64_t MAX_SIRA = 9;

// "Sırasız" for none or 0, else "{n}. sıra".
std::string siraAdi(std::optional<int64_t> n);
// 1..m with m = floor(n) clamped to 0..9.
std::vector<int64_t> siraNolari(double n);

// What the course functions read of a line.
struct SiraKalemi {
  bool gonderildi = false;  // has a send time
  bool hazirlandi = false;  // has a fire time
  std::string durum;
};
enum class SiraDurumu { Gonderilmedi, Sirada, Mutfakta, Hazir };
// Of one course's lines: none, or any unsent → not sent; all 'hazir' or
// 'teslim' → ready; any fired → in the kitchen; else waiting.
SiraDurumu siraDurumu(const std::vector<SiraKalemi>& kalemler);
// A course other than 0 with lines, waiting to be fired.
bool hazirlanabilir(int64_t sira, const std::vector<SiraKalemi>& kalemler);
// The lowest course above 0 and below `sira` that is still waiting.
std::optional<int64_t> atlananSira(int64_t sira, const std::map<int64_t, std::vector<SiraKalemi>>& siralar);

}  // namespace tabvela::data
