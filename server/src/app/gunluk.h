// Structured log lines (one JSON object per line on standard error). Callers
// pass only fields that are safe to log: never passwords, tokens or keys.
#pragma once

#include <initializer_list>
#include <string_view>
#include <utility>

namespace tabvela::sunucu {

using GunlukAlani = std::pair<std::string_view, std::string_view>;

void gunluk(std::string_view seviye, std::string_view olay, std::initializer_list<GunlukAlani> alanlar = {});

}  // namespace tabvela::sunucu
