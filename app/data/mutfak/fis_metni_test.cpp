#include "app/data/mutfak/fis_metni.h"

#include <gtest/gtest.h>

#include <functional>

namespace tabvela::data::mutfak {
namespace {

FisSablonSatiri satir(std::string metin, std::string hiza = "orta") {
  FisSablonSatiri s;
  s.metin = std::move(metin);
  s.hiza = std::move(hiza);
  return s;
}

TEST(FisMetni, TemplateRowsFillTheirPlaceholdersOrDropOut) {
  IsletmeKunyesi k;
  k.ad = "Çiğdem Lokantası";
  k.unvan = "Çiğdem Gıda Ltd. Şti.";
  k.webSitesi = "ciğdem.example";
  const SablonBaglami b{"08.12.2026 19:42", "Masa 7"};
  struct Vaka {
    FisSablonSatiri s;
    std::optional<std::string> beklenen;
  };
  FisSablonSatiri unvanli = satir("@ISLETME@"), buyuk = satir("istanbul şube @ISLETME@");
  unvanli.unvanKullan = true;
  buyuk.buyukHarf = true;
  const Vaka vakalar[] = {
      {satir("Tel: @TELEFON@"), std::nullopt},  // no phone: the label goes with it
      {satir("Bizi tercih ettiğiniz için teşekkürler"), "Bizi tercih ettiğiniz için teşekkürler"},
      {satir("@TELEFON@ @WEB@"), "ciğdem.example"},  // one of two values is enough
      {satir("@ADRES@ @TELEFON@"), std::nullopt},
      {satir("@ISLETME@"), "Çiğdem Lokantası"},
      {unvanli, "Çiğdem Gıda Ltd. Şti."},
      {buyuk, "İSTANBUL ŞUBE ÇİĞDEM LOKANTASI"},
      {satir("@MASA@ · @TARIH@"), "Masa 7 · 08.12.2026 19:42"},
      {satir("Menü: @QR@(https://ornek.com/m)"), "Menü: https://ornek.com/m"},
      {satir("@KAMPANYA@ kalır"), "@KAMPANYA@ kalır"},
      {satir("   "), std::nullopt},
  };
  for (const auto& v : vakalar) EXPECT_EQ(sablonSatirDuz(v.s, k, b), v.beklenen) << v.s.metin;

  IsletmeKunyesi unvansiz = k;
  unvansiz.unvan.reset();
  EXPECT_EQ(sablonSatirDuz(unvanli, unvansiz, b), "Çiğdem Lokantası");
  EXPECT_EQ(eksikKunyeAlanlari(satir("@ADRES@ · @TELEFON@"), k), (std::vector<std::string>{"Adres", "Telefon"}));
  EXPECT_TRUE(eksikKunyeAlanlari(satir("Tel: @WEB@"), k).empty());
}

TEST(FisMetni, AlignmentCountsTurkishLettersAsOneColumn) {
  IsletmeKunyesi k;
  struct Vaka {
    const char* hiza;
    std::string metin, beklenen;
  } vakalar[] = {
      {"sol", "Şişli", "Şişli"},
      {"sag", "Şişli", std::string(27, ' ') + "Şişli"},
      {"orta", "Şişli", std::string(13, ' ') + "Şişli"},
      {"orta", "Çok güzel ğ", std::string(10, ' ') + "Çok güzel ğ"},
      {"sag", std::string(32, 'x'), std::string(32, 'x')},
  };
  for (const auto& v : vakalar) EXPECT_EQ(sablonSatirMetni(satir(v.metin, v.hiza), k, {}), v.beklenen) << v.metin;
}

TEST(FisMetni, TwoColumnsWrapTheLeftText) {
  struct Vaka {
    std::string sol, sag;
    std::vector<std::string> beklenen;
  } vakalar[] = {
      {"2x Çay", "50,00 ₺", {"2x Çay                   50,00 ₺"}},
      {"1x Izgara köfte porsiyonu", "9,00 ₺", {"1x Izgara köfte porsiyonu 9,00 ₺"}},
      {"1x Izgara köfte porsiyonu", "90,00 ₺", {"1x Izgara köfte porsiyonu", "                         90,00 ₺"}},
      // 40 characters and a 9-character amount: cut at the last space, the
      // amount on the last line when it fits, else on a line of its own.
      {"Izgara köfte porsiyon ve közlenmiş biber", "123456789",
       {"Izgara köfte porsiyon ve", "közlenmiş biber        123456789"}},
      {"Etli yaprak sarması porsiyon zeytinyağlı enginar dolması", "123456789",
       {"Etli yaprak sarması porsiyon", "zeytinyağlı enginar dolması",
        "                       123456789"}},
      // The only space lies before half the width: a hard cut.
      {"Kahvaltı tabağı-ekstra-peynirli-zeytinli", "12345",
       {"Kahvaltı tabağı-ekstra-peynirli-", "zeytinli                   12345"}},
      {"Kahvaltı tabağı-ekstra-peynirli-zeytinli", "", {"Kahvaltı tabağı-ekstra-peynirli-", "zeytinli"}},
  };
  for (const auto& v : vakalar) {
    const auto o = ikiSutun(v.sol, v.sag);
    EXPECT_EQ(o, v.beklenen) << v.sol;
    for (const auto& s : o) EXPECT_LE(karakterSayisi(s), FIS_GENISLIK) << s;
  }
}

// The device page's test print.
FisGirdisi testFisi() {
  FisGirdisi g;
  g.isletme = "Lezzet Durağı";
  g.masa = "TEST";
  g.kisiSayisi = 2;
  g.tarih = "16.12.2026 11:30";
  g.kalemler = {{"Türk Kahvesi", 2, 9000}, {"Cheesecake", 1, 9000}, {"Su", 1, 0, true}};
  g.net = 18000;
  return g;
}

TEST(FisMetni, PreBillWithoutTemplate) {
  EXPECT_EQ(onHesapMetin(testFisi()),
            "         Lezzet Durağı\n"
            "ÖN HESAP (mali değildir)\n"
            "TEST · 2 kişi\n"
            "16.12.2026 11:30\n"
            "--------------------------------\n"
            "2x Türk Kahvesi          90,00 ₺\n"
            "1x Cheesecake            90,00 ₺\n"
            "1x Su                      İKRAM\n"
            "--------------------------------\n"
            "TOPLAM                  180,00 ₺\n"
            "--------------------------------\n"
            "Fiyatlarımıza KDV dâhildir.\n"
            "MALİ DEĞERİ YOKTUR\n"
            "Ödeme sırasında yasal\n"
            "fişiniz/faturanız verilecektir.");
}

TEST(FisMetni, SalesSlipWithTemplateSubtotalsVatAndPayment) {
  FisGirdisi g = testFisi();
  g.kip = "satis";
  IsletmeKunyesi k;
  k.ad = "Lezzet Durağı";
  k.adres = "Moda Cd. 5 Kadıköy";
  FisSablonSatiri tel = satir("Tel: @TELEFON@"), dip = satir("Teşekkürler @MASA@");
  g.sablon = KurulmusFisSablonu{{satir("@ISLETME@"), satir("@ADRES@"), tel}, {dip}, k};
  g.kalemler = {{"Menemen", 1, 18000, false, {{"Sucuklu", 2500}, {"Soğansız", 0}}},
                {"Çay", 2, 5000, false, {}, true},
                {"Ekmek", 1, 0}};
  g.indirim = 2500;
  g.araToplam = 25500;
  g.net = 23000;
  g.kdvDokum = {{10, 2091}};
  g.gorunum.kdvHaricToplam = true;
  g.odenen = 20000;
  g.not_ = "Acısız";
  EXPECT_EQ(onHesapMetin(g),
            "         Lezzet Durağı\n"
            "       Moda Cd. 5 Kadıköy\n"
            "SATIŞ FİŞİ (mali değildir)\n"
            "TEST · 2 kişi\n"
            "16.12.2026 11:30\n"
            "--------------------------------\n"
            "1x Menemen              180,00 ₺\n"
            "  · Sucuklu             +25,00 ₺\n"
            "  · Soğansız                    \n"
            "- - - - - - - - - - - - - - - - \n"
            "Ara toplam              180,00 ₺\n"
            "- - - - - - - - - - - - - - - - \n"
            "2x Çay                   50,00 ₺\n"
            "--------------------------------\n"
            "Ara toplam              255,00 ₺\n"
            "İndirim                 -25,00 ₺\n"
            "TOPLAM                  230,00 ₺\n"
            "KDV hariç toplam        209,09 ₺\n"
            "  İçindeki KDV %10       20,91 ₺\n"
            "Ödenen                  200,00 ₺\n"
            "KALAN                    30,00 ₺\n"
            "Not: Acısız\n"
            "--------------------------------\n"
            "        Teşekkürler TEST\n"
            "--------------------------------\n"
            "Fiyatlarımıza KDV dâhildir.\n"
            "MALİ DEĞERİ YOKTUR\n"
            "Ödeme sırasında yasal\n"
            "fişiniz/faturanız verilecektir.");
}

TEST(FisMetni, ViewSwitches) {
  struct Vaka {
    const char* ad;
    std::function<void(FisGirdisi&)> degistir;
    const char* var;
    bool olmali;
  } vakalar[] = {
      {"business name off drops the name line", [](FisGirdisi& g) { g.gorunum.isletmeAdi = false; },
       "Lezzet Durağı", false},
      {"business name off drops template rows with it",
       [](FisGirdisi& g) {
         g.gorunum.isletmeAdi = false;
         IsletmeKunyesi k;
         k.ad = "Lezzet Durağı";
         g.sablon = KurulmusFisSablonu{{satir("@ISLETME@ hoş geldiniz"), satir("Sabit satır")}, {}, k};
       },
       "Lezzet Durağı", false},
      {"no discount, no subtotal", [](FisGirdisi&) {}, "Ara toplam", false},
      {"a free line that is not complimentary is left out", [](FisGirdisi& g) { g.kalemler.push_back({"Peçete", 1, 0}); },
       "Peçete", false},
      {"unless zero-priced lines are shown",
       [](FisGirdisi& g) {
         g.kalemler.push_back({"Peçete", 1, 0});
         g.gorunum.sifirFiyatli = true;
       },
       "Peçete", true},
      {"guests off", [](FisGirdisi& g) { g.gorunum.kisiSayisi = false; }, "2 kişi", false},
      {"a share prints its label and the table's total",
       [](FisGirdisi& g) { g.pay = FisPayi{"1/2", 36000}; }, "Masanın toplamı         360,00 ₺\nBU PAY", true},
      {"order profile only when switched on",
       [](FisGirdisi& g) { g.siparisProfili = "Paket"; }, "Paket", false},
      {"delivery code", [](FisGirdisi& g) { g.teslimKodu = "A12"; }, "TESLİM KODU: A12", true},
  };
  for (const auto& v : vakalar) {
    FisGirdisi g = testFisi();
    v.degistir(g);
    const std::string metin = onHesapMetin(g);
    EXPECT_EQ(metin.find(v.var) != std::string::npos, v.olmali) << v.ad << "\n" << metin;
  }
}

}  // namespace
}  // namespace tabvela::data::mutfak
