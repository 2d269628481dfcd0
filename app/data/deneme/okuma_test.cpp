// Every read statement prepares against the data model, binds exactly its
// parameters and names the tables its reactive re-runs depend on.
#include <gtest/gtest.h>

#include <functional>

#include "app/data/adisyon/okumalar.h"
#include "app/data/donem/okumalar.h"
#include "app/data/odeme/mali_okumalari.h"
#include "app/data/personel/okumalar.h"
#include "app/data/platform/okumalar.h"
#include "app/data/senkron/red_kutusu.h"
#include "app/data/yapilandirma/okumalar.h"
#include "app/data/katalog/okumalar.h"
#include "app/data/mutfak/okumalar.h"
#include "app/data/salon/okumalar.h"
#include "app/data/odeme/okumalar.h"
#include "app/data/adisyon/el_okumalari.h"
#include "app/data/kasa/okumalar.h"
#include "app/data/yapilandirma/profil_okumasi.h"
#include "app/data/katalog/el_okumalari.h"
#include "app/data/sema.h"
#include "app/data/yerel/veritabani.h"

namespace tabvela::data::okuma {
namespace {

struct Deyim {
  const char* ad;
  Sorgu sorgu;
};

std::vector<Deyim> hepsi(const std::string& b = "b1", const std::string& id = "x1") {
  const auto mb = odeme::useMaliBelgelerSorgulari(b, id);
  const auto mk = odeme::useMaliFisKuyruguSorgulari(b, "2026-12-15 12:00:00");
  std::vector<Deyim> o = {
      {"useOpenTabs", adisyon::useOpenTabsSorgusu(b)},
      {"useAcikTabvelaSayisi", adisyon::useAcikTabvelaSayisiSorgusu(b)},
      {"useTabMusteri", adisyon::useTabMusteriSorgusu(b, id)},
      {"useIadeler", adisyon::useIadelerSorgusu(b, id)},
      {"useIadeEdilenAdetler", adisyon::useIadeEdilenAdetlerSorgusu(b, id)},
      {"useIadeDokumu", adisyon::useIadeDokumuSorgusu(b, id)},
      {"useServisDevamKalemleri", adisyon::useServisDevamKalemleriSorgusu(b)},
      {"useKomboUretimAdlari", adisyon::useKomboUretimAdlariSorgusu(b)},
      {"useOdemeliAcikTabvelalar", adisyon::useOdemeliAcikTabvelalarSorgusu(b)},
      {"useDevirPersoneli", adisyon::useDevirPersoneliSorgusu(b)},
      {"useTopProductIds", katalog::useTopProductIdsSorgusu(b)},
      {"useSatisCozumleyici.vergiKurallari", katalog::useVergiKuralOranlariSorgusu(b)},
      {"useSatisSinirlari", katalog::useSatisSinirlariSorgusu(b)},
      {"useBelgesizOdemeler", odeme::useBelgesizOdemelerSorgusu(b, id)},
      {"useBelgeOdemeleri", odeme::useBelgeOdemeleriSorgusu(b, id)},
      {"useKasaHareketleri", kasa::useKasaHareketleriSorgusu(b, "2026-12-15 00:00:00", std::string("c1"))},
      {"useKasaCekmeceleri", kasa::useKasaCekmeceleriSorgusu(b)},
      {"useCihazKasaCekmecesi", kasa::useCihazKasaCekmecesiSorgusu(b, id)},
      {"useExpenses", kasa::useExpensesSorgusu(b, "2026-12-01 00:00:00", "2026-12-16 00:00:00")},
      {"useOkcKipi", odeme::useOkcKipiSorgusu(b)},
      {"useAktifOkcCihazlari", odeme::useAktifOkcCihazlariSorgusu(b)},
      {"useAktifOkcCihazi", odeme::useAktifOkcCihaziSorgusu(b)},
      {"useMaliBelgeler.belgeler", mb.belgeler},
      {"useMaliBelgeler.olaylar", mb.olaylar},
      {"useMaliBelgeler.surumler", mb.surumler},
      {"useMaliFisKuyrugu.belgeler", mk.belgeler},
      {"useMaliFisKuyrugu.olaylar", mk.olaylar},
      {"useOkcKisimEsleme", odeme::useOkcKisimEslemeSorgusu(b)},
      {"usePlatformSiparisleri", platform::usePlatformSiparisleriSorgusu(b)},
      {"usePlatformBaglantilari", platform::usePlatformBaglantilariSorgusu(b)},
      {"useKdsKullan", kdsKullanSorgusu(b)},
      {"useSenkronReddi", data::useSenkronReddiSorgusu()},
  };
  // The declared reads, with every switch on.
  for (const auto* t : katalog::okumalar()) o.push_back({t->ad, tanim::yerelSorgusu(*t, b, {int64_t{1}})});
  for (const auto* t : salon::okumalar()) o.push_back({t->ad, tanim::yerelSorgusu(*t, b)});
  // And those bound to an id (a table, a bill).
  for (const auto* t : adisyon::okumalar()) o.push_back({t->ad, tanim::yerelSorgusu(*t, b, {id})});
  for (const auto* t : mutfak::okumalar()) o.push_back({t->ad, tanim::yerelSorgusu(*t, b)});
  for (const auto* t : odeme::okumalar()) o.push_back({t->ad, tanim::yerelSorgusu(*t, b, {id})});
  for (const auto* t : donem::okumalar()) o.push_back({t->ad, tanim::yerelSorgusu(*t, b)});
  for (const auto* t : yapilandirma::okumalar()) o.push_back({t->ad, tanim::yerelSorgusu(*t, b)});
  for (const auto* t : personel::okumalar()) o.push_back({t->ad, tanim::yerelSorgusu(*t, b, {id})});
  return o;
}

TEST(OkumaDeyimleri, EveryStatementPreparesBindsItsParametersAndNamesItsTables) {
  auto db = Veritabani::ac(":memory:");
  for (const auto& d : hepsi()) {
    SCOPED_TRACE(d.ad);
    std::set<std::string> tablolar;
    ASSERT_NO_THROW(tablolar = db->okunanTablolar(d.sorgu.sql)) << d.sorgu.sql;
    EXPECT_FALSE(tablolar.empty());
    EXPECT_NO_THROW(db->getAll(d.sorgu.sql, d.sorgu.parametreler));
  }
}

TEST(OkumaDeyimleri, ArgumentsAreBoundNeverWrittenIntoTheStatement) {
  for (const auto& d : hepsi())
    for (const char* deger : {"b1", "x1", "c1", "2026-"})
      EXPECT_EQ(d.sorgu.sql.find(deger), std::string::npos) << d.ad << " " << deger;
}

// One row per table for business b1 and one for a business with an empty id
// (integers 1, texts empty): whatever a statement finds for b1, it must find
// nothing while the business id is not known.
TEST(OkumaDeyimleri, AnUnknownBusinessFindsNothing) {
  auto db = Veritabani::ac(":memory:");
  db->yakalamadan([](Islem& i) {
    for (const auto& t : AppSchema()) {
      for (const char* isletme : {"b1", ""}) {
        std::string adlar = "id", yerler = "?";
        std::vector<Deger> degerler{std::string(isletme) + "-satir"};
        for (const auto& k : t.kolonlar) {
          adlar += ", \"" + std::string(k.ad) + "\"";
          yerler += ", ?";
          if (k.ad == "business_id") degerler.push_back(std::string(isletme));
          else if (k.tur == KolonTuru::Metin) degerler.push_back(Deger());
          else degerler.push_back(int64_t{1});
        }
        if (t.ad == "businesses") degerler[0] = std::string(isletme);
        i.execute("INSERT INTO " + std::string(t.ad) + " (" + adlar + ") VALUES (" + yerler + ")", degerler);
      }
    }
  });
  const auto bilinen = hepsi("b1", "b1-satir");
  const auto bilinmeyen = hepsi("", "-satir");
  int bulan = 0;
  for (size_t n = 0; n < bilinen.size(); ++n) {
    const std::string ad = bilinen[n].ad;
    if (ad == "useSenkronReddi") continue;  // the inbox is the device's, not a business's
    const auto& b = bilinmeyen[n].sorgu;
    const auto r = db->getAll(b.sql, b.parametreler);
    const auto& s = bilinen[n].sorgu;
    if (!db->getAll(s.sql, s.parametreler).empty()) ++bulan;
    EXPECT_TRUE(r.empty()) << ad;
  }
  EXPECT_GE(bulan, 45) << bulan;  // the fixture reaches most statements
}

// Names come in Turkish order from the declared reads and the hand-written
// statements alike: bytes would put "Çay" after "Türk Kahvesi".
TEST(OkumaDeyimleri, NamesComeInTurkishOrder) {
  auto db = Veritabani::ac(":memory:");
  const char* adlar[] = {"Türk Kahvesi", "Çay", "Su", "Ayran", "çay", "Şalgam", "Cola"};
  db->yakalamadan([&](Islem& i) {
    int n = 0;
    for (const char* ad : adlar) {
      const std::string id = "k" + std::to_string(++n);
      i.execute("INSERT INTO products (id, business_id, ad, aktif) VALUES (?, 'b1', ?, 1)", {id, std::string(ad)});
      i.execute("INSERT INTO menu_categories (id, business_id, ad, sira) VALUES (?, 'b1', ?, 0)", {id, std::string(ad)});
      i.execute("INSERT INTO business_members (id, business_id, user_id, ad, aktif) VALUES (?, 'b1', ?, ?, 1)",
                {id, id, std::string(ad)});
    }
  });
  const std::vector<std::string> beklenen = {"Ayran", "Cola", "Çay", "çay", "Su", "Şalgam", "Türk Kahvesi"};
  const Deyim durumlar[] = {{"useProducts", tanim::yerelSorgusu(katalog::PRODUCTS, "b1")},
                            {"useCategories", tanim::yerelSorgusu(katalog::CATEGORIES, "b1")},
                            {"useDevirPersoneli", adisyon::useDevirPersoneliSorgusu("b1")}};
  for (const auto& d : durumlar) {
    std::vector<std::string> sira;
    for (const auto& r : db->getAll(d.sorgu.sql, d.sorgu.parametreler)) sira.push_back(r.metin("ad").value_or(""));
    EXPECT_EQ(sira, beklenen) << d.ad;
  }
}

}  // namespace
}  // namespace tabvela::data::okuma
