#include "app/data/hub/yerelde.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tabvela::data::hub {
namespace {

// A local write settles at once: its result, or the error it threw as the
// rejection, never an exception out of the call.
TEST(Yerelde, ALocalWriteSettlesAtOnceWithItsResultOrItsError) {
  auto bos = yerelde([] {});
  ASSERT_TRUE(bos.bitti());
  EXPECT_FALSE(bos.hataliMi());

  auto sayi = yerelde([] { return 2; });
  ASSERT_TRUE(sayi.bitti());
  EXPECT_EQ(sayi.deger(), 2);

  ui::Soz<> hatali;
  EXPECT_NO_THROW(hatali = yerelde([] { throw std::invalid_argument("Tutar sıfırdan büyük olmalı."); }));
  ASSERT_TRUE(hatali.bitti());
  ASSERT_TRUE(hatali.hataliMi());
  EXPECT_THROW(hatali.deger(), std::invalid_argument);
}

}  // namespace
}  // namespace tabvela::data::hub
