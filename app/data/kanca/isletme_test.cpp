#include "app/data/kanca/isletme.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "app/host/test_host.h"
#include "app/ui/hizmetler.h"

namespace tabvela::data {
namespace {

using host::TestHost;

// The backend as the provider sees it: every read waits for the test.
struct SahteSunucu {
  std::vector<IsletmeOzeti> liste;
  std::vector<ui::Soz<std::vector<IsletmeOzeti>>> bekleyen;
  IsletmeListesiOkuyucu okuyucu() {
    return [this] {
      bekleyen.emplace_back();
      return bekleyen.back();
    };
  }
  void cevapla() {
    auto b = std::move(bekleyen);
    bekleyen.clear();
    for (auto& s : b) s.coz(liste);
  }
};

std::string son;  // what the probe saw last
ui::Node Gozcu(ui::Ctx& c) {
  const auto& a = useAktifIsletme(c);
  son = (a.hazir ? "hazir:" : "bekliyor:") + a.isletmeId.value_or("-") + ":" + a.isletmeAd + ":" + useIsletmeId(c);
  auto degistir = a.degistir;
  return ui::button(ui::onClick([degistir] { degistir("b2"); }), "sec");
}

struct KokProps {
  std::optional<std::string> userId;
  SahteSunucu* s;
  bool operator==(const KokProps&) const = default;
};
ui::Node Kok(ui::Ctx& c, const KokProps& p) {
  auto userId = c.useState(p.userId);
  return ui::parca(ui::button(ui::onClick([userId] { userId.set(std::nullopt); }), "cikis"),
                   ui::bilesen(IsletmeProvider, {.userId = *userId, .oku = p.s->okuyucu(), .cocuk = ui::bilesen(Gozcu)}));
}

TEST(IsletmeProvider, EarliestFirstStoredChoicePerUserAndFallback) {
  SahteSunucu s{.liste = {{"b1", "İlk"}, {"b2", "İkinci"}}};
  {
    TestHost h(ui::bilesen(Kok, {"u1", &s}));
    EXPECT_EQ(son, "bekliyor:-::") << "no id before the list is read";
    s.cevapla();
    h.calis();
    EXPECT_EQ(son, "hazir:b1:İlk:b1");
    h.tikla("sec");
    EXPECT_EQ(son, "hazir:b2:İkinci:b2");
  }
  {
    TestHost h(ui::bilesen(Kok, {"u1", &s}), {}, {{"tabvela.aktifIsletme.u1", "b2"}});
    s.cevapla();
    h.calis();
    EXPECT_EQ(son, "hazir:b2:İkinci:b2") << "a reload lands on the stored choice";
  }
  {
    TestHost h(ui::bilesen(Kok, {"u2", &s}), {}, {{"tabvela.aktifIsletme.u1", "b2"}});
    s.cevapla();
    h.calis();
    EXPECT_EQ(son, "hazir:b1:İlk:b1") << "another user has a choice of their own";
  }
  {
    TestHost h(ui::bilesen(Kok, {"u1", &s}), {}, {{"tabvela.aktifIsletme.u1", "gitti"}});
    s.cevapla();
    h.calis();
    EXPECT_EQ(son, "hazir:b1:İlk:b1") << "a choice no longer readable falls back to the first";
  }
}

TEST(IsletmeProvider, PollsEveryFiveSecondsKeepsTheListOnFailureAndDropsLateAnswers) {
  SahteSunucu s{.liste = {{"b1", "İlk"}}};
  TestHost h(ui::bilesen(Kok, {"u1", &s}));
  s.cevapla();
  h.calis();
  EXPECT_EQ(son, "hazir:b1:İlk:b1");
  h.ilerlet(4999);
  EXPECT_TRUE(s.bekleyen.empty());
  h.ilerlet(1);
  ASSERT_EQ(s.bekleyen.size(), 1u);
  s.bekleyen[0].reddet(std::make_exception_ptr(std::runtime_error("ağ yok")));
  s.bekleyen.clear();
  h.calis();
  EXPECT_EQ(son, "hazir:b1:İlk:b1") << "the previous list stays";
  ASSERT_FALSE(h.konsol.empty());
  EXPECT_EQ(h.konsol.back(), "[web] işletme listesi alınamadı: ağ yok");

  h.ilerlet(5000);
  ASSERT_EQ(s.bekleyen.size(), 1u);
  s.liste = {};
  h.tikla("cikis");  // signed out while the read is out

  s.cevapla();
  h.calis();
  EXPECT_EQ(son, "bekliyor:-::");
  h.ilerlet(20000);
  EXPECT_TRUE(s.bekleyen.empty()) << "no polling without a user";
}

// The list last read is kept per user: the next start has its business at
// once, before the backend answers, and without a network at all; the
// backend's answer replaces it and is kept in its place.
TEST(IsletmeProvider, TheListLastReadStandsInUntilTheBackendAnswers) {
  SahteSunucu s{.liste = {{"b1", "İlk"}, {"b2", "İkinci"}}};
  std::string kayit;
  {
    TestHost h(ui::bilesen(Kok, {"u1", &s}), {}, {{"tabvela.aktifIsletme.u1", "b2"}});
    s.cevapla();
    h.calis();
    kayit = ui::depoOku(isletmeListesiAnahtari("u1")).value_or("");
    ASSERT_FALSE(kayit.empty());
  }
  const struct {
    const char* ad;
    std::map<std::string, std::string> depo;
    std::string once;  // before the backend answers
  } durumlar[] = {
      {"kept list", {{"tabvela.aktifIsletme.u1", "b2"}, {"tabvela.isletmeler.u1", kayit}}, "hazir:b2:İkinci:b2"},
      {"another user's list", {{"tabvela.isletmeler.u2", kayit}}, "bekliyor:-::"},
      {"unreadable list", {{"tabvela.isletmeler.u1", "[[1]]"}}, "bekliyor:-::"},
  };
  for (const auto& d : durumlar) {
    SCOPED_TRACE(d.ad);
    TestHost h(ui::bilesen(Kok, {"u1", &s}), {}, d.depo);
    h.calis();
    EXPECT_EQ(son, d.once);
    ASSERT_EQ(s.bekleyen.size(), 1u) << "the backend is asked all the same";
    s.bekleyen[0].reddet(std::make_exception_ptr(std::runtime_error("ağ yok")));
    s.bekleyen.clear();
    h.calis();
    EXPECT_EQ(son, d.once) << "no network: the kept list stays";
  }
  s.liste = {{"b3", "Üçüncü"}};
  TestHost h(ui::bilesen(Kok, {"u1", &s}), {}, {{"tabvela.isletmeler.u1", kayit}});
  s.cevapla();
  h.calis();
  EXPECT_EQ(son, "hazir:b3:Üçüncü:b3") << "the backend's list replaces the kept one";
  EXPECT_EQ(ui::depoOku(isletmeListesiAnahtari("u1")), R"([["b3","Üçüncü"]])");
}

TEST(IsletmeProvider, PureChoice) {
  const std::vector<IsletmeOzeti> l = {{"a", "A"}, {"b", "B"}};
  EXPECT_EQ(aktifIsletmeSec({}, std::string("a")), std::nullopt);
  EXPECT_EQ(aktifIsletmeSec(l, std::nullopt), "a");
  EXPECT_EQ(aktifIsletmeSec(l, std::string("b")), "b");
  EXPECT_EQ(aktifIsletmeSec(l, std::string("z")), "a");
}

}  // namespace
}  // namespace tabvela::data
