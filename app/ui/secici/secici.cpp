/*
 * A drop-down that shows the selected option in a box and, once clicked, a floating list to choose
 * from. The click stores the box's position through useAcilir, and AcilirPanel places the list
 * beside it. While open, the options pass through secenekleriSuz, which applies the search text
 * and sorts them into groups for display. The selection belongs to the caller: picking an option
 * only reports its id through onSec, and the box changes when new props arrive.
 */
#include "app/ui/secici/secici.h"

#include <algorithm>

#include "app/base/metin.h"
#include "app/ui/kkit/stil.h"
#include "app/ui/secici/acilir.h"
#include "app/ui/tema/tema.h"

namespace tabvela::ui::secici {

// Groups appear in the order their first matching option does, and options keep their order within
// a group: groups A, B, A give A with two options, then B with one. A group whose options are all
// filtered out is absent, so no bare heading is drawn.
std::vector<SecenekGrubu> secenekleriSuz(const std::vector<SeciciSecenek>& secenekler, std::string_view arama) {
  const std::string a = base::trKucuk(arama);
  std::vector<SecenekGrubu> gruplar;
  for (const auto& s : secenekler) {
    // Both texts are lowercased the same way, and a match anywhere in the name counts. An empty
    // search keeps every option.
    if (!a.empty() && base::trKucuk(s.ad).find(a) == std::string::npos) continue;
    auto it = std::find_if(gruplar.begin(), gruplar.end(), [&](const SecenekGrubu& g) { return g.grup == s.grup; });
    if (it == gruplar.end()) gruplar.push_back({s.grup, {s}});
    else it->secenekler.push_back(s);
  }
  return gruplar;
}

Node Secici(Ctx& c, const SeciciProps& p) {
  const tema::Renkler& r = tema::useRenkler(c);
  Acilir a = useAcilir(c);
  auto arama = c.useState(std::string());

  // Points into p.secenekler for this render only. It stays null when no option has the selected
  // id, and the box then shows the placeholder in the muted colour.
  const SeciciSecenek* secili = nullptr;
  for (const auto& s : p.secenekler)
    if (s.id == p.secili) secili = &s;

  // The error colour wins over the open colour, so an invalid field stays red while its list is
  // open.
  std::string kenar(p.hata ? r.kirmizi : a.acik ? r.aksan : r.kenar);
  std::string kutuStil = "display:flex;align-items:center;gap:8px;box-sizing:border-box;min-height:36px;padding:0 12px;"
                         "cursor:pointer;background:" + std::string(r.yuzey2) + ";border:1px solid " + kenar +
                         ";border-radius:" + (p.pil ? "999px" : "8px") + ";color:" + std::string(r.metin) + ";";
  if (p.pasif) kutuStil += "opacity:0.45;pointer-events:none;";
  Node kutu = div(cls("secici-kutu"), attr("role", "button"), ariaLabel(p.baslik.empty() ? p.placeholder : p.baslik),
                  attr("aria-expanded", a.acik ? "true" : "false"), style(kutuStil));
  // A disabled box gets no click handler at all, so it stays shut even if a click event reaches it
  // despite the style.
  if (p.pasif) kutu.ozellikEkle("aria-disabled", "true");
  else {
    auto ac = a.ac;
    kutu.isleyiciEkle("click", [ac, arama](const Olay& o) {
      // Clears the text left from the last opening, so the list starts unfiltered.
      arama.set("");
      ac(olayKutusu(o));
    });
  }
  if (p.pil && !p.ikon.empty()) kutu.cocukEkle(kkit::ikon(p.ikon, r.metinSoluk, 16));
  kutu.cocukEkle(span(cls("secici-deger"),
                      style(std::string("flex:1;white-space:nowrap;overflow:hidden;text-overflow:ellipsis;") +
                            (secili ? "" : "color:" + std::string(r.metinSoluk) + ";")),
                      secili ? secili->ad : p.placeholder));
  kutu.cocukEkle(kkit::ikon("ChevronIkon", r.metinSoluk, 16));

  Node sonuc = div(cls("secici"), std::move(kutu));
  // Returns only after the hooks above have run, so their calls are the same whether the list is
  // open or closed.
  if (!a.acik) return sonuc;

  Node liste = div(cls("secici-liste"), attr("role", "listbox"), style("padding:6px 0;"));
  // The search field appears from nine options up; the date-range picker's nine entries are just
  // enough for it.
  if (p.secenekler.size() > 8)
    liste.cocukEkle(div(style("padding:4px 8px 8px;"),
                        input(cls("secici-ara"), type("search"), placeholder("Ara…"), value(*arama),
                              bayrak("autofocus", true), ariaLabel("Ara…"),
                              style("width:100%;box-sizing:border-box;height:36px;padding:0 10px;border-radius:8px;"
                                    "border:1px solid " + std::string(r.kenar) + ";background:" + std::string(r.yuzey2) +
                                    ";color:" + std::string(r.metin) + ";"),
                              onInput([arama](const Olay& o) { arama.set(o.deger); }))));
  const auto gruplar = secenekleriSuz(p.secenekler, *arama);
  // Reached both when the caller gave no options and when the search matches none.
  if (gruplar.empty())
    liste.cocukEkle(ui::p(cls("secici-bos"), style("margin:0;padding:12px 14px;color:" + std::string(r.metinSoluk) + ";"),
                       p.bosMesaj.empty() ? std::string("Seçenek yok.") : p.bosMesaj));
  auto onSec = p.onSec;
  auto kapat = a.kapat;
  for (const auto& g : gruplar) {
    // Options without a group form a group with an empty name, which gets no heading.
    if (!g.grup.empty())
      liste.cocukEkle(div(cls("secici-grup"),
                          style("padding:10px 14px 4px;font-size:11px;font-weight:700;letter-spacing:0.6px;color:" +
                                std::string(r.metinSoluk) + ";"),
                          base::trBuyuk(g.grup)));
    for (const auto& s : g.secenekler) {
      const bool bu = s.id == p.secili;
      std::string st = "display:flex;align-items:center;justify-content:space-between;width:100%;min-height:40px;"
                       "padding:0 14px;border:0;text-align:left;cursor:pointer;font-size:14.5px;background:" +
                       std::string(bu ? r.aksanZemin : "transparent") + ";color:" +
                       std::string(bu ? r.aksanYazi : r.metin) + ";";
      Node oge = button(cls("secici-secenek"), type("button"), attr("role", "option"),
                        attr("aria-selected", bu ? "true" : "false"), style(st), span(s.ad),
                        onClick([onSec, kapat, id = s.id] {
                          // Closes the list before reporting the choice, so a caller that opens a
                          // dialog in onSec does so after the panel was told to close.
                          kapat();
                          if (onSec) onSec(id);
                        }));
      if (bu) oge.cocukEkle(kkit::ikon("OnayIkon", r.aksanYazi, 16));
      // Keyed by id so that a row keeps its identity while typing in the search adds and removes
      // its neighbours; ids therefore need to be unique within the list.
      liste.cocukEkle(std::move(oge).anahtar(s.id));
    }
  }
  // tamGenislik keeps its default of true, so the list is as wide as the box, or 220 if the box is
  // narrower, as far as the window allows.
  sonuc.cocukEkle(bilesen(AcilirPanel, AcilirPanelProps{.kutu = a.kutu,
                                                        .onKapat = a.kapat,
                                                        .enAzGenislik = 220,
                                                        .enCokYukseklik = 360,
                                                        .icerik = std::move(liste)}));
  return sonuc;
}

}  // namespace tabvela::ui::secici
