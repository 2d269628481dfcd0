// "/deneme/kit": the component kit on one page, for trying it in the real
// page and for the browser test of the dialog keys.
#include <string>

#include "app/ui/ekran_kaydi.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/kart.h"
#include "app/ui/kit/modal_sheet.h"
#include "app/ui/kit/sayfa_basligi.h"
#include "app/ui/kit/tus_takimi.h"
#include "app/ui/onay.h"

namespace tabvela::screens {
namespace {

using namespace ui;
using namespace ui::kit;

Node DenemeKitEkrani(Ctx& c) {
  auto soru = c.useState(0);
  auto yanit = c.useState<std::string>("-");
  auto sheet = c.useState(false);
  auto tutar = c.useState<std::string>("0");
  auto sor = [soru, yanit]() -> Soz<> {
    soru.set(*soru + 1);
    const bool evet = co_await onayla("Kalemi sil", "Kalem adisyondan silinsin mi?", "Kalemi sil");
    yanit.set(evet ? "evet" : "hayır");
  };
  Node sheetNode = *sheet ? bilesen(ModalSheet, {.baslik = "Not", .genis = true, .onKapat = [sheet] { sheet.set(false); },
                                                 .cocuk = bilesen(Buton, {.etiket = "Sheet içinden sor", .onPress = sor})})
                          : bos();
  return main_(cls("deneme-kit"), attr("data-ekran", "deneme-kit"), style("padding:16px;max-width:640px;margin:0 auto"),
               bilesen(SayfaBasligi, {.baslik = "Bileşenler", .alt = "Deneme sayfası"}),
               bilesen(Kart, {.cocuk = div(style("display:flex;flex-wrap:wrap;gap:8px"),
                                           bilesen(Buton, {.etiket = "Sor", .onPress = sor}),
                                           bilesen(Buton, {.etiket = "Uyar",
                                                           .onPress = [] { uyar("Kaydedilemedi", "Failed to fetch"); },
                                                           .tur = ButonTur::ikincil}),
                                           bilesen(Buton, {.etiket = "Sheet aç", .onPress = [sheet] { sheet.set(true); },
                                                           .tur = ButonTur::aksanCerceve}))}),
               p(cls("deneme-kit-durum"), "Soru: " + std::to_string(*soru) + " · Yanıt: " + *yanit),
               bilesen(TutarGosterge, {.metin = *tutar}),
               bilesen(TutarTusTakimi, {.deger = *tutar, .onDegis = [tutar](const std::string& v) { tutar.set(v); },
                                        .hizli = {50, 100, 200}}),
               std::move(sheetNode));
}

}  // namespace
}  // namespace tabvela::screens

TABVELA_EKRAN("deneme/kit", tabvela::screens::DenemeKitEkrani);
