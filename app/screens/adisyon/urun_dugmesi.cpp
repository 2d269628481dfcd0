#include "app/screens/adisyon/urun_dugmesi.h"

#include "app/screens/adisyon/satis_siniri.h"
#include "app/ui/kit/stil.h"
#include "app/ui/kit/uzun_basma.h"
#include "app/ui/onay.h"
#include "app/ui/tema/tema.h"

namespace tabvela::screens::adisyon {
namespace {

using namespace ui;
using kit::Stil;

constexpr double UZUN_BASMA_MS = 450;
constexpr int SERIT_PX = 5;

}  // namespace

Node seritCiz(std::string_view renk) {
  return span(cls("adisyon-urun-serit"), attr("aria-hidden", "true"),
              style(Stil()
                        .ek("position", "absolute")
                        .ek("left", 0)
                        .ek("right", 0)
                        .ek("bottom", 0)
                        .ek("height", SERIT_PX)
                        .ek("background", renk)));
}

Stil izgaraDugmesiStili(const tema::Renkler& r, const UrunIzgarasi& iz, std::string_view zemin,
                        std::string_view yazi) {
  Stil s;
  s.ek("position", "relative")
      .ek("min-height", iz.yukseklik)
      .ek("padding", "8px " + kit::px(iz.yanBosluk))
      .ek("background", zemin)
      .ek("color", yazi)
      .ek("border", kit::kenarlik(r.kenar))
      .ek("border-radius", tema::Yaricap.md)
      .ek("font", "inherit")
      .ek("text-align", "left")
      .ek("display", "flex")
      .ek("flex-direction", "column")
      .ek("justify-content", "space-between")
      .ek("overflow", "hidden");
  return s;
}

Node urunDugmesi(const tema::Renkler& r, const UrunIzgarasi& iz, const UrunDugmesiProps& p) {
  const UrunKarti& k = p.kart;
  const UrunButonDurumu d = urunButonDurumu(k.durum, p.simdi);
  const bool musait = d.musaitlik == Musaitlik::Musait;
  const auto aciklama = musaitDegilAciklamasi(k.durum, p.simdi);
  const std::string id = k.id;
  const auto& b = p.boyama;
  const std::string_view zemin = b.zemin ? std::string_view(*b.zemin) : r.yuzey;
  const std::string_view yazi = b.yazi ? std::string_view(*b.yazi) : musait ? r.metin : r.metinSoluk;
  const std::string_view fiyatYazi = b.fiyatYazi ? std::string_view(*b.fiyatYazi) : r.metinAcik;
  Stil stil = izgaraDugmesiStili(r, iz, zemin, yazi);
  if (b.zemin) stil.ek("border-color", *b.zemin);
  stil.ekIf(!musait, "opacity", "0.6");
  auto* bp = p.basma;
  Node dugme = button(
      type("button"), cls("adisyon-urun"), attr("data-urun", id), bayrak("aria-disabled", !musait), style(stil),
      onTekrarliClick([onSec = p.onSec, id, musait, aciklama, bp, sonra = p.sonra] {
        if (bp && kit::tiklamayiYut(bp)) return;
        if (!musait) {
          if (aciklama) ui::uyar(aciklama->baslik, aciklama->mesaj);
          return;
        }
        if (onSec) onSec(id);
        if (sonra) sonra();
      }),
      span(style(Stil()
                     .ek("font-size", iz.yaziBoyu)
                     .ek("font-weight", "600")
                     .ek("line-height", "1.2")
                     .ek("overflow-wrap", "anywhere")
                     .ek("display", "-webkit-box")
                     .ek("-webkit-line-clamp", "2")
                     .ek("-webkit-box-orient", "vertical")
                     .ek("overflow", "hidden")),
           p.etiket),
      span(style(Stil().ek("font-size", 14).ek("color", fiyatYazi)), k.fiyatMetni));
  if (!b.serit.empty()) dugme.cocukEkle(seritCiz(b.serit));
  if (k.durum.sinirSayar && p.onUzunBas && bp) {
    auto uzun = p.onUzunBas;
    dugme.isleyiciEkle("surukle", kit::uzunBasmaIsleyicisi(bp, UZUN_BASMA_MS, [uzun, id] { uzun(id); }));
  }
  if (!d.rozet.empty())
    dugme.cocukEkle(span(cls("adisyon-rozet"),
                         style(Stil()
                                   .ek("position", "absolute")
                                   .ek("top", 6)
                                   .ek("right", 6)
                                   .ek("font-size", 11)
                                   .ek("font-weight", "700")
                                   .ek("padding", "2px 6px")
                                   .ek("border-radius", tema::Yaricap.full)
                                   .ek("background", musait ? r.sariZemin : r.kirmiziZemin)
                                   .ek("color", musait ? r.sariYazi : r.kirmiziYazi)),
                         d.rozet));
  if (p.adet > 0)
    dugme.cocukEkle(span(cls("adisyon-urun-adet"),
                         style(Stil()
                                   .ek("position", "absolute")
                                   .ek("bottom", 6 + (b.serit.empty() ? 0 : SERIT_PX))
                                   .ek("right", 6)
                                   .ek("min-width", 22)
                                   .ek("text-align", "center")
                                   .ek("font-size", 13)
                                   .ek("font-weight", "700")
                                   .ek("border-radius", tema::Yaricap.full)
                                   .ek("background", r.aksanEylemDolgu)
                                   .ek("color", r.aksanMetin)),
                         miktarMetni(p.adet)));
  return std::move(dugme).anahtar(id);
}

}  // namespace tabvela::screens::adisyon
