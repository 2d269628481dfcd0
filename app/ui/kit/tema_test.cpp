// Every kit component in both themes: each must carry the colour tokens of
// the active palette, so a colour fixed for one theme shows up here.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/ui/ilk_yukleme.h"
#include "app/host/test_host.h"
#include "app/ui/kit/alan.h"
#include "app/ui/kit/ayar.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/durumlar.h"
#include "app/ui/kit/form_kip.h"
#include "app/ui/kit/geri_al.h"
#include "app/ui/kit/kart.h"
#include "app/ui/kit/modal_sheet.h"
#include "app/ui/kit/rozet.h"
#include "app/ui/kit/sayfa_basligi.h"
#include "app/ui/kit/tus_takimi.h"
#include "app/ui/onay.h"
#include "app/ui/tema/tema.h"

namespace tabvela::ui::kit {
namespace {

using host::TestHost;
using tema::Renkler;

// One look of one component. ad names it in failures, yap builds a new node on each call, and
// renkler picks from a given palette the tokens that must appear in the markup. Because both are
// functions, a single case serves both themes. The std::vector{...} lists below take their element
// type from the tokens, so these must be string views for a list to convert to the return type
// here.
struct Durum {
  const char* ad;
  std::function<Node()> yap;
  std::function<std::vector<std::string_view>(const Renkler&)> renkler;
};

// Variants and states such as disabled, active or missing have cases of their own, because a
// colour used in only one of them would not show in the others. A case asks only that its tokens
// are present, so a component may use further colours without failing. A new component or variant
// is covered only once it has a case here.
std::vector<Durum> durumlar() {
  return {
      {"Kart", [] { return bilesen(Kart, {.cocuk = p("x")}); }, [](const Renkler& r) { return std::vector{r.yuzey, r.kenar}; }},
      {"Kart yukselti", [] { return bilesen(Kart, {.yukselti = true, .cocuk = p("x")}); },
       [](const Renkler& r) { return std::vector{r.yuzey, r.metin}; }},
      {"SayfaBasligi", [] { return bilesen(SayfaBasligi, {.baslik = "Ürünler", .alt = "12 ürün"}); },
       [](const Renkler& r) { return std::vector{r.metin, r.metinSoluk}; }},
      {"SayfaBasligi tam", [] { return bilesen(SayfaBasligi, {.baslik = "Ürünler", .ikon = "PaketIkon", .kompakt = false}); },
       [](const Renkler& r) { return std::vector{r.aksan, r.aksanMetin, r.metin}; }},
      {"Buton birincil", [] { return bilesen(Buton, {.etiket = "Kaydet"}); },
       [](const Renkler& r) { return std::vector{r.aksanEylemDolgu, r.aksanMetin}; }},
      {"Buton ikincil", [] { return bilesen(Buton, {.etiket = "Kaydet", .tur = ButonTur::ikincil}); },
       [](const Renkler& r) { return std::vector{r.yuzey, r.metin, r.kenar}; }},
      {"Buton aksanCerceve", [] { return bilesen(Buton, {.etiket = "Kaydet", .tur = ButonTur::aksanCerceve}); },
       [](const Renkler& r) { return std::vector{r.aksanEylemYazi, r.aksanEylem}; }},
      {"Buton tehlike", [] { return bilesen(Buton, {.etiket = "Sil", .tur = ButonTur::tehlike}); },
       [](const Renkler& r) { return std::vector{r.kirmiziDolgu}; }},
      {"Buton yesil", [] { return bilesen(Buton, {.etiket = "Öde", .tur = ButonTur::yesil}); },
       [](const Renkler& r) { return std::vector{r.yesil}; }},
      {"Buton sessiz", [] { return bilesen(Buton, {.etiket = "Atla", .tur = ButonTur::sessiz}); },
       [](const Renkler& r) { return std::vector{r.aksanYazi}; }},
      {"Buton disabled", [] { return bilesen(Buton, {.etiket = "Kaydet", .disabled = true}); },
       [](const Renkler& r) { return std::vector{r.panel, r.metinPanel, r.kenar}; }},
      {"Rozet yesil", [] { return bilesen(Rozet, {.metin = "Açık", .ton = RozetTon::yesil}); },
       [](const Renkler& r) { return std::vector{r.yesilZemin, r.yesilMetin}; }},
      {"Rozet kirmizi cerceve", [] { return bilesen(Rozet, {.metin = "İptal", .ton = RozetTon::kirmizi, .cerceve = true}); },
       [](const Renkler& r) { return std::vector{r.kirmiziYazi}; }},
      {"Rozet sari", [] { return bilesen(Rozet, {.metin = "Bekliyor", .ton = RozetTon::sari}); },
       [](const Renkler& r) { return std::vector{r.sariZemin, r.sariYazi}; }},
      {"Rozet mavi", [] { return bilesen(Rozet, {.metin = "Bilgi", .ton = RozetTon::mavi}); },
       [](const Renkler& r) { return std::vector{r.maviZemin, r.maviYazi}; }},
      {"Rozet aksan", [] { return bilesen(Rozet, {.metin = "Yeni", .ton = RozetTon::aksan}); },
       [](const Renkler& r) { return std::vector{r.aksanZemin, r.aksanYazi}; }},
      {"Rozet notr", [] { return bilesen(Rozet, {.metin = "Taslak"}); },
       [](const Renkler& r) { return std::vector{r.panel, r.metinPanel}; }},
      {"Cip", [] { return bilesen(Cip, {.etiket = "Tatlı"}); }, [](const Renkler& r) { return std::vector{r.yuzey, r.kenar, r.metin}; }},
      {"Cip aktif coklu", [] { return bilesen(Cip, {.etiket = "Tatlı", .aktif = true, .coklu = true}); },
       [](const Renkler& r) { return std::vector{r.aksanSecili, r.aksanMetin}; }},
      {"Segment",
       [] { return bilesen(Segment, {.secenekler = {{"a", "Açık", 3}, {"k", "Kapalı", {}}}, .secili = "a"}); },
       [](const Renkler& r) { return std::vector{r.panel, r.pillZemin, r.metin, r.metinPanel}; }},
      {"Segment panelIci", [] { return bilesen(Segment, {.secenekler = {{"a", "Açık", {}}}, .secili = "a", .panelIci = true}); },
       [](const Renkler& r) { return std::vector{r.yuzey2}; }},
      {"Anahtar acik", [] { return bilesen(Anahtar, {.deger = true}); }, [](const Renkler& r) { return std::vector{r.aksanEylem}; }},
      {"Anahtar kapali", [] { return bilesen(Anahtar, {.deger = false}); }, [](const Renkler& r) { return std::vector{r.kenarGuclu}; }},
      {"Alan", [] { return bilesen(Alan, {.etiket = "Ad", .dolu = false, .cocuk = bilesen(Input, {})}); },
       [](const Renkler& r) { return std::vector{r.metinSoluk, r.aksan, r.metin, r.metinSilik}; }},
      {"Alan eksik", [] { return bilesen(Alan, {.etiket = "Ad", .eksik = true, .hata = "Gerekli", .cocuk = bilesen(Input, {})}); },
       [](const Renkler& r) { return std::vector{r.kirmizi, r.kirmiziYazi}; }},
      {"Alan yonetim",
       [] { return FormYogunluk(FormKip::yonetim, bilesen(Alan, {.etiket = "Ad", .zorunlu = true, .cocuk = bilesen(Input, {})})); },
       [](const Renkler& r) { return std::vector{r.metinAcik, r.metinSoluk, r.kenarGuclu, r.yuzey}; }},
      {"TutarInput", [] { return bilesen(TutarInput, {.deger = "12"}); }, [](const Renkler& r) { return std::vector{r.metinSoluk, r.metin}; }},
      {"ModalSheet",
       [] {
         // This plain sheet is expected to carry yuzey, while the page-mode sheet in the next case
         // must carry sayfaZemin; the two cases together cover both settings of sayfaKip.
         return bilesen(ModalSheet, {.baslik = "Not", .ustEtiket = "Masa 4", .cocuk = p("gövde")});
       },
       [](const Renkler& r) { return std::vector{r.yuzey, r.metin, r.kenar, r.metinSoluk}; }},
      {"ModalSheet sayfaKip metin kapat",
       [] {
         // Sets the red close label and the right-hand label together, so one render has to carry
         // both kirmiziYazi and aksanYazi.
         return bilesen(ModalSheet, {.baslik = "Not", .sayfaKip = true, .kapatEtiketi = "Vazgeç", .kapatKirmizi = true,
                                     .sagEtiket = "Kaydet", .cocuk = p("gövde")});
       },
       [](const Renkler& r) { return std::vector{r.sayfaZemin, r.kirmiziYazi, r.aksanYazi}; }},
      {"BosDurum", [] { return bilesen(BosDurum, {.baslik = "Ürün yok", .alt = "Ekleyin"}); },
       [](const Renkler& r) { return std::vector{r.yuzey, r.kenar, r.metin, r.metinSoluk}; }},
      {"Yukleniyor", [] { return bilesen(Yukleniyor); }, [](const Renkler& r) { return std::vector{r.zemin, r.aksan}; }},
      {"YetkiYok", [] { return bilesen(YetkiYok, {.mesaj = "Bu sayfa için yetkin yok."}); },
       [](const Renkler& r) { return std::vector{r.metinAcik, r.yuzey, r.kenar}; }},
      {"AyarBolumu", [] { return bilesen(AyarBolumu, {.baslik = "Fiş", .aciklama = {"Satır 1"}, .cocuk = p("x")}); },
       [](const Renkler& r) { return std::vector{r.yuzey, r.kenar, r.metinSoluk}; }},
      {"AyarAyrac", [] { return bilesen(AyarAyrac); }, [](const Renkler& r) { return std::vector{r.kenar}; }},
      {"TutarTusTakimi",
       [] { return bilesen(TutarTusTakimi, {.deger = "0", .hizli = {50}, .sagAksiyon = TusAksiyonu{.etiket = "Öde"}}); },
       [](const Renkler& r) { return std::vector{r.yuzey, r.kenar, r.metin, r.kirmiziYazi, r.aksanEylem, r.aksanMetin}; }},
      {"TutarGosterge", [] { return bilesen(TutarGosterge, {.metin = "12,50"}); },
       [](const Renkler& r) { return std::vector{r.yuzey2, r.metin, r.aksan}; }},
      {"GeriAlBar",
       [] { return bilesen(GeriAlBar, {.durum = {.gorunur = true, .mesaj = "Silindi", .no = 1}}); },
       [](const Renkler& r) { return std::vector{r.yuzey, r.metin, r.kenar, r.aksanEylemYazi}; }},
  };
}

// Renders each case once per theme and looks for the tokens as plain text in the HTML. A match
// anywhere in the markup counts, so the test shows that a colour is used, not which element uses
// it.
TEST(KitTema, EveryComponentCarriesTheActivePalettesTokens) {
  for (const Durum& d : durumlar()) {
    // Indexed by koyu: 0 keeps the light markup (acik) and 1 the dark one, for the comparison
    // after the loop.
    std::string html[2];
    for (bool koyu : {false, true}) {
      // The theme is chosen by the "tabvela.tema" entry given to the host, with TemaProvider
      // wrapped around the component. A new host and a new node for each theme keep the first
      // render from influencing the second.
      TestHost h(bilesen(tema::TemaProvider, {.cocuk = d.yap()}), {}, {{"tabvela.tema", koyu ? "koyu" : "acik"}});
      html[koyu] = h.html();
      // The palette must be picked by the same flag as the host's entry above, otherwise the
      // search would look for the other theme's colours.
      for (std::string_view renk : d.renkler(koyu ? tema::KOYU : tema::ACIK))
        EXPECT_NE(h.html().find(renk), std::string::npos)
            << d.ad << (koyu ? " (koyu)" : " (acik)") << " lacks " << renk << "\n" << h.html();
    }
    // The token search alone would accept a component that writes both palettes' values whatever
    // the theme, since each search would find its own. Comparing the two renders catches that.
    // Cases whose tokens are equal in both palettes are left out, because their markup may rightly
    // be the same.
    if (d.renkler(tema::KOYU) != d.renkler(tema::ACIK))
      EXPECT_NE(html[0], html[1]) << d.ad << " looks the same in both themes";
  }
}

// The confirmation card cannot be a case in the table: it is not built as a node but asked for
// through onayla while OnayKatmani is mounted. The test therefore mounts the layer first, makes
// the request and then checks the card's tokens, once for each theme.
TEST(KitTema, TheDialogCardFollowsTheTheme) {
  for (bool koyu : {false, true}) {
    const Renkler& r = koyu ? tema::KOYU : tema::ACIK;
    TestHost h(bilesen(tema::TemaProvider, {.cocuk = bilesen(OnayKatmani)}), {}, {{"tabvela.tema", koyu ? "koyu" : "acik"}});
    // The result is held until the end of the loop body, past the checks below, and a new request
    // is made for each theme.
    auto s = onayla("Masayı sil", "Silinsin mi?", "Masayı sil");
    // The request comes after the layer was mounted, so the host has to run before the card can be
    // read from the markup.
    h.calis();
    for (std::string_view renk : {r.yuzey, r.diyalogBant, r.kirmiziDolgu, r.metinAcik})
      EXPECT_NE(h.html().find(renk), std::string::npos) << (koyu ? "koyu " : "acik ") << renk;
  }
}

// Follows one mounted BosDurum through three stages: the title at rest, no title during a first
// load, and the title again afterwards. The heading is then checked with default props only.
TEST(KitDurumlar, EmptyAndHeadingRenderNothingWhereTheyHaveNothingToSay) {
  TestHost bekleyen(bilesen(BosDurum, {.baslik = "Ürün yok"}));
  EXPECT_NE(bekleyen.html().find("Ürün yok"), std::string::npos);
  // Opens a first load and returns the function that ends it. No host is named in the call, and
  // bitir ends the load before the second component is mounted, so the heading is not rendered
  // during one.
  auto bitir = ui::ilkYuklemeBasladi();
  bekleyen.calis();
  EXPECT_EQ(bekleyen.html().find("Ürün yok"), std::string::npos) << "no empty text while the first load runs";
  // The title is held back but the component still renders: the minimum height shows that it keeps
  // its place during the load.
  EXPECT_NE(bekleyen.html().find("min-height:160px"), std::string::npos);
  bitir();
  bekleyen.calis();
  EXPECT_NE(bekleyen.html().find("Ürün yok"), std::string::npos) << "the text once the load is over";
  // With every prop at its default the heading must give an empty string, not an empty wrapper
  // element.
  TestHost baslik(bilesen(SayfaBasligi, {}));
  EXPECT_EQ(baslik.html(), "");
}

}  // namespace
}  // namespace tabvela::ui::kit
