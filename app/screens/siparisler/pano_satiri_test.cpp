/*
 * Builds board rows from hand-made query results and checks what panoSatirlari derives from them
 * and what suz keeps. The satir helper turns pairs of column and value into the row type the
 * sources are made of. One set of five rows serves the whole test: first amount, badge, source and
 * path are checked, then the same rows are filtered. The filter is changed step by step and not
 * rebuilt, so each expectation depends on the settings made above it.
 */
#include "app/screens/siparisler/pano_satiri.h"

#include <gtest/gtest.h>

#include <memory>

namespace tabvela::screens::siparisler {
namespace {

using data::Deger;
using data::Satir;

// Names and values are pushed in step, so a value's index is also its column's index. Each row
// gets its own column list and may leave columns out, as the second table bill does with acan_ad.
Satir satir(std::vector<std::pair<std::string, Deger>> kv) {
  auto k = std::make_shared<std::vector<std::string>>();
  std::vector<Deger> d;
  for (auto& [a, b] : kv) {
    k->push_back(a);
    d.push_back(b);
  }
  return Satir(k, std::move(d));
}
Deger M(const char* s) { return std::string(s); }
Deger I(int64_t n) { return n; }

TEST(PanoSatiri, RowsOfEachSourceWithTheirAmountSourceAndPath) {
  const data::Satirlar acik = {satir({{"id", M("t1")}, {"table_id", M("m1")}, {"acan_user", M("u1")}, {"acan_ad", M("Ali")},
                                      {"brut", I(10000)}, {"odenen", I(2000)}, {"iskonto_tip", M("yuzde")},
                                      {"iskonto_deger", I(10)}, {"kisi_sayisi", I(2)}}),
                               satir({{"id", M("t2")}, {"table_id", M("m1")}, {"acan_user", M("u2")}, {"brut", I(500)},
                                      {"on_hesap_at", M("2026-12-18T08:00:00Z")}})};
  const data::Satirlar paket = {
      satir({{"id", M("p1")}, {"tip", M("paket")}, {"brut", I(0)}, {"odenen", I(0)}, {"siparis_no", M("17")},
             {"musteri_tel", M("0555")}, {"paket_durum", M("bekliyor")}}),
      satir({{"id", M("p2")}, {"tip", M("gelal")}, {"brut", I(0)}, {"odenen", I(1000)}, {"paket_durum", M("bekliyor")}}),
      satir({{"id", M("b1")}, {"tip", M("bar")}, {"musteri_ad", M("Deniz")}, {"brut", I(700)}})};
  const data::Satirlar platform = {satir({{"id", M("ps")}, {"tab_id", M("p2")}, {"dis_siparis_kodu", M("A7")},
                                          {"platform_toplam_kurus", I(4500)}, {"kalem_sayisi", I(0)},
                                          {"kalemler", M(R"([{"sira":0,"miktar":2},{"sira":1,"miktar":1}])")}})};
  const data::Satirlar masalar = {satir({{"id", M("m1")}, {"ad", M("Bahçe 3")}, {"kapasite", I(4)}, {"area_id", M("a1")}})};
  const data::Satirlar bolgeler = {satir({{"id", M("a1")}, {"ad", M("bahçe")}})};
  // The null last source means no closed bills are asked for; the five rows come from the open
  // sources alone.
  const auto r = panoSatirlari({&acik, &paket, &platform, &masalar, &bolgeler, nullptr});
  ASSERT_EQ(r.size(), 5u);
  // 10,000 less 10 % less 2,000 paid.
  EXPECT_EQ((std::tuple{r[0].kaynak, r[0].kalan, r[0].rozet, r[0].yol, *r[0].bolge, *r[0].kapasite}),
            (std::tuple{std::string("Bahçe 3"), int64_t{7000}, std::string("kismi"), std::string("/masa/m1"),
                        std::string("bahçe"), int64_t{4}}));
  EXPECT_EQ(r[1].rozet, "hesap");
  // No acan_ad in this row, so the name falls back to the dash.
  EXPECT_EQ(r[1].personel, "—");
  EXPECT_EQ((std::tuple{r[2].kaynak, *r[2].musteri, r[2].yol}),
            (std::tuple{std::string("17"), std::string("0555"), std::string("/paket/p1")}));
  // A platform order without lines: its code and the platform's total, items counted from the order.
  EXPECT_EQ((std::tuple{r[3].kaynak, r[3].kalan, *r[3].kalemAdet, r[3].rozet}),
            (std::tuple{std::string("#A7"), int64_t{3500}, int64_t{3}, std::string("kismi")}));
  // A bar account is named after its customer, and the customer field then stays empty.
  EXPECT_EQ((std::tuple{r[4].kaynak, r[4].yol, r[4].musteri.has_value()}),
            (std::tuple{std::string("Deniz"), std::string("/bar/b1"), false}));

  PanoSuzgeci s;
  EXPECT_EQ(suz(r, s).size(), 2u);
  s.kendiId = "u1";  // without the right to see every table
  EXPECT_EQ(suz(r, s).size(), 1u);
  s.sekme = "paket";
  s.arama = " #a7 ";
  // The search is trimmed and ignores case. The row has no acan_user, yet the limit to u1 does not
  // remove it here.
  ASSERT_EQ(suz(r, s).size(), 1u);
  EXPECT_EQ(suz(r, s)[0].id, "p2");
  s.arama.clear();
  s.odeme = "kismi";
  EXPECT_EQ(suz(r, s).size(), 1u);
  EXPECT_EQ(suz(r, s, true).size(), 2u) << "the tab's count ignores every filter but the status";
}

}  // namespace
}  // namespace tabvela::screens::siparisler
