#include "app/data/mutfak/fis_sablonu.h"

#include "app/data/deneme/deneme_tabani.h"

namespace tabvela::data::mutfak {

using namespace okuma;  // the fixture

namespace {

class FisSablonuOkuma : public OkumaTabani {
 protected:
  void satir(const char* id, const char* kip, const char* bolge, int64_t sira, Kolonlar ek = {}) {
    ekle("fis_sablon_satirlari", {{"id", M(id)}, {"business_id", M("b1")}, {"kip", M(kip)}, {"bolge", M(bolge)},
                                  {"sira", I(sira)}, {"tur", M("metin")}});
    for (const auto& [k, v] : ek)
      db_->execute("UPDATE fis_sablon_satirlari SET " + std::string(k) + " = ? WHERE id = ?", {v, M(id)});
  }
  FisSablonu oku_() {
    return useFisSablonuSonucu(oku(tanim::yerelSorgusu(FIS_SABLON_SATIRLARI, "b1")),
                               oku(tanim::yerelSorgusu(ISLETME_KUNYESI, "b1")), false);
  }
};

TEST_F(FisSablonuOkuma, RowsNormalisedInModeRegionOrder) {
  satir("d1", "normal", "dipnot", 1, {{"metin", M("Teşekkürler")}, {"hiza", M("sol")}, {"kalin", I(1)}});
  satir("b2", "normal", "baslik", 2, {{"buyuk_harf", M("1")}});
  satir("b1", "normal", "baslik", 1, {{"metin", M("@ISLETME@")}, {"unvan_kullan", I(1)}, {"cift_genislik", I(1)}});
  satir("o1", "on_hesap", "dipnot", 1);
  satir("qr", "normal", "dipnot", 2, {{"tur", M("qr")}});
  satir("sil", "normal", "dipnot", 3, {{"deleted_at", M("x")}});
  ekle("businesses", {{"id", M("b1")}, {"ad", M("Lokanta")}, {"unvan", M("Lokanta Ltd.")}});

  const auto f = oku_();
  std::vector<std::string> idler;
  for (const auto& s : f.satirlar) idler.push_back(s.id);
  EXPECT_EQ(idler, (std::vector<std::string>{"b1", "b2", "d1", "o1"}));
  EXPECT_EQ(f.satirlar[1].metin, "");
  EXPECT_EQ(f.satirlar[1].hiza, "orta");
  EXPECT_TRUE(f.satirlar[1].buyukHarf);
  EXPECT_TRUE(f.satirlar[0].unvanKullan && f.satirlar[0].ciftGenislik && !f.satirlar[0].kalin);
  EXPECT_EQ(f.satirlar[2].hiza, "sol");
  ASSERT_TRUE(f.kunye);
  EXPECT_EQ(f.kunye->unvan, "Lokanta Ltd.");
  EXPECT_EQ(f.kunye->adres, std::nullopt);

  const auto normal = fisSablonuKur(f.satirlar, f.kunye, sablonKipi("satis"));
  ASSERT_TRUE(normal);
  EXPECT_EQ(normal->baslik.size(), 2u);
  ASSERT_EQ(normal->dipnot.size(), 1u);
  EXPECT_EQ(normal->dipnot[0].metin, "Teşekkürler");
  EXPECT_EQ(normal->kunye.ad, "Lokanta");

  // The pre-bill has only a footer: the business name heads it.
  const auto onHesap = fisSablonuKur(f.satirlar, f.kunye, sablonKipi("on_hesap"));
  ASSERT_TRUE(onHesap);
  ASSERT_EQ(onHesap->baslik.size(), 1u);
  EXPECT_EQ(onHesap->baslik[0].metin, "@ISLETME@");
  EXPECT_EQ(onHesap->baslik[0].hiza, "orta");
  EXPECT_FALSE(onHesap->baslik[0].kalin);
}

TEST_F(FisSablonuOkuma, NoTemplateWithoutRowsOfTheModeOrWithoutIdentity) {
  satir("b1", "normal", "baslik", 1);
  const auto f = oku_();
  EXPECT_FALSE(f.kunye);  // no business row
  EXPECT_FALSE(fisSablonuKur(f.satirlar, f.kunye, "normal"));
  const IsletmeKunyesi k{std::string("Lokanta")};
  EXPECT_TRUE(fisSablonuKur(f.satirlar, k, "normal"));
  EXPECT_FALSE(fisSablonuKur(f.satirlar, k, "on_hesap"));
  EXPECT_EQ(sablonKipi("satis"), "normal");
  EXPECT_EQ(sablonKipi("iade"), "on_hesap");
}

}  // namespace
}  // namespace tabvela::data::mutfak
