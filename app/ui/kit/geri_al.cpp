/*
 * Holds the state of the undo bar and draws it. The hook keeps one state whose number grows with
 * every showing; that number restarts the timer and lets the bar tell a press on the current
 * message from one on an earlier message. The caller hands the hook's state and close function to
 * the bar, whose press handler runs the undo action and then closes, as the timer does when it
 * runs out.
 */
#include "app/ui/kit/geri_al.h"

#include <exception>

#include "app/ui/kit/stil.h"
#include "app/ui/onay.h"
#include "app/ui/tema/tema.h"
#include "app/ui/zaman_kancalari.h"

namespace tabvela::ui::kit {

using namespace tema;

GeriAl useGeriAl(Ctx& c, double sure) {
  auto durum = c.useState(GeriAlDurumu{});
  auto kapat = [durum] {
    // Already hidden: no new state is set.
    if (!durum->gorunur) return;
    GeriAlDurumu d = *durum;
    // The number is kept, so the next goster counts on from it (1, hidden, then 2). The action is
    // dropped, so the hidden state no longer holds what it captured.
    d.gorunur = false;
    d.geriAl = nullptr;
    durum.set(std::move(d));
  };
  // Restarted by every showing (its number), cancelled when hidden earlier.
  useTimeout(c, durum->gorunur ? sure : 0, kapat, durum->no, durum->gorunur);
  auto goster = [durum](std::string mesaj, GeriAlEylemi geriAl) {
    // States compare by visibility and number alone, so the raised number is what makes a second
    // message differ from one still on screen.
    durum.set(GeriAlDurumu{.gorunur = true, .mesaj = std::move(mesaj), .geriAl = std::move(geriAl), .no = durum->no + 1});
  };
  return {*durum, goster, kapat};
}

Node GeriAlBar(Ctx& c, const GeriAlBarProps& p) {
  const Renkler& r = useRenkler(c);
  auto basildi = c.useState<std::uint64_t>(0);  // the showing whose undo is running
  // Comes after both hooks, so they are called in every render, hidden or not.
  if (!p.durum.gorunur) return bos();
  // Showings count from 1, so the initial 0 matches no message. After a press on showing 1,
  // showing 2 comes up enabled again.
  const bool pasif = *basildi == p.durum.no;
  auto eylem = p.durum.geriAl;
  auto kapat = p.onKapat;
  const std::uint64_t no = p.durum.no;
  Node dugme = button(cls("kit-geri-al-dugme"), type("button"), bayrak("disabled", pasif),
                      style(Stil()
                                .ek("background", "none")
                                .ek("border", "none")
                                .ek("min-height", 40)
                                .ek("padding", "0 8px")
                                .ek("color", r.aksanEylemYazi)
                                .ek("font-family", "inherit")
                                .ekIf(pasif, "opacity", "0.45")
                                .yazi(Yazi.govdeGuclu)),
                      "Geri al");
  if (!pasif)
    dugme.isleyiciEkle("click", isleyiciYap([basildi, eylem, kapat, no]() -> Soz<> {
                         if (*basildi == no) co_return;  // a second tap before the render that disables it
                         // Set before the await, so a tap that arrives while the undo runs finds
                         // its number taken.
                         basildi.set(no);
                         std::string hata;
                         bool basarisiz = false;
                         try {
                           if (eylem) co_await eylem();
                         } catch (const std::exception& e) {
                           basarisiz = true;
                           hata = e.what();
                         } catch (...) {
                           basarisiz = true;
                         }
                         // Placed after the try so both kinds of failure share it; an exception
                         // not derived from std::exception leaves the detail empty.
                         if (basarisiz) uyar("Geri alınamadı", hata);
                         if (kapat) kapat();
                       }));
  return div(cls("kit-geri-al"), attr("role", "status"),
             style(Stil()
                       .ek("position", "fixed")
                       .ek("left", Bosluk.lg)
                       .ek("right", Bosluk.lg)
                       .ek("bottom", p.altBosluk)
                       .ek("z-index", "40")
                       .ek("display", "flex")
                       .ek("align-items", "center")
                       .ek("gap", Bosluk.md)
                       .ek("min-height", 52)
                       .ek("padding", "0 8px 0 16px")
                       .ek("box-sizing", "border-box")
                       .ek("border-radius", Yaricap.md)
                       .ek("background", r.yuzey)
                       .ek("color", r.metin)
                       .ek("border", kenarlik(r.kenar))
                       .ek("box-shadow", golge.fab)),
             span(cls("kit-tek-satir"), style(Stil().ek("flex", "1").yazi(Yazi.govde)), p.durum.mesaj), std::move(dugme));
}

}  // namespace tabvela::ui::kit
