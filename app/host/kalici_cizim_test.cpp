// The render hold with a page store that confirms writes only when told: a
// press's render waits for its own write, rows from the stream never hold
// the screen, and a second press of the held control does nothing.
#include "app/host/kalici_cizim.h"

#include <gtest/gtest.h>

#include <deque>

#include "app/data/yerel/bellek_vfs.h"
#include "app/data/yerel/yerel_db.h"

namespace tabvela::host {
namespace {

using namespace data;

struct ElleDepo : SayfaDeposu {
  std::deque<std::function<void(bool)>>* bekleyen;
  explicit ElleDepo(std::deque<std::function<void(bool)>>* b) : bekleyen(b) {}
  void yaz(SayfaYazimi, std::function<void(bool)> bitti) override { bekleyen->push_back(std::move(bitti)); }
};

class KaliciCizimTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bellekVfsKur(std::make_unique<ElleDepo>(&bekleyen_));
    yerelDbAyarla(Veritabani::ac("tabvela.db", BELLEK_VFS));
    onayla();  // the schema
  }
  void TearDown() override {
    yerelDbAyarla(nullptr);
    bellekVfsSifirla();
  }
  void onayla() {
    while (!bekleyen_.empty()) {
      auto f = std::move(bekleyen_.front());
      bekleyen_.pop_front();
      f(true);
    }
  }
  void yerelYaz(const std::string& id) {
    yerelDb()->execute("INSERT INTO tabs (id, business_id) VALUES (?, 'b1')", {id});
  }
  void akistanYaz(const std::string& id) {
    yerelDb()->yakalamadan([&](Islem& i) { i.execute("INSERT INTO areas (id, business_id) VALUES (?, 'b1')", {id}); });
  }
  // One press: the handler writes (or not) and the root renders.
  bool bas(const std::string& h, bool yazar, const std::string& html, const char* tur = "click") {
    ui::Olay o;
    o.tur = tur;
    return cizim_.olay(h, o, [&] {
      ++calisan_;
      if (yazar) yerelYaz(h + std::to_string(calisan_));
      cizim_(html);
    });
  }

  std::deque<std::function<void(bool)>> bekleyen_;
  std::vector<std::string> gonderilen_;
  KaliciCizim cizim_{[this](const std::string& h) { gonderilen_.push_back(h); }};
  int calisan_ = 0;
};

TEST_F(KaliciCizimTest, RowsFromTheStreamNeverHoldTheScreen) {
  akistanYaz("a1");  // a catch-up commit, not yet durable
  ASSERT_FALSE(bekleyen_.empty());
  cizim_("<p>akış</p>");
  EXPECT_EQ(gonderilen_, (std::vector<std::string>{"<p>akış</p>"}));
  // A press that writes nothing is not held behind the stream either.
  EXPECT_TRUE(bas("yenile", false, "<p>yenilendi</p>"));
  EXPECT_EQ(gonderilen_.back(), "<p>yenilendi</p>");
}

TEST_F(KaliciCizimTest, APressWaitsForItsWriteAndCannotBeRepeatedMeanwhile) {
  EXPECT_TRUE(bas("ode", true, "<p>ödendi</p>"));
  EXPECT_TRUE(gonderilen_.empty()) << "shown only once durable";
  EXPECT_TRUE(cizim_.tutuluyor());

  // The screen still shows the button: a second tap does not pay again,
  // but typing and other controls go on (their renders wait behind the write).
  EXPECT_FALSE(bas("ode", true, "<p>iki kez</p>"));
  EXPECT_TRUE(bas("ode", false, "<p>yazıldı</p>", "input"));
  EXPECT_TRUE(bas("not", false, "<p>not</p>"));
  EXPECT_EQ(calisan_, 3);
  EXPECT_TRUE(gonderilen_.empty());

  onayla();
  EXPECT_EQ(gonderilen_, (std::vector<std::string>{"<p>not</p>"})) << "the latest render, once";
  EXPECT_EQ(*yerelDb()->getAll("SELECT count(*) AS n FROM tabs")[0].sayi("n"), 1);
  // Durable now: the control answers again.
  EXPECT_TRUE(bas("ode", true, "<p>yine</p>"));
  EXPECT_EQ(calisan_, 4);
}

// A product tap adds a line per press: five quick taps while the first
// line's write is held give five lines.
TEST_F(KaliciCizimTest, ARepeatablePressIsNeverDroppedWhileHeld) {
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(bas("12.3.0t", true, "<p>kalem</p>"));
  EXPECT_TRUE(cizim_.tutuluyor());
  onayla();
  EXPECT_EQ(*yerelDb()->getAll("SELECT count(*) AS n FROM tabs")[0].sayi("n"), 5);
}

}  // namespace
}  // namespace tabvela::host
