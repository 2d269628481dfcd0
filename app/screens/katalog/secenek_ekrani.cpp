// "/ayarlar/secenek/[id]" ("yeni" to add): an option record. Its price is not
// here: each option-group membership carries its own.
#include <set>

#include "app/base/hata_kuyusu.h"
#include "app/base/metin.h"
#include "app/data/kanca/isletme.h"
#include "app/data/katalog/islemler.h"
#include "app/data/katalog/okumalar.h"
#include "app/data/katalog/yapi_yazmalari.h"
#include "app/data/mutfak/merkez_yonlendirme.h"
#include "app/data/mutfak/uretim_merkezleri.h"
#include "app/screens/cerceve/app_shell.h"
#include "app/screens/katalog/editor_acilisi.h"
#include "app/screens/katalog/editor_parcalari.h"
#include "app/screens/katalog/istatistik_sheet.h"
#include "app/screens/katalog/secenek_formlari.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/eleman.h"
#include "app/ui/istek_kimligi.h"
#include "app/ui/kit/alan.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/durumlar.h"
#include "app/ui/kit/modal_sheet.h"
#include "app/ui/kit/rozet.h"
#include "app/ui/kit/stil.h"
#include "app/ui/kkit/form.h"
#include "app/ui/onay.h"
#include "app/ui/rota.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::screens::katalog {
namespace {

using namespace ui;
namespace dk = data::katalog;

struct Durum {
  std::string sekme = "detay", hata, altMesaj, cogaltAd;
  bool mesgul = false, cogalt = false;
  bool operator==(const Durum&) const = default;
};

Node SecenekEkrani(Ctx& c) {
  // One request id per copy (source and new name) until it succeeded, and one for the save.
  const auto kopya = useIstekKimligi(c);
  const auto ed = useEditorAcilisi<dk::SecenekUrunu, Durum>(c);

  const auto kayitlar = dk::useKatalogKayitlariSonucu(dk::useKatalogKayitlari(c).data);
  const auto muhasebe = dk::useMuhasebeGruplari(c);
  const auto mGruplar = dk::useModifierGruplari(c);
  const auto mSecenekler = dk::useModifierSecenekleri(c);
  const auto merkezler = data::mutfak::useUretimMerkezleri(c);

  const dk::KatalogUrunu* kayit = ed.yeni ? nullptr : data::tanim::idIle(kayitlar, std::optional<std::string>(ed.id));
  if (kayit && kayit->tip != "modifier") kayit = nullptr;
  ed.yukle(c, kayit != nullptr, [=] { return secenekUrunuFormu(*kayit); });

  if (auto k = ed.kapi("secenek", "Menü yönetme yetkiniz yok.", "Seçenek bulunamadı ya da yükleniyor…"))
    return std::move(*k);

  const dk::SecenekUrunu f = *ed.form;
  const Durum d = *ed.durum;
  auto guncelle = yerindeGuncelle(ed.form);
  auto durumla = yerindeGuncelle(ed.durum);
  const std::vector<std::string> skular = tumSkular(kayitlar, mGruplar.data);

  auto kaydet = [=]() -> Soz<> {
    if (ed.durum->mesgul) co_return;
    const dk::SecenekUrunu x = *ed.form;
    if (base::kirp(x.ad).empty() || x.muhasebeGrupId.empty()) {
      durumla([](Durum& y) { y.altMesaj = "Kırmızı alanları doldur."; });
      co_return;
    }
    durumla([](Durum& y) {
      y.mesgul = true;
      y.hata.clear();
      y.altMesaj.clear();
    });
    try {
      auto s = dk::secenekUrununuKaydet(kopya.id("kaydet"), ed.isletme, ed.yeni ? std::nullopt : std::optional(ed.id), x,
                                        std::nullopt, skular);
      const std::string kid = co_await s;
      kopya.yenile("kaydet");
      durumla([](Durum& y) { y.mesgul = false; });
      if (ed.yeni) ed.nav->replace("/ayarlar/secenek/" + kid);
      else ed.cik();
    } catch (...) {
      const std::string m = "Kaydedilemedi: " + base::hataMetni(std::current_exception());
      durumla([&](Durum& y) {
        y.mesgul = false;
        y.hata = m;
      });
    }
  };

  const bool eksik = !d.altMesaj.empty();
  std::string uyelikler;
  std::set<std::string> gorulen;
  for (const auto& s : mSecenekler.data) {
    if (s.metin("product_id") != ed.id || s.sayi("aktif").value_or(1) != 1) continue;
    const auto* g = satirBul(mGruplar.data, metinOr(s, "grup_id"));
    if (!g || !gorulen.insert(metinOr(*g, "id")).second) continue;
    uyelikler += (uyelikler.empty() ? "" : ", ") + metinOr(*g, "ad");
  }
  Node detay = parca(
      SecenekAdAlanlari(ed.form, muhasebe.data, eksik, "Boş bırakılırsa kaydederken otomatik üretilip atanır."),
      Ipucu(ed.r, "Seçeneğin fiyatı burada belirlenmez — bir seçenek grubuna eklendiğinde üyelikte atanır (aynı seçenek farklı "
               "gruplarda farklı fiyat taşıyabilir)."),
      ed.yeni ? bos()
           : Ipucu(ed.r, uyelikler.empty() ? "Henüz hiçbir seçenek grubuna eklenmedi — POS'ta görünmesi için bir gruba ekleyip grubu ürüne bağla."
                                        : "Üyesi olduğu gruplar: " + uyelikler));

  Node pos = SecenekPosAlanlari(ed.form);

  const bool istasyonlu = data::mutfak::istasyonKuraliVar(merkezler.kurallar);
  std::vector<std::pair<std::string, std::string>> secimler = {{"yok", "Ana ürünle birlikte"}};
  if (istasyonlu) secimler.insert(secimler.end(), {{"mutfak", "Mutfak"}, {"bar", "Bar"}});
  else secimler.emplace_back("mutfak", "Ayrı kalem olarak");
  Node istasyonlar = div(style(kit::Stil().ek("display", "flex").ek("gap", 8).ek("flex-wrap", "wrap")));
  for (const auto& [kod, ad] : secimler) {
    const std::string k = kod;
    const bool secili = f.prepStation == k || (!istasyonlu && k == "mutfak" && f.prepStation != "yok");
    istasyonlar.cocukEkle(bilesen(kit::Cip, kit::CipProps{.etiket = ad, .aktif = secili,
                                                          .onPress = [guncelle, k] { guncelle([&](dk::SecenekUrunu& x) { x.prepStation = k; }); }}));
  }
  const std::string aciklama =
      f.prepStation == "yok"
          ? "Varsayılan: seçenek ana ürünün düştüğü üretim ekranında, kalemin altında görünür — ayrı satır olmaz."
      : istasyonlu ? "Seçenek AYRI bir kalem olarak bu istasyonun ekranına düşer — ör. kahvenin yanındaki likör shot'ı bar'dan çıkar."
                   : "Seçenek AYRI bir kalem olarak üretim ekranına düşer. Hangi merkeze düşeceği MUHASEBE GRUBUNUN merkez bağından "
                     "çözülür (Muhasebe Grupları ekranı); grubun bağı yoksa kaybolmasın diye bütün üretim ekranlarında görünür.";
  Node uretim = parca(bilesen(kkit::KAlan, kkit::KAlanProps{.etiket = "Üretim ekranı", .cocuk = std::move(istasyonlar)}),
                      Ipucu(ed.r, aciklama));

  Node pencere = bos();
  if (d.cogalt) {
    const std::string ad(base::kirp(d.cogaltAd));
    auto cogalt = [=]() -> Soz<> {
      if (ad.empty()) co_return;
      try {
        auto z = dk::kopyalaUrun(kopya.id(ed.id + "\n" + ad), ed.id, ad);
        const std::string yeniId = co_await z;
        kopya.yenile(ed.id + "\n" + ad);
        durumla([](Durum& x) { x.cogalt = false; });
        ed.nav->push("/ayarlar/secenek/" + yeniId);
      } catch (...) {
        uyar("Kopyalanamadı", base::hataMetni(std::current_exception()));
      }
    };
    pencere = bilesen(kit::ModalSheet,
                      kit::ModalSheetProps{.baslik = "Seçeneği çoğalt",
                                           .onKapat = [durumla] { durumla([](Durum& x) { x.cogalt = false; }); },
                                           .cocuk = parca(Ipucu(ed.r, "Kopyalanan seçenek için bir ad gir."),
                                                          MetinAlani({.etiket = "Ad", .ad = "cogalt-ad", .deger = d.cogaltAd,
                                                                      .hata = ad.empty() ? "Ad gerekli." : "",
                                                                      .onDegis = [durumla](const std::string& v) {
                                                                        durumla([&](Durum& x) { x.cogaltAd = v; });
                                                                      }}),
                                                          bilesen(kit::Buton, kit::ButonProps{.etiket = "Çoğalt", .onPress = cogalt,
                                                                                              .disabled = ad.empty()}))});
  }

  const bool aktif = kayit ? kayit->aktif.value_or(1) == 1 : true;
  Node eylemler = parca();
  if (!ed.yeni) {
    if (aktif)
      eylemler.cocukEkle(bilesen(kit::Buton, kit::ButonProps{.etiket = "Çoğalt",
                                                             .onPress = [durumla, ad = f.ad] {
                                                               durumla([&](Durum& x) {
                                                                 x.cogalt = true;
                                                                 x.cogaltAd = ad + " (kopya)";
                                                               });
                                                             },
                                                             .tur = kit::ButonTur::ikincil}));
    const std::string ad = f.ad;
    eylemler.cocukEkle(ArsivDugmesi({.aktif = aktif,
                                           .soru = "Seçenek arşivlensin mi?",
                                           .metin = "“" + ad + "” arşivlenecek: bağlı olduğu seçenek gruplarından ÇIKARILIR ve sipariş "
                                            "ekranında görünmez. Aktife alındığında üyelikler geri gelmez — seçeneği gruba "
                                            "yeniden eklersin.",
                                           .hataMetni = "Durum değiştirilemedi.",
                                           .degistir = [=](bool yeniAktif) -> Soz<> {
                                              auto s = yeniAktif ? dk::aktifeAlUrunler({ed.id}) : dk::arsivleUrunler({ed.id});
                                              co_await s;
                                            }}));
  }

  Node raporlama =
      bilesen(IstatistikBolumu, IstatistikBolumuProps{.isletme = ed.isletme, .urunId = ed.yeni ? std::string() : ed.id, .grupId = f.muhasebeGrupId});
  Node govde = d.sekme == "raporlama" ? std::move(raporlama)
               : d.sekme == "pos"     ? std::move(pos)
               : d.sekme == "uretim"  ? std::move(uretim)
                                      : std::move(detay);
  return bilesen(EditorCercevesi,
                 EditorCercevesiProps{.ekran = "secenek",
                                      .baslik = ed.yeni ? std::string("Yeni seçenek") : (f.ad.empty() ? std::string("Seçenek") : f.ad),
                                      .rozetler = aktif ? bos() : bilesen(kit::Rozet, kit::RozetProps{.metin = "Arşiv"}),
                                      .eylemler = std::move(eylemler),
                                      .onVazgec = [ed] { ed.cik(); },
                                      .onKaydet = kaydet,
                                      .kaydediliyor = d.mesgul,
                                      .hata = d.hata.empty() ? d.altMesaj : d.hata,
                                      .sekmeler = {{"detay", "Detaylar"}, {"raporlama", "Raporlama"}, {"pos", "POS Ayarları"}, {"uretim", "Üretim"}},
                                      .sekme = d.sekme,
                                      .onSekme = [durumla](const std::string& s) { durumla([&](Durum& x) { x.sekme = s; }); },
                                      .govde = std::move(govde),
                                      .pencere = std::move(pencere)});
}

}  // namespace
}  // namespace tabvela::screens::katalog

TABVELA_EKRAN("ayarlar/secenek/[id]", tabvela::screens::katalog::SecenekEkrani);
