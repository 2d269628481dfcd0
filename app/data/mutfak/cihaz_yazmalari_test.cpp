#include "app/data/mutfak/cihaz_yazmalari.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/base/tarih.h"

namespace tabvela::data::mutfak {
namespace {

TEST(Cihaz, ConnectedWhileTheLastReportIsYoungerThan35Minutes) {
  const auto simdi = *base::utcMetinDate("2026-12-16 12:00:00");
  struct Vaka {
    std::optional<std::string> son;
    bool bagli;
  } vakalar[] = {{"2026-12-16 11:26:00", true},   // 34 minutes
                 {"2026-12-16 11:24:00", false},  // 36 minutes
                 {"2026-12-16T11:59:59.000Z", true},
                 {std::nullopt, false},
                 {"dün", false}};
  for (const auto& v : vakalar) EXPECT_EQ(cihazBagli(v.son, simdi), v.bagli) << v.son.value_or("-");
}

TEST(Cihaz, UpdateWritesNameAndProfileAlwaysAndTheRestOnlyWhenGiven) {
  using nlohmann::json;
  struct Vaka {
    const char* ne;
    CihazAlanlari a;
    json beklenen;
  } vakalar[] = {
      {"name and profile only (the register untouched)",
       {.ad = "  Kasa 1 ", .yazdirmaProfiliId = std::string("fis")},
       {{"ad", "Kasa 1"}, {"yazdirma_profili_id", "fis"}, {"updated_at", "T"}}},
      {"no profile clears it; an empty POS profile is not written",
       {.ad = "Kasa", .yapilandirmaId = std::string("")},
       {{"ad", "Kasa"}, {"yazdirma_profili_id", nullptr}, {"updated_at", "T"}}},
      {"drawer removed, register off, device off",
       {.ad = "Kasa",
        .yapilandirmaId = std::string("p2"),
        .kasaCekmecesiId = std::optional<std::string>{},
        .okcCihazId = std::optional<std::string>("okc1"),
        .okcKullan = false,
        .aktif = false},
       {{"ad", "Kasa"},
        {"yazdirma_profili_id", nullptr},
        {"updated_at", "T"},
        {"yapilandirma_id", "p2"},
        {"kasa_cekmecesi_id", nullptr},
        {"okc_cihaz_id", "okc1"},
        {"okc_kullan", 0},
        {"aktif", 0}}},
  };
  for (const auto& v : vakalar) EXPECT_EQ(cihazGuncellemesi(v.a, "T"), v.beklenen) << v.ne;
}

}  // namespace
}  // namespace tabvela::data::mutfak
