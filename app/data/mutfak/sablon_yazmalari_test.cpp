#include "app/data/mutfak/sablon_yazmalari.h"

#include <gtest/gtest.h>

namespace tabvela::data::mutfak {
namespace {

FisSablonSatiri satir(const char* id, int64_t sira) {
  FisSablonSatiri s;
  s.id = id;
  s.sira = sira;
  return s;
}

TEST(SablonSirasi, NewRowsFollowTheRegionAndMovesRenumberOnlyWhatChanged) {
  EXPECT_EQ(yeniSira({}, "baslik"), 10);
  EXPECT_EQ(yeniSira({}, "dipnot"), 510);
  EXPECT_EQ(yeniSira({satir("a", 10), satir("b", 40)}, "baslik"), 50);
  EXPECT_EQ(yeniSira({satir("a", 520)}, "dipnot"), 530);

  using Y = std::vector<std::pair<std::string, int64_t>>;
  // b moves up: b and a swap; c already stands at 30.
  EXPECT_EQ(yerDegistir({satir("a", 10), satir("b", 20), satir("c", 30)}, 1, 0, "baslik"), (Y{{"b", 10}, {"a", 20}}));
  // Gaps close up when a move renumbers the region.
  EXPECT_EQ(yerDegistir({satir("a", 510), satir("b", 560), satir("c", 590)}, 1, 2, "dipnot"),
            (Y{{"c", 520}, {"b", 530}}));
  EXPECT_TRUE(yerDegistir({satir("a", 10)}, 0, 1, "baslik").empty());
}

}  // namespace
}  // namespace tabvela::data::mutfak
