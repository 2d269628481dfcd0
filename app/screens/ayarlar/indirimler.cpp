// "/ayarlar/indirimler": the defined discounts that staff apply on the bill
// screen, in list order; a row opens its editor.
#include "app/base/para.h"
#include "app/data/katalog/okumalar.h"
#include "app/data/kanca/isletme.h"
#include "app/screens/cerceve/app_shell.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/eleman.h"
#include "app/ui/kit/durumlar.h"
#include "app/ui/kit/rozet.h"
#include "app/ui/kkit/liste.h"
#include "app/ui/kkit/sayfalama.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::screens::ayarlar {
namespace {

using namespace ui;

// Holds one table line, already reduced from the stored row to what is shown. The screen converts
// all rows into these, pages the result, and draws only the current slice once the business id and
// permissions have arrived. Pressing a row or the add button pushes the editor's route; nothing is
// changed on this screen.
struct IndirimSatiri {
  std::string id, ad, deger;
  bool serbest = false, aktif = true;
  bool operator==(const IndirimSatiri&) const = default;
};

// The paging hook needs the finished list, so rows are converted before the loading and permission
// exits. This keeps the hooks running in the same order on every render.
Node IndirimlerEkrani(Ctx& c) {
  const auto& uye = c.useContext(cerceve::UyeBaglami);
  const auto isletme = data::useIsletmeId(c);
  const auto satirlar = data::katalog::useTanimliIndirimler(c);
  // Kept as a pointer so that the press handlers can capture it by value and still reach the same
  // router.
  auto* nav = &useYonlendirici(c);
  std::vector<IndirimSatiri> liste;
  for (const auto& r : satirlar.data) {
    const int64_t deger = r.sayi("deger").value_or(0);
    // The values are positional and must follow the member order of IndirimSatiri. A percentage of
    // 10 becomes "%10", while "tutar" values are formatted as kuruş. A missing active flag counts
    // as active, a missing open-value flag as off.
    liste.push_back({r.metin("id").value_or(""), r.metin("ad").value_or(""),
                     r.metin("tip") == std::optional<std::string>("tutar") ? base::formatKurus(deger)
                                                                            : "%" + std::to_string(deger),
                     r.sayi("ozel_tutar").value_or(0) == 1, r.sayi("aktif").value_or(1) == 1});
  }
  const auto sayfa = kkit::useKSayfalama(c, liste);
  if (isletme.empty() || !uye.izinlerHazir) return ui::p(cls("yukleniyor"), "Yükleniyor…");
  // Either permission is enough; the refusal appears only when both are absent.
  if (!uye.izinler.count("menu_yonet") && !uye.boIzinler.count("ayar"))
    return bilesen(kit::YetkiYok, kit::YetkiYokProps{.mesaj = "İndirimleri yönetme yetkiniz yok."});

  Node govde = div(cls("indirim-satirlari"));
  for (const auto& s : sayfa.dilim) {
    std::vector<Node> rozetler;
    if (!s.aktif) rozetler.push_back(bilesen(kit::Rozet, kit::RozetProps{.metin = "Pasif"}));
    // Copied because the handler outlives the loop; the same id is the row's key.
    const std::string id = s.id;
    govde.cocukEkle(bilesen(kkit::KSatir,
                            kkit::KSatirProps{.onPress = [nav, id] { nav->push("/ayarlar/indirimler/" + id); },
                                              .pasif = !s.aktif,
                                              .cocuk = parca(bilesen(kkit::KAdHucresi,
                                                                     kkit::KAdHucresiProps{.ad = s.ad,
                                                                                           .rozetler = std::move(rozetler)}),
                                                             bilesen(kkit::KHucre, kkit::KHucreProps{.metin = s.deger}),
                                                             bilesen(kkit::KHucre, kkit::KHucreProps{
                                                                                       .metin = s.serbest ? "Evet" : "Hayır"}))})
                        .anahtar(id));
  }
  // Tests the whole list, not the slice, so the hint means that no discount exists.
  if (liste.empty())
    govde.cocukEkle(bilesen(kkit::KBosSatir, kkit::KBosSatirProps{.metin = "Henüz tanımlı indirim yok — sağ üstten ekle."}));
  return div(attr("data-ekran", "indirimler"), bilesen(
      kkit::KListeSayfa,
      kkit::KListeSayfaProps{
          .baslik = "İndirimler",
          .eylemEtiketi = "İndirim ekle",
          .onEylem = [nav] { nav->push("/ayarlar/indirimler/yeni"); },
          .cocuk = parca(bilesen(kkit::KTabloBaslik,
                                 kkit::KTabloBaslikProps{.kolonlar = {{"İndirim adı", 2}, {"Değer", 1}, {"Serbest değer", 1}}}),
                         std::move(govde),
                         bilesen(kkit::KSayfalama, kkit::KSayfalamaProps{.toplam = sayfa.toplam,
                                                                          .sayfa = sayfa.sayfa,
                                                                          .onSayfa = sayfa.setSayfa}))}));
}

}  // namespace
}  // namespace tabvela::screens::ayarlar

// Registers the list route; the editor has its own registration under the same prefix.
TABVELA_EKRAN("ayarlar/indirimler", tabvela::screens::ayarlar::IndirimlerEkrani);
