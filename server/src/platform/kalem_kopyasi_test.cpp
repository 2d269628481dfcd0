// Two tills import one platform order: the same line ids arrive twice as
// upserts. The first copy is the line; the second is taken without error
// and changes nothing, even after the kitchen moved the line on.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "server/src/db/pg.h"
#include "server/src/rpc/test_uyelik.h"

namespace tabvela::sunucu::platform {
namespace {
using json = nlohmann::json;
using namespace rpc::test;

class KalemKopyasi : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!t_.hazir()) GTEST_SKIP() << "TABVELA_TEST_DATABASE_URL ayarlı değil";
    a_ = t_.kaydol("a@ornek.co", "A");
    t_.yonetici().calistir("INSERT INTO tabs (id, business_id, durum, tip, paket_durum) VALUES ('t1', $1, 'acik', 'paket', 'hazirlaniyor')",
                           {a_.isletme});
  }
  // A line as a till's upload sends a row it inserted.
  http::Yanit yukle(const std::string& id, const std::string& durum, const std::string& zaman) {
    const json satir = {{"id", id},          {"business_id", a_.isletme}, {"tab_id", "t1"},
                        {"urun_ad", "Burger"}, {"birim_fiyat", 20000},    {"miktar", 1},
                        {"durum", durum},      {"gonderildi_at", zaman},  {"created_at", zaman}};
    return t_.istek("POST", "/rest/v1/order_items?on_conflict=id", json::array({satir}).dump(), a_.erisim,
                    "resolution=merge-duplicates,return=representation");
  }
  std::string tek(const std::string& sql) { return t_.yonetici().calistir(sql).metin(0, 0); }

  http::TestIstemci t_;
  http::TestKullanici a_;
};

TEST_F(KalemKopyasi, ASecondTillsCopyOfALineLeavesTheFirstAsItIs) {
  ASSERT_EQ(kod(yukle("k1", "yeni", "2026-12-18T08:00:00Z")), "");
  // The first till's upload retried after a lost answer is the same row.
  ASSERT_EQ(kod(yukle("k1", "yeni", "2026-12-18T08:00:00Z")), "");
  t_.yonetici().calistir("UPDATE order_items SET durum = 'hazirlaniyor' WHERE id = 'k1'");
  // The second till built the same line a moment later.
  EXPECT_EQ(kod(yukle("k1", "yeni", "2026-12-18T08:00:03Z")), "");
  EXPECT_EQ(tek("SELECT count(*) FROM order_items"), "1");
  EXPECT_EQ(tek("SELECT durum || ' ' || to_char(created_at AT TIME ZONE 'UTC', 'HH24:MI:SS') FROM order_items"),
            "hazirlaniyor 08:00:00");
  // An edit of the line (no creation time sent) still goes through.
  const auto y = t_.istek("PATCH", "/rest/v1/order_items?id=eq.k1", R"({"not_":"acılı"})", a_.erisim,
                          "return=representation");
  EXPECT_EQ(kod(y), "");
  EXPECT_EQ(tek("SELECT not_ FROM order_items"), "acılı");
}

}  // namespace
}  // namespace tabvela::sunucu::platform
