// The bill's print inputs as the 32-column text the preview and the paper
// show: the sales slip of a payment, the pre-bill with its subtotal blocks
// and the pre-bills of a share by seat, by chosen lines and by person.
#include "app/screens/odeme/fis_girdisi.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/data/deneme/deneme_tabani.h"
#include "app/screens/odeme/odeme_hesabi.h"

namespace tabvela::screens::odeme {
namespace {

using data::okuma::BOS;
using data::okuma::I;
using data::okuma::M;
using data::okuma::satirKur;

data::adisyon::TabKalemi kalem(const char* id, const char* ad, const char* urun, int64_t fiyat, int64_t miktar,
                             int64_t ikram = 0, data::Deger koltuk = BOS, const char* ust = nullptr) {
  return {satirKur({{"id", M(id)}, {"urun_ad", M(ad)}, {"product_id", M(urun)}, {"birim_fiyat", I(fiyat)},
                    {"miktar", I(miktar)}, {"ikram", I(ikram)}, {"koltuk", koltuk}, {"kdv_orani", I(10)},
                    {"modifier_parent_id", ust ? M(ust) : BOS}}),
          {}};
}

std::vector<std::string> satirlar(const std::string& metin) {
  std::vector<std::string> o;
  std::istringstream s(metin);
  for (std::string l; std::getline(s, l);) o.push_back(l);
  return o;
}

const std::string CIZGI(32, '-');
const std::vector<std::string> SON = {CIZGI, "Fiyatlarımıza KDV dâhildir.", "MALİ DEĞERİ YOKTUR",
                                      "Ödeme sırasında yasal", "fişiniz/faturanız verilecektir."};

std::vector<std::string> ile(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Masa 4, two guests, 10 % off: a soup, two grills that open the mains
// block, a complimentary ayran.
class FisGirdisi : public ::testing::Test {
 protected:
  data::adisyon::Tab tab = data::tanim::satirdan<data::adisyon::Tab>(satirKur(
      {{"kisi_sayisi", I(2)}, {"iskonto_tip", M("yuzde")}, {"iskonto_deger", I(10)}, {"musteri_ad", M("Aylin")}}));
  std::vector<data::adisyon::TabKalemi> kalemler = {
      kalem("k1", "Mercimek çorbası", "p1", 9000, 1), kalem("k2", "Adana kebap", "p2", 18000, 2),
      kalem("k3", "Ayran", "p3", 3000, 1, 1)};
  std::vector<data::katalog::Urun> urunler =
      data::katalog::useProductsSonucu({satirKur({{"id", M("p2")}, {"once_ara_toplam", I(1)}})});
  FisKaynagi kaynak(std::string kip, int64_t odenen) {
    return {.kip = std::move(kip), .isletme = "Çınar Lokanta", .masa = "Masa 4", .tarih = "08.12.2026 19:42",
            .tab = &tab, .kalemler = &kalemler, .urunler = &urunler, .odenen = odenen};
  }
};

TEST_F(FisGirdisi, SlipAndPreBillOfTheWholeBill) {
  struct Vaka {
    const char* ad;
    data::mutfak::FisGirdisi girdi;
    std::vector<std::string> beklenen;
  };
  const std::vector<std::string> govde = {
      "1x Mercimek çorbası      90,00 ₺", "- - - - - - - - - - - - - - - - ", "Ara toplam               90,00 ₺",
      "- - - - - - - - - - - - - - - - ", "2x Adana kebap          360,00 ₺", "1x Ayran                   İKRAM",
      CIZGI, "Ara toplam              450,00 ₺", "İndirim                 -45,00 ₺",
      "TOPLAM                  405,00 ₺", "  İçindeki KDV %10       36,82 ₺"};
  const Vaka vakalar[] = {
      {"slip of a 200 TL payment after 50 TL", odemeFisi(fisGovdesi(kaynak("satis", 5000)), 20000),
       ile(ile({"         Çınar Lokanta", "SATIŞ FİŞİ (mali değildir)", "Masa 4 · 2 kişi", "Müşteri: Aylin",
                "08.12.2026 19:42", CIZGI},
               govde),
           ile({"Ödenen                  250,00 ₺", "KALAN                   155,00 ₺"}, SON))},
      {"pre-bill, nothing paid", fisGovdesi(kaynak("on-hesap", 0)),
       ile(ile({"         Çınar Lokanta", "ÖN HESAP (mali değildir)", "Masa 4 · 2 kişi", "Müşteri: Aylin",
                "08.12.2026 19:42", CIZGI},
               govde),
           SON)},
  };
  for (const auto& v : vakalar) EXPECT_EQ(satirlar(data::mutfak::onHesapMetin(v.girdi)), v.beklenen) << v.ad;
  // A slip never counts more than the net as paid.
  EXPECT_EQ(odemeFisi(fisGovdesi(kaynak("satis", 40000)), 20000).kalan, 0);
}

TEST_F(FisGirdisi, PreBillOfAShare) {
  // Seat 1: a grill with an extra; seat 2: a soup; a shared salad; no discount.
  std::vector<data::adisyon::TabKalemi> satir = {
      kalem("s1", "Adana kebap", "p2", 18000, 1, 0, I(1)), kalem("s2", "Acılı", "p9", 1000, 1, 0, I(1), "s1"),
      kalem("s3", "Mercimek çorbası", "p1", 9000, 1, 0, I(2)), kalem("s4", "Çoban salata", "p4", 6000, 1)};
  std::map<std::string, double> kalan;
  for (const auto& k : satir) kalan[*k.id] = 1;
  const BolmeGirdisi girdi{tahsilat::grupla(fisGirdileri(satir, &kalan)), hesapKalemleri(satir), 34000, 34000, 34000};
  auto kaynak = [&](BolmeDurumu d) {
    return PayKaynagi{.isletme = "Çınar Lokanta", .masa = "Masa 4", .tarih = "08.12.2026 19:42", .durum = d,
                      .girdi = girdi, .sonuc = bolmeSonucu(d, girdi), .kalanSatirlar = fisGirdileri(satir, &kalan)};
  };
  BolmeDurumu koltuk{.mod = BolmeModu::koltuk, .koltuk = 1};
  BolmeDurumu secili{.mod = BolmeModu::kalemler};
  secili.adetler[girdi.fis.back().anahtar] = 1;  // the salad
  BolmeDurumu kisi = kisiDegistir({.mod = BolmeModu::kisi}, 3);
  const std::vector<std::string> bas = {"         Çınar Lokanta", "ÖN HESAP (mali değildir)", "Masa 4"};
  struct Vaka {
    const char* ad;
    BolmeDurumu durum;
    std::vector<std::string> beklenen;
  } vakalar[] = {
      {"seat 1 with the shared salad", koltuk,
       ile(ile(bas, {"PAY: Koltuk 1", "08.12.2026 19:42", CIZGI, "1x Adana kebap          190,00 ₺",
                     "  · Acılı               +10,00 ₺",
                     "1x Ortak pay (1/2)       30,00 ₺", CIZGI, "Masanın toplamı         340,00 ₺",
                     "BU PAY                  220,00 ₺"}),
           SON)},
      {"the chosen salad", secili,
       ile(ile(bas, {"PAY: Seçili kalemler", "08.12.2026 19:42", CIZGI, "1x Çoban salata          60,00 ₺", CIZGI,
                     "Masanın toplamı         340,00 ₺", "BU PAY                   60,00 ₺"}),
           SON)},
      {"one of three persons", kisi,
       ile(ile(bas, {"PAY: 1/3 pay", "08.12.2026 19:42", CIZGI, CIZGI, "Masanın toplamı         340,00 ₺",
                     "BU PAY                  113,33 ₺"}),
           SON)},
  };
  for (const auto& v : vakalar)
    EXPECT_EQ(satirlar(data::mutfak::onHesapMetin(payOnHesabi(kaynak(v.durum)))), v.beklenen) << v.ad;
}

}  // namespace
}  // namespace tabvela::screens::odeme
