// "/satis-raporu" (the sales breakdown): the range's turnover split along
// one axis at a time. The group, statistics and hall axes come from the
// backend, which spreads each bill's discount over its lines; the channel
// and day-part axes split the closed bills here; the payment axis shows
// takings, which need not match the turnover.
#include <algorithm>

#include "app/base/csv.h"
#include "app/base/para.h"
#include "app/base/rapor/kirilim.h"
#include "app/data/kanca/isletme.h"
#include "app/data/katalog/okumalar.h"
#include "app/data/rapor/rapor_okumalari.h"
#include "app/data/satis_kurallari/gun_dilimleri.h"
#include "app/screens/rapor/rapor_ortak.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/eleman.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/durumlar.h"
#include "app/ui/kit/rozet.h"
#include "app/ui/kit/stil.h"
#include "app/ui/kkit/csv_indir.h"
#include "app/ui/kkit/stil.h"
#include "app/ui/secici/secici.h"
#include "app/ui/tema/tema.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::screens::rapor {
namespace {

using namespace ui;
using kit::Stil;
namespace r = tabvela::rapor;

// Shows one table whose rows come from whichever axis is selected. The axis key is the shared
// state: it switches on the one read that is needed, picks the branch that fills the common row
// list, and decides through two flags which columns exist. Totals, shares, the table and the CSV
// are then all derived from that row list, without knowing where it came from. A new axis
// therefore needs an entry in the table of axes, a read enabled for its key and a branch that sets
// rows, flags, readiness and error.
struct Eksen {
  const char* key;
  const char* ad;
};
// The keys serve as tab keys, as accepted values of the "eksen" route parameter and as the strings
// compared in the branches below. The order here is the order of the tabs, and the first entry is
// the fallback name.
constexpr Eksen EKSENLER[] = {{"muhasebe", "Muhasebe Grubu"}, {"istatistik", "İstatistik Kategorisi"},
                              {"siparis", "Sipariş Tipi"},   {"salon", "Salon"},
                              {"dilim", "Gün Dilimi"},       {"odeme", "Ödeme Yöntemi"}};

std::string eksenAdi(const std::string& key) {
  for (const auto& e : EKSENLER)
    if (key == e.key) return e.ad;
  return EKSENLER[0].ad;
}

// "diger" gets its own wording on this page; all other methods keep the shared name.
std::string odemeAxisAdi(const std::string& y) { return y == "diger" ? "Diğer yöntemler" : std::string(r::odemeYontemAdi(y)); }

// A count as it is when whole, else with two decimals and a comma.
std::string adetYaz(double a) {
  // Rounding to hundredths first decides what counts as whole: 2.999 becomes 300 and prints as 3,
  // while 1.5 becomes 150 and goes to tlMetin, which writes an integer of hundredths with its
  // decimals.
  const auto y = base::yuvarla(a * 100);
  if (y % 100 == 0) return std::to_string(y / 100);
  return base::tlMetin(y);
}

// Reads for all axes are called on each render, with all but the needed one disabled, so the hook
// order stays fixed when the tab changes.
Node SatisRaporuEkrani(Ctx& c) {
  const std::string isletme = data::useIsletmeId(c);
  const auto izin = useRaporIzni(c);
  const auto s = kkit::useKStil(c);
  const auto& renk = tema::useRenkler(c);
  auto& nav = useYonlendirici(c);
  const auto& rota = useRota(c);
  const auto ar = useRaporAraligi(c);
  // The route may open the page on a given axis, but only a key from the table is accepted;
  // anything else starts on "muhasebe". Later tab changes alter the state and leave the route as
  // it is.
  auto eksen = c.useState<std::string>([&] {
    const std::string e = rota.param("eksen");
    for (const auto& x : EKSENLER)
      if (e == x.key) return e;
    return std::string("muhasebe");
  });
  // Empty means that the user has not picked a category yet, in which case the first one is used
  // further down.
  auto kategori = c.useState<std::string>("");
  const bool etkin = izin.hazir && izin.var;
  const auto w = pencere(isletme, ar.pencere, etkin);
  const std::string& e = *eksen;
  // Returns the page's window, enabled only for the axis that is on screen, so hidden axes cost no
  // query.
  auto wE = [&](bool b) { auto x = w; x.etkin = etkin && b; return x; };
  const auto muhasebe = data::rapor::useMuhasebeGrupSatis(c, wE(e == "muhasebe"));
  const auto kategoriler = data::katalog::useIstatistikKategorileri(c);
  std::string kat = *kategori;
  // Until the categories have loaded, kat stays empty; after that, the first one stands in without
  // being written to the state.
  if (kat.empty() && !kategoriler.data.empty()) kat = kategoriler.data[0].metin("id").value_or("");
  const auto istatistik = data::rapor::useIstatistikSatis(c, wE(e == "istatistik"), kat);
  // The channel and day-part axes share this read, as both split the same closed bills.
  const auto tablar = data::rapor::useClosedTabsInRange(c, wE(e == "siparis" || e == "dilim"));
  const auto salon = data::rapor::useSalonSatis(c, wE(e == "salon"));
  const auto odeme = data::rapor::useDayPayments(c, wE(e == "odeme"));
  const auto dilimler = data::satis_kurallari::useRaporlamaVardiyalari(c);

  if (!izin.hazir) return bilesen(kit::Yukleniyor);
  if (!izin.var) return bilesen(kit::YetkiYok, kit::YetkiYokProps{.mesaj = "Satış raporlarını görme yetkiniz yok."});

  // The rows of the axis: label, amount, count, bills, guests.
  std::vector<data::rapor::KirilimSatiri> satirlar;
  // The two flags decide which columns exist: count for adetli, bills and guests for tabvelali.
  // Header, rows, total and CSV all test them in the same order, which keeps the cells under their
  // headings.
  bool adetli = false, tabvelali = false, hazir = true;
  std::optional<std::string> hata;
  // Turns groups computed on this page into common rows. They carry no item count, so that field
  // stays empty and adetli stays false.
  auto grup = [&](const std::vector<r::Grup>& g) {
    for (const auto& x : g) satirlar.push_back({x.etiket, x.tutar, std::nullopt, x.tabvela, x.kisi});
    tabvelali = true;
  };
  std::vector<r::GunDilimi> dilimListesi;
  for (const auto& d : dilimler.data)
    dilimListesi.push_back({d.metin("ad").value_or(""), static_cast<int>(d.sayi("baslangic_dk").value_or(0))});
  if (e == "muhasebe") {
    satirlar = muhasebe.satirlar, adetli = true, hazir = muhasebe.hazir, hata = muhasebe.hata;
  } else if (e == "istatistik") {
    // Without any category there is nothing to wait for, so the axis counts as ready and the empty
    // state can appear.
    satirlar = istatistik.satirlar, adetli = true, hazir = istatistik.hazir || kat.empty(), hata = istatistik.hata;
  } else if (e == "siparis") {
    grup(r::kanalKirilimi(tablar.satirlar)), hazir = tablar.hazir, hata = tablar.hata;
  } else if (e == "salon") {
    satirlar = salon.satirlar, tabvelali = true, hazir = salon.hazir, hata = salon.hata;
  } else if (e == "dilim") {
    grup(r::dilimKirilimi(tablar.satirlar, dilimListesi)), hazir = tablar.hazir, hata = tablar.hata;
  } else {
    // Payment rows carry a count but no bills or guests. They are put in order here, largest
    // amount first, with equal amounts left as the read gave them.
    for (const auto& o : odeme.satirlar) satirlar.push_back({odemeAxisAdi(o.yontem), o.toplam, static_cast<double>(o.adet), {}, {}});
    std::stable_sort(satirlar.begin(), satirlar.end(), [](const auto& a, const auto& b) { return a.tutar > b.tutar; });
    adetli = true, hazir = odeme.hazir, hata = odeme.hata;
  }
  const bool odemeEkseni = e == "odeme";
  int64_t toplam = 0;
  double adetToplam = 0;
  int64_t tabvelaToplam = 0, kisiToplam = 0;
  // Fields that an axis does not fill count as 0 in the sums. The loop variable hides the style
  // set s of the screen, which is needed again for the page at the end.
  for (const auto& s : satirlar) {
    toplam += s.tutar;
    adetToplam += s.adet.value_or(0);
    tabvelaToplam += s.tabvela.value_or(0);
    kisiToplam += s.kisi.value_or(0);
  }
  const std::string tutarAdi = odemeEkseni ? "Tahsilat" : "Ciro", payAdi = odemeEkseni ? "Tahsilat payı" : "Satış payı";

  Node sekmeler = bilesen(kit::Segment, kit::SegmentProps{.secenekler = [] {
                                                             std::vector<kit::SegmentSecenegi> v;
                                                             for (const auto& x : EKSENLER) v.push_back({x.key, x.ad});
                                                             return v;
                                                           }(),
                                                           .secili = e, .onSec = [eksen](const std::string& k) { eksen.set(k); }});
  Node ustBilgi = bos();
  if (e == "istatistik") {
    std::vector<secici::SeciciSecenek> sec;
    for (const auto& k : kategoriler.data) sec.push_back({k.metin("id").value_or(""), k.metin("ad").value_or("")});
    ustBilgi = sec.empty() ? ui::p(style(Stil().ek("color", renk.metinSoluk)), "Tanımlı istatistik kategorisi yok")
                           : div(style("display:flex;align-items:center;gap:8px;"), span("Kırılım ekseni"),
                                 bilesen(secici::Secici, secici::SeciciProps{.secenekler = sec, .secili = kat,
                                                                            .onSec = [kategori](const std::string& k) { kategori.set(k); },
                                                                            .baslik = "Kırılım ekseni", .pil = true}));
  }

  Node tablo = bos();
  // The order of these tests matters. An error is shown only when there are no rows, so rows
  // already read stay visible, and missing day parts are reported before the general empty state,
  // because a wider date range would not help there.
  if (hata && satirlar.empty()) {
    tablo = ui::p("Okunamadı: " + *hata);
  } else if (e == "dilim" && dilimListesi.empty()) {
    tablo = bilesen(kit::BosDurum, kit::BosDurumProps{
                                       .baslik = "Henüz gün dilimi tanımlanmamış",
                                       .alt = "Kahvaltı / Öğle / Akşam dilimlerini tanımlayınca bu sekme dolar.",
                                       .aksiyon = bilesen(kit::Buton, kit::ButonProps{.etiket = "Gün dilimlerini tanımla →",
                                                                                      .onPress = [&nav] { nav.push("/ayarlar/gun-dilimleri"); },
                                                                                      .tur = kit::ButonTur::ikincil})});
  } else if (hazir && satirlar.empty()) {
    tablo = bilesen(kit::BosDurum, kit::BosDurumProps{.baslik = "Bu dönemde veri yok", .alt = "Tarih aralığını genişletmeyi dene."});
  } else {
    // The table is made of flex rows, and the columns line up only because every cell takes an
    // equal share of the width. A minimum width of 0 lets long names shrink to an ellipsis instead
    // of pushing the columns apart.
    auto hucre = [&](std::string m, bool sag = false, bool guclu = false) {
      return div(style(Stil().ek("flex", "1").ek("min-width", 0).ek("text-align", sag ? "right" : "left").ek("color", renk.metin)
                           .ek("font-weight", guclu ? "700" : "400").ek("overflow", "hidden").ek("text-overflow", "ellipsis")),
                 std::move(m));
    };
    auto satirKutusu = [&](std::vector<Node> h, bool baslik) {
      Node n = div(cls(baslik ? "kirilim-baslik" : "kirilim-satir"),
                   style(Stil().ek("display", "flex").ek("gap", 12).ek("padding", "10px 12px").ek("align-items", "center")
                             .ek("border-bottom", kit::kenarlik(renk.kenar)).ekIf(baslik, "color", renk.metinSoluk)));
      for (auto& x : h) n.cocukEkle(std::move(x));
      return n;
    };
    // This order of cells is repeated for the rows, the total and the CSV, so a new column has to
    // be added in all of them.
    std::vector<Node> b = {hucre(eksenAdi(e), false, true)};
    if (adetli) b.push_back(hucre("Adet", true, true));
    if (tabvelali) {
      b.push_back(hucre("Tabvela", true, true));
      b.push_back(hucre("Kişi", true, true));
    }
    b.push_back(hucre(tutarAdi, true, true));
    b.push_back(hucre(payAdi, true, true));
    tablo = div(cls("kirilim-tablo"), satirKutusu(std::move(b), true));
    auto payHucresi = [&](int64_t tutar) {
      // A total of 0 would divide by zero, so the bar is then empty. The clamp affects the bar
      // alone: 2500 of 10000 fills 25 percent, and a negative amount gives no width, while the
      // text beside it gets the amounts unclamped.
      const double oran = toplam ? std::clamp(static_cast<double>(tutar) / static_cast<double>(toplam) * 100, 0.0, 100.0) : 0;
      return div(style("flex:1;min-width:0;text-align:right;"), span(payMetni(tutar, toplam)),
                 div(style(Stil().ek("height", 4).ek("margin-top", 4).ek("border-radius", 2).ek("background", renk.panel)),
                     div(style(Stil().ek("height", 4).ek("border-radius", 2).ek("width", std::to_string(base::yuvarla(oran)) + "%").ek("background", renk.aksan)))));
    };
    for (const auto& x : satirlar) {
      std::vector<Node> h = {hucre(x.etiket)};
      if (adetli) h.push_back(hucre(adetYaz(x.adet.value_or(0)), true));
      if (tabvelali) {
        h.push_back(hucre(std::to_string(x.tabvela.value_or(0)), true));
        // Zero and missing guest counts both show as a dash. The value is read directly only after
        // that test has found one.
        h.push_back(hucre(x.kisi.value_or(0) ? std::to_string(*x.kisi) : "—", true));
      }
      h.push_back(hucre(r::liraMetni(static_cast<double>(x.tutar)), true));
      h.push_back(payHucresi(x.tutar));
      tablo.cocukEkle(satirKutusu(std::move(h), false));
    }
    std::vector<Node> t = {hucre("Toplam", false, true)};
    if (adetli) t.push_back(hucre(adetYaz(adetToplam), true, true));
    if (tabvelali) {
      t.push_back(hucre(std::to_string(tabvelaToplam), true, true));
      t.push_back(hucre(kisiToplam ? std::to_string(kisiToplam) : "—", true, true));
    }
    t.push_back(hucre(r::liraMetni(static_cast<double>(toplam)), true, true));
    // The total's share of itself is fixed text and is not computed.
    t.push_back(hucre("%100,0", true, true));
    tablo.cocukEkle(satirKutusu(std::move(t), false));
  }
  auto soluk = [&](std::string m) { return ui::p(style(Stil().ek("color", renk.metinSoluk).yazi(tema::Yazi.yardimci)), std::move(m)); };
  Node notlar = odemeEkseni ? parca(soluk("Bu sekme tahsilatı gösterir, satışı değil. Toplamı diğer sekmelerle tutmaz: veresiye tahsilatı "
                                          "başka güne düşebilir, bahşiş satış değildir."),
                                    soluk("Tahsilat: dönemde alınan ödemeler, yöntemine göre."))
                            : soluk("Ciro: indirim uygulanmış (tabvela indirimi kalemlere oransal dağıtılır), ikram ve iptal hariç, KDV "
                                    "dahil — Satış Performansı'ndeki ciroyla aynı rakam. Sekme değiştirince toplam değişmez.");

  // Only the CSV needs the category's name; it stays empty when no category has the id in kat.
  std::string katAd;
  for (const auto& k : kategoriler.data)
    if (k.metin("id").value_or("") == kat) katAd = k.metin("ad").value_or("");
  // Copies are captured, so the file holds the axis, rows and totals of the render that made the
  // button, even if the tab changes later.
  auto indir = [=, etiket = ar.pencere.etiket] {
    std::vector<base::CsvSatir> v = {{"Satış Kırılımı", eksenAdi(e), etiket}};
    if (e == "istatistik") v.push_back({"Kırılım ekseni", katAd});
    v.push_back({});
    base::CsvSatir b = {eksenAdi(e)};
    if (adetli) b.push_back("Adet");
    if (tabvelali) {
      b.push_back("Tabvela");
      b.push_back("Kişi");
    }
    b.push_back(tutarAdi);
    b.push_back(payAdi + " %");
    v.push_back(b);
    for (const auto& x : satirlar) {
      base::CsvSatir s2 = {x.etiket};
      if (adetli) s2.push_back(adetYaz(x.adet.value_or(0)));
      if (tabvelali) {
        s2.push_back(std::to_string(x.tabvela.value_or(0)));
        // The file writes a plain 0 where the screen shows a dash, so the column stays numeric.
        s2.push_back(std::to_string(x.kisi.value_or(0)));
      }
      s2.push_back(base::tlMetin(x.tutar));
      // The heading already carries the percent sign, so the first byte of the share text is cut
      // off. payMetni must therefore return a non-empty text that begins with a one-byte sign.
      s2.push_back(payMetni(x.tutar, toplam).substr(1));
      v.push_back(s2);
    }
    base::CsvSatir t = {"Toplam"};
    if (adetli) t.push_back(adetYaz(adetToplam));
    if (tabvelali) {
      t.push_back(std::to_string(tabvelaToplam));
      t.push_back(std::to_string(kisiToplam));
    }
    t.push_back(base::tlMetin(toplam));
    t.push_back("100,0");
    v.push_back(t);
    v.push_back({});
    // The closing line tells a reader of the file alone whether the amounts are takings or
    // turnover.
    v.push_back({odemeEkseni ? "Tahsilat: dönemde alınan ödemeler, yöntemine göre. Satış toplamıyla tutmaz."
                             : "Ciro: indirim uygulanmış, ikram ve iptal hariç, KDV dahil."});
    csvIndir("satis-raporu-" + eksenAdi(e), v);
  };

  // The page calls indirDugmesi with the handler above and moves the finished nodes in, with the
  // category picker, if there is one, between tabs and table.
  return bilesen(RaporSayfasi,
                 RaporSayfasiProps{.ekran = "satis-raporu", .baslik = "Satış Kırılımı",
                                   .altBaslik = "Aynı dönemi farklı eksenlerde kır — toplam değişmez.",
                                   .araclar = parca(bilesen(secici::AralikSecici, secici::AralikSeciciProps{.kontrol = ar.secim, .pil = true}),
                                                    indirDugmesi(c, indir)),
                                   .cocuk = parca(div(style("overflow-x:auto;margin-bottom:12px;"), std::move(sekmeler)), std::move(ustBilgi),
                                                  div(style(s.kart + "margin-top:12px;overflow-x:auto;"), std::move(tablo)),
                                                  div(style("margin-top:12px;"), std::move(notlar)))});
}

}  // namespace
}  // namespace tabvela::screens::rapor

// The same key is passed to the page as ekran, and the summary page links to this report by it.
TABVELA_EKRAN("satis-raporu", tabvela::screens::rapor::SatisRaporuEkrani);
