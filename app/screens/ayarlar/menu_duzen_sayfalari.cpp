/*
 * Draws the colour picker and the modal sheets used while arranging a menu: copying it, showing it
 * as a tree, previewing it as the order screen, and moving or recolouring a group of buttons.
 * Screens, buttons and labels arrive through props, and sirali and ekranButonlari turn the flat
 * lists into the ordered two-level layout that the tree, the preview and the move list draw. Local
 * state holds just the choices in progress and a busy flag. Copy, move and recolour raise that
 * flag, write through data::menu, lower it when the result arrives, then either show the error or
 * call bitti. Move and recolour send their writes through herBirine, while the tree and the
 * preview write nothing.
 */
#include "app/screens/ayarlar/menu_duzen_sayfalari.h"

#include <algorithm>

#include "app/base/hata_kuyusu.h"
#include "app/base/metin.h"
#include "app/data/menu/izgara.h"
#include "app/data/menu/yazmalar.h"
#include "app/data/yapilandirma/yapilandirma_kancalari.h"
#include "app/ui/istek_kimligi.h"
#include "app/ui/eleman.h"
#include "app/ui/kit/alan.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/ikon.h"
#include "app/ui/kit/modal_sheet.h"
#include "app/ui/kit/rozet.h"
#include "app/ui/kkit/form.h"
#include "app/ui/kkit/stil.h"
#include "app/ui/onay.h"
#include "app/ui/tema/tema.h"

namespace tabvela::screens::ayarlar {

using namespace ui;
namespace kit = ui::kit;
namespace kkit = ui::kkit;
using data::menu::MenuButonu;
using data::menu::MenuEkrani;

namespace {

// Keeps the screens that satisfy kosul and orders them by sira. The result holds pointers into v,
// so v must outlive it and must not be resized meanwhile. The stable sort leaves screens with
// equal sira in their input order: values 2, 1, 1 come out as second, third, first.
std::vector<const MenuEkrani*> sirali(const std::vector<MenuEkrani>& v, auto kosul) {
  std::vector<const MenuEkrani*> o;
  for (const auto& e : v)
    if (kosul(e)) o.push_back(&e);
  std::stable_sort(o.begin(), o.end(), [](auto* a, auto* b) { return a->sira < b->sira; });
  return o;
}
// Selects the buttons by ekranId and orders them as sirali does, with the same borrowed pointers.
// An id that no button carries gives an empty list.
std::vector<const MenuButonu*> ekranButonlari(const std::vector<MenuButonu>& v, const std::string& ekran) {
  std::vector<const MenuButonu*> o;
  for (const auto& b : v)
    if (b.ekranId == ekran) o.push_back(&b);
  std::stable_sort(o.begin(), o.end(), [](auto* a, auto* b) { return a->sira < b->sira; });
  return o;
}

// Writes one change to every selected button, one after another.
template <class F>
Soz<> herBirine(std::vector<std::string> ids, F yaz) {
  // The ids and yaz are taken by value because the coroutine is still using them after the click
  // handler that started it has returned. The index passed along is the position in the selection,
  // which TasiSayfasi turns into a sort position.
  for (size_t i = 0; i < ids.size(); ++i) co_await yaz(ids[i], static_cast<int64_t>(i));
}

}  // namespace

// Keeps no state of its own: the selection is drawn from p.renk and p.arkaPlan, and a click
// reports the full pair through onSec. The caller has to store both values and pass them back for
// the change to show.
Node RenkSecici(Ctx& c, const RenkSeciciProps& p) {
  const auto& r = tema::useRenkler(c);
  Node kareler = div(cls("renk-kareleri"), attr("role", "radiogroup"), style("display:flex;flex-wrap:wrap;gap:6px;"));
  // deger is the value reported on click and gorunum is the background painted. They are separate
  // because the colourless tile has no colour to paint, so it borrows the theme surface and shows
  // a dash.
  auto kare = [&](std::optional<std::string> deger, std::string gorunum) {
    // A missing colour and an empty string both select the colourless tile. The plain comparison
    // covers the first case, but an empty string differs from nullopt and needs the second test.
    const bool secili = p.renk == deger || (!deger && (!p.renk || p.renk->empty()));
    return button(type("button"), attr("role", "radio"), attr("aria-checked", secili ? "true" : "false"),
                  ariaLabel(deger.value_or("Renksiz")),
                  style("width:32px;height:32px;border-radius:8px;cursor:pointer;font-size:14px;color:" +
                        std::string(r.metin) + ";background:" + gorunum + ";border:" +
                        (secili ? "3px solid " + std::string(r.aksan) : "1px solid " + std::string(r.kenarGuclu)) + ";"),
                  deger ? "" : "—", onClick([f = p.onSec, deger, a = p.arkaPlan] { f(deger, a); }));
  };
  kareler.cocukEkle(kare(std::nullopt, std::string(r.yuzey)));
  for (auto renk : data::menu::MENU_RENKLERI) kareler.cocukEkle(kare(std::string(renk), std::string(renk)));
  Node n = div(cls("renk-secici"), std::move(kareler));
  // The style switch reports the current colour with the new style, just as a tile reports its new
  // colour with the current style, so changing one never resets the other.
  if (p.stilli) {
    n.cocukEkle(bilesen(kit::Alan, kit::AlanProps{
                                       .etiket = "Renk stili",
                                       .ipucu = p.renk ? "" : "Renk seçilmeden stil uygulanmaz.",
                                       .cocuk = bilesen(kit::Segment, kit::SegmentProps{
                                                                          .secenekler = {{"serit", "Şerit"}, {"zemin", "Zemin"}},
                                                                          .secili = p.arkaPlan ? "zemin" : "serit",
                                                                          .onSec = [f = p.onSec, renk = p.renk](const std::string& v) {
                                                                            f(renk, v == "zemin");
                                                                          }})}));
  }
  return n;
}


// Copies a menu under a new name. The sheet stays open with the typed name when the call fails,
// and bitti receives the string the call returned when it succeeds.
Node MenuCogaltSayfasi(Ctx& c, const MenuCogaltProps& p) {
  // The suggested name is the source name plus a suffix, so "Kahvaltı" starts as "Kahvaltı
  // (kopya)".
  auto ad = c.useState(p.menu.ad + " (kopya)");
  auto mesgul = c.useState(false);
  // The copy's request id, the same for every retry of it.
  const auto istek = useIstekKimligi(c);
  // The handlers run after this render has finished, so they capture a copy of the props instead
  // of the reference p.
  const MenuCogaltProps q = p;
  auto cogalt = [q, ad, mesgul, istek] {
    // A press during a running copy is ignored, and so is a name made only of whitespace. The
    // button's disabled flag uses the same trimmed test, so the two should change together.
    if (*mesgul || base::kirp(*ad).empty()) return;
    mesgul.set(true);
    data::menu::menuCogalt(istek.id(), q.menu.id, *ad).sonra([q, mesgul, istek](const Soz<std::string>& s) {
      // The flag is lowered before the result is examined, so the button becomes usable again
      // after an error as well as after success.
      mesgul.set(false);
      if (s.hataliMi()) return uyar("Çoğaltılamadı", base::hataMetni(s.hata()));
      // Reached only on success. The error branch returns earlier and keeps the id, so pressing
      // again repeats the same request, while a later copy gets a new id.
      istek.yenile();
      q.bitti(s.deger());
    });
  };
  return bilesen(kit::ModalSheet,
                 kit::ModalSheetProps{
                     .baslik = "Menüyü çoğalt",
                     .alt = "Ekranlar ve butonlar kopyalanır; yayın durumu kopyalanmaz (yeni menü yayınlanmamış başlar).",
                     .onKapat = p.onKapat,
                     .altAksiyon = bilesen(kit::Buton, kit::ButonProps{.etiket = "Çoğalt",
                                                                       .onPress = cogalt,
                                                                       .tamGenislik = true,
                                                                       .busy = *mesgul,
                                                                       .disabled = base::kirp(*ad).empty()}),
                     .cocuk = bilesen(kit::Alan, kit::AlanProps{.etiket = "Yeni menü adı",
                                                                .dolu = !ad->empty(),
                                                                .cocuk = bilesen(kit::Input, kit::InputProps{
                                                                                                 .deger = *ad,
                                                                                                 .onDegisim = [ad](const std::string& v) { ad.set(v); },
                                                                                                 .autoFocus = true,
                                                                                                 .erisimEtiketi = "Yeni menü adı"})})});
}

// Lists the whole menu in one pass: each root screen, its own buttons, then its sub-screens with
// theirs. The nesting is fixed at two levels, with no recursion below a sub-screen.
Node AgacGorunumu(Ctx& c, const AgacProps& p) {
  const auto& k = kkit::useKStil(c);
  const auto& r = tema::useRenkler(c);
  // A button without an entry in etiketler is shown as a dash instead of being dropped, so the
  // rows still agree with the counts.
  auto etiket = [&](const MenuButonu& b) {
    const auto it = p.etiketler.find(b.id);
    return it == p.etiketler.end() ? std::string("—") : it->second;
  };
  auto kare = [&](const std::optional<std::string>& renk) {
    return span(style("display:inline-block;width:10px;height:10px;border-radius:3px;margin-right:6px;background:" +
                      data::menu::menuRenkCoz(renk, r.kenarGuclu) + ";"));
  };
  Node govde = div(cls("menu-agaci"), style("display:flex;flex-direction:column;gap:10px;"));
  // A screen without a parentEkranId is a root; the others are reached below through the root they
  // name.
  const auto analar = sirali(p.ekranlar, [](const MenuEkrani& e) { return !e.parentEkranId; });
  if (analar.empty()) govde.cocukEkle(div(style(k.soluk), "Menü boş."));
  for (const auto* a : analar) {
    // bs holds the buttons of every type, and its size is the number in the heading. A root with
    // two products and one alt_ekran button reads (3) but lists two button rows.
    const auto bs = ekranButonlari(p.butonlar, a->id);
    Node dal = div(cls("agac-ana"), div(style("font-weight:700;"), kare(a->renk), a->ad,
                                        a->yoneticiOnly ? kit::metinIkonu("KilitIkon") : bos(),
                                        span(style(k.soluk), " (" + std::to_string(bs.size()) + ")")));
    // Buttons that open a sub-screen are skipped here because the sub-screens get their own
    // headings in the next loop.
    for (const auto* b : bs)
      if (b->tip != "alt_ekran")
        dal.cocukEkle(div(style("padding-left:16px;"), "· " + etiket(*b) + " (" +
                                                            std::string(data::menu::butonTipEtiketi(b->tip)) + ")"));
    for (const auto* alt : sirali(p.ekranlar, [&](const MenuEkrani& e) { return e.parentEkranId == a->id; })) {
      const auto ab = ekranButonlari(p.butonlar, alt->id);
      dal.cocukEkle(div(style("padding-left:16px;font-weight:600;"),
                        "▸ " + alt->ad, alt->yoneticiOnly ? kit::metinIkonu("KilitIkon") : bos(),
                        " (" + std::to_string(ab.size()) + ")"));
      // No type is filtered out at this level, so an alt_ekran button inside a sub-screen appears
      // as an ordinary row.
      for (const auto* b : ab)
        dal.cocukEkle(div(style("padding-left:32px;"), "· " + etiket(*b) + " (" +
                                                            std::string(data::menu::butonTipEtiketi(b->tip)) + ")"));
    }
    govde.cocukEkle(std::move(dal));
  }
  return bilesen(kit::ModalSheet, kit::ModalSheetProps{.baslik = "Ağaç görünümü — " + p.menu.ad,
                                                       .alt = "Menünün tamamı: ana ekranlar, alt ekranlar ve butonlar.",
                                                       .onKapat = p.onKapat,
                                                       .cocuk = std::move(govde)});
}

// Draws root screens as tabs and the buttons of the chosen screen as a grid. Two ids in state, ana
// for the tab and alt for an opened sub-screen, decide what is shown; tab, grid and back clicks
// just change those ids.
Node Onizleme(Ctx& c, const OnizlemeProps& p) {
  const auto& r = tema::useRenkler(c);
  const auto& k = kkit::useKStil(c);
  const auto sutun = data::useUrunSutun(c);
  const auto analar = sirali(p.ekranlar, [](const MenuEkrani& e) { return !e.parentEkranId; });
  // The first root in sira order is the starting tab. The empty check is needed because front() on
  // an empty vector is undefined.
  auto ana = c.useState(analar.empty() ? std::string() : analar.front()->id);
  auto alt = c.useState(std::string());
  // State keeps ids and the pointers are looked up again on each render, so they always refer to
  // the current p.ekranlar. An id that matches nothing leaves its pointer null.
  const MenuEkrani* anaEkran = nullptr;
  const MenuEkrani* altEkran = nullptr;
  for (const auto& e : p.ekranlar) {
    if (e.id == *ana) anaEkran = &e;
    if (e.id == *alt) altEkran = &e;
  }
  // If the chosen root is no longer in the list, the first one takes its place. An unmatched
  // sub-screen has no such substitute, and the preview then shows the root.
  if (!anaEkran && !analar.empty()) anaEkran = analar.front();
  Node sekmeler = div(cls("onizleme-sekmeleri"), style("display:flex;gap:6px;overflow-x:auto;"));
  for (const auto* e : analar) {
    // The highlight follows anaEkran even while a sub-screen is open, so the user still sees which
    // tab it was opened from.
    const bool aktif = anaEkran && anaEkran->id == e->id;
    const auto boya = data::menu::butonBoyamaCoz(e->renk, e->arkaPlan);
    sekmeler.cocukEkle(button(type("button"), cls("pos-ekran-blogu"),
                              style("min-height:70px;min-width:110px;padding:8px 12px;border-radius:10px;cursor:pointer;"
                                    "font-weight:700;font-size:14px;border:" +
                                    (aktif ? "2px solid " + std::string(r.aksan) : "1px solid " + std::string(r.kenar)) +
                                    ";background:" + boya.zemin.value_or(std::string(r.yuzey)) + ";color:" +
                                    boya.yazi.value_or(std::string(r.metin)) + ";"),
                              onClick([ana, alt, id = e->id] {
                                // Both ids change together. Without clearing alt, the open
                                // sub-screen would keep covering the newly chosen root, because a
                                // sub-screen takes precedence in gosterilen.
                                ana.set(id);
                                alt.set("");
                              }),
                              e->yoneticiOnly ? kit::metinIkonu("KilitIkon") : bos(), e->ad));
  }
  const MenuEkrani* gosterilen = altEkran ? altEkran : anaEkran;
  // The same column count sizes the boxes here and sets the grid's columns below, so the two must
  // come from one value.
  const auto olcu = data::menu::urunKutuOlcu(sutun.tablet);
  Node izgara = div(cls("onizleme-izgarasi"),
                    style("display:grid;gap:8px;grid-template-columns:repeat(" + std::to_string(sutun.tablet) + ",minmax(0,1fr));"));
  // Counts the boxes actually drawn, not the buttons on the screen. At zero the empty message
  // replaces the grid.
  int n = 0;
  if (gosterilen)
    for (const auto* b : ekranButonlari(p.butonlar, gosterilen->id)) {
      const auto et = p.etiketler.count(b->id) ? p.etiketler.at(b->id) : std::string("—");
      if (b->tip == "urun") {
        // u stays null when no product in p.urunler has the button's productId.
        const data::katalog::Urun* u = nullptr;
        for (const auto& x : p.urunler)
          if (x.id == b->productId) u = &x;
        // Product buttons are left out when the product is missing or flagged as not sold on its
        // own; an unset flag counts as sellable. Skipping before ++n means a screen holding only
        // such buttons shows the empty message.
        if (!u || u->tekBasinaSatilmaz.value_or(0) == 1) continue;
        // The button's own colour and fill setting win. Without one, the product's posRenk is used
        // with the fill flag off.
        const auto boya = b->renk ? data::menu::butonBoyamaCoz(b->renk, b->arkaPlan)
                                  : data::menu::butonBoyamaCoz(u->posRenk, false);
        // The screen colour handed over belongs to the screen on display: the sub-screen's if one
        // is open, even when it is unset, otherwise the root's. An empty result means no strip is
        // added to the box.
        const std::string serit = data::menu::urunSeritRengi(
            boya, altEkran ? altEkran->renk : anaEkran ? anaEkran->renk : std::nullopt, r.aksan);
        ++n;
        izgara.cocukEkle(div(cls("pos-urun-kutusu"),
                             style("position:relative;overflow:hidden;box-sizing:border-box;height:" +
                                   std::to_string(olcu.yukseklik) + "px;padding:8px " + std::to_string(olcu.yanBosluk) +
                                   "px;border-radius:10px;border:1px solid " + std::string(r.kenar) + ";background:" +
                                   boya.zemin.value_or(std::string(r.yuzey)) + ";color:" +
                                   boya.yazi.value_or(std::string(r.metin)) + ";display:flex;flex-direction:column;"
                                   "justify-content:space-between;"),
                             div(style("font-weight:700;font-size:" + std::to_string(olcu.adBoyu) +
                                       "px;line-height:1.2;overflow:hidden;display:-webkit-box;-webkit-line-clamp:2;"
                                       "-webkit-box-orient:vertical;"),
                                 et),
                             div(style("font-size:13px;color:" + boya.fiyatYazi.value_or(std::string(r.metinSoluk)) + ";"),
                                 data::menu::posFiyatMetni(u->fiyatTipi.value_or(""), u->tip.value_or("urun"),
                                                           u->fiyat.value_or(0))),
                             serit.empty() ? bos()
                                           : span(style("position:absolute;left:0;right:0;bottom:0;height:5px;background:" +
                                                        serit + ";"))));
      } else {
        ++n;
        // Boxes other than products do nothing when pressed, except an alt_ekran button with a
        // target, which opens that sub-screen inside the preview. The id is copied out of the
        // optional only after the check that it is set.
        ui::Islev<void()> bas = [] {};
        if (b->tip == "alt_ekran" && b->altEkranId) bas = [alt, id = *b->altEkranId] { alt.set(id); };
        izgara.cocukEkle(button(type("button"), cls("pos-islem-kutusu"),
                                style("height:" + std::to_string(olcu.yukseklik) + "px;border-radius:10px;cursor:pointer;"
                                      "border:1.5px dashed " + std::string(r.kenarGuclu) + ";background:transparent;color:" +
                                      std::string(r.metin) + ";font-weight:700;font-size:14px;display:flex;"
                                      "flex-direction:column;align-items:center;justify-content:center;gap:4px;"),
                                onClick(bas), kit::isaret(data::menu::islemButonIkonu(b->tip, b->yoneticiOnly)),
                                span(et)));
      }
    }
  Node govde = div(cls("menu-onizleme"), style("display:flex;flex-direction:column;gap:12px;"), std::move(sekmeler));
  // The way back exists only while a sub-screen is open. Clearing alt is enough to return, since
  // ana still holds the tab.
  if (altEkran)
    govde.cocukEkle(button(type("button"), style("align-self:flex-start;border:0;background:transparent;cursor:pointer;"
                                                 "font-size:16px;font-weight:700;color:" + std::string(r.aksanMetin) + ";"),
                           onClick([alt] { alt.set(""); }), "‹ " + altEkran->ad));
  govde.cocukEkle(n ? std::move(izgara) : div(style(k.soluk), "Bu ekranda buton yok."));
  return bilesen(kit::ModalSheet, kit::ModalSheetProps{.baslik = "Önizleme — " + p.menu.ad,
                                                       .alt = "POS sipariş ekranında böyle görünür (taban fiyatlarla).",
                                                       .genis = true,
                                                       .enGenis = 1040,
                                                       .onKapat = p.onKapat,
                                                       .cocuk = std::move(govde)});
}

// Offers the screens of the active menus as targets, and one press on a row starts the move
// without a separate confirm button.
Node TasiSayfasi(Ctx& c, const TasiProps& p) {
  const auto& k = kkit::useKStil(c);
  auto mesgul = c.useState(false);
  const TasiProps q = p;
  auto tasi = [q, mesgul](const std::string& hedef) {
    // Ignores further presses while a move is running, so two targets cannot compete for the same
    // buttons.
    if (*mesgul) return;
    // The target's current button count is the first free position, given that its sira values run
    // from 0 without gaps. With 3 buttons there, sayi is 3 and two selected buttons get 3 and 4,
    // in selection order.
    int64_t sayi = 0;
    for (const auto& b : q.butonlar)
      if (b.ekranId == hedef) ++sayi;
    mesgul.set(true);
    herBirine(q.secilenler, [hedef, sayi](const std::string& id, int64_t i) {
      return data::menu::updateMenuButon(id, {.ekranId = hedef, .sira = sayi + i});
    }).sonra([q, mesgul](const Soz<>& s) {
      mesgul.set(false);
      if (s.hataliMi()) return uyar("Hata", base::hataMetni(s.hata()));
      q.bitti();
    });
  };
  Node govde = div(cls("butonlari-tasi"), style("display:flex;flex-direction:column;gap:4px;"));
  for (const auto& m : p.menuler) {
    if (!m.aktif) continue;
    govde.cocukEkle(div(style(k.soluk + "margin-top:8px;font-weight:700;"), m.ad));
    // Roots are matched by menu, but sub-screens below are matched only by their parent's id, so
    // they follow their root into its menu's group.
    for (const auto* a : sirali(p.ekranlar, [&](const MenuEkrani& e) { return e.menuId == m.id && !e.parentEkranId; })) {
      auto satir = [&](const MenuEkrani& e, std::string onek) {
        // The screen the buttons are already on is marked as selected and gets an empty press
        // handler. Moving there would count the selected buttons themselves in sayi.
        const bool burada = e.id == p.buradaki;
        return bilesen(kkit::KRadyo, kkit::KRadyoProps{.secili = burada,
                                                       .etiket = onek + e.ad + (burada ? " (buradasın)" : ""),
                                                       .onPress = burada ? ui::Islev<void()>([] {})
                                                                         : ui::Islev<void()>([tasi, id = e.id] { tasi(id); })})
            .anahtar(e.id);
      };
      govde.cocukEkle(satir(*a, ""));
      for (const auto* alt : sirali(p.ekranlar, [&](const MenuEkrani& e) { return e.parentEkranId == a->id; }))
        govde.cocukEkle(satir(*alt, "↳ "));
    }
  }
  return bilesen(kit::ModalSheet,
                 kit::ModalSheetProps{.baslik = "Butonları taşı",
                                      .alt = std::to_string(p.secilenler.size()) +
                                             " buton seçili. Hedef ekranın sonuna eklenirler.",
                                      .onKapat = p.onKapat,
                                      .cocuk = std::move(govde)});
}

// Collects a colour and a fill flag through RenkSecici and writes the pair to every selected
// button. Nothing is written until the apply button is pressed.
Node TopluRenkSayfasi(Ctx& c, const TopluRenkProps& p) {
  auto renk = c.useState<std::optional<std::string>>(std::nullopt);
  auto zemin = c.useState(false);
  auto mesgul = c.useState(false);
  const TopluRenkProps q = p;
  auto uygula = [q, renk, zemin, mesgul] {
    if (*mesgul) return;
    mesgul.set(true);
    // Both choices are read once before the writes start, so the whole selection receives the same
    // pair even if the picker changes during the run.
    const auto r = *renk;
    // The fill flag is sent as true only together with a colour. If zemin is on and the user then
    // picks the dash, RenkSecici passes the flag on unchanged, so zemin stays true while r is
    // empty and z becomes false.
    const bool z = *zemin && r.has_value();
    herBirine(q.secilenler, [r, z](const std::string& id, int64_t) {
      return data::menu::updateMenuButon(id, {.renk = r, .arkaPlan = z});
    }).sonra([q, mesgul](const Soz<>& s) {
      // Lowered on both outcomes. After an error the sheet remains with the chosen colour, and
      // bitti is called only when the whole run has succeeded.
      mesgul.set(false);
      if (s.hataliMi()) return uyar("Hata", base::hataMetni(s.hata()));
      q.bitti();
    });
  };
  return bilesen(kit::ModalSheet,
                 kit::ModalSheetProps{.baslik = "Rengi değiştir",
                                      .alt = std::to_string(p.secilenler.size()) + " butona uygulanır.",
                                      .onKapat = p.onKapat,
                                      .altAksiyon = bilesen(kit::Buton, kit::ButonProps{.etiket = "Uygula",
                                                                                        .onPress = uygula,
                                                                                        .tamGenislik = true,
                                                                                        .busy = *mesgul}),
                                      .cocuk = bilesen(kit::Alan, kit::AlanProps{
                                                                      .etiket = "Buton rengi",
                                                                      .ipucu = "\"—\" seçilirse seçili butonların rengi TEMİZLENİR.",
                                                                      .cocuk = bilesen(RenkSecici, RenkSeciciProps{
                                                                                                       .renk = *renk,
                                                                                                       .arkaPlan = *zemin,
                                                                                                       .onSec = [renk, zemin](auto x, bool z) {
                                                                                                         // The two values are stored together because
                                                                                                         // RenkSecici reports them as a pair and draws its
                                                                                                         // next state from both.
                                                                                                         renk.set(x);
                                                                                                         zemin.set(z);
                                                                                                       }})})});
}

}  // namespace tabvela::screens::ayarlar
