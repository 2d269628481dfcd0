// The undo bar on the simulated clock: it hides by itself, a new message
// restarts the time, and pressing "Geri al" runs the action once.
#include "app/ui/kit/geri_al.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "app/host/test_host.h"
#include "app/ui/onay.h"

namespace tabvela::ui::kit {
namespace {

using host::TestHost;

// What a test sets up and reads back: geriAlinan counts the undo runs, beklet makes the undo wait
// on bekleyen, and basarisiz makes it throw at its end.
struct Sahne {
  int geriAlinan = 0;
  bool basarisiz = false;
  Soz<> bekleyen;  // the undo's own task; settled by the test
  bool beklet = false;
};

// Only a pointer is passed, so each test declares its Sahne before the host, which is then
// destroyed first.
struct EkranProps {
  Sahne* s;
};
Node Ekran(Ctx& c, const EkranProps& p) {
  GeriAl g = useGeriAl(c);
  Sahne* s = p.s;
  auto goster = g.goster;
  return div(button(cls("sil"), onClick([goster, s](const Olay&) {
                      goster("Kalem silindi", [s]() -> Soz<> {
                        ++s->geriAlinan;
                        if (s->beklet) co_await s->bekleyen;
                        if (s->basarisiz) throw std::runtime_error("duplicate key value violates unique constraint");
                      });
                    }),
                    "Sil"),
             button(cls("iptal"), onClick([goster](const Olay&) { goster("İptal edildi", [] { return Soz<>::hazir(); }); }), "İptal"),
             bilesen(GeriAlBar, {.durum = g.durum, .onKapat = g.kapat}), bilesen(OnayKatmani));
}

// The closing quote is part of the search, so the button's class kit-geri-al-dugme cannot match.
bool gorunur(const TestHost& h) { return h.html().find("class=\"kit-geri-al\"") != std::string::npos; }

TEST(GeriAl, TheBarHidesAfterSixSecondsAndANewMessageRestartsTheTime) {
  Sahne s;
  TestHost h(bilesen(Ekran, EkranProps{&s}));
  EXPECT_FALSE(gorunur(h));
  h.tikla("Sil</button>");
  EXPECT_NE(h.html().find("Kalem silindi"), std::string::npos);
  // One millisecond short of the default 6000; the next step lands exactly on it.
  h.ilerlet(5999);
  EXPECT_TRUE(gorunur(h));
  h.ilerlet(1);
  EXPECT_FALSE(gorunur(h)) << "hidden 6 s after showing, without a press";

  h.tikla("Sil</button>");
  h.ilerlet(4000);
  h.tikla("İptal</button>");
  EXPECT_NE(h.html().find("İptal edildi"), std::string::npos);
  EXPECT_EQ(h.html().find("Kalem silindi"), std::string::npos) << "the new message replaces the old one";
  // Now 9000 ms after the first message but only 5000 after the second, whose time ends at 4000 +
  // 6000 = 10000.
  h.ilerlet(5000);
  EXPECT_TRUE(gorunur(h)) << "the timer restarted with the new message";
  h.ilerlet(1000);
  EXPECT_FALSE(gorunur(h));
  // Hiding by the timer must not run the undo.
  EXPECT_EQ(s.geriAlinan, 0);
}

TEST(GeriAl, PressingDisablesRunsTheUndoOnceAndClosesTheBar) {
  Sahne s;
  s.beklet = true;
  TestHost h(bilesen(Ekran, EkranProps{&s}));
  h.tikla("Sil</button>");
  // The handler's id is taken before the press, because the disabled button is rendered without a
  // click handler and could not be looked up for the second tap.
  const std::string dugme = h.hid("click", "Geri al</button>");
  h.olay(dugme);
  EXPECT_EQ(s.geriAlinan, 1);
  EXPECT_NE(h.html().find("disabled"), std::string::npos) << "disabled while the undo runs";
  h.olay(dugme);  // a second tap on the same bar
  EXPECT_EQ(s.geriAlinan, 1);
  // Settles the task the undo waits on; calis then lets the rest of the handler run, which closes
  // the bar.
  s.bekleyen.coz();
  h.calis();
  EXPECT_FALSE(gorunur(h));
  // A successful undo opens no dialog.
  EXPECT_EQ(h.html().find("data-diyalog"), std::string::npos);
}

TEST(GeriAl, AFailedUndoSaysSoWithTheErrorAndStillClosesTheBar) {
  Sahne s;
  s.basarisiz = true;
  TestHost h(bilesen(Ekran, EkranProps{&s}));
  h.tikla("Sil</button>");
  h.tikla("Geri al</button>");
  // The undo throws without waiting here, so the press alone brings the bar to its closed state.
  EXPECT_FALSE(gorunur(h));
  EXPECT_NE(h.html().find("Geri alınamadı"), std::string::npos);
  EXPECT_NE(h.html().find("Bu kayıt zaten var"), std::string::npos) << "the error in plain words";
}

}  // namespace
}  // namespace tabvela::ui::kit
