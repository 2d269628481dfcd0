#include "app/screens/ayarlar/menu_kopya_sayfasi.h"

#include "app/base/hata_kuyusu.h"
#include "app/data/hub/hata.h"
#include "app/data/menu/menu_kopya.h"
#include "app/screens/ayarlar/menu_ortak.h"
#include "app/ui/istek_kimligi.h"
#include "app/ui/eleman.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/modal_sheet.h"
#include "app/ui/kkit/form.h"
#include "app/ui/kkit/stil.h"
#include "app/ui/onay.h"

namespace tabvela::screens::ayarlar {

using namespace ui;
namespace kit = ui::kit;
namespace kkit = ui::kkit;

Node MenuKopyaSayfasi(Ctx& c, const MenuKopyaSayfasiProps& p) {
  const auto& r = kkit::useKStil(c);
  auto hedef = c.useState(p.isletmeler.empty() ? std::string() : p.isletmeler.front().first);
  auto mesgul = c.useState(false);
  // One request id per target business until its copy succeeded.
  const auto istek = useIstekKimligi(c);
  const auto hedefUrunler = data::menu::useIsletmeUrunleri(c, *hedef);

  Node govde = div(cls("menu-kopya"), style("display:flex;flex-direction:column;gap:12px;"));
  if (p.isletmeler.empty()) {
    govde.cocukEkle(ui::p(style("margin:0;"), "Üye olduğun başka işletme yok."));
  } else {
    Node secenekler = div(cls("menu-kopya-hedef"), attr("role", "radiogroup"), attr("aria-label", "Hedef işletme"),
                          style("display:flex;flex-direction:column;gap:6px;"));
    for (const auto& i : p.isletmeler)
      secenekler.cocukEkle(bilesen(kkit::KRadyo, kkit::KRadyoProps{.secili = *hedef == i.first, .etiket = i.second,
                                                                   .onPress = [hedef, id = i.first] { hedef.set(id); }}));
    govde.cocukEkle(div(strong("Hedef işletme"), std::move(secenekler)));
    if (hedefUrunler.isLoading) {
      govde.cocukEkle(div(cls("menu-kopya-ozet"), "Hedef işletmenin ürünleri okunuyor…"));
    } else {
      const auto k = data::menu::kopyaOnizlemesi(p.menu.id, p.ekranlar, p.butonlar, csvUrunleri(p.urunler),
                                                 csvUrunleri(data::katalog::useKatalogKayitlariSonucu(hedefUrunler.data)));
      govde.cocukEkle(div(cls("menu-kopya-ozet"), attr("role", "status"), data::menu::kopyaOnizlemeMetni(k)));
    }
    govde.cocukEkle(ui::p(style("margin:0;color:" + std::string(r.r->metinSoluk) + ";"),
                          "Kopyalanan menü hedefte bağımsızdır: burada yapılan değişiklikler oraya yansımaz."));
  }

  auto kopyala = [hedef, mesgul, m = p.menu, onKapat = p.onKapat, istek] {
    if (*mesgul || hedef->empty()) return;
    mesgul.set(true);
    const std::string h = *hedef;
    data::menu::menuIsletmeyeKopyala(istek.id(h), m.id, h).sonra([mesgul, m, onKapat, istek, h](const Soz<data::menu::KopyaSonucu>& s) {
      mesgul.set(false);
      if (s.hataliMi()) {
        if (data::hub::kayitVarHatasi(s.hata()))
          return uyar("Kopyalanamadı", "Hedef işletmede \"" + m.ad + "\" adında bir menü zaten var. Önce oradakini yeniden adlandır.");
        return uyar("Kopyalanamadı", base::hataMetni(s.hata()));
      }
      istek.yenile(h);
      onKapat();
      uyar("Kopyalandı", data::menu::kopyalandiMetni(m.ad, s.deger().sayilar));
    });
  };
  return bilesen(kit::ModalSheet,
                 kit::ModalSheetProps{
                     .baslik = "Başka işletmeye kopyala",
                     .alt = "Menü yerleşimi seçtiğin işletmeye kopyalanır; ürünler SKU (yoksa ad) ile eşlenir.",
                     .onKapat = p.onKapat,
                     .altAksiyon = bilesen(kit::Buton, kit::ButonProps{.etiket = "Kopyala",
                                                                       .onPress = kopyala,
                                                                       .tamGenislik = true,
                                                                       .busy = *mesgul,
                                                                       .disabled = hedef->empty()}),
                     .cocuk = std::move(govde)});
}

}  // namespace tabvela::screens::ayarlar
