// "/ayarlar/muhasebe-gruplari": the accounting groups, active or passive,
// with their tags, tax profile, products and (on narrow screens) centres;
// an empty group can be deleted and the deletion undone.
#include "app/base/hata_kuyusu.h"
#include "app/base/metin.h"
#include "app/data/katalog/muhasebe_kurallari.h"
#include "app/data/katalog/okumalar.h"
#include "app/data/katalog/vergi_yazmalari.h"
#include "app/data/mutfak/uretim_merkezleri.h"
#include "app/screens/cerceve/app_shell.h"
#include "app/screens/katalog/editor_parcalari.h"
#include "app/screens/muhasebe/grup_ozeti.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/eleman.h"
#include "app/ui/kit/alan.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/durumlar.h"
#include "app/ui/kit/geri_al.h"
#include "app/ui/kit/stil.h"
#include "app/ui/kkit/liste.h"
#include "app/ui/kkit/sayfalama.h"
#include "app/ui/onay.h"
#include "app/ui/tema/tema.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::screens::muhasebe {
namespace {

using namespace ui;
namespace dk = data::katalog;

struct Durum {
  std::string sekme = "aktif", arama;
  int sayfa = 0;
  bool operator==(const Durum&) const = default;
};

Soz<> grupSil(GrupOzeti g, ui::Islev<void(std::string, kit::GeriAlEylemi)> goster) {
  if (const std::string engel = dk::grupSilmeEngeli(g.ad, g.urunSayisi, true); !engel.empty()) {
    uyar("Bu grup silinemez", engel);
    co_return;
  }
  auto o = onayla("Grubu sil", "\"" + g.ad + "\" silinsin mi?", "Sil");
  if (!co_await o) co_return;
  try {
    auto s = dk::softDeleteMuhasebeGrubu(g.id);
    co_await s;
    goster("\"" + g.ad + "\" silindi", [id = g.id] { return dk::restoreMuhasebeGrubu(id); });
  } catch (...) {
    uyar("Hata", base::hataMetni(std::current_exception()));
  }
}

Node MuhasebeGruplariEkrani(Ctx& c) {
  const auto& uye = c.useContext(cerceve::UyeBaglami);
  const auto& r = tema::useRenkler(c);
  auto* nav = &useYonlendirici(c);
  const int genislik = cerceve::useIcerikGenislik(c);
  const auto gruplar = dk::useMuhasebeGruplari(c);
  const auto profiller = dk::useVergiProfilleri(c);
  const auto kayitlar = dk::useKatalogKayitlari(c);
  const auto butonlar = dk::useMenuButonlar(c);
  const auto baglar = dk::useGrupMerkezBaglari(c);
  const auto istatistik = dk::useGrupIstatistik(c);
  const auto kategoriler = dk::useIstatistikKategorileri(c);
  const auto degerler = dk::useIstatistikDegerleri(c);
  const auto merkezler = data::mutfak::useUretimMerkezleri(c);
  const auto geriAl = kit::useGeriAl(c);
  auto durum = c.useState(Durum{});

  if (!uye.izinlerHazir) return bilesen(kit::Yukleniyor);
  if (!uye.izinler.count("menu_yonet"))
    return bilesen(kit::YetkiYok, kit::YetkiYokProps{.mesaj = "Muhasebe gruplarını yönetme yetkiniz yok."});

  const Durum d = *durum;
  const bool dar = genislik > 0 && genislik < 760;
  std::map<std::string, std::string> merkezAdi;
  for (const auto& m : merkezler.merkezler) merkezAdi[m.id] = m.ad;

  const auto urunKayitlari = dk::useKatalogKayitlariSonucu(kayitlar.data);
  const auto ozetler = grupOzetleri({gruplar.data, profiller.data, urunKayitlari, butonlar.data, baglar.data, istatistik.data,
                                     kategoriler.data, degerler.data});
  const std::string aranan = base::trKucuk(base::kirp(d.arama));
  std::vector<GrupOzeti> gorunen;
  for (const auto& g : ozetler) {
    if (g.aktif != (d.sekme == "aktif")) continue;
    if (!aranan.empty() && base::trKucuk(g.ad).find(aranan) == std::string::npos &&
        base::trKucuk(g.kod).find(aranan) == std::string::npos)
      continue;
    gorunen.push_back(g);
  }
  const auto bilgi = kkit::sayfaHesapla(static_cast<int>(gorunen.size()), d.sayfa, 25);

  std::vector<Node> satirlar;
  for (int i = bilgi.ilk; i >= 1 && i <= bilgi.son; ++i) {
    const GrupOzeti g = gorunen[static_cast<size_t>(i - 1)];
    const std::string kdv = g.profilOrani ? "KDV %" + std::to_string(*g.profilOrani) : std::string();
    Node adAlti = parca();
    if (!g.kod.empty()) adAlti.cocukEkle(div(style(kit::Stil().ek("font-size", 12).ek("color", r.metinSoluk)), g.kod));
    if (dar) {
      std::string merkezMetni;
      for (const auto& m : g.birincilMerkezler) merkezMetni += (merkezMetni.empty() ? "" : " + ") + merkezAdi[m];
      adAlti.cocukEkle(div(style(kit::Stil().ek("font-size", 12).ek("color", r.metinSoluk)),
                           (g.profilId ? kdv : std::string("Profil yok")) + " · " + (merkezMetni.empty() ? "Merkez yok" : merkezMetni)));
    }
    std::string etiketler;
    for (const auto& e : g.etiketler) etiketler += (etiketler.empty() ? "" : ", ") + e;
    const bool profilsizUrunlu = !g.profilId && g.urunSayisi > 0;
    Node urunler = button(
        type("button"), cls("muhasebe-grubu-urunleri"),
        style(kit::Stil().ek("flex", "1").ek("min-width", 0).ek("text-align", "left").ek("background", "none").ek("border", "none")
                  .ek("color", r.aksanYazi).ek("font", "inherit").ek("cursor", "pointer").ek("padding", 0)),
        onClick([nav, id = g.id] { nav->push("/ayarlar/urun-listesi?grup=" + id); }),
        std::to_string(g.urunSayisi) + " ürün" +
            (g.menudeOlmayan > 0 ? ", " + std::to_string(g.menudeOlmayan) + " tanesi menüde değil" : std::string()));
    Node sonHucre = bos();
    if (!g.aktif)
      sonHucre = bilesen(kit::Buton, kit::ButonProps{.etiket = "Aktife al",
                                                     .onPress = [id = g.id]() -> Soz<> {
                                                       try {
                                                         auto s = dk::setMuhasebeGrupAktif(id, true);
                                                         co_await s;
                                                       } catch (...) {
                                                         uyar("Kaydedilemedi", base::hataMetni(std::current_exception()));
                                                       }
                                                     },
                                                     .tur = kit::ButonTur::ikincil, .kucuk = true});
    else if (g.urunSayisi == 0)
      sonHucre = bilesen(kit::Buton, kit::ButonProps{.etiket = "Sil",
                                                     .onPress = [g, goster = geriAl.goster] { return grupSil(g, goster); },
                                                     .tur = kit::ButonTur::sessiz, .kucuk = true});
    Node profil = div(style(kit::Stil().ek("flex", "1").ek("min-width", 0)),
                      div(style(kit::Stil().ek("color", profilsizUrunlu ? r.kirmiziYazi : r.metin)
                                    .ek("font-weight", profilsizUrunlu ? "600" : "400")),
                          g.profilAd.value_or("Profil yok")),
                      kdv.empty() ? bos() : div(style(kit::Stil().ek("font-size", 12).ek("color", r.metinSoluk)), kdv));
    satirlar.push_back(
        bilesen(kkit::KSatir,
                kkit::KSatirProps{.onPress = [nav, id = g.id] { nav->push("/ayarlar/muhasebe-grubu/" + id); },
                                  .pasif = !g.aktif,
                                  .cocuk = parca(div(cls("muhasebe-grubu-adi"), style(kit::Stil().ek("flex", "2").ek("min-width", 0)),
                                                     strong(style(kit::Stil().ek("overflow-wrap", "anywhere")), g.ad),
                                                     std::move(adAlti)),
                                                 dar ? bos()
                                                     : bilesen(kkit::KHucre, kkit::KHucreProps{.metin = etiketler, .soluk = true}),
                                                 dar ? bos() : std::move(profil), std::move(urunler), std::move(sonHucre))})
            .anahtar(g.id));
  }

  Node bosKutu = bos();
  if (gorunen.empty() && !gruplar.isLoading) {
    if (ozetler.empty())
      bosKutu = div(cls("muhasebe-bos"), style(kit::Stil().ek("padding", "24px 16px")), strong("Henüz muhasebe grubu yok"),
                    p(style(kit::Stil().ek("color", r.metinSoluk)),
                      "Grup yokken her ürün kendi KDV oranıyla satılır ve her mutfak ekranında görünür."),
                    bilesen(kit::Buton, kit::ButonProps{.etiket = "+ İlk grubu ekle",
                                                        .onPress = [nav] { nav->push("/ayarlar/muhasebe-grubu/yeni"); }}));
    else
      bosKutu = bilesen(kkit::KBosSatir,
                        kkit::KBosSatirProps{.metin = !aranan.empty() ? "Aramayla eşleşen grup yok."
                                                      : d.sekme == "pasif" ? "Pasif grup yok."
                                                                           : "Aramayla eşleşen grup yok."});
  }
  auto durumla = katalog::yerindeGuncelle(durum);
  Node sayfalar = div(cls("muhasebe-sayfalar"),
                      style(kit::Stil().ek("display", "flex").ek("gap", 8).ek("align-items", "center").ek("flex-wrap", "wrap")
                                .ek("padding", "10px 16px")),
                      span(style(kit::Stil().ek("color", r.metinSoluk)), "Sayfa başına 25"),
                      span(style(kit::Stil().ek("color", r.metinSoluk)),
                           std::to_string(bilgi.ilk) + "-" + std::to_string(bilgi.son) + " / " + std::to_string(gorunen.size())),
                      // An arrow with nowhere to go is left out: a greyed one would not read.
                      bilgi.sayfa == 0 ? bos() : bilesen(kit::Buton, kit::ButonProps{.etiket = "‹",
                                                          .onPress = [durumla, s = bilgi.sayfa] { durumla([&](Durum& x) { x.sayfa = std::max(0, s - 1); }); },
                                                          .tur = kit::ButonTur::sessiz, .kucuk = true}),
                      bilgi.sayfa + 1 >= bilgi.sayfaSayisi ? bos() : bilesen(kit::Buton, kit::ButonProps{.etiket = "›",
                                                          .onPress = [durumla, s = bilgi.sayfa] { durumla([&](Durum& x) { x.sayfa = s + 1; }); },
                                                          .tur = kit::ButonTur::sessiz, .kucuk = true}));
  std::vector<std::pair<std::string, double>> kolonlar = {{"Ad", 2}};
  if (!dar) {
    kolonlar.emplace_back("İstatistik kategorileri", 1);
    kolonlar.emplace_back("Vergi profili", 1);
  }
  kolonlar.emplace_back("Ürünler", 1);
  Node ust = parca(bilesen(kkit::KSekmeler, kkit::KSekmelerProps{.sekmeler = {{"aktif", "Aktif"}, {"pasif", "Pasif"}},
                                                                  .secili = d.sekme,
                                                                  .onSec = [durumla](const std::string& s) {
                                                                    durumla([&](Durum& x) { x.sekme = s; x.sayfa = 0; });
                                                                  }}),
                   div(style(kit::Stil().ek("padding", "8px 16px")),
                       bilesen(kit::Input, kit::InputProps{.deger = d.arama,
                                                           .onDegisim = [durumla](const std::string& v) {
                                                             durumla([&](Durum& x) { x.arama = v; x.sayfa = 0; });
                                                           },
                                                           .placeholder = "Ad veya muhasebe kodu ara",
                                                           .ad = "arama"})));
  return parca(
      main_(attr("data-ekran", "muhasebe-gruplari"),
            bilesen(kkit::KListeSayfa,
                    kkit::KListeSayfaProps{
                        .baslik = "Muhasebe Grupları",
                        .altBaslik = "Ürünleri gruplar: KDV oranını, hangi üretim merkezine (mutfak, bar) düşeceğini ve satış "
                                     "raporunda hangi satırda görüneceğini belirler. Ör. Sıcak içecekler, Tatlılar.",
                        .eylemEtiketi = "+ Yeni grup",
                        .onEylem = [nav] { nav->push("/ayarlar/muhasebe-grubu/yeni"); },
                        .kartUst = std::move(ust),
                        .cocuk = div(cls("muhasebe-tablosu"), style(kit::Stil().ek("overflow-x", "auto")),
                                     div(style(kit::Stil().ek("min-width", dar ? "0" : "700px")),
                                         bilesen(kkit::KTabloBaslik, kkit::KTabloBaslikProps{.kolonlar = kolonlar, .menuKolonu = true}),
                                         std::move(bosKutu), parca(std::move(satirlar))),
                                     std::move(sayfalar))})),
      bilesen(kit::GeriAlBar, kit::GeriAlBarProps{.durum = geriAl.durum, .onKapat = geriAl.kapat}));
}

}  // namespace
}  // namespace tabvela::screens::muhasebe

TABVELA_EKRAN("ayarlar/muhasebe-gruplari", tabvela::screens::muhasebe::MuhasebeGruplariEkrani);
