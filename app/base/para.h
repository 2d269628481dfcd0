// Money: every amount is an integer number of kuruş (1/100 lira). One way of
// writing, reading and splitting amounts for the whole app.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tabvela::base {

struct ParaBicim {
  bool kurussuz = false;  // whole lira, no decimals
};

// "1.234,50 ₺"; negative amounts get "-". The double overload rounds to a
// whole kuruş (halves toward positive infinity) and writes "0,00 ₺" for a
// value that is not finite.
std::string formatKurus(int64_t kurus, ParaBicim bicim = {});
std::string formatKurus(double kurus, ParaBicim bicim = {});

// Typed text ("1.234,5", "12.5", "12 345,67") to kuruş; 0 for anything
// invalid, signs included.
int64_t parseTLtoKurus(std::string_view metin);
// True when the text passes parseTLtoKurus's validity test.
bool paraGecerli(std::string_view metin);
// Filter for a money input while typing: digits, "." and "," only, at most
// two digits after the first ",".
std::string paraMetni(std::string_view metin);
// Text to pre-fill an input: 1200 → "12", 1250 → "12,50", -150 → "-1,50".
std::string kurusToInput(int64_t kurus);

// The one rounding of money: halves toward positive infinity
// (floor(x + 0.5)); a value that is not finite rounds to 0.
int64_t yuvarla(double x);

// Gross less a discount of kind "yuzde" (percent) or "tutar" (amount), never
// below 0; a negative gross (a refund line) is returned unchanged.
int64_t netKurus(double brut, std::string_view tur, double deger);

// Splits total over the parts in proportion to weights by largest remainder
// (ties to the lower index); non-positive or non-finite weights count as 0,
// all-zero weights split equally. The parts always add up to the total.
std::vector<int64_t> comboPaylariDagit(int64_t toplam, const std::vector<double>& agirliklar);

// Amount for a CSV cell: "1234,56" (no grouping, no currency sign).
std::string tlMetin(int64_t kurus);

}  // namespace tabvela::base
