// Test fixture of the local writes around one bill: a fresh local database
// where this device is bound to drawer 'ck-1' and register 'okc-1', a fixed
// clock and the open bill 't1' of business 'b1'.
#pragma once

#include <gtest/gtest.h>

#include "app/base/saat.h"
#include "app/base/tarih.h"
#include "app/data/adisyon/tab_islemleri.h"
#include "app/data/yerel/yerel_db.h"

namespace tabvela::data::adisyon {

class ParaIslemleri : public ::testing::Test {
 protected:
  void SetUp() override {
    yerelDbAyarla(Veritabani::ac(":memory:"));
    cihazKimligiAyarla("cihaz-1");
    base::saatKaynagiAyarla([this] { return simdi_; });
    db().yakalamadan([](Islem& t) {
      t.execute("INSERT INTO cihazlar (id, business_id, kasa_cekmecesi_id, okc_cihaz_id) VALUES ('cihaz-1', 'b1', 'ck-1', 'okc-1')");
    });
    openTab("b1", "m1", std::string("u1"), "t1");
  }
  void TearDown() override {
    yerelDbAyarla(nullptr);
    base::saatKaynagiAyarla({});
  }
  Veritabani& db() { return *yerelDb(); }
  Satirlar tum(const char* tablo) { return db().getAll(std::string("SELECT * FROM ") + tablo + " ORDER BY rowid"); }
  IslemBaglami baglam() { return {"b1", std::string("u1"), std::string("t1"), std::nullopt}; }
  base::ZamanMs simdi_ = *base::utcMetinDate("2026-12-15 12:00:00");
};

}  // namespace tabvela::data::adisyon
