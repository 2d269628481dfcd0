#include "app/data/senkron/red_kutusu.h"

#include "app/data/deneme/deneme_tabani.h"

namespace tabvela::data {
namespace {

using namespace okuma;

TEST_F(OkumaTabani, RejectedWritesOfEveryBusinessNewestFirst) {
  ekle("senkron_reddi", {{"id", M("r1")}, {"business_id", M("b1")}, {"created_at", M("2026-12-15T10:00:00Z")}});
  ekle("senkron_reddi", {{"id", M("r2")}, {"business_id", BOS}, {"created_at", M("2026-12-15 11:00:00")}});
  ekle("senkron_reddi", {{"id", M("r3")}, {"business_id", M("b2")}, {"created_at", M("2026-12-15 09:00:00")}});
  EXPECT_EQ(idler(oku(useSenkronReddiSorgusu())), (std::vector<std::string>{"r2", "r1", "r3"}));
}

}  // namespace
}  // namespace tabvela::data
