// The floor list editor's rules on names and counts: a table name compared
// as the backend compares it (trimmed, Turkish lower case, among the live
// tables of one area), the names a bulk add makes and skips, and its preview.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tabvela::data::salon {

// The comparison key of a table name.
std::string masaAdAnahtari(std::string_view ad);

struct MasaOzeti {
  std::string id, ad;
  std::optional<std::string> alanId;  // none: "Bölgesiz"
};
// Whether another table (not `haricId`) of the area already has the name.
bool adKullanimda(const std::vector<MasaOzeti>& masalar, const std::optional<std::string>& alanId,
                  std::string_view ad, std::string_view haricId = {});

// The bulk-add form as typed; the numbers as digits (empty or unreadable
// start → 1, count clamped to 0–100).
struct TopluEkleme {
  std::string onek = "Masa";
  std::string baslangic = "1";
  std::string adet = "10";
};
struct TopluPlan {
  std::vector<std::string> eklenecek;  // in order
  int64_t atlanan = 0;                  // names already used in the area
};
inline constexpr int64_t TOPLU_EN_COK = 100;
TopluPlan topluPlan(const TopluEkleme& f, const std::vector<MasaOzeti>& masalar, const std::optional<std::string>& alanId);

// "{n} masa eklenecek" or "Eklenecek masa yok"; the names ("a, b, c" or
// "a, b, c … z"); the skip line, empty when none is skipped.
struct TopluOnizleme {
  std::string baslik, adlar, atlanan;
};
TopluOnizleme topluOnizleme(const TopluPlan& p);

// A digits-only field of at most three digits, as typed.
std::string ucHane(std::string_view yazilan);

}  // namespace tabvela::data::salon
