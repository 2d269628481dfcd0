// Test fixture of the read statements: a fresh local database, rows written
// column by column and statements run with their own parameters.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/data/yerel/sorgu.h"
#include "app/data/yerel/veritabani.h"

namespace tabvela::data::okuma {

using Kolonlar = std::initializer_list<std::pair<const char*, Deger>>;

inline Deger M(const char* s) { return std::string(s); }
inline Deger I(int64_t v) { return v; }
inline const Deger BOS;

// A result row with the given columns (for the pure row readers).
inline Satir satirKur(std::vector<std::pair<std::string, Deger>> kolonlar) {
  auto adlar = std::make_shared<std::vector<std::string>>();
  std::vector<Deger> degerler;
  for (auto& [k, v] : kolonlar) {
    adlar->push_back(k);
    degerler.push_back(v);
  }
  return Satir(adlar, std::move(degerler));
}

// One column of every row, in order ("-" for an empty value).
inline std::vector<std::string> idler(const Satirlar& r, const char* kolon = "id") {
  std::vector<std::string> o;
  for (const auto& s : r) o.push_back(s.metin(kolon).value_or("-"));
  return o;
}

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
