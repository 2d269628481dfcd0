// Test fixture of the local read hooks: a fresh database with the real schema
// per case, a probe component that renders what one hook gives as text, and
// the run of a case table (value from the fixture, a re-render on a write to
// a table the hook reads, none on a write to a table it does not read).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/data/hub/kaynak.h"
#include "app/data/kanca/isletme.h"
#include "app/data/kanca/sorgu_kancasi.h"
#include "app/data/yerel/yerel_db.h"
#include "app/host/test_host.h"
#include "app/ui/eleman.h"

namespace tabvela::data::kanca_test {

// One column value as text: "-" for NULL, reals without trailing zeros.
inline std::string yaz(const Deger& d) {
  if (bosMu(d)) return "-";
  if (const auto* i = std::get_if<int64_t>(&d)) return std::to_string(*i);
  if (const auto* r = std::get_if<double>(&d)) {
    std::string s = std::to_string(*r);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
  }
  return std::get<std::string>(d);
}

// The given columns of every row: "a:b|a:b".
inline std::string satirlar(const Satirlar& r, std::initializer_list<const char*> kolonlar) {
  std::string o;
  for (const auto& s : r) {
    if (!o.empty()) o += '|';
    bool ilk = true;
    for (const char* k : kolonlar) {
      o += (ilk ? "" : ":") + yaz(s[k]);
      ilk = false;
    }
  }
  return o;
}
inline std::string satirlar(const SorguSonucu& r, std::initializer_list<const char*> kolonlar) {
  return (r.error ? "hata " + *r.error + " " : "") + satirlar(r.data, kolonlar);
}

struct KancaDurumu {
  const char* ad;
  std::function<std::string(ui::Ctx&)> oku;  // what the hook gives, as text
  std::string beklenen;
  std::string okunanYazma;  // a local write to a table the hook reads
  std::string sonra;        // what it gives after that write
  std::string okunmayanYazma = "";  // a write to a table it does not read ("" = the fixture's)
};

class KancaTabani : public ::testing::Test {
 protected:
  // The local hooks: the declared reads take the local side too.
  void SetUp() override {
    cihazKimligiAyarla("c1");
    hub::yerelVeriSabitle(true);
  }
  void TearDown() override {
    yerelDbAyarla(nullptr);
    cihazKimligiAyarla("");
  }

  // A fresh database holding `satirlar_` (statements run as rows from the
  // backend, so nothing waits for upload).
  void veritabaniKur() {
    yerelDbAyarla(Veritabani::ac(":memory:"));
    yerelDb()->yakalamadan([&](Islem& t) {
      for (const auto& s : satirlar_) t.execute(s);
    });
  }

  static ui::Node prob(const std::function<std::string(ui::Ctx&)>& oku, std::string isletme = "b1") {
    deger_ = &oku;
    return ui::saglayici(IsletmeBaglami, std::move(isletme), ui::bilesen(Prob));
  }

  void calistir(const std::vector<KancaDurumu>& durumlar) {
    for (const auto& d : durumlar) {
      SCOPED_TRACE(d.ad);
      veritabaniKur();
      host::TestHost h(prob(d.oku));
      EXPECT_EQ(son_, d.beklenen);
      const int once = cizim_;
      yerelDb()->execute(d.okunmayanYazma.empty() ? okunmayan_ : d.okunmayanYazma);
      h.calis();
      EXPECT_EQ(cizim_, once) << "re-rendered on a table it does not read";
      yerelDb()->execute(d.okunanYazma);
      h.calis();
      h.ilerlet(GECMIS_YENILEME_MS);  // a read over a whole history runs again a moment later
      EXPECT_GT(cizim_, once) << "no re-render on a table it reads";
      EXPECT_EQ(son_, d.sonra);
    }
  }

  std::vector<std::string> satirlar_;  // the domain's fixture
  std::string okunmayan_;              // the domain's write to an unrelated table

  static inline const std::function<std::string(ui::Ctx&)>* deger_ = nullptr;
  static inline std::string son_;
  static inline int cizim_ = 0;

 private:
  static ui::Node Prob(ui::Ctx& c) {
    ++cizim_;
    son_ = (*deger_)(c);
    return ui::p(son_);
  }
};

}  // namespace tabvela::data::kanca_test
