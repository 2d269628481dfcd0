/*
 * Covers user-agent parsing, the stored device id, the heartbeat and the wake lock through a test
 * host that records requests to the page and moves the loop clock by hand. The id and heartbeat
 * live in statics that outlast a host, so tests reset them before mounting. Heartbeat cases run as
 * lists of steps, each with the report count expected after it.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/base/saat.h"
#include "app/data/kanca/isletme.h"
#include "app/data/yerel/yerel_db.h"
#include "app/host/test_host.h"
#include "app/screens/cihaz/cihaz_bildir.h"
#include "app/screens/cihaz/cihaz_kimligi.h"
#include "app/screens/cihaz/cihaz_tanimi.h"
#include "app/screens/cihaz/ekran_uyanik.h"
#include "app/ui/eleman.h"
#include "app/ui/hizmetler.h"

namespace tabvela::screens::cihaz {
namespace {

using ui::Node;

TEST(CihazTanimi, ReadsBrowserAndSystemFromTheUserAgent) {
  // The rows pin the order of the checks: the Edge text also contains Chrome and Safari, the
  // Android one also Linux, and the iPhone one also "Mac OS X".
  struct Durum {
    const char* ua;
    std::optional<std::string> model, sistem;
  } durumlar[] = {
      {"Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0.0.0 Safari/537.36 Edg/120.0.2210.91",
       "Edge 120", "Windows 10.0"},
      {"Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/131.0.6778.85 Safari/537.36",
       "Chrome 131", "Linux"},
      {"Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/17.2.1 Safari/605.1.15",
       "Safari 17.2.1", "macOS 10.15.7"},
      {"Mozilla/5.0 (iPhone; CPU iPhone OS 17_2 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/17.2 Mobile/15E148 Safari/604.1",
       "Safari 17.2", "iOS 17.2"},
      {"Mozilla/5.0 (iPad; CPU OS 16_6_1 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/16.6 Mobile/15E148 Safari/604.1",
       "Safari 16.6", "iOS 16.6.1"},
      {"Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/124.0.0.0 Mobile Safari/537.36",
       "Chrome 124", "Android 14"},
      {"Mozilla/5.0 (X11; Ubuntu; Linux x86_64; rv:133.0) Gecko/20100101 Firefox/133.0", "Firefox 133", "Linux"},
      // The desktop shell's web view: no Chrome, no Safari marker after Version/.
      {"Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/2.50", std::nullopt, "Linux"},
      {"Chrome/ Windows NT", std::nullopt, std::nullopt},  // markers without versions
      {"", std::nullopt, std::nullopt},
  };
  for (const auto& d : durumlar)
    EXPECT_EQ(cihazTanimi(d.ua), (CihazTanimi{d.model, d.sistem})) << d.ua;
}

TEST(CihazKimligi, MadeOnceStoredFirstAndTheSameAfterAReload) {
  std::string id;
  {
    // An earlier test may have left an id in the static, and then nothing would be written to this
    // host.
    cihazIdUnut();
    host::TestHost h(ui::p("x"));
    bool cagrildi = false;
    cihazId().sonra([&](const ui::Soz<std::string>& s) {
      id = s.deger();
      cagrildi = true;
    });
    // The callback has run without advancing the host: the promise is already settled when
    // cihazId() returns it.
    ASSERT_TRUE(cagrildi);
    EXPECT_EQ(id.size(), 36u);
    // In the 8-4-4-4-12 layout, index 14 is the first character of the third group, which holds
    // the UUID version, here 4 for random.
    EXPECT_EQ(id[14], '4');
    EXPECT_EQ(ui::depoOku(CIHAZ_ANAHTARI), id);
    ASSERT_EQ(h.istekler.size(), 1u) << "one write, however often it is asked for";
    // The second call is answered from the shared promise, so the request count must stay at one.
    cihazId();
    EXPECT_EQ(h.istekler.size(), 1u);
    EXPECT_EQ(h.istekler[0].alanlar, (ui::Alanlar{{"islem", "yaz"}, {"anahtar", CIHAZ_ANAHTARI}, {"deger", id}}));
    EXPECT_EQ(data::cihazKimligi(), id);
  }
  // The first host is gone by now, so the id can only come from the snapshot given to the second
  // one.
  cihazIdUnut();  // a reload: the page's storage snapshot carries the id
  host::TestHost h(ui::p("x"), {}, {{CIHAZ_ANAHTARI, id}});
  std::string ikinci;
  cihazId().sonra([&](const ui::Soz<std::string>& s) { ikinci = s.deger(); });
  EXPECT_EQ(ikinci, id);
  // A stored id is read and not written back.
  EXPECT_TRUE(h.istekler.empty());
  EXPECT_EQ(cihazAdi("3f2a9c10-0000-4000-8000-000000000000"), "Tarayıcı (3f2a)");
}

// The root as the heartbeat sees it: a business chosen from outside.
std::function<void(std::string)>* isletmeSec = nullptr;
// Each render stores a fresh setter in the static, so isletmeSec may be called only while a host
// with Kok is mounted.
Node Kok(ui::Ctx& c) {
  auto isletme = c.useState(std::string());
  static std::function<void(std::string)> sec;
  sec = [isletme](std::string b) { isletme.set(std::move(b)); };
  isletmeSec = &sec;
  return ui::saglayici(data::IsletmeBaglami, *isletme, ui::bilesen(CihazKaydi));
}

// Collects reports in raporlar instead of sending them. With hatali set, the sender still records
// the report but answers with an error.
class KalpAtisiTesti : public ::testing::Test {
 protected:
  void SetUp() override {
    cihazIdUnut();
    kalpAtisiniSifirla();
    platformAyarla("Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/131.0.0.0 Safari/537.36",
                   "Europe/Istanbul");
    // The wall clock stands still, which fixes the timestamps. Spacing is measured on the loop
    // clock instead, so ilerlet still triggers reports.
    base::saatKaynagiAyarla([] { return base::ZamanMs(1'765'000'000'000); });
    cihazBildiriciAyarla([this](const CihazRaporu& r) {
      raporlar.push_back(r);
      return hatali ? ui::Soz<void>::hatali(std::make_exception_ptr(std::runtime_error("ağ yok"))) : ui::Soz<void>::hazir();
    });
  }
  void TearDown() override {
    // The sender captures this fixture, so it must not stay installed after the fixture is
    // destroyed.
    cihazBildiriciAyarla(nullptr);
    base::saatKaynagiAyarla(nullptr);
  }
  std::vector<CihazRaporu> raporlar;
  bool hatali = false;
};

// One step of a page's life and how many reports there are after it.
struct Adim {
  // ms is used only by ILERLET and isletme only by ISLETME; the helpers below leave the other one
  // empty.
  enum Tur { ISLETME, ILERLET, GIZLE, GOSTER } tur;
  double ms = 0;
  std::string isletme;
  size_t rapor;
};
Adim isletme(std::string b, size_t n) { return {Adim::ISLETME, 0, std::move(b), n}; }
Adim ilerlet(double ms, size_t n) { return {Adim::ILERLET, ms, {}, n}; }
Adim gizle(size_t n) { return {Adim::GIZLE, 0, {}, n}; }
Adim goster(size_t n) { return {Adim::GOSTER, 0, {}, n}; }

TEST_F(KalpAtisiTesti, ReportsAtOnceForANewBusinessThenAtMostEveryFifteenMinutesWhileVisible) {
  const double D = 60'000;
  // In the short-hide case the page is shown again at 120,000 ms. The next step ends at 899,999 ms
  // with no new report, and the last at 1,020,000 ms, a full 900,000 ms after the page came back.
  // In the hour-long case four intervals pass hidden, and a single report follows on return.
  struct Durum {
    const char* ad;
    std::vector<Adim> adimlar;
  } durumlar[] = {
      {"no business, no report", {ilerlet(KALP_ATISI_MS * 2, 0)}},
      {"the first business reports at once, the next one after 15 minutes",
       {isletme("b1", 1), ilerlet(KALP_ATISI_MS - 1, 1), ilerlet(1, 2), ilerlet(KALP_ATISI_MS, 3)}},
      {"switching businesses reports at once each time, even within 15 minutes",
       {isletme("b1", 1), ilerlet(D, 1), isletme("b2", 2), ilerlet(D, 2), isletme("b1", 3), ilerlet(D, 3)}},
      {"an hour hidden gives one report when visible again, not four",
       {isletme("b1", 1), gizle(1), ilerlet(60 * D, 1), goster(2), ilerlet(D, 2)}},
      {"a short hide reports nothing extra, and the spacing still holds",
       {isletme("b1", 1), ilerlet(D, 1), gizle(1), ilerlet(D, 1), goster(1), ilerlet(KALP_ATISI_MS - 2 * D - 1, 1),
        ilerlet(2 * D + 1, 2)}},
      {"clearing the business stops the timer", {isletme("b1", 1), isletme("", 1), ilerlet(KALP_ATISI_MS * 3, 1)}},
  };
  for (const auto& d : durumlar) {
    SCOPED_TRACE(d.ad);
    raporlar.clear();
    // Without this, the "b1" remembered from the case before would keep the first choice from
    // reporting at once.
    kalpAtisiniSifirla();
    ui::Ortam ortam;
    host::TestHost h(ui::bilesen(Kok), ortam);
    for (size_t i = 0; i < d.adimlar.size(); ++i) {
      const Adim& a = d.adimlar[i];
      switch (a.tur) {
        case Adim::ISLETME: (*isletmeSec)(a.isletme); h.calis(); break;
        case Adim::ILERLET: h.ilerlet(a.ms); break;
        // The host gets the changed environment only through ortamAyarla; setting the flag in the
        // local copy is not enough.
        case Adim::GIZLE: ortam.gorunur = false; h.kok().ortamAyarla(ortam); h.calis(); break;
        case Adim::GOSTER: ortam.gorunur = true; h.kok().ortamAyarla(ortam); h.calis(); break;
      }
      EXPECT_EQ(raporlar.size(), a.rapor) << "after step " << i;
    }
  }
}

TEST_F(KalpAtisiTesti, AReportCarriesTheDeviceAndDropsTheObsoleteMenuKey) {
  hatali = true;  // the answer, even an error, changes nothing
  // The old menu key is in the starting snapshot, so its removal can be seen below.
  host::TestHost h(ui::bilesen(Kok), {}, {{ESKI_MENU_ANAHTARI, "{}"}});
  (*isletmeSec)("b1");
  h.calis();
  // ASSERT stops the test here, because indexing an empty vector on the next line would be
  // undefined.
  ASSERT_EQ(raporlar.size(), 1u);
  // A copy, since the second report pushed later may reallocate raporlar and leave a reference
  // dangling.
  const CihazRaporu r = raporlar[0];
  const std::string id = *ui::depoOku(CIHAZ_ANAHTARI);
  // The expected time is the fixture's fixed clock, 1,765,000,000,000 ms, written as UTC.
  EXPECT_EQ(r, (CihazRaporu{.id = id, .businessId = "b1", .ad = "Tarayıcı (" + id.substr(0, 4) + ")",
                            .model = "Chrome 131", .osSurumu = "Windows 10.0", .saatDilimi = "Europe/Istanbul",
                            .cihazSaati = "2025-12-06T05:46:40.000Z", .basladiAt = sayfaBaslangici(), .durum = "acik"}));
  // The expected report above takes these fields from the same defaults, so only literal values
  // notice a changed default.
  EXPECT_EQ(r.tip, "pos");
  EXPECT_EQ(r.platform, "web");
  EXPECT_EQ(r.surum, "1.0.0");
  EXPECT_FALSE(r.menuId.has_value());
  EXPECT_TRUE(r.menuBildir);
  EXPECT_FALSE(ui::depoOku(ESKI_MENU_ANAHTARI).has_value());
  // Both sides are parsed first, so spacing and key order in the text do not matter, while nulls
  // and missing keys do.
  EXPECT_EQ(nlohmann::json::parse(rpcParametreleri(r)), nlohmann::json::parse(
      R"({"p_id": ")" + id + R"(", "p_business_id": "b1", "p_ad": ")" + r.ad + R"(", "p_tip": "pos",
          "p_platform": "web", "p_surum": "1.0.0", "p_menu_id": null, "p_menu_bildir": true, "p_model": "Chrome 131",
          "p_os_surumu": "Windows 10.0", "p_saat_dilimi": "Europe/Istanbul", "p_cihaz_saati": "2025-12-06T05:46:40.000Z",
          "p_basladi_at": ")" + r.basladiAt + R"(", "p_derleme": null, "p_durum": "acik"})"));
  // A report while hidden (a business chosen in the background) says so.
  ui::Ortam gizli;
  gizli.gorunur = false;
  // The page must be hidden before the business is chosen, because rapor reads visibility when the
  // effect calls it.
  h.kok().ortamAyarla(gizli);
  (*isletmeSec)("b2");
  h.calis();
  ASSERT_EQ(raporlar.size(), 2u);
  EXPECT_EQ(raporlar[1].durum, "arka_plan");
  EXPECT_EQ(raporlar[1].basladiAt, r.basladiAt) << "the page's start is fixed for its life";
}

// The button unmounts EkranUyanik while its parent stays, which makes the effect's cleanup run.
Node Uyanik(ui::Ctx& c) {
  auto acik = c.useState(true);
  return ui::div(*acik ? ui::bilesen(EkranUyanik) : ui::bos(),
                 ui::button(ui::onClick([acik] { acik.set(false); }), "kapat"));
}

TEST(EkranUyanik, HoldsTheWakeLockWhileMounted) {
  host::TestHost h(ui::bilesen(Uyanik));
  // Mounting alone sends the request, and unmounting must send exactly one more that releases the
  // lock.
  ASSERT_EQ(h.istekler.size(), 1u);
  EXPECT_EQ(h.istekler[0].ad, "uyanik");
  EXPECT_EQ(h.istekler[0].alanlar, (ui::Alanlar{{"acik", "1"}}));
  h.tikla("kapat");
  ASSERT_EQ(h.istekler.size(), 2u);
  EXPECT_EQ(h.istekler[1].alanlar, (ui::Alanlar{{"acik", "0"}}));
  // The shorter side decides, whichever way the screen is turned: 390 is below 600, 800 is not,
  // and 600 itself already counts as a tablet.
  EXPECT_TRUE(telefonMu(390, 844));
  EXPECT_FALSE(telefonMu(1280, 800));
  EXPECT_FALSE(telefonMu(600, 1024));
}

}  // namespace
}  // namespace tabvela::screens::cihaz
