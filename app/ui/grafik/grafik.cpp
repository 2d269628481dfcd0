#include "app/ui/grafik/grafik.h"

#include <algorithm>
#include <cstdio>

#include "app/base/rapor/satis_hesabi.h"
#include "app/ui/eleman.h"
#include "app/ui/kit/stil.h"
#include "app/ui/tema/tema.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::ui::grafik {

using kit::px;
using kit::Stil;
using namespace tema;

namespace {

std::string sayi(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.1f", v);
  return b;
}

Node bosMetin(const Renkler& r, const std::string& metin, double yukseklik) {
  return div(cls("grafik-bos"),
             style(Stil()
                       .ek("min-height", yukseklik)
                       .ek("display", "flex")
                       .ek("align-items", "center")
                       .ek("justify-content", "center")
                       .ek("color", r.metinSoluk)
                       .yazi(Yazi.yardimci)),
             metin);
}

// The y axis of a chart: labels top to bottom at equal steps, a grid line
// behind each.
Node eksen(const Renkler& r, const std::vector<std::string>& etiketler, double yukseklik, Node cizim) {
  Node etiketSutunu = div(cls("grafik-eksen"), style(Stil()
                                                          .ek("position", "relative")
                                                          .ek("height", yukseklik)
                                                          .ek("flex", "none")
                                                          .ek("min-width", 44)
                                                          .ek("color", r.metinSoluk)
                                                          .ek("font-size", 11)));
  Node izgara = div(cls("grafik-izgara"), style(Stil().ek("position", "absolute").ek("inset", "0").ek("pointer-events", "none")));
  const double n = static_cast<double>(etiketler.size() - 1);
  for (size_t i = 0; i < etiketler.size(); ++i) {
    const double y = yukseklik * static_cast<double>(i) / n;
    etiketSutunu.cocukEkle(span(style(Stil()
                                          .ek("position", "absolute")
                                          .ek("right", 6)
                                          .ek("top", y - 7)
                                          .ek("white-space", "nowrap")),
                                etiketler[i]));
    izgara.cocukEkle(div(style(Stil()
                                   .ek("position", "absolute")
                                   .ek("left", 0)
                                   .ek("right", 0)
                                   .ek("top", y)
                                   .ek("border-top", kit::kenarlik(r.kenar)))));
  }
  return div(cls("grafik"), style(Stil().ek("display", "flex").ek("gap", 4).ek("padding-top", 8)),
             std::move(etiketSutunu),
             div(style(Stil().ek("position", "relative").ek("flex", "1").ek("min-width", 0)), std::move(izgara),
                 std::move(cizim)));
}

}  // namespace

Node BarGrafik(Ctx& c, const BarGrafikProps& p) {
  const Renkler& r = useRenkler(c);
  if (p.satirlar.empty() || !(p.tavan > 0)) return bosMetin(r, p.bosMetin, p.yukseklik);
  const std::string ikinciRenk(p.hayalet ? r.aksanZemin : r.turuncu);
  Node sutunlar = div(cls("grafik-sutunlar"), style(Stil()
                                                        .ek("position", "relative")
                                                        .ek("display", "flex")
                                                        .ek("align-items", "stretch")
                                                        .ek("gap", 2)
                                                        .ek("height", p.yukseklik)));
  Node etiketler = div(cls("grafik-etiketler"), style(Stil()
                                                          .ek("display", "flex")
                                                          .ek("gap", 2)
                                                          .ek("color", r.metinSoluk)
                                                          .ek("font-size", 11)
                                                          .ek("margin-top", 4)));
  auto cubuk = [&](double v, std::string_view renk) {
    return div(cls("grafik-cubuk"), style(Stil()
                                              .ek("flex", "1")
                                              .ek("max-width", p.ikili ? 18 : 36)
                                              .ek("height", rapor::barYuksekligi(v, p.tavan, p.yukseklik))
                                              .ek("background", renk)
                                              .ek("border-radius", "3px 3px 0 0")));
  };
  for (const auto& s : p.satirlar) {
    Node grup = div(cls("grafik-grup"), style(Stil()
                                                  .ek("flex", "1")
                                                  .ek("min-width", 0)
                                                  .ek("display", "flex")
                                                  .ek("align-items", "flex-end")
                                                  .ek("justify-content", "center")
                                                  .ek("gap", 2)),
                    cubuk(s.deger, r.aksan));
    if (p.ikili) grup.cocukEkle(cubuk(s.ikinci, ikinciRenk));
    // Hovering a group with a value shows its amounts.
    if (s.deger != 0 || (p.ikili && s.ikinci != 0)) {
      std::string ipucu = s.etiket + ": " + rapor::liraMetni(s.deger);
      if (p.ikili) ipucu += " · " + rapor::liraMetni(s.ikinci);
      grup.ozellikEkle("title", ipucu);
    }
    sutunlar.cocukEkle(std::move(grup));
    etiketler.cocukEkle(span(style(Stil()
                                       .ek("flex", "1")
                                       .ek("min-width", 0)
                                       .ek("text-align", "center")
                                       .ek("overflow", "hidden")
                                       .ek("white-space", "nowrap")),
                             s.etiket));
  }
  return div(cls("bar-grafik"), eksen(r, rapor::barEksenEtiketleri(p.tavan), p.yukseklik, std::move(sutunlar)),
             div(style(Stil().ek("padding-left", 48)), std::move(etiketler)));
}

Node CizgiGrafik(Ctx& c, const CizgiGrafikProps& p) {
  const Renkler& r = useRenkler(c);
  if (p.noktalar.empty()) return bosMetin(r, p.bosMetin, p.yukseklik);
  double enBuyuk = 0;
  for (const auto& n : p.noktalar) enBuyuk = std::max(enBuyuk, n.deger);
  const auto e = rapor::cizgiEkseni(enBuyuk);
  // x in percent of the card's width (each point in the middle of its
  // column, under its label; a single point in the middle), y in px: circles stay round at
  // any width, which a stretched viewBox would not give.
  const double H = p.yukseklik, n = static_cast<double>(p.noktalar.size());
  auto x = [&](size_t i) { return 100.0 * (static_cast<double>(i) + 0.5) / n; };
  auto y = [&](double v) { return H - std::clamp(v / e.ust, 0.0, 1.0) * H; };
  auto yuzde = [](double v) { return sayi(v) + "%"; };
  Node svg = el("svg", cls("cizgi-grafik-svg"), attr("width", "100%"), attr("height", sayi(H)),
                style(Stil().ek("display", "block").ek("overflow", "visible")));
  for (size_t i = 1; i < p.noktalar.size(); ++i)
    svg.cocukEkle(el("line", attr("x1", yuzde(x(i - 1))), attr("y1", sayi(y(p.noktalar[i - 1].deger))),
                     attr("x2", yuzde(x(i))), attr("y2", sayi(y(p.noktalar[i].deger))), attr("stroke", std::string(r.aksan)),
                     attr("stroke-width", "2")));
  Node etiketler = div(cls("grafik-etiketler"), style(Stil().ek("display", "flex").ek("color", r.metinSoluk).ek("font-size", 11)));
  for (size_t i = 0; i < p.noktalar.size(); ++i) {
    const auto& k = p.noktalar[i];
    // A column per point: hovering it shows the dashed guide, the bigger dot
    // and the label with the value (app.css).
    const double gen = 100 / n, sol = x(i) - gen / 2;
    svg.cocukEkle(el("g", cls("cizgi-sutun"),
                     el("rect", attr("x", yuzde(sol)), attr("y", "0"), attr("width", yuzde(gen)), attr("height", sayi(H)),
                        attr("fill", "transparent")),
                     el("line", cls("cizgi-kilavuz"), attr("x1", yuzde(x(i))), attr("x2", yuzde(x(i))), attr("y1", "0"),
                        attr("y2", sayi(H)), attr("stroke", std::string(r.metinSoluk)), attr("stroke-dasharray", "4 4")),
                     el("circle", cls("cizgi-nokta"), attr("cx", yuzde(x(i))), attr("cy", sayi(y(k.deger))), attr("r", "3"),
                        attr("fill", std::string(r.aksan))),
                     el("title", k.etiket + ": " + rapor::liraMetni(k.deger))));
    etiketler.cocukEkle(span(style(Stil().ek("flex", "1").ek("text-align", "center").ek("white-space", "nowrap")), k.etiket));
  }
  return div(cls("cizgi-grafik"), eksen(r, e.etiketler, H, std::move(svg)),
             div(style(Stil().ek("padding-left", 48)), std::move(etiketler)));
}

Node DegisimRozeti(Ctx& c, const DegisimRozetiProps& p) {
  const Renkler& r = useRenkler(c);
  const std::string yon = rapor::degisimYonu(p.degisim, p.mod);
  const std::string_view zemin = yon == "iyi" ? r.yesilZemin : yon == "kotu" ? r.kirmiziZemin : r.panel;
  const std::string_view yazi = yon == "iyi" ? r.yesilMetin : yon == "kotu" ? r.kirmiziYazi : r.metinPanel;
  return span(cls("degisim-rozeti"), attr("data-yon", yon),
              style(Stil()
                        .ek("display", "inline-block")
                        .ek("padding", "2px 8px")
                        .ek("border-radius", Yaricap.xs)
                        .ek("white-space", "nowrap")
                        .ek("background", zemin)
                        .ek("color", yazi)
                        .yazi(Yazi.ipucu)),
              rapor::degisimMetni(p.degisim));
}

Node Kpi(Ctx& c, const KpiProps& p) {
  const Renkler& r = useRenkler(c);
  auto acik = c.useState(false);
  Node baslik = div(style(Stil().ek("display", "flex").ek("align-items", "center").ek("gap", 6).ek("color", r.metinSoluk).yazi(Yazi.yardimci)),
                    span(p.etiket));
  if (!p.ipucu.empty()) {
    Node b = button(cls("kpi-bilgi"), type("button"), ariaLabel("Bilgi"), attr("aria-expanded", *acik ? "true" : "false"),
                    style(Stil()
                              .ek("width", 20)
                              .ek("height", 20)
                              .ek("padding", 0)
                              .ek("border-radius", "50%")
                              .ek("border", kit::kenarlik(r.kenarGuclu))
                              .ek("background", "transparent")
                              .ek("color", r.metinSoluk)
                              .ek("font-size", 12)
                              .ek("line-height", "18px")
                              .ek("cursor", "pointer")),
                    "i");
    b.isleyiciEkle("click", [acik](const Olay&) { acik.set(!*acik); });
    baslik.cocukEkle(std::move(b));
  }
  return div(cls("kpi"), style(Stil().ek("min-width", 110).ek("flex", "1 1 110px").ek("display", "flex").ek("flex-direction", "column").ek("gap", 4)),
             std::move(baslik),
             *acik && !p.ipucu.empty()
                 ? div(cls("kpi-ipucu"), style(Stil().ek("color", r.metinSoluk).ek("font-size", 12)), p.ipucu)
                 : bos(),
             div(cls("kpi-deger"), style(Stil().ek("color", r.metin).yazi(Yazi.tutar)), p.deger),
             p.degisim ? bilesen(DegisimRozeti, DegisimRozetiProps{.degisim = p.degisim}) : bos());
}

Node KpiSerit(Ctx& c, const KpiSeritProps& p) {
  const Renkler& r = useRenkler(c);
  Node n = div(cls("kpi-serit"), style(Stil()
                                           .ek("display", "flex")
                                           .ek("flex-wrap", "wrap")
                                           .ek("gap", Bosluk.lg)
                                           .ek("padding", Bosluk.lg)
                                           .ek("border-radius", Yaricap.md)
                                           .ek("background", p.yumusak ? r.panel : r.yuzey)
                                           .ekIf(!p.yumusak, "border", kit::kenarlik(r.kenar))));
  for (const auto& k : p.kpiler) n.cocukEkle(bilesen(Kpi, k).anahtar(k.etiket));
  return n;
}

Node DokumSatir(Ctx& c, const DokumSatirProps& p) {
  const Renkler& r = useRenkler(c);
  return div(cls("dokum-satir"), style(Stil()
                                           .ek("display", "flex")
                                           .ek("justify-content", "space-between")
                                           .ek("gap", 12)
                                           .ek("padding", "6px 0")
                                           .ekIf(p.vurgu, "border-top", kit::kenarlik(r.kenar))
                                           .yazi(p.vurgu ? Yazi.govdeGuclu : Yazi.govde)),
             span(style(Stil().ek("color", r.metin)), p.etiket),
             span(style(Stil().ek("color", p.eksi ? r.kirmiziYazi : r.metin).ek("white-space", "nowrap")), p.deger));
}

Node RaporKarti(Ctx& c, const RaporKartiProps& p) {
  const Renkler& r = useRenkler(c);
  auto& nav = useYonlendirici(c);
  Node bas = div(style(Stil().ek("display", "flex").ek("align-items", "baseline").ek("gap", 8).ek("margin-bottom", 10)),
                 h3(style(Stil().ek("margin", 0).ek("color", r.metin).yazi(Yazi.onemli)), p.baslik));
  if (!p.not_.empty()) bas.cocukEkle(span(style(Stil().ek("color", r.metinSoluk).ek("font-size", 12)), p.not_));
  if (!p.link.empty()) {
    Node l = button(cls("rapor-karti-link"), type("button"),
                    style(Stil()
                              .ek("margin-left", "auto")
                              .ek("background", "none")
                              .ek("border", "none")
                              .ek("padding", "4px 0")
                              .ek("color", r.aksanYazi)
                              .ek("cursor", "pointer")
                              .yazi(Yazi.yardimci)),
                    p.link);
    const std::string rota = p.linkRota;
    l.isleyiciEkle("click", [&nav, rota](const Olay&) { nav.push(rota); });
    bas.cocukEkle(std::move(l));
  }
  return section(cls("rapor-karti"), style(Stil()
                                               .ek("background", r.yuzey)
                                               .ek("border", kit::kenarlik(r.kenar))
                                               .ek("border-radius", Yaricap.md)
                                               .ek("padding", Bosluk.lg)
                                               .ek("min-width", 0)
                                               .ek("box-sizing", "border-box")),
                 std::move(bas), p.cocuk);
}

}  // namespace tabvela::ui::grafik
