#include "app/screens/geri_bildirim/geri_bildirim_tetik.h"

#include <cstdio>
#include <exception>
#include <memory>

#include "app/screens/geri_bildirim/geri_bildirim_gonder.h"
#include "app/screens/geri_bildirim/yakalama.h"
#include "app/ui/dongu.h"
#include "app/ui/kit/ikon.h"
#include "app/ui/ortam.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::screens::geri_bildirim {
namespace {

using namespace ui;

constexpr const char* KIRMIZI = "#ff2d2d";
constexpr const char* ZEMIN = "#0b0b0b";
constexpr const char* AKSAN = "#4f8cff";

enum class Asama { kapali, aliniyor, isaretleme };

struct Gorsel {
  Resim resim;
  bool ekran = false;  // the screenshot (PNG); photos go as JPEG
  std::vector<Cizgi> cizgiler;
  bool operator==(const Gorsel&) const = default;
};

struct Durumu {
  Asama asama = Asama::kapali;
  std::vector<Gorsel> gorseller;
  std::size_t aktif = 0;
  std::string not_;
  bool gonderiliyor = false, gonderildi = false;
  std::string hata;
  bool operator==(const Durumu&) const = default;
};

std::string sayi(double d) {
  char b[32];
  std::snprintf(b, sizeof b, "%.1f", d);
  return b;
}

// The strokes over the picture in its own pixels; the stroke keeps 4 screen
// pixels whatever the scale, and a single point is a dot of radius 2.4.
Node cizim(const Gorsel& g, IsleyiciFn ciz) {
  const std::string W = std::to_string(g.resim.w), H = std::to_string(g.resim.h);
  // Lower-case names: the page's HTML parser gives SVG attributes their case.
  Node svg = el("svg", cls("gb-cizim"), attr("viewbox", "0 0 " + W + " " + H),
                attr("preserveaspectratio", "xMidYMid meet"),
                style("position:absolute;inset:0;width:100%;height:100%;touch-action:none;cursor:crosshair"),
                el("image", attr("href", g.resim.veri), attr("width", W), attr("height", H)));
  for (const auto& c : g.cizgiler) {
    if (c.empty()) continue;
    std::string d = "M" + sayi(c[0].x) + " " + sayi(c[0].y);
    for (std::size_t i = 1; i < c.size(); ++i) d += "L" + sayi(c[i].x) + " " + sayi(c[i].y);
    if (c.size() == 1) d += "h0";
    svg.cocukEkle(el("path", attr("d", d), attr("fill", "none"), attr("stroke", KIRMIZI),
                     attr("stroke-width", c.size() == 1 ? "4.8" : "4"), attr("stroke-linecap", "round"),
                     attr("stroke-linejoin", "round"), attr("vector-effect", "non-scaling-stroke")));
  }
  svg.isleyiciEkle("ciz", std::move(ciz));
  return svg;
}

std::string resimTuru(const std::string& t) {
  for (const char* izinli : {"image/png", "image/jpeg", "image/webp", "image/gif", "image/heic", "image/heif"})
    if (t == izinli) return t;
  return "image/jpeg";
}

std::string hataMetni(std::exception_ptr e) {
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& x) {
    return x.what();
  } catch (...) {
    return "Gönderilemedi.";
  }
}

// A plain function, not a lambda: the coroutine outlives the timer that starts it.
Soz<> yakala(Durum<Durumu> d) {
  if (d->asama != Asama::kapali) co_return;  // one capture at a time
  d.set(Durumu{.asama = Asama::aliniyor});
  const std::optional<Resim> r = co_await ekranYakala();
  d.guncelle([&](Durumu x) {
    x.asama = Asama::isaretleme;
    if (r) x.gorseller.insert(x.gorseller.begin(), Gorsel{.resim = *r, .ekran = true});
    return x;
  });
}

}  // namespace

Node GeriBildirimTetik(Ctx& c, const GeriBildirimTetikProps& p) {
  auto d = c.useState(Durumu{});
  auto& iki = c.useRef<IkiParmak>();
  auto& zamanlayici = c.useRef<ZamanlayiciNo>(0);
  const Ortam& ortam = useOrtam(c);
  const std::string ekran = useUstRota(c).yol;
  c.useEffect([zp = &zamanlayici] {
    return [zp] {
      if (zp->current) clearTimer(zp->current);
    };
  });

  auto* ikip = &iki;
  auto* zp = &zamanlayici;
  Node dokunma = div(attr("data-dokunma", ""), bayrak("hidden", true));
  dokunma.isleyiciEkle("dokun", isleyiciYap([ikip, zp, d](const Olay& o) {
    switch (ikip->current.dokunma(o.asama, o.sayi, o.x, o.y)) {
      case IkiParmak::Karar::baslat:
        if (zp->current) clearTimer(zp->current);
        zp->current = setTimeout(550, [zp, d] {
          zp->current = 0;
          yakala(d).sonra([](const Soz<>&) {});
        });
        break;
      case IkiParmak::Karar::iptal:
        if (zp->current) clearTimer(zp->current);
        zp->current = 0;
        break;
      case IkiParmak::Karar::yok:
        break;
    }
  }));

  if (d->asama == Asama::kapali) return dokunma;
  if (d->asama == Asama::aliniyor)
    return parca(std::move(dokunma),
                 div(cls("gb-aliniyor"), attr("data-yakalama-disi", ""),
                     style("position:fixed;inset:0;z-index:200;display:flex;align-items:center;justify-content:center;"
                           "background:rgba(0,0,0,0.35);color:#fff;font-size:18px"),
                     "Ekran alınıyor…"));

  const Durumu& s = *d;
  const std::size_t n = s.gorseller.size();
  const std::size_t aktif = s.aktif < n ? s.aktif : 0;

  // Thumbnails, only with more than one picture.
  Node kucukler = bos();
  if (n > 1) {
    std::vector<Node> l;
    for (std::size_t i = 0; i < n; ++i) {
      l.push_back(div(
          cls(i == aktif ? "gb-kucuk aktif" : "gb-kucuk"),
          style(std::string("position:relative;width:46px;height:58px;flex:none;border-radius:6px;overflow:hidden;border:2px solid ") +
                (i == aktif ? AKSAN : "transparent")),
          button(type("button"), cls("gb-kucuk-sec"), ariaLabel(i == 0 ? "ekran" : std::to_string(i + 1)),
                 style("width:100%;height:100%;padding:0;border:none;background:#222"),
                 onClick([d, i] { d.guncelle([i](Durumu x) { x.aktif = i; return x; }); }),
                 img(attr("src", s.gorseller[i].resim.veri), attr("alt", ""), style("width:100%;height:100%;object-fit:cover"))),
          span(style("position:absolute;left:2px;bottom:1px;font-size:10px;color:#fff;text-shadow:0 0 2px #000"),
               i == 0 ? std::string("ekran") : std::to_string(i + 1)),
          button(type("button"), cls("gb-kucuk-sil"), ariaLabel("Kaldır"),
                 style("position:absolute;top:0;right:0;width:18px;height:18px;padding:0;border:none;border-radius:9px;"
                       "background:rgba(0,0,0,0.7);color:#fff;font-size:12px;line-height:18px"),
                 onClick([d, i] {
                   d.guncelle([i](Durumu x) {
                     if (i >= x.gorseller.size()) return x;
                     const bool aktifti = x.aktif == i;
                     x.gorseller.erase(x.gorseller.begin() + static_cast<std::ptrdiff_t>(i));
                     if (aktifti) x.aktif = 0;
                     else if (x.aktif > i) --x.aktif;
                     return x;
                   });
                 }),
                 "×")));
    }
    kucukler = div(cls("gb-kucukler"), style("display:flex;gap:6px;padding:6px 8px;overflow-x:auto"), std::move(l));
  }

  Node cizimAlani = n == 0 ? bos()
                           : cizim(s.gorseller[aktif], isleyiciYap([d, aktif](const Olay& o) {
                               const std::vector<Nokta> yeni = noktalarCoz(o.deger);
                               d.guncelle([&](Durumu x) {
                                 if (aktif >= x.gorseller.size()) return x;
                                 auto& cz = x.gorseller[aktif].cizgiler;
                                 if (o.asama == "basla" || cz.empty()) cz.emplace_back();
                                 cz.back().insert(cz.back().end(), yeni.begin(), yeni.end());
                                 return x;
                               });
                             }));

  auto fotoEkle = [d](const Olay& o) -> Soz<> {
    if (o.dosyalar.empty()) co_return;
    const auto& f = o.dosyalar.front();
    try {
      Resim r = co_await resimAc(f.icerik, resimTuru(f.tur));
      d.guncelle([&](Durumu x) {
        x.gorseller.push_back(Gorsel{.resim = std::move(r)});
        x.aktif = x.gorseller.size() - 1;
        return x;
      });
    } catch (...) {
      const std::string m = hataMetni(std::current_exception());
      d.guncelle([&](Durumu x) { x.hata = m; return x; });
    }
  };
  auto cizgileriDegistir = [d, aktif](bool hepsi) {
    d.guncelle([=](Durumu x) {
      if (aktif >= x.gorseller.size()) return x;
      auto& cz = x.gorseller[aktif].cizgiler;
      if (hepsi) cz.clear();
      else if (!cz.empty()) cz.pop_back();
      return x;
    });
  };

  const bool isletmeYok = p.isletmeId.empty();
  GeriBildirim taslak{.businessId = p.isletmeId, .userId = p.userId, .not_ = s.not_, .ekran = ekran, .gorselDataUrls = {},
                      .cihaz = {.ua = ortam.ua, .w = ortam.genislik, .h = ortam.yukseklik, .dpr = ortam.pikselOrani}};
  auto gonder = [d, taslak, ortam]() -> Soz<> {
    if (d->gonderiliyor || taslak.businessId.empty()) co_return;
    d.guncelle([](Durumu x) { x.gonderiliyor = true; x.hata.clear(); return x; });
    try {
      GeriBildirim g = taslak;
      g.not_ = d->not_;
      const std::vector<Gorsel> gorseller = d->gorseller;
      for (const auto& gr : gorseller) {
        const DuzlestirmePlani pl = duzlestirmePlani(gr.resim, gr.ekran, ortam.pikselOrani, ortam.genislik, ortam.yukseklik);
        g.gorselDataUrls.push_back(co_await duzlestir(gr.resim, gr.cizgiler, pl));
      }
      co_await geriBildirimGonder(std::move(g));
      d.guncelle([](Durumu x) { x.gonderiliyor = false; x.gonderildi = true; return x; });
      setTimeout(1100, [d] { d.set(Durumu{}); });
    } catch (...) {
      const std::string m = hataMetni(std::current_exception());
      d.guncelle([&](Durumu x) { x.gonderiliyor = false; x.hata = m; return x; });
    }
  };

  const std::string dugme = "min-height:44px;padding:0 14px;border-radius:8px;border:1px solid #444;background:#1d1d22;"
                            "color:#fff;font:inherit;font-size:15px";
  std::string gonderEtiket = s.gonderiliyor ? "…" : (n > 1 ? "Gönder (" + std::to_string(n) + ")" : "Gönder");
  Node katman = div(
      cls("gb-katman"), attr("data-yakalama-disi", ""), attr("data-geri-bildirim", ""),
      style(std::string("position:fixed;inset:0;z-index:200;display:flex;flex-direction:column;background:") + ZEMIN +
            ";color:#fff;padding:env(safe-area-inset-top) env(safe-area-inset-right) env(safe-area-inset-bottom) "
            "env(safe-area-inset-left)"),
      div(cls("gb-bant"), style("padding:8px 12px;background:#b71c1c;font-size:13px;text-align:center"),
          "İşaretle · ", kit::metinIkonu("KameraIkon", 14), "/", kit::metinIkonu("GorselIkon", 14),
          " ile foto EKLE (asıl ekran korunur) · not yaz → Gönder"),
      std::move(kucukler),
      div(cls("gb-alan"), style(std::string("position:relative;flex:1;min-height:0;background:") + ZEMIN),
          std::move(cizimAlani)),
      div(cls("gb-araclar"), style("display:flex;gap:8px;flex-wrap:wrap;padding:8px"),
          button(type("button"), style(dugme), attr("data-dosya-kamera", "environment"), onDosya("image/*", fotoEkle), kit::metinIkonu("KameraIkon", 16), "Çek"),
          button(type("button"), style(dugme), onDosya("image/*", fotoEkle), kit::metinIkonu("GorselIkon", 16), "Yükle"),
          button(type("button"), style(dugme), onClick([cizgileriDegistir] { cizgileriDegistir(false); }), "Geri al"),
          button(type("button"), style(dugme), onClick([cizgileriDegistir] { cizgileriDegistir(true); }), "Temizle")),
      div(style("padding:0 8px"),
          textarea(cls("gb-not"), attr("rows", "2"), placeholder("Kısa not (ne bekliyordun, ne oldu?) — opsiyonel"),
                   style("width:100%;box-sizing:border-box;font:inherit;font-size:15px;padding:8px;border-radius:8px;"
                         "background:#17171c;color:#fff;border:1px solid #444"),
                   onInput([d](const Olay& o) { d.guncelle([&](Durumu x) { x.not_ = o.deger; return x; }); }), s.not_)),
      isletmeYok ? ui::p(cls("gb-hata"), style("color:#ff6b6b;margin:6px 8px 0"), "İşletme seçili değil — gönderilemiyor.")
                 : bos(),
      !s.hata.empty() ? ui::p(cls("gb-hata"), style("color:#ff6b6b;margin:6px 8px 0"), s.hata) : bos(),
      s.gonderildi ? ui::p(cls("gb-tamam"), style("color:#4caf50;margin:6px 8px 0"), "✓ Geri bildirim gönderildi") : bos(),
      div(cls("gb-alt"), style("display:flex;gap:8px;padding:8px"),
          button(type("button"), cls("gb-iptal"), style(dugme + ";flex:1"), onClick([d] { d.set(Durumu{}); }), "İptal"),
          button(type("button"), cls("gb-gonder"), bayrak("disabled", s.gonderiliyor || isletmeYok),
                 style(dugme + ";flex:1;background:#c62828;border-color:#c62828"), onClick(gonder), gonderEtiket)));
  return parca(std::move(dokunma), std::move(katman));
}

}  // namespace tabvela::screens::geri_bildirim
