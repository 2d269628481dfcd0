#include "app/screens/adisyon/tus_takimi.h"

#include <gtest/gtest.h>

#include "app/base/hata_kuyusu.h"
#include "app/host/test_host.h"
#include "app/screens/adisyon/baslik.h"
#include "app/ui/hizmetler.h"

namespace tabvela::screens::adisyon {
namespace {

TEST(TusTakimi, DigitsQuantityAndHeader) {
  struct Durum {
    std::vector<std::string> tuslar;
    std::string rakamlar;
    int miktar;
  };
  const std::vector<Durum> durumlar = {
      {{"1", "2"}, "12", 12},
      {{"00"}, "", 0},
      {{"0", "0", "5"}, "5", 5},
      {{"9", "9", "9"}, "99", 99},
      {{"1", "00"}, "10", 10},
      {{"3", "x"}, "3", 3},
  };
  for (const auto& d : durumlar) {
    std::string r;
    for (const auto& t : d.tuslar) r = tusRakam(r, t);
    EXPECT_EQ(r, d.rakamlar) << d.tuslar.size();
    EXPECT_EQ(tusMiktari(r), d.miktar);
  }
  EXPECT_EQ(tusBasligi(true, "12"), "Tuş takımı kapalı");
  EXPECT_EQ(tusBasligi(false, "12"), "12× sonraki ürün — C ile iptal");
  EXPECT_EQ(tusBasligi(false, ""), "Miktar gir, ürüne dokun");
}

TEST(AdisyonBasligi, TableAreaGroupAndChannelNames) {
  struct Durum {
    BaslikGirdisi g;
    std::string beklenen;
  };
  const std::vector<Durum> durumlar = {
      {{.masa = {"Masa 4", "bahçe"}, .cokAlan = true}, "Masa 4, Bahçe"},
      {{.masa = {"Masa 4", "bahçe"}, .cokAlan = false}, "Masa 4"},
      {{.masa = {}}, "Masa"},
      {{.kanal = "bar", .musteriAd = "  Ayşe "}, "Ayşe"},
      {{.kanal = "bar", .musteriAd = "  "}, "Bar hesabı"},
      {{.kanal = "paket", .musteriAd = "Ayşe", .siparisNo = " 1042 "}, "1042"},
      {{.kanal = "gelal"}, "Gel-al"},
      {{.kanal = "dogrudan", .masa = {"Masa 2", "iç salon"}, .grupta = true, .cokAlan = true}, "Masa 2, İç salon"},
  };
  for (const auto& d : durumlar) EXPECT_EQ(adisyonBasligi(d.g), d.beklenen);
}

ui::Node Gosterge(ui::Ctx& c, const std::string& tur) {
  const auto t = useTusTakimiKapali(c, tur);
  auto ayarla = t.ayarla;
  return ui::div(ui::p(ui::cls("durum-" + tur), t.kapali ? "kapali" : "acik"),
                 ui::button(ui::cls("degistir-" + tur), ui::onClick([ayarla, k = t.kapali] { ayarla(!k); })));
}
ui::Node gosterge(std::string tur) { return ui::bilesen(Gosterge, std::move(tur)); }

TEST(TusTakimiKapali, DefaultsPerKindStoredValuesAndEveryScreenSeesAChange) {
  tusTakimiUnut();
  {
    host::TestHost h(ui::parca(ui::div(ui::cls("bir"), gosterge("masa")), ui::div(ui::cls("iki"), gosterge("masa")),
                               gosterge("dogrudan")));
    EXPECT_NE(h.html().find("durum-masa\">kapali"), std::string::npos) << h.html();
    EXPECT_NE(h.html().find("durum-dogrudan\">acik"), std::string::npos);
    h.tikla("degistir-masa");
    const auto ilk = h.html().find("durum-masa\">acik");
    ASSERT_NE(ilk, std::string::npos) << h.html();
    EXPECT_NE(h.html().find("durum-masa\">acik", ilk + 1), std::string::npos) << "the other screen follows at once";
    EXPECT_EQ(ui::depoOku("tabvela.tus-takimi-kapali.masa"), "0");
  }
  tusTakimiUnut();
  host::TestHost h(gosterge("dogrudan"), {}, {{"tabvela.tus-takimi-kapali.dogrudan", "1"}});
  EXPECT_NE(h.html().find("durum-dogrudan\">kapali"), std::string::npos) << h.html();
}

TEST(TusTakimiKapali, AFailedWriteGoesToTheSinkAndTheChangeStillApplies) {
  struct BozukKopru : ui::SayfaKoprusu {
    void gonder(const ui::SayfaIstegi&) override { throw std::runtime_error("kota doldu"); }
  } bozuk;
  tusTakimiUnut();
  base::hatalariTemizle();
  host::TestHost h(gosterge("masa"));
  ui::sayfaKoprusuAyarla(&bozuk);
  h.tikla("degistir-masa");
  ui::sayfaKoprusuAyarla(&h);
  EXPECT_NE(h.html().find("durum-masa\">acik"), std::string::npos) << h.html();
  const auto hatalar = base::sonHatalariAl();
  ASSERT_EQ(hatalar.size(), 1u);
  EXPECT_EQ(hatalar[0].kaynak, "tus-takimi");
  base::hatalariTemizle();
}

}  // namespace
}  // namespace tabvela::screens::adisyon
