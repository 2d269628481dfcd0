/*
 * Draws one kitchen ticket as a card, along with the press-or-hold button used on it. The card
 * works from a prepared ticket and keeps no state of its own: density, change mark and blink phase
 * come in as properties, and presses go out through callbacks. The head and the step button of
 * each line share the same button component. On the head a press acknowledges and a hold opens the
 * menu; on a line a press moves forward and a hold moves back, unless the ticket is on hold, when
 * a press resumes it.
 */
#include "app/screens/mutfak/kds_bilet.h"

#include <algorithm>
#include <cstdio>

#include "app/base/tarih.h"
#include "app/data/kanal.h"
#include "app/ui/eleman.h"
#include "app/ui/kit/ikon.h"
#include "app/ui/kit/stil.h"
#include "app/ui/kit/uzun_basma.h"
#include "app/ui/tema/tema.h"

namespace tabvela::screens::mutfak {
namespace {

using namespace ui;
namespace m = data::mutfak;

// A missing time gives an empty text, which lets the course line keep its arrows while steps are
// still open. Times are local and padded to two digits, so five past nine reads "09:05".
std::string saat(const std::optional<base::ZamanMs>& t) {
  if (!t) return "";
  const auto y = base::yerelTarih(*t);
  char b[8];
  std::snprintf(b, sizeof b, "%02d:%02d", y.saat, y.dakika);
  return b;
}

// ▶ to start, the bell to call it ready, ✓ once ready.
Node adimIsareti(const std::string& durum, std::string_view renk) {
  // Only the bell needs the colour passed in; the other two signs are text and take the colour of
  // the button around them.
  if (durum == "hazirlaniyor") return kit::ikon("ZilIkon", renk, 22);
  return span(durum == "yeni" ? "▶" : "✓");
}

// A note line: the theme's note icon, then the text.
Node notSatiri(const std::string& metin, std::string_view renk) {
  return div(style("display:flex;gap:6px;align-items:flex-start;margin-top:6px;font-size:13px;overflow-wrap:anywhere"),
             kit::ikon("NotBalonIkon", renk, 14), span(style("min-width:0"), metin));
}

// The separator goes in front of an entry once something has been written, so {"a", "b"} with " ·
// " gives "a · b", a single entry stays bare and an empty list gives an empty text.
std::string birlestir(const std::vector<std::string>& v, const char* ara) {
  std::string o;
  for (const auto& s : v) o += (o.empty() ? "" : ara) + s;
  return o;
}

}  // namespace

// A disabled button is returned before any handler is attached, but the press hook has already run
// by then. Keeping it ahead of that return means the hook is called on each draw, also when the
// button changes between disabled and enabled.
Node BasiliTut(Ctx& c, const BasiliTutProps& p) {
  kit::UzunBasma* bp = kit::useUzunBasma(c);
  // An empty Ozellik stands for no attribute at all, so an enabled button doesn't carry "disabled"
  // and an unlabelled one has no empty aria-label.
  Node n = button(type("button"), cls("kds-dugme"), style(p.stil), p.pasif ? attr("disabled", "") : Ozellik{},
                  p.etiket.empty() ? Ozellik{} : attr("aria-label", p.etiket), p.cocuk);
  if (p.pasif) return n;
  // Either action stays empty when its callback is missing, as with the menu options of the board,
  // which react to a press only.
  kit::Eylem bas, uzun;
  if (p.onPress) bas = [f = p.onPress] { f(); };
  if (p.onLongPress) uzun = [f = p.onLongPress] { f(); };
  kit::uzunBasmaBagla(n, bp, bas, uzun, KDS_UZUN_BASMA_MS);
  return n;
}

Node KdsBileti(Ctx& c, const KdsBiletProps& p) {
  const auto& r = tema::useRenkler(c);
  const auto& b = p.bilet;
  const std::string soluk = std::string(r.metinSoluk);
  // Hold wins over the state: a ticket that is ready but held gets the brown border, not the green
  // one. A state other than ready or in preparation falls through to the neutral border.
  const std::string vurgu = b.beklemede                 ? std::string(r.kahve)
                            : b.durum == "hazir"        ? std::string(r.yesil)
                            : b.durum == "hazirlaniyor" ? std::string(r.mavi)
                                                        : std::string(r.kenarGuclu);

  // Head: what the bill is, who serves it, how long it waits.
  const std::string tip(data::kanalKisaAd(b.tip));
  const std::string garson = b.garson.value_or("—");
  // A count of zero is treated as not entered and shown as a dash.
  const std::string kisi = b.kisiSayisi > 0 ? std::to_string(b.kisiSayisi) : "—";
  Node bilgi;
  // The dense view replaces the captions with icons in two columns and cuts long values with an
  // ellipsis; the normal view spells the captions out and wraps.
  if (p.yogun) {
    const auto hucre = [&](const char* simge, const std::string& deger) {
      return div(style("display:flex;gap:4px;align-items:center;min-width:0;overflow:hidden;white-space:nowrap"),
                 kit::ikon(simge, r.metinSoluk, 14), span(style("overflow:hidden;text-overflow:ellipsis"), deger));
    };
    bilgi = div(style("display:grid;grid-template-columns:1fr 1fr;gap:2px 8px;font-size:13px;color:" + soluk),
                hucre("MasaIkon", b.ad), hucre("KisiIkon", garson), hucre("ListeIkon", tip),
                hucre("KisilerIkon", kisi));
  } else {
    const auto alan = [&](const char* ad, const std::string& deger) {
      return div(style("display:flex;gap:6px;font-size:13px"), span(style("color:" + soluk), ad),
                 span(style("font-weight:600"), deger));
    };
    bilgi = div(style("display:flex;flex-wrap:wrap;gap:2px 12px;margin-top:4px"), alan("Garson", garson),
                alan("Tip", tip), alan("Kişi", kisi));
  }
  // Copied out of the properties, since the press handlers run after this draw has ended.
  auto onay = p.onOnayla;
  auto menu = p.onMenu;
  // The waiting time appears only from 10 minutes on and turns red from 20: at 9 the corner is
  // empty, at 12 it reads "12 dk" in the normal colour, at 20 it is red. The small captions above
  // the name and the time are dropped in the dense view.
  Node bas =
      bilesen(BasiliTut,
              BasiliTutProps{
                  .onPress =
                      [onay] {
                        if (onay) onay();
                      },
                  .onLongPress =
                      [menu] {
                        if (menu) menu();
                      },
                  .stil = kit::Stil()
                              .ek("display", "block")
                              .ek("width", "100%")
                              .ek("text-align", "left")
                              .ek("font", "inherit")
                              .ek("color", r.metin)
                              .ek("background", "transparent")
                              .ek("border", "0")
                              .ek("padding", "0")
                              .ek("cursor", "pointer")
                              .str(),
                  .etiket = b.etiket + " " + b.ad,
                  .cocuk = parca(
                      div(style("display:flex;justify-content:space-between;align-items:baseline;gap:8px"),
                          div(style("min-width:0"), p.yogun ? bos() : small(style("color:" + soluk), b.etiket),
                              div(style("font-size:20px;font-weight:700;overflow-wrap:anywhere"), b.ad)),
                          b.maxDk >= 10 ? div(style("text-align:right;white-space:nowrap"),
                                              p.yogun ? bos() : small(style("display:block;color:" + soluk), "Bekleme"),
                                              strong(style("color:" + std::string(b.maxDk >= 20 ? r.kirmizi : r.metin)),
                                                     std::to_string(b.maxDk) + " dk"))
                                        : bos()),
                      std::move(bilgi))});

  // Collects what stands below the head from top to bottom: change notice, hold notice, notes,
  // then the blocks.
  std::vector<Node> govde;
  // The notice stays up for as long as the ticket is marked; only the card's background blinks.
  // Pressing the head acknowledges it.
  if (p.degisti)
    govde.push_back(div(cls("kds-degisti"),
                        style("margin-top:6px;padding:4px 8px;border-radius:8px;font-weight:700;font-size:13px;"
                              "background:" +
                              std::string(r.sariZemin) + ";color:" + std::string(r.sariYazi)),
                        "DEĞİŞTİ — onaylamak için dokun"));
  if (b.beklemede)
    govde.push_back(div(style("margin-top:6px;padding:4px 8px;border-radius:8px;font-weight:700;background:" +
                              std::string(r.kahveZemin) + ";color:" + std::string(r.kahve)),
                        "BEKLEMEDE"));
  // The bill's own note comes first, skipped when empty, and the further notes follow in the order
  // given.
  std::vector<std::string> notlar;
  if (b.not_ && !b.not_->empty()) notlar.push_back(*b.not_);
  notlar.insert(notlar.end(), b.notlar.begin(), b.notlar.end());
  for (const auto& n : notlar)
    govde.push_back(notSatiri(n, r.metinSoluk));

  for (const auto& bl : b.bloklar) {
    std::vector<Node> blok;
    // A course heading needs both the course setting and a course number above 0. Otherwise the
    // lines stand without number, times, block notes or the continuing items, as all of these are
    // drawn in this branch.
    if (p.siraKullan && bl.sira > 0) {
      blok.push_back(div(style("display:flex;justify-content:space-between;font-weight:700;font-size:13px;"
                               "margin-top:8px;color:" +
                               soluk),
                         span(std::to_string(bl.sira) + ". sıra"), span(m::adetMetni(bl.miktar) + " kalem")));
      for (const auto& n : bl.notlar) blok.push_back(notSatiri(n, r.metinSoluk));
      // Sent, started and ready times in that order. A course started but not finished reads like
      // "12:05 ▸ 12:09 ▸ " with the last place blank; one not yet released shows the arrows alone.
      blok.push_back(div(style("font-size:12px;color:" + soluk),
                         bl.ateslendi ? saat(bl.gonderildi) + " ▸ " + saat(bl.basladi) + " ▸ " + saat(bl.hazir)
                                      : std::string(" ▸  ▸ ")));
      for (const auto& d : bl.devam) blok.push_back(div(style("font-size:13px;color:" + soluk), d));
    }
    // Stands outside the heading branch, so the reason for the faded block is given even when
    // courses are not shown.
    if (!bl.ateslendi)
      blok.push_back(div(style("font-size:13px;font-weight:600;color:" + std::string(r.turuncu)),
                         "Garson \"Şimdi hazırla\" demedi"));
    for (const auto& s : bl.satirlar) {
      // The row and the callbacks below are copied because the button handlers outlive this loop;
      // the hold flag is copied too, so they don't refer back to the ticket.
      const auto satir = s;
      auto adim = p.onAdim;
      auto devam = p.onDevam;
      const bool beklemede = b.beklemede;
      std::vector<Node> ek;
      if (!s.secimler.empty())
        ek.push_back(
            div(style("font-size:13px;color:" + soluk + ";overflow-wrap:anywhere"), birlestir(s.secimler, " · ")));
      if (s.not_ && !s.not_->empty())
        ek.push_back(span(style("display:inline-block;margin-top:2px;padding:1px 8px;border-radius:999px;"
                                "font-size:12px;background:" +
                                std::string(r.sariZemin) + ";color:" + std::string(r.sariYazi)),
                          *s.not_));
      if (s.indirimAd) ek.push_back(div(style("font-size:12px;color:" + std::string(r.mor)), "％ " + *s.indirimAd));
      // Delivered lines, as seen in the completed view, get the same green button with a tick as
      // ready ones.
      const bool hazir = s.durum == "hazir" || s.durum == "teslim";
      // The row is keyed by the first of its merged ids, so idler must never be empty.
      blok.push_back(
          div(cls("kds-satir"), attr("data-kds-satir", s.ad), attr("data-durum", s.durum),
              style("display:flex;align-items:center;gap:8px;padding:8px 0;border-top:1px solid " +
                    std::string(r.kenar)),
              strong(style("min-width:28px;font-size:18px"), m::adetMetni(s.miktar)),
              div(style("flex:1;min-width:0"),
                  div(style("font-size:16px;font-weight:600;overflow-wrap:anywhere"),
                      s.comboAd ? span(style("color:" + soluk), "┋ " + *s.comboAd + " ") : bos(), s.ad),
                  parca(std::move(ek))),
              bilesen(
                  BasiliTut,
                  BasiliTutProps{.onPress =
                                     [adim, devam, satir, beklemede] {
                                       // While the ticket is held its lines don't move: the press
                                       // lifts the hold, and a second press after that is needed
                                       // to take the step.
                                       if (beklemede) {
                                         if (devam) devam();
                                       } else if (adim) {
                                         adim(satir, true);
                                       }
                                     },
                                 .onLongPress =
                                     [adim, satir, beklemede] {
                                       // A new line has no earlier step to return to, and a held
                                       // ticket doesn't go back either, so in both cases the hold
                                       // does nothing.
                                       if (!beklemede && satir.durum != "yeni" && adim) adim(satir, false);
                                     },
                                 .pasif = !bl.ateslendi,
                                 .stil = kit::Stil()
                                             .ek("min-width", "48px")
                                             .ek("min-height", "48px")
                                             .ek("border-radius", "12px")
                                             .ek("font", "inherit")
                                             .ek("font-size", "20px")
                                             .ek("cursor", bl.ateslendi ? "pointer" : "default")
                                             .ek("border", "1px solid " + std::string(hazir ? r.yesil : r.kenarGuclu))
                                             .ek("background", hazir                       ? r.yesil
                                                               : s.durum == "hazirlaniyor" ? r.maviZemin
                                                                                           : r.yuzey2)
                                             .ek("color", hazir ? r.aksanMetin : r.metin)
                                             .str(),
                                 .etiket = "Adım",
                                 .cocuk = adimIsareti(s.durum, hazir ? r.aksanMetin : r.metin)}))
              .anahtar(s.idler.front()));
    }
    // A block that has not been released is faded, matching its disabled buttons, but stays
    // readable so the kitchen can see what is coming.
    govde.push_back(div(cls("kds-blok"), attr("data-sira", std::to_string(bl.sira)),
                        style(bl.ateslendi ? "" : "opacity:.5"), parca(std::move(blok))));
  }

  // The card neither grows nor shrinks, so many tickets make the row scroll sideways instead of
  // squeezing them; 268 px includes border and padding. The yellow background needs both the mark
  // and the lit blink phase, so unmarked cards stay still while others blink.
  return div(cls("kds-bilet"), attr("data-kds-bilet", b.ad), attr("data-durum", b.durum),
             style(kit::Stil()
                       .ek("flex", "0 0 268px")
                       .ek("width", "268px")
                       .ek("background", p.degisti && p.yanik ? r.sariZemin : r.yuzey)
                       .ek("color", r.metin)
                       .ek("border", "2px solid " + vurgu)
                       .ek("border-top", "6px solid " + vurgu)
                       .ek("border-radius", "12px")
                       .ek("padding", "10px 12px")
                       .ek("box-sizing", "border-box")
                       .str()),
             std::move(bas), parca(std::move(govde)));
}

}  // namespace tabvela::screens::mutfak
