// "/satis-ozeti" ("Satış Performansı"): the range's turnover with its
// breakdown from gross to net sales, a comparison window, the flow and the
// weekday and hour totals, refunds, payments, discounts and the best
// accounting groups. Weekday, channel and staff filters apply to the bills'
// figures; payments and groups come from their own reads and stay whole.
#include <algorithm>
#include <map>

#include "app/base/csv.h"
#include "app/base/para.h"
#include "app/base/rapor/kirilim.h"
#include "app/base/rapor/satis_hesabi.h"
#include "app/base/saat.h"
#include "app/base/tarih.h"
#include "app/data/kanca/isletme.h"
#include "app/data/katalog/okumalar.h"
#include "app/data/rapor/rapor_okumalari.h"
#include "app/screens/cerceve/app_shell.h"
#include "app/screens/rapor/rapor_ortak.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/eleman.h"
#include "app/ui/grafik/grafik.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/durumlar.h"
#include "app/ui/kit/rozet.h"
#include "app/ui/kit/stil.h"
#include "app/ui/kkit/csv_indir.h"
#include "app/ui/tema/tema.h"

namespace tabvela::screens::rapor {
namespace {

using namespace ui;
using kit::Stil;
namespace r = tabvela::rapor;
using r::liraMetni;

// Renders one report page out of state, reads and figures derived from them. The chosen range and
// its comparison window each feed a read of closed bills and one of VAT; one filter is applied to
// both bill lists, and donemOzeti turns each result into the figures that headings, cards and
// changes share. The weekday chips and the filter panel write the filter state, and a change comes
// back through the memos on the next render. Nodes are gathered in a stacked list and a card list,
// and the download handler copies the computed values, so the CSV agrees with the page it was made
// from.
std::string tlk(int64_t k) { return base::formatKurus(k); }

// A bill discount's label: the defined discount with that kind and value,
// else "%10 indirim" or "25,00 ₺ indirim".
std::string indirimEtiketi(const std::string& tip, double deger, const data::Satirlar& tanimli) {
  // The first definition that matches in both kind and value gives the label, and a match without
  // a name does not end the search. The values are compared exactly, so a bill discount of 12.5
  // does not take the name of a definition holding 12. A definition without a value reads as -1,
  // which no positive discount equals.
  for (const auto& t : tanimli)
    if (t.metin("tip").value_or("") == tip && static_cast<double>(t.sayi("deger").value_or(-1)) == deger)
      if (auto ad = t.metin("ad")) return *ad;
  // Only "yuzde" is read as a percentage, rounded to a whole number. Every other kind falls
  // through to an amount in kuruş, so a value of 2500 ends up as the 25,00 ₺ form.
  if (tip == "yuzde") return "%" + std::to_string(base::yuvarla(deger)) + " indirim";
  return tlk(base::yuvarla(deger)) + " indirim";
}

// State, reads and memos come first, then the permission check, then the nodes from top to bottom.
// Keep new hooks in the first part, above the early returns, so that their call order does not
// depend on the permission.
Node SatisOzetiEkrani(Ctx& c) {
  const std::string isletme = data::useIsletmeId(c);
  const auto izin = useRaporIzni(c);
  const int genislik = cerceve::useIcerikGenislik(c);
  const auto& renk = tema::useRenkler(c);
  const auto ar = useRaporAraligi(c);
  // The key is handed unchanged to karsilastirmaAraligi and karsilastirmaAdi, so the option keys
  // of the selector below have to stay the ones these two understand.
  auto karsiTur = c.useState<std::string>("oncekiDonem");
  auto gruplama = c.useState(1);  // days per bucket: 1, 7, 30
  auto filtre = c.useState(r::SatisFiltresi{});
  auto filtrePaneli = c.useState(false);
  auto brutOlcu = c.useState(false);
  const auto acilis = c.useState(base::simdi());
  // The reads stay switched off until the permission is both known and granted. Each window built
  // below carries this flag, or a stricter one.
  const bool etkin = izin.hazir && izin.var;
  // An empty result stands for "no comparison". The second series, the change badges and the
  // comparison part of the CSV all hang on it.
  const auto karsi = r::karsilastirmaAraligi(ar.pencere, *karsiTur);
  const auto w = pencere(isletme, ar.pencere, etkin);
  const auto tablar = data::rapor::useClosedTabsInRange(c, w);
  const auto kdv = data::rapor::useKdvOzet(c, w);
  // The comparison reads are called even when there is nothing to compare, because hook calls have
  // to keep their order from render to render. In that case the main window merely fills the
  // argument, and the false flag marks the read as disabled.
  const auto kw = pencere(isletme, karsi.value_or(ar.pencere), etkin && karsi.has_value());
  const auto karsiTablar = data::rapor::useClosedTabsInRange(c, kw);
  const auto karsiKdv = data::rapor::useKdvOzet(c, kw);
  // Payments and groups take the window alone and never see the filter, which is why their cards
  // carry a "filtre dışı" note as soon as a filter is on.
  const auto odemeler = data::rapor::useDayPayments(c, w);
  const auto gruplar = data::rapor::useMuhasebeGrupSatis(c, w);
  const auto tanimli = data::katalog::useTanimliIndirimler(c);

  const auto& f = *filtre;
  // Both bill lists go through the same filter, so the comparison sets like against like: with
  // only Saturdays chosen, the earlier window is cut down to its Saturdays too.
  const auto& suzulen = c.useMemo([&] { return r::filtrele(tablar.satirlar, f); }, tablar.satirlar, f);
  const auto& karsiSuzulen = c.useMemo([&] { return r::filtrele(karsiTablar.satirlar, f); }, karsiTablar.satirlar, f);
  const auto& oz = c.useMemo(
      [&] {
        // The base handed to donemOzeti is turnover plus discount of the unfiltered bills, because
        // the VAT rows also cover the whole range. It stays put when a filter narrows suzulen:
        // 90000 kuruş of turnover and 10000 of discount give 100000 whichever weekdays are chosen.
        // The filter itself need not be a memo input, since suzulen already changes with it.
        const auto tum = r::donemOzeti(tablar.satirlar);
        return r::donemOzeti(suzulen, kdv.satirlar, tum.tutar + tum.indirim);
      },
      suzulen, tablar.satirlar, kdv.satirlar);
  // The comparison window gets its own base and its own VAT rows; mixing in those of the main
  // range would scale its tax by the wrong period.
  const auto& karsiOz = c.useMemo(
      [&] {
        const auto tum = r::donemOzeti(karsiTablar.satirlar);
        return r::donemOzeti(karsiSuzulen, karsiKdv.satirlar, tum.tutar + tum.indirim);
      },
      karsiSuzulen, karsiTablar.satirlar, karsiKdv.satirlar);

  // An unknown permission shows the loading state rather than a refusal, so a user who has the
  // right does not see the refusal flash up first.
  if (!izin.hazir) return bilesen(kit::Yukleniyor);
  if (!izin.var) return bilesen(kit::YetkiYok, kit::YetkiYokProps{.mesaj = "Satış raporlarını görme yetkiniz yok."});

  auto soluk = [&](std::string m) {
    return ui::p(style(Stil().ek("margin", 0).ek("color", renk.metinSoluk).yazi(tema::Yazi.yardimci)), std::move(m));
  };
  const bool karsiVar = karsi.has_value();
  // This counts kinds of filter, not chosen values: two channels and one person make 2. Weekdays
  // are left out because they have their own row outside the panel; herhangiFiltre and the clear
  // button add them back, so the button says 3 once a weekday is chosen as well.
  const int filtreSayisi = (f.tipler.empty() ? 0 : 1) + (f.acanlar.empty() ? 0 : 1);
  const bool herhangiFiltre = filtreSayisi > 0 || !f.gunler.empty();
  // Gives no value without a comparison window, so the callers can pass the result on without
  // testing karsiVar themselves.
  auto degisim = [&](int64_t x, int64_t y) {
    return karsiVar ? r::yuzdeDegisim(static_cast<double>(x), static_cast<double>(y)) : std::nullopt;
  };

  // ---- controls ----
  Node kontroller = div(cls("satis-ozeti-kontroller"), style("display:flex;flex-wrap:wrap;gap:8px;align-items:center;margin-bottom:8px;"),
                        bilesen(secici::AralikSecici, secici::AralikSeciciProps{.kontrol = ar.secim, .pil = true}),
                        bilesen(secici::Secici, secici::SeciciProps{.secenekler = {{"yok", "Karşılaştırma yok"},
                                                                                  {"oncekiDonem", "Önceki dönem"},
                                                                                  {"gecenYil", "Geçen yılın aynı dönemi"}},
                                                                   .secili = *karsiTur,
                                                                   .onSec = [karsiTur](const std::string& k) { karsiTur.set(k); },
                                                                   .baslik = "Karşılaştırma", .pil = true}));
  // Bucket size matters only across several days, since a single day is drawn by hour. The option
  // keys must be numbers: std::stoi throws on anything else, and the result multiplies the day
  // length when the bars are labelled.
  if (!ar.tekGun)
    kontroller.cocukEkle(bilesen(kit::Segment, kit::SegmentProps{.secenekler = {{"1", "Günlük"}, {"7", "Haftalık"}, {"30", "Aylık"}},
                                                                   .secili = std::to_string(*gruplama),
                                                                   .onSec = [gruplama](const std::string& k) { gruplama.set(std::stoi(k)); }}));
  kontroller.cocukEkle(bilesen(kit::Cip, kit::CipProps{.etiket = filtreSayisi ? "Tüm filtreler · " + std::to_string(filtreSayisi) : "Tüm filtreler",
                                                       .aktif = filtreSayisi > 0,
                                                       .onPress = [filtrePaneli] { filtrePaneli.set(!*filtrePaneli); }}));
  Node gunSatiri = div(style("display:flex;flex-wrap:wrap;gap:8px;align-items:center;margin-bottom:8px;"),
                       span(style(Stil().ek("color", renk.metinSoluk).yazi(tema::Yazi.yardimci)),
                            f.gunler.empty() ? std::string("Haftanın günü") : gunlerMetni(f.gunler)),
                       bilesen(GunCipleri, GunCipleriProps{.secili = f.gunler,
                                                           .onDegis = [filtre](std::set<int> g) {
                                                             // The chips report the complete new weekday set. It
                                                             // replaces the old one in a copy of the filter, so
                                                             // the channel and staff choices survive.
                                                             auto y = *filtre;
                                                             y.gunler = std::move(g);
                                                             filtre.set(y);
                                                           },
                                                           .tumuEtiketi = "Tümü (filtreyi temizle)"}));
  Node panel = bos();
  if (*filtrePaneli) {
    // One builder serves both chip rows: tip true reads and edits the channels, false the staff.
    // It may capture by reference because it is called only during this render, whereas the press
    // handlers inside it outlive the render and hold copies.
    auto cipler = [&](const std::vector<std::pair<std::string, std::string>>& secenekler, bool tip) {
      Node n = div(style("display:flex;flex-wrap:wrap;gap:6px;"));
      for (const auto& [sid, ad] : secenekler) {
        // The handler needs a string of its own, as sid refers into an option list that is gone by
        // the time the chip is pressed.
        const std::string id = sid;
        const auto& kume = tip ? f.tipler : f.acanlar;
        n.cocukEkle(bilesen(kit::Cip, kit::CipProps{.etiket = ad, .aktif = kume.count(id) > 0, .onPress = [filtre, id, tip] {
                                                      auto y = *filtre;
                                                      auto& k = tip ? y.tipler : y.acanlar;
                                                      // A press toggles the value. Removing the last one
                                                      // leaves an empty set, which counts as no filter of
                                                      // that kind.
                                                      if (k.count(id)) k.erase(id);
                                                      else k.insert(id);
                                                      filtre.set(y);
                                                    },
                                                    .coklu = true}));
      }
      return n;
    };
    // The staff choices come from the unfiltered bills, so picking one person does not make the
    // others vanish from the list. Keying by user id lists each opener once, with the name found
    // on the last of their bills, and bills without an opener gather under "—". The chips follow
    // the order of the ids, not of the names.
    std::map<std::string, std::string> acanlar;
    for (const auto& t : tablar.satirlar) acanlar[t.acanUser.empty() ? "—" : t.acanUser] = t.acanAd.empty() ? "Bilinmiyor" : t.acanAd;
    std::vector<std::pair<std::string, std::string>> personel(acanlar.begin(), acanlar.end());
    panel = bilesen(grafik::RaporKarti,
                    grafik::RaporKartiProps{
                        .baslik = "Tüm filtreler",
                        .cocuk = div(style("display:flex;flex-direction:column;gap:10px;"), strong("Sipariş tipi"),
                                     cipler({{"masa", "Masa"}, {"paket", "Paket"}, {"gelal", "Gel-al"}}, true),
                                     strong("Personel (tabvelau açan)"),
                                     personel.empty() ? soluk("Bu dönemde satış yapan personel yok") : cipler(personel, false),
                                     soluk("Filtreler grafiklere ve KPI'lara birlikte uygulanır. Ödemeler, bahşiş, zayi ve muhasebe grubu "
                                           "kartları ayrı sorgudan gelir; onlar dönem geneli kalır."),
                                     div(style("display:flex;gap:8px;flex-wrap:wrap;"),
                                         filtreSayisi || !f.gunler.empty()
                                             ? bilesen(kit::Buton, kit::ButonProps{.etiket = "Tüm filtreleri temizle (" +
                                                                                             std::to_string(filtreSayisi + (f.gunler.empty() ? 0 : 1)) + ")",
                                                                                   .onPress = [filtre] { filtre.set({}); },
                                                                                   .tur = kit::ButonTur::ikincil, .kucuk = true})
                                             : bos(),
                                         bilesen(kit::Buton, kit::ButonProps{.etiket = "Kapat", .onPress = [filtrePaneli] { filtrePaneli.set(false); },
                                                                             .tur = kit::ButonTur::sessiz, .kucuk = true})))});
  }

  // ---- figures and charts ----
  std::vector<Node> ust;
  // Nodes in ust are stacked above the grid, those in kartlar go into it. The cards for refunds,
  // payments, discounts and groups are added after the branch below, so they appear for an empty
  // period too.
  std::vector<Node> kartlar;
  // Emptiness is judged on the unfiltered bills. A filter that hides every sale therefore leaves
  // the charts in place with zeros instead of advising a wider date range. Testing hazir keeps the
  // message away while the read is still running.
  const bool bosDonem = tablar.hazir && r::satisTabvelalari(tablar.satirlar).empty();
  if (tablar.hata && tablar.satirlar.empty()) ust.push_back(soluk("Okunamadı: " + *tablar.hata));
  if (bosDonem) {
    ust.push_back(bilesen(kit::BosDurum, kit::BosDurumProps{.baslik = "Bu dönemde kapanan tabvela yok", .alt = "Tarih aralığını genişletmeyi dene."}));
  } else {
    const bool brut = *brutOlcu;
    // The switch picks both figures at once, so the heading never compares gross sales with
    // turnover.
    const int64_t olcuDeger = brut ? oz.brutSatis : oz.tutar, karsiDeger = brut ? karsiOz.brutSatis : karsiOz.tutar;
    const std::string olcuAdi = brut ? "Brüt satış" : "Ciro";
    // The flow: days, weeks or months for a longer range, hours of a day.
    std::vector<grafik::BarSatiri> akis;
    if (ar.tekGun) {
      r::IkiliSeri s;
      // One zeroed slot for each hour of the day, indexed by the local closing hour: a bill closed
      // at 13:45 adds to slot 13. Bills without a closing time have no slot and are passed over.
      std::vector<double> a(24, 0), b(24, 0);
      for (const auto& t : suzulen)
        if (t.kapandi) a[static_cast<size_t>(base::yerelTarih(*t.kapandi).saat)] += r::olcu(t, brut);
      for (const auto& t : karsiSuzulen)
        if (t.kapandi) b[static_cast<size_t>(base::yerelTarih(*t.kapandi).saat)] += r::olcu(t, brut);
      for (int h = 0; h < 24; ++h) s.etiketler.push_back(ikiHane(h));
      s.a = a;
      s.b = b;
      // Labels and both series pass through kirp as one object so that they stay aligned. The loop
      // below follows the length that comes back and must not assume 24.
      s = r::kirp(std::move(s));
      for (size_t i = 0; i < s.etiketler.size(); ++i) akis.push_back({s.etiketler[i], s.a[i], s.b[i]});
    } else {
      // Buckets are counted from the start of each window and compared by position, so both calls
      // need the same bucket size. Without a comparison the second list is empty and its bars read
      // as 0.
      const auto a = r::gunKovalari(suzulen, ar.pencere, *gruplama, brut);
      const auto b = karsi ? r::gunKovalari(karsiSuzulen, *karsi, *gruplama, brut) : std::vector<double>{};
      for (size_t i = 0; i < a.size(); ++i) {
        // The label is the first day of the bucket: with weekly buckets, index 2 lies 14 days
        // after the start, so a range from 1 March gives 15 March. The extra half day aims at
        // noon, because a clock change could otherwise push a time counted from midnight back into
        // the previous day.
        const auto y = base::yerelTarih(ar.pencere.bas + static_cast<int64_t>(i) * *gruplama * base::GUN_MS + base::GUN_MS / 2);
        // A shorter comparison window runs out of buckets first. With 31 days against 28, the
        // daily buckets 28 to 30 get 0 as their second value.
        akis.push_back({ikiHane(y.gun) + "." + ikiHane(y.ay), a[i], i < b.size() ? b[i] : 0});
      }
    }
    // Both series share one ceiling, so their bars can be compared by height. It has to be worked
    // out here, before akis is moved into the chart.
    double tavan = 0;
    for (const auto& s : akis) tavan = std::max({tavan, s.deger, s.ikinci});
    Node olcuSecimi = bilesen(kit::Segment, kit::SegmentProps{.secenekler = {{"ciro", "Ciro"}, {"brut", "Brüt satış"}},
                                                                .secili = brut ? "brut" : "ciro",
                                                                .onSec = [brutOlcu](const std::string& k) { brutOlcu.set(k == "brut"); }});
    Node baslik = div(style("display:flex;flex-wrap:wrap;gap:8px 16px;align-items:baseline;margin-bottom:8px;"),
                      strong(style(Stil().ek("color", renk.metin)), ar.pencere.etiket + " · " + olcuAdi + " " + liraMetni(static_cast<double>(olcuDeger))),
                      karsiVar ? span(style(Stil().ek("color", renk.metinSoluk)), karsi->etiket + " " + liraMetni(static_cast<double>(karsiDeger)))
                               : bos(),
                      karsiVar ? bilesen(grafik::DegisimRozeti, grafik::DegisimRozetiProps{.degisim = degisim(olcuDeger, karsiDeger)}) : bos(),
                      span(style(Stil().ek("margin-left", "auto").ek("color", renk.metinSoluk).ek("font-size", 12)),
                           "Güncellendi: " + base::saatEtiketi(base::dateUtcMetin(*acilis))));
    ust.push_back(bilesen(grafik::RaporKarti,
                          grafik::RaporKartiProps{.baslik = olcuAdi,
                                                  .cocuk = parca(div(style("max-width:320px;margin-bottom:8px;"), std::move(olcuSecimi)), std::move(baslik),
                                                                 bilesen(grafik::BarGrafik, grafik::BarGrafikProps{.satirlar = std::move(akis), .tavan = tavan,
                                                                                                                   .ikili = karsiVar, .yukseklik = 190}))}));
    // The shared set of bill figures is framed by two of this page: turnover goes in front, bills
    // without a guest count at the end.
    auto kpiler = tabvelaKpileri(oz, karsiOz, karsiVar);
    kpiler.insert(kpiler.begin(), {.etiket = "Ciro", .deger = liraMetni(static_cast<double>(oz.tutar)), .degisim = degisim(oz.tutar, karsiOz.tutar),
                                   .ipucu = "İndirim sonrası, KDV dahil — brüt/indirim/ikram dökümü aşağıdaki Satış dökümü kartında"});
    kpiler.push_back({.etiket = "Kişisiz tabvela", .deger = std::to_string(oz.kisisizTabvela),
                      .degisim = degisim(oz.kisisizTabvela, karsiOz.kisisizTabvela),
                      .ipucu = "Kişi sayısı girilmemiş (paket / gel-al dahil)"});
    ust.push_back(bilesen(grafik::KpiSerit, grafik::KpiSeritProps{.kpiler = std::move(kpiler)}));

    // Weekday and hour totals.
    std::vector<grafik::BarSatiri> gunler(7), saatler;
    std::map<int, double> saatMap;
    for (int g = 0; g < 7; ++g) gunler[static_cast<size_t>(g)].etiket = GUN_KISA[g];
    for (const auto& t : suzulen) {
      // Refund bills are kept out of these two totals, as are bills that have no closing time to
      // place them by.
      if (!t.kapandi || t.iadeOf) continue;
      const auto y = base::yerelTarih(*t.kapandi);
      // haftaGunu indexes both the sums and the labels from GUN_KISA, so the two must start the
      // week on the same day.
      gunler[static_cast<size_t>(y.haftaGunu)].deger += r::olcu(t, brut);
      saatMap[y.saat] += r::olcu(t, brut);
    }
    for (const auto& [h, v] : saatMap) saatler.push_back({ikiHane(h), v, 0});
    auto tavanOf = [](const std::vector<grafik::BarSatiri>& v) {
      double m = 0;
      for (const auto& s : v) m = std::max(m, s.deger);
      return m;
    };
    kartlar.push_back(bilesen(grafik::RaporKarti, grafik::RaporKartiProps{.baslik = "Haftanın günü toplamları",
                                                                          .cocuk = bilesen(grafik::BarGrafik, grafik::BarGrafikProps{
                                                                                                                  .satirlar = gunler, .tavan = tavanOf(gunler), .yukseklik = 140})}));
    kartlar.push_back(bilesen(grafik::RaporKarti, grafik::RaporKartiProps{.baslik = "Saatlik toplamlar",
                                                                          .cocuk = bilesen(grafik::BarGrafik, grafik::BarGrafikProps{
                                                                                                                  .satirlar = saatler, .tavan = tavanOf(saatler), .yukseklik = 140})}));
    // The deductions are stored in oz as plain amounts, and the minus sign is put in front of the
    // text here. Amounts are written to the kuruş, unlike the headings above, which go through
    // liraMetni.
    kartlar.push_back(bilesen(
        grafik::RaporKarti,
        grafik::RaporKartiProps{
            .baslik = "Satış dökümü",
            .cocuk = parca(bilesen(grafik::DokumSatir, grafik::DokumSatirProps{.etiket = "Brüt satış", .deger = tlk(oz.brutSatis)}),
                           bilesen(grafik::DokumSatir, grafik::DokumSatirProps{.etiket = "İkramlar", .deger = "−" + tlk(oz.ikram), .eksi = true}),
                           bilesen(grafik::DokumSatir, grafik::DokumSatirProps{.etiket = "İndirimler", .deger = "−" + tlk(oz.indirim), .eksi = true}),
                           bilesen(grafik::DokumSatir, grafik::DokumSatirProps{.etiket = "Ciro", .deger = tlk(oz.tutar), .vurgu = true}),
                           bilesen(grafik::DokumSatir, grafik::DokumSatirProps{.etiket = "Vergiler (KDV)", .deger = "−" + tlk(oz.vergi), .eksi = true}),
                           bilesen(grafik::DokumSatir, grafik::DokumSatirProps{.etiket = "Net satış", .deger = tlk(oz.netSatis), .vurgu = true}),
                           soluk("Ciro KDV dahildir; net satış KDV çıkarılmış tutardır — müşavirinizin \"net satışlar\" dediği kalem "
                                 "budur. Vergi, dönemin gerçekleşme oranıyla ölçeklenmiştir. Resmi tutar ÖKC fişindedir."))}));
  }

  // Refunds over all bills of the range.
  int64_t iadeSayisi = 0, iadeTutari = 0;
  // This loop reads tablar.satirlar and not suzulen, so the refund figures do not move with the
  // filter and the card says so when one is on.
  for (const auto& t : tablar.satirlar)
    if (t.iadeOf) {
      ++iadeSayisi;
      // The absolute value lets a refund booked as a negative total count as a positive amount:
      // bills of -5000 and -2500 kuruş give 2 refunds and 7500.
      iadeTutari += std::abs(base::yuvarla(t.brut));
    }
  kartlar.push_back(bilesen(grafik::RaporKarti,
                            grafik::RaporKartiProps{.baslik = "İadeler", .not_ = herhangiFiltre ? "filtre dışı" : "",
                                                    .cocuk = iadeSayisi ? bilesen(grafik::DokumSatir, grafik::DokumSatirProps{
                                                                                                         .etiket = std::to_string(iadeSayisi) + " iade fişi",
                                                                                                         .deger = tlk(iadeTutari)})
                                                                        : soluk("İade bulunamadı")}));
  // Payments of the whole range.
  Node od = parca();
  int64_t odToplam = 0;
  for (const auto& o : odemeler.satirlar) {
    od.cocukEkle(bilesen(grafik::DokumSatir, grafik::DokumSatirProps{.etiket = std::string(r::odemeYontemAdi(o.yontem)), .deger = tlk(o.toplam)}));
    odToplam += o.toplam;
  }
  // With no payments, the node is replaced by a note, and no total of zero is shown.
  if (odemeler.satirlar.empty()) od = soluk("Bu dönemde tahsilat yok");
  else od.cocukEkle(bilesen(grafik::DokumSatir, grafik::DokumSatirProps{.etiket = "Toplam", .deger = tlk(odToplam), .vurgu = true}));
  kartlar.push_back(bilesen(grafik::RaporKarti, grafik::RaporKartiProps{.baslik = "Ödemeler", .not_ = herhangiFiltre ? "filtre dışı · dönem geneli" : "",
                                                                        .cocuk = std::move(od)}));
  // Bill discounts by kind and value.
  struct IndirimGrubu {
    // The label is the key of the group as well as its text, so two discounts that read the same
    // are counted together.
    std::string etiket;
    int64_t sayi = 0, toplam = 0;
  };
  std::vector<IndirimGrubu> indirimler;
  // The filtered bills are used here, in contrast to refunds and payments, so this card follows
  // the weekday, channel and staff choices.
  for (const auto& t : suzulen) {
    if (t.iadeOf) continue;
    const auto v = r::tabvelaTutari(t);
    // Bills without a discount would otherwise open a group of their own with a zero sum.
    if (v.indirim <= 0) continue;
    const std::string e = indirimEtiketi(t.iskontoTip, t.iskontoDeger, tanimli.data);
    auto it = std::find_if(indirimler.begin(), indirimler.end(), [&](const IndirimGrubu& g) { return g.etiket == e; });
    // The iterator is taken from insert because growing the vector can invalidate the old one. Two
    // unnamed 10 percent discounts of 500 and 700 kuruş end in one group with count 2 and sum
    // 1200.
    if (it == indirimler.end()) it = indirimler.insert(indirimler.end(), {e});
    ++it->sayi;
    it->toplam += v.indirim;
  }
  // Largest sum first; the stable sort leaves equal sums in the order in which the bills brought
  // them up.
  std::stable_sort(indirimler.begin(), indirimler.end(), [](const auto& a, const auto& b) { return a.toplam > b.toplam; });
  Node ind = parca();
  for (const auto& g : indirimler)
    ind.cocukEkle(bilesen(grafik::DokumSatir, grafik::DokumSatirProps{.etiket = g.etiket + " (" + std::to_string(g.sayi) + ")", .deger = tlk(g.toplam)}));
  // The total is taken from oz, the same figure the breakdown card shows, and is not added up from
  // the groups.
  if (indirimler.empty()) ind = soluk("Bu dönemde indirim uygulanmadı");
  else ind.cocukEkle(bilesen(grafik::DokumSatir, grafik::DokumSatirProps{.etiket = "Toplam", .deger = tlk(oz.indirim), .vurgu = true}));
  kartlar.push_back(bilesen(grafik::RaporKarti, grafik::RaporKartiProps{.baslik = "İndirim kırılımı", .link = "Tam rapor ›",
                                                                        .linkRota = "/indirim-kirilimi", .cocuk = std::move(ind)}));
  // The five best accounting groups of the whole range.
  Node grp = parca();
  // Nothing is sorted here: the first five rows are taken as they come, so the read has to deliver
  // them best first. The std::min covers ranges with fewer than five groups.
  for (size_t i = 0; i < std::min<size_t>(5, gruplar.satirlar.size()); ++i)
    grp.cocukEkle(bilesen(grafik::DokumSatir, grafik::DokumSatirProps{.etiket = gruplar.satirlar[i].etiket, .deger = tlk(gruplar.satirlar[i].tutar)}));
  if (gruplar.satirlar.empty()) grp = soluk("Satış yok");
  kartlar.push_back(bilesen(grafik::RaporKarti, grafik::RaporKartiProps{.baslik = "En çok satan 5 muhasebe grubu", .link = "Satış raporu ›",
                                                                        .linkRota = "/satis-raporu", .not_ = herhangiFiltre ? "filtre dışı" : "",
                                                                        .cocuk = std::move(grp)}));

  // The average divides the filtered turnover by all days of the range, including days without
  // sales: 350000 kuruş over 7 days give 50000. A single day needs no average, and an empty period
  // has none to show.
  Node notSatiri = !ar.tekGun && !bosDonem
                       ? soluk(std::to_string(ar.gunSayisi) + " günlük dönem · gün ortalaması " +
                               liraMetni(static_cast<double>(base::yuvarla(static_cast<double>(oz.tutar) / ar.gunSayisi))))
                       : bos();

  // CSV: the figures as shown.
  auto indir = [=, oz = oz, karsiOz = karsiOz, karsiAd = karsi ? std::string(r::karsilastirmaAdi(*karsiTur)) : std::string(),
                od = odemeler.satirlar, gr = gruplar.satirlar, gunler = f.gunler, etiket = ar.pencere.etiket] {
    // The handler runs after the render has ended, so it holds copies of all it writes, including
    // the payment and group rows. A download therefore carries the range and filters of the render
    // that made the button.
    std::vector<base::CsvSatir> s = {{"Satış Performansı", etiket}};
    if (!gunler.empty()) s.push_back({"Gün filtresi", gunlerMetni(gunler)});
    s.push_back({});
    s.push_back({"Satış dökümü"});
    s.push_back({"Brüt satış", base::tlMetin(oz.brutSatis)});
    // Deductions are negated as numbers, so the column adds up: 100000 gross less 5000 and 10000
    // gives a turnover of 85000 kuruş.
    s.push_back({"İkramlar", base::tlMetin(-oz.ikram)});
    s.push_back({"İndirimler", base::tlMetin(-oz.indirim)});
    s.push_back({"Ciro", base::tlMetin(oz.tutar)});
    s.push_back({"Vergiler (KDV)", base::tlMetin(-oz.vergi)});
    s.push_back({"Net satış", base::tlMetin(oz.netSatis)});
    s.push_back({});
    s.push_back({"Sayılar"});
    s.push_back({"Tabvela", std::to_string(oz.tabvela)});
    s.push_back({"Tabvela ortalaması", base::tlMetin(oz.tabvelaOrt)});
    // The guest lines are dropped when no guests were recorded, since an average per guest would
    // then mean nothing.
    if (oz.kisi > 0) {
      s.push_back({"Kişi", std::to_string(oz.kisi)});
      s.push_back({"Kişi ortalaması", base::tlMetin(oz.kisiOrt)});
    }
    s.push_back({"Kişisiz tabvela", std::to_string(oz.kisisizTabvela)});
    // The empty name doubles as the sign that no comparison was chosen, so the whole section is
    // left out.
    if (!karsiAd.empty()) {
      s.push_back({});
      s.push_back({"Karşılaştırma — " + karsiAd});
      s.push_back({"Ciro", base::tlMetin(karsiOz.tutar)});
      s.push_back({"Tabvela", std::to_string(karsiOz.tabvela)});
    }
    s.push_back({});
    s.push_back({"İndirim kırılımı"});
    for (const auto& g : indirimler) s.push_back({g.etiket + " (" + std::to_string(g.sayi) + ")", base::tlMetin(g.toplam)});
    s.push_back({});
    s.push_back({"Ödemeler"});
    // Summed again from the copied rows, so the total belongs to exactly the lines written above
    // it.
    int64_t t = 0;
    for (const auto& o : od) {
      s.push_back({std::string(r::odemeYontemAdi(o.yontem)), base::tlMetin(o.toplam)});
      t += o.toplam;
    }
    s.push_back({"Toplam", base::tlMetin(t)});
    s.push_back({});
    s.push_back({"İadeler", std::to_string(iadeSayisi) + " iade fişi", base::tlMetin(iadeTutari)});
    s.push_back({});
    s.push_back({"En çok satan muhasebe grupları"});
    for (size_t i = 0; i < std::min<size_t>(5, gr.size()); ++i) s.push_back({gr[i].etiket, base::tlMetin(gr[i].tutar)});
    csvIndir("satis-ozeti", s);
  };

  // The prepared nodes are moved into the page, so they cannot be used after this point. The
  // download button gets the handler built above.
  return bilesen(RaporSayfasi,
                 RaporSayfasiProps{.ekran = "satis-ozeti", .baslik = "Satış Performansı",
                                   .altBaslik = "Brüt satış = ciro + indirim + ikram · Ciro = KDV dahil · Net satış = ciro − KDV",
                                   .araclar = indirDugmesi(c, indir),
                                   .cocuk = parca(std::move(kontroller), std::move(gunSatiri), std::move(panel),
                                                  div(style("display:flex;flex-direction:column;gap:16px;"), std::move(ust)),
                                                  kartIzgarasi(genislik, std::move(kartlar)), div(style("margin-top:12px;"), std::move(notSatiri)))});
}

}  // namespace
}  // namespace tabvela::screens::rapor

// The key given here is the one the page passes as its ekran value; change both together.
TABVELA_EKRAN("satis-ozeti", tabvela::screens::rapor::SatisOzetiEkrani);
