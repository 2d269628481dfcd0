#include <gtest/gtest.h>

#include "app/data/adisyon/para_islemleri_tabani.h"
#include "app/data/odeme/mali_islemleri.h"
#include "app/data/odeme/odeme_islemleri.h"

namespace tabvela::data::odeme {
namespace {

using adisyon::ParaIslemleri;

TEST_F(ParaIslemleri, ATipIsWrittenOnlyWithItsPayment) {
  // Written together: the tip carries the taker, its own kind and earner.
  bahsisliOdemeKaydet("b1", "t1", 2000, "kart", std::string("u2"), std::string("ym-1"), {},
                      BahsisEki{300, "kart", std::string("u1")});
  ASSERT_EQ(tum("payments").size(), 1u);
  const auto b = tum("bahsis");
  ASSERT_EQ(b.size(), 1u);
  EXPECT_EQ(b[0].sayi("tutar"), 300);
  EXPECT_EQ(b[0].metin("garson_user"), "u1");
  EXPECT_EQ(b[0].metin("alan_user"), "u2");
  // A tip of 0 writes no tip row.
  bahsisliOdemeKaydet("b1", "t1", 500, "nakit", std::nullopt, std::nullopt, {}, BahsisEki{0, "nakit", std::nullopt});
  EXPECT_EQ(tum("bahsis").size(), 1u);

  // The payment's write fails: the tip written before it in the same
  // transaction goes too, and the error reaches the caller.
  db().yakalamadan([](Islem& t) {
    t.execute("CREATE TRIGGER _test_odeme_bozuk BEFORE INSERT ON payments BEGIN SELECT RAISE(ABORT, 'disk dolu'); END");
  });
  EXPECT_ANY_THROW(bahsisliOdemeKaydet("b1", "t1", 1000, "nakit", std::string("u1"), std::nullopt, {},
                                       BahsisEki{200, "nakit", std::string("u1")}));
  EXPECT_EQ(tum("bahsis").size(), 1u);
  EXPECT_EQ(tum("payments").size(), 2u);
}

TEST_F(ParaIslemleri, PaymentsAreAppendOnlyAndVoidsAreNewRows) {
  const auto id = recordPayment("b1", "t1", 2500, "nakit", std::string("u1"), std::string(""), {});
  voidPayment({id, 2500, "nakit"}, baglam());
  const auto p = tum("payments");
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0].sayi("tutar"), 2500);
  EXPECT_EQ(p[0].metin("yontem_id"), std::nullopt);  // empty ids are stored as null
  EXPECT_EQ(p[0].metin("kalem_kapsam"), std::nullopt);
  EXPECT_EQ(p[1].sayi("tutar"), -2500);
  EXPECT_EQ(p[1].metin("yontem"), "nakit");
  EXPECT_EQ(p[1].metin("iptal_of"), id);
  const auto l = tum("islem_log");
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0].metin("islem_tipi"), "odeme_iptal");
  EXPECT_EQ(l[0].metin("hedef_id"), id);
  EXPECT_EQ(l[0].sayi("tutar"), 2500);

  recordPayment("b1", "t1", 100, "kart", std::nullopt, std::string("ym-1"), {kapsamKalem("k1"), kapsamMiktar("k2", 0.5)});
  EXPECT_EQ(tum("payments").back().metin("kalem_kapsam"), R"(["kalem:k1","kalemk:k2:0.5"])");

  markOdenmez("b1", "t1", 300, baglam());
  markVeresiye("b1", "t1", 400, "mus-1", baglam());
  markBakiye("b1", "t1", 500, "mus-2", baglam());
  const auto son = tum("payments");
  EXPECT_EQ(son[3].metin("yontem"), "odenmez");
  EXPECT_EQ(son[4].metin("yontem"), "acik_hesap");
  EXPECT_EQ(son[4].metin("musteri_id"), "mus-1");
  EXPECT_EQ(son[5].metin("yontem"), "bakiye");
  const auto l2 = tum("islem_log");
  EXPECT_EQ(l2[1].metin("islem_tipi"), "odenmez");
  EXPECT_EQ(l2[2].metin("islem_tipi"), "acik_hesap_ac");
  EXPECT_EQ(l2[3].metin("islem_tipi"), "odeme");
  EXPECT_EQ(l2[3].metin("yeni_deger"), "Bakiye");
}

TEST_F(ParaIslemleri, ItemScopesCoverLinesWholeByBatchOrByQuantity) {
  const std::vector<KapsamKalemi> kalemler = {{"k1", "g1", 1}, {"k2", "g2", 1}, {"k3", "g3", 1}, {"k4", "g4", 2}};
  const std::vector<KapsamOdemesi> odemeler = {
      {R"(["kalemk:k1:0.5","kalemk:k1:0.5","g2"])", false},
      {R"(["kalem:k3"])", true},  // voided: covers nothing
      {R"(["kalemk:k4:0.333","kalemt:k4:1250"])", false},
      {"bozuk", false},
      {std::nullopt, false},
  };
  const auto d = kalemKapsamiOku(odemeler, kalemler);
  EXPECT_TRUE(d.at("k1").kapandi);
  EXPECT_EQ(d.at("k1").kalanMiktar, 0);
  EXPECT_TRUE(d.at("k2").kapandi);
  EXPECT_FALSE(d.at("k3").kapandi);
  EXPECT_FALSE(d.at("k4").kapandi);
  EXPECT_DOUBLE_EQ(d.at("k4").kalanMiktar, 1.667);
  EXPECT_EQ(d.at("k4").odenenTutar, 1250);
}

TEST_F(ParaIslemleri, TipsVoidWithTheSameKindAndEarner) {
  recordBahsis("b1", "t1", 1000, "kart", std::string("garson"), std::string("kasiyer"));
  const auto b = tum("bahsis");
  voidBahsis("b1", {*b[0].metin("id"), "t1", 1000, "kart", std::string("garson")}, std::string("kasiyer"));
  const auto c = tum("bahsis");
  ASSERT_EQ(c.size(), 2u);
  EXPECT_EQ(c[1].sayi("tutar"), -1000);
  EXPECT_EQ(c[1].metin("garson_user"), "garson");
  EXPECT_EQ(c[1].metin("iptal_of"), b[0].metin("id"));
}

TEST_F(ParaIslemleri, ATipCorrectionVoidsAndRewritesInOneTransaction) {
  recordBahsis("b1", "t1", 1000, "kart", std::string("garson"), std::string("kasiyer"));
  const auto b = tum("bahsis");
  const std::vector<BahsisKaydi> canli = {{*b[0].metin("id"), "t1", 1000, "kart", std::string("garson")}};
  // The new tip's write fails: the void written before it goes too, so the
  // old tip still stands.
  db().yakalamadan([](Islem& t) {
    t.execute("CREATE TRIGGER _test_bahsis_bozuk BEFORE INSERT ON bahsis WHEN NEW.tutar > 0 BEGIN"
              " SELECT RAISE(ABORT, 'disk dolu'); END");
  });
  EXPECT_ANY_THROW(bahsisDegistir("b1", "t1", canli, 1500, "kart", std::string("garson"), std::string("kasiyer")));
  EXPECT_EQ(tum("bahsis").size(), 1u);
  db().yakalamadan([](Islem& t) { t.execute("DROP TRIGGER _test_bahsis_bozuk"); });
  bahsisDegistir("b1", "t1", canli, 1500, "kart", std::string("garson"), std::string("kasiyer"));
  const auto c = tum("bahsis");
  ASSERT_EQ(c.size(), 3u);
  EXPECT_EQ(c[1].sayi("tutar"), -1000);
  EXPECT_EQ(c[1].metin("iptal_of"), b[0].metin("id"));
  EXPECT_EQ(c[2].sayi("tutar"), 1500);
  EXPECT_EQ(c[2].metin("iptal_of"), std::nullopt);
  // A correction to 0 only voids.
  bahsisDegistir("b1", "t1", {{*c[2].metin("id"), "t1", 1500, "kart", std::string("garson")}}, 0, "kart", std::nullopt,
                 std::nullopt);
  EXPECT_EQ(tum("bahsis").size(), 4u);
}

TEST_F(ParaIslemleri, FiscalRecordsAndTheHandOffMarks) {
  EXPECT_THROW(recordFiscalManual({"b1", "t1", "   ", "", std::nullopt, 100, std::nullopt}), std::invalid_argument);
  recordFiscalManual({"b1", "t1", " 0042 ", "  ", std::nullopt, 100, std::string("u1")});
  const auto f = tum("fiscal_receipts");
  ASSERT_EQ(f.size(), 1u);
  EXPECT_EQ(f[0].metin("okc_fis_no"), "0042");
  EXPECT_EQ(f[0].metin("okc_cihaz_id"), std::nullopt);
  EXPECT_EQ(f[0].metin("mali_durum"), "manuel");

  okcIstendiIsaretle("t1", R"({"odemeler":[{"tutar":100}]})");
  simdi_ += 60'000;
  okcIstendiIsaretle("t1", R"({"odemeler":[{"tutar":200}]})");
  auto t = db().getAll("SELECT okc_istendi_at, okc_odeme_plani FROM tabs WHERE id = 't1'")[0];
  EXPECT_EQ(t.metin("okc_istendi_at"), "2026-12-15T12:00:00.000Z");  // the first request time stays
  EXPECT_EQ(t.metin("okc_odeme_plani"), R"({"odemeler":[{"tutar":200}],"okc_cihaz_id":"okc-1"})");
  okcBahsisYaz("t1", -3);
  EXPECT_EQ(db().getAll("SELECT okc_bahsis FROM tabs")[0].sayi("okc_bahsis"), 0);
  okcGeriCek("t1");
  t = db().getAll("SELECT okc_istendi_at, okc_odeme_plani FROM tabs WHERE id = 't1'")[0];
  EXPECT_EQ(t.metin("okc_istendi_at"), std::nullopt);

  okcFaturaTalebiKaydet("t1", mali::FaturaTalebi{9006, " 1234567890 ", " Firma A.Ş. ", "A"});
  const auto talep = db().getAll("SELECT fatura_talebi FROM tabs")[0].metin("fatura_talebi");
  EXPECT_EQ(talep, R"({"belge_turu":9006,"seri_no":"A","unvan":"Firma A.Ş.","vkn_tckn":"1234567890"})");
  EXPECT_EQ(mali::faturaTalebiCoz(*talep), (mali::FaturaTalebi{9006, "1234567890", "Firma A.Ş.", "A"}))
      << "what is stored reads back as a valid request";
  okcFaturaTalebiKaydet("t1", std::nullopt);
  EXPECT_EQ(db().getAll("SELECT fatura_talebi FROM tabs")[0].metin("fatura_talebi"), std::nullopt);
  okcSanalCihazKur("abcdef12-3456");
  EXPECT_EQ(tum("okc_cihazlari")[0].metin("terminal_id"), "SANAL-ABCDEF12");
}

TEST_F(ParaIslemleri, CancelDecisionReissuedByHandChangesNoMoney) {
  const auto p = recordPayment("b1", "t1", 2500, "nakit", std::string("u1"), std::nullopt);
  adisyon::closeTab("t1", std::string("u1"));
  okcIptalKarari({"b1", "t1", std::string("u1"), "belge-1", "elle_yeniden", std::nullopt, true, std::string(" 77 "),
                  std::string(""), {{p, 2500, "nakit"}}});
  const auto o = tum("mali_belge_olaylari");
  ASSERT_EQ(o.size(), 2u);
  EXPECT_EQ(o[0].metin("tur"), "iptal_karari");
  EXPECT_EQ(o[0].metin("veri"), R"({"nusha_geri_alindi":true,"sebep":null,"secim":"elle_yeniden"})");
  EXPECT_EQ(o[1].metin("veri"), R"({"fis_no":"77","z_no":null})");
  EXPECT_EQ(o[1].metin("kaynak"), "kullanici");
  EXPECT_EQ(tum("payments").size(), 1u);
  EXPECT_EQ(db().getAll("SELECT durum FROM tabs")[0].metin("durum"), "kapali");

  okcIptalKarari({"b1", "t1", std::string("u1"), "belge-1", "satis_olmadi", Sebep{"s1", "Müşteri iade"}, false,
                  std::nullopt, std::nullopt, {{p, 2500, "nakit"}}});
  EXPECT_EQ(db().getAll("SELECT durum, iptal_sebep_id FROM tabs")[0].metin("durum"), "iptal");
  const auto pay = tum("payments");
  ASSERT_EQ(pay.size(), 2u);
  EXPECT_EQ(pay[1].sayi("tutar"), -2500);
  const auto l = tum("islem_log");
  ASSERT_EQ(l.size(), 3u);
  EXPECT_EQ(l[0].metin("islem_tipi"), "tabvela_geri_ac");
  EXPECT_EQ(l[0].metin("sebep"), "ÖKC fişi iptal edildi");
  EXPECT_EQ(l[1].metin("islem_tipi"), "odeme_iptal");
  EXPECT_EQ(l[2].metin("islem_tipi"), "tabvela_iptal");
  EXPECT_EQ(l[2].metin("sebep"), "Müşteri iade");
}

}  // namespace
}  // namespace tabvela::data::odeme
