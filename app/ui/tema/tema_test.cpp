#include "app/ui/tema/tema.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/base/hata_kuyusu.h"
#include "app/host/test_host.h"
#include "app/ui/hizmetler.h"

namespace tabvela::ui::tema {
namespace {

using host::TestHost;

// Shows what a reader of the theme sees, with buttons for every setter.
Node Gosterge(Ctx& c) {
  const TemaDegeri& t = useTema(c);
  auto ayarla = t.ayarla;
  auto solAyarla = t.solElliAyarla;
  const char* mod = t.mod == TemaModu::koyu ? "koyu" : t.mod == TemaModu::sistem ? "sistem" : "acik";
  return div(p(cls("durum"), std::string("mod=") + mod + " koyu=" + (t.koyuMu ? "1" : "0") +
                                 " zemin=" + std::string(useRenkler(c).zemin) + " sol=" + (useSolElli(c) ? "1" : "0") +
                                 " boYan=" + std::string(t.renkler.boYan) + " boSecili=" + std::string(t.renkler.boSecili)),
             button(cls("yap-koyu"), onClick([ayarla] { ayarla(TemaModu::koyu); })),
             button(cls("yap-sistem"), onClick([ayarla] { ayarla(TemaModu::sistem); })),
             button(cls("yap-acik"), onClick([ayarla] { ayarla(TemaModu::acik); })),
             button(cls("yap-sol"), onClick([solAyarla] { solAyarla(true); })));
}

Node temali(Node cocuk) { return bilesen(TemaProvider, TemaProviderProps{.cocuk = std::move(cocuk)}); }

std::string durum(const std::string& mod, bool koyu, bool sol) {
  const Renkler& r = koyu ? KOYU : ACIK;
  return "mod=" + mod + " koyu=" + (koyu ? "1" : "0") + " zemin=" + std::string(r.zemin) + " sol=" + (sol ? "1" : "0");
}

TEST(TemaProvider, StartsFromTheStoredValuesAndIgnoresUnknownOnes) {
  struct Durum {
    std::map<std::string, std::string> depo;
    bool sistemKoyu;
    std::string mod;
    bool koyu, sol;
  };
  const Durum durumlar[] = {
      {{}, true, "acik", false, false},
      {{{"tabvela.tema", "koyu"}}, false, "koyu", true, false},
      {{{"tabvela.tema", "sistem"}}, true, "sistem", true, false},
      {{{"tabvela.tema", "sistem"}}, false, "sistem", false, false},
      {{{"tabvela.tema", "acik"}}, true, "acik", false, false},
      {{{"tabvela.tema", "KOYU"}}, true, "acik", false, false},
      {{{"tabvela.tema", "dark"}}, true, "acik", false, false},
      {{{"tabvela.tema", ""}}, true, "acik", false, false},
      {{{"tabvela.solElli", "1"}}, false, "acik", false, true},
      {{{"tabvela.solElli", "0"}}, false, "acik", false, false},
      {{{"tabvela.solElli", "true"}}, false, "acik", false, false},
  };
  for (const Durum& d : durumlar) {
    TestHost h(temali(bilesen(Gosterge)), {.koyuTercih = d.sistemKoyu}, d.depo);
    EXPECT_NE(h.html().find(durum(d.mod, d.koyu, d.sol)), std::string::npos)
        << (d.depo.empty() ? "(boş)" : d.depo.begin()->second) << "\n" << h.html();
  }
}

TEST(TemaProvider, SistemFollowsTheSchemeWhileRunningOtherModesDoNot) {
  TestHost h(temali(bilesen(Gosterge)), {}, {{"tabvela.tema", "sistem"}});
  EXPECT_NE(h.html().find(durum("sistem", false, false)), std::string::npos);
  h.kok().ortamAyarla({.koyuTercih = true});
  h.calis();
  EXPECT_NE(h.html().find(durum("sistem", true, false)), std::string::npos) << h.html();
  h.tikla("yap-acik");
  EXPECT_NE(h.html().find(durum("acik", false, false)), std::string::npos) << "light ignores a dark system";
  h.tikla("yap-koyu");
  h.kok().ortamAyarla({.koyuTercih = false});
  h.calis();
  EXPECT_NE(h.html().find(durum("koyu", true, false)), std::string::npos) << "dark ignores a light system";
  EXPECT_TRUE(h.konsol.empty()) << h.konsol.front();
}

TEST(TemaProvider, ChangesApplyToEveryReaderAndGoToLocalStorageAtOnce) {
  TestHost h(temali(parca(div(cls("bir"), bilesen(Gosterge)), div(cls("iki"), bilesen(Gosterge)))));
  h.tikla("yap-koyu");
  h.tikla("yap-sol");
  const std::string beklenen = durum("koyu", true, true);
  const auto ilk = h.html().find(beklenen);
  ASSERT_NE(ilk, std::string::npos) << h.html();
  EXPECT_NE(h.html().find(beklenen, ilk + 1), std::string::npos) << "both readers follow";
  EXPECT_EQ(depoOku("tabvela.tema"), "koyu");
  EXPECT_EQ(depoOku("tabvela.solElli"), "1");
  ASSERT_EQ(h.istekler.size(), 2u);
  EXPECT_EQ(h.istekler[0].alanlar, (Alanlar{{"islem", "yaz"}, {"anahtar", "tabvela.tema"}, {"deger", "koyu"}}));
  EXPECT_EQ(h.istekler[1].alanlar, (Alanlar{{"islem", "yaz"}, {"anahtar", "tabvela.solElli"}, {"deger", "1"}}));
}

TEST(TemaProvider, AFailedWriteGoesToTheBackgroundSinkAndTheChoiceStillApplies) {
  struct BozukKopru : SayfaKoprusu {
    void gonder(const SayfaIstegi&) override { throw std::runtime_error("kota doldu"); }
  } bozuk;
  base::hatalariTemizle();
  TestHost h(temali(bilesen(Gosterge)));
  sayfaKoprusuAyarla(&bozuk);
  h.tikla("yap-koyu");
  sayfaKoprusuAyarla(&h);
  EXPECT_NE(h.html().find(durum("koyu", true, false)), std::string::npos) << h.html();
  const auto hatalar = base::sonHatalariAl();
  ASSERT_EQ(hatalar.size(), 1u);
  EXPECT_EQ(hatalar[0].kaynak, "tema");
  EXPECT_NE(hatalar[0].mesaj.find("kota doldu"), std::string::npos);
  EXPECT_TRUE(h.konsol.empty()) << "not shown as a handler error";
  base::hatalariTemizle();
}

TEST(TemaKilit, KeepsItsChildrenLightOnlyWhileOnAndTheThemeIsDark) {
  struct Durum {
    const char* mod;
    bool kilit;
    bool icerideKoyu;
  };
  const Durum durumlar[] = {
      {"koyu", true, false},
      {"koyu", false, true},
      {"acik", true, false},
      {"acik", false, false},
  };
  for (const Durum& d : durumlar) {
    TestHost h(temali(parca(div(cls("disari"), bilesen(Gosterge)),
                            div(cls("iceri"), bilesen(TemaKilit, TemaKilitProps{.acik = d.kilit, .cocuk = bilesen(Gosterge)})))),
               {}, {{"tabvela.tema", d.mod}});
    const std::string& html = h.html();
    const auto iceri = html.find("class=\"iceri\"");
    ASSERT_NE(iceri, std::string::npos);
    const bool disaridaKoyu = std::string(d.mod) == "koyu";
    EXPECT_LT(html.find(durum(d.mod, disaridaKoyu, false)), iceri) << d.mod << " " << d.kilit;
    EXPECT_NE(html.find(durum(d.mod, d.icerideKoyu, false), iceri), std::string::npos) << d.mod << " " << d.kilit;
  }
}

TEST(TemaKilit, SettersStillReachTheProviderAndTheLockFollowsTheTheme) {
  TestHost h(temali(bilesen(TemaKilit, TemaKilitProps{.acik = true, .cocuk = bilesen(Gosterge)})));
  h.tikla("yap-koyu");
  EXPECT_NE(h.html().find(durum("koyu", false, false)), std::string::npos) << h.html();
  EXPECT_EQ(depoOku("tabvela.tema"), "koyu");
}

TEST(Renkler, TheSideMenuKeepsItsDarkColoursInTheLightTheme) {
  TestHost h(temali(bilesen(Gosterge)));
  EXPECT_NE(h.html().find(durum("acik", false, false) + " boYan=#161619 boSecili=#3b00fb"), std::string::npos)
      << h.html();
}

}  // namespace
}  // namespace tabvela::ui::tema
