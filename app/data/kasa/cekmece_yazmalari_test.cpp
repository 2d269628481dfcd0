/*
 * Checks the device moves of a save and the wording of errors and count modes without a backend:
 * the moves are computed from plain lists, and the errors are built by hand.
 */
#include "app/data/kasa/cekmece_yazmalari.h"

#include <gtest/gtest.h>

#include "app/data/hub/hata.h"

namespace tabvela::data::kasa {
namespace {

TEST(KasaCekmecesi, ASaveMovesTheDevicesWhoseTickChanged) {
  // Two devices on bar, one on ana, one on none; ana is the default drawer in each case.
  const std::vector<CihazBagi> cihazlar = {{"a", "bar"}, {"b", "ana"}, {"c", std::nullopt}, {"d", "bar"}};
  struct Vaka {
    const char* ne;
    std::string cekmece;
    bool varsayilan;
    std::vector<std::string> secili;
    std::vector<CihazTasima> beklenen;
  } vakalar[] = {
      {"unticked on a normal drawer goes to the default", "bar", false, {"a"}, {{"d", "ana"}}},
      {"ticked from another drawer or none comes here",
       "bar",
       false,
       {"a", "b", "c", "d"},
       {{"b", "bar"}, {"c", "bar"}}},
      {"unticked on the default drawer is left without one", "ana", true, {}, {{"b", std::nullopt}}},
      {"nothing changed", "bar", false, {"a", "d"}, {}},
  };
  for (const auto& v : vakalar)
    EXPECT_EQ(cihazTasimalari(v.cekmece, v.varsayilan, "ana", cihazlar, v.secili), v.beklenen) << v.ne;
}

TEST(KasaCekmecesi, BackendErrorsInTheUsersWords) {
  const auto hata = [](const char* code, const char* mesaj) {
    return std::make_exception_ptr(hub::SunucuHatasi({code, mesaj, 400}));
  };
  // The backend's sentence differs from the expected one, so a match proves that the code chose
  // the wording.
  EXPECT_EQ(kasaCekmecesiHatasi(hata("23505", "\"Bar\" adında bir kasa çekmecesi zaten var.")),
            "Bu adla bir kasa çekmecesi zaten var.");
  EXPECT_EQ(kasaCekmecesiHatasi(hata("23514", "varsayilan kasa çekmecesi silinemez")),
            "Varsayılan kasa çekmecesi silinemez.");
  // A code without wording of its own lets the backend's message through.
  EXPECT_EQ(kasaCekmecesiHatasi(hata("P0001", "Çekmece açık")), "Çekmece açık");
  // An empty mode is unknown and falls back to the first entry.
  EXPECT_EQ(sayimSecenegi("").deger, std::string("zorunlu"));
  EXPECT_EQ(sayimSecenegi("kapali").etiket, std::string("Kapalı"));
}

}  // namespace
}  // namespace tabvela::data::kasa
