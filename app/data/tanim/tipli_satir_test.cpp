#include "app/data/tanim/tipli_satir.h"

#include <gtest/gtest.h>

#include "app/data/cevrimici/satir_bicimi.h"

namespace tabvela::data::tanim {
namespace {

struct Ornek {
  std::optional<std::string> id, ad;
  std::optional<int64_t> sira, kapasite;
  Deger x;
  static const std::vector<Alan<Ornek>>& alanlar() {
    static const std::vector<Alan<Ornek>> A = {
        {"id", &Ornek::id}, {"ad", &Ornek::ad}, {"sira", &Ornek::sira}, {"kapasite", &Ornek::kapasite}, {"x", &Ornek::x}};
    return A;
  }
};

// Each field reads its column as Satir::metin / Satir::sayi would: a number
// in a text field as its digits, a real truncated, text in a number field and
// an absent column as none.
TEST(TipliSatir, ReadsEachFieldAsTheRowReadsItsColumn) {
  const auto o = satirdan<Ornek>(cevrimici::satirYap({"id", "ad", "sira", "x"}, {int64_t{7}, Deger{}, 2.9, 1.5}));
  EXPECT_EQ(o.id, "7");
  EXPECT_EQ(o.ad, std::nullopt);
  EXPECT_EQ(o.sira, 2);
  EXPECT_EQ(o.kapasite, std::nullopt);
  EXPECT_EQ(o.x, Deger(1.5));
  EXPECT_EQ(satirdan<Ornek>(cevrimici::satirYap({"sira"}, {std::string("2")})).sira, std::nullopt);

  const auto l = satirlardan<Ornek>({cevrimici::satirYap({"id"}, {std::string("a")}),
                                     cevrimici::satirYap({"id"}, {std::string("b")})});
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(idIle(l, std::string("b")), &l[1]);
  EXPECT_EQ(idIle(l, std::nullopt), nullptr);
  EXPECT_EQ(idIle(l, std::string("c")), nullptr);
}

TEST(TipliSatir, NamesTheFieldsThatDoNotFitTheRead) {
  const OkumaTanimi masalar{{"tables_", "id, ad, sira=0, x"}, {}, SIK_ARALIK_MS, "useOrnek", "kapasite"};
  struct Durum {
    const char* ad;
    std::vector<AlanKolonu> alanlar;
    std::vector<std::string> beklenen;
  };
  const std::vector<Durum> durumlar = {
      {"fitting, local-only and the implicit id",
       {{"id", AlanTuru::Metin}, {"ad", AlanTuru::Metin}, {"sira", AlanTuru::Sayi}, {"kapasite", AlanTuru::Sayi},
        {"x", AlanTuru::Ham}},
       {}},
      {"a column the read does not give", {{"area_id", AlanTuru::Metin}}, {"area_id: useOrnek bu kolonu vermiyor"}},
      {"a misspelt column", {{"sria", AlanTuru::Sayi}}, {"sria: useOrnek bu kolonu vermiyor"}},
      {"a number read from text", {{"ad", AlanTuru::Sayi}}, {"ad: tamsayı okunuyor, tablo metin tutuyor"}},
      {"text read from a number", {{"sira", AlanTuru::Metin}}, {"sira: metin okunuyor, tablo sayı tutuyor"}},
  };
  for (const auto& d : durumlar) EXPECT_EQ(alanUyumsuzluklari(masalar, d.alanlar), d.beklenen) << d.ad;
  EXPECT_TRUE(alanUyumsuzluklari<Ornek>(masalar).empty());  // the struct form walks its own fields
}

}  // namespace
}  // namespace tabvela::data::tanim
