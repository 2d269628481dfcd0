/*
 * Draws the option sheet and keeps its state: a list of units, the unit being edited and the group
 * shown. Every handler changes that state through guncelle, and the next render derives the
 * editor, the preview cards, the totals and the add button from it. The selection rules themselves
 * (defaults, toggling, validity, prices) come from the helpers this sheet shares with its data
 * types. Nothing reaches the caller until the add button hands the included units to onEkle.
 */
#include "app/screens/adisyon/secenek_sayfasi.h"

#include "app/base/para.h"
#include "app/screens/adisyon/urun_sayfalari.h"
#include "app/ui/eleman.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/modal_sheet.h"
#include "app/ui/kit/stil.h"
#include "app/ui/tema/tema.h"

namespace tabvela::screens::adisyon {
namespace {

using namespace ui;
using kit::Stil;

struct Durum {
  std::vector<SecenekKalemi> kalemler;
  size_t aktif = 0;  // the unit being edited
  size_t grup = 0;   // the group shown in the editor
  bool operator==(const Durum& o) const {
    // Sizes are compared first, which also keeps the loop below within the other list. Units are
    // equal when their choices and include flags match.
    if (aktif != o.aktif || grup != o.grup || kalemler.size() != o.kalemler.size()) return false;
    for (size_t i = 0; i < kalemler.size(); ++i)
      if (kalemler[i].secim != o.kalemler[i].secim || kalemler[i].dahil != o.kalemler[i].dahil) return false;
    return true;
  }
};

// A group without an entry in the map reads as an empty choice. The empty list is static because
// the function returns a reference, which must stay valid after the call; otherwise the reference
// points into s and lives as long as s does.
const std::vector<std::string>& secili(const GrupSecimi& s, const std::string& g) {
  static const std::vector<std::string> bos;
  const auto it = s.find(g);
  return it == s.end() ? bos : it->second;
}

}  // namespace

Node SecenekSayfasi(Ctx& c, const SecenekSayfasiProps& p) {
  const auto& r = tema::useRenkler(c);
  // The sheet opens with one included unit that carries the default choices. Handlers only add
  // units or change them in place, so the list is never empty.
  auto d = c.useState<Durum>([&] { return Durum{{SecenekKalemi{varsayilanSecim(p.gruplar), true}}, 0, 0}; });
  // The handlers below capture this copy by value, so they don't depend on p staying alive after
  // the render.
  const auto gruplar = p.gruplar;
  const Durum& s = *d;
  // The subtraction can't wrap below zero because there is at least one unit.
  const size_t aktif = std::min(s.aktif, s.kalemler.size() - 1);
  // Clamping here lets a handler step past the end: a pick in the last of three single-select
  // groups sets grup to 3, which is shown as index 2. Without it gruplar[gi] would read out of
  // range.
  const size_t gi = gruplar.empty() ? 0 : std::min(s.grup, gruplar.size() - 1);

  // Switching to a unit jumps to its first required group not yet satisfied.
  auto kalemeGec = [d, gruplar](size_t i) {
    // The update works on the state it is handed and returns the changed copy, so the unit and its
    // group change in one step and no render sees the new unit with the old unit's group.
    d.guncelle([&](Durum x) {
      x.aktif = i;
      // When no required group is missing, the editor starts at the first group.
      x.grup = ilkEksikGrup(gruplar, x.kalemler[i].secim).value_or(0);
      return x;
    });
  };

  // Editor: one group at a time.
  Node editor = div(cls("secenek-editor"), style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 10)
                                                   .ek("flex", "1").ek("min-width", 0)));
  // A product without option groups gets an empty editor; the preview and the add button still
  // work.
  if (!gruplar.empty()) {
    const SecenekGrubu& g = gruplar[gi];
    // A minimum of one or more makes the group required, which the star before its name shows.
    const bool zorunlu = g.sinir.min >= 1;
    const auto& sec = secili(s.kalemler[aktif].secim, g.id);
    editor.cocukEkle(div(style(Stil().ek("display", "flex").ek("align-items", "center").ek("gap", 8)),
                         bilesen(kit::Buton, {.etiket = "‹",
                                              .onPress = [d, gi] { d.guncelle([&](Durum x) { x.grup = gi > 0 ? gi - 1 : 0; return x; }); },
                                              .tur = kit::ButonTur::ikincil, .disabled = gi == 0}),
                         div(style(Stil().ek("flex", "1").ek("min-width", 0)),
                             div(style(Stil().ek("font-weight", "700").ek("font-size", 17)),
                                 (zorunlu ? "★ " : "") + g.ad),
                             div(style(Stil().ek("font-size", 13).ek("color", r.metinSoluk)), gerekceMetni(g.sinir))),
                         span(cls("secenek-sayac"), style(Stil().ek("color", r.metinAcik)),
                              std::to_string(gi + 1) + " / " + std::to_string(gruplar.size())),
                         bilesen(kit::Buton, {.etiket = "›",
                                              .onPress = [d, gi, n = gruplar.size()] {
                                                // At the last group the index stays where it is, in
                                                // step with the disabled state of the button.
                                                d.guncelle([&](Durum x) { x.grup = gi + 1 < n ? gi + 1 : gi; return x; });
                                              },
                                              .tur = kit::ButonTur::ikincil,
                                              .disabled = gi + 1 >= gruplar.size()})));
    Node cipler = div(cls("secenek-cipler"), style(Stil().ek("display", "flex").ek("flex-wrap", "wrap").ek("gap", 8)));
    // True when a multi-select group has reached its maximum: with a maximum of 2 and two picks,
    // the remaining chips are dimmed. A single-select group is left out, so its other chips stay
    // bright after a pick. This affects the look only; the chips stay clickable and secimDegistir
    // decides what a click does.
    const bool dolu = g.sinir.max && static_cast<int64_t>(sec.size()) >= *g.sinir.max && !tekSecimli(g.sinir);
    for (const auto& o : g.secenekler) {
      const bool secildi = std::find(sec.begin(), sec.end(), o.id) != sec.end();
      const std::string fark = farkEtiketi(o.fiyatFarki);
      // The click handler outlives this loop, so it takes its own copy of the id; g is copied into
      // it as well.
      const std::string oid = o.id;
      cipler.cocukEkle(
          button(type("button"), cls("secenek-cip"), attr("data-secenek", o.id),
                 attr("aria-pressed", secildi ? "true" : "false"),
                 style(Stil()
                           .ek("background", secildi ? r.aksanEylemDolgu : r.yuzey)
                           .ek("color", secildi ? r.aksanMetin : r.metin)
                           .ek("border", kit::kenarlik(secildi ? r.aksanEylemDolgu : r.kenar))
                           .ek("border-radius", tema::Yaricap.full)
                           .ek("padding", "8px 14px")
                           .ek("min-height", tema::DOKUNMA_MIN)
                           .ek("font", "inherit")
                           .ekIf(dolu && !secildi, "opacity", "0.5")),
                 onClick([d, aktif, gi, g, oid] {
                   d.guncelle([&](Durum x) {
                     // The index operator creates the entry when the group has no choice yet. The
                     // reference points into x, so the result lands in the state that is returned.
                     auto& hedef = x.kalemler[aktif].secim[g.id];
                     hedef = secimDegistir(g.sinir, hedef, oid);
                     // A pick in a single-select group moves on to the next group.
                     if (tekSecimli(g.sinir) && !hedef.empty()) x.grup = gi + 1;
                     return x;
                   });
                 }),
                 fark.empty() ? o.ad : o.ad + " " + fark)
              .anahtar(o.id));
    }
    editor.cocukEkle(std::move(cipler));
  }

  // Preview: one card per unit.
  Node onizleme = div(cls("secenek-onizleme"), style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 8)
                                                       .ek("flex", p.genis ? "0 0 320px" : "none")));
  // The grand total and its count take in only units that are both included and valid. With units
  // of 100, 150 and 200 kuruş where the second misses a required choice, the result is 2 units and
  // 300 kuruş.
  int64_t dahilToplam = 0;
  size_t dahilGecerli = 0;
  for (size_t i = 0; i < s.kalemler.size(); ++i) {
    const auto& k = s.kalemler[i];
    const bool gecerli = kalemGecerli(gruplar, k.secim);
    // Worked out for every unit, valid or not, because the card shows its own total even while
    // choices are missing.
    const int64_t toplam = kalemToplami(p.urunFiyat, gruplar, k.secim);
    if (k.dahil && gecerli) {
      dahilToplam += toplam;
      ++dahilGecerli;
    }
    Node kart = div(cls("secenek-kalem"), attr("data-kalem", std::to_string(i + 1)),
                    style(Stil().ek("border", kit::kenarlik(i == aktif ? r.aksanEylemDolgu : r.kenar))
                              .ek("border-radius", tema::Yaricap.md).ek("padding", 10).ek("background", r.yuzey)),
                    onClick([kalemeGec, i] { kalemeGec(i); }));
    kart.cocukEkle(div(style(Stil().ek("display", "flex").ek("align-items", "center").ek("gap", 8)),
                       // The 24 box sits in a finger-sized target that overlaps the card's padding.
                       button(type("button"), cls("secenek-dahil"), attr("role", "checkbox"),
                              attr("aria-checked", k.dahil ? "true" : "false"), ariaLabel("Kalem " + std::to_string(i + 1)),
                              style(Stil().ek("display", "inline-flex").ek("align-items", "center").ek("justify-content", "center")
                                        .ek("width", tema::DOKUNMA_MIN).ek("height", tema::DOKUNMA_MIN).ek("margin", -10)
                                        .ek("padding", 0).ek("border", "none").ek("background", "transparent")
                                        .ek("font", "inherit")),
                              onClick([d, i](const Olay&) {
                                // Leaving a unit out keeps its choices, so including it again
                                // restores it as it was.
                                d.guncelle([&](Durum x) { x.kalemler[i].dahil = !x.kalemler[i].dahil; return x; });
                              }),
                              span(style(Stil().ek("display", "inline-flex").ek("align-items", "center").ek("justify-content", "center")
                                             .ek("width", 24).ek("height", 24).ek("box-sizing", "border-box")
                                             .ek("border-radius", tema::Yaricap.xs).ek("border", kit::kenarlik(r.kenarGuclu))
                                             .ek("background", k.dahil ? r.aksanEylemDolgu : r.yuzey).ek("color", r.aksanMetin)),
                                   k.dahil ? "✓" : "")),
                       strong("Kalem " + std::to_string(i + 1)),
                       span(style(Stil().ek("flex", "1"))),
                       bilesen(kit::Buton, {.etiket = "Aynısından ekle",
                                            .onPress = [d, i, gruplar] {
                                              d.guncelle([&](Durum x) {
                                                // The copy goes right behind its source with the
                                                // same choices and include flag. Later units move up
                                                // by one: duplicating Kalem 1 of two units makes the
                                                // old Kalem 2 into Kalem 3.
                                                x.kalemler.insert(x.kalemler.begin() + static_cast<long>(i) + 1, x.kalemler[i]);
                                                // The copy becomes the edited unit, so the next
                                                // picks change it and leave the source alone.
                                                x.aktif = i + 1;
                                                x.grup = ilkEksikGrup(gruplar, x.kalemler[i + 1].secim).value_or(0);
                                                return x;
                                              });
                                            },
                                            .tur = kit::ButonTur::sessiz})));
    kart.cocukEkle(div(style(Stil().ek("display", "flex").ek("justify-content", "space-between")),
                       span(p.urunAd), span(base::formatKurus(p.urunFiyat))));
    for (const auto& g : gruplar) {
      const auto& sec = secili(k.secim, g.id);
      std::string adlar;
      // Walking the group's options rather than the picks lists the names in the group's order,
      // whatever order they were tapped in, and passes over an id the group no longer holds.
      for (const auto& o : g.secenekler)
        if (std::find(sec.begin(), sec.end(), o.id) != sec.end()) adlar += (adlar.empty() ? "" : ", ") + o.ad;
      // A group with nothing chosen gets no line on the card.
      if (!adlar.empty())
        kart.cocukEkle(div(style(Stil().ek("font-size", 13).ek("color", r.metinAcik)), secimOzeti(g.ad, adlar)));
    }
    if (!gecerli)
      kart.cocukEkle(div(style(Stil().ek("font-size", 13).ek("color", r.kirmiziYazi)), "Zorunlu seçimler eksik."));
    kart.cocukEkle(div(style(Stil().ek("display", "flex").ek("justify-content", "space-between").ek("font-weight", "700")),
                       span("Toplam"), span(base::formatKurus(toplam))));
    onizleme.cocukEkle(std::move(kart).anahtar("k" + std::to_string(i)));
  }
  onizleme.cocukEkle(bilesen(kit::Buton, {.etiket = "Farklı seçeneklerle ekle",
                                          .onPress = [d, gruplar] {
                                            d.guncelle([&](Durum x) {
                                              // Unlike a duplicate, this unit starts from the
                                              // defaults and goes to the end of the list.
                                              x.kalemler.push_back({varsayilanSecim(gruplar), true});
                                              x.aktif = x.kalemler.size() - 1;
                                              // Opens the first required group the defaults leave
                                              // unsatisfied, or the first group when they satisfy
                                              // them all.
                                              x.grup = ilkEksikGrup(gruplar, x.kalemler.back().secim).value_or(0);
                                              return x;
                                            });
                                          },
                                          .tur = kit::ButonTur::ikincil, .tamGenislik = true}));
  // With a single unit the card's own total already says everything, so the grand total appears
  // from two units on.
  if (s.kalemler.size() > 1)
    onizleme.cocukEkle(div(cls("secenek-genel-toplam"),
                           style(Stil().ek("display", "flex").ek("justify-content", "space-between").ek("font-weight", "700")),
                           span(std::to_string(dahilGecerli) + " kalem · Toplam"), span(base::formatKurus(dahilToplam))));

  auto onEkle = p.onEkle;
  auto ekle = [d, gruplar, onEkle] {
    // One inner list per included unit, even when it holds no option rows, so the number of lists
    // is the number of units to add.
    std::vector<std::vector<SecenekSatiri>> birimler;
    for (const auto& k : d->kalemler)
      if (k.dahil) birimler.push_back(secenekSatirlari(gruplar, k.secim));
    if (onEkle) onEkle(birimler);
  };
  // The label and the enabled state are both derived from the full unit list on each render. The
  // handler doesn't check the choices again, so eklenebilir is what holds back an incomplete
  // selection.
  Node alt = bilesen(kit::Buton, {.etiket = ekleDugmesi(s.kalemler), .onPress = ekle, .tur = kit::ButonTur::birincil,
                                  .buyuk = true, .tamGenislik = true, .disabled = !eklenebilir(gruplar, s.kalemler)});
  Node govde = div(cls("secenek-sayfasi"), attr("data-sayfa", "secenek"),
                   style(Stil().ek("display", "flex").ek("flex-direction", p.genis ? "row" : "column").ek("gap", 16)
                             .ek("color", r.metin)),
                   std::move(onizleme), std::move(editor));
  // Copied out of p for the closing handler, which also accepts a sheet opened without onKapat.
  auto kapat = p.onKapat;
  auto duzen = sayfaDuzeni(r, p.genis, std::move(govde), std::move(alt));
  return bilesen(kit::ModalSheet, {.baslik = p.urunAd,
                                   .alt = "Seçenekleri belirle, sepete ekle",
                                   .onKapat = [kapat] { if (kapat) kapat(); },
                                   .altAksiyon = std::move(duzen.alt),
                                   .tamEkran = true,
                                   .cocuk = std::move(duzen.govde)});
}

}  // namespace tabvela::screens::adisyon
