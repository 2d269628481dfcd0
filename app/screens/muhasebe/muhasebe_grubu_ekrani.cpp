// "/ayarlar/muhasebe-grubu/[id]" ("yeni" to add): a group's name, code, tax
// profile, guest-count flag and production centres. The form is copied from
// the stored rows once; "Kaydet" refuses a name another group has (trimmed,
// Turkish lower case), writes the group, then its centres.
#include <algorithm>

#include "app/base/hata_kuyusu.h"
#include "app/base/metin.h"
#include "app/data/hub/hata.h"
#include "app/data/katalog/istatistik.h"
#include "app/data/katalog/muhasebe_kurallari.h"
#include "app/data/katalog/okumalar.h"
#include "app/data/katalog/vergi_yazmalari.h"
#include "app/data/kanca/isletme.h"
#include "app/data/mutfak/uretim_merkezleri.h"
#include "app/screens/cerceve/app_shell.h"
#include "app/screens/katalog/editor_acilisi.h"
#include "app/screens/katalog/editor_parcalari.h"
#include "app/screens/katalog/istatistik_sheet.h"
#include "app/screens/muhasebe/grup_ozeti.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/eleman.h"
#include "app/ui/kit/alan.h"
#include "app/ui/kit/ayar.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/durumlar.h"
#include "app/ui/kit/rozet.h"
#include "app/ui/kit/stil.h"
#include "app/ui/kkit/form.h"
#include "app/ui/istek_kimligi.h"
#include "app/ui/onay.h"
#include "app/ui/tema/tema.h"
#include "app/ui/rota.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::screens::muhasebe {
namespace {

using namespace ui;
namespace dk = data::katalog;
using katalog::EditorCercevesi;
using katalog::EditorCercevesiProps;
using katalog::Ipucu;
using katalog::MetinAlani;

struct Form {
  std::string ad, kod;
  std::optional<std::string> profil;
  bool kisiSayisi = false;
  std::vector<std::string> birincil, ikincil;
  bool operator==(const Form&) const = default;
};
struct Durum {
  std::string hata, adHatasi;
  bool mesgul = false, istatistik = false;
  bool operator==(const Durum&) const = default;
};

void degistir(std::vector<std::string>& l, const std::string& id) {
  const auto it = std::find(l.begin(), l.end(), id);
  if (it == l.end()) l.push_back(id);
  else l.erase(it);
}

std::string adAlindi(const std::string& ad) {
  return "\"" + ad + "\" adında bir muhasebe grubu zaten var (büyük/küçük harf fark etmez). Başka bir ad yaz.";
}

Node Cipler(std::vector<Node> l) {
  Node o = div(style(kit::Stil().ek("display", "flex").ek("gap", 8).ek("flex-wrap", "wrap")));
  for (auto& n : l) o.cocukEkle(std::move(n));
  return o;
}

Node MuhasebeGrubuEkrani(Ctx& c) {
  const auto ed = katalog::useEditorAcilisi<Form, Durum>(c);
  // The new group's id, the same for every retry of its save.
  const auto istek = useIstekKimligi(c);

  const auto gruplar = dk::useMuhasebeGruplari(c);
  const auto profiller = dk::useVergiProfilleri(c);
  const auto kayitlar = dk::useKatalogKayitlari(c);
  const auto baglar = dk::useGrupMerkezBaglari(c);
  const auto istatistik = dk::useGrupIstatistik(c);
  const auto istKategoriler = dk::useIstatistikKategorileri(c);
  const auto istDegerler = dk::useIstatistikDegerleri(c);
  const auto merkezler = data::mutfak::useUretimMerkezleri(c);

  const data::Satir* grup = ed.yeni ? nullptr : katalog::satirBul(gruplar.data, ed.id);
  ed.yukle(c, grup != nullptr && !baglar.isLoading, [=] {
    Form f;
    f.ad = katalog::metinOr(*grup, "ad");
    f.kod = katalog::metinOr(*grup, "muhasebe_kodu");
    f.profil = grup->metin("vergi_profili_id");
    f.kisiSayisi = grup->sayi("kisi_sayisi_zorunlu").value_or(0) == 1;
    for (const auto& b : baglar.data)
      if (b.metin("grup_id") == ed.id)
        (b.sayi("ikincil").value_or(0) == 1 ? f.ikincil : f.birincil).push_back(katalog::metinOr(b, "merkez_id"));
    return f;
  });

  if (auto k = ed.kapi("muhasebe-grubu", "Muhasebe gruplarını yönetme yetkiniz yok.", "Grup bulunamadı ya da yükleniyor…"))
    return *k;

  const Form f = *ed.form;
  const Durum d = *ed.durum;
  auto guncelle = katalog::yerindeGuncelle(ed.form);
  auto durumla = katalog::yerindeGuncelle(ed.durum);

  int64_t urunSayisi = 0;
  for (const auto& u : dk::useKatalogKayitlariSonucu(kayitlar.data))
    if (!ed.yeni && u.muhasebeGrupId == ed.id) ++urunSayisi;
  data::Satirlar grupBaglari;
  for (const auto& e : istatistik.data)
    if (!ed.yeni && e.metin("grup_id") == ed.id) grupBaglari.push_back(e);
  const auto grupEtiketleri = dk::istatistikSatirlari(grupBaglari, istKategoriler.data, istDegerler.data);
  const auto kategoriSayisi = grupEtiketleri.size();
  const bool aktif = grup ? grup->sayi("aktif").value_or(1) == 1 : true;

  std::vector<dk::AdliKayit> digerleri;
  for (const auto& g : gruplar.data) digerleri.push_back({katalog::metinOr(g, "id"), katalog::metinOr(g, "ad")});

  auto kaydet = [=]() -> Soz<> {
    if (ed.durum->mesgul) co_return;
    const Form x = *ed.form;
    const std::string ad(base::kirp(x.ad));
    if (ad.empty()) {
      durumla([](Durum& y) { y.adHatasi = "Grup adı gerekli."; });
      co_return;
    }
    if (dk::adCakisiyor(ad, digerleri, ed.yeni ? "" : ed.id)) {
      durumla([&](Durum& y) {
        y.adHatasi = adAlindi(ad);
      });
      co_return;
    }
    durumla([](Durum& y) {
      y.mesgul = true;
      y.hata.clear();
      y.adHatasi.clear();
    });
    try {
      const std::string kod(base::kirp(x.kod));
      const dk::MuhasebeGrubuAlanlari alanlar{.ad = ad,
                                              .muhasebeKodu = kod.empty() ? std::nullopt : std::optional<std::string>(kod),
                                              .vergiProfiliId = x.profil,
                                              .kisiSayisiZorunlu = x.kisiSayisi};
      std::string gid = ed.id;
      if (ed.yeni) {
        auto s = dk::addMuhasebeGrubu(istek.id(), ed.isletme, alanlar);
        gid = co_await s;
      } else {
        auto s = dk::updateMuhasebeGrubu(ed.id, alanlar);
        co_await s;
      }
      std::vector<std::string> ikincil;
      for (const auto& m : x.ikincil)
        if (std::find(x.birincil.begin(), x.birincil.end(), m) == x.birincil.end()) ikincil.push_back(m);
      auto m = dk::setGrupMerkezleri(ed.isletme, gid, x.birincil, ikincil);
      co_await m;
      istek.yenile();
      durumla([](Durum& y) { y.mesgul = false; });
      if (ed.yeni) ed.nav->replace("/ayarlar/muhasebe-grubu/" + gid);
      else ed.nav->back();
    } catch (...) {
      // Another device may have stored the name since this list was read.
      const bool adVar = data::hub::kayitVarHatasi(std::current_exception());
      const std::string msg = adVar ? "" : "Kaydedilemedi: " + base::hataMetni(std::current_exception());
      durumla([&](Durum& y) {
        y.mesgul = false;
        y.hata = msg;
        if (adVar) y.adHatasi = adAlindi(ad);
      });
    }
  };

  // ---- Temel Bilgiler ----
  const data::Satir* profil = f.profil ? katalog::satirBul(profiller.data, *f.profil) : nullptr;
  std::vector<Node> profilCipleri;
  profilCipleri.push_back(bilesen(kit::Cip, kit::CipProps{.etiket = "Profil yok", .aktif = !f.profil,
                                                          .onPress = [guncelle] { guncelle([](Form& x) { x.profil.reset(); }); }}));
  for (const auto& p : profiller.data) {
    const std::string pid = katalog::metinOr(p, "id");
    profilCipleri.push_back(bilesen(
        kit::Cip, kit::CipProps{.etiket = katalog::metinOr(p, "ad") + " — %" + std::to_string(p.sayi("oran").value_or(0)),
                                .aktif = f.profil == pid,
                                .onPress = [guncelle, pid] { guncelle([&](Form& x) { x.profil = pid; }); }}));
  }
  const std::optional<int64_t> oran = profil ? profil->sayi("oran") : std::nullopt;
  const std::string profilIpucu = !f.profil ? "Profil seçilmezse ürünler menüde yazan kendi KDV oranıyla satılır."
                                  : oran && *oran > 0
                                      ? "Bu gruptaki ürünler %" + std::to_string(*oran) + " KDV ile satılır."
                                      : "Seçili profilin ana oranı yok — ürünler menüde yazan kendi oranıyla satılır.";
  Node temel = div(
      cls("muhasebe-grubu-temel"), style(kit::Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 12)),
      bilesen(kkit::KSekmeBaslik, kkit::KSekmeBaslikProps{.baslik = "Temel Bilgiler"}),
      MetinAlani({.etiket = "Grup adı", .ad = "ad", .deger = f.ad, .hata = d.adHatasi,
                  .onDegis = [guncelle](const std::string& v) { guncelle([&](Form& x) { x.ad = v; }); }}),
      MetinAlani({.etiket = "Muhasebe kodu", .ad = "muhasebe_kodu", .deger = f.kod, .ornek = "ör. 600.01",
                  .onDegis = [guncelle](const std::string& v) { guncelle([&](Form& x) { x.kod = v; }); }}),
      bilesen(kkit::KAlan, kkit::KAlanProps{.etiket = "Vergi profili", .ipucu = profilIpucu, .cocuk = Cipler(std::move(profilCipleri))}),
      a(href("/ayarlar/vergi"), style(kit::Stil().ek("color", ed.r.aksanYazi)), onClick([ed] { ed.nav->push("/ayarlar/vergi"); }),
        "Vergi profillerini yönet →"),
      bilesen(kkit::KAnahtarSatir,
              kkit::KAnahtarSatirProps{.etiket = "Kişi sayısı zorunlu",
                                       .kontrol = bilesen(kit::Anahtar, kit::AnahtarProps{.deger = f.kisiSayisi,
                                                                                          .onDegis = [guncelle](bool v) { guncelle([&](Form& x) { x.kisiSayisi = v; }); },
                                                                                          .erisimEtiketi = "Kişi sayısı zorunlu"})}));

  // ---- İstatistik Kategorileri ----
  Node istatistikBolumu = div(
      style(kit::Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 6)),
      bilesen(kkit::KSekmeBaslik, kkit::KSekmeBaslikProps{.baslik = "İstatistik Kategorileri"}),
      ed.yeni ? Ipucu(ed.r, "Önce grubu kaydet, sonra kategori bağlayabilirsin.")
           : parca(Ipucu(ed.r, kategoriSayisi > 0 ? std::to_string(kategoriSayisi) + " kategori bağlı" : std::string("Kategori bağlı değil")),
                   div(bilesen(kit::Buton, kit::ButonProps{.etiket = "Kategorileri yönet",
                                                           .onPress = [durumla] { durumla([](Durum& x) { x.istatistik = true; }); },
                                                           .tur = kit::ButonTur::ikincil,
                                                           .kucuk = true}))));
  Node pencere = bos();
  if (d.istatistik && !ed.yeni)
    pencere = bilesen(katalog::IstatistikSheet,
                      katalog::IstatistikSheetProps{
                          .satirlar = grupEtiketleri,
                          .kategoriler = istKategoriler.data,
                          .degerler = istDegerler.data,
                          .onKaydet = [ed](std::vector<dk::IstatistikSatiri> l) {
                            return dk::kaydetIstatistikBaglari(ed.isletme, {"grup", ed.id}, std::move(l));
                          },
                          .onKapat = [durumla] { durumla([](Durum& x) { x.istatistik = false; }); }});

  // ---- Üretim Merkezleri ----
  std::vector<Node> birincil, ikincil;
  for (const auto& m : merkezler.merkezler) {
    const std::string mid = m.id;
    const bool bir = std::find(f.birincil.begin(), f.birincil.end(), mid) != f.birincil.end();
    birincil.push_back(bilesen(kit::Cip, kit::CipProps{.etiket = m.ad, .aktif = bir,
                                                       .onPress = [guncelle, mid] { guncelle([&](Form& x) { degistir(x.birincil, mid); }); },
                                                       .coklu = true}));
    if (!bir)
      ikincil.push_back(bilesen(kit::Cip, kit::CipProps{.etiket = m.ad,
                                                        .aktif = std::find(f.ikincil.begin(), f.ikincil.end(), mid) != f.ikincil.end(),
                                                        .onPress = [guncelle, mid] { guncelle([&](Form& x) { degistir(x.ikincil, mid); }); },
                                                        .coklu = true}));
  }
  Node merkezBolumu = div(style(kit::Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 8)),
                          bilesen(kkit::KSekmeBaslik, kkit::KSekmeBaslikProps{.baslik = "Üretim Merkezleri"}));
  if (merkezler.merkezler.empty()) {
    merkezBolumu.cocukEkle(Ipucu(ed.r, "Henüz üretim merkezi tanımlı değil (Donanım › Üretim Merkezleri)."));
  } else {
    merkezBolumu.cocukEkle(bilesen(
        kkit::KAlan, kkit::KAlanProps{.ipucu = f.birincil.empty() ? "Merkez seçilmezse siparişler kaybolmasın diye BÜTÜN mutfak ekranlarında görünür."
                                                                  : "Bu gruptaki siparişler seçtiğin merkezlerin ekranına düşer.",
                                      .cocuk = Cipler(std::move(birincil))}));
    if (merkezler.merkezler.size() > 1 && !ikincil.empty())
      merkezBolumu.cocukEkle(bilesen(kkit::KAlan, kkit::KAlanProps{.etiket = "İkincil üretim merkezleri", .cocuk = Cipler(std::move(ikincil))}));
  }

  Node dipnot = ed.yeni ? bos()
                     : Ipucu(ed.r, urunSayisi > 0 ? "Bu grupta " + std::to_string(urunSayisi) +
                                                     " ürün var. Vergi profilini veya merkezi değiştirmek YALNIZ bundan sonraki "
                                                     "satışları etkiler — masadaki ve geçmiş kalemler satış anındaki değerle donmuştur."
                                               : std::string("Bu grupta henüz ürün yok — boş gruplar silinebilir."));

  // ---- header ----
  Node rozetler = parca();
  Node eylemler = parca();
  if (!ed.yeni) {
    rozetler.cocukEkle(urunSayisi > 0
                           ? button(type("button"), cls("kit-rozet-dugme"),
                                    style(kit::Stil().ek("background", "none").ek("border", "none").ek("padding", 0).ek("cursor", "pointer")),
                                    onClick([ed] { ed.nav->push("/ayarlar/urun-listesi?grup=" + ed.id); }),
                                    bilesen(kit::Rozet, kit::RozetProps{.metin = std::to_string(urunSayisi) + " ürün ›", .ton = kit::RozetTon::mavi}))
                           : bilesen(kit::Rozet, kit::RozetProps{.metin = "Ürün yok"}));
    if (!aktif) rozetler.cocukEkle(bilesen(kit::Rozet, kit::RozetProps{.metin = "Pasif"}));
    eylemler.cocukEkle(bilesen(kit::Buton, kit::ButonProps{.etiket = aktif ? "Pasife al" : "Aktife al",
                                                           .onPress = [ed, aktif]() -> Soz<> {
                                                             try {
                                                               auto s = dk::setMuhasebeGrupAktif(ed.id, !aktif);
                                                               co_await s;
                                                             } catch (...) {
                                                               uyar("Kaydedilemedi", base::hataMetni(std::current_exception()));
                                                             }
                                                           },
                                                           .tur = kit::ButonTur::ikincil}));
    const std::string ad = grup ? katalog::metinOr(*grup, "ad") : f.ad;
    eylemler.cocukEkle(bilesen(kit::Buton, kit::ButonProps{.etiket = "Sil",
                                                           .onPress = [ed, ad, urunSayisi]() -> Soz<> {
                                                             if (const auto e = dk::grupSilmeEngeli(ad, urunSayisi, false); !e.empty()) {
                                                               uyar("Bu grup silinemez", e);
                                                               co_return;
                                                             }
                                                             auto o = onayla("Grubu sil", "\"" + ad + "\" silinsin mi?", "Sil");
                                                             if (!co_await o) co_return;
                                                             try {
                                                               auto s = dk::softDeleteMuhasebeGrubu(ed.id);
                                                               co_await s;
                                                               ed.nav->replace("/ayarlar/muhasebe-gruplari");
                                                             } catch (...) {
                                                               uyar("Hata", base::hataMetni(std::current_exception()));
                                                             }
                                                           },
                                                           .tur = kit::ButonTur::tehlike}));
  }

  return bilesen(EditorCercevesi,
                 EditorCercevesiProps{.ekran = "muhasebe-grubu",
                                      .baslik = ed.yeni ? std::string("Yeni muhasebe grubu") : (f.ad.empty() ? std::string("Muhasebe grubu") : f.ad),
                                      .rozetler = std::move(rozetler),
                                      .eylemler = std::move(eylemler),
                                      .onVazgec = [ed] { ed.nav->replace("/ayarlar/muhasebe-gruplari"); },
                                      .onKaydet = kaydet,
                                      .kaydediliyor = d.mesgul,
                                      .hata = d.hata,
                                      .govde = parca(std::move(temel), std::move(istatistikBolumu), std::move(merkezBolumu), std::move(dipnot)),
                                      .pencere = std::move(pencere)});
}

}  // namespace
}  // namespace tabvela::screens::muhasebe

TABVELA_EKRAN("ayarlar/muhasebe-grubu/[id]", tabvela::screens::muhasebe::MuhasebeGrubuEkrani);
