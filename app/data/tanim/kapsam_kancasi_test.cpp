#include <sqlite3.h>

#include "app/data/adisyon/okumalar.h"
#include "app/data/donem/okumalar.h"
#include "app/data/katalog/okumalar.h"
#include "app/data/katalog/satis_cozumleyici.h"
#include "app/data/odeme/mali_kancalari.h"
#include "app/data/odeme/okumalar.h"
#include "app/data/personel/okumalar.h"
#include "app/data/platform/okumalar.h"
#include "app/data/deneme/kanca_test_tabani.h"
#include "app/data/kasa/okumalar.h"
#include "app/data/mutfak/fis_sablonu.h"
#include "app/data/mutfak/uretim_merkezleri.h"
#include "app/data/yapilandirma/okumalar.h"
#include "app/data/yerel/akis.h"

namespace tabvela::data::kanca_test {
namespace {

using ui::Ctx;
using namespace adisyon;
using namespace katalog;

// The reads the engine has started to run.
std::vector<std::string> okumalar;
int say(unsigned, void*, void*, void* x) {
  const std::string sql = static_cast<const char*>(x);
  if (sql.rfind("SELECT", 0) == 0) okumalar.push_back(sql);
  return 0;
}

std::string n(const SorguSonucu& s) { return std::to_string(s.data.size()) + (s.error ? "!" : ""); }
template <class T>
std::string n(const T& kap) {
  return std::to_string(kap.size());
}

// What every scoped hook gives, as counts and flags, in one text.
std::string hepsi(Ctx& c) {
  std::string o;
  auto ekle = [&](const std::string& s) { o += s + " "; };
  ekle(n(useTables(c)));
  ekle(n(useAreaList(c)));
  ekle(n(useSalonDekor(c)));
  ekle(n(useOpenTabs(c)));
  ekle(n(useOpenTabForTable(c, "m1")));
  ekle(n(useTab(c, "t1")));
  ekle(n(useTabItems(c, "t1").data));
  ekle(std::to_string(useAcikTabvelaSayisi(c)));
  ekle(n(useTabMusteri(c, "t1")));
  ekle(n(useIadeler(c, "t1")));
  ekle(n(useIadeEdilenAdetler(c, "t1")));
  ekle(n(useIadeDokumu(c, "t1")));
  ekle(n(useServisDevamKalemleri(c)));
  ekle(n(useKomboUretimAdlari(c)));
  ekle(n(useOdemeliAcikTabvelalar(c)));
  ekle(n(useDevirPersoneli(c)));
  ekle(n(usePosMenuler(c)));
  ekle(n(useMenuEkranlar(c)));
  ekle(n(useMenuButonlar(c)));
  ekle(n(useMenuYayinlari(c)));
  ekle(n(useProducts(c)));
  ekle(n(useCategories(c)));
  ekle(n(useTopProductIds(c)));
  ekle(n(useModifierGruplari(c)));
  ekle(n(useModifierSecenekleri(c)));
  ekle(n(useUrunModifierBaglari(c)));
  ekle(n(useComboBilesenleri(c)));
  ekle(n(useComboSecenekleri(c)));
  ekle(n(useFiyatListeKalemleri(c)));
  ekle(n(useOrderProfilleri(c)));
  ekle(n(useOrderProfiliZamanlari(c)));
  ekle(n(useUretimTalimatlari(c)));
  ekle(n(useUretimTalimatSecenekleri(c)));
  ekle(n(useUrunTalimatBaglari(c)));
  ekle(n(useUrunVergiBaglari(c)));
  ekle(n(useTanimliIndirimler(c)));
  ekle(n(useIndirimMuhasebeGruplari(c, std::string("ti1"))));
  ekle(n(useIndirimGrupHaritasi(c)));
  ekle(n(useIptalSebepleri(c)));
  ekle(n(useSatisSinirlari(c)));
  const auto merkezler = mutfak::useUretimMerkezleri(c);
  ekle(n(merkezler.merkezler) + n(merkezler.kurallar));
  ekle(n(useSatisCozumleyici(c).urunler));
  const auto fis = mutfak::useFisSablonu(c);
  ekle(n(fis.satirlar) + (fis.kunye ? "k" : ""));
  ekle(n(odeme::usePayments(c, "t1")));
  ekle(n(odeme::useTabBahsis(c, "t1")));
  ekle(n(odeme::useOdemeYontemleri(c)));
  ekle(n(odeme::useBelgesizOdemeler(c, "t1")));
  ekle(n(odeme::useBelgeOdemeleri(c, "mb1")));
  ekle(n(donem::useAcikDonem(c)));
  ekle(n(kasa::useExpenses(c, "2026-01-01 00:00:00", "2027-01-01 00:00:00")));
  ekle(n(kasa::useKasaHareketleri(c, "2026-01-01 00:00:00")));
  ekle(n(kasa::useKasaCekmeceleri(c).data));
  ekle(kasa::useCihazKasaCekmecesi(c).cekmece ? "1" : "0");
  ekle(odeme::useOkcKipi(c));
  ekle(n(odeme::useAktifOkcCihazlari(c)));
  ekle(odeme::useAktifOkcCihazi(c) ? "1" : "0");
  ekle(odeme::useCihazOkc(c).cihazId.value_or("-"));
  const auto belgeler = odeme::useMaliBelgeler(c, "t1");
  ekle(n(belgeler.belgeler) + n(belgeler.olaylar) + n(belgeler.surumler));
  const auto kuyruk = odeme::useMaliFisKuyrugu(c);
  ekle(n(kuyruk.belgeler) + n(kuyruk.olaylar));
  ekle(n(odeme::useOkcKisimEsleme(c)));
  ekle(n(platform::usePlatformSiparisleri(c)));
  ekle(n(platform::usePlatformBaglantilari(c)));
  ekle(yapilandirma::useRuhsatTuru(c).ruhsat.tur);
  ekle(std::to_string(personel::useMesaideMi(c, std::string("u1")).mesaide));
  return o;
}

// One row of business b1 in most tables the hooks read.
class KapsamKancalari : public KancaTabani {
 protected:
  void SetUp() override {
    KancaTabani::SetUp();
    satirlar_ = {
        "INSERT INTO businesses (id, ad, okc_kipi, ruhsat_turu) VALUES ('b1', 'Lokanta', 'sanal', 'genel')",
        "INSERT INTO business_members (id, business_id, user_id, ad, aktif) VALUES ('bm1', 'b1', 'u1', 'Ayşe', 1)",
        "INSERT INTO areas (id, business_id) VALUES ('a1', 'b1')",
        "INSERT INTO tables_ (id, business_id, ad) VALUES ('m1', 'b1', 'Masa 1')",
        "INSERT INTO salon_dekor (id, business_id) VALUES ('d1', 'b1')",
        "INSERT INTO tabs (id, business_id, table_id, durum, tip) VALUES ('t1', 'b1', 'm1', 'acik', 'masa')",
        "INSERT INTO products (id, business_id, ad, aktif, fiyat) VALUES ('p1', 'b1', 'Çay', 1, 2000)",
        "INSERT INTO order_items (id, business_id, tab_id, product_id, birim_fiyat, miktar, durum) VALUES"
        " ('k1', 'b1', 't1', 'p1', 2000, 1, 'yeni')",
        "INSERT INTO payments (id, business_id, tab_id, tutar) VALUES ('o1', 'b1', 't1', 500)",
        "INSERT INTO menuler (id, business_id) VALUES ('mn1', 'b1')",
        "INSERT INTO menu_categories (id, business_id) VALUES ('c1', 'b1')",
        "INSERT INTO payment_methods (id, business_id) VALUES ('pm1', 'b1')",
        "INSERT INTO satis_donemleri (id, business_id) VALUES ('sd1', 'b1')",
        "INSERT INTO okc_cihazlari (id, business_id, aktif) VALUES ('oc1', 'b1', 1)",
        "INSERT INTO cihazlar (id, business_id, okc_cihaz_id) VALUES ('c1', 'b1', 'oc1')",
        "INSERT INTO uretim_merkezleri (id, business_id, ad) VALUES ('um1', 'b1', 'Mutfak')",
        "INSERT INTO personel_mesai (id, business_id, user_id, tip, at) VALUES ('pm1', 'b1', 'u1', 'giris', datetime('now'))",
    };
  }
};

TEST_F(KapsamKancalari, WithoutABusinessNoHookRunsAStatementOrGivesARow) {
  veritabaniKur();
  // The same fixture under b1 gives rows: the counts below are not empty by
  // accident.
  const std::function<std::string(Ctx&)> oku = hepsi;
  {
    host::TestHost dolu(prob(oku, "b1"));
    EXPECT_NE(son_, "");
    EXPECT_NE(son_.find("sanal"), std::string::npos) << son_;
  }
  sqlite3_trace_v2(yerelDb()->ham(), SQLITE_TRACE_STMT, say, nullptr);
  okumalar.clear();
  host::TestHost h(prob(oku, ""));
  const std::string bos = son_;
  yerelDb()->yakalamadan([](Islem& t) { t.execute("INSERT INTO tables_ (id, business_id) VALUES ('m2', NULL)"); });
  h.calis();
  EXPECT_TRUE(okumalar.empty()) << okumalar.size() << " reads, the first: " << okumalar.front();
  sqlite3_trace_v2(yerelDb()->ham(), 0, nullptr, nullptr);
  EXPECT_EQ(bos,
            "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 00 0 0 0 0 0 0 0 0 0 0 0 0"
            " kapali 0 0 - 000 00 0 0 0 indirimli 0 ");
}

// A screen that learns the business after its first render, and forgets it.
struct Degisen {
  static ui::Node f(Ctx& c) {
    auto isletme = c.useState<std::string>("");
    return ui::saglayici(IsletmeBaglami, *isletme,
                         ui::div(ui::bilesen(Masalar::f), ui::button(ui::onClick([isletme] {
                                                                       isletme.set(isletme.get().empty() ? "b1" : "");
                                                                     }),
                                                                     "değiş")));
  }
  struct Masalar {
    static ui::Node f(Ctx& c) { return ui::p("masalar=" + satirlar(useTables(c), {"id"})); }
  };
};

TEST_F(KapsamKancalari, RunsOnceTheBusinessIsKnownAndStopsWhenItIsNot) {
  veritabaniKur();
  host::TestHost h(ui::bilesen(Degisen::f));
  EXPECT_NE(h.html().find("masalar=<"), std::string::npos) << h.html();
  h.tikla("değiş");
  h.calis();
  EXPECT_NE(h.html().find("masalar=m1<"), std::string::npos) << h.html();
  // Known again, then unknown: nothing shows, and writes no longer re-read.
  h.tikla("değiş");
  h.calis();
  EXPECT_NE(h.html().find("masalar=<"), std::string::npos) << h.html();
  yerelDb()->execute("INSERT INTO tables_ (id, business_id) VALUES ('m3', 'b1')");
  h.calis();
  EXPECT_NE(h.html().find("masalar=<"), std::string::npos) << h.html();
}

TEST_F(KapsamKancalari, RowsAppliedFromTheSyncStreamRerenderAHook) {
  veritabaniKur();
  const std::function<std::string(Ctx&)> oku = [](Ctx& c) {
    return satirlar(useOpenTabs(c), {"id", "brut", "odenen"});
  };
  host::TestHost h(prob(oku));
  EXPECT_EQ(son_, "t1:2000:500");
  const auto parti = akisSatiriOku(
      R"({"tur":"parti","kontrol":"k-1","yaz":{"order_items":[{"id":"k2","business_id":"b1","tab_id":"t1",)"
      R"("birim_fiyat":3000,"miktar":1,"durum":"yeni","created_at":"2026-12-15T10:00:00.000Z"}]}})");
  ASSERT_TRUE(parti);
  partiyiUygula(*yerelDb(), std::get<AkisPartisi>(*parti));
  h.calis();
  EXPECT_EQ(son_, "t1:5000:500");
  // A deletion from the stream counts as a change too.
  const auto sil = akisSatiriOku(R"({"tur":"parti","kontrol":"k-2","sil":{"payments":["o1"]}})");
  ASSERT_TRUE(sil);
  partiyiUygula(*yerelDb(), std::get<AkisPartisi>(*sil));
  h.calis();
  EXPECT_EQ(son_, "t1:5000:0");
}

}  // namespace
}  // namespace tabvela::data::kanca_test
