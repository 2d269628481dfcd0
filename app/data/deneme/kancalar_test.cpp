// The twins as hooks on a page without a local database, and the page's one
// choice between them and the local hooks: the open bills poll every 120 s
// and come at once after a write through the hub; a page with a local
// database reads it and asks the backend nothing.
#include <gtest/gtest.h>

#include <functional>

#include "app/data/adisyon/okumalar.h"
#include "app/data/adisyon/tab_yazmalari.h"
#include "app/data/deneme/ikiz_test_tabani.h"
#include "app/data/hub/kaynak.h"
#include "app/data/kanca/isletme.h"
#include "app/data/yapilandirma/yapilandirma_kancalari.h"

namespace tabvela::data::ikiz {
namespace {

class IkizKancalari : public IkizTabani {
 protected:
  void TearDown() override {
    hub::yerelVeriSabitle(false);
    yerelDbAyarla(nullptr);
    IkizTabani::TearDown();
  }
  // A page showing what `oku` gives for the active business.
  std::unique_ptr<host::TestHost> sayfa(std::function<std::string(ui::Ctx&)> oku) {
    oku_ = std::move(oku);
    return std::make_unique<host::TestHost>(ui::saglayici(IsletmeBaglami, isletme_, ui::bilesen(Prob)));
  }
  int istekSayisi(const std::string& yol) {
    int n = 0;
    for (const auto& c : s_.ag().gidenler) n += c.url.find(yol) != std::string::npos;
    return n;
  }
  static std::string metin(const SorguSonucu& s, const char* kolon) {
    std::string o = s.isLoading ? "…" : "";
    for (const auto& r : s.data) o += r.metin(kolon).value_or("-") + ";";
    return o;
  }

  static inline std::function<std::string(ui::Ctx&)> oku_;
  static ui::Node Prob(ui::Ctx& c) { return ui::p(oku_(c)); }
};

TEST_F(IkizKancalari, OpenBillsPollEvery120SecondsAndComeAtOnceAfterAWriteThroughTheHub) {
  hub::yerelVeriSabitle(false);
  yaz("tabs", {{{"id", "tab1"}, {"table_id", "t1"}, {"durum", "acik"}, {"acildi_at", "2026-03-01T10:00:00Z"}}});
  auto h = sayfa([](ui::Ctx& c) { return metin(adisyon::useOpenTabs(c), "id"); });
  h->calis();
  EXPECT_NE(h->html().find("tab1;"), std::string::npos) << h->html();
  EXPECT_EQ(istekSayisi("/rpc/web_open_tabs"), 1);

  // A bill opened elsewhere shows at the next 120 s tick, not before.
  yaz("tabs", {{{"id", "tab2"}, {"table_id", "t2"}, {"durum", "acik"}, {"acildi_at", "2026-03-01T11:00:00Z"}}});
  h->ilerlet(119'000);
  EXPECT_EQ(istekSayisi("/rpc/web_open_tabs"), 1);
  EXPECT_EQ(h->html().find("tab2;"), std::string::npos);
  h->ilerlet(1'000);
  EXPECT_EQ(istekSayisi("/rpc/web_open_tabs"), 2);
  EXPECT_NE(h->html().find("tab2;"), std::string::npos) << h->html();

  // A write through the hub: every mounted read runs again at once.
  auto w = adisyon::transferTab("tab1", "u-2", {isletme_, kullanici_, std::string("tab1"), std::nullopt});
  h->calis();
  EXPECT_TRUE(w.bitti());
  EXPECT_EQ(istekSayisi("/rpc/web_open_tabs"), 3);
}

TEST_F(IkizKancalari, ThePageReadsTheLocalDatabaseWhenItHasOneAndTheBackendWhenNot) {
  yaz("tables_", {{{"id", "t-uzak"}, {"ad", "Uzak"}, {"sira", 1}}});
  yerelDbAyarla(Veritabani::ac(":memory:"));
  yerelDb()->yakalamadan([&](Islem& t) {
    t.execute("INSERT INTO tables_ (id, business_id, ad, sira) VALUES ('t-yerel', ?, 'Yerel', 1)", {isletme_});
  });
  const struct {
    bool yerel;
    const char* gorunen;
    const char* gorunmeyen;
    int istek;
  } DURUMLAR[] = {{true, "t-yerel;", "t-uzak;", 0}, {false, "t-uzak;", "t-yerel;", 1}};
  for (const auto& d : DURUMLAR) {
    SCOPED_TRACE(d.yerel ? "yerel" : "çevrimiçi");
    hub::yerelVeriSabitle(d.yerel);
    const int once = istekSayisi("/rest/v1/tables_");
    auto h = sayfa([](ui::Ctx& c) { return metin(adisyon::useTables(c), "id"); });
    h->calis();
    EXPECT_NE(h->html().find(d.gorunen), std::string::npos) << h->html();
    EXPECT_EQ(h->html().find(d.gorunmeyen), std::string::npos) << h->html();
    EXPECT_EQ(istekSayisi("/rest/v1/tables_") - once, d.istek);
  }
}

TEST_F(IkizKancalari, TheConfigurationHooksResolveTheDevicesProfileOnline) {
  hub::yerelVeriSabitle(false);
  yaz("pos_yapilandirmalari", {{{"id", "py2"}, {"ad", "Bar"}, {"servis_akisi", "aninda"}, {"giris_ekrani", "masalar"},
                                {"urun_sutun", 4}, {"bolme_kullan", 0}, {"kapali_profiller", "[\"op2\"]"},
                                {"hareketsiz_sari_dk", 10}, {"hareketsiz_kirmizi_dk", 5}}});
  yaz("cihazlar", {{{"id", "cz1"}, {"tip", "pos"}, {"yapilandirma_id", "py2"}}});
  yaz("tabs", {{{"id", "tab-v"}, {"durum", "acik"}}});
  auto h = sayfa([](ui::Ctx& c) {
    const auto g = data::useGirisEkrani(c);
    const auto u = data::useUrunSutun(c);
    const auto e = data::useHareketsizEsik(c);
    const auto k = data::useKapaliProfiller(c);
    const auto a = data::useCihazPosAyari(c);
    const auto bill = data::useServisAkisi(c, std::string("tab-v"));
    return g.ekran + (g.hazir ? "+" : "?") + " " + std::to_string(u.tablet) + "/" + std::to_string(u.tel) + " " +
           (data::useBolmeKullan(c) ? "bolme" : "bolmesiz") + " " + std::to_string(e.sariDk) + "-" +
           std::to_string(e.kirmiziDk) + " " + (k.count("op2") ? "op2" : "") + " " + a.ad.value_or("-") + " " +
           (bill.gonderimKapisi ? "gonder" : "aninda") + " " + data::useSiparisSonrasi(c);
  });
  h->calis();
  // The device's own profile; the bill without a profile of its own runs the default's table service; an invalid
  // pair of idle thresholds keeps the defaults.
  EXPECT_NE(h->html().find("masalar+ 4/2 bolmesiz 40-80 op2 Bar gonder kal"), std::string::npos) << h->html();
}

}  // namespace
}  // namespace tabvela::data::ikiz
