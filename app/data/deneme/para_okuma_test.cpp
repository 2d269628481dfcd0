#include "app/data/donem/okumalar.h"
#include "app/data/kasa/okumalar.h"
#include "app/data/odeme/mali_okumalari.h"
#include "app/data/odeme/okumalar.h"
#include "app/data/deneme/deneme_tabani.h"

namespace tabvela::data::okuma {
namespace {

using tanim::yerelSorgusu;

class Odemeler : public OkumaTabani {
 protected:
  void SetUp() override {
    odeme("nakit", 1000, "nakit", BOS, BOS, "2026-12-15 10:05:00");
    odeme("kart", 2000, "kart", BOS, BOS, "2026-12-15T10:00:00Z");
    odeme("iptal-edilen", 500, "nakit", BOS, BOS, "2026-12-15 10:06:00");
    odeme("iptal", -500, "nakit", M("iptal-edilen"), BOS, "2026-12-15 10:07:00");
    odeme("odenmez", 300, "odenmez", BOS, BOS, "2026-12-15 10:08:00");
    odeme("belgeli", 700, "kart", BOS, M("mb1"), "2026-12-15 10:09:00");
    odeme("belgeli-iptal-edilen", 800, "kart", BOS, M("mb1"), "2026-12-15 10:10:00");
    odeme("belgeli-iptal", -800, "kart", M("belgeli-iptal-edilen"), M("mb1"), "2026-12-15 10:11:00");
  }
  void odeme(const char* id, int64_t tutar, const char* yontem, Deger iptalOf, Deger belge, const char* zaman) {
    ekle("payments", {{"id", M(id)}, {"business_id", M("b1")}, {"tab_id", M("t1")}, {"tutar", I(tutar)},
                      {"yontem", M(yontem)}, {"iptal_of", iptalOf}, {"mali_belge_id", belge}, {"created_at", M(zaman)}});
  }
};

TEST_F(Odemeler, AllPaymentsInTimeOrderAndThoseAFiscalDocumentStillNeeds) {
  EXPECT_EQ(idler(oku(yerelSorgusu(odeme::PAYMENTS, "b1", {std::string("t1")}))),
            (std::vector<std::string>{"kart", "nakit", "iptal-edilen", "iptal", "odenmez", "belgeli",
                                      "belgeli-iptal-edilen", "belgeli-iptal"}));
  EXPECT_EQ(idler(oku(odeme::useBelgesizOdemelerSorgusu("b1", "t1"))), (std::vector<std::string>{"kart", "nakit"}));
  EXPECT_EQ(idler(oku(odeme::useBelgeOdemeleriSorgusu("b1", "mb1"))), (std::vector<std::string>{"belgeli"}));
  EXPECT_TRUE(oku(yerelSorgusu(odeme::PAYMENTS, "b2", {std::string("t1")})).empty());
}

TEST_F(OkumaTabani, ReceiptNumbersRecordedByHandLeaveOutCancelledOnes) {
  auto fis = [&](const char* id, const char* tab, Deger durum, const char* zaman) {
    ekle("fiscal_receipts", {{"id", M(id)}, {"business_id", M("b1")}, {"tab_id", M(tab)}, {"mali_durum", durum},
                             {"okc_fis_no", M(id)}, {"created_at", M(zaman)}});
  };
  fis("sonra", "t1", M("manuel"), "2026-12-15 10:05:00");
  fis("once", "t1", BOS, "2026-12-15T10:00:00Z");
  fis("iptal", "t1", M("iptal"), "2026-12-15 09:00:00");
  fis("baska", "t2", M("manuel"), "2026-12-15 09:00:00");
  const auto f = oku(yerelSorgusu(odeme::TAB_MALI_FISLERI, "b1", {std::string("t1")}));
  EXPECT_EQ(idler(f), (std::vector<std::string>{"once", "sonra"}));
  EXPECT_EQ(f.front().sayi("tutar"), 0) << "a missing amount reads as 0";
}

TEST_F(OkumaTabani, PaymentMethodsTipsAndTheOpenPeriod) {
  ekle("payment_methods", {{"id", M("y1")}, {"business_id", M("b1")}, {"ad", M("Nakit")}, {"aktif", I(1)}, {"sira", I(2)}});
  ekle("payment_methods", {{"id", M("y2")}, {"business_id", M("b1")}, {"ad", M("Kart")}, {"aktif", I(0)}, {"sira", I(1)}});
  EXPECT_EQ(idler(oku(yerelSorgusu(odeme::ODEME_YONTEMLERI, "b1", {int64_t{0}}))), (std::vector<std::string>{"y2", "y1"}));
  EXPECT_EQ(idler(oku(yerelSorgusu(odeme::ODEME_YONTEMLERI, "b1", {int64_t{1}}))), (std::vector<std::string>{"y1"}));

  ekle("bahsis", {{"id", M("h2")}, {"business_id", M("b1")}, {"tab_id", M("t1")}, {"created_at", M("2026-12-15 11:00:00")}});
  ekle("bahsis", {{"id", M("h1")}, {"business_id", M("b1")}, {"tab_id", M("t1")}, {"created_at", M("2026-12-15T10:00:00Z")}});
  EXPECT_EQ(idler(oku(yerelSorgusu(odeme::TAB_BAHSIS, "b1", {std::string("t1")}))), (std::vector<std::string>{"h1", "h2"}));

  ekle("satis_donemleri", {{"id", M("d1")}, {"business_id", M("b1")}, {"kapandi_at", M("2026-12-14 23:00:00")}});
  ekle("satis_donemleri", {{"id", M("d0")}, {"business_id", M("b1")}, {"deleted_at", M("x")}});
  EXPECT_TRUE(oku(yerelSorgusu(donem::ACIK_DONEM, "b1")).empty());
  ekle("satis_donemleri", {{"id", M("d2")}, {"business_id", M("b1")}, {"sira_no", I(2)}});
  EXPECT_EQ(idler(oku(yerelSorgusu(donem::ACIK_DONEM, "b1"))), (std::vector<std::string>{"d2"}));
}

TEST_F(OkumaTabani, ExpensesInAHalfOpenWindowWithTheirTypeAndGroup) {
  ekle("gider_gruplari", {{"id", M("gg")}, {"business_id", M("b1")}, {"ad", M("Mutfak")}, {"sistem_kod", M("mutfak")}});
  ekle("gider_gruplari", {{"id", M("gs")}, {"business_id", M("b1")}, {"ad", M("Diğer")}});
  ekle("gider_tipleri", {{"id", M("tt")}, {"business_id", M("b1")}, {"grup_id", M("gg")}, {"ad", M("Sebze")}});
  ekle("gider_tipleri", {{"id", M("ts")}, {"business_id", M("b1")}, {"grup_id", M("gs")}});
  auto gider = [&](const char* id, const char* at, Deger tip, Deger tipAd, Deger kategori) {
    ekle("giderler", {{"id", M(id)}, {"business_id", M("b1")}, {"gider_at", M(at)}, {"gider_tipi_id", tip},
                      {"tip_ad", tipAd}, {"kategori", kategori}, {"tutar", I(100)}});
  };
  gider("once", "2026-12-14T23:59:59Z", M("tt"), BOS, BOS);
  gider("bas", "2026-12-15 00:00:00", M("tt"), M("Domates"), BOS);
  gider("iso", "2026-12-15T12:00:00.250Z", M("ts"), BOS, M("kira"));
  gider("yerel", "2026-12-15 18:00:00", BOS, BOS, M("elden"));
  gider("son", "2026-12-16T00:00:00Z", M("tt"), BOS, BOS);  // the window's end is excluded
  const auto r = oku(kasa::useExpensesSorgusu("b1", "2026-12-15 00:00:00", "2026-12-16 00:00:00"));
  EXPECT_EQ(idler(r), (std::vector<std::string>{"yerel", "iso", "bas"}));
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[2].metin("tip_ad"), "Domates");  // the stored name
  EXPECT_EQ(r[2].metin("grup_kod"), "mutfak");
  EXPECT_EQ(r[1].metin("tip_ad"), "Diğer");    // else the group's name
  EXPECT_EQ(r[1].metin("grup_kod"), "kira");   // else the expense's category
  EXPECT_EQ(r[0].metin("grup_ad"), std::nullopt);
  EXPECT_EQ(r[0].metin("grup_kod"), "elden");
}

}  // namespace
}  // namespace tabvela::data::okuma
