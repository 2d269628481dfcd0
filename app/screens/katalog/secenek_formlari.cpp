#include "app/screens/katalog/secenek_formlari.h"

#include <algorithm>
#include <set>

#include "app/base/hata_kuyusu.h"
#include "app/base/metin.h"
#include "app/base/para.h"
#include "app/data/katalog/okumalar.h"
#include "app/screens/katalog/editor_acilisi.h"
#include "app/screens/katalog/editor_parcalari.h"
#include "app/ui/kit/sayi_adimi.h"
#include "app/screens/katalog/istatistik_sheet.h"
#include "app/ui/eleman.h"
#include "app/ui/kit/alan.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/modal_sheet.h"
#include "app/ui/kit/rozet.h"
#include "app/ui/kit/stil.h"
#include "app/ui/kkit/form.h"
#include "app/ui/istek_kimligi.h"
#include "app/ui/onay.h"

namespace tabvela::screens::katalog {

using namespace ui;
namespace dk = data::katalog;

namespace {

bool canli(const data::Satir& s) { return s.sayi("aktif").value_or(1) == 1; }

Node Sutunlar(int bosluk, Node cocuk) {
  return div(style(kit::Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", bosluk)), std::move(cocuk));
}

Node BolumBasligi(const tema::Renkler& r, const std::string& m) {
  return strong(style(kit::Stil().ek("font-size", 15).ek("color", r.metin)), m);
}

}  // namespace

// ---- option group ----------------------------------------------------------

SecenekGrubuUyesi secenekGrubuUyesi(const dk::KatalogUrunu& k) {
  SecenekGrubuUyesi u;
  u.productId = k.id.value_or("");
  u.ad = k.ad.value_or("");
  u.renk = k.posRenk.value_or("");
  u.altUrun = k.tekBasinaSatilmaz.value_or(0) == 1 && k.tip != "modifier";
  u.altFiyat = k.fiyat.value_or(0);
  return u;
}

SecenekGrubuFormu secenekGrubuFormu(const data::Satir& grup, const data::Satirlar& secenekler, const std::vector<dk::KatalogUrunu>& kayitlar) {
  SecenekGrubuFormu f;
  const std::string id = metinOr(grup, "id");
  f.ad = metinOr(grup, "ad");
  f.sku = metinOr(grup, "sku");
  const int64_t en = grup.sayi("min_secim").value_or(0);
  f.zorunlu = en >= 1;
  f.enAz = std::max<int64_t>(en, 1);
  const auto fazla = grup.sayi("max_secim");
  f.enFazla = fazla ? *fazla : 0;
  for (const auto& s : secenekler) {
    if (s.metin("grup_id") != id || !canli(s)) continue;
    const std::string pid = metinOr(s, "product_id");
    SecenekGrubuUyesi u;
    if (const auto* k = data::tanim::idIle(kayitlar, std::optional<std::string>(pid))) u = secenekGrubuUyesi(*k);
    u.id = s.metin("id");
    u.productId = pid;
    u.ad = metinOr(s, "ad");
    u.tutar = base::kurusToInput(s.sayi("fiyat_farki").value_or(0));
    u.varsayilan = s.sayi("varsayilan").value_or(0) == 1;
    f.uyeler.push_back(std::move(u));
  }
  return f;
}

std::vector<std::string> kayitliUyeler(const std::string& grupId, const data::Satirlar& secenekler) {
  std::vector<std::string> o;
  for (const auto& s : secenekler)
    if (s.metin("grup_id") == grupId && canli(s))
      if (auto k = s.metin("id")) o.push_back(*k);
  return o;
}

std::string secenekGrubuEksigi(const SecenekGrubuFormu& f) {
  if (base::kirp(f.ad).empty()) return "Ad gerekli.";
  if (f.uyeler.empty()) return "En az bir seçenek ekle.";
  return "";
}

dk::SecenekGrubuKaydi secenekGrubuKaydi(const SecenekGrubuFormu& f, std::string istekId, std::string businessId,
                                        std::optional<std::string> id, std::optional<std::string> sku,
                                        std::vector<std::string> kayitli) {
  dk::SecenekGrubuKaydi k{.istekId = std::move(istekId),
                          .businessId = std::move(businessId), .id = std::move(id), .ad = std::string(base::kirp(f.ad)),
                          .sku = std::move(sku), .aralik = dk::secimAraligi(f.zorunlu, f.enAz, f.enFazla),
                          .kayitliUyeler = std::move(kayitli)};
  for (const auto& u : f.uyeler) k.uyeler.push_back({u.id, u.productId, u.ad, u.tutar, u.varsayilan, u.altUrun});
  return k;
}

Node SecenekGrubuDetayi(const tema::Renkler& r, Durum<SecenekGrubuFormu> form, const std::string& altMesaj,
                        const std::string& skuIpucu, std::optional<int> bagli) {
  auto guncelle = yerindeGuncelle(form);
  return parca(
      MetinAlani({.etiket = "Grup adı", .ad = "ad", .deger = form->ad, .hata = altMesaj == "Ad gerekli." ? altMesaj : "",
                  .ornek = "ör. Soslar",
                  .onDegis = [guncelle](const std::string& v) { guncelle([&](SecenekGrubuFormu& x) { x.ad = v; }); }}),
      MetinAlani({.etiket = "SKU", .ad = "sku", .deger = form->sku, .ipucu = skuIpucu,
                  .onDegis = [guncelle](const std::string& v) { guncelle([&](SecenekGrubuFormu& x) { x.sku = v; }); }}),
      !bagli ? bos()
             : Ipucu(r, *bagli > 0 ? "Bu grup " + std::to_string(*bagli) + " üründe bağlı — değişiklikler hepsine yansır."
                                   : "Henüz hiçbir ürüne bağlanmadı — Ürünler ekranındaki \"Seçenek grupları\" bölümünden bağlanır."));
}

Node SecenekGrubuUyeleri(const tema::Renkler& r, Durum<SecenekGrubuFormu> form, const std::string& altMesaj,
                         const SecenekGrubuUyeleriProps& p) {
  auto guncelle = yerindeGuncelle(form);
  const SecenekGrubuFormu& f = *form;
  Node liste = div(cls("secenek-grubu-uyeleri"),
                   style(kit::Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 8)));
  liste.cocukEkle(Ipucu(r, f.uyeler.empty() ? std::string("Üye yok") : std::to_string(f.uyeler.size()) + " seçenek"));
  for (size_t i = 0; i < f.uyeler.size(); ++i) {
    const SecenekGrubuUyesi& u = f.uyeler[i];
    Node fiyat = u.altUrun ? Ipucu(r, base::formatKurus(u.altFiyat) + " · Alt ürün — fiyat üründen")
                           : bilesen(kit::TutarInput, kit::TutarInputProps{.deger = u.tutar,
                                                                           .onDegisim = [guncelle, i](const std::string& v) {
                                                                             guncelle([&](SecenekGrubuFormu& x) { x.uyeler[i].tutar = v; });
                                                                           }});
    const auto adStili = kit::Stil().ek("flex", "1").ek("min-width", 120).ek("color", r.metin).ek("overflow-wrap", "anywhere");
    Node ad = bos();
    if (p.onAc && !u.altUrun)
      ad = div(style(adStili), bilesen(kit::Buton, kit::ButonProps{.etiket = u.ad, .onPress = [onAc = p.onAc, u] { onAc(u); },
                                                                  .tur = kit::ButonTur::sessiz, .kucuk = true}));
    else
      ad = a(attr("href", "/ayarlar/" + std::string(u.altUrun ? "urun/" : "secenek/") + u.productId), attr("target", "_blank"),
             style(adStili), u.ad);
    liste.cocukEkle(div(
        cls("secenek-grubu-uyesi"),
        style(kit::Stil().ek("display", "flex").ek("gap", 8).ek("align-items", "center").ek("flex-wrap", "wrap")
                  .ek("border-left", "4px solid " + butonRengi(r, u.renk)).ek("padding-left", 8)),
        std::move(ad), div(style(kit::Stil().ek("width", 140)), std::move(fiyat)),
        bilesen(kkit::KAnahtarSatir,
                kkit::KAnahtarSatirProps{.etiket = "Varsayılan",
                                         .kontrol = bilesen(kit::Anahtar,
                                                            kit::AnahtarProps{.deger = u.varsayilan,
                                                                              .onDegis = [guncelle, i](bool v) {
                                                                                guncelle([&](SecenekGrubuFormu& x) { x.uyeler[i].varsayilan = v; });
                                                                              },
                                                                              .erisimEtiketi = "Varsayılan"})}),
        bilesen(kit::Buton, kit::ButonProps{.etiket = "Kaldır",
                                            .onPress = [guncelle, i] {
                                              guncelle([&](SecenekGrubuFormu& x) { x.uyeler.erase(x.uyeler.begin() + static_cast<long>(i)); });
                                            },
                                            .tur = kit::ButonTur::sessiz, .kucuk = true})));
  }
  Node dugmeler = div(style(kit::Stil().ek("display", "flex").ek("gap", 8).ek("flex-wrap", "wrap")),
                      bilesen(kit::Buton, kit::ButonProps{.etiket = "+ Seçenek ekle", .onPress = p.onEkle,
                                                          .tur = kit::ButonTur::ikincil, .kucuk = true}),
                      p.onYeni ? bilesen(kit::Buton, kit::ButonProps{.etiket = "+ Yeni seçenek oluştur", .onPress = p.onYeni,
                                                                     .tur = kit::ButonTur::ikincil, .kucuk = true})
                               : bos());
  liste.cocukEkle(std::move(dugmeler));
  if (altMesaj == "En az bir seçenek ekle.") liste.cocukEkle(Ipucu(r, altMesaj, true));
  return liste;
}

Node SecimAyarlari(const tema::Renkler& r, Durum<SecenekGrubuFormu> form) {
  auto guncelle = yerindeGuncelle(form);
  const SecenekGrubuFormu& f = *form;
  return parca(
      bilesen(kkit::KAnahtarSatir,
              kkit::KAnahtarSatirProps{.etiket = "Seçim zorunlu",
                                       .aciklama = "Garson en az bir seçenek seçmeden kalemi ekleyemez.",
                                       .kontrol = bilesen(kit::Anahtar, kit::AnahtarProps{.deger = f.zorunlu,
                                                                                          .onDegis = [guncelle](bool v) {
                                                                                            guncelle([&](SecenekGrubuFormu& x) { x.zorunlu = v; });
                                                                                          },
                                                                                          .erisimEtiketi = "Seçim zorunlu"})}),
      f.zorunlu ? kit::sayiAdimi(r, {.etiket = "En az seçim", .deger = std::to_string(f.enAz), .simdiki = f.enAz,
                                     .enAz = 1, .enCok = 99,
                                     .onDegis = [guncelle](int64_t v) { guncelle([&](SecenekGrubuFormu& x) { x.enAz = v; }); }})
                : bos(),
      kit::sayiAdimi(r, {.etiket = "En fazla seçim",
                         .deger = f.enFazla < 1 ? std::string("Sınırsız") : std::to_string(f.enFazla),
                         .simdiki = std::clamp<int64_t>(f.enFazla, 0, 99), .enAz = 0, .enCok = 99,
                         .onDegis = [guncelle](int64_t v) { guncelle([&](SecenekGrubuFormu& x) { x.enFazla = v; }); }}));
}

SecenekAdaylari secenekAdaylari(const std::vector<dk::KatalogUrunu>& kayitlar, const SecenekGrubuFormu& f, const std::string& arama,
                                ui::Islev<void(SecenekGrubuUyesi)> onSec) {
  std::set<std::string> icinde;
  for (const auto& u : f.uyeler) icinde.insert(u.productId);
  const std::string aranan = base::trKucuk(base::kirp(arama));
  SecenekAdaylari o{.liste = div(style(kit::Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 6)))};
  for (const auto& k : kayitlar) {
    const bool secenek = k.tip == "modifier";
    const bool alt = !secenek && k.tekBasinaSatilmaz.value_or(0) == 1;
    if ((!secenek && !alt) || k.aktif.value_or(1) != 1 || icinde.count(k.id.value_or(""))) continue;
    const std::string anahtar = base::trKucuk(k.ad.value_or(""));
    if (!aranan.empty() && anahtar == aranan) o.tamEslesme = true;
    if (!aranan.empty() && anahtar.find(aranan) == std::string::npos) continue;
    const SecenekGrubuUyesi u = secenekGrubuUyesi(k);
    o.liste.cocukEkle(bilesen(kit::Buton,
                              kit::ButonProps{.etiket = alt ? u.ad + "  · Alt ürün (" + base::formatKurus(u.altFiyat) + ")" : u.ad,
                                              .onPress = [onSec, u] { onSec(u); },
                                              .tur = kit::ButonTur::ikincil, .tamGenislik = true}));
  }
  return o;
}

// ---- option record ---------------------------------------------------------

dk::SecenekUrunu secenekUrunuFormu(const dk::KatalogUrunu& kayit) {
  dk::SecenekUrunu s;
  s.ad = kayit.ad.value_or("");
  s.muhasebeGrupId = kayit.muhasebeGrupId.value_or("");
  s.sku = kayit.sku;
  s.posAd = kayit.posAd;
  s.posRenk = kayit.posRenk;
  s.alkollu = kayit.alkollu.value_or(0) == 1;
  s.prepStation = kayit.prepStation.value_or("yok");
  return s;
}

Node SecenekAdAlanlari(Durum<dk::SecenekUrunu> form, const data::Satirlar& muhasebe, bool eksik, const std::string& skuIpucu) {
  auto guncelle = yerindeGuncelle(form);
  const dk::SecenekUrunu& f = *form;
  Node cipler = div(style(kit::Stil().ek("display", "flex").ek("gap", 8).ek("flex-wrap", "wrap")));
  for (const auto& g : muhasebe) {
    const std::string gid = metinOr(g, "id");
    if (!canli(g) && gid != f.muhasebeGrupId) continue;
    cipler.cocukEkle(bilesen(kit::Cip, kit::CipProps{.etiket = metinOr(g, "ad"), .aktif = f.muhasebeGrupId == gid,
                                                     .onPress = [guncelle, gid] { guncelle([&](dk::SecenekUrunu& x) { x.muhasebeGrupId = gid; }); }}));
  }
  return parca(
      MetinAlani({.etiket = "Seçenek adı", .ad = "ad", .deger = f.ad, .hata = eksik && base::kirp(f.ad).empty() ? "Ad gerekli." : "",
                  .onDegis = [guncelle](const std::string& v) { guncelle([&](dk::SecenekUrunu& x) { x.ad = v; }); }}),
      bilesen(kkit::KAlan, kkit::KAlanProps{.etiket = "Muhasebe grubu",
                                            .hata = eksik && f.muhasebeGrupId.empty()
                                                        ? "Muhasebe grubu gerekli — seçeneğin KDV'si ve raporlardaki yeri buradan gelir."
                                                        : "",
                                            .cocuk = std::move(cipler)}),
      MetinAlani({.etiket = "SKU", .ad = "sku", .deger = f.sku.value_or(""), .ipucu = skuIpucu,
                  .onDegis = [guncelle](const std::string& v) { guncelle([&](dk::SecenekUrunu& x) { x.sku = v; }); }}));
}

Node SecenekPosAlanlari(Durum<dk::SecenekUrunu> form) {
  auto guncelle = yerindeGuncelle(form);
  const dk::SecenekUrunu& f = *form;
  return parca(
      MetinAlani({.etiket = "Buton adı", .ad = "pos_ad", .deger = f.posAd.value_or(""),
                  .onDegis = [guncelle](const std::string& v) { guncelle([&](dk::SecenekUrunu& x) { x.posAd = v; }); }}),
      RenkSecici(f.posRenk.value_or(""), [guncelle](const std::string& v) { guncelle([&](dk::SecenekUrunu& x) { x.posRenk = v; }); }),
      bilesen(kkit::KAnahtarSatir,
              kkit::KAnahtarSatirProps{.etiket = "Alkol içerir",
                                       .kontrol = bilesen(kit::Anahtar, kit::AnahtarProps{.deger = f.alkollu,
                                                                                          .onDegis = [guncelle](bool v) {
                                                                                            guncelle([&](dk::SecenekUrunu& x) { x.alkollu = v; });
                                                                                          },
                                                                                          .erisimEtiketi = "Alkol içerir"})}));
}

// ---- the sheets ------------------------------------------------------------

Node SecenekSheet(Ctx& c, const SecenekSheetProps& p) {
  const auto& r = tema::useRenkler(c);
  const auto kayitlar = dk::useKatalogKayitlariSonucu(dk::useKatalogKayitlari(c).data);
  const auto muhasebe = dk::useMuhasebeGruplari(c);
  auto form = c.useState<dk::SecenekUrunu>([&] {
    dk::SecenekUrunu s;
    s.ad = p.ad;
    return s;
  });
  auto yuklendi = c.useState(!p.secenekId);
  auto eksik = c.useState(false);
  auto mesgul = c.useState(false);
  // The new option's id, the same for every retry of its save.
  const auto istek = useIstekKimligi(c);

  const dk::KatalogUrunu* kayit = data::tanim::idIle(kayitlar, p.secenekId);
  formuBirKezDoldur(c, form, yuklendi, kayit != nullptr, [kayit] { return secenekUrunuFormu(*kayit); });
  const std::optional<std::string> kayitliSku = kayit ? kayit->sku : std::nullopt;

  auto kaydet = [=]() -> Soz<> {
    if (*mesgul) co_return;
    const dk::SecenekUrunu x = *form;
    if (base::kirp(x.ad).empty() || x.muhasebeGrupId.empty()) {
      eksik.set(true);
      co_return;
    }
    mesgul.set(true);
    try {
      auto s = dk::secenekUrununuKaydet(istek.id(), p.isletme, p.secenekId, x, kayitliSku, p.skular);
      const std::string id = co_await s;
      istek.yenile();
      mesgul.set(false);
      p.onKaydet(id, std::string(base::kirp(x.ad)));
    } catch (...) {
      mesgul.set(false);
      uyar("Hata", "Seçenek kaydedilemedi.");
    }
  };

  Node govde = bos();
  if (!*yuklendi) {
    govde = Ipucu(r, "Seçenek bulunamadı ya da yükleniyor…");
  } else {
    Node istatistik = p.secenekId ? bilesen(IstatistikBolumu, IstatistikBolumuProps{.isletme = p.isletme, .urunId = *p.secenekId,
                                                                                   .grupId = form->muhasebeGrupId})
                                  : Ipucu(r, "Önce seçeneği kaydet, sonra kategori bağlayabilirsin.");
    govde = Sutunlar(12, parca(SecenekAdAlanlari(form, muhasebe.data, *eksik, p.skular ? "Boş bırakılırsa kaydederken otomatik üretilip atanır." : ""),
                               BolumBasligi(r, "POS Ayarları"), SecenekPosAlanlari(form), BolumBasligi(r, "Raporlama"),
                               std::move(istatistik)));
  }
  return bilesen(kit::ModalSheet,
                 kit::ModalSheetProps{.baslik = p.secenekId ? (form->ad.empty() ? std::string("Seçenek") : form->ad) : std::string("Yeni seçenek"),
                                      .genis = true,
                                      .onKapat = p.onKapat,
                                      .altAksiyon = div(attr("data-sheet", "secenek-kaydet"),
                                                        bilesen(kit::Buton, kit::ButonProps{.etiket = "Kaydet", .onPress = kaydet,
                                                                                            .tamGenislik = true, .busy = *mesgul,
                                                                                            .disabled = !*yuklendi})),
                                      .cocuk = div(attr("data-sheet", "secenek"), std::move(govde))});
}

namespace {

struct GrupSheetDurumu {
  std::string altMesaj, arama;
  bool mesgul = false, ekle = false;
  bool secenekAcik = false;
  std::optional<std::string> secenekId;  // the member option opened, none for a new one
  std::string yeniAd;
  bool operator==(const GrupSheetDurumu&) const = default;
};

}  // namespace

Node SecenekGrubuSheet(Ctx& c, const SecenekGrubuSheetProps& p) {
  const auto& r = tema::useRenkler(c);
  const auto gruplar = dk::useModifierGruplari(c);
  const auto secenekler = dk::useModifierSecenekleri(c);
  const auto baglar = dk::useUrunModifierBaglari(c);
  const auto kayitSonuc = dk::useKatalogKayitlari(c);
  const auto kayitlar = dk::useKatalogKayitlariSonucu(kayitSonuc.data);
  auto form = c.useState(SecenekGrubuFormu{});
  auto durum = c.useState(GrupSheetDurumu{});
  // The new group's id and the root of its members', kept for the save's retries.
  const auto istek = useIstekKimligi(c);
  auto yuklendi = c.useState(!p.grupId);
  auto durumla = yerindeGuncelle(durum);
  auto guncelle = yerindeGuncelle(form);

  const data::Satir* grup = p.grupId ? satirBul(gruplar.data, *p.grupId) : nullptr;
  const bool hazir = grup && !(secenekler.isLoading || kayitSonuc.isLoading);
  formuBirKezDoldur(c, form, yuklendi, hazir, [&] { return secenekGrubuFormu(*grup, secenekler.data, kayitlar); });

  const GrupSheetDurumu d = *durum;
  // After a refused save, what is still missing (nothing once it is fixed).
  const std::string eksik = d.altMesaj.empty() ? std::string() : secenekGrubuEksigi(*form);
  const std::vector<std::string> kayitli = p.grupId ? kayitliUyeler(*p.grupId, secenekler.data) : std::vector<std::string>{};
  auto kaydet = [=]() -> Soz<> {
    if (durum->mesgul) co_return;
    const SecenekGrubuFormu x = *form;
    const std::string eksikler = secenekGrubuEksigi(x);
    durumla([&](GrupSheetDurumu& y) { y.altMesaj = eksikler; });
    if (!eksikler.empty()) co_return;
    durumla([](GrupSheetDurumu& y) { y.mesgul = true; });
    try {
      auto s = dk::secenekGrubunuKaydet(
          secenekGrubuKaydi(x, istek.id(), p.isletme, p.grupId, dk::kaydedilecekSku(x.sku, std::nullopt, std::nullopt),
                            kayitli));
      const std::string id = co_await s;
      istek.yenile();
      durumla([](GrupSheetDurumu& y) { y.mesgul = false; });
      p.onKaydet(id);
    } catch (...) {
      durumla([](GrupSheetDurumu& y) { y.mesgul = false; });
      uyar("Hata", "Seçenek grubu kaydedilemedi.");
    }
  };

  std::optional<int> bagli;
  if (p.grupId) {
    std::set<std::string> urunler;
    for (const auto& b : baglar.data)
      if (b.metin("grup_id") == *p.grupId) urunler.insert(metinOr(b, "product_id"));
    bagli = static_cast<int>(urunler.size());
  }

  Node govde = bos();
  if (!*yuklendi) {
    govde = Ipucu(r, "Seçenek grubu bulunamadı ya da yükleniyor…");
  } else {
    auto ac = [durumla](std::optional<std::string> id, std::string ad) {
      durumla([&](GrupSheetDurumu& x) {
        x.ekle = false;
        x.secenekAcik = true;
        x.secenekId = id;
        x.yeniAd = ad;
      });
    };
    govde = Sutunlar(
        16, parca(Sutunlar(12, SecenekGrubuDetayi(r, form, eksik, "", bagli)),
                  Sutunlar(8, parca(BolumBasligi(r, "Seçenekler"),
                                    SecenekGrubuUyeleri(r, form, eksik,
                                                        {.onEkle = [durumla] {
                                                           durumla([](GrupSheetDurumu& x) {
                                                             x.ekle = true;
                                                             x.arama.clear();
                                                           });
                                                         },
                                                         .onYeni = [ac] { ac(std::nullopt, ""); },
                                                         .onAc = [ac](const SecenekGrubuUyesi& u) { ac(u.productId, ""); }}))),
                  Sutunlar(8, parca(BolumBasligi(r, "Seçim ayarları"), SecimAyarlari(r, form)))));
  }

  // What opens over the group sheet is drawn beside it, not inside its card,
  // so that it covers the whole page.
  Node ust = bos();
  if (d.ekle) {
    auto adaylar = secenekAdaylari(kayitlar, *form, d.arama, [guncelle, durumla](SecenekGrubuUyesi u) {
      guncelle([&](SecenekGrubuFormu& x) { x.uyeler.push_back(std::move(u)); });
      durumla([](GrupSheetDurumu& x) { x.ekle = false; });
    });
    const std::string ad(base::kirp(d.arama));
    Node yeni = ad.empty() || adaylar.tamEslesme
                    ? bos()
                    : bilesen(kit::Buton, kit::ButonProps{.etiket = "+ Yeni seçenek oluştur",
                                                          .onPress = [durumla, ad] {
                                                            durumla([&](GrupSheetDurumu& x) {
                                                              x.ekle = false;
                                                              x.secenekAcik = true;
                                                              x.secenekId.reset();
                                                              x.yeniAd = ad;
                                                            });
                                                          },
                                                          .tamGenislik = true});
    ust = bilesen(kit::ModalSheet,
                  kit::ModalSheetProps{.baslik = "+ Seçenek ekle",
                                       .genis = true,
                                       .onKapat = [durumla] { durumla([](GrupSheetDurumu& x) { x.ekle = false; }); },
                                       .cocuk = Sutunlar(8, parca(bilesen(kit::Input, kit::InputProps{.deger = d.arama,
                                                                                                    .onDegisim = [durumla](const std::string& v) {
                                                                                                      durumla([&](GrupSheetDurumu& x) { x.arama = v; });
                                                                                                    },
                                                                                                    .placeholder = "Seçenek adı yaz — ara ya da yenisini oluştur…",
                                                                                                    .ad = "secenek-ara",
                                                                                                    .autoFocus = true}),
                                                                  std::move(adaylar.liste), std::move(yeni)))});
  } else if (d.secenekAcik) {
    const std::vector<std::string> skular = tumSkular(kayitlar, gruplar.data);
    ust = bilesen(SecenekSheet,
                  SecenekSheetProps{.isletme = p.isletme,
                                    .secenekId = d.secenekId,
                                    .ad = d.yeniAd,
                                    .skular = skular,
                                    .onKaydet = [guncelle, durumla, kayitlar = kayitlar](const std::string& id, const std::string& ad) {
                                      guncelle([&](SecenekGrubuFormu& x) {
                                        auto it = std::find_if(x.uyeler.begin(), x.uyeler.end(),
                                                               [&](const SecenekGrubuUyesi& u) { return u.productId == id; });
                                        if (it != x.uyeler.end()) {
                                          it->ad = ad;
                                          return;
                                        }
                                        SecenekGrubuUyesi u;
                                        u.productId = id;
                                        u.ad = ad;
                                        x.uyeler.push_back(std::move(u));
                                      });
                                      durumla([](GrupSheetDurumu& x) { x.secenekAcik = false; });
                                    },
                                    .onKapat = [durumla] { durumla([](GrupSheetDurumu& x) { x.secenekAcik = false; }); }});
  }

  const SecenekGrubuFormu& f = *form;
  Node ayak = div(style(kit::Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 6)),
                  eksik.empty() ? bos() : span(style(kit::Stil().ek("color", r.kirmiziYazi)), eksik),
                  bilesen(kit::Buton, kit::ButonProps{.etiket = "Kaydet", .onPress = kaydet, .tamGenislik = true,
                                                      .busy = d.mesgul, .disabled = !*yuklendi}));
  return parca(bilesen(kit::ModalSheet,
                       kit::ModalSheetProps{.baslik = p.grupId ? (f.ad.empty() ? std::string("Seçenek grubu") : f.ad)
                                                               : std::string("Yeni seçenek grubu"),
                                            .genis = true,
                                            .enGenis = 640,
                                            .onKapat = p.onKapat,
                                            .altAksiyon = std::move(ayak),
                                            .cocuk = div(attr("data-sheet", "secenek-grubu"), std::move(govde))}),
               std::move(ust));
}

}  // namespace tabvela::screens::katalog
