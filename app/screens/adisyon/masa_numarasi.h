// Finding a table by a typed number. The table overview's number pad and the
// bill screen's keypad shortcut match the first number in a table's name;
// the target chooser's number view matches the last one ("Bahçe 2 - 5" is 2
// to the first and 5 to the second). Equal numbers in several areas narrow
// to one area when that leaves exactly one table.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tabvela::screens::adisyon {

inline constexpr size_t MASA_NO_EN_COK = 4;  // digits a number pad takes

// The first and the last run of digits in a name, as a number.
std::optional<int64_t> ilkSayi(std::string_view ad);
std::optional<int64_t> sonSayi(std::string_view ad);

struct NumaraliMasa {
  std::string id, ad;
  std::optional<std::string> alanId;
};

enum class NumaraSayisi { Yok, Tek, Cok };
struct NumaraSonucu {
  NumaraSayisi sayi = NumaraSayisi::Yok;
  std::vector<const NumaraliMasa*> eslesenler;  // one when Tek
};

enum class HangiSayi { Ilk, Son };
// The tables whose first (or last) number equals the typed digits; several in
// different areas narrow to those of `alan` when exactly one is there.
NumaraSonucu numarayaGore(const std::vector<NumaraliMasa>& masalar, std::string_view yazilan, HangiSayi hangi,
                          const std::optional<std::string>& alan);

// A number pad's key on the typed digits: at most four digits.
std::string masaNoTus(const std::string& yazilan, char rakam);

}  // namespace tabvela::screens::adisyon
