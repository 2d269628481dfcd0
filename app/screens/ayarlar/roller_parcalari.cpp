/*
 * Builds the name field, one radio row per entry of GRUP_TIP_AD and, for types with a till duty,
 * one row per entry of POS_GOREV_SECIM. Nothing is stored here: the selected values come in
 * through the props and go out through onAd, onTip and onGorev, so a selection moves only when the
 * caller stores the new value and renders again. gorevliTip decides whether the duty section
 * appears, and the new-group page calls it again on saving, which keeps the form and the saved
 * record in step.
 */
#include "app/screens/ayarlar/roller_parcalari.h"

#include "app/data/yetki/roller.h"
#include "app/ui/eleman.h"
#include "app/ui/kit/alan.h"
#include "app/ui/kkit/form.h"

namespace tabvela::screens::ayarlar {

using namespace ui;
namespace yetki = data::yetki;

// Works by exclusion: "salon" and "stajyer" have a duty, and so does an empty or unknown tip.
bool gorevliTip(std::string_view tip) { return tip != "yonetici" && tip != "panel"; }

Node GrupAlanlari(Ctx& c, const GrupAlanlariProps& p) {
  (void)c;
  Node tipler = div(cls("grup-tipleri"));
  for (const auto& t : yetki::GRUP_TIP_AD) {
    const std::string deger(t.deger);
    std::string rozet;
    if (deger == "stajyer") rozet = "yakında";
    else if (deger == "yonetici" && !p.sahip) rozet = "yalnız sahip";
    // The badge doubles as the lock. For a viewer who is not the owner, "yonetici" gets one, so
    // its row is drawn with the "pasif" class and an empty handler.
    const bool secilebilir = rozet.empty() && !p.kapali;
    ui::Islev<void()> bas;
    // Captures copies, because the press comes after p and the loop's deger are gone.
    if (secilebilir && p.onTip) bas = [on = p.onTip, deger] { on(deger); };
    Node satir = div(cls(std::string("grup-tipi") + (secilebilir ? "" : " pasif")), attr("data-tip", deger),
                     bilesen(kkit::KRadyo, kkit::KRadyoProps{.secili = p.tip == deger,
                                                             .etiket = std::string(t.metin),
                                                             .aciklama = std::string(yetki::etiketi(yetki::GRUP_TIP_ACIKLAMA, deger)),
                                                             .onPress = bas}));
    if (!rozet.empty()) satir.cocukEkle(span(cls("rozet"), rozet));
    tipler.cocukEkle(std::move(satir));
  }
  Node govde = parca(
      bilesen(kkit::KFormBolum,
              kkit::KFormBolumProps{.etiket = "GRUP ADI",
                                    .aciklama = "Personelin listede göreceği ad.",
                                    .cocuk = bilesen(kit::Input, kit::InputProps{.deger = p.ad, .onDegisim = p.onAd, .ad = "grup-adi", .pasif = p.kapali})}),
      bilesen(kkit::KFormBolum, kkit::KFormBolumProps{.etiket = "GRUP TİPİ", .cocuk = std::move(tipler)}));
  if (gorevliTip(p.tip)) {
    Node gorevler = div(cls("grup-gorevleri"));
    for (const auto& g : yetki::POS_GOREV_SECIM) {
      const std::string deger(g.deger);
      ui::Islev<void()> bas;
      if (!p.kapali && p.onGorev) bas = [on = p.onGorev, deger] { on(deger); };
      gorevler.cocukEkle(div(attr("data-gorev", deger),
                             bilesen(kkit::KRadyo, kkit::KRadyoProps{.secili = p.gorev == deger,
                                                                     .etiket = std::string(g.etiket),
                                                                     .aciklama = std::string(g.aciklama),
                                                                     .onPress = bas})));
    }
    govde.cocukEkle(bilesen(kkit::KFormBolum,
                            kkit::KFormBolumProps{.etiket = "POS'TAKİ GÖREVİ",
                                                  .aciklama = "Yetki değil davranış: POS açılınca hangi ekranın geleceği.",
                                                  .cocuk = std::move(gorevler)}));
  }
  return govde;
}

}  // namespace tabvela::screens::ayarlar
