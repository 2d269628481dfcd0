// Discount arithmetic in integer kuruş: what a discount is worth on a base,
// the member's ceiling, and how one discount is spread over lines.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tabvela::data::adisyon {

// round(pay / payda), halves away from zero; payda > 0.
int64_t yuvarlaBol(int64_t pay, int64_t payda);

// A discount of kind 'yuzde' (value in percent) is worth round(B × v / 100)
// on a base B; any other kind is worth its value in kuruş.
int64_t indirimDegeri(int64_t taban, const std::string& tip, int64_t deger);

// The member's ceiling in percent; none counts as 100.
int64_t iskontoTavani(std::optional<int64_t> iskontoLimitYuzde);
// A discount is refused when it is worth more than round(B × ceiling / 100).
bool tavaniAsar(int64_t taban, const std::string& tip, int64_t deger, std::optional<int64_t> iskontoLimitYuzde);

// Each line's share of one discount over line amounts (unit price ×
// quantity): a percent gives each line round(amount × v / 100); an amount S
// (capped to 0..T, T the sum of the positive amounts) is shared in
// proportion, the last line taking what is left so the shares add up to S.
// Every share is kept between 0 and its line's amount.
std::vector<int64_t> kalemIndirimDagit(const std::vector<int64_t>& tutarlar, const std::string& tip, int64_t deger);

}  // namespace tabvela::data::adisyon
