#include "app/data/mutfak/baski_isleri.h"

#include <gtest/gtest.h>

#include "app/data/deneme/deneme_tabani.h"

namespace tabvela::data::mutfak {
namespace {

using okuma::I;
using okuma::M;
using okuma::satirKur;

TEST(BaskiIsleri, CodeStateAndParts) {
  EXPECT_EQ(biletKodu("3fa9-e1b2-77"), "Bilet #3FA9E1");
  EXPECT_EQ(biletKodu("ab"), "Bilet #AB");
  EXPECT_STREQ(baskiDurumu("suresi_gecti").etiket, "Süresi geçti");
  EXPECT_STREQ(baskiDurumu("bekliyor").etiket, "Bekliyor");
  for (const char* d : {"basilamadi", "suresi_gecti"}) EXPECT_TRUE(yenidenKuyruklanabilir(d)) << d;
  for (const char* d : {"bekliyor", "deneniyor", "basildi"}) EXPECT_FALSE(yenidenKuyruklanabilir(d)) << d;

  const IsAdlari adlar{{{"m1", "Mutfak"}}, {{"p1", "Mutfak yazıcısı"}}, {{"t1", "Bahçe 3"}}, {{"is1", 3}, {"is2", 1}}};
  struct Vaka {
    Satir is;
    const char* beklenen;
  } vakalar[] = {
      {satirKur({{"id", M("is1")}, {"tip", M("bilet")}, {"merkez_id", M("m1")}, {"profil_id", M("p1")},
                 {"tab_id", M("t1")}, {"deneme", I(2)}}),
       "Üretim bileti · Mutfak · Bahçe 3 · → Mutfak yazıcısı · 3 gönderim · 2. deneme"},
      {satirKur({{"id", M("is2")}, {"tip", M("fis")}, {"merkez_id", M("silinmis")}, {"profil_id", M("p1")},
                 {"tab_id", M("paket-1")}, {"deneme", I(0)}}),
       "Fiş · → Mutfak yazıcısı"},  // a bill without a table names none
  };
  for (const auto& v : vakalar) EXPECT_EQ(isAyrintisi(v.is, adlar), v.beklenen);
}

}  // namespace
}  // namespace tabvela::data::mutfak
