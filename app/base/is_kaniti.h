// The work behind the bot check: the server hands out a challenge and a
// difficulty; a token is "<challenge>.<nonce>" (nonce in decimal) whose
// SHA-256 starts with at least `zorluk` zero bits.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/base/sha256.h"

namespace tabvela::base {

int onculSifirBit(const Ozet& o);
std::string isKanitiJetonu(std::string_view challenge, std::uint64_t nonce);
bool isKanitiTutar(std::string_view jeton, int zorluk);
// The first nonce in [bas, bas + adet) that makes a good token, else none;
// a caller that must stay responsive searches in slices.
std::optional<std::uint64_t> isKanitiAra(std::string_view challenge, int zorluk, std::uint64_t bas,
                                         std::uint64_t adet);

}  // namespace tabvela::base
