// The fixture of the bill screen's rendered tests: one business over a local
// database in memory, a screen stack at an address with its dialog layer,
// and counts read back from the database.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/data/hub/kaynak.h"
#include "app/data/kanca/isletme.h"
#include "app/data/yerel/yerel_db.h"
#include "app/screens/adisyon/tus_takimi.h"
#include "app/ui/eleman.h"
#include "app/ui/onay.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::screens::adisyon::test {

class EkranTesti : public ::testing::Test {
 protected:
  void SetUp() override {
    data::cihazKimligiAyarla("c1");
    data::hub::yerelVeriSabitle(true);
    tusTakimiUnut();
    data::yerelDbAyarla(data::Veritabani::ac(":memory:"));
  }
  void TearDown() override {
    ui::detay::onayKuyrugunuTemizle();
    data::yerelDbAyarla(nullptr);
    data::cihazKimligiAyarla("");
  }
  static ui::Node yigin(const std::string& adres) {
    return ui::bilesen(data::IsletmeProvider,
                       {.userId = std::string("u1"),
                        .oku = [] { return ui::Soz<std::vector<data::IsletmeOzeti>>::hazir({{"b1", "Çınar Kafe"}}); },
                        .cocuk = ui::parca(ui::bilesen(ui::EkranYigini, {.adres = adres}), ui::bilesen(ui::OnayKatmani))});
  }
  int64_t say(const std::string& sql) { return *data::yerelDb()->getAll(sql).at(0).sayi("n"); }
};

}  // namespace tabvela::screens::adisyon::test
