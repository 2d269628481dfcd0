#include "app/screens/mutfak/donanim_parcalari.h"

#include "app/data/hub/hata.h"
#include "app/data/tanim/kapsam.h"
#include "app/ui/eleman.h"
#include "app/ui/kit/alan.h"
#include "app/ui/kit/kart.h"
#include "app/ui/kit/rozet.h"
#include "app/ui/kkit/liste.h"
#include "app/ui/onay.h"
#include "app/ui/tema/tema.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::screens::mutfak {

using namespace ui;
using data::okuma::metinVeyaBos;

Node YazdirmaProfiliSecici(Ctx& c, const YazdirmaProfiliSeciciProps& p) {
  const auto& r = tema::useRenkler(c);
  auto& nav = useYonlendirici(c);
  const auto sec = p.onSec;
  std::vector<Node> cipler;
  cipler.push_back(bilesen(kit::Cip, kit::CipProps{.etiket = "Yok", .aktif = !p.deger, .onPress = [sec] {
                                                     if (sec) sec(std::nullopt);
                                                   }}));
  for (const auto& s : p.profiller) {
    const std::string id = metinVeyaBos(s, "id");
    cipler.push_back(
        bilesen(kit::Cip, kit::CipProps{.etiket = metinVeyaBos(s, "ad"), .aktif = p.deger == id, .onPress = [sec, id] {
                                          if (sec) sec(id);
                                        }}));
  }
  if (p.profiller.empty())
    cipler.push_back(
        button(type("button"), cls("kit-link"), onClick([&nav] { nav.push("/ayarlar/yazdirma-profilleri"); }),
               style("background:none;border:0;font:inherit;cursor:pointer;padding:0;text-align:left;color:" +
                     std::string(r.mavi)),
               "Henüz yazdırma profili yok — Donanım ▸ Yazdırma Profilleri’nden ekleyin."));
  return div(cls("yazdirma-profili-secici"),
             p.etiket.empty() ? bos() : div(style("font-weight:600;margin-top:12px"), p.etiket),
             div(style("display:flex;flex-wrap:wrap;gap:8px;margin-top:6px"), parca(std::move(cipler))),
             p.aciklama.empty()
                 ? bos()
                 : div(style("font-size:13px;margin-top:4px;color:" + std::string(r.metinSoluk)), p.aciklama));
}

Node NotKarti(Ctx& c, const NotKartiProps& p) {
  const auto& r = tema::useRenkler(c);
  return div(style("margin-bottom:12px"),
             bilesen(kit::Kart,
                     kit::KartProps{.cocuk = parca(strong(p.baslik), div(style("font-size:13px;margin-top:4px;color:" +
                                                                               std::string(r.metinSoluk)),
                                                                         p.metin))}));
}

Node BosListe(Ctx& c, const NotKartiProps& p) {
  const auto& r = tema::useRenkler(c);
  return div(cls("bos-liste"), style("padding:24px 16px;text-align:center"),
             div(style("font-weight:700;color:" + std::string(r.envMetin)), p.baslik),
             div(style("font-size:13px;margin-top:4px;color:" + std::string(r.envMetinSoluk)), p.metin));
}

Node AdAlani(Ctx&, const AdAlaniProps& p) {
  return bilesen(kit::Alan, kit::AlanProps{.etiket = p.etiket,
                                           .zorunlu = true,
                                           .eksik = p.eksik,
                                           .hata = p.hata,
                                           .cocuk = bilesen(kit::Input, kit::InputProps{.deger = p.deger,
                                                                                        .onDegisim = p.onDegis,
                                                                                        .placeholder = p.placeholder,
                                                                                        .erisimEtiketi = p.etiket,
                                                                                        .hataliCerceve = p.eksik})});
}

Node Bolum(Ctx& c, const std::string& baslik, Node icerik) {
  const auto& r = tema::useRenkler(c);
  return div(
      style("margin-bottom:16px"),
      bilesen(kit::Kart, kit::KartProps{.cocuk = parca(div(style("font-size:12px;font-weight:700;letter-spacing:.04em;"
                                                                 "margin-bottom:8px;color:" +
                                                                 std::string(r.metinSoluk)),
                                                           baslik),
                                                       std::move(icerik))}));
}

Soz<> kayitSil(KayitSilme s) {
  if (s.engel) {
    uyar("Silinemez", *s.engel);
    co_return;
  }
  if (!co_await onayla("“" + s.ad + "” silinsin mi?", s.aciklama, "Sil")) co_return;
  try {
    co_await s.sil();
  } catch (...) {
    uyar("Silinemedi", data::hub::kullaniciHatasi(std::current_exception()));
  }
}

Node KayitSatiri(Ctx&, const KayitSatiriProps& p) {
  auto sil = p.onSil;
  return bilesen(
      kkit::KSatir,
      kkit::KSatirProps{
          .onPress = p.onPress,
          .cocuk = parca(
              div(style("flex:2;min-width:0"),
                  bilesen(kkit::KAdHucresi, kkit::KAdHucresiProps{.ad = p.ad, .rozetler = p.rozetler}),
                  bilesen(kkit::KHucre, kkit::KHucreProps{.metin = p.ayrinti, .soluk = true})),
              bilesen(kkit::KSatirMenu, kkit::KSatirMenuProps{.secenekler = {{"Sil", [sil] { sil(); }, true}}}))});
}

}  // namespace tabvela::screens::mutfak
