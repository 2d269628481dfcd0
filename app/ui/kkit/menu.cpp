/*
 * Places and draws the floating menu. KMenu passes the button's box and the number of entries to
 * menuYeri, which calculates the place without measuring anything, and then writes the result into
 * the panel's inline style. The calculation therefore holds only while the row height and padding
 * in stil.cpp stay the same.
 */
#include "app/ui/kkit/menu.h"

#include <algorithm>

#include "app/ui/kkit/stil.h"
#include "app/ui/ortam.h"
#include "app/ui/tema/tema.h"

namespace tabvela::ui::kkit {

MenuYeri menuYeri(const secici::Kutu& d, int n, double w, bool solHiza, bool enAzDugme, double W, double H) {
  MenuYeri m{};
  m.genislik = enAzDugme ? std::max(w, d.w) : w;
  // 44 is the height of a menuOge and 16 the panel's padding of 8 above and below; change them
  // together with the styles.
  m.yukseklik = 44.0 * n + 16;
  const double sol = solHiza ? d.x : d.x + d.w - m.genislik;
  // std::clamp needs a lower bound no greater than the upper one. In a window 200 wide a menu of
  // 228 would give -36 as the upper bound, so it is raised to 8.
  m.sol = std::clamp(sol, 8.0, std::max(8.0, W - m.genislik - 8));
  m.ust = d.y + d.h + 4;
  if (m.ust + m.yukseklik > H) {
    m.yukari = true;
    m.ust = std::max(8.0, d.y - 4 - m.yukseklik);
  }
  return m;
}

Node KMenu(Ctx& c, const KMenuProps& p) {
  const Ortam& o = useOrtam(c);
  const KStil s = useKStil(c);
  const MenuYeri y = menuYeri(p.dugme, static_cast<int>(p.ogeler.size()), p.genislik, p.solHiza, p.enAzDugme,
                              o.genislik, o.yukseklik);
  auto kapat = p.onKapat;
  // A menu taller than the window scrolls: in a window 800 high it starts at 8 and is cut to 784,
  // ending at 792.
  Node panel = div(cls("k-menu"), attr("role", "menu"), attr("data-yon", y.yukari ? "yukari" : "asagi"),
                   style(s.menu + "z-index:301;left:" + px(y.sol) + ";top:" + px(y.ust) + ";width:" + px(y.genislik) +
                         ";max-height:" + px(std::max(60.0, o.yukseklik - 16.0)) + ";"));
  int i = 0;
  for (const auto& g : p.ogeler) {
    std::string metin = g.secili ? (*g.secili ? "✓  " : "     ") + g.etiket : g.etiket;
    std::string st = s.menuOge;
    // Has to come after menuOge, which already sets a text colour.
    if (g.tehlikeli) st += "color:" + std::string(s.r->kirmiziYazi) + ";";
    if (g.secili && *g.secili) st += "font-weight:700;";
    auto f = g.onPress;
    panel.cocukEkle(button(cls("k-menu-oge"), clsIf("tehlikeli", g.tehlikeli), type("button"), attr("role", "menuitem"),
                           style(st), std::move(metin), onClick([kapat, f] {
                             if (kapat) kapat();
                             if (f) f();
                           }))
                        .anahtar(std::to_string(i++)));
  }
  // Backdrop and panel are siblings, so a click on an entry does not bubble into the backdrop's
  // handler.
  return div(cls("k-menu-katman"), style("position:fixed;inset:0;z-index:300;"),
             div(cls("k-menu-perde"), style("position:absolute;inset:0;background:transparent;"),
                 onClick([kapat] { if (kapat) kapat(); })),
             std::move(panel));
}

}  // namespace tabvela::ui::kkit
