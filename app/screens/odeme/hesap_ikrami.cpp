#include "app/screens/odeme/hesap_ikrami.h"

#include "app/base/para.h"
#include "app/data/adisyon/tahsilatsiz.h"
#include "app/ui/eleman.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/modal_sheet.h"
#include "app/ui/kit/stil.h"

namespace tabvela::screens::odeme {

using namespace ui;
using kit::Stil;

std::optional<std::string> ikramEngeli(bool ikramYetkisi, int64_t odenen) {
  if (!ikramYetkisi) return "İkram yetkin yok.";
  if (odenen > 0) return "Ödeme alınmış hesapta kalan tutar ikram edilemez; ikram edilecek kalemleri tabvelada seçin.";
  return std::nullopt;
}

Node HesapIkramiSayfasi(Ctx&, const HesapIkramiProps& p) {
  const Stil soluk = Stil().ek("color", "var(--t-metinAcik)").ek("margin", 0);
  Node govde = div(style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 10)),
                   h3(style(Stil().ek("margin", 0)), "İkram"));
  if (p.ikramEngeli) {
    govde.cocukEkle(ui::p(style(soluk), *p.ikramEngeli));
  } else {
    govde.cocukEkle(ui::p(style(soluk), "Kalemler ikram edilir; satış sayılmaz, ciroya girmez."));
    Node dugmeler = div(style(Stil().ek("display", "grid").ek("gap", 8)
                                  .ek("grid-template-columns", p.genis ? "1fr 1fr" : "1fr")));
    for (const char* s : data::adisyon::IKRAM_SEBEPLERI)
      dugmeler.cocukEkle(bilesen(kit::Buton, kit::ButonProps{.etiket = s, .onPress = [f = p.onIkram, s] { f(s); },
                                                            .tur = kit::ButonTur::ikincil, .tamGenislik = true}));
    govde.cocukEkle(std::move(dugmeler));
  }
  if (p.tahsilEdilemediAcik) {
    govde.cocukEkle(h3(style(Stil().ek("margin", "8px 0 0")), "Tahsil edilemedi"));
    govde.cocukEkle(ui::p(style(soluk), "Müşteri ödemeden ayrıldıysa. Satış ciroda kalır; tutar çekmeceye girmez, gün "
                                        "sonunda \"ödenmez\" olarak ayrı düşülür."));
    govde.cocukEkle(bilesen(kit::Buton, kit::ButonProps{.etiket = "Tahsil edilemedi", .onPress = p.onTahsilEdilemedi,
                                                       .tur = kit::ButonTur::tehlike, .tamGenislik = true}));
  }
  return bilesen(kit::ModalSheet,
                 kit::ModalSheetProps{.baslik = "Hesap ikramı",
                                      .alt = base::formatKurus(p.kalan) + " tahsilatsız kapatılacak. Nedeni?",
                                      .genis = p.genis, .onKapat = p.onKapat, .kapatEtiketi = "Vazgeç",
                                      .cocuk = std::move(govde)});
}

}  // namespace tabvela::screens::odeme
