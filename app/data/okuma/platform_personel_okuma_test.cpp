/*
 * Checks the platform, switch and presence reads in two ways: queries run against the fixture's
 * database, and the functions that interpret rows get hand-made rows. Times are written both with
 * a space and in ISO form, so that an order taken from the plain text would fail. The presence
 * tests pass a fixed current time and do not depend on the clock.
 */
#include "app/data/okuma/platform_personel_okuma.h"

#include "app/base/tarih.h"
#include "app/data/okuma/deneme_tabani.h"
#include "app/data/yapilandirma/profil_okumasi.h"

namespace tabvela::data::okuma {
namespace {

// Supplies two live connections and a deleted one, plus one order on an open bill and one on a
// closed bill. Commands are left to each test.
class Platformlar : public OkumaTabani {
 protected:
  void SetUp() override {
    ekle("platform_baglantilari", {{"id", M("pb1")}, {"business_id", M("b1")}, {"ad", M("Yemek")},
                                   {"hazirlik_suresi_dk", I(25)}});
    // Inserted after Yemek but first by name, so the expected order proves the sorting.
    ekle("platform_baglantilari", {{"id", M("pb2")}, {"business_id", M("b1")}, {"ad", M("Ada")}});
    ekle("platform_baglantilari", {{"id", M("pb3")}, {"business_id", M("b1")}, {"ad", M("Eski")}, {"deleted_at", M("x")}});
    ekle("tabs", {{"id", M("t1")}, {"business_id", M("b1")}, {"durum", M("acik")}});
    ekle("tabs", {{"id", M("t2")}, {"business_id", M("b1")}, {"durum", M("kapali")}});
    ekle("platform_siparisleri", {{"id", M("s1")}, {"business_id", M("b1")}, {"baglanti_id", M("pb1")}, {"tab_id", M("t1")}});
    // Its bill t2 is closed, so this order must not be returned.
    ekle("platform_siparisleri", {{"id", M("s2")}, {"business_id", M("b1")}, {"baglanti_id", M("pb1")}, {"tab_id", M("t2")}});
    for (const char* k : {"k1", "k2"})
      ekle("order_items", {{"id", M(k)}, {"business_id", M("b1")}, {"tab_id", M("t1")}});
  }
  // Inserts the bare command first and then sets the given columns one at a time, so each test
  // names only those it needs.
  void komut(const char* id, Kolonlar kolonlar) {
    ekle("platform_komutlari", {{"id", M(id)}, {"business_id", M("b1")}});
    for (const auto& [k, v] : kolonlar)
      db_->execute("UPDATE platform_komutlari SET " + std::string(k) + " = ? WHERE id = ?", {v, M(id)});
  }
};

TEST_F(Platformlar, OrdersOfOpenBillsWithTheirNewestCommand) {
  komut("c1", {{"platform_siparis_id", M("s1")}, {"tur", M("kabul")}, {"durum", M("tamam")},
               {"created_at", M("2026-12-15T10:00:00Z")}});
  // The newer command by 30 minutes. Compared as text, c1 would win, since T sorts after a space.
  komut("c2", {{"platform_siparis_id", M("s1")}, {"tur", M("hazir")}, {"durum", M("hata")}, {"son_hata", M("zaman aşımı")},
               {"created_at", M("2026-12-15 10:30:00")}});
  const auto r = oku(usePlatformSiparisleriSorgusu("b1"));
  ASSERT_EQ(idler(r), std::vector<std::string>{"s1"});
  EXPECT_EQ(r[0].sayi("hazirlik_suresi_dk"), 25);
  // The two lines k1 and k2 that the setup put on bill t1.
  EXPECT_EQ(r[0].sayi("kalem_sayisi"), 2);
  EXPECT_EQ(r[0].metin("son_komut_tur"), "hazir");
  EXPECT_EQ(r[0].metin("son_komut_hata"), "zaman aşımı");
}

TEST_F(Platformlar, ConnectionsByNameWithTheirNewestStoreCommand) {
  komut("m1", {{"baglanti_id", M("pb1")}, {"tur", M("magaza_kapat")}, {"durum", M("tamam")},
               {"created_at", M("2026-12-15 09:00:00")}});
  komut("m2", {{"baglanti_id", M("pb1")}, {"tur", M("magaza_ac")}, {"durum", M("bekliyor")},
               {"created_at", M("2026-12-15T09:30:00Z")}});
  // The newest command of the connection, but not one that opens or closes the store, so m2 must
  // still be reported.
  komut("m3", {{"baglanti_id", M("pb1")}, {"tur", M("kabul")}, {"created_at", M("2026-12-15 11:00:00")}});
  const auto r = oku(usePlatformBaglantilariSorgusu("b1"));
  ASSERT_EQ(idler(r), (std::vector<std::string>{"pb2", "pb1"}));
  // Ada has no command and is listed all the same, with empty command columns.
  EXPECT_EQ(r[0].metin("magaza_komut_tur"), std::nullopt);
  EXPECT_EQ(r[1].metin("magaza_komut_tur"), "magaza_ac");
  EXPECT_EQ(r[1].metin("magaza_komut_durum"), "bekliyor");
}

TEST(PlatformKalemleri, ParsedItemsOrNone) {
  // The trailing 5 is not an object and is skipped without losing the two items before it. The
  // option's null product becomes an empty optional, like that of the unmatched item.
  const auto liste = satirKur({{"kalemler", M(R"([{"sira":1,"product_id":"p1","urun_ad":"Pide","birim_fiyat":15000,
      "miktar":2,"not_":"acısız","cocuklar":[{"product_id":null,"urun_ad":"Ayran","birim_fiyat":2000}]},
      {"sira":2,"product_id":null,"urun_ad":"Eşleşmeyen","birim_fiyat":500,"miktar":1,"not_":null}, 5])")}});
  const std::vector<PlatformSiparisKalemi> beklenen{
      {1, "p1", "Pide", 15000, 2, "acısız", {{std::nullopt, "Ayran", 2000}}},
      {2, std::nullopt, "Eşleşmeyen", 500, 1, std::nullopt, {}},
  };
  // Compares whole structs, so a field read from the wrong key shows up here. The loop after it
  // feeds an object, broken text, an empty value and a number, and each must give no items.
  EXPECT_EQ(platformKalemleri(liste), beklenen);
  for (const Deger& d : {M(R"({"sira":1})"), M("bozuk"), BOS, I(3)})
    EXPECT_TRUE(platformKalemleri(satirKur({{"kalemler", d}})).empty());
}

TEST_F(OkumaTabani, BusinessSwitchesReadWithTheirDefaults) {
  // An empty switch counts as on, and so does a missing business, checked after the loop. Of the
  // stored numbers tried, only 1 is on; 2 is off just like 0.
  const std::pair<Deger, bool> kds[] = {{I(1), true}, {BOS, true}, {I(0), false}, {I(2), false}};
  int n = 0;
  for (const auto& [deger, beklenen] : kds) {
    const std::string b = "b" + std::to_string(n++);
    ekle("businesses", {{"id", M(b.c_str())}, {"kds_kullan", deger}, {"ruhsat_turu", M("genel")}});
    EXPECT_EQ(kdsKullanCoz(oku(kdsKullanSorgusu(b))), beklenen) << b;
  }
  EXPECT_TRUE(kdsKullanCoz(oku(kdsKullanSorgusu("yok"))));

  // b0 is the first business of the loop above, stored with the licence type genel.
  const auto genel = useRuhsatTuruSonucu(oku(useRuhsatTuruSorgusu("b0")), true);
  EXPECT_EQ(genel.ruhsat.tur, "genel");
  EXPECT_TRUE(genel.ruhsat.beyanli);
  EXPECT_TRUE(genel.hazir);
  // With no row the type falls back to indirimli and is marked as not declared, so callers can
  // tell the fallback from a stored type.
  const auto yok = useRuhsatTuruSonucu({}, false);
  EXPECT_EQ(yok.ruhsat.tur, "indirimli");
  EXPECT_FALSE(yok.ruhsat.beyanli || yok.hazir);
}

// Tests the edge of the limit from a fixed 20:00. 04:01 is 959 minutes earlier and counts; 04:00
// is exactly 960 and does not, in either time form. An unreadable time counts as absent.
TEST(MesaideMi, AClockInCountsForLessThanSixteenHours) {
  const base::ZamanMs simdi = *base::utcMetinDate("2026-12-15 20:00:00");
  const std::tuple<const char*, const char*, bool> durumlar[] = {
      {"giris", "2026-12-15 04:01:00", true},   // 959 minutes
      {"giris", "2026-12-15T04:00:00Z", false}, // 960 minutes
      {"giris", "2026-12-15 04:00:00", false},
      {"cikis", "2026-12-15 19:00:00", false},
      {"giris", "bozuk", false},
  };
  for (const auto& [tip, at, beklenen] : durumlar)
    EXPECT_EQ(mesaideMi(satirKur({{"tip", M(tip)}, {"at", M(at)}}), simdi), beklenen) << tip << " " << at;
}

TEST_F(OkumaTabani, TheUsersNewestClockEventDecides) {
  const base::ZamanMs simdi = *base::utcMetinDate("2026-12-15 12:00:00");
  auto olay = [&](const char* id, const char* kullanici, const char* tip, const char* at, bool silinmis = false) {
    ekle("personel_mesai", {{"id", M(id)}, {"business_id", M("b1")}, {"user_id", M(kullanici)}, {"tip", M(tip)},
                            {"at", M(at)}, {"deleted_at", silinmis ? M("x") : BOS}});
  };
  // Four hours before the fixed time, and the newest event of u1 that is not deleted, so u1 is at
  // work.
  olay("e1", "u1", "giris", "2026-12-15T08:00:00Z");
  olay("e2", "u1", "cikis", "2026-12-15 07:00:00");       // older, although "T" sorts later
  olay("e3", "u1", "cikis", "2026-12-15 11:00:00", true); // deleted
  // Later than every live event of u1; it would turn the first answer to false if the query mixed
  // up users.
  olay("e4", "u2", "cikis", "2026-12-15 11:00:00");
  const auto u1 = useMesaideMiSonucu(oku(useMesaideMiSorgusu("b1", "u1")), true, "u1", simdi);
  EXPECT_TRUE(u1.mesaide);
  EXPECT_TRUE(u1.hazir);
  EXPECT_FALSE(useMesaideMiSonucu(oku(useMesaideMiSorgusu("b1", "u2")), true, "u2", simdi).mesaide);
  EXPECT_FALSE(useMesaideMiSonucu({}, true, "", simdi).hazir);  // no user given
}

// Rows of two businesses and one with none all come back. By text r1 would lead, but r2 is an hour
// later.
TEST_F(OkumaTabani, RejectedWritesOfEveryBusinessNewestFirst) {
  ekle("senkron_reddi", {{"id", M("r1")}, {"business_id", M("b1")}, {"created_at", M("2026-12-15T10:00:00Z")}});
  ekle("senkron_reddi", {{"id", M("r2")}, {"business_id", BOS}, {"created_at", M("2026-12-15 11:00:00")}});
  ekle("senkron_reddi", {{"id", M("r3")}, {"business_id", M("b2")}, {"created_at", M("2026-12-15 09:00:00")}});
  EXPECT_EQ(idler(oku(useSenkronReddiSorgusu())), (std::vector<std::string>{"r2", "r1", "r3"}));
}

}  // namespace
}  // namespace tabvela::data::okuma
