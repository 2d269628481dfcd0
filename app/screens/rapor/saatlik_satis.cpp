// "/saatlik-satis": when in the day the money comes in: turnover by the
// local hour each bill closed, the busiest hour, and the weekday × half
// hour heat map of average turnover.
#include <algorithm>

#include "app/base/csv.h"
#include "app/base/para.h"
#include "app/base/rapor/kirilim.h"
#include "app/data/kanca/isletme.h"
#include "app/data/rapor/rapor_okumalari.h"
#include "app/screens/rapor/rapor_ortak.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/eleman.h"
#include "app/ui/grafik/grafik.h"
#include "app/ui/kit/durumlar.h"
#include "app/ui/kit/stil.h"
#include "app/ui/kkit/csv_indir.h"
#include "app/ui/kkit/stil.h"
#include "app/ui/tema/renkler.h"
#include "app/ui/tema/tema.h"

namespace tabvela::screens::rapor {
namespace {

using namespace ui;
using kit::Stil;
namespace r = tabvela::rapor;

// The range gives the window, the window the bills, and two memoised calculations turn the bills
// into hours and heat map cells. Cards, table and CSV are all built from those, so they cannot
// disagree. Every hook runs before the first return, which keeps their order the same on each
// render.
Node SaatlikSatisEkrani(Ctx& c) {
  const std::string isletme = data::useIsletmeId(c);
  const auto izin = useRaporIzni(c);
  const auto& renk = tema::useRenkler(c);
  const auto ar = useRaporAraligi(c);
  // Weekdays to keep, 0 for Monday as in GUN_KISA; the empty set means no filter.
  auto gunler = c.useState(std::set<int>{});
  // The read stays disabled until the right is known and granted. The day filter is not part of
  // the window, so pressing a chip regroups the bills already loaded without asking the backend
  // again.
  const auto tablar = data::rapor::useClosedTabsInRange(c, pencere(isletme, ar.pencere, izin.hazir && izin.var));
  const auto& saatler = c.useMemo([&] { return r::saatlikDagilim(tablar.satirlar, *gunler); }, tablar.satirlar, *gunler);
  // Depends on the window as well as the rows: a cell is an average over how often its weekday
  // occurs in the range, so the same bills give other values in a longer range.
  const auto& isi = c.useMemo([&] { return r::isiHaritasi(tablar.satirlar, *gunler, ar.pencere); }, tablar.satirlar, *gunler,
                              ar.pencere);

  // Loading is tested before the refusal, so someone who has the right does not see the refusal
  // flash by while it loads.
  if (!izin.hazir) return bilesen(kit::Yukleniyor);
  if (!izin.var) return bilesen(kit::YetkiYok, kit::YetkiYokProps{.mesaj = "Satış raporlarını görme yetkiniz yok."});

  auto soluk = [&](std::string m) { return ui::p(style(Stil().ek("margin", 0).ek("color", renk.metinSoluk).yazi(tema::Yazi.yardimci)), std::move(m)); };
  int64_t toplam = 0, tabvela = 0, kisi = 0, kisiliTutar = 0;
  // kisiliTutar is kept apart from the turnover because the average per guest may count only bills
  // with a guest count.
  for (const auto& s : saatler) toplam += s.tutar, tabvela += s.tabvela, kisi += s.kisi, kisiliTutar += s.kisiliTutar;
  auto saatAdi = [](int h) { return ikiHane(h) + ":00"; };
  // Bills of 50999 for two guests and 9999 for one give 60998 / 3, rounded to 20333 kuruş. Without
  // guests a dash stands in for the division by zero.
  auto kisiOrt = [](int64_t tutar, int64_t k) { return k ? r::liraMetni(static_cast<double>(base::yuvarla(static_cast<double>(tutar) / k))) : std::string("—"); };

  Node cipler = bilesen(GunCipleri, GunCipleriProps{.secili = *gunler, .onDegis = [gunler](std::set<int> g) { gunler.set(std::move(g)); }});
  std::vector<Node> govde;
  // A failed read is reported only when there are no rows to show; otherwise the rows at hand stay
  // on screen. With no rows, no error and the read unfinished, neither branch applies and the body
  // is empty under the chips.
  if (tablar.hata && tablar.satirlar.empty()) govde.push_back(soluk("Okunamadı: " + *tablar.hata));
  else if (tablar.hazir && saatler.empty())
    govde.push_back(bilesen(kit::BosDurum, kit::BosDurumProps{.baslik = "Bu dönemde satış yok",
                                                               .alt = gunler->empty() ? "Tarih aralığını genişletmeyi dene." : "Gün filtresini genişletmeyi dene."}));
  // Everything inside needs at least one hour: max_element on an empty list returns its end, which
  // must not be dereferenced.
  if (!saatler.empty()) {
    // On a tie max_element keeps the first of the equal hours in the list.
    const auto enYogun = *std::max_element(saatler.begin(), saatler.end(), [](const auto& a, const auto& b) { return a.tutar < b.tutar; });
    govde.push_back(bilesen(grafik::RaporKarti,
                            grafik::RaporKartiProps{.baslik = "En yoğun saat",
                                                    .cocuk = div(style(Stil().ek("color", renk.metin).yazi(tema::Yazi.onemli)),
                                                                 saatAdi(enYogun.saat) + " " + r::liraMetni(static_cast<double>(enYogun.tutar)) + " · " +
                                                                     std::to_string(enYogun.tabvela) + " tabvela · günün " + payMetni(enYogun.tutar, toplam) + "'i")}));
    std::vector<grafik::BarSatiri> bar;
    double tavan = 0;
    for (const auto& s : saatler) {
      bar.push_back({ikiHane(s.saat), static_cast<double>(s.tutar), 0});
      // The tallest bar sets the chart's ceiling.
      tavan = std::max(tavan, static_cast<double>(s.tutar));
    }
    govde.push_back(bilesen(grafik::RaporKarti, grafik::RaporKartiProps{.baslik = "Ciro · saat dağılımı",
                                                                        .cocuk = bilesen(grafik::BarGrafik, grafik::BarGrafikProps{
                                                                                                                .satirlar = std::move(bar), .tavan = tavan, .yukseklik = 180})}));
    // The heat map: a column per half hour from the first to the last slot with a sale.
    Node harita = div(cls("isi-haritasi"), style("display:grid;gap:2px;overflow-x:auto;"
                                                 "grid-template-columns:36px repeat(" + std::to_string(isi.sonSlot - isi.ilkSlot + 1) + ",minmax(14px,40px));"));
    // The grid is filled strictly in order, one label column and then the slots, so every row must
    // add exactly one cell per column. This empty one is the corner above the weekday names.
    harita.cocukEkle(span());
    // A slot is half an hour: 24 is 12:00 and 25 is 12:30. Odd slots get an empty label, which
    // still has to be added to hold the column.
    for (int s = isi.ilkSlot; s <= isi.sonSlot; ++s)
      harita.cocukEkle(span(style(Stil().ek("font-size", 10).ek("color", renk.metinSoluk)), s % 2 == 0 ? ikiHane(s / 2) : ""));
    for (size_t d = 0; d < 7; ++d) {
      harita.cocukEkle(span(style(Stil().ek("font-size", 11).ek("color", renk.metinSoluk)), GUN_KISA[d]));
      for (int s = isi.ilkSlot; s <= isi.sonSlot; ++s) {
        const int64_t v = isi.hucre[d][static_cast<size_t>(s)];
        // Strength starts at 0.16 so that the smallest sale still stands out from an empty cell,
        // and reaches 1 at the busiest. Half of the maximum gives 0.16 + 0.42 = 0.58. Cells
        // without a positive value stay at 0 and take the panel colour, which also keeps a maximum
        // of 0 out of the division.
        const double guc = isi.enBuyuk > 0 && v > 0 ? 0.16 + 0.84 * static_cast<double>(v) / static_cast<double>(isi.enBuyuk) : 0;
        Node h = div(cls("isi-hucre"), style(Stil().ek("height", 18).ek("border-radius", 3)
                                                 .ek("background", guc > 0 ? tema::tint(renk.aksan, guc) : std::string(renk.panel))));
        // Cells with sales get a tooltip; slot 25 on day 0 reads "Pzt 12:30" and the amount.
        if (v > 0) h.ozellikEkle("title", std::string(GUN_KISA[d]) + " " + ikiHane(s / 2) + (s % 2 ? ":30" : ":00") + " · " + r::liraMetni(static_cast<double>(v)));
        harita.cocukEkle(std::move(h));
      }
    }
    Node lejant = div(style("display:flex;align-items:center;gap:4px;margin-top:8px;flex-wrap:wrap;"), soluk("az"));
    // The same scale as the cells, at 0, 25, 50, 75 and 100 % of the maximum; change the two
    // together.
    for (double g : {0.16, 0.37, 0.58, 0.79, 1.0})
      lejant.cocukEkle(span(style(Stil().ek("width", 16).ek("height", 12).ek("border-radius", 2).ek("background", tema::tint(renk.aksan, g)))));
    lejant.cocukEkle(soluk("çok · en yoğun dilim " + r::liraMetni(static_cast<double>(isi.enBuyuk))));
    govde.push_back(bilesen(grafik::RaporKarti,
                            grafik::RaporKartiProps{.baslik = "Yoğunluk · haftanın günü × 30 dakika",
                                                    .cocuk = parca(soluk("Hücre, o dilimin ORTALAMA cirosu (aralıktaki o güne bölünmüş). Koyu = yoğun."),
                                                                   div(style("margin-top:8px;"), std::move(harita)), std::move(lejant))}));
    // The table.
    auto hucre = [&](std::string m, bool sag = true, bool guclu = false) {
      // Each row is a flex box of its own, so columns line up only because all cells have equal
      // flex and may shrink to 0.
      return div(style(Stil().ek("flex", "1").ek("min-width", 0).ek("text-align", sag ? "right" : "left").ek("color", renk.metin).ek("font-weight", guclu ? "700" : "400")),
                 std::move(m));
    };
    auto satir = [&](std::vector<Node> h, bool baslik = false) {
      Node n = div(cls(baslik ? "saat-baslik" : "saat-satir"),
                   style(Stil().ek("display", "flex").ek("gap", 8).ek("padding", "8px 4px").ek("border-bottom", kit::kenarlik(renk.kenar))));
      for (auto& x : h) n.cocukEkle(std::move(x));
      return n;
    };
    // The six columns appear in this order in the header, the hour rows, the total row and the
    // CSV; a change to one belongs in all four.
    Node tablo = div(cls("saat-tablosu"), satir({hucre("Saat", false, true), hucre("Satış payı", true, true), hucre("Ciro", true, true),
                                                  hucre("Kişi", true, true), hucre("Kişi ort.", true, true), hucre("Tabvela", true, true)}, true));
    // Shares are cut to one decimal one by one, so they need not add up to the total row: three
    // equal hours show 33,3 each.
    for (const auto& s : saatler)
      tablo.cocukEkle(satir({hucre(saatAdi(s.saat), false), hucre(payMetni(s.tutar, toplam)), hucre(r::liraMetni(static_cast<double>(s.tutar))),
                             hucre(s.kisi ? std::to_string(s.kisi) : "—"), hucre(kisiOrt(s.kisiliTutar, s.kisi)), hucre(std::to_string(s.tabvela))}));
    // The guest average here comes from the sums, not from averaging the hourly averages, so busy
    // hours weigh more.
    tablo.cocukEkle(satir({hucre("Toplam", false, true), hucre("%100,0", true, true), hucre(r::liraMetni(static_cast<double>(toplam)), true, true),
                           hucre(kisi ? std::to_string(kisi) : "—", true, true), hucre(kisiOrt(kisiliTutar, kisi), true, true),
                           hucre(std::to_string(tabvela), true, true)}));
    govde.push_back(bilesen(grafik::RaporKarti,
                            grafik::RaporKartiProps{.baslik = "Saat tablosu",
                                                    .cocuk = parca(div(style("overflow-x:auto;"), std::move(tablo)),
                                                                   div(style("margin-top:8px;"),
                                                                       soluk("Saat, tabvelaun KAPANDIĞI saattir. Kişi ortalaması yalnız kişi sayısı girilmiş "
                                                                             "tabvelalardan hesaplanır. Taban Satış Performansı ve Satış Kırılımı ile aynı.")))}));
  }

  // Captures by value, which for the reference saatler copies the list itself. A click after this
  // render therefore exports the figures that were on screen, with their filter and range label.
  auto indir = [=, g = *gunler, etiket = ar.pencere.etiket] {
    std::vector<base::CsvSatir> v = {{"Saatlik Satış", etiket}};
    // The filter row is written only when days are selected, so a file without it covers all
    // weekdays.
    if (!g.empty()) v.push_back({"Gün filtresi", gunlerMetni(g)});
    v.push_back({});
    v.push_back({"Saat", "Satış payı %", "Ciro", "Kişi", "Kişi ort.", "Tabvela"});
    // The column title already carries the percent sign, so substr(1) drops it from the value:
    // "%60,7" becomes "60,7". An hour without guests leaves the average blank, where the screen
    // shows a dash.
    for (const auto& s : saatler)
      v.push_back({ikiHane(s.saat) + ":00", payMetni(s.tutar, toplam).substr(1), base::tlMetin(s.tutar), std::to_string(s.kisi),
                   s.kisi ? base::tlMetin(base::yuvarla(static_cast<double>(s.kisiliTutar) / s.kisi)) : "", std::to_string(s.tabvela)});
    v.push_back({"Toplam", "100,0", base::tlMetin(toplam), std::to_string(kisi),
                 kisi ? base::tlMetin(base::yuvarla(static_cast<double>(kisiliTutar) / kisi)) : "", std::to_string(tabvela)});
    v.push_back({});
    v.push_back({"Saat, tabvelaun KAPANDIĞI saattir. Taban: indirim sonrası; ikram ve iptal hariç (Satış Performansı ve Satış "
                 "Kırılımı ile aynı)."});
    csvIndir("saatlik-satis", v);
  };
  // The tools and the chips stay in place when the body holds only an error or the empty state, so
  // the range and the day filter can still be changed from there.
  return bilesen(RaporSayfasi,
                 RaporSayfasiProps{.ekran = "saatlik-satis", .baslik = "Saatlik Satış", .altBaslik = "Gün içinde para ne zaman giriyor?",
                                   .araclar = parca(bilesen(secici::AralikSecici, secici::AralikSeciciProps{.kontrol = ar.secim, .pil = true}),
                                                    indirDugmesi(c, indir)),
                                   .cocuk = parca(div(style("margin-bottom:12px;"), std::move(cipler)),
                                                  div(style("display:flex;flex-direction:column;gap:16px;"), std::move(govde)))});
}

}  // namespace
}  // namespace tabvela::screens::rapor

// The screen function sits in an unnamed namespace, so it can be named only in this source file
// and has to be registered here.
TABVELA_EKRAN("saatlik-satis", tabvela::screens::rapor::SaatlikSatisEkrani);
