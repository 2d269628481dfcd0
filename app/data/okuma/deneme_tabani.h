// Test fixture of the read statements: a fresh local database, rows written
// column by column and statements run with their own parameters.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "app/data/yerel/sorgu.h"
#include "app/data/yerel/veritabani.h"

namespace tabvela::data::okuma {

using Kolonlar = std::initializer_list<std::pair<const char*, Deger>>;

inline Deger M(const char* s) { return std::string(s); }
inline Deger I(int64_t v) { return v; }
inline const Deger BOS;

class OkumaTabani : public ::testing::Test {
 protected:
  void ekle(const std::string& tablo, Kolonlar kolonlar) {
    std::string adlar, yerler;
    std::vector<Deger> degerler;
    for (const auto& [ad, deger] : kolonlar) {
      adlar += (adlar.empty() ? "" : ", ") + std::string(ad);
      yerler += yerler.empty() ? "?" : ", ?";
      degerler.push_back(deger);
    }
    db_->yakalamadan(
        [&](Islem& i) { i.execute("INSERT INTO " + tablo + " (" + adlar + ") VALUES (" + yerler + ")", degerler); });
  }
  Satirlar oku(const Sorgu& s) { return db_->getAll(s.sql, s.parametreler); }

  std::unique_ptr<Veritabani> db_ = Veritabani::ac(":memory:");
};

}  // namespace tabvela::data::okuma
