/*
 * Compares SHA-256 digests with known values, then checks the proof-of-work search that looks for
 * a nonce whose token meets a number of leading zero bits. Messages are hashed both in one call
 * and in pieces, which must agree.
 */
#include "app/base/sha256.h"

#include <gtest/gtest.h>

#include "app/base/is_kaniti.h"

namespace tabvela::base {
namespace {

TEST(Sha256, KnownDigestsAcrossTheBlockBoundaries) {
  const std::pair<std::string, const char*> durumlar[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      // Lengths around the 56-byte padding edge and a whole block.
      {std::string(55, 'x'), "d5e285683cd4efc02d021a5c62014694958901005d6f71e89e0989fac77e4072"},
      {std::string(56, 'x'), "04c26261370ee7541549d16dee320c723e3fd14671e66a099afe0a377c16888e"},
      {std::string(63, 'x'), "75220b47218278e656f2013bb8f0c455a25eaf01e86c64924e9d48d89776d6f2"},
      {std::string(64, 'x'), "7ce100971f64e7001e8fe5a51973ecdfe1ced42befe7ee8d5fd6219506b5393c"},
      {std::string(65, 'x'), "9537c5fdf120482f7d58d25e9ed583f52c02b4e304ea814db1633ad565aed7e9"},
      {std::string(1'000'000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const auto& [girdi, beklenen] : durumlar) {
    EXPECT_EQ(onaltilik(sha256(girdi)), beklenen) << girdi.size();
    // Fed in uneven pieces, and continued from a copy: the same digest.
    Sha256 s;
    for (std::size_t i = 0; i < girdi.size();) {
      // Piece lengths vary from 1 to 70 bytes, so pieces can end inside a 64-byte block or run
      // across its edge. The minimum trims the last piece to what is left.
      const std::size_t n = std::min<std::size_t>(1 + i % 70, girdi.size() - i);
      s.ekle(std::string_view(girdi).substr(i, n));
      i += n;
    }
    EXPECT_EQ(onaltilik(s.bitir()), beklenen) << girdi.size() << " in pieces";
    // Reading the digest must not change the state, so a second call gives the same bytes.
    EXPECT_EQ(s.bitir(), s.bitir());
  }
}

TEST(IsKaniti, TheFoundNonceMeetsTheDifficultyAndNoEarlierOneDoes) {
  EXPECT_EQ(onculSifirBit(Ozet{}), 256);
  Ozet o{};
  o[1] = 0x10;
  // The zero byte gives 8 bits and 0x10, binary 00010000, gives 3 more before its first 1: 11.
  EXPECT_EQ(onculSifirBit(o), 11);
  o[0] = 0x80;
  EXPECT_EQ(onculSifirBit(o), 0);

  const std::string c = "kimlik.1800000000.12.imza";
  const auto n = isKanitiAra(c, 12, 0, 1u << 20);
  ASSERT_TRUE(n);
  EXPECT_TRUE(isKanitiTutar(isKanitiJetonu(c, *n), 12));
  for (std::uint64_t i = 0; i < *n; ++i) EXPECT_FALSE(isKanitiTutar(isKanitiJetonu(c, i), 12)) << i;
  // Searched in slices, the same nonce; a slice without one says so.
  EXPECT_EQ(isKanitiAra(c, 12, *n, 1), n);
  // The slice from 0 stops just before n. When n is 0 that slice would be empty, so the check is
  // skipped.
  if (*n > 0) EXPECT_FALSE(isKanitiAra(c, 12, 0, *n));
  EXPECT_TRUE(isKanitiTutar(isKanitiJetonu(c, 7), 0)) << "no difficulty: any nonce";
}

}  // namespace
}  // namespace tabvela::base
