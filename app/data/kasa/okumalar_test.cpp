#include "app/data/kasa/okumalar.h"

#include <functional>

#include "app/data/deneme/deneme_tabani.h"
#include "app/data/tanim/kapsam.h"

namespace tabvela::data::kasa {
namespace {

using namespace okuma;

TEST(KasaCekmecesiCoz, UnknownOrEmptyValuesReadAsTheDefaults) {
  struct D {
    std::vector<std::pair<std::string, Deger>> kolonlar;
    std::function<void(KasaCekmecesi&)> fark;
  };
  const D durumlar[] = {
      {{}, [](auto&) {}},
      {{{"sayim", M("kapali")}}, [](auto& c) { c.sayim = "kapali"; }},
      {{{"sayim", M("istege_bagli")}}, [](auto& c) { c.sayim = "istege_bagli"; }},
      {{{"sayim", M("bilinmez")}}, [](auto&) {}},
      {{{"yazici_portu", M("ucuncu")}}, [](auto&) {}},
      {{{"yazici_portu", M("ikincil")}, {"yazici_id", M("y1")}},
       [](auto& c) { c.yaziciPortu = "ikincil"; c.yaziciId = "y1"; }},
      {{{"nakitte_ac", I(0)}, {"nakit_disinda_ac", M("1")}, {"varsayilan", I(1)}, {"acmak_yetki_gerekir", M("true")}},
       [](auto& c) { c.nakitteAc = false; c.nakitDisindaAc = c.varsayilan = c.acmakYetkiGerekir = true; }},
      {{{"acilis_tutari", I(50000)}, {"cihaz_sayisi", I(2)}, {"id", M("k1")}, {"ad", M("Bar")}},
       [](auto& c) { c.acilisTutari = 50000; c.cihazSayisi = 2; c.id = "k1"; c.ad = "Bar"; }},
  };
  for (const auto& d : durumlar) {
    KasaCekmecesi beklenen;
    d.fark(beklenen);
    EXPECT_EQ(kasaCekmecesiCoz(satirKur(d.kolonlar)), beklenen) << (d.kolonlar.empty() ? "" : d.kolonlar[0].first);
  }
}

class Cekmeceler : public OkumaTabani {
 protected:
  void SetUp() override {
    ekle("kasa_cekmeceleri", {{"id", M("k-bar")}, {"business_id", M("b1")}, {"ad", M("Bar")}});
    ekle("kasa_cekmeceleri", {{"id", M("k-ana")}, {"business_id", M("b1")}, {"ad", M("Salon")}, {"varsayilan", I(1)}});
    ekle("kasa_cekmeceleri", {{"id", M("k-sil")}, {"business_id", M("b1")}, {"ad", M("Eski")}, {"deleted_at", M("x")}});
    cihaz("c1", "pos", "k-bar");
    cihaz("c2", "pos", "k-bar");
    cihaz("c3", "kds", "k-bar");  // not a till
    cihaz("c4", "pos", "k-bar", true);
    cihaz("c5", "pos", "k-sil");
    cihaz("c6", "pos", nullptr);
    cihaz("c7", "kds", nullptr);
  }
  void cihaz(const char* id, const char* tip, const char* cekmece, bool silinmis = false) {
    ekle("cihazlar", {{"id", M(id)}, {"business_id", M("b1")}, {"tip", M(tip)}, {"kasa_cekmecesi_id", cekmece ? M(cekmece) : BOS},
                      {"deleted_at", silinmis ? M("x") : BOS}});
  }
};

TEST_F(Cekmeceler, DefaultDrawerFirstThenTurkishOrderWithTheNumberOfTillsBoundToEach) {
  ekle("kasa_cekmeceleri", {{"id", M("k-teras")}, {"business_id", M("b1")}, {"ad", M("Teras")}});
  ekle("kasa_cekmeceleri", {{"id", M("k-cay")}, {"business_id", M("b1")}, {"ad", M("Çay ocağı")}});
  const auto c = useKasaCekmeceleriSonucu(oku(useKasaCekmeceleriSorgusu("b1")), false);
  std::vector<std::string> idler;
  for (const auto& k : c.data) idler.push_back(k.id);
  EXPECT_EQ(idler, (std::vector<std::string>{"k-ana", "k-bar", "k-cay", "k-teras"}));
  ASSERT_EQ(c.data.size(), 4u);
  EXPECT_EQ(c.data[0].cihazSayisi, 0);
  EXPECT_EQ(c.data[1].cihazSayisi, 2);
  EXPECT_TRUE(c.yuklendi);
  EXPECT_FALSE(c.isLoading);
}

// A deleted drawer's devices count towards the default; a device bound to
// none (a till a manager took off the default drawer) counts nowhere.
TEST_F(Cekmeceler, ThisDevicesDrawerTheDefaultForADeletedOneNoneWhenUnbound) {
  const std::pair<const char*, const char*> durumlar[] = {
      {"c1", "Bar"},       // bound, both rows live
      {"c5", "Salon"},     // its drawer was deleted
      {"c6", nullptr},     // a till bound to none
      {"c7", nullptr},     // not a till, bound to none
      {"c4", nullptr},     // the device row was deleted
      {"yok", nullptr},    // no row for this device
  };
  for (const auto& [cihaz, ad] : durumlar) {
    const auto s = useCihazKasaCekmecesiSonucu(oku(useCihazKasaCekmecesiSorgusu("b1", cihaz)), false, cihaz);
    EXPECT_FALSE(s.yukleniyor) << cihaz;
    if (!ad) {
      EXPECT_FALSE(s.cekmece) << cihaz;
      continue;
    }
    ASSERT_TRUE(s.cekmece) << cihaz;
    EXPECT_EQ(s.cekmece->ad, ad) << cihaz;
  }
  EXPECT_TRUE(useCihazKasaCekmecesiSonucu({}, false, "").yukleniyor);  // device id not known yet
}

TEST(UtcNormal, BackendAndLocalTimesInOneForm) {
  const std::pair<const char*, const char*> durumlar[] = {
      {"2026-12-15T10:00:00.123456+00:00", "2026-12-15 10:00:00"},
      {"2026-12-15T10:00:00Z", "2026-12-15 10:00:00"},
      {"2026-12-15 10:00:00", "2026-12-15 10:00:00"},
      {"2026-12-15", "2026-12-15"},
  };
  for (const auto& [girdi, beklenen] : durumlar) EXPECT_EQ(utcNormal(girdi), beklenen) << girdi;
}

TEST_F(OkumaTabani, DrawerMovementsFromATimeNewestFirstWithTheirReversals) {
  ekle("business_members", {{"id", M("m")}, {"business_id", M("b1")}, {"user_id", M("u1")}, {"ad", M("Ayşe")}});
  auto hareket = [&](const char* id, const char* zaman, const char* cekmece, Deger iptalOf = BOS) {
    ekle("kasa_hareketleri", {{"id", M(id)}, {"business_id", M("b1")}, {"created_at", M(zaman)}, {"tip", M("ekle")},
                              {"tutar", I(100)}, {"kasa_cekmecesi_id", cekmece ? M(cekmece) : BOS}, {"yapan_user", M("u1")},
                              {"iptal_of", iptalOf}});
  };
  hareket("once", "2026-12-15T07:59:59.900Z", "k1");
  hareket("bas", "2026-12-15T08:00:00.500Z", "k1");  // the same second as the start counts
  hareket("yerel", "2026-12-15 09:00:00", "k1");
  hareket("iso", "2026-12-15T10:00:00Z", "k1");
  hareket("geri", "2026-12-15 11:00:00", "k1", M("yerel"));
  hareket("baska", "2026-12-15 12:00:00", "k2");

  const auto hepsi = oku(useKasaHareketleriSorgusu("b1", "2026-12-15T08:00:00Z"));
  EXPECT_EQ(idler(hepsi), (std::vector<std::string>{"baska", "geri", "iso", "yerel", "bas"}));
  EXPECT_EQ(hepsi[3].sayi("iptal_edildi"), 1);
  EXPECT_EQ(hepsi[2].sayi("iptal_edildi"), 0);
  EXPECT_EQ(hepsi[0].metin("yapan_ad"), "Ayşe");

  EXPECT_EQ(oku(useKasaHareketleriSorgusu("b1", "2026-12-15 08:00:00", std::string("k2"))).size(), 1u);
}

}  // namespace
}  // namespace tabvela::data::kasa
