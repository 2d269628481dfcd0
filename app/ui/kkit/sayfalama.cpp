/*
 * Calculates page ranges and draws the two pager bars. Both bars are stateless: they clamp the
 * page they are given, show the range for it and report the wanted page through onSayfa.
 * KSayfalama takes its numbers from sayfaHesapla and counts pages from 0, while KEnvSayfalama does
 * its own arithmetic from 1 and gets its buttons from envSayfaDugmeleri. The number passed to
 * onSayfa follows the same base as the bar's sayfa.
 */
#include "app/ui/kkit/sayfalama.h"

#include <cmath>

#include "app/ui/tema/tema.h"

namespace tabvela::ui::kkit {

SayfaBilgisi sayfaHesapla(int toplam, int sayfa, int boyu) {
  // Keeps the division below from dividing by zero.
  if (boyu < 1) boyu = 1;
  SayfaBilgisi b{};
  // Rounds up: 60 rows at 25 give 84 / 25 = 3 pages. An empty list gives 0, which is raised to 1
  // so that the clamp below has a valid range.
  b.sayfaSayisi = std::max(1, (toplam + boyu - 1) / boyu);
  b.sayfa = std::clamp(sayfa, 0, b.sayfaSayisi - 1);
  // Page 2 of 60 rows starts at 2 * 25 + 1 = 51 and ends at min(60, 75) = 60. The empty list needs
  // its own case, otherwise it would read 1-0.
  b.ilk = toplam == 0 ? 0 : b.sayfa * boyu + 1;
  b.son = std::min(toplam, (b.sayfa + 1) * boyu);
  return b;
}

namespace {

std::string kutuStil(const tema::Renkler& r) {
  return "display:inline-flex;align-items:center;justify-content:center;min-width:32px;height:32px;padding:0 8px;"
         "box-sizing:border-box;border:1px solid " + std::string(r.kenar) + ";border-radius:6px;";
}

// One arrow of the bar. At an end of the list it gets the disabled attribute and also no click
// handler.
Node ok(const tema::Renkler& r, const char* sinif, const char* erisim, const char* yon, bool pasif,
        ui::Islev<void()> f) {
  Node b = button(cls(sinif), type("button"), ariaLabel(erisim), bayrak("disabled", pasif),
                  style("width:32px;height:32px;border:0;background:transparent;" +
                        std::string(pasif ? "opacity:0.35;" : "cursor:pointer;")),
                  ikon("ChevronIkon", pasif ? r.metinSilik : r.metin, 18, yon));
  if (!pasif && f) b.isleyiciEkle("click", [f](const Olay&) { f(); });
  return b;
}

}  // namespace

Node KSayfalama(Ctx& c, const KSayfalamaProps& p) {
  const tema::Renkler& r = tema::useRenkler(c);
  const SayfaBilgisi b = sayfaHesapla(p.toplam, p.sayfa, p.sayfaBoyu);
  auto on = p.onSayfa;
  // The arrows count from the clamped page. If page 3 is asked for but 30 rows leave only pages 0
  // and 1, the back arrow asks for 0, not for 2.
  const int s = b.sayfa;
  return div(cls("k-sayfalama"),
             style("display:flex;align-items:center;justify-content:flex-end;gap:12px;padding:10px 24px;font-size:14px;"
                   "color:" + std::string(r.metinAcik) + ";"),
             span("Sayfa başına satır"), span(cls("k-sayfa-boyu"), style(kutuStil(r)), std::to_string(p.sayfaBoyu)),
             span(cls("k-aralik"), std::to_string(b.ilk) + "-" + std::to_string(b.son) + " / " +
                                       std::to_string(p.toplam) + " sonuç"),
             span(cls("k-sayfa-no"), style(kutuStil(r)), std::to_string(b.sayfa + 1)),
             span(cls("k-sayfa-sayisi"), "/ " + std::to_string(b.sayfaSayisi) + " sayfa"),
             div(style("display:flex;gap:4px;"),
                 ok(r, "k-onceki", "Önceki sayfa", "sol", s == 0, [on, s] { if (on) on(s - 1); }),
                 ok(r, "k-sonraki", "Sonraki sayfa", "sag", s >= b.sayfaSayisi - 1, [on, s] { if (on) on(s + 1); })));
}

// Walks through all pages and collapses each run of hidden ones into a single 0, which cannot
// clash with a page number as those start at 1. Page 10 of 20 gives 1 0 8 9 10 11 12 0 20. A run
// of one page is collapsed too: page 4 of 8 ends in 6 0 8.
std::vector<int> envSayfaDugmeleri(int sayfa, int n) {
  std::vector<int> o;
  for (int i = 1; i <= n; ++i) {
    if (i == 1 || i == n || std::abs(i - sayfa) <= 2) o.push_back(i);
    else if (o.empty() || o.back() != 0) o.push_back(0);
  }
  return o;
}

Node KEnvSayfalama(Ctx& c, const KEnvSayfalamaProps& p) {
  const tema::Renkler& r = tema::useRenkler(c);
  const int boyu = std::max(1, p.sayfaBoyu);
  const int n = std::max(1, (p.toplam + boyu - 1) / boyu);
  const int sayfa = std::clamp(p.sayfa, 1, n);
  // Page 10 at 25 rows starts at 9 * 25 + 1 = 226.
  const int ilk = p.toplam == 0 ? 0 : (sayfa - 1) * boyu + 1;
  const int son = std::min(sayfa * boyu, p.toplam);
  Node dugmeler = div(cls("kenv-sayfalar"), style("display:flex;gap:4px;"));
  auto on = p.onSayfa;
  int noktaNo = 0;
  for (int i : envSayfaDugmeleri(sayfa, n)) {
    if (!i) {
      // The prefix keeps the keys of the gaps (u0, u1) apart from those of the page buttons, which
      // are plain numbers in the same parent.
      dugmeler.cocukEkle(span(cls("kenv-uc-nokta"), style("padding:0 6px;"), "…").anahtar("u" + std::to_string(noktaNo++)));
      continue;
    }
    const bool bu = i == sayfa;
    Node b = button(cls("kenv-sayfa"), clsIf("secili", bu), type("button"), ariaLabel("Sayfa " + std::to_string(i)),
                    style("min-width:32px;height:32px;border-radius:4px;cursor:pointer;border:1px solid " +
                          std::string(bu ? r.aksan : r.envAyrac) + ";background:" +
                          std::string(bu ? r.aksanZemin : "transparent") + ";color:" +
                          std::string(bu ? r.aksanYazi : r.envMetin) + ";"),
                    std::to_string(i));
    // The current page is marked for screen readers and gets no handler, so clicking it does not
    // report a page change.
    if (bu) b.ozellikEkle("aria-current", "page");
    else b.isleyiciEkle("click", [on, i](const Olay&) { if (on) on(i); });
    dugmeler.cocukEkle(std::move(b).anahtar(std::to_string(i)));
  }
  return div(cls("kenv-sayfalama"),
             style("display:flex;align-items:center;justify-content:space-between;gap:12px;padding:12px 0;"
                   "font-size:14px;color:" + std::string(r.envMetinSoluk) + ";"),
             span(cls("kenv-aralik"), std::to_string(ilk) + "–" + std::to_string(son) + " / " +
                                          std::to_string(p.toplam) + " kayıt"),
             std::move(dugmeler));
}

}  // namespace tabvela::ui::kkit
