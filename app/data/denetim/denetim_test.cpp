#include "app/data/denetim/denetim.h"

#include <gtest/gtest.h>

namespace tabvela::data {
namespace {

TEST(Denetim, RemovalKindAndLineText) {
  EXPECT_EQ(kaldirmaLogTipi(false, {}), "kalem_iptal");
  EXPECT_EQ(kaldirmaLogTipi(false, {{false, "yeni"}, {false, "yeni"}}), "kalem_geri_al");
  EXPECT_EQ(kaldirmaLogTipi(false, {{false, "yeni"}, {true, "yeni"}}), "kalem_iptal");
  EXPECT_EQ(kaldirmaLogTipi(false, {{false, "hazirlaniyor"}}), "kalem_iptal");
  EXPECT_EQ(kaldirmaLogTipi(true, {{false, "yeni"}}), "kalem_iptal");
  EXPECT_EQ(iptalKalemMetni("Çay", 1), "Çay");
  EXPECT_EQ(iptalKalemMetni("Çay", 3), "3× Çay");
  EXPECT_EQ(iptalKalemMetni("Peynir", 0.5), "0.5× Peynir");
}

}  // namespace
}  // namespace tabvela::data
