// The first-load counter: each count ends exactly once, by its finish or by
// its time limit, whichever comes first.
#include "app/ui/ilk_yukleme.h"

#include <gtest/gtest.h>

#include "app/host/test_host.h"

namespace tabvela::ui {
namespace {

TEST(IlkYukleme, EachCountEndsOnceWhicheverComesFirst) {
  host::TestHost h(bos());
  auto a = ilkYuklemeBasladi();
  auto b = ilkYuklemeBasladi();
  a();
  a();  // a second finish must not take b's count away
  EXPECT_TRUE(ilkYuklemeSuruyorMu());
  h.ilerlet(ILK_YUKLEME_SINIR_MS);
  EXPECT_FALSE(ilkYuklemeSuruyorMu());
  b();  // after its timeout: nothing left to take
  auto c = ilkYuklemeBasladi();
  EXPECT_TRUE(ilkYuklemeSuruyorMu());
  c();
  EXPECT_FALSE(ilkYuklemeSuruyorMu());
}

}  // namespace
}  // namespace tabvela::ui
