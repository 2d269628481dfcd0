// Backend rows in the local shape: defaults, flags, JSON values, times, and
// the local engine's order of mixed values.
#include "app/data/cevrimici/satir_bicimi.h"

#include <gtest/gtest.h>

namespace tabvela::data::cevrimici {
namespace {

TEST(SatirBicimi, BackendRowsReadAsTheLocalTablesStoreThem) {
  const auto k = kolonlar("id, tip='urun', aktif=1, arka_plan=0, icerik, fiyat, acildi_at@");
  const auto r = satirlaraCevir(
      R"([{"id":"a","tip":null,"aktif":false,"arka_plan":true,"icerik":{"b":1,"a":[2]},"fiyat":1.5,
          "acildi_at":"2026-03-04T05:06:07.890Z","fazla":1},
         {"id":"b","tip":"combo","icerik":"[1]","acildi_at":"dün"}])",
      k);
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].kolonlar(), (std::vector<std::string>{"id", "tip", "aktif", "arka_plan", "icerik", "fiyat", "acildi_at"}));
  EXPECT_EQ(r[0].degerler(), (std::vector<Deger>{std::string("a"), std::string("urun"), int64_t{0}, int64_t{1},
                                                  std::string(R"({"a":[2],"b":1})"), 1.5,
                                                  std::string("2026-03-04 05:06:07")}));
  // A missing key takes the default; JSON text stays text; an unreadable time passes unchanged.
  EXPECT_EQ(r[1].degerler(), (std::vector<Deger>{std::string("b"), std::string("combo"), int64_t{1}, int64_t{0},
                                                  std::string("[1]"), Deger{}, std::string("dün")}));
  EXPECT_THROW(satirlaraCevir(R"({"hata":1})", k), std::runtime_error);
  // The local column types: order_items.miktar is real, servis_sira integer, urun_ad text.
  const auto t = satirlaraCevir(R"([{"miktar":2,"servis_sira":3.0,"urun_ad":5}])", kolonlar("miktar, servis_sira, urun_ad"),
                                "order_items");
  EXPECT_EQ(t[0].degerler(), (std::vector<Deger>{2.0, int64_t{3}, std::string("5")}));
  // A computed sum of reals is named real: the backend writes -2.0 as -2.
  const auto o = satirlaraCevir(R"([{"adet":-2,"n":4}])", kolonlar("adet:ondalik, n"));
  EXPECT_EQ(o[0].degerler(), (std::vector<Deger>{-2.0, int64_t{4}}));
  EXPECT_EQ(o[0].kolonlar(), (std::vector<std::string>{"adet", "n"}));
  EXPECT_THROW(kolonlar("a, b=yanlis"), std::invalid_argument);
  EXPECT_THROW(kolonlar("a:metin"), std::invalid_argument);
}

TEST(SatirBicimi, ProcedureTimesReadAsTheTablesGiveThem) {
  for (const auto& [yanit, tablo] : std::vector<std::pair<const char*, const char*>>{
           {"2026-03-04T05:06:07.196056+00:00", "2026-03-04T05:06:07.196Z"},
           {"2026-03-04T05:06:07+00:00", "2026-03-04T05:06:07.000Z"},
           {"2026-03-04T05:06:07.5Z", "2026-03-04T05:06:07.500Z"},
           {"2026-03-04T05:06:07+03:00", "2026-03-04T05:06:07+03:00"},
           {"bozuk", "bozuk"}})
    EXPECT_EQ(tabloZamanMetni(yanit), tablo) << yanit;
}

TEST(SatirBicimi, RowsSortLikeTheLocalEngine) {
  const std::vector<std::string> adlar{"id", "sira", "ad"};
  Satirlar r;
  auto ekle = [&](const char* id, Deger sira, Deger ad) { r.push_back(satirYap(adlar, {std::string(id), sira, ad})); };
  ekle("metin", std::string("1"), std::string("x"));
  ekle("iki", int64_t{2}, std::string("a"));
  ekle("bir-z", 1.0, std::string("z"));
  ekle("bir-Z", int64_t{1}, std::string("Z"));
  ekle("bir-ç", int64_t{1}, std::string("ç"));  // Turkish order: before z, which bytes put it after
  ekle("bos", Deger{}, std::string("q"));
  yerelSirala(r, siraAnahtarlari("sira, ad"));
  std::vector<std::string> idler;
  for (const auto& s : r) idler.push_back(*s.metin("id"));
  EXPECT_EQ(idler, (std::vector<std::string>{"bos", "bir-ç", "bir-Z", "bir-z", "iki", "metin"}));
  yerelSirala(r, siraAnahtarlari("sira desc, ad"));
  EXPECT_EQ(*r.front().metin("id"), "metin");
  EXPECT_EQ(*r.back().metin("id"), "bos");
}

}  // namespace
}  // namespace tabvela::data::cevrimici
