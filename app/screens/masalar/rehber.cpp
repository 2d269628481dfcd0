/*
 * Draws the onboarding guide card and decides when it disappears. Counts from the data layer
 * become steps through rehberAdimlari, and those steps drive the rows, the progress text and the
 * bar. The hidden flag starts from the device store under a key per business. It is set either by
 * the "Gizle" button or by an effect once every step is done, and both write the store as well as
 * the state, so the card vanishes at once and stays away later.
 */
#include "app/screens/masalar/rehber.h"

#include <algorithm>

#include "app/data/adisyon/salon.h"
#include "app/screens/masalar/hap_dugme.h"
#include "app/screens/masalar/masalar_kurallari.h"
#include "app/ui/eleman.h"
#include "app/ui/hizmetler.h"
#include "app/ui/kit/stil.h"
#include "app/ui/tema/tema.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::screens::masalar {

using namespace ui;
using kit::Stil;
using tema::Yaricap;
using tema::Yazi;

// All hooks run before the early return, so each render makes the same hook calls in the same
// order. Put new ones above that return too.
Node BaslangicRehberi(Ctx& c, const BaslangicRehberiProps& p) {
  const tema::Renkler& r = tema::useRenkler(c);
  const auto s = data::adisyon::useOnboardingStats(c);
  auto& nav = useYonlendirici(c);
  const std::string anahtar = std::string(REHBER_GIZLI_ONEKI) + p.businessId;
  // Only the exact text "1" means hidden; a missing key or another value leaves the guide visible.
  auto gizli = c.useState<bool>([anahtar] { return depoOku(anahtar) == std::optional<std::string>("1"); });
  const auto adimlar = rehberAdimlari({s.tabvela, s.kalem, s.odeme, s.uye});
  const bool hepsi = std::all_of(adimlar.begin(), adimlar.end(), [](const RehberAdimi& a) { return a.tamam; });
  // Waits for hazir so that counts which are not ready cannot hide the guide for good. Once
  // stored, the flag keeps the guide hidden even if a count later drops. Testing gizli avoids
  // writing the key again.
  c.useEffect(
      [anahtar, hepsi, hazir = s.hazir, gizli] {
        if (hazir && hepsi && !*gizli) {
          depoYaz(anahtar, "1");
          gizli.set(true);
        }
      },
      hepsi, s.hazir);
  // Testing hepsi here hides a completed guide in this very render, without waiting for the effect
  // to set the flag.
  if (*gizli || !s.hazir || hepsi) return bos();
  const auto k = std::count_if(adimlar.begin(), adimlar.end(), [](const RehberAdimi& a) { return a.tamam; });
  // Multiplying before the integer division keeps the result: 3 of 5 gives 300 / 5 = 60. The step
  // list has a fixed five entries, so the divisor is never zero.
  const int yuzde = static_cast<int>(100 * k / static_cast<long>(adimlar.size()));
  std::vector<Node> satirlar;
  // Click handlers run after this render has returned, so they copy this pointer; the router
  // itself must outlive them.
  auto* navp = &nav;
  for (const auto& a : adimlar) {
    // The handler needs its own copy of the route, because a refers into adimlar, which ends with
    // this render.
    const std::string hedef = a.hedef;
    Node isaret = span(style(Stil()
                                 .ek("width", 22)
                                 .ek("height", 22)
                                 .ek("flex", "none")
                                 .ek("display", "inline-flex")
                                 .ek("align-items", "center")
                                 .ek("justify-content", "center")
                                 .ek("border-radius", Yaricap.full)
                                 .ek("background", a.tamam ? r.yesil : "transparent")
                                 .ek("border", kit::kenarlik(a.tamam ? r.yesil : r.kenarGuclu, 2))
                                 .ek("color", "#ffffff")
                                 .yazi(Yazi.ipucu)),
                       a.tamam ? "✓" : "");
    // A finished step keeps its title in a muted colour and drops its hint. The min-width of 0
    // lets the text column shrink inside the flex row.
    Node metin = div(style("flex:1;display:flex;flex-direction:column;gap:2px;min-width:0"),
                     span(style(Stil().yazi(Yazi.govdeGuclu).ekIf(a.tamam, "color", r.metinSoluk)), a.baslik),
                     a.tamam ? bos() : span(style(Stil().ek("color", r.metinSoluk).yazi(Yazi.yardimci)), a.ipucu));
    // The arrow uses the same condition as the button below, so it appears exactly on rows that
    // can be clicked; change both together.
    Node ok = !a.tamam && !hedef.empty() ? span(style(Stil().ek("color", r.metinSoluk).yazi(Yazi.altBaslik)), "›") : bos();
    const auto satirStili = Stil()
                                .ek("display", "flex")
                                .ek("align-items", "center")
                                .ek("gap", "10px")
                                .ek("width", "100%")
                                .ek("min-height", 44)
                                .ek("padding", "4px 0")
                                .ek("text-align", "left")
                                .ek("background", "transparent")
                                .ek("border", "none")
                                .ek("color", r.metin)
                                .str();
    // A step with a route stops being a button once it is done. The nodes are moved in both
    // branches, which works because only one of them runs per step.
    if (!hedef.empty() && !a.tamam)
      satirlar.push_back(button(type("button"), style(satirStili + "cursor:pointer;"),
                                onClick([navp, hedef] { navp->push(hedef); }), std::move(isaret), std::move(metin),
                                std::move(ok)));
    else
      satirlar.push_back(div(style(satirStili), std::move(isaret), std::move(metin), std::move(ok)));
  }
  return section(
      cls("baslangic-rehberi"),
      style(Stil()
                .ek("display", "flex")
                .ek("flex-direction", "column")
                .ek("gap", "10px")
                .ek("padding", "14px 16px")
                .ek("border-radius", Yaricap.lg)
                .ek("border", kit::kenarlik(r.kenar))
                .ek("background", r.yuzey)
                .ek("color", r.metin)),
      div(style("display:flex;align-items:center;gap:8px"),
          strong(style(Stil().ek("flex", "1").yazi(Yazi.onemli)), "Başlangıç Rehberi"),
          hapDugme("Gizle", r.metinSoluk, "",
                   [anahtar, gizli] {
                     // Writing the store makes the choice last, while setting the state removes
                     // the card now; either one alone would do half the job.
                     depoYaz(anahtar, "1");
                     gizli.set(true);
                   },
                   "rehber-gizle")),
      span(style(Stil().ek("color", r.metinSoluk).yazi(Yazi.yardimci)), rehberIlerleme(adimlar)),
      div(style(Stil().ek("height", 6).ek("border-radius", Yaricap.full).ek("background", r.yuzey2).ek("overflow", "hidden")),
          div(style(Stil().ek("height", "100%").ek("width", std::to_string(yuzde) + "%").ek("background", r.yesil)))),
      div(style("display:flex;flex-direction:column"), std::move(satirlar)));
}

}  // namespace tabvela::screens::masalar
