#include "app/data/adisyon/el_okumalari.h"

#include <map>

#include "app/data/adisyon/okumalar.h"
#include "app/data/deneme/deneme_tabani.h"

namespace tabvela::data::adisyon {
namespace {

using namespace okuma;

using Opt = std::optional<std::string>;
using OptI = std::optional<int64_t>;

// Business b1 with a default profile without send gate and a waiter profile
// with one; table bills under either, and bills the summary must leave out.
class AcikAdisyonlar : public OkumaTabani {
 protected:
  void SetUp() override {
    ekle("business_members", {{"id", M("u-1")}, {"business_id", M("b1")}, {"user_id", M("u1")}, {"ad", M("Ayşe")}});
    ekle("pos_yapilandirmalari", {{"id", M("yap-v")}, {"business_id", M("b1")}, {"varsayilan", I(1)}});
    ekle("pos_yapilandirmalari", {{"id", M("yap-g")}, {"business_id", M("b1")}, {"varsayilan", I(0)},
                                  {"servis_akisi", M("gonder")}});
    ekle("musteriler", {{"id", M("mu1")}, {"business_id", M("b1")}, {"ad", M("Kemal")}});
    tab("t1", "masa", M("yap-g"), "acik", "2026-12-15 10:00:00");
    db_->execute("UPDATE tabs SET acan_user = 'u1', musteri_id = 'mu1', musteri_ad = 'Serbest' WHERE id = 't1'");
    tab("t2", nullptr, BOS, "acik", "2026-12-15T09:00:00Z");
    db_->execute("UPDATE tabs SET musteri_tel = '0555' WHERE id = 't2'");
    tab("t3", "paket", BOS, "acik", "2026-12-15 10:00:00");
    tab("t4", "masa", BOS, "kapali", "2026-12-15 10:00:00");
    tab("t5", "masa", BOS, "acik", "2026-12-15 10:00:00", "b2");
    tab("t6", "masa", BOS, "acik", "2026-12-15 10:00:00");
    db_->execute("UPDATE tabs SET deleted_at = '2026-12-15 10:01:00' WHERE id = 't6'");
    tab("t7", "masa", M("yap-g"), "acik", "2026-12-15 11:00:00");

    // Under the send gate: unsent new, sent new of course 2, sent ready of
    // course 1, a cancelled course 3, a deleted course 4, a complimentary one.
    kalem("k1", "t1", "yeni", false, 1, 1000, 1, "2026-12-15 10:05:00");
    kalem("k2", "t1", "yeni", true, 2, 2000, 1, "2026-12-15T10:10:00.000Z");
    kalem("k3", "t1", "hazir", true, 1, 1500, 2, "2026-12-15 10:40:00");
    kalem("k4", "t1", "iptal", true, 3, 9999, 1, "2026-12-15 12:00:00");
    kalem("k5", "t1", "yeni", true, 4, 7777, 1, "2026-12-15 10:50:00");
    db_->execute("UPDATE order_items SET deleted_at = '2026-12-15 10:51:00' WHERE id = 'k5'");
    kalem("k6", "t1", "teslim", true, 0, 500, 1, "2026-12-15T10:30:00Z");
    db_->execute("UPDATE order_items SET ikram = 1 WHERE id = 'k6'");
    ekle("payments", {{"id", M("p1")}, {"business_id", M("b1")}, {"tab_id", M("t1")}, {"tutar", I(5000)}});
    ekle("payments", {{"id", M("p2")}, {"business_id", M("b1")}, {"tab_id", M("t1")}, {"tutar", I(-2000)},
                      {"iptal_of", M("p1")}});
    // Without a send gate an unsent line is in the kitchen; course 0 only.
    kalem("k7", "t2", "yeni", false, 0, 333, 1.5, "2026-12-15 09:30:00");
  }
  void tab(const char* id, const char* tip, Deger yap, const char* durum, const char* acildi,
           const char* isletme = "b1") {
    ekle("tabs", {{"id", M(id)}, {"business_id", M(isletme)}, {"tip", tip ? M(tip) : BOS}, {"yapilandirma_id", yap},
                  {"durum", M(durum)}, {"table_id", M("m1")}, {"acildi_at", M(acildi)}});
  }
  void kalem(const char* id, const char* tab, const char* durum, bool gonderildi, int64_t sira, int64_t fiyat,
             double miktar, const char* olusma) {
    ekle("order_items", {{"id", M(id)}, {"business_id", M("b1")}, {"tab_id", M(tab)}, {"durum", M(durum)},
                         {"gonderildi_at", gonderildi ? M("2026-12-15 10:00:00") : BOS}, {"servis_sira", I(sira)},
                         {"birim_fiyat", I(fiyat)}, {"miktar", miktar}, {"ikram", I(0)}, {"created_at", M(olusma)}});
  }
};

TEST_F(AcikAdisyonlar, SummaryRowsCountWhatTheKitchenHasAndWhatWaitsForTheSendGate) {
  struct Beklenen {
    const char* id;
    const char* sonHareket;
    int64_t bekleyen, hazir, gonderilmemis, brut, odenen;
    OptI aktifSira;
    Opt musteri, acan;
  };
  const Beklenen beklenenler[] = {
      // The local 10:40 line is newer than the ISO 10:30 one although "T" sorts after " ".
      {"t1", "2026-12-15 10:40:00", 2, 1, 1, 6000, 3000, 2, "Kemal", "Ayşe"},
      // 333 × 1.5 rounds to whole kuruş; course 0 is no active course.
      {"t2", "2026-12-15 09:30:00", 1, 0, 0, 500, 0, std::nullopt, "0555", std::nullopt},
      {"t7", "2026-12-15 11:00:00", 0, 0, 0, 0, 0, std::nullopt, std::nullopt, std::nullopt},
  };
  std::map<std::string, Satir> satirlar;
  for (const auto& s : oku(useOpenTabsSorgusu("b1"))) satirlar.emplace(*s.metin("id"), s);
  ASSERT_EQ(satirlar.size(), std::size(beklenenler));
  for (const auto& b : beklenenler) {
    SCOPED_TRACE(b.id);
    ASSERT_TRUE(satirlar.count(b.id));
    const Satir& s = satirlar.at(b.id);
    EXPECT_EQ(s.metin("son_hareket_at"), b.sonHareket);
    EXPECT_EQ(s.sayi("bekleyen_kalem"), b.bekleyen);
    EXPECT_EQ(s.sayi("hazir_kalem"), b.hazir);
    EXPECT_EQ(s.sayi("gonderilmemis_kalem"), b.gonderilmemis);
    EXPECT_EQ(s["brut"], Deger(b.brut));
    EXPECT_EQ(s.sayi("odenen"), b.odenen);
    EXPECT_EQ(s.sayi("aktif_sira"), b.aktifSira);
    EXPECT_EQ(s.metin("musteri_ad_g"), b.musteri);
    EXPECT_EQ(s.metin("acan_ad"), b.acan);
  }
  EXPECT_EQ(satirlar.at("t1").metin("table_id"), "m1");
}

TEST_F(AcikAdisyonlar, OpenBillCountAndPaidOpenBillsSeeEveryChannel) {
  EXPECT_EQ(useAcikTabvelaSayisiSonucu(oku(useAcikTabvelaSayisiSorgusu("b1"))), 4);  // t1 t2 t3 t7
  EXPECT_EQ(useAcikTabvelaSayisiSonucu({}), 0);

  ekle("tables_", {{"id", M("m1")}, {"business_id", M("b1")}, {"ad", M("Masa 1")}});
  ekle("payments", {{"id", M("p3")}, {"business_id", M("b1")}, {"tab_id", M("t3")}, {"tutar", I(100)}});
  ekle("payments", {{"id", M("p4")}, {"business_id", M("b1")}, {"tab_id", M("t2")}, {"tutar", I(100)}});
  ekle("payments", {{"id", M("p5")}, {"business_id", M("b1")}, {"tab_id", M("t2")}, {"tutar", I(-100)}});
  const auto r = oku(useOdemeliAcikTabvelalarSorgusu("b1"));
  std::map<std::string, int64_t> odenen;
  for (const auto& s : r) odenen[*s.metin("id")] = *s.sayi("odenen");
  EXPECT_EQ(odenen, (std::map<std::string, int64_t>{{"t1", 3000}, {"t3", 100}}));  // t2 nets to 0
  for (const auto& s : r) EXPECT_EQ(s.metin("masa_ad"), "Masa 1");
}

TEST_F(AcikAdisyonlar, BillLinesInCreationOrderAcrossTimeFormsWithChoicesParsed) {
  db_->execute("UPDATE order_items SET secimler = ? WHERE id = 'k2'",
               {M(R"([{"grup":"Pişme","secenek":"Az","fiyat":0},{"grup":"Sos","secenek":"Acı","fiyat":250,"diyez":true}])")});
  const auto kalemler = useTabItemsSonucu(oku(tanim::yerelSorgusu(adisyon::TAB_ITEMS, "b1", {M("t1")})));
  std::vector<std::string> sira;
  for (const auto& k : kalemler) sira.push_back(*k.id);
  // 10:05 local, 10:10 ISO, 10:30 ISO, 10:40 local; cancelled and deleted lines left out.
  EXPECT_EQ(sira, (std::vector<std::string>{"k1", "k2", "k6", "k3"}));
  EXPECT_EQ(kalemler[1].secimler, (std::vector<Secim>{{"Pişme", "Az", 0, false}, {"Sos", "Acı", 250, true}}));
  EXPECT_TRUE(kalemler[0].secimler.empty());
}

TEST(ParseSecimler, ListsOnlyEverythingElseIsEmpty) {
  struct D {
    Deger girdi;
    std::vector<Secim> beklenen;
  };
  const D durumlar[] = {
      {M(R"([{"grup":"Boy","secenek":"Büyük","fiyat":500}])"), {{"Boy", "Büyük", 500, false}}},
      {M(R"([{"grup":"Boy","fiyat":12.6}, 3, "x", null])"), {{"Boy", "", 13, false}}},  // non-objects dropped
      {M("[]"), {}},
      {M(R"({"grup":"Boy"})"), {}},
      {M("bozuk ["), {}},
      {M(""), {}},
      {BOS, {}},
      {I(7), {}},
  };
  for (const auto& d : durumlar) EXPECT_EQ(parseSecimler(d.girdi), d.beklenen);
}

class Iadeler : public OkumaTabani {
 protected:
  void SetUp() override {
    ekle("tabs", {{"id", M("s")}, {"business_id", M("b1")}, {"durum", M("kapali")}});
    iade("r1", "2026-12-15 14:00:00", {-3000, -500});
    iade("r2", "2026-12-15T13:00:00Z", {-1000});
    iade("r3", "2026-12-15 15:00:00", {-700});
    db_->execute("UPDATE tabs SET deleted_at = '2026-12-15 15:01:00' WHERE id = 'r3'");
    satir("i1", "r1", "l1", -1);
    satir("i2", "r1", "l1", -1);
    satir("i3", "r1", "l2", -0.5);
    satir("i4", "r2", "l1", -1);
    satir("i5", "r3", "l2", -1);  // of the deleted refund
  }
  void iade(const char* id, const char* kapandi, std::vector<int64_t> odemeler) {
    ekle("tabs", {{"id", M(id)}, {"business_id", M("b1")}, {"durum", M("kapali")}, {"iade_of", M("s")},
                  {"kapandi_at", M(kapandi)}});
    int n = 0;
    for (auto t : odemeler)
      ekle("payments", {{"id", M((std::string(id) + "-p" + std::to_string(n++)).c_str())}, {"business_id", M("b1")},
                        {"tab_id", M(id)}, {"tutar", I(t)}});
  }
  void satir(const char* id, const char* tab, const char* iadeOf, double miktar) {
    ekle("order_items", {{"id", M(id)}, {"business_id", M("b1")}, {"tab_id", M(tab)}, {"iade_of", M(iadeOf)},
                         {"miktar", miktar}, {"durum", M("teslim")}});
  }
};

TEST_F(Iadeler, RefundBillsGiveBackTheirNegatedPaymentsAndRefundedQuantities) {
  const auto r = oku(useIadelerSorgusu("b1", "s"));
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].metin("id"), "r2");  // 13:00 ISO before 14:00 local
  EXPECT_EQ(r[0].sayi("geri_verilen"), 1000);
  EXPECT_EQ(r[1].sayi("geri_verilen"), 3500);

  std::map<std::string, double> adet;
  for (const auto& s : oku(useIadeEdilenAdetlerSorgusu("b1", "s")))
    adet[*s.metin("iade_of")] = std::get<double>(s["adet"]);
  EXPECT_EQ(adet, (std::map<std::string, double>{{"l1", 3.0}, {"l2", 0.5}}));
}

class SatirGruplari : public OkumaTabani {
 protected:
  void SetUp() override {
    ekle("tabs", {{"id", M("t1")}, {"business_id", M("b1")}, {"durum", M("acik")}});
    ekle("tabs", {{"id", M("t9")}, {"business_id", M("b1")}, {"durum", M("kapali")}});
    urun("p-et", M("Izgara"), 1);
    urun("p-bos", M("   "), 1);
    urun("p-cay", M("Çay ocağı"), 0);
    urun("p-menu", M("  Akşam menüsü "), 0);
  }
  void urun(const char* id, Deger uretimAd, int64_t devam) {
    ekle("products", {{"id", M(id)}, {"business_id", M("b1")}, {"uretim_ad", uretimAd}, {"servis_sirasi_devam", I(devam)},
                      {"category_id", M("kat")}});
  }
  void kalem(const char* id, const char* tab, const char* urun, Deger miktar, int64_t sira, Kolonlar ek = {}) {
    ekle("order_items", {{"id", M(id)}, {"business_id", M("b1")}, {"tab_id", M(tab)}, {"product_id", M(urun)},
                         {"urun_ad", M("Satır adı")}, {"miktar", miktar}, {"servis_sira", I(sira)},
                         {"durum", M("yeni")}, {"merkez_id", M("mz")}, {"prep_station", M("mutfak")}});
    for (const auto& [k, v] : ek)
      db_->execute("UPDATE order_items SET " + std::string(k) + " = ? WHERE id = ?", {v, M(id)});
  }
};

TEST_F(SatirGruplari, CourseContinuationLinesGroupByProductionNameAndCourse) {
  kalem("a", "t1", "p-et", 1.0, 2);
  kalem("b", "t1", "p-et", BOS, 2);        // a missing quantity counts 1
  kalem("c", "t1", "p-et", 1.0, 3);
  kalem("d", "t1", "p-bos", 2.0, 2);       // blank production name: the line's name
  kalem("e", "t1", "p-et", 1.0, 0);        // no course
  kalem("f", "t1", "p-et", 1.0, 2, {{"modifier_parent_id", M("a")}});
  kalem("g", "t1", "p-et", 1.0, 2, {{"durum", M("iptal")}});
  kalem("h", "t1", "p-cay", 1.0, 2);       // product without the flag
  kalem("i", "t9", "p-et", 1.0, 2);        // closed bill
  std::map<std::pair<std::string, int64_t>, double> adet;
  for (const auto& s : oku(useServisDevamKalemleriSorgusu("b1"))) {
    EXPECT_EQ(s.metin("kategori_id"), "kat");
    EXPECT_EQ(s.metin("merkez_id"), "mz");
    adet[{*s.metin("ad"), *s.sayi("servis_sira")}] = std::get<double>(s["adet"]);
  }
  EXPECT_EQ(adet, (std::map<std::pair<std::string, int64_t>, double>{
                      {{"Izgara", 2}, 2.0}, {{"Izgara", 3}, 1.0}, {{"Satır adı", 2}, 2.0}}));
}

TEST_F(SatirGruplari, ComboHeadsOfOpenBillsMapToTheirTrimmedProductionName) {
  kalem("bas", "t1", "p-menu", 1.0, 0, {{"combo_ad", M("Menü")}});
  kalem("parca", "t1", "p-menu", 1.0, 0, {{"combo_ad", M("Menü")}, {"combo_parent_id", M("bas")}});
  kalem("bos", "t1", "p-bos", 1.0, 0, {{"combo_ad", M("Menü")}});
  kalem("kapali", "t9", "p-menu", 1.0, 0, {{"combo_ad", M("Menü")}});
  EXPECT_EQ(useKomboUretimAdlariSonucu(oku(useKomboUretimAdlariSorgusu("b1"))),
            (std::map<std::string, std::string>{{"bas", "Akşam menüsü"}}));
}

TEST_F(OkumaTabani, BillCustomerAndStaffForHandOver) {
  ekle("order_profilleri", {{"id", M("op")}, {"business_id", M("b1")}, {"tip", M("self")}});
  ekle("musteriler", {{"id", M("mu")}, {"business_id", M("b1")}, {"ad", M("Elif")}, {"not_", M("alerji")}});
  ekle("tabs", {{"id", M("t1")}, {"business_id", M("b1")}, {"order_profili_id", M("op")}, {"musteri_id", M("mu")},
                {"musteri_ad", M("Serbest")}});
  ekle("tabs", {{"id", M("t2")}, {"business_id", M("b1")}});
  const auto m = oku(useTabMusteriSorgusu("b1", "t1"));
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0].sayi("cevrimici"), 1);
  EXPECT_EQ(m[0].metin("m_ad"), "Elif");
  EXPECT_EQ(m[0].metin("m_not"), "alerji");
  EXPECT_EQ(m[0].metin("serbest_ad"), "Serbest");
  EXPECT_EQ(oku(useTabMusteriSorgusu("b1", "t2")).at(0).sayi("cevrimici"), 0);

  struct Uye { const char* user; Deger rol; int64_t aktif; const char* isletme; };
  const Uye uyeler[] = {{"u1", M("garson"), 1, "b1"}, {"u2", M("mutfak"), 1, "b1"}, {"u3", M("panel"), 1, "b1"},
                        {"u4", BOS, 1, "b1"},         {"u5", M("garson"), 0, "b1"}, {"u6", M("garson"), 1, "b2"}};
  const char* adlar[] = {"Zeki", "Mert", "Pelin", "Aslı", "Cem", "Deniz"};
  int n = 0;
  for (const auto& u : uyeler)
    ekle("business_members", {{"id", M(u.user)}, {"business_id", M(u.isletme)}, {"user_id", M(u.user)},
                              {"rol", u.rol}, {"aktif", I(u.aktif)}, {"ad", M(adlar[n++])}});
  EXPECT_EQ(idler(oku(useDevirPersoneliSorgusu("b1")), "user_id"), (std::vector<std::string>{"u4", "u1"}));  // by name; a missing role is allowed
}

}  // namespace
}  // namespace tabvela::data::adisyon
