#include "app/data/mutfak/kds.h"

#include <gtest/gtest.h>

#include "app/base/tarih.h"

namespace tabvela::data::mutfak {
namespace {

TEST(Kds, StepsForwardAndBack) {
  struct Vaka {
    const char* durum;
    const char* ileri;
    std::optional<std::string> geri;
  } vakalar[] = {{"yeni", "hazirlaniyor", std::nullopt}, {"hazirlaniyor", "hazir", "yeni"},
                 {"hazir", "teslim", "hazirlaniyor"},    {"teslim", "teslim", "hazir"},
                 {"tuhaf", "hazirlaniyor", std::nullopt}};
  for (const auto& v : vakalar) {
    EXPECT_EQ(sonrakiDurum(v.durum), v.ileri) << v.durum;
    EXPECT_EQ(oncekiDurum(v.durum), v.geri) << v.durum;
  }
}

}  // namespace
}  // namespace tabvela::data::mutfak
