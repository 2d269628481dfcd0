#include <gtest/gtest.h>

#include <set>

#include "app/base/hata_kuyusu.h"
#include "app/base/tarih.h"
#include "app/data/adisyon/tab_islemleri.h"
#include "app/data/adisyon/kalem_islemleri.h"
#include "app/data/yerel/kuyruk.h"
#include "app/data/yerel/yerel_db.h"

namespace tabvela::data::adisyon {
namespace {

// A fresh local database with one business, its default profile, a waiter
// profile for this device and a table; a fixed clock.
class Islemler : public ::testing::Test {
 protected:
  void SetUp() override {
    yerelDbAyarla(Veritabani::ac(":memory:"));
    cihazKimligiAyarla("cihaz-1");
    base::saatKaynagiAyarla([] { return *base::utcMetinDate("2026-12-15 12:00:00"); });
    base::hatalariTemizle();
    baskilar_.clear();
    baskiPlanlayiciAyarla([this](const std::string& b) { baskilar_.push_back(b); });
    db().yakalamadan([](Islem& t) {
      t.execute("INSERT INTO pos_yapilandirmalari (id, business_id, varsayilan) VALUES ('yap-v', 'b1', 1), ('yap-g', 'b1', 0)");
      t.execute("INSERT INTO cihazlar (id, business_id, yapilandirma_id) VALUES ('cihaz-1', 'b1', 'yap-g')");
      t.execute("INSERT INTO tables_ (id, business_id, ad) VALUES ('m1', 'b1', 'Masa 1'), ('m2', 'b1', 'Masa 2')");
    });
  }
  void TearDown() override {
    baskiPlanlayiciAyarla({});
    yerelDbAyarla(nullptr);
    base::saatKaynagiAyarla({});
  }
  Veritabani& db() { return *yerelDb(); }
  Satirlar kalemler(const std::string& tab) {
    return db().getAll("SELECT * FROM order_items WHERE tab_id = ? ORDER BY rowid", {tab});
  }
  Satirlar loglar() { return db().getAll("SELECT * FROM islem_log ORDER BY rowid"); }
  Satir adisyon(const std::string& id) { return db().getAll("SELECT * FROM tabs WHERE id = ?", {id}).at(0); }
  IslemBaglami baglam(const std::string& tab) { return {"b1", std::string("u1"), tab, std::nullopt}; }
  void tamamlaHepsi() {
    while (auto i = siradakiIslem(db())) islemiTamamla(db(), i->no);
  }

  std::vector<std::string> baskilar_;
  const SatisUrunu cay_{std::string("p-cay"), "Çay", 2500, std::string("bar"), 10, std::string("merkez-bar"), std::nullopt};
};

TEST_F(Islemler, OpeningBillsStoresTheDevicesProfileAndNoAudit) {
  openTab("b1", "m1", std::string("u1"), "t1");
  const auto t = adisyon("t1");
  EXPECT_EQ(t.metin("durum"), "acik");
  EXPECT_EQ(t.metin("tip"), "masa");
  EXPECT_EQ(t.metin("yapilandirma_id"), "yap-g");
  EXPECT_EQ(t.sayi("iskonto_deger"), 0);
  EXPECT_EQ(t.metin("acildi_at"), "2026-12-15 12:00:00");

  openPaketTab("b1", std::nullopt, "t2", {"paket", "", "Ayşe", "", ""});
  const auto p = adisyon("t2");
  EXPECT_EQ(p.metin("paket_durum"), "bekliyor");
  EXPECT_EQ(p.metin("siparis_no"), std::nullopt);  // empty texts are stored as null
  EXPECT_EQ(p.metin("musteri_ad"), "Ayşe");
  openPaketTab("b1", std::nullopt, "t3", {"dogrudan", "", "", "", ""});
  EXPECT_EQ(adisyon("t3").metin("paket_durum"), std::nullopt);
  EXPECT_TRUE(loglar().empty());
}

TEST_F(Islemler, AddingUnitsWritesOneLinePerUnitWithChildrenUnderTheirOwnUnit) {
  openTab("b1", "m1", std::string("u1"), "t1");
  const auto ids = addItem("b1", "t1", cay_, std::string("u1"), true, {}, 2, {}, 
                           {{std::string("p-limon"), "Limon", 100, std::nullopt, std::nullopt, 10},
                            {std::string("p-buz"), "Buz", 0, std::string("mutfak"), std::string("merkez-m"), 10}},
                           3);
  ASSERT_EQ(ids.size(), 3u);
  EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), 3u);
  const auto k = kalemler("t1");
  ASSERT_EQ(k.size(), 9u);
  std::set<std::string> partiler;
  for (size_t i = 0; i < 3; ++i) {
    const auto& unit = k[i * 3];
    EXPECT_EQ(unit.metin("id"), ids[i]);
    EXPECT_EQ(unit.sayi("birim_fiyat"), 2500);
    EXPECT_EQ(unit.metin("durum"), "yeni");
    EXPECT_EQ(unit.sayi("koltuk"), 2);
    const auto& limon = k[i * 3 + 1];
    const auto& buz = k[i * 3 + 2];
    EXPECT_EQ(limon.metin("modifier_parent_id"), ids[i]);
    EXPECT_EQ(limon.metin("prep_station"), "bar");  // no station of its own: the unit's
    EXPECT_EQ(limon.metin("merkez_id"), "merkez-bar");
    EXPECT_EQ(buz.metin("prep_station"), "mutfak");
    EXPECT_EQ(buz.metin("merkez_id"), "merkez-m");
    for (const auto* r : {&unit, &limon, &buz}) partiler.insert(*r->metin("gonderim_id"));
  }
  EXPECT_EQ(partiler.size(), 1u);  // one send batch for the whole call
  EXPECT_EQ(baskilar_, std::vector<std::string>{"b1"});
}

TEST_F(Islemler, AddingRefusalsAndTheSendGate) {
  openTab("b1", "m1", std::string("u1"), "t1");
  EXPECT_THROW(addItem("b1", "t1", cay_, std::nullopt, true, {{"Boy", "Büyük", 100}}, std::nullopt, {},
                       {{std::nullopt, "Limon", 0, std::nullopt, std::nullopt, std::nullopt}}),
               std::invalid_argument);
  try {
    addItem("b1", "t1", cay_, std::nullopt, true, {{"İndirim", "Personel", -3000}});
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Seçenekler kalem fiyatını sıfırın altına düşürüyor.");
  }
  EXPECT_TRUE(addItem("b1", "t1", cay_, std::nullopt, true, {}, std::nullopt, {}, {}, 0).empty());
  EXPECT_TRUE(kalemler("t1").empty());

  // With a send gate nothing is stamped and nothing is planned until sent.
  SatisUrunu su{std::string("p-su"), "Su", 1000, std::string("yok"), 10, std::nullopt, std::string("  soğuk ")};
  const auto ids = addItem("b1", "t1", su, std::nullopt, true, {{"Boy", "Büyük", 250}}, std::nullopt,
                           KalemBaglami{.gonderimKapisi = true, .sira = 2});
  auto k = kalemler("t1");
  ASSERT_EQ(k.size(), 1u);
  EXPECT_EQ(k[0].metin("durum"), "teslim");  // station 'yok' needs no kitchen
  EXPECT_EQ(k[0].sayi("birim_fiyat"), 1250);
  EXPECT_EQ(k[0].metin("secimler"), R"([{"fiyat":250,"grup":"Boy","secenek":"Büyük"}])");
  EXPECT_EQ(k[0].metin("not_"), "soğuk");
  EXPECT_EQ(k[0].metin("gonderildi_at"), std::nullopt);
  EXPECT_TRUE(baskilar_.empty());

  const auto ikinci = addItem("b1", "t1", cay_, std::nullopt, true, {}, std::nullopt,
                              KalemBaglami{.gonderimKapisi = true, .sira = 1});
  sendItems({ids[0], ikinci[0]});
  k = kalemler("t1");
  EXPECT_EQ(k[0].metin("gonderildi_at"), "2026-12-15 12:00:00");
  EXPECT_EQ(k[0].metin("gonderim_id"), k[1].metin("gonderim_id"));
  EXPECT_EQ(k[0].metin("hazirla_at"), std::nullopt);  // course 2 waits
  EXPECT_EQ(k[1].metin("hazirla_at"), "2026-12-15 12:00:00");  // the lowest course is called at once
  EXPECT_EQ(baskilar_, std::vector<std::string>{"b1"});
}

TEST_F(Islemler, ComboPricesAddUpToTheComboPrice) {
  struct D { int64_t fiyat; std::vector<KomboParcasi> parcalar; std::vector<int64_t> paylar; };
  auto parca = [](int64_t liste, int64_t ek) {
    return KomboParcasi{std::nullopt, "x", std::string("mutfak"), 10, std::nullopt, std::nullopt, ek, liste};
  };
  const D durumlar[] = {
      {100, {parca(30, 0), parca(30, 0), parca(40, 0)}, {30, 30, 40}},
      {100, {parca(30, 10), parca(30, 0), parca(40, 0)}, {37, 27, 36}},
      {10, {parca(30, 20), parca(30, 0)}, {6, 4}},  // surcharges beyond the price: shared with them
      {100, {parca(-5, -5), parca(0, 0)}, {50, 50}},
  };
  for (const auto& d : durumlar) EXPECT_EQ(komboPaylari(d.fiyat, d.parcalar), d.paylar) << d.fiyat;

  openTab("b1", "m1", std::string("u1"), "t1");
  EXPECT_THROW(addCombo("b1", "t1", {std::nullopt, "Menü", 10, -1}, {}, std::nullopt), std::invalid_argument);
  const auto bas = addCombo("b1", "t1", {std::string("p-menu"), "Menü", 10, 100},
                            {parca(30, 10), parca(30, 0), parca(0, 0)}, std::string("u1"));
  const auto k = kalemler("t1");
  ASSERT_EQ(k.size(), 4u);
  EXPECT_EQ(k[0].metin("id"), bas);
  EXPECT_EQ(k[0].sayi("birim_fiyat"), 0);
  EXPECT_EQ(k[0].metin("prep_station"), "yok");
  EXPECT_EQ(k[0].metin("durum"), "teslim");
  int64_t toplam = 0;
  for (size_t i = 1; i < 4; ++i) {
    EXPECT_EQ(k[i].metin("combo_parent_id"), bas);
    EXPECT_EQ(k[i].metin("combo_ad"), "Menü");
    toplam += *k[i].sayi("birim_fiyat");
  }
  EXPECT_EQ(toplam, 100);
  EXPECT_EQ(k[3].sayi("combo_dagitim_tabani"), std::nullopt);  // list price 0
}

// Turning lines into a combo and changing a combo's parts each either happen
// whole or leave the bill as it was: never charged twice, never dropped.
TEST_F(Islemler, ComboConversionsCommitWholeOrNotAtAll) {
  openTab("b1", "m1", std::string("u1"), "t1");
  const auto gated = KalemBaglami{.gonderimKapisi = true};
  const auto a = addItem("b1", "t1", cay_, std::string("u1"), true, {}, std::nullopt, gated)[0];
  const auto b = addItem("b1", "t1", cay_, std::string("u1"), true, {}, std::nullopt, gated)[0];
  const KomboBasi menu{std::string("p-menu"), "Menü", 10, 4000};
  const std::vector<KomboParcasi> parcalar = {
      {std::string("p-cay"), "Çay", std::string("bar"), 10, std::nullopt, std::nullopt, 0, 2500},
      {std::string("p-cay"), "Çay", std::string("bar"), 10, std::nullopt, std::nullopt, 0, 2500}};
  auto canli = [&] {
    int64_t toplam = 0, sayi = 0;
    for (const auto& k : kalemler("t1"))
      if (k.metin("durum") != "iptal") toplam += *k.sayi("birim_fiyat"), ++sayi;
    return std::pair{sayi, toplam};
  };
  const KomboCevirme cevirme{4000, "50,00 ₺", "Menü"};

  // One line went to the kitchen meanwhile: nothing is written at all.
  sendItems({b});
  tamamlaHepsi();
  EXPECT_THROW(komboyaCevir("b1", "t1", menu, parcalar, std::string("u1"), true, gated, {a, b}, baglam("t1"), cevirme),
               std::runtime_error);
  EXPECT_EQ(canli(), (std::pair<int64_t, int64_t>{2, 5000}));
  EXPECT_FALSE(siradakiIslem(db()));
  EXPECT_TRUE(loglar().empty());

  // Both unsent: the combo and the cancellations go up as one transaction.
  const auto c = addItem("b1", "t1", cay_, std::string("u1"), true, {}, std::nullopt, gated)[0];
  tamamlaHepsi();
  const auto bas = komboyaCevir("b1", "t1", menu, parcalar, std::string("u1"), true, gated, {a, c}, baglam("t1"), cevirme);
  EXPECT_EQ(canli(), (std::pair<int64_t, int64_t>{4, 2500 + 4000}));  // b stays; head + two parts
  ASSERT_TRUE(siradakiIslem(db()));
  islemiTamamla(db(), siradakiIslem(db())->no);
  EXPECT_FALSE(siradakiIslem(db()));
  ASSERT_EQ(loglar().size(), 1u);
  EXPECT_EQ(loglar()[0].metin("islem_tipi"), "kombo_cevir");
  EXPECT_EQ(loglar()[0].metin("eski_deger"), "2 kalem · 50,00 ₺");

  // Changing the parts: a refused new combo or a failing write keeps the old one.
  std::vector<std::string> eski;
  for (const auto& k : kalemler("t1"))
    if (k.metin("id") == bas || k.metin("combo_parent_id") == bas) eski.push_back(*k.metin("id"));
  ASSERT_EQ(eski.size(), 3u);
  IslemBaglami degisti = baglam("t1");
  degisti.sebep = "Bileşen değişti";
  EXPECT_THROW(komboBilesenDegistir("b1", "t1", {std::string("p-menu"), "Menü", 10, -1}, parcalar, std::string("u1"),
                                    true, gated, eski, degisti),
               std::invalid_argument);
  db().yakalamadan([](Islem& t) {
    t.execute("CREATE TRIGGER _test_kalem_bozuk BEFORE INSERT ON order_items BEGIN SELECT RAISE(ABORT, 'disk dolu'); END");
  });
  EXPECT_THROW(komboBilesenDegistir("b1", "t1", menu, parcalar, std::string("u1"), true, gated, eski, degisti), YerelHata);
  db().yakalamadan([](Islem& t) { t.execute("DROP TRIGGER _test_kalem_bozuk"); });
  EXPECT_EQ(canli(), (std::pair<int64_t, int64_t>{4, 6500}));
  EXPECT_EQ(loglar().size(), 1u);

  const auto yeni = komboBilesenDegistir("b1", "t1", {std::string("p-menu"), "Menü", 10, 4500}, parcalar,
                                         std::string("u1"), true, gated, eski, degisti);
  EXPECT_NE(yeni, bas);
  EXPECT_EQ(canli(), (std::pair<int64_t, int64_t>{4, 2500 + 4500}));
  EXPECT_EQ(loglar().back().metin("sebep"), "Bileşen değişti");
  // A second change of the same, now cancelled, lines is refused.
  EXPECT_THROW(komboBilesenDegistir("b1", "t1", menu, parcalar, std::string("u1"), true, gated, eski, degisti),
               std::runtime_error);
  EXPECT_EQ(canli(), (std::pair<int64_t, int64_t>{4, 7000}));
}

TEST_F(Islemler, RemovalIsAQuietTakeBackOnlyBeforeProduction) {
  openTab("b1", "m1", std::string("u1"), "t1");
  const auto gated = KalemBaglami{.gonderimKapisi = true};
  const auto a = addItem("b1", "t1", cay_, std::string("u1"), true, {}, std::nullopt, gated)[0];
  const auto b = addItem("b1", "t1", cay_, std::string("u1"), true, {}, std::nullopt, gated)[0];
  const auto c = addItem("b1", "t1", cay_, std::string("u1"), true, {}, std::nullopt, gated)[0];
  cancelItem(a, baglam("t1"), std::nullopt, KalemOzeti{"Çay", 1, 2500});
  sendItems({b});
  cancelItem(b, baglam("t1"), std::nullopt, KalemOzeti{"Çay", 2, 5000});
  cancelItem(c, baglam("t1"), Sebep{"s1", "Müşteri vazgeçti"});
  const auto l = loglar();
  ASSERT_EQ(l.size(), 3u);
  EXPECT_EQ(l[0].metin("islem_tipi"), "kalem_geri_al");
  EXPECT_EQ(l[0].metin("eski_deger"), "Çay");
  EXPECT_EQ(l[1].metin("islem_tipi"), "kalem_iptal");
  EXPECT_EQ(l[1].metin("eski_deger"), "2× Çay");
  EXPECT_EQ(l[2].metin("islem_tipi"), "kalem_iptal");
  EXPECT_EQ(l[2].metin("sebep"), "Müşteri vazgeçti");
  EXPECT_EQ(l[2].metin("hedef_tip"), "order_item");
  EXPECT_EQ(l[2].metin("actor_user"), "u1");
  for (const auto& k : kalemler("t1")) EXPECT_EQ(k.metin("durum"), "iptal");
  EXPECT_EQ(kalemler("t1")[2].metin("iptal_sebep_id"), "s1");
}

// Several rows at once: each row keeps its own audit entry, and a failure
// on any row (here the second row's audit) leaves every row as it was and
// nothing waiting for upload.
TEST_F(Islemler, SeveralRowsCancelWholeOrNotAtAll) {
  openTab("b1", "m1", std::string("u1"), "t1");
  const auto cay = addItem("b1", "t1", cay_, std::string("u1"), true, {}, std::nullopt, {}, {}, 2);
  SatisUrunu tost{std::string("p-tost"), "Tost", 6000, std::string("mutfak"), 20, std::nullopt, std::nullopt};
  const auto t = addItem("b1", "t1", tost, std::string("u1"))[0];
  tamamlaHepsi();
  const std::vector<IptalSatiri> satirlar = {{cay, {"Çay", 2, 5000}}, {{t}, {"Tost", 1, 6000}}};
  auto canli = [&] {
    int n = 0;
    for (const auto& k : kalemler("t1")) n += k.metin("durum") != "iptal";
    return n;
  };

  db().yakalamadan([](Islem& x) {
    x.execute("CREATE TRIGGER _test_log_bozuk BEFORE INSERT ON islem_log WHEN NEW.eski_deger = 'Tost'"
              " BEGIN SELECT RAISE(ABORT, 'disk dolu'); END");
  });
  EXPECT_THROW(cancelRows(satirlar, baglam("t1"), Sebep{"s1", "Müşteri vazgeçti"}), YerelHata);
  EXPECT_EQ(canli(), 3) << "the first row's cancel was rolled back with the second's";
  EXPECT_TRUE(loglar().empty());
  EXPECT_FALSE(siradakiIslem(db()));
  db().yakalamadan([](Islem& x) { x.execute("DROP TRIGGER _test_log_bozuk"); });

  cancelRows(satirlar, baglam("t1"), Sebep{"s1", "Müşteri vazgeçti"});
  EXPECT_EQ(canli(), 0);
  const auto l = loglar();
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[0].metin("eski_deger"), "2× Çay");
  EXPECT_EQ(l[1].metin("eski_deger"), "Tost");
  for (const auto& k : kalemler("t1")) EXPECT_EQ(k.metin("iptal_sebep_id"), "s1");
  ASSERT_TRUE(siradakiIslem(db()));
  islemiTamamla(db(), siradakiIslem(db())->no);
  EXPECT_FALSE(siradakiIslem(db())) << "one upload for the whole selection";
}

// Complimentary clears the lines' discounts and folds the bill's discount in
// the same transaction; a failing mark keeps the discount.
TEST_F(Islemler, ComplimentaryClearsLineDiscountsAtomically) {
  openTab("b1", "m1", std::string("u1"), "t1");
  const auto ids = addItem("b1", "t1", cay_, std::string("u1"), true, {}, std::nullopt, {}, {}, 2);
  db().execute("UPDATE order_items SET iskonto_kurus = 250, iskonto_indirim_id = 'ind-1' WHERE id = ?", {ids[0]});
  db().execute("UPDATE tabs SET iskonto_tip = 'tutar', iskonto_deger = 250, iskonto_kalem_toplam = 250 WHERE id = 't1'");
  tamamlaHepsi();
  db().yakalamadan([](Islem& x) {
    x.execute("CREATE TRIGGER _test_log_bozuk BEFORE INSERT ON islem_log BEGIN SELECT RAISE(ABORT, 'disk dolu'); END");
  });
  EXPECT_THROW(ikramYapIndirimsiz({ids[0]}, baglam("t1")), YerelHata);
  EXPECT_EQ(kalemler("t1")[0].sayi("iskonto_kurus"), 250);
  EXPECT_EQ(adisyon("t1").sayi("iskonto_deger"), 250);
  db().yakalamadan([](Islem& x) { x.execute("DROP TRIGGER _test_log_bozuk"); });

  ikramYapIndirimsiz({ids[0]}, baglam("t1"));
  const auto k = kalemler("t1");
  EXPECT_EQ(k[0].sayi("ikram"), 1);
  EXPECT_EQ(k[0].sayi("iskonto_kurus"), 0);
  EXPECT_EQ(k[0].metin("iskonto_indirim_id"), std::nullopt);
  EXPECT_EQ(k[1].sayi("ikram"), 0);
  EXPECT_EQ(adisyon("t1").sayi("iskonto_deger"), 0);
  EXPECT_EQ(loglar().back().metin("islem_tipi"), "ikram");
}

TEST_F(Islemler, VoidAndDeliveryCancel) {
  openTab("b1", "m1", std::string("u1"), "t1");
  addItem("b1", "t1", cay_, std::string("u1"), true, {}, std::nullopt, {}, {}, 2);
  voidTab("t1", baglam("t1"), Sebep{"s1", "Hatalı"}, IptalOzeti{5000, 2});
  EXPECT_EQ(adisyon("t1").metin("durum"), "iptal");
  EXPECT_EQ(adisyon("t1").metin("iptal_sebep_id"), "s1");
  EXPECT_EQ(loglar().back().metin("islem_tipi"), "tabvela_iptal");
  EXPECT_EQ(loglar().back().metin("eski_deger"), "2 kalem");

  openPaketTab("b1", std::string("u1"), "t2", {"paket", "", "", "", ""});
  const auto u = addItem("b1", "t2", cay_, std::string("u1"), true, {}, std::nullopt, {},
                         {{std::nullopt, "Şeker", 50, std::nullopt, std::nullopt, 10}})[0];
  addItem("b1", "t2", cay_, std::string("u1"));
  setItemsIkram({kalemler("t2")[2].metin("id").value()}, true, baglam("t2"));
  iptalPaket("t2", baglam("t2"));
  const auto t2 = adisyon("t2");
  EXPECT_EQ(t2.metin("durum"), "kapali");
  EXPECT_EQ(t2.metin("paket_durum"), "iptal");
  EXPECT_EQ(loglar().back().sayi("tutar"), 2550);  // the complimentary line does not count
  EXPECT_EQ(loglar().back().metin("eski_deger"), "2 kalem");  // option rows are not lines
  (void)u;
}

TEST_F(Islemler, BillDiscountFoldsLineDiscounts) {
  openTab("b1", "m1", std::string("u1"), "t1");
  SatisUrunu yemek{std::string("p"), "Yemek", 10000, std::string("mutfak"), 10, std::nullopt, std::nullopt};
  addItem("b1", "t1", yemek, std::string("u1"));
  db().execute("UPDATE tabs SET iskonto_kalem_toplam = 500 WHERE id = 't1'");
  setDiscount("t1", "yuzde", 10, baglam("t1"), std::string("ind-1"));
  auto t = adisyon("t1");
  EXPECT_EQ(t.metin("iskonto_tip"), "tutar");
  EXPECT_EQ(t.sayi("iskonto_deger"), 1500);
  EXPECT_EQ(t.metin("iskonto_indirim_id"), "ind-1");
  EXPECT_EQ(loglar().back().metin("yeni_deger"), "yuzde:10");

  db().execute("UPDATE tabs SET iskonto_kalem_toplam = 0 WHERE id = 't1'");
  setDiscount("t1", "", 0, baglam("t1"));
  t = adisyon("t1");
  EXPECT_EQ(t.metin("iskonto_tip"), std::nullopt);
  EXPECT_EQ(t.metin("iskonto_indirim_id"), std::nullopt);
  EXPECT_EQ(loglar().back().metin("yeni_deger"), "kaldirildi");

  // A cancelled line's discount leaves the bill discount.
  const auto k2 = addItem("b1", "t1", yemek, std::string("u1"))[0];
  db().execute("UPDATE order_items SET iskonto_kurus = 300 WHERE id = ?", {k2});
  db().execute("UPDATE tabs SET iskonto_tip = 'tutar', iskonto_deger = 300, iskonto_kalem_toplam = 300 WHERE id = 't1'");
  cancelItem(k2, baglam("t1"));
  t = adisyon("t1");
  EXPECT_EQ(t.sayi("iskonto_deger"), 0);
  EXPECT_EQ(t.metin("iskonto_tip"), std::nullopt);
  EXPECT_EQ(t.sayi("iskonto_kalem_toplam"), 0);
}

TEST_F(Islemler, CustomerProfileMoveAndOwner) {
  openTab("b1", "m1", std::string("u1"), "t1");
  tabMusteriBaglaYerel("t1", "mus-1", baglam("t1"));
  tabMusteriBaglaYerel("t1", "mus-1", baglam("t1"));
  EXPECT_EQ(loglar().size(), 1u);  // the same customer again writes nothing
  tabMusteriKoparYerel("t1", baglam("t1"));
  tabMusteriKoparYerel("t1", baglam("t1"));
  EXPECT_EQ(loglar().size(), 2u);
  EXPECT_EQ(loglar().back().metin("eski_deger"), "mus-1");

  setTabProfil("t1", std::string("op-1"), std::string("paket"));
  EXPECT_EQ(adisyon("t1").metin("tip"), "masa");  // a table bill keeps its channel and number
  EXPECT_EQ(adisyon("t1").metin("siparis_no"), std::nullopt);
  EXPECT_EQ(adisyon("t1").metin("order_profili_id"), "op-1");

  openPaketTab("b1", std::nullopt, "ab-cd-12ef", {"dogrudan", "", "", "", ""});
  setTabProfil("ab-cd-12ef", std::string("op-2"), std::string("gelal"));
  const auto p = adisyon("ab-cd-12ef");
  EXPECT_EQ(p.metin("tip"), "gelal");
  EXPECT_EQ(p.metin("paket_durum"), "bekliyor");
  EXPECT_EQ(p.metin("siparis_no"), "Gel-al #12EF");

  moveTab("ab-cd-12ef", "m2", baglam("ab-cd-12ef"));
  EXPECT_EQ(adisyon("ab-cd-12ef").metin("tip"), "masa");
  EXPECT_EQ(adisyon("ab-cd-12ef").metin("paket_durum"), std::nullopt);
  transferTabYerel("t1", "u2", baglam("t1"));
  EXPECT_EQ(adisyon("t1").metin("acan_user"), "u2");
  EXPECT_EQ(loglar().back().metin("eski_deger"), "u1");
  EXPECT_EQ(loglar().back().metin("yeni_deger"), "u2");

  markOnHesapBasildi("t1");
  base::saatKaynagiAyarla([] { return *base::utcMetinDate("2026-12-15 13:00:00"); });
  markOnHesapBasildi("t1");
  EXPECT_EQ(adisyon("t1").metin("on_hesap_at"), "2026-12-15 12:00:00");
}

TEST_F(Islemler, AFailingAuditRollsBackTheChangeItRecords) {
  openTab("b1", "m1", std::string("u1"), "t1");
  tamamlaHepsi();
  db().yakalamadan([](Islem& t) {
    t.execute("CREATE TRIGGER _test_log_bozuk BEFORE INSERT ON islem_log BEGIN SELECT RAISE(ABORT, 'disk dolu'); END");
  });
  EXPECT_THROW(moveTab("t1", "m2", baglam("t1")), YerelHata);
  EXPECT_EQ(adisyon("t1").metin("table_id"), "m1");
  EXPECT_FALSE(siradakiIslem(db()));  // nothing half-written waits for upload
}

TEST_F(Islemler, ACorrectionAndItsAuditGoUpAsOneTransaction) {
  openTab("b1", "m1", std::string("u1"), "t1");
  tamamlaHepsi();
  moveTab("t1", "m2", baglam("t1"));
  const auto i = siradakiIslem(db());
  ASSERT_TRUE(i);
  ASSERT_EQ(i->girdiler.size(), 2u);
  EXPECT_EQ(i->girdiler[0].tablo, "tabs");
  EXPECT_EQ(i->girdiler[1].tablo, "islem_log");
}

TEST_F(Islemler, PrintPlanningFailureIsSwallowedAfterTheCommit) {
  baskiPlanlayiciAyarla([](const std::string&) { throw std::runtime_error("yazıcı yok"); });
  openTab("b1", "m1", std::string("u1"), "t1");
  EXPECT_NO_THROW(addItem("b1", "t1", cay_, std::string("u1")));
  EXPECT_EQ(kalemler("t1").size(), 1u);
  const auto h = base::sonHatalariAl();
  ASSERT_EQ(h.size(), 1u);
  EXPECT_EQ(h[0].kaynak, "use-data.core");
  EXPECT_EQ(h[0].mesaj, "yazıcı yok");
}

TEST_F(Islemler, WithoutALocalDatabaseOperationsFail) {
  yerelDbAyarla(nullptr);
  EXPECT_THROW(openTab("b1", "m1", std::nullopt, "t1"), YerelDbYok);
  EXPECT_THROW(addItem("b1", "t1", cay_, std::nullopt), YerelDbYok);
}

}  // namespace
}  // namespace tabvela::data::adisyon
