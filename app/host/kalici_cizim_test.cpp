// The render hold with a page store that confirms writes only when told: a
// press's render waits for its own write, rows from the stream never hold
// the screen, a second press of the held control made before its result was
// shown does nothing, and repeatable presses all count.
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
  // One press made on page render `cizim` (0: not named): the handler
  // writes (or not) and the root renders.
  bool bas(const std::string& h, bool yazar, const std::string& html, const char* tur = "click",
           std::uint64_t cizim = 0) {
    ui::Olay o;
    o.tur = tur;
    o.cizim = cizim;
    return cizim_.olay(h, o, [&] {
      ++calisan_;
      if (yazar) yerelYaz(h + std::to_string(calisan_));
      ++cizimSayisi_;
      cizim_(html);
    });
  }

  std::deque<std::function<void(bool)>> bekleyen_;
  std::vector<std::string> gonderilen_;
  std::uint64_t cizimSayisi_ = 1;  // the page shows render 1
  KaliciCizim cizim_{[this](const std::string& h) { gonderilen_.push_back(h); }, [this] { return cizimSayisi_; }};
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

// The page render a press names tells a double tap from a new one, also for
// a press already on its way when the hold ended.
TEST_F(KaliciCizimTest, APressMadeBeforeTheResultWasShownIsDoubleEvenAfterTheHold) {
  EXPECT_TRUE(bas("ode", true, "<p>ödendi</p>", "click", 1));
  EXPECT_FALSE(bas("ode", true, "<p>iki kez</p>", "click", 1));
  onayla();
  ASSERT_EQ(gonderilen_.size(), 1u);
  const std::uint64_t sonuc = cizimSayisi_;  // the render that shows the payment
  EXPECT_FALSE(bas("ode", true, "<p>yolda</p>", "click", 1)) << "tapped before the page showed the result";
  EXPECT_TRUE(bas("ode", true, "<p>yeni</p>", "click", sonuc)) << "tapped on the result: a new deed";
  onayla();
  EXPECT_EQ(calisan_, 2);
  EXPECT_EQ(*yerelDb()->getAll("SELECT count(*) AS n FROM tabs")[0].sayi("n"), 2);
}

// A product tap adds a line per press: five quick taps on the page render
// shown before the first line's write is durable give five lines, in order,
// and so do taps named by no render.
TEST_F(KaliciCizimTest, ARepeatablePressIsNeverDroppedWhileHeld) {
  for (std::uint64_t cizim : {std::uint64_t(1), std::uint64_t(0)}) {
    SCOPED_TRACE(cizim);
    yerelDb()->execute("DELETE FROM tabs");
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(bas("12.3t", true, "<p>kalem</p>", "click", cizim));
    EXPECT_TRUE(cizim_.tutuluyor());
    onayla();
    auto satirlar = yerelDb()->getAll("SELECT id FROM tabs ORDER BY rowid");
    ASSERT_EQ(satirlar.size(), 5u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(satirlar[i].metin("id").value_or(""), "12.3t" + std::to_string(calisan_ - 4 + i));
  }
}

}  // namespace
}  // namespace tabvela::host
