#include <gtest/gtest.h>

#include "app/screens/adisyon/kombo_onerisi.h"
#include "app/screens/adisyon/satirlar.h"
#include "app/screens/adisyon/test_kalemleri.h"
#include "app/screens/adisyon/toplamlar.h"

namespace tabvela::screens::adisyon {
namespace {

using data::Deger;
using data::adisyon::TabKalemi;

using test::duz;
using test::kalem;
using test::Kolonlar;

// A row in short: kind, name, quantity, unit price and its lines.
std::string ozet(const GorunumSatiri& r) {
  std::string o = r.tur == SatirTuru::Kombo ? "K " : r.tur == SatirTuru::Secenekli ? "S " : "D ";
  o += r.ad + " " + std::to_string(static_cast<int>(r.adet)) + "x" + std::to_string(r.birimFiyat) + " [";
  for (const auto& u : r.orneklar) {
    o += "(";
    for (const auto& k : u) o += k + (&k == &u.back() ? "" : ",");
    o += ")";
  }
  return o + "]";
}
std::vector<std::string> ozetler(const std::vector<TabKalemi>& k, const SecenekSirasi& sira = {}) {
  std::vector<std::string> o;
  for (const auto& r : gorunumSatirlari(k, sira)) o.push_back(ozet(r));
  return o;
}

TEST(GorunumSatirlari, PlainLinesMergeOnlyWhenEverythingThatShowsMatches) {
  const std::string cay = R"([{"grup":"Şeker","secenek":"Az"},{"grup":"Boy","secenek":"Büyük"}])";
  const std::string cayTers = R"([{"grup":"Boy","secenek":"Büyük"},{"grup":"Şeker","secenek":"Az"}])";
  struct Durum {
    const char* ad;
    std::vector<TabKalemi> kalemler;
    std::vector<std::string> beklenen;
  };
  const std::vector<Durum> durumlar = {
      {"equal lines add their quantities, rows in first-line order",
       {duz("1", "Çay", 2500), duz("2", "Su", 1000), duz("3", "Çay", 2500, {{"miktar", 2.0}})},
       {"D Çay 3x2500 [(1)(3)]", "D Su 1x1000 [(2)]"}},
      {"no product: merged by name",
       {duz("1", "x", 500, {{"product_id", Deger()}, {"urun_ad", "Açık ürün"}}),
        duz("2", "y", 500, {{"product_id", Deger()}, {"urun_ad", "Açık ürün"}})},
       {"D Açık ürün 2x500 [(1)(2)]"}},
      {"the same choices in another order merge", {duz("1", "Çay", 2500, {{"secimler", cay}}), duz("2", "Çay", 2500, {{"secimler", cayTers}})},
       {"D Çay 2x2500 [(1)(2)]"}},
      {"each differing field keeps its own row",
       {duz("1", "Çay", 2500), duz("2", "Çay", 2600), duz("3", "Çay", 2500, {{"not_", "sıcak"}}),
        duz("4", "Çay", 2500, {{"ikram", int64_t{1}}}), duz("5", "Çay", 2500, {{"koltuk", int64_t{2}}}),
        duz("6", "Çay", 2500, {{"servis_sira", int64_t{2}}}), duz("7", "Çay", 2500, {{"gonderildi_at", "2026-01-31 09:00:00"}}),
        duz("8", "Çay", 2500, {{"iskonto_indirim_id", "i1"}}), duz("9", "Çay", 2500, {{"secimler", cay}})},
       {"D Çay 1x2500 [(1)]", "D Çay 1x2600 [(2)]", "D Çay 1x2500 [(3)]", "D Çay 1x2500 [(4)]", "D Çay 1x2500 [(5)]",
        "D Çay 1x2500 [(6)]", "D Çay 1x2500 [(7)]", "D Çay 1x2500 [(8)]", "D Çay 1x2500 [(9)]"}},
  };
  for (const auto& d : durumlar) EXPECT_EQ(ozetler(d.kalemler), d.beklenen) << d.ad;
  EXPECT_EQ(secimlerImzasi(data::adisyon::parseSecimler(Deger(cay))), "Boy=Büyük|Şeker=Az");
}

TEST(GorunumSatirlari, OptionRowsMergeUnitsWithTheSameOptionsInOptionOrder) {
  const auto secenek = [](const std::string& id, const std::string& ust, const std::string& ad, int64_t fiyat) {
    return duz(id, ad, fiyat, {{"modifier_parent_id", ust}});
  };
  // Order: Sos first (known), then unknown ones by Turkish name (Çedar before Domates).
  const SecenekSirasi sira = [](const TabKalemi& k) -> std::optional<int64_t> {
    if (k.urunAd == "Sos") return 1001;
    return std::nullopt;
  };
  const std::vector<TabKalemi> kalemler = {
      duz("b1", "Burger", 30000), secenek("b1d", "b1", "Domates", 0), secenek("b1c", "b1", "Çedar", 2000),
      secenek("b1s", "b1", "Sos", 500),
      duz("b2", "Burger", 30000), secenek("b2s", "b2", "Sos", 500), secenek("b2c", "b2", "Çedar", 2000),
      secenek("b2d", "b2", "Domates", 0),
      duz("b3", "Burger", 30000), secenek("b3c", "b3", "Çedar", 2500),  // another price: its own row
      secenek("yetim", "silinmis", "Sos", 500),                        // its parent is not live
  };
  EXPECT_EQ(ozetler(kalemler, sira),
            (std::vector<std::string>{"S Burger 2x32500 [(b1,b1s,b1c,b1d)(b2,b2s,b2c,b2d)]", "S Burger 1x32500 [(b3,b3c)]",
                                      "D Sos 1x500 [(yetim)]"}));
  const auto r = gorunumSatirlari(kalemler, sira);
  ASSERT_EQ(r[0].secenekler.size(), 3u);
  EXPECT_EQ(r[0].secenekler[1].ad, "Çedar");
  EXPECT_EQ(r[0].sonKalemId, "b2");
  EXPECT_EQ(r[0].kalemIdleri.size(), 8u);
}

TEST(GorunumSatirlari, ComboInstancesAreOneRowEachNamedByTheirHead) {
  const auto parca = [](const std::string& id, const std::string& bas, const std::string& ad, int64_t fiyat,
                        const char* durum) {
    return duz(id, ad, fiyat, {{"combo_ad", "Menü"}, {"combo_parent_id", bas}, {"durum", durum}});
  };
  const std::vector<TabKalemi> kalemler = {
      parca("p1", "h1", "Patates", 2000, "hazir"),  // a part ahead of its head
      duz("h1", "Burger Menü", 25000, {{"combo_ad", "Menü"}, {"durum", "yeni"}}),
      parca("p2", "h1", "Kola", 3000, "yeni"),
      duz("h2", "Burger Menü", 25000, {{"combo_ad", "Menü"}, {"durum", "yeni"}}),
      parca("p3", "h2", "Kola", 3000, "yeni"),
  };
  const auto r = gorunumSatirlari(kalemler);
  EXPECT_EQ(ozet(r[0]), "K Burger Menü 1x30000 [(p1,h1,p2)]");
  EXPECT_EQ(ozet(r[1]), "K Burger Menü 1x28000 [(h2,p3)]");
  EXPECT_EQ(r[0].sonDurum, "hazir") << "the last part that moved on";
  EXPECT_EQ(r[1].sonDurum, "yeni");
  ASSERT_EQ(r[0].bilesenler.size(), 2u);
  EXPECT_EQ(r[0].bilesenler[0].ad, "Patates");
}

TEST(GorunumSatirlari, SentAndFiredOnlyWhenEveryUnitAndOptionIs) {
  const char* T = "2026-01-31 09:00:00";
  const std::vector<TabKalemi> kalemler = {
      duz("a", "Köfte", 20000, {{"gonderildi_at", T}, {"hazirla_at", T}, {"iskonto_kurus", int64_t{500}}}),
      duz("a1", "Acı", 0, {{"modifier_parent_id", "a"}}),  // the option was not sent
      duz("b", "Köfte", 20000, {{"gonderildi_at", T}, {"hazirla_at", T}, {"iskonto_kurus", int64_t{300}}}),
      duz("b1", "Acı", 0, {{"modifier_parent_id", "b"}, {"gonderildi_at", T}}),
      duz("c", "Köfte", 20000, {{"gonderildi_at", T}}),
      duz("c1", "Acı", 0, {{"modifier_parent_id", "c"}, {"gonderildi_at", T}}),
  };
  const auto r = gorunumSatirlari(kalemler);
  ASSERT_EQ(r.size(), 2u);
  EXPECT_FALSE(r[0].gonderildi);
  EXPECT_EQ(r[1].adet, 2);
  EXPECT_TRUE(r[1].gonderildi);
  EXPECT_FALSE(r[1].hazirlandi) << "c has no fire time";
  EXPECT_EQ(r[1].iskonto, 300);
}

TEST(Toplamlar, GrossDiscountNetVatAndWhatRemains) {
  const auto k = [](int64_t fiyat, Deger miktar, Deger oran, int64_t ikram = 0) {
    return kalem({{"birim_fiyat", fiyat}, {"miktar", miktar}, {"kdv_orani", oran}, {"ikram", ikram}});
  };
  struct Durum {
    const char* ad;
    std::vector<TabKalemi> kalemler;
    std::optional<std::string> tip;
    int64_t deger;
    std::vector<int64_t> odemeler;
    int64_t brut, ikram, iskonto, net, kalan;
    std::vector<KdvPayi> kdv;
  };
  const std::vector<Durum> durumlar = {
      {"one rate", {k(2500, int64_t{2}, int64_t{10}), k(1000, int64_t{1}, int64_t{10})}, std::nullopt, 0, {},
       6000, 0, 0, 6000, 6000, {{10, 545}}},
      {"two rates and a percent discount: shares add up to the net",
       {k(10000, int64_t{1}, int64_t{10}), k(5000, int64_t{1}, int64_t{20})}, "yuzde", 10, {}, 15000, 0, 1500, 13500, 13500,
       {{10, 818}, {20, 750}}},
      {"fully complimentary", {k(4000, int64_t{1}, int64_t{10}, 1), k(500, int64_t{2}, int64_t{10}, 1)}, std::nullopt, 0, {},
       0, 5000, 0, 0, 0, {}},
      {"an amount discount above the gross", {k(3000, int64_t{1}, int64_t{10})}, "tutar", 5000, {}, 3000, 0, 5000, 0, 0, {}},
      {"payments and a void", {k(10000, int64_t{1}, int64_t{10})}, std::nullopt, 0, {5000, -5000, 2000}, 10000, 0, 0, 10000,
       8000, {{10, 909}}},
      {"a missing rate is 10, rate 0 has no VAT, a refund line stays out of the breakdown",
       {k(1100, int64_t{1}, Deger()), k(1000, int64_t{1}, int64_t{0}), k(-500, int64_t{1}, int64_t{20})}, std::nullopt, 0, {},
       1600, 0, 0, 1600, 1600, {{10, 76}}},
      {"a fractional quantity rounds half up", {k(2501, 0.5, int64_t{10})}, std::nullopt, 0, {}, 1251, 0, 0, 1251, 1251,
       {{10, 114}}},
      {"four rates", {k(1000, int64_t{1}, int64_t{1}), k(1000, int64_t{1}, int64_t{8}), k(1000, int64_t{1}, int64_t{10}),
                      k(1000, int64_t{1}, int64_t{20})}, std::nullopt, 0, {}, 4000, 0, 0, 4000, 4000,
       {{1, 10}, {8, 74}, {10, 91}, {20, 167}}},
  };
  for (const auto& d : durumlar) {
    const auto t = toplamlar(d.kalemler, d.tip, d.deger, d.odemeler);
    EXPECT_EQ(t.brut, d.brut) << d.ad;
    EXPECT_EQ(t.ikramToplam, d.ikram) << d.ad;
    EXPECT_EQ(t.iskonto, d.iskonto) << d.ad;
    EXPECT_EQ(t.net, d.net) << d.ad;
    EXPECT_EQ(t.kalan, d.kalan) << d.ad;
    EXPECT_EQ(t.kdv, d.kdv) << d.ad;
  }
}

// A burger and a drink of a two-slot combo (burger 150, cola +5 or water),
// and a dessert slot tied to a choice group.
TEST(KomboOnerisi, SeparatelyOrderedLinesThatFillACombo) {
  auto secenek = [](const char* id, const char* urun, int64_t fark) {
    ComboSecenegi c;
    c.id = id;
    c.urunId = urun;
    c.urunAd = urun;
    c.fiyatFarki = fark;
    return c;
  };
  const KomboAdayi menu{"menu", "Menü", 20000,
                        {{"ana", "Ana", {1, 1}, {secenek("c1", "Burger", 0)}, std::nullopt},
                         {"icecek", "İçecek", {1, 1}, {secenek("c2", "Kola", 500), secenek("c3", "Su", 0)}, std::nullopt},
                         {"tatli", "Tatlı", {0, 1}, {secenek("c4", "Sütlaç", 0)}, std::string("g-tatli")}}};
  const auto burger = duz("k1", "Burger", 15000);
  const auto kola = duz("k2", "Kola", 6000);
  const auto sutlac = duz("k4", "Sütlaç", 4000);
  struct D {
    const char* ad;
    std::vector<TabKalemi> kalemler;
    bool grupOnerir;
    std::set<std::string> gecilen;
    std::optional<std::string> beklenen;  // the banner's text; none: no suggestion
  };
  const std::vector<D> durumlar = {
      {"burger and cola", {burger, kola}, false, {}, "5,00 ₺ daha ucuz · Burger + Kola"},
      {"an option row counts on both sides",
       {burger, kola, duz("k1o", "Peynir", 1000, {{"modifier_parent_id", "k1"}})}, false, {},
       "5,00 ₺ daha ucuz · Burger + Kola"},
      {"the group's slot only when the group suggests", {burger, kola, sutlac}, true, {},
       "45,00 ₺ daha ucuz · Burger + Kola + Sütlaç"},
      {"the group's slot skipped otherwise", {burger, kola, sutlac}, false, {}, "5,00 ₺ daha ucuz · Burger + Kola"},
      {"a discounted line", {burger, duz("k2", "Kola", 6000, {{"iskonto_kurus", int64_t{500}}})}, false, {}, std::nullopt},
      // A defined discount of nothing still binds the line to that discount.
      {"a line under a defined discount", {burger, duz("k2", "Kola", 6000, {{"iskonto_indirim_id", "ind-1"}})}, false,
       {}, std::nullopt},
      {"a sent line", {burger, duz("k2", "Kola", 6000, {{"gonderildi_at", "2026-12-16 10:00:00"}})}, false, {},
       std::nullopt},
      {"two units on one line", {burger, duz("k2", "Kola", 6000, {{"miktar", int64_t{2}}})}, false, {}, std::nullopt},
      {"a required slot left empty", {burger, sutlac}, true, {}, std::nullopt},
      {"dismissed on this bill", {burger, kola}, false, {"menu"}, std::nullopt},
      {"a dearer combo", {duz("k1", "Burger", 10000), duz("k3", "Su", 2000)}, false, {}, "80,00 ₺ daha pahalı · Burger + Su"},
  };
  for (const auto& d : durumlar) {
    SCOPED_TRACE(d.ad);
    const bool oner = d.grupOnerir;
    const auto o = komboOnerisiBul(d.kalemler, {menu}, [oner](const std::string&) { return oner; }, d.gecilen);
    ASSERT_EQ(o.has_value(), d.beklenen.has_value());
    if (o) EXPECT_EQ(oneriAciklamasi(*o), *d.beklenen);
  }
}

}  // namespace
}  // namespace tabvela::screens::adisyon
