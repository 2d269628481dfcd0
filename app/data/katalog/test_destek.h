// What the catalogue's backend tests share: the settled value of a call
// (the test host settles every call before it returns), or a failure.
#pragma once

#include <gtest/gtest.h>

#include "app/base/hata_kuyusu.h"
#include "app/ui/soz.h"

namespace tabvela::data::katalog {

template <class T>
T bitmis(const ui::Soz<T>& s) {
  EXPECT_TRUE(s.bitti());
  if (s.hataliMi()) {
    ADD_FAILURE() << base::hataMetni(s.hata());
    return {};
  }
  return s.deger();
}

}  // namespace tabvela::data::katalog
