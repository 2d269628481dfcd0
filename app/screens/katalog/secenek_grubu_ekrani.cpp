// "/ayarlar/secenek-grubu/[id]" ("yeni" to add): an option group, its
// members with their prices and the selection rule. The form is copied from
// the stored rows once; "Kaydet" writes the group, then the members one by
// one, so a failing member keeps what was written before it.
#include <set>

#include "app/base/hata_kuyusu.h"
#include "app/base/metin.h"
#include "app/base/para.h"
#include "app/data/kanca/isletme.h"
#include "app/data/katalog/okumalar.h"
#include "app/data/katalog/urun_yazmalari.h"
#include "app/data/katalog/yapi_yazmalari.h"
#include "app/screens/cerceve/app_shell.h"
#include "app/screens/katalog/editor_acilisi.h"
#include "app/screens/katalog/editor_parcalari.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/eleman.h"
#include "app/ui/kit/alan.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/sayi_adimi.h"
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

struct Uye {
  std::optional<std::string> id;
  std::string productId, ad, tutar, renk;
  bool varsayilan = false, altUrun = false;
  int64_t altFiyat = 0;
  bool operator==(const Uye&) const = default;
};
struct Form {
  std::string ad, sku;
  bool zorunlu = false;
  int64_t enAz = 1, enFazla = 1;  // below 1: unlimited
  std::vector<Uye> uyeler;
  bool operator==(const Form&) const = default;
};
struct Durum {
  std::string sekme = "detay", hata, altMesaj, arama, cogaltAd;
  std::optional<std::string> yeniGrup;  // accounting group of an option made here
  bool mesgul = false, ekle = false, cogalt = false, olusturuluyor = false;
  bool operator==(const Durum&) const = default;
};

Uye uyeSatiri(const data::Satir& s, const data::Satirlar& kayitlar) {
  Uye u{s.metin("id"), metinOr(s, "product_id"), metinOr(s, "ad"), base::kurusToInput(s.sayi("fiyat_farki").value_or(0)),
        "", s.sayi("varsayilan").value_or(0) == 1};
  if (const auto* k = satirBul(kayitlar, u.productId)) {
    u.renk = metinOr(*k, "pos_renk");
    u.altUrun = k->sayi("tek_basina_satilmaz").value_or(0) == 1 && k->metin("tip") != "modifier";
    u.altFiyat = k->sayi("fiyat").value_or(0);
  }
  return u;
}

Node SecenekGrubuEkrani(Ctx& c) {
  const auto ed = useEditorAcilisi<Form, Durum>(c);
  const std::string id = ed.id, isletme = ed.isletme;
  const bool yeni = ed.yeni;
  const auto& r = *ed.r;
  auto* nav = ed.nav;

  const auto gruplar = dk::useModifierGruplari(c);
  const auto secenekler = dk::useModifierSecenekleri(c);
  const auto baglar = dk::useUrunModifierBaglari(c);
  const auto kayitlar = dk::useKatalogKayitlari(c);
  const auto muhasebe = dk::useMuhasebeGruplari(c);

  const data::Satir* grup = yeni ? nullptr : satirBul(gruplar.data, id);
  ed.yukle(c, grup != nullptr && !(secenekler.isLoading || kayitlar.isLoading), [=] {
    Form f;
    f.ad = metinOr(*grup, "ad");
    f.sku = metinOr(*grup, "sku");
    const int64_t en = grup->sayi("min_secim").value_or(0);
    f.zorunlu = en >= 1;
    f.enAz = std::max<int64_t>(en, 1);
    const auto fazla = grup->sayi("max_secim");
    f.enFazla = fazla ? *fazla : 0;
    for (const auto& s : secenekler.data)
      if (s.metin("grup_id") == id && s.sayi("aktif").value_or(1) == 1) f.uyeler.push_back(uyeSatiri(s, kayitlar.data));
    return f;
  });

  if (auto k = ed.kapi("secenek-grubu", "Menü yönetme yetkiniz yok.", "Seçenek grubu bulunamadı ya da yükleniyor…"))
    return std::move(*k);

  const Form f = *ed.form;
  const Durum d = *ed.durum;
  auto guncelle = yerindeGuncelle(ed.form);
  auto durumla = yerindeGuncelle(ed.durum);
  const bool aktif = grup ? grup->sayi("aktif").value_or(1) == 1 : true;
  const std::vector<std::string> skular = tumSkular(kayitlar.data, gruplar.data);

  auto kaydet = [=]() -> Soz<> {
    if (ed.durum->mesgul) co_return;
    const Form x = *ed.form;
    const std::string ad(base::kirp(x.ad));
    std::string eksik = ad.empty() ? "Ad gerekli." : x.uyeler.empty() ? "En az bir seçenek ekle." : "";
    if (!eksik.empty()) {
      durumla([&](Durum& y) { y.altMesaj = eksik; });
      co_return;
    }
    durumla([](Durum& y) {
      y.mesgul = true;
      y.hata.clear();
      y.altMesaj.clear();
    });
    try {
      const auto aralik = dk::secimAraligi(x.zorunlu, x.enAz, x.enFazla);
      std::string sku(base::kirp(x.sku));
      if (sku.empty()) sku = dk::otomatikSku(skular);
      std::string gid = id;
      if (yeni) {
        auto s = dk::addModifierGrup(isletme, ad, sku, aralik, 0);
        gid = co_await s;
      } else {
        auto s = dk::updateModifierGrup(id, ad, aralik, sku, std::nullopt);
        co_await s;
      }
      std::vector<dk::UyeGirdisi> girdiler;
      for (const auto& u : x.uyeler) girdiler.push_back({u.id, u.productId, u.ad, u.tutar, u.varsayilan, u.altUrun});
      std::vector<std::string> kayitli;
      for (const auto& s : secenekler.data)
        if (s.metin("grup_id") == id && s.sayi("aktif").value_or(1) == 1)
          if (auto k = s.metin("id")) kayitli.push_back(*k);
      auto s = dk::modifierUyeleriniYaz(isletme, gid, dk::uyePlani(girdiler, yeni ? std::vector<std::string>{} : kayitli, true));
      co_await s;
      durumla([](Durum& y) { y.mesgul = false; });
      if (yeni) nav->replace("/ayarlar/secenek-grubu/" + gid);
      else editordenCik(*nav);
    } catch (...) {
      const std::string m = "Kaydedilemedi: " + base::hataMetni(std::current_exception());
      durumla([&](Durum& y) {
        y.mesgul = false;
        y.hata = m;
      });
    }
  };

  // ---- Detaylar ----
  int bagli = 0;
  {
    std::set<std::string> urunler;
    for (const auto& b : baglar.data)
      if (b.metin("grup_id") == id) urunler.insert(metinOr(b, "product_id"));
    bagli = static_cast<int>(urunler.size());
  }
  auto metinAlani = [](std::string etiket, std::string ad, std::string deger, std::string ornek, std::string ipucu,
                        std::function<void(const std::string&)> degis, std::string hata = {}) {
    return MetinAlani({.etiket = std::move(etiket), .ad = std::move(ad), .deger = std::move(deger), .ipucu = std::move(ipucu), .hata = std::move(hata), .ornek = std::move(ornek), .onDegis = std::move(degis)});
  };
  Node detay = parca(
      metinAlani("Grup adı", "ad", f.ad, "ör. Soslar", "", [guncelle](const std::string& v) { guncelle([&](Form& x) { x.ad = v; }); },
                 d.altMesaj == "Ad gerekli." ? "Ad gerekli." : ""),
      metinAlani("SKU", "sku", f.sku, "", "Boş bırakılırsa kaydederken otomatik üretilip atanır.",
                 [guncelle](const std::string& v) { guncelle([&](Form& x) { x.sku = v; }); }),
      yeni ? bos()
           : Ipucu(r, bagli > 0 ? "Bu grup " + std::to_string(bagli) + " üründe bağlı — değişiklikler hepsine yansır."
                                : "Henüz hiçbir ürüne bağlanmadı — Ürünler ekranındaki \"Seçenek grupları\" bölümünden bağlanır."));

  // ---- Seçenekler ----
  Node liste = div(cls("secenek-grubu-uyeleri"),
                   style(kit::Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 8)));
  liste.cocukEkle(Ipucu(r, f.uyeler.empty() ? std::string("Üye yok") : std::to_string(f.uyeler.size()) + " seçenek"));
  for (size_t i = 0; i < f.uyeler.size(); ++i) {
    const Uye& u = f.uyeler[i];
    const std::string hedef = "/ayarlar/" + std::string(u.altUrun ? "urun/" : "secenek/") + u.productId;
    Node fiyat = u.altUrun ? Ipucu(r, base::formatKurus(u.altFiyat) + " · Alt ürün — fiyat üründen")
                           : bilesen(kit::TutarInput, kit::TutarInputProps{.deger = u.tutar,
                                                                           .onDegisim = [guncelle, i](const std::string& v) {
                                                                             guncelle([&](Form& x) { x.uyeler[i].tutar = v; });
                                                                           }});
    liste.cocukEkle(div(
        cls("secenek-grubu-uyesi"),
        style(kit::Stil().ek("display", "flex").ek("gap", 8).ek("align-items", "center").ek("flex-wrap", "wrap")
                  .ek("border-left", "4px solid " + butonRengi(r, u.renk)).ek("padding-left", 8)),
        a(attr("href", hedef), attr("target", "_blank"),
          style(kit::Stil().ek("flex", "1").ek("min-width", 120).ek("color", r.metin).ek("overflow-wrap", "anywhere")), u.ad),
        div(style(kit::Stil().ek("width", 140)), std::move(fiyat)),
        bilesen(kkit::KAnahtarSatir,
                kkit::KAnahtarSatirProps{.etiket = "Varsayılan",
                                         .kontrol = bilesen(kit::Anahtar,
                                                            kit::AnahtarProps{.deger = u.varsayilan,
                                                                              .onDegis = [guncelle, i](bool v) {
                                                                                guncelle([&](Form& x) { x.uyeler[i].varsayilan = v; });
                                                                              },
                                                                              .erisimEtiketi = "Varsayılan"})}),
        bilesen(kit::Buton, kit::ButonProps{.etiket = "Kaldır",
                                            .onPress = [guncelle, i] {
                                              guncelle([&](Form& x) { x.uyeler.erase(x.uyeler.begin() + static_cast<long>(i)); });
                                            },
                                            .tur = kit::ButonTur::sessiz, .kucuk = true})));
  }
  liste.cocukEkle(bilesen(kit::Buton, kit::ButonProps{.etiket = "+ Seçenek ekle",
                                                      .onPress = [durumla] {
                                                        durumla([](Durum& x) {
                                                          x.ekle = true;
                                                          x.arama.clear();
                                                        });
                                                      },
                                                      .tur = kit::ButonTur::ikincil, .kucuk = true}));
  if (d.altMesaj == "En az bir seçenek ekle.") liste.cocukEkle(Ipucu(r, d.altMesaj, true));

  // ---- Seçim ayarları ----
  Node kurallar = parca(
      bilesen(kkit::KAnahtarSatir,
              kkit::KAnahtarSatirProps{.etiket = "Seçim zorunlu",
                                       .aciklama = "Garson en az bir seçenek seçmeden kalemi ekleyemez.",
                                       .kontrol = bilesen(kit::Anahtar, kit::AnahtarProps{.deger = f.zorunlu,
                                                                                          .onDegis = [guncelle](bool v) {
                                                                                            guncelle([&](Form& x) { x.zorunlu = v; });
                                                                                          },
                                                                                          .erisimEtiketi = "Seçim zorunlu"})}),
      f.zorunlu ? kit::sayiAdimi(r, {.etiket = "En az seçim", .deger = std::to_string(f.enAz), .simdiki = f.enAz,
                                     .enAz = 1, .enCok = 99,
                                     .onDegis = [guncelle](int64_t v) { guncelle([&](Form& x) { x.enAz = v; }); }})
                : bos(),
      kit::sayiAdimi(r, {.etiket = "En fazla seçim",
                         .deger = f.enFazla < 1 ? std::string("Sınırsız") : std::to_string(f.enFazla),
                         .simdiki = std::clamp<int64_t>(f.enFazla, 0, 99), .enAz = 0, .enCok = 99,
                         .onDegis = [guncelle](int64_t v) { guncelle([&](Form& x) { x.enFazla = v; }); }}));

  // ---- dialogs ----
  Node pencere = bos();
  if (d.ekle) {
    std::set<std::string> icinde;
    for (const auto& u : f.uyeler) icinde.insert(u.productId);
    const std::string aranan = base::trKucuk(base::kirp(d.arama));
    bool tamEslesme = false;
    Node adaylar = div(style(kit::Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 6)));
    for (const auto& k : kayitlar.data) {
      const std::string kid = metinOr(k, "id");
      const bool secenek = k.metin("tip") == "modifier";
      const bool alt = !secenek && k.sayi("tek_basina_satilmaz").value_or(0) == 1;
      if ((!secenek && !alt) || k.sayi("aktif").value_or(1) != 1 || icinde.count(kid)) continue;
      const std::string ad = metinOr(k, "ad");
      const std::string anahtar = base::trKucuk(ad);
      if (!aranan.empty() && anahtar == aranan) tamEslesme = true;
      if (!aranan.empty() && anahtar.find(aranan) == std::string::npos) continue;
      Uye yeniUye{std::nullopt, kid, ad, "", metinOr(k, "pos_renk"), false, alt, k.sayi("fiyat").value_or(0)};
      adaylar.cocukEkle(bilesen(
          kit::Buton,
          kit::ButonProps{.etiket = alt ? ad + "  · Alt ürün (" + base::formatKurus(yeniUye.altFiyat) + ")" : ad,
                          .onPress = [guncelle, durumla, yeniUye] {
                            guncelle([&](Form& x) { x.uyeler.push_back(yeniUye); });
                            durumla([](Durum& x) { x.ekle = false; });
                          },
                          .tur = kit::ButonTur::ikincil, .tamGenislik = true}));
    }
    Node olustur = bos();
    if (!aranan.empty() && !tamEslesme) {
      const std::string ad(base::kirp(d.arama));
      Node cipler = div(style(kit::Stil().ek("display", "flex").ek("flex-wrap", "wrap").ek("gap", 8)));
      for (const auto& g : muhasebe.data) {
        const std::string gid = metinOr(g, "id");
        cipler.cocukEkle(bilesen(kit::Cip, kit::CipProps{.etiket = metinOr(g, "ad"), .aktif = d.yeniGrup == gid,
                                                         .onPress = [durumla, gid] { durumla([&](Durum& x) { x.yeniGrup = gid; }); }}));
      }
      auto yap = [=]() -> Soz<> {
        if (!ed.durum->yeniGrup || ed.durum->olusturuluyor) co_return;
        durumla([](Durum& x) { x.olusturuluyor = true; });
        try {
          dk::SecenekUrunu s{.ad = ad, .muhasebeGrupId = *ed.durum->yeniGrup, .sku = dk::otomatikSku(skular)};
          auto z = dk::addSecenekUrunu(isletme, s);
          const std::string yeniId = co_await z;
          guncelle([&](Form& x) { x.uyeler.push_back(Uye{std::nullopt, yeniId, ad, "", "", false, false, 0}); });
          durumla([](Durum& x) {
            x.olusturuluyor = false;
            x.ekle = false;
          });
        } catch (...) {
          const std::string m = base::hataMetni(std::current_exception());
          durumla([&](Durum& x) {
            x.olusturuluyor = false;
            x.hata = "Kaydedilemedi: " + m;
            x.ekle = false;
          });
        }
      };
      olustur = div(cls("secenek-olustur"),
                    style(kit::Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 8).ek("margin-top", 8)),
                    strong("“" + ad + "” adında yeni seçenek oluştur"), Ipucu(r, "Muhasebe grubu"), std::move(cipler),
                    bilesen(kit::Buton, kit::ButonProps{.etiket = d.olusturuluyor ? "Oluşturuluyor…" : "Oluştur ve gruba ekle",
                                                        .onPress = yap, .disabled = !d.yeniGrup || d.olusturuluyor}));
    }
    pencere = bilesen(
        kit::ModalSheet,
        kit::ModalSheetProps{.baslik = "+ Seçenek ekle",
                             .onKapat = [durumla] { durumla([](Durum& x) { x.ekle = false; }); },
                             .cocuk = parca(bilesen(kit::Input, kit::InputProps{.deger = d.arama,
                                                                                .onDegisim = [durumla](const std::string& v) {
                                                                                  durumla([&](Durum& x) { x.arama = v; });
                                                                                },
                                                                                .placeholder = "Seçenek adı yaz — ara ya da yenisini oluştur…",
                                                                                .ad = "secenek-ara",
                                                                                .autoFocus = true}),
                                            std::move(adaylar), std::move(olustur))});
  } else if (d.cogalt) {
    const std::string ad(base::kirp(d.cogaltAd));
    auto cogalt = [=]() -> Soz<> {
      if (ad.empty()) co_return;
      try {
        auto z = dk::secenekGrubunuKopyala(isletme, id, ad, skular);
        const std::string yeniId = co_await z;
        durumla([](Durum& x) { x.cogalt = false; });
        nav->push("/ayarlar/secenek-grubu/" + yeniId);
      } catch (...) {
        uyar("Kopyalanamadı", base::hataMetni(std::current_exception()));
      }
    };
    pencere = bilesen(
        kit::ModalSheet,
        kit::ModalSheetProps{.baslik = "Seçenek grubunu çoğalt",
                             .onKapat = [durumla] { durumla([](Durum& x) { x.cogalt = false; }); },
                             .cocuk = parca(Ipucu(r, "Kopyalanan seçenek grubu için bir ad gir."),
                                            metinAlani("Grup adı", "cogalt-ad", d.cogaltAd, "", "",
                                                       [durumla](const std::string& v) { durumla([&](Durum& x) { x.cogaltAd = v; }); },
                                                       ad.empty() ? "Ad gerekli." : ""),
                                            bilesen(kit::Buton, kit::ButonProps{.etiket = "Çoğalt", .onPress = cogalt,
                                                                                .disabled = ad.empty()}))});
  }

  // ---- frame ----
  Node eylemler = parca();
  if (!yeni) {
    if (aktif)
      eylemler.cocukEkle(bilesen(kit::Buton, kit::ButonProps{.etiket = "Çoğalt",
                                                             .onPress = [durumla, f] {
                                                               durumla([&](Durum& x) {
                                                                 x.cogalt = true;
                                                                 x.cogaltAd = f.ad + " (kopya)";
                                                               });
                                                             },
                                                             .tur = kit::ButonTur::ikincil}));
    const std::string ad = f.ad;
    eylemler.cocukEkle(ArsivDugmesi({.aktif = aktif,
                                           .soru = "Seçenek grubu arşivlensin mi?",
                                           .metin = "“" + ad + "” arşivlenecek — bağlı olduğu tüm ürünlerde sipariş ekranında sorulmaz. "
                                            "Ürün bağları korunur; aktife aldığında grup yerine döner.",
                                           .hataMetni = "",
                                           .degistir = [=](bool yeniAktif) -> Soz<> {
                                              auto s = dk::setModifierGrupAktif(id, yeniAktif);
                                              co_await s;
                                            }}));
  }

  Node govde = d.sekme == "secenekler" ? std::move(liste) : d.sekme == "pos" ? std::move(kurallar) : std::move(detay);
  if (d.sekme == "pos") govde = parca(bilesen(kkit::KSekmeBaslik, kkit::KSekmeBaslikProps{.baslik = "Seçim ayarları"}),
                                      std::move(govde));
  return bilesen(EditorCercevesi,
                 EditorCercevesiProps{.ekran = "secenek-grubu",
                                      .baslik = yeni ? std::string("Yeni seçenek grubu") : (f.ad.empty() ? std::string("Seçenek grubu") : f.ad),
                                      .rozetler = aktif ? bos() : bilesen(kit::Rozet, kit::RozetProps{.metin = "Arşiv"}),
                                      .eylemler = std::move(eylemler),
                                      .onVazgec = [nav] { editordenCik(*nav); },
                                      .onKaydet = kaydet,
                                      .kaydediliyor = d.mesgul,
                                      .hata = d.hata.empty() ? (d.altMesaj.empty() ? std::string() : d.altMesaj) : d.hata,
                                      .sekmeler = {{"detay", "Detaylar"}, {"secenekler", "Seçenekler"}, {"pos", "POS Ayarları"}},
                                      .sekme = d.sekme,
                                      .onSekme = [durumla](const std::string& s) { durumla([&](Durum& x) { x.sekme = s; }); },
                                      .govde = std::move(govde),
                                      .pencere = std::move(pencere)});
}

}  // namespace
}  // namespace tabvela::screens::katalog

TABVELA_EKRAN("ayarlar/secenek-grubu/[id]", tabvela::screens::katalog::SecenekGrubuEkrani);
