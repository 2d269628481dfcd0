/*
 * Checks the reads of production centres and of the sale resolver's source. The first test feeds
 * hand-made rows straight to the settings reader. The other two insert rows into the tables of the
 * OkumaTabani fixture, run the real statements through oku and build the result, so the SQL
 * filters, joins and ordering are tested together with the conversion. Rows marked as deleted are
 * inserted beside live ones to show which statements leave them out.
 */
#include "app/data/okuma/uretim_merkezi_okuma.h"

#include <functional>

#include "app/data/okuma/deneme_tabani.h"

namespace tabvela::data::okuma {
namespace {

TEST(MerkezBiletAyar, StoredValuesWithDefaultsAndBounds) {
  // A row with no columns at all must give the defaults, which the cases below build on.
  EXPECT_EQ(merkezBiletAyarCoz(satirKur({})), MERKEZ_BILET_VARSAYILAN);

  // One case: the stored columns and how the expected settings differ from the defaults. An empty
  // `fark` states that the value is ignored or ends up equal to the default.
  struct D {
    std::vector<std::pair<std::string, Deger>> kolonlar;
    std::function<void(MerkezBiletAyar&)> fark;  // applied to the defaults
  };
  // Covers both bounds of the blank lines (25 gives 10, -2 gives 0), a text that is no number, and
  // a dropped fraction. Flags are tried as numbers and as texts; a stored 2 turns off
  // teslimat_bilgisi even though its default is on. In the profile list the 7 is skipped while the
  // texts around it are kept, and broken JSON gives an empty list.
  const D durumlar[] = {
      {{{"ust_bosluk", I(25)}}, [](auto& a) { a.ustBosluk = 10; }},
      {{{"ust_bosluk", I(-2)}}, [](auto&) {}},
      {{{"ust_bosluk", M("çok")}}, [](auto&) {}},
      {{{"ust_bosluk", 4.7}}, [](auto& a) { a.ustBosluk = 4; }},
      {{{"yazi_boyu", M("dev")}}, [](auto&) {}},
      {{{"yazi_boyu", M("buyuk")}}, [](auto& a) { a.yaziBoyu = "buyuk"; }},
      {{{"bilet_siparis", I(0)}, {"bilet_kurs", M("0")}, {"teslimat_bilgisi", I(2)}},
       [](auto& a) { a.biletSiparis = a.biletKurs = a.teslimatBilgisi = false; }},
      {{{"kaba_gore_sirala", M("1")}, {"sku_bas", M("true")}, {"cekmece_ac", I(1)}},
       [](auto& a) { a.kursaGoreSirala = a.skuBas = a.cekmeceAc = true; }},
      {{{"kapali_siparis_profilleri", M(R"(["op1", 7, "op2"])")}},
       [](auto& a) { a.kapaliProfiller = {"op1", "op2"}; }},
      {{{"kapali_siparis_profilleri", M("{bozuk")}}, [](auto&) {}},
  };
  for (const auto& d : durumlar) {
    // A fresh copy for each case, so one case's changes do not leak into the next.
    MerkezBiletAyar beklenen = MERKEZ_BILET_VARSAYILAN;
    d.fark(beklenen);
    // The message names the first column of the case, so every case needs at least one column.
    EXPECT_EQ(merkezBiletAyarCoz(satirKur(d.kolonlar)), beklenen) << d.kolonlar.front().first;
  }
}

TEST_F(OkumaTabani, CentresInOrderWithTheirRules) {
  // Inserted before "mutfak" but with a higher `sira`, so the expected order can come only from
  // the sorting, not from insertion.
  ekle("uretim_merkezleri", {{"id", M("bar")}, {"business_id", M("b1")}, {"ad", M("Bar")}, {"sira", I(2)},
                             {"tum_kalemler", I(1)}, {"ust_bosluk", I(3)}});
  ekle("uretim_merkezleri", {{"id", M("mutfak")}, {"business_id", M("b1")}, {"ad", M("Mutfak")}, {"sira", I(1)},
                             {"renk", M("sari")}, {"yazdirma_profili_id", M("yp")}});
  // The filter tests deleted_at for null, so a placeholder text such as "x" is enough to mark a
  // row as deleted.
  ekle("uretim_merkezleri", {{"id", M("eski")}, {"business_id", M("b1")}, {"ad", M("Eski")}, {"deleted_at", M("x")}});
  ekle("uretim_merkezi_kural", {{"id", M("r1")}, {"business_id", M("b1")}, {"merkez_id", M("bar")},
                                {"kapsam", M("istasyon")}, {"hedef_kod", M("bar")}});
  // Belongs to a live centre but is itself deleted, so only r1 may remain.
  ekle("uretim_merkezi_kural", {{"id", M("r2")}, {"business_id", M("b1")}, {"merkez_id", M("bar")},
                                {"kapsam", M("kategori")}, {"deleted_at", M("x")}});
  const auto q = useUretimMerkezleriSorgulari("b1");
  const auto m = useUretimMerkezleriSonucu(oku(q.merkezler), oku(q.kurallar), false);
  // ASSERT stops the test here on a wrong count; the indexing below would otherwise run past the
  // end.
  ASSERT_EQ(m.merkezler.size(), 2u);
  EXPECT_EQ(m.merkezler[0].id, "mutfak");
  EXPECT_EQ(m.merkezler[0].renk, "sari");
  EXPECT_EQ(m.merkezler[0].yazdirmaProfiliId, "yp");
  // "mutfak" was stored without tum_kalemler, so this checks the fallback to false; "bar" stored
  // 1.
  EXPECT_FALSE(m.merkezler[0].tumKalemler);
  EXPECT_TRUE(m.merkezler[1].tumKalemler);
  EXPECT_EQ(m.merkezler[1].bilet.ustBosluk, 3);
  ASSERT_EQ(m.kurallar.size(), 1u);
  EXPECT_EQ(m.kurallar[0].hedefKod, "bar");
  EXPECT_FALSE(m.yukleniyor);
}

// The tax, centre and product rows of one business become the resolver's
// source; the resolver itself is tested with its own code.
TEST_F(OkumaTabani, ResolverSourceFromTheLocalRows) {
  // The profile's own rate is 10, different from the rule's 8, so the result shows which of the
  // two was used.
  ekle("vergi_profilleri", {{"id", M("vp")}, {"business_id", M("b1")}, {"oran", I(10)}});
  ekle("vergi_oranlari", {{"id", M("o8")}, {"business_id", M("b1")}, {"oran", I(8)}});
  ekle("vergi_oranlari", {{"id", M("o1")}, {"business_id", M("b1")}, {"oran", I(1)}, {"deleted_at", M("x")}});
  // Starts two weeks before the day asked for below and has no end date.
  ekle("vergi_kurallari", {{"id", M("k1")}, {"business_id", M("b1")}, {"profil_id", M("vp")}, {"oran_id", M("o8")},
                           {"sira", I(2)}, {"baslangic", M("2026-12-01")}});
  // Of a deleted rate: would win on `sira`, must not apply.
  ekle("vergi_kurallari", {{"id", M("k2")}, {"business_id", M("b1")}, {"profil_id", M("vp")}, {"oran_id", M("o1")},
                           {"sira", I(1)}, {"baslangic", M("2026-12-01")}});
  // The group carries the tax profile, and the link below gives it a centre; p1 has neither of its
  // own and must get both through the group.
  ekle("muhasebe_gruplari", {{"id", M("g")}, {"business_id", M("b1")}, {"vergi_profili_id", M("vp")}});
  ekle("uretim_merkezleri", {{"id", M("mz")}, {"business_id", M("b1")}, {"ad", M("Mutfak")}, {"renk", M("mavi")}});
  ekle("muhasebe_grup_merkez", {{"id", M("gm")}, {"business_id", M("b1")}, {"grup_id", M("g")}, {"merkez_id", M("mz")}});
  ekle("urun_merkez", {{"id", M("um")}, {"business_id", M("b1")}, {"product_id", M("p2")}, {"merkez_id", M("mz")},
                       {"ikincil", I(1)}});
  // Marked as deleted, to show that the product statement has no deleted_at filter.
  ekle("products", {{"id", M("p1")}, {"business_id", M("b1")}, {"muhasebe_grup_id", M("g")}, {"deleted_at", M("x")}});
  ekle("products", {{"id", M("p2")}, {"business_id", M("b1")}, {"prep_station", M("bar")}, {"kdv_orani", I(20)},
                    {"hazirlik_gerekmez", I(0)}});
  ekle("businesses", {{"id", M("b1")}, {"ruhsat_turu", M("indirimli")}});

  const auto q = useSatisCozumleyiciSorgulari("b1");
  // Filled by position in the field order of SatisCozumleyiciSatirlari, with the centre rows last,
  // taken from the other pair's statement.
  SatisCozumleyiciSatirlari s{oku(q.vergiProfilleri), oku(q.vergiKurallari), oku(q.muhasebeGruplari),
                              oku(q.urunMerkezleri),  oku(q.grupMerkezleri), oku(q.urunler),
                              oku(q.ruhsat),          oku(useUretimMerkezleriSorgulari("b1").merkezler)};
  const auto k = useSatisCozumleyiciSonucu(s, "2026-12-15");
  // 8 comes from k1. A 10 would mean that the rule was missed, a 1 that the deleted rate slipped
  // through the join.
  EXPECT_EQ(k.vergi.profilOran.at("vp"), 8);
  EXPECT_EQ(k.vergi.grupProfil.at("g"), "vp");
  EXPECT_EQ(k.vergi.ruhsat, "indirimli");
  ASSERT_EQ(k.urunler.size(), 2u);  // the deleted product still resolves
  // Resolves p1 through group g: profile vp gives the rate 8, and the group's link gives centre
  // mz.
  const auto eski = satisCozumle(k.urunler.at("p1"), k);
  EXPECT_EQ(eski.kdvOrani, 8);
  EXPECT_EQ(eski.merkezId, "mz");
  // p2 has a product link of its own, stored with `ikincil` 1, and the flag must survive the
  // conversion.
  EXPECT_EQ(k.merkez.urunBag.at("p2").front().ikincil, true);
  EXPECT_EQ(k.merkez.merkezler.at("mz").renk, "mavi");
  EXPECT_EQ(satisCozumle(k.urunler.at("p2"), k).prepStation, "bar");
}

}  // namespace
}  // namespace tabvela::data::okuma
