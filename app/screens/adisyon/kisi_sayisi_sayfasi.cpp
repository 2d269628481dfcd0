#include "app/screens/adisyon/kisi_sayisi_sayfasi.h"

#include <algorithm>

#include "app/screens/adisyon/eylem_sayfasi.h"
#include "app/ui/eleman.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/modal_sheet.h"
#include "app/ui/kit/sayi_adimi.h"
#include "app/ui/kit/stil.h"
#include "app/ui/tema/tema.h"

namespace tabvela::screens::adisyon {

using namespace ui;
using kit::Stil;

Node KisiSayisiSayfasi(Ctx& c, const KisiSayisiSayfasiProps& p) {
  const auto& r = tema::useRenkler(c);
  auto kisi = c.useState<int64_t>([&] { return std::clamp<int64_t>(p.kisi, 0, 99); });
  const int64_t n = *kisi;
  auto soluk = [&](const std::string& m) {
    return ui::p(style(Stil().ek("margin", 0).ek("font-size", 13).ek("color", r.metinAcik)), m);
  };
  Node govde = div(cls("kisi-sayisi-sayfasi"), attr("data-sayfa", "kisi-sayisi"),
                   style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 12).ek("color", r.metin)));
  if (!p.bekleyen.empty()) govde.cocukEkle(ui::p(style(Stil().ek("margin", 0).ek("color", r.sariYazi)), p.bekleyen));
  govde.cocukEkle(kit::sayiAdimi(r, {.etiket = "Masadaki kişi", .deger = std::to_string(n), .simdiki = n, .enAz = 0,
                                     .enCok = 99, .onDegis = [kisi](int64_t v) { kisi.set(v); }, .buyuk = true,
                                     .veriAdi = "data-kisi", .veri = std::to_string(n)}));
  govde.cocukEkle(soluk("Raporda “kişi başı ortalama” bu sayıdan hesaplanır."));
  auto bol = p.onBol;
  const bool bolunur = n >= 2 && p.bolunebilir;
  govde.cocukEkle(div(style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 6)),
                      strong("İşlemler"),
                      sayfaSatiri(r, {.sinif = "sayfa-eylemi", .veriAdi = "data-eylem", .veri = "esit-bol",
                                      .etiket = n >= 2 ? "Hesabı " + std::to_string(n) + " kişiye eşit böl"
                                                       : std::string("Hesabı eşit böl (en az 2 kişi)"),
                                      .pasif = !bolunur,
                                      .onPress = [bol, n, bolunur] { if (bolunur && bol) bol(n); }})));
  auto kaydet = p.onKaydet;
  auto kapat = p.onKapat;
  Node alt = ui::bos();
  if (p.kayitli || n > 0)
    alt = bilesen(kit::Buton, {.etiket = "Kaydet", .onPress = [kaydet, n] { if (kaydet) kaydet(n); },
                               .tur = kit::ButonTur::birincil, .buyuk = true, .tamGenislik = true});
  return bilesen(kit::ModalSheet, {.baslik = "Kişi sayısı",
                                   .onKapat = [kapat] { if (kapat) kapat(); },
                                   .altAksiyon = std::move(alt),
                                   .cocuk = std::move(govde)});
}

}  // namespace tabvela::screens::adisyon
