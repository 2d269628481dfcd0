#include "app/data/personel/okumalar.h"

#include "app/base/tarih.h"
#include "app/data/deneme/deneme_tabani.h"

namespace tabvela::data::personel {
namespace {

using namespace okuma;

TEST(MesaideMi, AClockInCountsForLessThanSixteenHours) {
  const base::ZamanMs simdi = *base::utcMetinDate("2026-12-15 20:00:00");
  const std::tuple<const char*, const char*, bool> durumlar[] = {
      {"giris", "2026-12-15 04:01:00", true},   // 959 minutes
      {"giris", "2026-12-15T04:00:00Z", false}, // 960 minutes
      {"giris", "2026-12-15 04:00:00", false},
      {"cikis", "2026-12-15 19:00:00", false},
      {"giris", "bozuk", false},
  };
  for (const auto& [tip, at, beklenen] : durumlar)
    EXPECT_EQ(mesaideMi(satirKur({{"tip", M(tip)}, {"at", M(at)}}), simdi), beklenen) << tip << " " << at;
}

TEST_F(OkumaTabani, TheUsersNewestClockEventDecides) {
  const base::ZamanMs simdi = *base::utcMetinDate("2026-12-15 12:00:00");
  auto olay = [&](const char* id, const char* kullanici, const char* tip, const char* at, bool silinmis = false) {
    ekle("personel_mesai", {{"id", M(id)}, {"business_id", M("b1")}, {"user_id", M(kullanici)}, {"tip", M(tip)},
                            {"at", M(at)}, {"deleted_at", silinmis ? M("x") : BOS}});
  };
  olay("e1", "u1", "giris", "2026-12-15T08:00:00Z");
  olay("e2", "u1", "cikis", "2026-12-15 07:00:00");       // older, although "T" sorts later
  olay("e3", "u1", "cikis", "2026-12-15 11:00:00", true); // deleted
  olay("e4", "u2", "cikis", "2026-12-15 11:00:00");
  const auto u1 = useMesaideMiSonucu(oku(tanim::yerelSorgusu(MESAIDE_MI, "b1", {std::string("u1")})), true, "u1", simdi);
  EXPECT_TRUE(u1.mesaide);
  EXPECT_TRUE(u1.hazir);
  EXPECT_FALSE(useMesaideMiSonucu(oku(tanim::yerelSorgusu(MESAIDE_MI, "b1", {std::string("u2")})), true, "u2", simdi).mesaide);
  EXPECT_FALSE(useMesaideMiSonucu({}, true, "", simdi).hazir);  // no user given
}

}  // namespace
}  // namespace tabvela::data::personel
