/*
 * Draws one month as a grid of day buttons and reports a tapped day as its local midnight. The
 * month on view is the component's own state, moved by the two arrows, while the selected days and
 * the limit come from the props at each rendering. Those values are first cut down to local
 * midnights, so that days can be compared as plain numbers. ayIzgarasi supplies the cells, blanks
 * included, and the drawing loop turns each into a spacer or a button.
 */
#include "app/ui/secici/takvim.h"

#include "app/base/tarih.h"
#include "app/ui/kkit/stil.h"
#include "app/ui/tema/tema.h"

namespace tabvela::ui::secici {
namespace {

constexpr const char* HAFTA[] = {"Pt", "Sa", "Ça", "Pe", "Cu", "Ct", "Pz"};

// Day 0 and, for December, month 13 are passed on purpose: yerelZaman has to carry them over,
// giving 31 December. Noon keeps the result on the same day even if the clocks shift by an hour.
int ayGunu(int yil, int ay) {
  // The day before the next month's 1st, through the local calendar.
  return base::yerelTarih(base::yerelZaman(yil, ay + 1, 0, 12)).gun;
}

struct Ay {
  int yil, ay;
  bool operator==(const Ay&) const = default;
};

// Counts months from year 0, so the year carries by itself: December 2026 plus 1 is 24324, which
// is 2027 and month 1; January 2026 minus 1 is 24311, which is 2025 and month 12. The division
// holds only while the count is not negative.
Ay kaydir(Ay a, int n) {
  int t = a.yil * 12 + (a.ay - 1) + n;
  return {t / 12, t % 12 + 1};
}

}  // namespace

std::vector<int> ayIzgarasi(int yil, int ay) {
  const int bas = base::yerelTarih(base::yerelZaman(yil, ay, 1, 12)).haftaGunu;
  const int n = ayGunu(yil, ay);
  // haftaGunu counts from Monday as 0, so it is also the number of leading blanks. December 2026
  // starts on a Tuesday: 1 blank and 31 days make 32, padded to 35.
  std::vector<int> h(bas, 0);
  for (int g = 1; g <= n; ++g) h.push_back(g);
  while (h.size() % 7) h.push_back(0);
  return h;
}

Node Takvim(Ctx& c, const TakvimProps& p) {
  const tema::Renkler& r = tema::useRenkler(c);
  // The selected day decides only the first month shown; a later change of p.secili moves the
  // highlight but not the month.
  auto ay = c.useState<Ay>([&] {
    const auto t = base::yerelTarih(p.secili.value_or(base::simdi()));
    return Ay{t.yil, t.ay};
  });
  const Ay a = *ay;
  const base::ZamanMs bugun = base::gunBasi(base::simdi());
  const std::optional<base::ZamanMs> sinir = p.enCok ? std::optional(base::gunBasi(*p.enCok)) : std::nullopt;
  const std::optional<base::ZamanMs> s1 = p.secili ? std::optional(base::gunBasi(*p.secili)) : std::nullopt;
  const std::optional<base::ZamanMs> s2 = p.ikinci ? std::optional(base::gunBasi(*p.ikinci)) : std::nullopt;
  const Ay sonraki = kaydir(a, 1);
  // The next month is closed when even its 1st lies past the limit. With a limit of 14 December,
  // November still leads on and December does not.
  const bool ileriPasif = sinir && base::yerelZaman(sonraki.yil, sonraki.ay, 1) > *sinir;

  auto okStil = [&](bool pasif) {
    return std::string("width:36px;height:36px;border-radius:8px;border:0;font-size:20px;background:transparent;") +
           "color:" + std::string(pasif ? r.metinSilik : r.metin) + ";" + (pasif ? "" : "cursor:pointer;");
  };
  Node ust = div(cls("takvim-ust"), style("display:flex;align-items:center;justify-content:space-between;padding:4px 0 8px;"),
                 button(cls("takvim-onceki"), type("button"), ariaLabel("Önceki ay"), style(okStil(false)),
                        onClick([ay, a] { ay.set(kaydir(a, -1)); }), "‹"),
                 strong(cls("takvim-baslik"), style("font-size:16px;"),
                        std::string(base::ayAdi(a.ay)) + " " + std::to_string(a.yil)));
  {
    Node ileri = button(cls("takvim-sonraki"), type("button"), ariaLabel("Sonraki ay"), style(okStil(ileriPasif)),
                        bayrak("disabled", ileriPasif), "›");
    if (!ileriPasif) ileri.isleyiciEkle("click", [ay, sonraki](const Olay&) { ay.set(sonraki); });
    ust.cocukEkle(std::move(ileri));
  }

  const std::string izgaraStil = "display:grid;grid-template-columns:repeat(7,1fr);gap:2px;";
  Node bas = div(cls("takvim-haftagunleri"), style(izgaraStil));
  for (const char* g : HAFTA)
    bas.cocukEkle(span(style("text-align:center;font-size:12px;font-weight:700;padding:4px 0;color:" +
                             std::string(r.metinSoluk) + ";"),
                       g));

  Node izgara = div(cls("takvim-gunler"), attr("role", "grid"), style(izgaraStil));
  // The handlers run after this call has returned, so they hold their own copy of the callback
  // instead of reaching into p.
  auto onSec = p.onSec;
  int bosNo = 0;
  for (int g : ayIzgarasi(a.yil, a.ay)) {
    if (!g) {
      izgara.cocukEkle(span(cls("takvim-bos")).anahtar("b" + std::to_string(bosNo++)));
      continue;
    }
    const base::ZamanMs gun = base::yerelZaman(a.yil, a.ay, g);
    const bool pasif = sinir && gun > *sinir;
    const bool secili = (s1 && *s1 == gun) || (s2 && *s2 == gun);
    // Strictly between the two ends, which may come in either order; with one end missing no day
    // is in between.
    const bool arada = s1 && s2 && gun > std::min(*s1, *s2) && gun < std::max(*s1, *s2);
    const bool bugunMu = gun == bugun;
    std::string st = "height:36px;border:0;border-radius:8px;font-size:14px;";
    // The order sets the priority: a selected or in-between day keeps its colours even when it is
    // disabled.
    if (secili) st += "background:" + std::string(r.aksanSecili) + ";color:" + std::string(r.aksanMetin) + ";";
    else if (arada) st += "background:" + std::string(r.aksanZemin) + ";color:" + std::string(r.metin) + ";";
    else st += "background:transparent;color:" + std::string(pasif ? r.metinSilik : r.metin) + ";";
    if (bugunMu) st += "font-weight:800;text-decoration:underline;";
    st += pasif ? "cursor:default;" : "cursor:pointer;";
    const std::string etiket = std::to_string(g) + " " + std::string(base::ayAdi(a.ay)) + " " + std::to_string(a.yil);
    Node b = button(cls("takvim-gun"), clsIf("secili", secili), clsIf("arada", arada), clsIf("bugun", bugunMu),
                    type("button"), ariaLabel(etiket), attr("data-gun", base::gunAnahtari(gun)), style(st),
                    bayrak("disabled", pasif), std::to_string(g));
    if (!pasif) b.isleyiciEkle("click", [onSec, gun](const Olay&) {
      if (onSec) onSec(gun);
    });
    izgara.cocukEkle(std::move(b).anahtar(std::to_string(g)));
  }
  return div(cls("takvim"), std::move(ust), std::move(bas), std::move(izgara));
}

}  // namespace tabvela::ui::secici
