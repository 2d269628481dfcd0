// "/panel": the owner's first view of the day: turnover of the chosen range
// against its comparison, the figures, the flow of the day (or week, month,
// year), best sellers and payment methods. Every figure comes from the
// shared sales maths over the backend's closed bills.
#include <algorithm>

#include "app/base/para.h"
#include "app/base/metin.h"
#include "app/base/rapor/satis_hesabi.h"
#include "app/base/saat.h"
#include "app/base/tarih.h"
#include "app/data/kanca/isletme.h"
#include "app/data/rapor/rapor_okumalari.h"
#include "app/screens/cerceve/app_shell.h"
#include "app/screens/rapor/rapor_ortak.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/eleman.h"
#include "app/ui/gorunurluk.h"
#include "app/ui/grafik/grafik.h"
#include "app/ui/kit/durumlar.h"
#include "app/ui/kit/rozet.h"
#include "app/ui/kit/stil.h"
#include "app/ui/tema/tema.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::screens::rapor {
namespace {

using namespace ui;
using kit::Stil;
namespace r = tabvela::rapor;
using r::liraMetni;

constexpr const char* GUN_TAM[7] = {"Pazartesi", "Salı", "Çarşamba", "Perşembe", "Cuma", "Cumartesi", "Pazar"};
constexpr const char* AY_KISA[12] = {"Oca", "Şub", "Mar", "Nis", "May", "Haz", "Tem", "Ağu", "Eyl", "Eki", "Kas", "Ara"};

std::string selam(int saat) { return saat < 11 ? "Günaydın" : saat < 18 ? "İyi günler" : "İyi akşamlar"; }

std::string uzunTarih(base::ZamanMs t) {
  const auto y = base::yerelTarih(t);
  return std::to_string(y.gun) + " " + std::string(base::ayAdi(y.ay)) + " " + std::to_string(y.yil) + " " +
         GUN_TAM[y.haftaGunu];
}


std::vector<std::string> kovaEtiketleri(const std::string& key, const r::PanoAraligi& a) {
  std::vector<std::string> o;
  for (int i = 0; i < a.kovaSayisi; ++i) {
    if (a.kovaTuru == "saat") o.push_back(ikiHane(i));
    else if (a.kovaTuru == "ay") o.push_back(AY_KISA[i]);
    else if (key == "hafta") o.push_back(GUN_KISA[i % 7]);
    else o.push_back(i % 5 == 0 ? std::to_string(i + 1) : "");
  }
  return o;
}

std::string adetMetni(double a) {
  const auto y = base::yuvarla(a * 100);
  if (y % 100 == 0) return std::to_string(y / 100);
  return base::tlMetin(y);
}

Node PanelEkrani(Ctx& c) {
  const std::string isletme = data::useIsletmeId(c);
  const auto izin = useRaporIzni(c);
  const int genislik = cerceve::useIcerikGenislik(c);
  const auto& renk = tema::useRenkler(c);
  auto& nav = useYonlendirici(c);
  auto key = c.useState<std::string>("bugun");
  // A change of date while the screen stays open recomputes the ranges.
  auto gun = c.useState(base::gunAnahtari(base::simdi()));
  useGorunurAralik(c, 60'000, [gun] {
    const auto g = base::gunAnahtari(base::simdi());
    if (g != *gun) gun.set(g);
  });
  const auto simdi = base::simdi();
  const auto a = c.useMemo([k = *key, simdi] { return r::panoAraligi(k, simdi); }, std::tuple{*key, *gun});
  const bool etkin = izin.hazir && izin.var;
  const auto tablar = data::rapor::useClosedTabsInRange(c, pencere(isletme, a.aralik, etkin));
  const auto karsiTablar = data::rapor::useClosedTabsInRange(c, pencere(isletme, a.karsi, etkin));
  const auto urunler = data::rapor::useTopSoldProducts(c, pencere(isletme, a.aralik, etkin));
  const auto odemeler = data::rapor::useDayPayments(c, pencere(isletme, a.aralik, etkin));
  const auto tahsilat = data::rapor::useClosedTabsPaymentTotal(c, pencere(isletme, a.aralik, etkin && *key == "bugun"));

  const auto& oz = c.useMemo([&] { return r::donemOzeti(tablar.satirlar); }, tablar.satirlar);
  const auto& karsiOz = c.useMemo([&] { return r::donemOzeti(karsiTablar.satirlar); }, karsiTablar.satirlar);
  const auto& akis = c.useMemo(
      [&] {
        r::IkiliSeri s{kovaEtiketleri(*key, a), r::akisKovalari(tablar.satirlar, a.aralik, a.kovaTuru, a.kovaSayisi),
                       r::akisKovalari(karsiTablar.satirlar, a.karsi, a.kovaTuru, a.kovaSayisi)};
        return a.kovaTuru == "saat" ? r::kirp(std::move(s)) : s;
      },
      tablar.satirlar, karsiTablar.satirlar, *key, a.aralik);

  if (!izin.hazir) return bilesen(kit::Yukleniyor);
  if (!izin.var) return bilesen(kit::YetkiYok, kit::YetkiYokProps{.mesaj = "Bu ekranı görme yetkiniz yok."});

  auto soluk = [&](std::string m) { return ui::p(style(Stil().ek("margin", 0).ek("color", renk.metinSoluk).yazi(tema::Yazi.yardimci)), std::move(m)); };
  const auto yerel = base::yerelTarih(simdi);
  Node ust = div(cls("panel-selam"), style("display:flex;flex-wrap:wrap;align-items:baseline;gap:8px 12px;margin-bottom:12px;"),
                 h1(style(Stil().ek("margin", 0).ek("color", renk.metin).yazi(tema::Yazi.baslik)), selam(yerel.saat)),
                 span(style(Stil().ek("color", renk.metinSoluk)), uzunTarih(simdi)));
  // Five ranges fit a segmented choice on a wide screen; on a phone they
  // wrap as chips.
  const std::vector<kit::SegmentSecenegi> araliklar = {{"bugun", "Bugün"}, {"dun", "Dün"}, {"hafta", "Bu hafta"},
                                                       {"ay", "Bu ay"}, {"yil", "Bu yıl"}};
  Node secim = genislik >= 600
                   ? bilesen(kit::Segment, kit::SegmentProps{.secenekler = araliklar, .secili = *key,
                                                             .onSec = [key](const std::string& k) { key.set(k); }})
                   : div(cls("panel-aralik"), style("display:flex;flex-wrap:wrap;gap:6px;"));
  if (genislik < 600)
    for (const auto& a2 : araliklar) {
      const std::string id = a2.id;
      secim.cocukEkle(bilesen(kit::Cip, kit::CipProps{.etiket = a2.etiket, .aktif = *key == id, .onPress = [key, id] { key.set(id); }}));
    }
  std::vector<Node> govde;
  if (tablar.hata && tablar.satirlar.empty()) govde.push_back(soluk("Okunamadı: " + *tablar.hata));

  // Collected on today's bills against their turnover.
  if (*key == "bugun" && oz.tabvela > 0 && !tahsilat.satirlar.empty() && tahsilat.satirlar[0] - oz.tutar != 0) {
    Node uyari = button(cls("panel-fark"), type("button"),
                        style(Stil()
                                  .ek("display", "flex")
                                  .ek("justify-content", "space-between")
                                  .ek("width", "100%")
                                  .ek("gap", 12)
                                  .ek("padding", "12px 16px")
                                  .ek("border-radius", tema::Yaricap.md)
                                  .ek("border", kit::kenarlik(renk.sari))
                                  .ek("background", renk.sariZemin)
                                  .ek("color", renk.sariYazi)
                                  .ek("cursor", "pointer")
                                  .yazi(tema::Yazi.govdeGuclu)),
                        span("Tabvela–tahsilat farkı var"), span(base::formatKurus(tahsilat.satirlar[0] - oz.tutar)));
    uyari.isleyiciEkle("click", [&nav](const Olay&) { nav.push("/satis-ozeti"); });
    govde.push_back(std::move(uyari));
  }

  const auto degisim = [&](int64_t x, int64_t y) { return r::yuzdeDegisim(static_cast<double>(x), static_cast<double>(y)); };
  Node hero = div(cls("panel-ciro"), style(Stil()
                                              .ek("padding", 20)
                                              .ek("border-radius", tema::Yaricap.lg)
                                              .ek("background", renk.yuzey)
                                              .ek("border", kit::kenarlik(renk.kenar))),
                  bilesen(grafik::Kpi, grafik::KpiProps{
                                           .etiket = "CİRO · " + base::trBuyuk(a.aralik.etiket),
                                           .deger = liraMetni(static_cast<double>(oz.tutar)),
                                           .degisim = degisim(oz.tutar, karsiOz.tutar),
                                           .ipucu = "İndirim sonrası, KDV dahil tahsilat toplamı — indirim/ikram dökümü Satış "
                                                    "Performansı'nda"}),
                  soluk(oz.tabvela == 0 ? std::string("Bu dönemde kapanan tabvela yok")
                                        : a.karsi.etiket + " " + liraMetni(static_cast<double>(karsiOz.tutar)) + " idi"));
  govde.push_back(std::move(hero));

  if (oz.tabvela > 0)
    govde.push_back(bilesen(grafik::KpiSerit, grafik::KpiSeritProps{.kpiler = tabvelaKpileri(oz, karsiOz, true)}));

  // The flow of the range against its comparison.
  const std::string akisBaslik = a.kovaTuru == "saat" ? "Saatlik akış" : a.kovaTuru == "ay" ? "Aylık akış" : "Günlük akış";
  Node akisGovde = bos();
  if (oz.tabvela == 0) {
    akisGovde = soluk("Bu dönemde kapanan tabvela yok");
  } else {
    std::vector<grafik::BarSatiri> satirlar;
    double tavan = 0;
    for (size_t i = 0; i < akis.etiketler.size(); ++i) {
      satirlar.push_back({akis.etiketler[i], akis.a[i], akis.b[i]});
      tavan = std::max({tavan, akis.a[i], akis.b[i]});
    }
    auto lejant = [&](std::string_view renkKodu, const std::string& ad, int64_t v) {
      return span(style("display:inline-flex;align-items:center;gap:6px;"),
                  span(style(Stil().ek("width", 10).ek("height", 10).ek("border-radius", 2).ek("background", renkKodu))),
                  ad + " " + liraMetni(static_cast<double>(v)));
    };
    akisGovde = parca(div(style(Stil().ek("display", "flex").ek("flex-wrap", "wrap").ek("gap", 12).ek("color", renk.metinSoluk).ek("font-size", 12)),
                          lejant(renk.aksan, a.aralik.etiket, oz.tutar), lejant(renk.aksanZemin, a.karsi.etiket, karsiOz.tutar)),
                      bilesen(grafik::BarGrafik, grafik::BarGrafikProps{.satirlar = std::move(satirlar), .tavan = tavan,
                                                                        .ikili = true, .hayalet = true, .yukseklik = 170}));
  }
  govde.push_back(bilesen(grafik::RaporKarti, grafik::RaporKartiProps{.baslik = akisBaslik, .link = "Satış Performansı ›",
                                                                      .linkRota = "/satis-ozeti", .cocuk = std::move(akisGovde)}));

  // Best sellers.
  Node enCok = div(style("display:flex;flex-direction:column;gap:10px;"));
  if (urunler.satirlar.empty()) enCok.cocukEkle(soluk("Bu dönemde satış yok"));
  for (size_t i = 0; i < std::min<size_t>(5, urunler.satirlar.size()); ++i) {
    const auto& u = urunler.satirlar[i];
    const double ilk = static_cast<double>(urunler.satirlar[0].tutar);
    const int64_t yuzde = std::max<int64_t>(2, ilk > 0 ? base::yuvarla(100.0 * static_cast<double>(u.tutar) / ilk) : 2);
    enCok.cocukEkle(div(cls("en-cok-satir"),
                        div(style("display:flex;gap:8px;align-items:baseline;"),
                            span(style(Stil().ek("color", renk.metinSoluk).ek("width", 18)), std::to_string(i + 1)),
                            span(style(Stil().ek("flex", "1").ek("min-width", 0).ek("color", renk.metin).ek("overflow", "hidden").ek("text-overflow", "ellipsis").ek("white-space", "nowrap")), u.urunAd),
                            span(style(Stil().ek("color", renk.metinSoluk).ek("font-size", 12)), adetMetni(u.adet) + " adet"),
                            strong(style(Stil().ek("color", renk.metin)), liraMetni(static_cast<double>(u.tutar)))),
                        div(style(Stil().ek("height", 6).ek("margin-top", 4).ek("border-radius", 3).ek("background", renk.panel)),
                            div(style(Stil().ek("height", 6).ek("width", std::to_string(std::min<int64_t>(yuzde, 100)) + "%").ek("border-radius", 3).ek("background", renk.aksan))))));
  }
  // Payment methods, largest first.
  auto od = odemeler.satirlar;
  std::stable_sort(od.begin(), od.end(), [](const auto& x, const auto& y) { return x.toplam > y.toplam; });
  int64_t toplam = 0;
  for (const auto& o : od) toplam += std::max<int64_t>(0, o.toplam);
  const std::string_view renkler[] = {renk.aksan, renk.turuncu, renk.yesil, renk.sari, renk.mor, renk.kirmizi};
  Node odeme = div(style("display:flex;flex-direction:column;gap:8px;"));
  if (toplam <= 0) {
    odeme.cocukEkle(soluk("Bu dönemde tahsilat yok"));
  } else {
    Node serit = div(cls("odeme-serit"), style(Stil().ek("display", "flex").ek("height", 10).ek("border-radius", 5).ek("overflow", "hidden")));
    Node satirlar = div(style("display:flex;flex-direction:column;gap:6px;"));
    for (size_t i = 0; i < od.size(); ++i) {
      const auto& o = od[i];
      const auto rk = renkler[i % 6];
      const int64_t pay = base::yuvarla(100.0 * static_cast<double>(std::max<int64_t>(0, o.toplam)) / static_cast<double>(toplam));
      if (o.toplam > 0)
        serit.cocukEkle(div(style(Stil().ek("flex", std::to_string(o.toplam) + " 0 0").ek("background", rk))));
      satirlar.cocukEkle(div(style("display:flex;align-items:center;gap:8px;"),
                             span(style(Stil().ek("width", 10).ek("height", 10).ek("border-radius", 2).ek("background", rk))),
                             span(style(Stil().ek("flex", "1").ek("color", renk.metin)), std::string(r::odemeYontemAdi(o.yontem))),
                             span(style(Stil().ek("color", renk.metin)), base::formatKurus(o.toplam)),
                             span(style(Stil().ek("color", renk.metinSoluk).ek("width", 44).ek("text-align", "right")), "%" + std::to_string(pay))));
    }
    odeme.cocukEkle(std::move(serit));
    odeme.cocukEkle(std::move(satirlar));
  }
  std::vector<Node> kartlar;
  kartlar.push_back(bilesen(grafik::RaporKarti, grafik::RaporKartiProps{.baslik = "En çok satanlar", .link = "Ürün Satışları ›",
                                                                        .linkRota = "/urun-raporlari", .cocuk = std::move(enCok)}));
  kartlar.push_back(bilesen(grafik::RaporKarti, grafik::RaporKartiProps{.baslik = "Ödeme yöntemleri", .link = "Satış Performansı ›",
                                                                        .linkRota = "/satis-ozeti", .cocuk = std::move(odeme)}));
  Node icerik = div(style("display:flex;flex-direction:column;gap:16px;"), std::move(govde));
  return bilesen(RaporSayfasi, RaporSayfasiProps{.ekran = "panel",
                                                 .cocuk = parca(std::move(ust), div(style("margin-bottom:16px;max-width:560px;"), std::move(secim)),
                                                                std::move(icerik), kartIzgarasi(genislik, std::move(kartlar)))});
}

}  // namespace
}  // namespace tabvela::screens::rapor

TABVELA_EKRAN("panel", tabvela::screens::rapor::PanelEkrani);
