/*
 * Draws the split panel from the state and bill figures it is given. BolmePaneli prices the choice
 * once with bolmeSonucu and passes the result to the body of the current mode. The bodies don't
 * alter the state in place: a tap copies it, changes the copy and hands that to onDegis, and the
 * new choice shows when the panel is drawn again with it.
 */
#include "app/screens/odeme/bolme_paneli.h"

#include <algorithm>

#include "app/base/para.h"
#include "app/base/tahsilat/bolme.h"
#include "app/screens/odeme/parcalar.h"
#include "app/ui/eleman.h"
#include "app/ui/kit/stil.h"

namespace tabvela::screens::odeme {

using namespace ui;
using base::formatKurus;
using kit::Stil;

namespace {

// The sign is written apart from the amount, so formatKurus gets a value without one. Zero would
// read as "+", and the option rows leave the price out in that case.
std::string isaretli(int64_t k) { return (k < 0 ? "−" : "+") + formatKurus(k < 0 ? -k : k); }

Node Sira(Node icerik) {
  return div(style(Stil().ek("display", "flex").ek("flex-wrap", "wrap").ek("gap", 6).ek("align-items", "center")),
             std::move(icerik));
}

// A line without an entry in adetler counts as 0 chosen, so an empty map is an empty choice.
Node Kalemler(const tema::Renkler& r, const BolmePaneliProps& p, const BolmeSonucu& s, bool odenenlerAcik,
              ui::Islev<void()> odenenlerDegis) {
  const auto& d = p.durum;
  Node liste = div(cls("bolme-kalemler"), style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 6)));
  if (p.girdi.fis.empty()) liste.cocukEkle(ui::p("Kalem yok."));
  for (const auto& f : p.girdi.fis) {
    const auto a = d.adetler.find(f.anahtar);
    const double secilen = a == d.adetler.end() ? 0 : a->second;
    // Sets the chosen count of one line. The clamp lets the buttons step by 1 without checks of
    // their own: on a line of 2.5, plus from 2 asks for 3 and gets 2.5, and minus from 0.5 ends at
    // 0. Reaching 0 erases the key, so the map holds just the lines that are chosen.
    auto ayarla = [durum = d, on = p.onDegis, anahtar = f.anahtar, adet = f.adet](double v) {
      BolmeDurumu y = durum;
      v = std::clamp(v, 0.0, adet);
      if (v > 0) y.adetler[anahtar] = v;
      else y.adetler.erase(anahtar);
      on(y);
    };
    Node secenekler = parca();
    for (const auto& o : f.secenekler)
      secenekler.cocukEkle(div(Ipucu(r, o.ad + (o.fiyat != 0 ? " " + isaretli(o.fiyat) : ""))));
    for (const auto& b : f.bilesenler) secenekler.cocukEkle(div(Ipucu(r, b)));
    const bool secili = secilen > 0;
    // Tapping the row takes the line's full count or, if some of it is already chosen, drops it
    // entirely. The button is disabled on a complimentary line, which has nothing to pay.
    Node satir = div(cls("bolme-kalem"), attr("data-kalem", f.anahtar),
                     style(Stil().ek("display", "flex").ek("align-items", "center").ek("gap", 8)
                               .ek("border", kit::kenarlik(secili ? r.aksanSecili : r.kenar)).ek("border-radius", 10)
                               .ek("padding", "8px 10px").ek("background", secili ? r.aksanZemin : r.yuzey)),
                     button(type("button"), attr("data-bolme-kalem", f.anahtar), bayrak("disabled", f.ikram),
                            onClick([ayarla, secili, adet = f.adet] { ayarla(secili ? 0 : adet); }),
                            style(Stil().ek("all", "unset").ek("box-sizing", "border-box").ek("flex", "1")
                                      .ek("min-width", "0").ek("min-height", tema::DOKUNMA_MIN).ek("display", "flex")
                                      .ek("flex-direction", "column").ek("justify-content", "center")
                                      .ek("cursor", f.ikram ? "default" : "pointer")
                                      .ek("color", f.ikram ? r.metinSoluk : r.metin)),
                            div(strong(adetMetni(f.adet) + "× " + f.ad + (f.ikram ? "  (İKRAM)" : "")),
                                span(style(Stil().ek("float", "right")), formatKurus(base::yuvarla(
                                                                             static_cast<double>(f.birimFiyat) * f.adet)))),
                            std::move(secenekler)));
    // Counts can be stepped on lines above 1; a line of 1 or less is taken whole with the row's
    // button.
    if (f.adet > 1 && !f.ikram)
      satir.cocukEkle(Sira(parca(Cip(r, "−", false, [ayarla, secilen] { ayarla(secilen - 1); }, "eksi-" + f.anahtar),
                                 span(adetMetni(secilen) + "/" + adetMetni(f.adet)),
                                 Cip(r, "+", false, [ayarla, secilen] { ayarla(secilen + 1); }, "arti-" + f.anahtar))));
    liste.cocukEkle(std::move(satir));
  }
  Node odenmis = bos();
  if (!p.odenmis.empty()) {
    // Adds up quantities, not rows: paid lines of 2 and 1 show as 3.
    double birim = 0;
    for (const auto& f : p.odenmis) birim += f.adet;
    Node ic = parca();
    // The rows are built just while the list is open; the chip with the total stays visible either
    // way, so it can be opened again.
    if (odenenlerAcik)
      for (const auto& f : p.odenmis) ic.cocukEkle(Satir(r, adetMetni(f.adet) + "× " + f.ad, "ödendi"));
    odenmis = div(cls("bolme-odenenler"),
                  Cip(r, "Ödenenler (" + adetMetni(birim) + ")" + (odenenlerAcik ? " ▾" : " ▸"), false,
                      std::move(odenenlerDegis), "odenenler"),
                  std::move(ic));
  }
  return parca(Ipucu(r, "Ödenecek kalemleri seç; iskonto oranı otomatik yansır."), std::move(liste),
               Satir(r, "Seçili tutar", formatKurus(s.tutar), true), std::move(odenmis));
}

Node Kisiler(const tema::Renkler& r, const BolmePaneliProps& p, const BolmeSonucu& s) {
  const auto& d = p.durum;
  // The shares already taken are the difference: 4 persons with 3 shares left means that person 1
  // has paid, and the list ticks persons from the top.
  const int64_t odenen = d.kisi - d.kalanPay;
  // Both buttons go through kisiDegistir, so changing the count after a payment starts the shares
  // over on what is still owed.
  auto kisi = [durum = d, on = p.onDegis](int64_t n) { on(kisiDegistir(durum, n)); };
  Node liste = div(cls("bolme-kisiler"), style(Stil().ek("display", "flex").ek("flex-direction", "column")));
  // The last person's row takes what the other open shares leave, so the rows add up to the rest:
  // 10000 for three shows 3333, 3333 and 10000 - 2 × 3333 = 3334.
  for (int64_t i = 1; i <= d.kisi; ++i)
    liste.cocukEkle(i <= odenen ? Satir(r, "✓ Kişi " + std::to_string(i), "ödendi")
                                : Satir(r, "Kişi " + std::to_string(i), formatKurus(i == d.kisi ? p.girdi.kalan - s.tutar * (d.kalanPay - 1) : s.tutar)));
  return parca(Ipucu(r, "Kişi sayısını seç, her ödemede bir pay tahsil et."),
               Sira(parca(Cip(r, "−", false, [kisi, n = d.kisi] { kisi(n - 1); }, "kisi-eksi", d.kisi <= 1),
                          strong(attr("data-kisi", std::to_string(d.kisi)), std::to_string(d.kisi) + " kişi"),
                          Cip(r, "+", false, [kisi, n = d.kisi] { kisi(n + 1); }, "kisi-arti"))),
               Satir(r, "Kişi başı " + formatKurus(s.tutar) +
                            (odenen > 0 ? "  ·  " + std::to_string(d.kalanPay) + " pay kaldı" : ""), "", true),
               std::move(liste));
}

Node Koltuklar(const tema::Renkler& r, const BolmePaneliProps& p, const BolmeSonucu& s) {
  const auto& d = p.durum;
  // The same call with the same arguments as in bolmeSonucu, so the price on a chip agrees with
  // the amount asked when it is chosen.
  const auto paylar = tahsilat::koltukPaylari(p.girdi.kalanKalemler, d.odenenKoltuklar, p.girdi.net, p.girdi.brut,
                                               p.girdi.kalan);
  Node cipler = div(style(Stil().ek("display", "flex").ek("flex-wrap", "wrap").ek("gap", 6)));
  // Counts the open seats for the "son pay" note, which appears when one is left out of several; a
  // bill with a single seat gets no such note.
  size_t odenmemis = 0;
  for (const auto& k : paylar) odenmemis += k.odendi ? 0 : 1;
  for (const auto& k : paylar) {
    const bool secili = d.koltuk == k.koltuk;
    const std::string n = std::to_string(k.koltuk);
    cipler.cocukEkle(Cip(r, k.odendi ? "✓ Koltuk " + n + " · ödendi" : "Koltuk " + n + " · " + formatKurus(k.pay), secili,
                         [durum = d, on = p.onDegis, k, secili] {
                           BolmeDurumu y = durum;
                           // Tapping the chosen seat again clears the choice, which brings the
                           // panel's amount back to 0.
                           y.koltuk = secili ? std::nullopt : std::optional<int64_t>(k.koltuk);
                           on(y);
                         },
                         "koltuk-" + n, k.odendi));
  }
  Node secilen = bos();
  if (d.koltuk)
    secilen = Satir(r, "Koltuk " + std::to_string(*d.koltuk) + " payı " + formatKurus(s.tutar) +
                           (odenmemis == 1 && paylar.size() > 1 ? "  ·  son pay (kalanın tamamı)" : ""), "", true);
  return parca(Ipucu(r, "Kimin hesabı ödenecek? Ortak kalemler " + std::to_string(paylar.size()) +
                            " kişiye eşit bölünür."),
               std::move(cipler), std::move(secilen));
}

}  // namespace

Node BolmePaneli(Ctx& c, const BolmePaneliProps& p) {
  const auto& r = tema::useRenkler(c);
  // The one thing the panel remembers itself: whether the paid lines are unfolded. It is a matter
  // of display, so it stays out of BolmeDurumu.
  auto odenenlerAcik = c.useState(true);
  const auto s = bolmeSonucu(p.durum, p.girdi);
  // Changes the mode alone, so chosen lines, person count and seat survive a look at another mode.
  auto mod = [durum = p.durum, on = p.onDegis](BolmeModu m) {
    BolmeDurumu y = durum;
    y.mod = m;
    on(y);
  };
  Node modlar = Sira(parca(Cip(r, "Kalemler", p.durum.mod == BolmeModu::kalemler, [mod] { mod(BolmeModu::kalemler); }, "mod-kalemler"),
                           Cip(r, "Kişi", p.durum.mod == BolmeModu::kisi, [mod] { mod(BolmeModu::kisi); }, "mod-kisi")));
  // Judged by the remaining lines, so the chip goes away once no line with a seat is left to pay.
  if (koltukVar(p.girdi.kalanKalemler))
    modlar.cocukEkle(Cip(r, "Koltuk", p.durum.mod == BolmeModu::koltuk, [mod] { mod(BolmeModu::koltuk); }, "mod-koltuk"));
  // Any mode other than persons or seats falls to the line list, the one body that needs the fold
  // state and its toggle.
  Node govde = p.durum.mod == BolmeModu::kisi     ? Kisiler(r, p, s)
               : p.durum.mod == BolmeModu::koltuk ? Koltuklar(r, p, s)
                                                  : Kalemler(r, p, s, *odenenlerAcik,
                                                             [odenenlerAcik] { odenenlerAcik.set(!*odenenlerAcik); });
  return div(cls("bolme-paneli"), attr("data-bolme", "1"),
             style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 8).ek("min-width", "0")),
             std::move(modlar), std::move(govde));
}

}  // namespace tabvela::screens::odeme
