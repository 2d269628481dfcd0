/*
 * Places a floating panel next to the box of the control that was clicked. A click event becomes a
 * Kutu, useAcilir keeps that box and an open flag as state, and the caller renders AcilirPanel
 * with the box while the flag is set. The panel renders hidden once to learn its content's height,
 * then panelYeri turns that height, the box and the window size into a position.
 */
#include "app/ui/secici/acilir.h"

#include <algorithm>
#include <cmath>

#include "app/ui/kkit/stil.h"
#include "app/ui/ortam.h"
#include "app/ui/tema/tema.h"

namespace tabvela::ui::secici {

namespace {
constexpr double KENAR = 8, ARA = 6;
}

Kutu olayKutusu(const Olay& o) { return {o.x, o.y, o.genislik, o.yukseklik}; }

PanelYeri panelYeri(const Kutu& k, double W, double H, double icerik, double enAzGenislik, double enCokYukseklik,
                    bool tamGenislik) {
  PanelYeri p{};
  p.genislik = std::min(W - 2 * KENAR, std::max(enAzGenislik, tamGenislik ? k.w : enAzGenislik));
  p.sol = std::clamp(k.x, KENAR, std::max(KENAR, W - p.genislik - KENAR));
  // Room below and above the trigger. With H = 800 and a trigger at y = 700, 36 high, alt is 50
  // and ust is 686, so content 300 high opens upwards with its top at 700 - 6 - 300 = 394.
  const double alt = H - (k.y + k.h) - ARA - KENAR, ust = k.y - ARA - KENAR;
  const double istenen = std::min(enCokYukseklik, icerik);
  p.yukari = istenen > alt && ust > alt;
  // If the chosen side has less than 120, the height stays 120 and the clamp below moves the panel
  // back into the window, over the trigger if need be.
  p.yukseklik = std::max(120.0, std::min(istenen, p.yukari ? ust : alt));
  const double top = p.yukari ? k.y - ARA - p.yukseklik : k.y + k.h + ARA;
  p.ust = std::clamp(top, KENAR, std::max(KENAR, H - p.yukseklik - KENAR));
  return p;
}

Isleyici Acilir::tetikRef() const {
  auto f = ac;
  return onClick([f](const Olay& o) { f(olayKutusu(o)); });
}

Acilir useAcilir(Ctx& c) {
  auto kutu = c.useState<std::optional<Kutu>>(std::nullopt);
  auto acik = c.useState(false);
  return {.kutu = *kutu,
          .acik = *acik,
          .ac = [kutu, acik](Kutu k) {
            kutu.set(k);
            acik.set(true);
          },
          .kapat = [acik] { acik.set(false); }};
}

Node AcilirPanel(Ctx& c, const AcilirPanelProps& p) {
  const Ortam& o = useOrtam(c);
  const tema::Renkler& r = tema::useRenkler(c);
  auto olculen = c.useState<double>(-1);
  // Any change of the window size closes the panel: its anchor has moved.
  auto& ilkBoyut = c.useRef<std::optional<std::pair<int, int>>>();
  auto kapat = p.onKapat;
  c.useEffect(
      [&ilkBoyut, kapat, w = o.genislik, h = o.yukseklik] {
        // The first run finds no stored size and only records one, so mounting never closes the
        // panel.
        if (ilkBoyut.current && *ilkBoyut.current != std::make_pair(w, h) && kapat) kapat();
        ilkBoyut.current = std::make_pair(w, h);
      },
      o.genislik, o.yukseklik);

  const Kutu k = p.kutu.value_or(Kutu{});
  std::string s = "position:fixed;z-index:301;box-sizing:border-box;overflow-y:auto;background:" +
                  std::string(r.yuzey) + ";color:" + std::string(r.metin) + ";border:1px solid " +
                  std::string(r.kenar) + ";border-radius:12px;box-shadow:" + std::string(tema::golge.modal) + ";";
  bool yukari = false;
  // -1 means not measured yet. visibility:hidden still lays the content out, which gives onOlcu a
  // height to report.
  if (*olculen < 0) {
    s += "visibility:hidden;left:0;top:0;width:" + kkit::px(std::max(p.enAzGenislik, k.w)) + ";";
  } else {
    const PanelYeri y = panelYeri(k, o.genislik, o.yukseklik, *olculen, p.enAzGenislik, p.enCokYukseklik, p.tamGenislik);
    yukari = y.yukari;
    s += "left:" + kkit::px(y.sol) + ";top:" + kkit::px(y.ust) + ";width:" + kkit::px(y.genislik) +
         ";height:" + kkit::px(y.yukseklik) + ";";
  }
  return div(cls("acilir-katman"), style("position:fixed;inset:0;z-index:300;"),
             div(cls("acilir-perde"), style("position:absolute;inset:0;background:transparent;"),
                 onClick([kapat] { if (kapat) kapat(); })),
             div(cls("acilir-panel"), attr("data-yon", yukari ? "yukari" : "asagi"), style(s),
                 div(cls("acilir-icerik"), onOlcu([olculen](const Olay& e) {
                       if (std::abs(e.yukseklik - *olculen) > 1) olculen.set(e.yukseklik);
                     }),
                     p.icerik)));
}

}  // namespace tabvela::ui::secici
