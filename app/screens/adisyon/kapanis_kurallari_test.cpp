/*
 * Checks the closing rules mainly with tables of cases: a row gives the input figures and keys
 * with the expected decision, and a loop runs the rule over the rows. Many rows come in near
 * pairs, where one key, channel or amount changes and the answer flips. The row's name or inputs
 * are printed on failure, and since the checks are EXPECT the remaining rows still run. No
 * database or screen is needed, as the rules take plain values.
 */
#include "app/screens/adisyon/kapanis_kurallari.h"

#include <gtest/gtest.h>

namespace tabvela::screens::adisyon {
namespace {

using T = HizliOdemeKarari::Tur;

// Builds a stored bill with lines; uretimde keeps its default of false, so a case in production
// sets it afterwards. Cases for new or empty bills fill the struct by hand.
KapanisGirdisi bilet(std::string kanal, int64_t kalan, int64_t odenen, KapanisYetkisi y) {
  return {.kayitli = true, .bos = false, .kanal = std::move(kanal), .kalan = kalan, .odenen = odenen, .yetki = y};
}

// Which bills quick pay takes: a stored bill with lines, something left, a
// member who takes money; the close only for a member who closes bills.
TEST(KapanisKurallari, QuickPayTakesOnlyWhatTheMemberMay) {
  // kasa and garson differ in hesapKapat alone, so comparing their rows isolates the close flag:
  // 5000 left gives kapat true for the first and false for the second, with Ode for both.
  const KapanisYetkisi kasa{.odemeAl = true, .hesapKapat = true};
  const KapanisYetkisi garson{.odemeAl = true};
  struct Durum {
    const char* ad;
    KapanisGirdisi g;
    T tur;
    const char* baslik;
    bool kapat;
  } durumlar[] = {
      {"new bill", {.kayitli = false, .bos = false, .kalan = 100, .yetki = kasa}, T::Yok, "", false},
      {"empty bill", {.kayitli = true, .bos = true, .kalan = 0, .yetki = kasa}, T::Yok, "", false},
      {"no right to take money", bilet("masa", 5000, 0, {.hesapKapat = true}), T::Uyari, "Tahsilat yetkin yok", false},
      {"nothing left", bilet("masa", 0, 5000, kasa), T::Uyari, "Bakiye yok", false},
      {"cashier", bilet("masa", 5000, 0, kasa), T::Ode, "", true},
      {"partly paid", bilet("dogrudan", 2000, 3000, kasa), T::Ode, "", true},
      {"may take money but not close", bilet("masa", 5000, 0, garson), T::Ode, "", false},
  };
  for (const auto& d : durumlar) {
    const auto k = hizliOdemeKarari(d.g);
    EXPECT_EQ(k.tur, d.tur) << d.ad;
    EXPECT_EQ(k.baslik, d.baslik) << d.ad;
    EXPECT_EQ(k.kapat, d.kapat) << d.ad;
  }
  for (const char* tip : {"nakit", "kart", "diger"}) EXPECT_TRUE(hizliYontemMi(tip)) << tip;
  // The empty kind is refused as well, as the rule is a list of accepted kinds.
  for (const char* tip : {"entegre", "odenmez", "acik_hesap", ""}) EXPECT_FALSE(hizliYontemMi(tip)) << tip;
}

// Which bills may be closed without payment, and who may void one.
TEST(KapanisKurallari, CloseWithoutPaymentAndVoidFollowTheirKeys) {
  struct Durum {
    const char* ad;
    KapanisGirdisi g;
    // ikramGorunur needs just one of the two keys, ikram or odenmez, and money left; iptalGorunur
    // ignores the amount and looks at the channel and its own key. The "bill not stored" row has
    // both ikram and tabvelaIptal, so only kayitli can turn the two answers off.
    bool ikramGorunur, iptalGorunur;
  } durumlar[] = {
      {"complimentary key", bilet("masa", 5000, 0, {.ikram = true}), true, false},
      {"write-off key", bilet("masa", 5000, 0, {.odenmez = true}), true, false},
      {"neither key", bilet("masa", 5000, 0, {.odemeAl = true, .hesapKapat = true, .kalemIptal = true}), false, false},
      {"nothing left", bilet("masa", 0, 5000, {.ikram = true, .odenmez = true}), false, false},
      {"bill not stored", {.kayitli = false, .bos = false, .kalan = 5000, .yetki = {.ikram = true, .tabvelaIptal = true}},
       false, false},
      {"void key on a table bill", bilet("masa", 5000, 0, {.tabvelaIptal = true}), false, true},
      {"void key on a direct sale", bilet("dogrudan", 5000, 0, {.tabvelaIptal = true}), false, true},
      {"void key on a bar account", bilet("bar", 5000, 0, {.tabvelaIptal = true}), false, true},
      {"void key on a delivery", bilet("paket", 5000, 0, {.tabvelaIptal = true}), false, false},
      {"void key on a take-away", bilet("gelal", 5000, 0, {.tabvelaIptal = true}), false, false},
      {"line cancel key only", bilet("masa", 5000, 0, {.kalemIptal = true}), false, false},
  };
  for (const auto& d : durumlar) {
    EXPECT_EQ(hesapIkramiGorunur(d.g), d.ikramGorunur) << d.ad;
    // The void key gives true for masa, dogrudan and bar but false for paket and gelal, which pins
    // down the channels data::teslimatEkseni takes out.
    EXPECT_EQ(tabvelaIptalGorunur(d.g), d.iptalGorunur) << d.ad;
  }
  EXPECT_EQ(tabvelaIptalEtiketi("dogrudan"), "Satışı iptal et");
  EXPECT_EQ(tabvelaIptalEtiketi("masa"), "Tabvelayı iptal et");
}

TEST(KapanisKurallari, AVoidIsRefusedOnceAnythingWasPaidAndWarnsOfProduction) {
  // The decision does not read the keys; tabvelaIptalGorunur has to be asked before it.
  const KapanisYetkisi y{.tabvelaIptal = true};
  struct Durum {
    const char* ad;
    KapanisGirdisi g;
    bool reddedildi;
    const char* mesaj;
  } durumlar[] = {
      {"partly paid", bilet("masa", 2000, 1000, y), true,
       "Bu tabvelada tahsilat var. Önce ödeme ekranından iade/void yapın."},
      {"in production", [&] { auto g = bilet("masa", 2000, 0, y); g.uretimde = true; return g; }(), false,
       "Masa 3: Bazı ürünler mutfağa/bara düşmüş — iptal edilirse harcanan mal zaiyat olarak kaydedilir. Yine de iptal "
       "edilsin mi?"},
      {"direct sale", bilet("dogrudan", 2000, 0, y), false, "Masa 3 tümüyle iptal edilsin mi?"},
      {"table bill", bilet("masa", 2000, 0, y), false, "Masa 3 tabvelası tümüyle iptal edilsin mi? Masa boşalır."},
  };
  for (const auto& d : durumlar) {
    // The title goes in front of the texts that use one: "Masa 3: ..." in production, "Masa 3
    // tabvelası ..." for a table, and it is left out of the refusal.
    const auto k = tabvelaIptalKarari(d.g, "Masa 3");
    EXPECT_EQ(k.reddedildi, d.reddedildi) << d.ad;
    EXPECT_EQ(k.mesaj, d.mesaj) << d.ad;
  }
}

// "C": with payments or without the void key only the lines go; a reason
// only when something reached production.
TEST(KapanisKurallari, ClearingTheBillCancelsLinesOrVoidsIt) {
  // garson lacks tabvelaIptal, which is what turns yalnizKalemler on in the last row; the rule
  // does not read kalemIptal.
  const KapanisYetkisi iptal{.tabvelaIptal = true}, garson{.kalemIptal = true};
  struct Durum {
    const char* ad;
    KapanisGirdisi g;
    // n counts the units on the bill and k those in production: 3 and 2 give "3 kalem" and "2
    // tanesi", and 3 and 0 give the text that none was sent.
    int64_t n, k;
    // sebep and yalnizKalemler are independent: 3000 paid with k = 0 sets just the second, k = 2
    // with the void key and no payment just the first, and k = 1 without the key both.
    bool yok, sebep, yalnizKalemler;
    const char* mesaj;
  } durumlar[] = {
      {"new bill", {.kayitli = false, .bos = false, .yetki = iptal}, 2, 0, true, false, false, ""},
      {"empty bill", {.kayitli = true, .bos = true, .yetki = iptal}, 0, 0, true, false, false, ""},
      {"nothing sent, void key", bilet("masa", 6000, 0, iptal), 3, 0, false, false, false,
       "3 kalem tabveladan çıkarılacak. Hiçbiri mutfağa/bara gitmedi."},
      {"two in production", bilet("masa", 6000, 0, iptal), 3, 2, false, true, false,
       "3 kalem tabveladan çıkarılacak. Bunların 2 tanesi mutfağa/bara düştü — harcanan mal zaiyat olarak kaydedilir."},
      {"partly paid", bilet("masa", 3000, 3000, iptal), 3, 0, false, false, true,
       "3 kalem tabveladan çıkarılacak. Hiçbiri mutfağa/bara gitmedi."},
      {"no void key", bilet("masa", 6000, 0, garson), 1, 1, false, true, true,
       "1 kalem tabveladan çıkarılacak. Bunların 1 tanesi mutfağa/bara düştü — harcanan mal zaiyat olarak kaydedilir."},
  };
  for (const auto& d : durumlar) {
    const auto k = temizlemeKarari(d.g, d.n, d.k);
    EXPECT_EQ(k.yok, d.yok) << d.ad;
    EXPECT_EQ(k.sebepGerekli, d.sebep) << d.ad;
    EXPECT_EQ(k.yalnizKalemler, d.yalnizKalemler) << d.ad;
    EXPECT_EQ(k.mesaj, d.mesaj) << d.ad;
  }
}

// Group order membership: a bill in a group keeps its lines unsent when it
// is paid; outside one the gate's unsent lines go first.
TEST(KapanisKurallari, AGroupBillKeepsItsLinesUnsentWhenPaid) {
  const std::vector<std::string> bekleyen = {"k1", "k2"};
  struct Durum {
    const char* ad;
    // Either group flag is enough to hold the lines back, so each is set alone in one row with the
    // gate on.
    bool kapi, grupId, grupHedefi;
    std::vector<std::string> gonderilir;
  } durumlar[] = {
      {"gate, no group", true, false, false, bekleyen},
      {"gate, joined a group", true, true, false, {}},
      {"gate, sale opened to join a group", true, false, true, {}},
      {"no gate", false, false, false, {}},
  };
  for (const auto& d : durumlar)
    EXPECT_EQ(odemedenOnceGonderilecekler(d.kapi, gruptaMi(d.grupId, d.grupHedefi), bekleyen), d.gonderilir) << d.ad;
  EXPECT_EQ(grupSorusu("Masa 4"), "Masa 4 için bir sipariş daha alınsın mı?");
  EXPECT_EQ(grupSorusu(""), "bu masa için bir sipariş daha alınsın mı?");
}

// The gate's "Kaydet": the guest count first (unless the count sheet sends
// again), then the customer a profile requires; a name or a phone is enough.
TEST(KapanisKurallari, TheSendGateAsksForTheGuestCountThenTheCustomer) {
  using T = GonderimKarari::Tur;
  const std::optional<std::string> paket("Paket servis");
  struct Durum {
    const char* ad;
    GonderimGirdisi g;
    // The row with both requirements open expects KisiSor, which fixes the order; with kisiAtla
    // set the same input goes on to MusteriSor, so skipping the count does not skip the customer.
    T tur;
  } durumlar[] = {
      {"nothing required", {}, T::Gonder},
      {"count required, none", {.kisiGerekli = true}, T::KisiSor},
      {"count required, set", {.kisiGerekli = true, .kisi = 2}, T::Gonder},
      {"count required, sent again from its sheet", {.kisiGerekli = true, .kisiAtla = true}, T::Gonder},
      {"count first, then the customer", {.kisiGerekli = true, .musteriProfili = paket}, T::KisiSor},
      {"customer required, none", {.musteriProfili = paket}, T::MusteriSor},
      {"customer required, blanks only", {.musteriProfili = paket, .musteriAd = "  ", .musteriTel = " "}, T::MusteriSor},
      {"customer required, a phone only", {.musteriProfili = paket, .musteriTel = "0532 000 00 00"}, T::Gonder},
      {"customer required, a name only", {.musteriProfili = paket, .musteriAd = "Ayşe"}, T::Gonder},
      {"count sheet sent again, customer still missing", {.kisiGerekli = true, .kisiAtla = true, .musteriProfili = paket},
       T::MusteriSor},
  };
  for (const auto& d : durumlar) EXPECT_EQ(gonderimKarari(d.g).tur, d.tur) << d.ad;
  // The loop compares the kind alone, so the texts, with the profile name put in quotes, are
  // checked once here.
  const auto k = gonderimKarari({.musteriProfili = paket});
  EXPECT_EQ(k.baslik, "Müşteri gerekli");
  EXPECT_EQ(k.mesaj, "\"Paket servis\" profilinde siparişi kaydetmeden önce müşteri adı ya da telefonu girilmeli.");
}

TEST(KapanisKurallari, AfterQuickPayTheScreenGoesWhereTheBillCameFrom) {
  struct Durum {
    const char* kanal;
    // geri says whether the screen can go back. It is true in both dogrudan rows, which still
    // expect "" and "/satis", so the channel comes first; for masa it turns "/masalar" into
    // "geri".
    bool grupIcin, geri;
    const char* hedef;
  } durumlar[] = {
      {"dogrudan", false, true, ""},  {"dogrudan", true, true, "/satis"}, {"masa", false, true, "geri"},
      {"masa", false, false, "/masalar"}, {"paket", false, false, "/siparisler"}, {"bar", false, false, "/siparisler"},
  };
  for (const auto& d : durumlar)
    EXPECT_EQ(hizliOdemeSonrasi(d.kanal, d.grupIcin, d.geri), d.hedef) << d.kanal << d.grupIcin << d.geri;
}

}  // namespace
}  // namespace tabvela::screens::adisyon
