// The polled query on the simulated clock, with fetches the test answers by
// hand: visibility, the refresh after writes, stored copies per key, failures
// keeping the rows, out-of-order answers and the first-load counter that
// keeps empty states blank.
#include "app/data/hub/sorgu.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/base/hata_kuyusu.h"
#include "app/data/hub/yaz.h"
#include "app/host/test_host.h"
#include "app/ui/hizmetler.h"
#include "app/ui/ilk_yukleme.h"
#include "app/ui/kit/durumlar.h"

namespace tabvela::data::hub {
namespace {

using host::TestHost;
using ui::ILK_YUKLEME_SINIR_MS;
using ui::ilkYuklemeSuruyorMu;
using ui::useIlkYuklemeSuruyor;
using json = nlohmann::json;

// A backend that keeps every fetch open until the test answers it.
struct SahteOkuma {
  // Both vectors grow by one per fetch, so index i names the same fetch in cagrilar and in
  // bekleyen.
  std::vector<std::string> cagrilar;  // the dependency each fetch was made for
  std::vector<ui::Soz<json>> bekleyen;
  SorguGetirici getirici(std::string icin) {
    // The closure keeps a pointer to this object, so a test declares its SahteOkuma before the
    // TestHost and the host goes first. The promise handed out shares its state with the stored
    // one, which is how cevapla() and reddet() reach the waiting query.
    return [this, icin] {
      cagrilar.push_back(icin);
      bekleyen.emplace_back();
      return bekleyen.back();
    };
  }
  // at() throws for a fetch that was never made, so a wrong index fails the test instead of
  // touching stray memory.
  void cevapla(std::size_t i, json satirlar) { bekleyen.at(i).coz(std::move(satirlar)); }
  void reddet(std::size_t i, std::string mesaj) {
    bekleyen.at(i).reddet(std::make_exception_ptr(std::runtime_error(std::move(mesaj))));
  }
};

json satirlar(std::initializer_list<const char*> adlar) {
  json j = json::array();
  for (const char* a : adlar) j.push_back({{"ad", a}});
  return j;
}

// What the probe last saw: the rows' names, the load state and the error.
struct Gozlem {
  std::string ozet;
};

struct SorguProps {
  SahteOkuma* okuma;
  std::string isletme;
  bool etkin = true;
  bool anahtarli = false;
  double aralik = ARALIK_NORMAL;
  Gozlem* gozlem;
  bool operator==(const SorguProps&) const = default;
};
// Flattens one render into text that tests compare whole: each name with a comma, a blank and the
// load state, then any error. Two rows after a failed poll read "masa 1,masa 2, yuklendi
// hata=Failed to fetch"; no rows before the first answer read " bekliyor", with its leading blank.
ui::Node Sorgu(ui::Ctx& c, const SorguProps& p) {
  // Business "b1" gives the key "test.b1", so its copy is stored as "tabvela.sorgu.test.b1".
  const auto anahtar = p.anahtarli ? std::optional<std::string>("test." + p.isletme) : std::nullopt;
  // The business is the only dependency, so a new one starts a new run, while a new interval alone
  // does not.
  const auto q = useSunucuSorgusu(c, p.okuma->getirici(p.isletme), std::tuple{p.isletme}, p.aralik, p.etkin, anahtar);
  std::string o;
  for (const auto& r : *q.data) o += r.value("ad", "?") + ",";
  o += q.yuklendi ? " yuklendi" : " bekliyor";
  EXPECT_EQ(q.isLoading, !q.yuklendi);
  if (q.error) o += " hata=" + base::hataMetni(q.error);
  p.gozlem->ozet = o;
  return ui::span(o);
}

// A switch of the business from a button, as the business picker does.
struct DegisenProps {
  SahteOkuma* okuma;
  Gozlem* gozlem;
  bool operator==(const DegisenProps&) const = default;
};
// Sorgu stays mounted when the business changes, so the same hook state sees b1 become b2 and must
// replace its run. "kapat" takes the component out instead and so exercises the effect's cleanup.
ui::Node Degisen(ui::Ctx& c, const DegisenProps& p) {
  auto isletme = c.useState<std::string>("b1");
  auto acik = c.useState(true);
  return ui::div(ui::button(ui::onClick([isletme] { isletme.set("b2"); }), "degistir"),
                 ui::button(ui::onClick([acik] { acik.set(false); }), "kapat"),
                 *acik ? ui::bilesen(Sorgu, {.okuma = p.okuma, .isletme = *isletme, .anahtarli = true, .gozlem = p.gozlem})
                       : ui::bos());
}

// Changes only the visibility in a copy of the current environment, then lets the host work off
// what that sets in motion.
void gorunurluk(TestHost& h, bool gorunur) {
  ui::Ortam o = h.kok().ortam();
  o.gorunur = gorunur;
  h.kok().ortamAyarla(o);
  h.calis();
}

TEST(SunucuSorgusu, AHiddenPageReadsNothingAndCatchesUpOnceWhenShown) {
  SahteOkuma a, b;
  Gozlem ga, gb;
  TestHost h(ui::div(ui::bilesen(Sorgu, {.okuma = &a, .isletme = "b1", .gozlem = &ga}),
                     ui::bilesen(Sorgu, {.okuma = &b, .isletme = "b1", .aralik = ARALIK_AYAR, .gozlem = &gb})));
  EXPECT_EQ(a.cagrilar.size(), 1u) << "the first fetch runs at once";
  EXPECT_EQ(b.cagrilar.size(), 1u);
  h.ilerlet(ARALIK_NORMAL);
  EXPECT_EQ(a.cagrilar.size(), 2u);
  EXPECT_EQ(b.cagrilar.size(), 1u) << "settings poll every two minutes";

  gorunurluk(h, false);
  // Ten minutes hold 120 intervals of a and 5 of b; the single read expected afterwards shows that
  // missed ticks are not made up one by one.
  h.ilerlet(10 * 60'000);
  EXPECT_EQ(a.cagrilar.size(), 2u) << "no reads while hidden";
  EXPECT_EQ(b.cagrilar.size(), 1u);
  gorunurluk(h, true);
  EXPECT_EQ(a.cagrilar.size(), 3u) << "one read as soon as the page is shown";
  EXPECT_EQ(b.cagrilar.size(), 2u);
  // The interval counts from the moment the page was shown: nothing at 4,999 ms, the next read at
  // 5,000 ms.
  h.ilerlet(ARALIK_NORMAL - 1);
  EXPECT_EQ(a.cagrilar.size(), 3u);
  h.ilerlet(1);
  EXPECT_EQ(a.cagrilar.size(), 4u) << "then the interval again";
}

TEST(SunucuSorgusu, AWriteThroughTheHubRerunsEveryMountedQueryAtOnce) {
  SahteOkuma a, b;
  Gozlem ga, gb;
  auto kok = [&] {
    return ui::div(ui::bilesen(Sorgu, {.okuma = &a, .isletme = "b1", .gozlem = &ga}),
                   ui::bilesen(Sorgu, {.okuma = &b, .isletme = "b1", .aralik = ARALIK_RAPOR, .gozlem = &gb}));
  };
  {
    // The host lives in an inner block so that its end unmounts both queries, while the fakes and
    // their counts outlive it for the last checks.
    TestHost h(kok());
    a.cevapla(0, satirlar({"eski"}));
    h.calis();
    sunucu::Cevap tamam;
    // The answer is ready beforehand, so the write completes inside this call and the new fetches
    // are out when it returns.
    auto yaz = yazVeYenile(ui::Soz<sunucu::Cevap>::hazir(tamam));
    EXPECT_TRUE(yaz.bitti() && !yaz.hataliMi());
    EXPECT_EQ(a.cagrilar.size(), 2u);
    // The first fetch of b is still unanswered here; the refresh starts a second one without
    // waiting for it.
    EXPECT_EQ(b.cagrilar.size(), 2u);
    a.cevapla(1, satirlar({"yeni"}));
    h.calis();
    EXPECT_EQ(ga.ozet, "yeni, yuklendi") << "the change shows without waiting for the interval";

    // A refused write throws the backend's error and re-runs nothing.
    sunucu::Cevap red;
    red.hata = sunucu::BackendHatasi{"42501", "permission denied for table tabs", 403};
    auto kotu = yazVeYenile(ui::Soz<sunucu::Cevap>::hazir(red));
    ASSERT_TRUE(kotu.hataliMi());
    try {
      // The promise holds the failure as an exception_ptr, so it is rethrown to check its type;
      // any other type escapes the catch and fails the test.
      std::rethrow_exception(kotu.hata());
    } catch (const SunucuHatasi& e) {
      EXPECT_EQ(e.code, "42501");
      EXPECT_STREQ(e.what(), "permission denied for table tabs");
    }
    EXPECT_EQ(a.cagrilar.size(), 2u);
  }
  veriDegisti();  // the queries left the registry with their screen
  EXPECT_EQ(a.cagrilar.size(), 2u);
  EXPECT_EQ(b.cagrilar.size(), 2u);
}

TEST(SunucuSorgusu, SwitchingTheBusinessShowsTheNewKeysStoredCopyUntilItsFetchReturns) {
  SahteOkuma a;
  Gozlem g;
  // The last argument fills local storage before the first render, because the query reads its
  // stored copy during that render.
  TestHost h(ui::bilesen(Degisen, {.okuma = &a, .gozlem = &g}), {},
             {{"tabvela.sorgu.test.b1", R"([{"ad":"bir-kayitli"}])"}, {"tabvela.sorgu.test.b2", R"([{"ad":"iki-kayitli"}])"}});
  EXPECT_EQ(g.ozet, "bir-kayitli, bekliyor") << "the stored copy answers before the backend";
  a.cevapla(0, satirlar({"bir"}));
  h.calis();
  EXPECT_EQ(g.ozet, "bir, yuklendi");
  // Storage is written only when the fetched rows differ from those held, as "bir" differs from
  // "bir-kayitli" here.
  EXPECT_EQ(ui::depoOku("tabvela.sorgu.test.b1"), R"([{"ad":"bir"}])") << "the result is stored for the next start";

  h.tikla("degistir");
  // The render that sees b2 already swaps the rows, so "bir" is not shown under the new business,
  // and the load state starts over.
  EXPECT_EQ(g.ozet, "iki-kayitli, bekliyor");
  ASSERT_EQ(a.cagrilar, (std::vector<std::string>{"b1", "b2"}));
  a.cevapla(1, satirlar({"iki"}));
  h.calis();
  EXPECT_EQ(g.ozet, "iki, yuklendi");
}

// The parse yields a discarded value instead of throwing, so the query starts from an empty array
// as if nothing were stored.
TEST(SunucuSorgusu, AStoredCopyThatDoesNotReadAsJsonIsNoCopy) {
  SahteOkuma a;
  Gozlem g;
  TestHost h(ui::bilesen(Degisen, {.okuma = &a, .gozlem = &g}), {}, {{"tabvela.sorgu.test.b1", "[{bozuk"}});
  EXPECT_EQ(g.ozet, " bekliyor");
}

TEST(SunucuSorgusu, AFailedReadKeepsTheEarlierRowsWithAnErrorAndTheNextTickTriesAgain) {
  SahteOkuma a;
  Gozlem g;
  TestHost h(ui::bilesen(Sorgu, {.okuma = &a, .isletme = "b1", .gozlem = &g}));
  a.cevapla(0, satirlar({"masa 1", "masa 2"}));
  h.calis();
  h.ilerlet(ARALIK_NORMAL);
  a.reddet(1, "Failed to fetch");
  h.calis();
  // A failure sets only the error: the rows stay, and the query still counts as loaded.
  EXPECT_EQ(g.ozet, "masa 1,masa 2, yuklendi hata=Failed to fetch");
  ASSERT_FALSE(h.konsol.empty());
  EXPECT_EQ(h.konsol.back(), "[web] sorgu hatası: Failed to fetch");
  h.ilerlet(ARALIK_NORMAL);
  a.cevapla(2, satirlar({"masa 1"}));
  h.calis();
  EXPECT_EQ(g.ozet, "masa 1, yuklendi") << "a success clears the error";
}

TEST(SunucuSorgusu, ASlowOlderAnswerNeverOverwritesANewerOne) {
  SahteOkuma a;
  Gozlem g;
  TestHost h(ui::bilesen(Sorgu, {.okuma = &a, .isletme = "b1", .gozlem = &g}));
  h.ilerlet(ARALIK_NORMAL);  // the first fetch is still out when the tick starts the second
  ASSERT_EQ(a.bekleyen.size(), 2u);
  // The second fetch has number 2, and applying it sets sonUygulanan to 2; the first, number 1, is
  // then dropped because 1 <= 2.
  a.cevapla(1, satirlar({"yeni"}));
  h.calis();
  a.cevapla(0, satirlar({"eski"}));
  h.calis();
  EXPECT_EQ(g.ozet, "yeni, yuklendi");
  // Nor does an older failure put an error over a newer success.
  h.ilerlet(ARALIK_NORMAL);
  // Two more ticks leave fetches 3 and 4 open, at indexes 2 and 3. Once 4 is applied, the
  // rejection of 3 reaches the console but not the query's state.
  h.ilerlet(ARALIK_NORMAL);
  a.cevapla(3, satirlar({"en yeni"}));
  a.reddet(2, "zaman aşımı");
  h.calis();
  EXPECT_EQ(g.ozet, "en yeni, yuklendi");
}

TEST(SunucuSorgusu, AnswersOfAnEarlierRunOrAnUnmountedQueryAreDropped) {
  SahteOkuma a;
  Gozlem g;
  TestHost h(ui::bilesen(Degisen, {.okuma = &a, .gozlem = &g}));
  h.tikla("degistir");
  a.cevapla(0, satirlar({"b1 satırı"}));  // the first business's late answer
  h.calis();
  EXPECT_EQ(g.ozet, " bekliyor");
  // The superseded run is turned away before the write to storage, so its rows are not kept under
  // b1 either.
  EXPECT_FALSE(ui::depoOku("tabvela.sorgu.test.b1"));
  h.tikla("kapat");
  a.cevapla(1, satirlar({"b2 satırı"}));
  h.calis();
  // The b2 fetch was unanswered at unmount, so it is the effect's cleanup that takes its
  // first-load count away, not the late answer.
  EXPECT_FALSE(ilkYuklemeSuruyorMu()) << "an unmounted query counts no longer";
  const std::size_t n = a.cagrilar.size();
  h.ilerlet(ARALIK_NORMAL * 3);
  EXPECT_EQ(a.cagrilar.size(), n) << "its timer stopped";
}

// A disabled run is not entered in the registry, gets an interval of 0 and takes no first-load
// count, so neither the clock nor veriDegisti() causes a fetch and empty states elsewhere are not
// held blank.
TEST(SunucuSorgusu, ADisabledQueryFetchesNothingAndStaysNotLoaded) {
  SahteOkuma a;
  Gozlem g;
  TestHost h(ui::bilesen(Sorgu, {.okuma = &a, .isletme = "", .etkin = false, .gozlem = &g}));
  h.ilerlet(ARALIK_NORMAL * 3);
  veriDegisti();
  EXPECT_TRUE(a.cagrilar.empty());
  EXPECT_EQ(g.ozet, " bekliyor");
  EXPECT_FALSE(ilkYuklemeSuruyorMu());
}

TEST(SunucuSorgusu, TheFetchOfTheLatestRenderIsCalled) {
  std::vector<std::string> cagrilar;
  struct P {
    std::vector<std::string>* cagrilar;
    bool operator==(const P&) const = default;
  };
  // The unary plus turns the captureless lambda into a plain function pointer, the form in which a
  // component is passed.
  auto ekran = +[](ui::Ctx& c, const P& p) -> ui::Node {
    auto n = c.useState(0);
    auto* cg = p.cagrilar;
    // Copied as a value, so each render's fetch carries its own number and the log tells which
    // closure was called.
    const int simdi = *n;
    // With no dependencies the click starts no new run and so no fetch. The next tick calls the
    // fetch stored by the second render, hence exactly "çizim 0" and "çizim 1".
    useSunucuSorgusu(
        c, [cg, simdi] { cg->push_back("çizim " + std::to_string(simdi)); return ui::Soz<json>::hazir(json::array()); },
        std::tuple{});
    return ui::button(ui::onClick([n] { n.set(*n + 1); }), "art");
  };
  TestHost h(ui::bilesen(+ekran, P{&cagrilar}));
  h.tikla("art");
  h.ilerlet(ARALIK_NORMAL);
  EXPECT_EQ(cagrilar, (std::vector<std::string>{"çizim 0", "çizim 1"}));
}

// The empty state beside a screen's first read.
std::vector<bool> bekleyisler;  // what the probe saw on every render
// Rendered as a child of BosEkran, so it looks after the parent's query has counted itself as a
// first load in the same render. It takes no props, so its findings go to a global that the test
// clears.
ui::Node Yoklayici(ui::Ctx& c) {
  bekleyisler.push_back(useIlkYuklemeSuruyor(c));
  return ui::bos();
}
struct BosEkranProps {
  SahteOkuma* okuma;
  Gozlem* gozlem;
  bool operator==(const BosEkranProps&) const = default;
};
ui::Node BosEkran(ui::Ctx& c, const BosEkranProps& p) {
  const auto q = useSunucuSorgusu(c, p.okuma->getirici("b1"), std::tuple{std::string("b1")});
  p.gozlem->ozet = q.yuklendi ? "yuklendi" : "bekliyor";
  // The rows are empty both before the first answer and after an empty one; BosDurum is mounted in
  // both cases and has to keep its text back during the first load.
  return ui::div(ui::bilesen(Yoklayici), q.data->empty() ? ui::bilesen(ui::kit::BosDurum, {.baslik = "Masa yok"}) : ui::bos());
}

TEST(SunucuSorgusu, TheEmptyStateStaysBlankDuringTheFirstLoadAndShowsAtTheLatestAfterEightSeconds) {
  for (bool cevapli : {true, false}) {
    SCOPED_TRACE(cevapli ? "answered" : "never answered");
    SahteOkuma a;
    Gozlem g;
    bekleyisler.clear();
    TestHost h(ui::bilesen(BosEkran, {.okuma = &a, .gozlem = &g}));
    ASSERT_FALSE(bekleyisler.empty());
    // This holds because the run begins during render; counting from the effect would let the
    // first render through with the text showing.
    EXPECT_TRUE(bekleyisler.front()) << "blank from the very first render: no flash";
    EXPECT_EQ(h.html().find("Masa yok"), std::string::npos);
    if (cevapli) {
      // 300 ms is well short of the first poll, so fetch 0 is the only one open.
      h.ilerlet(300);
      a.cevapla(0, json::array());
      h.calis();
      EXPECT_NE(h.html().find("Masa yok"), std::string::npos) << "an empty answer shows the text";
    } else {
      // One millisecond before the limit the text is still held back, and the next step crosses
      // it. The poll in between opens another fetch that stays unanswered too.
      h.ilerlet(ILK_YUKLEME_SINIR_MS - 1);
      EXPECT_EQ(h.html().find("Masa yok"), std::string::npos);
      h.ilerlet(1);
      EXPECT_NE(h.html().find("Masa yok"), std::string::npos) << "a read that never answers blanks no longer than 8 s";
      // The limit ends only the blanking; the query itself still waits for its first answer.
      EXPECT_EQ(g.ozet, "bekliyor");
    }
    EXPECT_FALSE(ilkYuklemeSuruyorMu());
  }
}

}  // namespace
}  // namespace tabvela::data::hub
