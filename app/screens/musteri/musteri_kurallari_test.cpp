/*
 * Checks the customer desk's rules and the small text helpers of the bill's customer sheet, using
 * customers and rows built in memory. Most cases sit in tables of input and expected result, and a
 * loop prints the failing row's input or name. The amounts are chosen around the limits, so moving
 * a comparison by one kuruş or swapping a sign breaks a case.
 */
#include "app/screens/musteri/musteri_kurallari.h"
#include "app/screens/musteri/musteri_bilgileri.h"

#include <gtest/gtest.h>

namespace tabvela::screens::musteri {
namespace {

// Fills only the first five members by position, so reordering them in Musteri would break this
// helper. Tests set the other fields afterwards by name.
Musteri kisi(std::string id, std::string ad, std::optional<std::string> soyad = std::nullopt) {
  return Musteri{std::move(id), std::move(ad), std::move(soyad), std::nullopt, std::nullopt};
}

// Every id is followed by a space, the last one included, which is why the expected strings end in
// a space. Comparing the joined text checks the order as well as the members.
std::string idler(const std::vector<Musteri>& v) {
  std::string s;
  for (const auto& m : v) s += m.id + " ";
  return s;
}

TEST(MusteriBul, MatchesNamesMailCitiesPhonesAndWholeMemberNumbers) {
  // "kanat" is placed twice on purpose, in the first customer's e-mail and in the second one's
  // name, so one search has to find both. The dotted and dotless i in the first name test Turkish
  // case folding, which plain ASCII lowering would get wrong.
  std::vector<Musteri> m = {kisi("m1", "İpek", "Işık"), kisi("m2", "Kanat Ltd. Şti."), kisi("m3", "Can"),
                            kisi("m4", "Eski"), kisi("m5", "Deniz")};
  m[0].eposta = "ipek@kanatli.co";
  m[0].tel = "0532 111 22 33";
  m[2].sehir = "Çanakkale";
  m[2].uyeNo = "1024";
  m[3].aktif = false;  // never listed, even when the search matches
  m[4].tel2 = "0212 555";
  struct D { const char* arama; const char* beklenen; };
  const D durumlar[] = {
      {"", "m1 m2 m3 m5 "},
      {"  kanat ", "m1 m2 "},        // inside an e-mail, and a company's name
      {"ışık", "m1 "},               // Turkish lower case of the full name
      {"İPEK IŞIK", "m1 "},
      {"çanak", "m3 "},              // the city
      {"10", ""},                    // a member number matches only in full
      {"1024", "m3 "},
      {"111 22", "m1 "},             // a phone as typed
      {"0212", "m5 "},               // the second phone
      {"eski", ""},
      {"yok", ""},
  };
  for (const auto& d : durumlar) EXPECT_EQ(idler(musteriBul(m, d.arama)), d.beklenen) << d.arama;

  // The first 30 without a search, at most 60 matches with one.
  std::vector<Musteri> cok;
  // Eighty customers with the same name exceed both limits, so each result size can come only from
  // its own cap.
  for (int i = 0; i < 80; ++i) cok.push_back(kisi("k" + std::to_string(i), "Ali"));
  EXPECT_EQ(musteriBul(cok, "").size(), 30u);
  EXPECT_EQ(musteriBul(cok, "ali").size(), 60u);
}

TEST(CariKurallari, MovementLabelsBySourceAndSign) {
  struct D { const char* kaynak; int64_t tutar; const char* etiket; };
  // Zero belongs to the debt side and -1 is the first value on the other side, which the two
  // "veresiye" rows pin down. The last two sources have no wording of their own and fall through
  // to the general label whatever their sign.
  const D durumlar[] = {
      {"bakiye", 500, "Bakiyeden harcama"}, {"bakiye", -500, "Harcama iptali"},
      {"veresiye", 0, "Veresiye"},          {"veresiye", -1, "Veresiye iptali"},
      {"kapora", -5000, "Bakiye yükleme"},  {"kapora", 5000, "Yükleme iptali"},
      {"iade", 1000, "Bakiye iadesi"},      {"iade", -1000, "İade iptali"},
      {"tahsilat", -700, "Tahsilat"},       {"havale", -700, "Tahsilat"},
  };
  for (const auto& d : durumlar) EXPECT_EQ(hareketEtiketi(d.kaynak, d.tutar), d.etiket) << d.kaynak << d.tutar;
}

TEST(CariKurallari, WhatEachFormTakes) {
  // Ticked receipts decide the amount, never more than is owed.
  EXPECT_EQ(tahsilEdilecek({150000, 200000}, 300000), 300000);
  EXPECT_EQ(tahsilEdilecek({150000}, 300000), 150000);
  EXPECT_EQ(tahsilEdilecek({150000, 200000}, -5000), 0) << "a prepaid customer owes nothing";
  // With no receipt ticked the sum is 0, even though the customer owes money.
  EXPECT_EQ(tahsilEdilecek({}, 300000), 0);

  struct D { const char* ad; Amac amac; int64_t tutar, bakiye; bool gecerli; };
  // 3000 and 3001 against a debt of 3000 stand on either side of the upper limit. The top-up rows
  // show that the balance plays no part there, only that the amount is above zero.
  const D durumlar[] = {
      {"collection up to the debt", Amac::tahsilat, 3000, 3000, true},
      {"collection above the debt", Amac::tahsilat, 3001, 3000, false},
      {"collection, nothing owed", Amac::tahsilat, 1, 0, false},
      {"collection, prepaid", Amac::tahsilat, 1, -500, false},
      {"collection of nothing", Amac::tahsilat, 0, 3000, false},
      {"top-up, customer owes", Amac::kapora, 100000000, 3000, true},
      {"top-up, prepaid", Amac::kapora, 1, -500, true},
      {"top-up of nothing", Amac::kapora, 0, 0, false},
  };
  for (const auto& d : durumlar) EXPECT_EQ(tutarGecerli(d.amac, d.tutar, d.bakiye), d.gecerli) << d.ad;
  EXPECT_EQ(baslangicTutari(Amac::tahsilat, 125050), "1250,50");
  // A prepaid balance is clamped before it is formatted, so the field starts at "0" and not at a
  // negative amount.
  EXPECT_EQ(baslangicTutari(Amac::tahsilat, -500), "0");
  EXPECT_EQ(baslangicTutari(Amac::kapora, 125050), "");

  // A refund of the whole remaining balance is allowed, a kuruş more is not.
  EXPECT_TRUE(iadeGecerli(3500, 3500));
  EXPECT_FALSE(iadeGecerli(3501, 3500));
  EXPECT_FALSE(iadeGecerli(0, 3500));
  EXPECT_FALSE(iadeGecerli(1, 0));
}

TEST(CariKurallari, MethodsOfACollectionOrTopUp) {
  // One column list is shared by all rows. The values passed to a row are matched to it by
  // position, so the order in the helper below must stay the same as here.
  const auto kolonlar = std::make_shared<const std::vector<std::string>>(
      std::vector<std::string>{"id", "ad", "tip", "kasada_sayilir", "aktif"});
  auto y = [&](const char* id, const char* ad, const char* tip, int64_t kasada, int64_t aktif = 1) {
    return data::Satir(kolonlar, {std::string(id), std::string(ad), std::string(tip), kasada, aktif});
  };
  // "Çek" has the type 'diger' but is counted in the drawer, so it has to come out as 'nakit'. The
  // integrated terminal and the inactive card method must both disappear.
  const auto f = formYontemleri({y("k", "Kart", "kart", 0), y("yk", "Yemek kartı", "diger", 0),
                                 y("n", "Nakit", "nakit", 1), y("e", "Entegre POS", "entegre", 0),
                                 y("c", "Çek", "diger", 1), y("p", "Pasif", "kart", 0, 0)});
  const std::vector<FormYontemi> beklenen = {{"k", "Kart", "kart"},     {"yk", "Yemek kartı", "diger"},
                                             {"n", "Nakit", "nakit"},   {"c", "Çek", "nakit"},
                                             {std::nullopt, "Havale/EFT", "havale"}};
  EXPECT_EQ(f, beklenen);
  // "Nakit" at index 2 and "Çek" at index 3 are both cash, and the earlier one wins. The next case
  // has no cash method and falls back to index 0.
  EXPECT_EQ(varsayilanYontem(f), 2u) << "the first cash method";
  EXPECT_EQ(varsayilanYontem(formYontemleri({y("k", "Kart", "kart", 0)})), 0u);
}

TEST(MusteriBilgileri, ChipLabelAndBarAccountRenames) {
  EXPECT_EQ(musteriCipEtiketi(std::string("Selin Kaya"), "Masa 4 misafiri"), "Selin Kaya");
  EXPECT_EQ(musteriCipEtiketi(std::nullopt, " Ahmet "), "Ahmet");
  // A bound name made only of spaces counts as no name, and with the bill's name empty too the
  // fixed label remains.
  EXPECT_EQ(musteriCipEtiketi(std::string(" "), ""), "Müşteri");
  EXPECT_EQ(musteriBilgileriBasligi("paket"), "Paket Bilgileri");
  EXPECT_EQ(musteriBilgileriBasligi("gelal"), "Paket Bilgileri");
  EXPECT_EQ(musteriBilgileriBasligi("bar"), "Satış Bilgileri");
  EXPECT_EQ(musteriBilgileriBasligi("masa"), "Müşteri");
  // A bar account is renamed only to another, non-empty name.
  EXPECT_EQ(barAdiDegisimi("Ahmet", "  Ahmet Bey "), std::optional<std::string>("Ahmet Bey"));
  EXPECT_EQ(barAdiDegisimi("Ahmet", "   "), std::nullopt);
  EXPECT_EQ(barAdiDegisimi("Ahmet", ""), std::nullopt);
  // The typed name is trimmed before it is compared, so extra spaces alone are not a rename.
  EXPECT_EQ(barAdiDegisimi("Ahmet", " Ahmet"), std::nullopt);
}

}  // namespace
}  // namespace tabvela::screens::musteri
