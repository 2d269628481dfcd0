/*
 * Checks the ownership and the empty state of Islev. A shared_ptr captured by the closure serves
 * as a probe: its use count shows whether the closure was cloned or freed.
 */
#include "app/ui/islev.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace tabvela::ui {
namespace {

TEST(Islev, CopiesShareOneClosureWhichGoesWithTheLastCopy) {
  auto iz = std::make_shared<int>(0);
  Islev<int(int)> a = [iz, n = 0](int k) mutable {
    n += k;
    return n;
  };
  // One owner is the test, the other the closure.
  EXPECT_EQ(iz.use_count(), 2);
  Islev<int(int)> b = a;
  EXPECT_EQ(a(2), 2);
  EXPECT_EQ(b(3), 5);  // the same closure's state, not a clone's
  EXPECT_EQ(iz.use_count(), 2);
  a = nullptr;
  // b still holds the closure.
  EXPECT_EQ(iz.use_count(), 2);
  Islev<int(int)> c = std::move(b);
  EXPECT_FALSE(b);
  // The running sum survives the move: 2 + 3 + 1.
  EXPECT_EQ(c(1), 6);
  c = {};
  // Dropping the last holder destroyed the closure and its capture.
  EXPECT_EQ(iz.use_count(), 1);
}

TEST(Islev, AnEmptyOneIsFalseAndCallingItThrowsAsStdFunctionDoes) {
  Islev<void(const std::string&)> bos;
  EXPECT_FALSE(bos);
  EXPECT_THROW(bos("x"), std::bad_function_call);
  std::string duyulan;
  Islev<void(const std::string&)> dolu = [&](const std::string& s) { duyulan = s; };
  dolu("çay");
  EXPECT_TRUE(dolu);
  EXPECT_EQ(duyulan, "çay");
}

}  // namespace
}  // namespace tabvela::ui
