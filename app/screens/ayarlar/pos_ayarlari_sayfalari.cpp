#include "app/screens/ayarlar/pos_ayarlari_sayfalari.h"

#include "app/base/hata_kuyusu.h"
#include "app/base/metin.h"
#include "app/ui/eleman.h"
#include "app/ui/istek_kimligi.h"
#include "app/ui/kit/alan.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/modal_sheet.h"
#include "app/ui/kkit/form.h"
#include "app/ui/kkit/liste.h"
#include "app/ui/onay.h"

namespace tabvela::screens::ayarlar {
namespace {

using namespace ui;
namespace kit = ui::kit;
namespace kkit = ui::kkit;

constexpr int AD_EN_UZUN = 60;

bool bosMu(const std::string& s) { return base::kirp(s).empty(); }

// Runs an operation once at a time: mesgul while it runs, then basari or the
// failure notice under baslik.
template <class T, class F>
void calistir(const Durum<bool>& mesgul, Soz<T> s, std::string baslik, F basari) {
  mesgul.set(true);
  s.sonra([mesgul, baslik, basari](const Soz<T>& r) {
    mesgul.set(false);
    if (r.hataliMi()) {
      uyar(baslik, base::hataMetni(r.hata()));
      return;
    }
    basari(r.deger());
  });
}

Node adAlani(const std::string& deger, ui::Islev<void(const std::string&)> degis, std::string ipucu) {
  return bilesen(kit::Alan, kit::AlanProps{.etiket = "POS ayarı adı",
                                           .dolu = !deger.empty(),
                                           .cocuk = bilesen(kit::Input, kit::InputProps{.deger = deger,
                                                                                        .onDegisim = std::move(degis),
                                                                                        .placeholder = std::move(ipucu),
                                                                                        .enUzun = AD_EN_UZUN,
                                                                                        .autoFocus = true,
                                                                                        .erisimEtiketi = "POS ayarı adı"})});
}

struct Menuler {
  std::vector<data::MenuSecenegi> liste;
  bool yuklendi = false;
  bool operator==(const Menuler&) const = default;
};

}  // namespace

Node YeniPosAyari(Ctx& c, const YeniPosAyariProps& p) {
  auto ad = c.useState(std::string());
  auto kaynak = c.useState<std::string>([&] {
    if (p.kaynakId) return *p.kaynakId;
    for (const auto& y : p.profiller)
      if (y.varsayilan) return y.id;
    return p.profiller.empty() ? std::string() : p.profiller.front().id;
  });
  auto mesgul = c.useState(false);
  // The new record's id, the same for every retry of its save.
  const auto istek = useIstekKimligi(c);
  std::vector<kkit::KSecenek> secenekler;
  for (const auto& y : p.profiller) secenekler.push_back({y.id, y.ad});
  const YeniPosAyariProps q = p;
  auto olustur = [q, ad, kaynak, mesgul, istek] {
    if (bosMu(*ad) || kaynak->empty() || *mesgul) return;
    calistir(mesgul, data::yapilandirmaOlustur(istek.id(), q.isletmeId, *ad, *kaynak), "Oluşturulamadı",
             [q](const std::string& id) { q.bitti(id); });
  };
  return bilesen(
      kit::ModalSheet,
      kit::ModalSheetProps{
          .baslik = "Yeni POS ayarı oluştur",
          .onKapat = p.onKapat,
          .altAksiyon = bilesen(kit::Buton, kit::ButonProps{.etiket = "Oluştur",
                                                            .onPress = olustur,
                                                            .tamGenislik = true,
                                                            .busy = *mesgul,
                                                            .disabled = bosMu(*ad) || kaynak->empty()}),
          .cocuk = div(cls("pos-ayari-yeni"),
                       adAlani(*ad, [ad](const std::string& v) { ad.set(v); }, "ör. Garson tableti"),
                       bilesen(kit::Alan,
                               kit::AlanProps{.etiket = "Kopyalanacak POS ayarı",
                                              .cocuk = bilesen(kkit::KSecim,
                                                               kkit::KSecimProps{.deger = *kaynak,
                                                                                 .secenekler = secenekler,
                                                                                 .onSec = [kaynak](const std::string& v) {
                                                                                   kaynak.set(v);
                                                                                 },
                                                                                 .etiket = "Kopyalanacak POS ayarı"})}))});
}

Node PosAyariAd(Ctx& c, const PosAyariAdProps& p) {
  auto ad = c.useState(p.ad);
  auto mesgul = c.useState(false);
  const PosAyariAdProps q = p;
  auto kaydet = [q, ad, mesgul] {
    if (bosMu(*ad) || *mesgul) return;
    calistir(mesgul, data::yapilandirmaAdDegistir(q.id, *ad), "Kaydedilemedi", [q](const auto&) { q.bitti(); });
  };
  return bilesen(kit::ModalSheet,
                 kit::ModalSheetProps{
                     .baslik = "POS ayarını yeniden adlandır",
                     .onKapat = p.onKapat,
                     .altAksiyon = bilesen(kit::Buton, kit::ButonProps{.etiket = "Kaydet",
                                                                       .onPress = kaydet,
                                                                       .tamGenislik = true,
                                                                       .busy = *mesgul,
                                                                       .disabled = bosMu(*ad)}),
                     .cocuk = div(cls("pos-ayari-ad"), adAlani(*ad, [ad](const std::string& v) { ad.set(v); }, ""))});
}

Node PosAyariMenu(Ctx& c, const PosAyariMenuProps& p) {
  auto menuler = c.useState(Menuler{});
  auto mesgul = c.useState(false);
  const std::string isletme = p.isletmeId;
  c.useEffect(
      [menuler, isletme] {
        data::menuSecenekleri(isletme).sonra([menuler](const Soz<std::vector<data::MenuSecenegi>>& s) {
          if (s.hataliMi()) {
            uyar("Yüklenemedi", base::hataMetni(s.hata()));
            menuler.set({{}, true});
            return;
          }
          menuler.set({s.deger(), true});
        });
      },
      isletme);
  const PosAyariMenuProps q = p;
  auto sec = [q, mesgul](std::optional<std::string> menu) {
    if (*mesgul) return;
    if (menu == q.menuId) {
      q.onKapat();
      return;
    }
    calistir(mesgul, data::yapilandirmaMenuDegistir(q.id, menu), "Kaydedilemedi", [q](const auto&) { q.bitti(); });
  };
  Node govde = div(cls("pos-ayari-menu"), attr("role", "radiogroup"),
                   bilesen(kkit::KRadyo, kkit::KRadyoProps{.secili = !p.menuId,
                                                           .etiket = KATEGORI_DUZENI,
                                                           .onPress = [sec] { sec(std::nullopt); }}));
  for (const auto& m : menuler->liste)
    govde.cocukEkle(bilesen(kkit::KRadyo, kkit::KRadyoProps{.secili = p.menuId == m.id,
                                                            .etiket = m.ad,
                                                            .onPress = [sec, id = m.id] { sec(id); }})
                        .anahtar(m.id));
  return bilesen(kit::ModalSheet,
                 kit::ModalSheetProps{.baslik = p.ad + " — bağlı menü", .onKapat = p.onKapat, .cocuk = govde});
}

}  // namespace tabvela::screens::ayarlar
