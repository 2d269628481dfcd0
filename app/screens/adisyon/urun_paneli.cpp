#include "app/screens/adisyon/urun_paneli.h"

#include <algorithm>

#include "app/base/para.h"
#include "app/base/saat.h"
#include "app/data/katalog/stok.h"
#include "app/data/okuma/katalog_kancasi.h"
#include "app/data/veri/veri.h"
#include "app/screens/adisyon/menu_agaci.h"
#include "app/screens/adisyon/satis_siniri.h"
#include "app/screens/adisyon/urun_arama.h"
#include "app/screens/adisyon/urun_durumu.h"
#include "app/screens/adisyon/web_baglantisi.h"
#include "app/screens/adisyon/yerlesim.h"
#include "app/ui/eleman.h"
#include "app/ui/kit/alan.h"
#include "app/ui/kit/stil.h"
#include "app/ui/kit/uzun_basma.h"
#include "app/ui/onay.h"
#include "app/ui/tema/tema.h"

namespace tabvela::screens::adisyon {
namespace {

using namespace ui;
using kit::Stil;

constexpr const char* SIK = "__sik";
constexpr double UZUN_BASMA_MS = 450;
constexpr const char* TUMU = "__tumu";

struct UrunKarti {
  std::string id, ad, kategori;
  int64_t fiyat = 0;
  std::optional<std::string> sku, barkod;
  UrunDurumGirdisi durum;
};

std::string fiyatMetni(int64_t kurus) { return base::formatKurus(kurus, {.kurussuz = true}); }

// A button of the grid: a product, or a menu button of another kind.
Stil izgaraDugmesiStili(const tema::Renkler& r, const UrunIzgarasi& iz, std::string_view zemin, std::string_view yazi) {
  Stil s;
  s.ek("position", "relative")
      .ek("min-height", iz.yukseklik)
      .ek("padding", "8px " + kit::px(iz.yanBosluk))
      .ek("background", zemin)
      .ek("color", yazi)
      .ek("border", kit::kenarlik(r.kenar))
      .ek("border-radius", tema::Yaricap.md)
      .ek("font", "inherit")
      .ek("text-align", "left")
      .ek("display", "flex")
      .ek("flex-direction", "column")
      .ek("justify-content", "space-between")
      .ek("overflow", "hidden");
  return s;
}

// A tab of the bar above the grid: a category, or a screen of the menu.
Node sekmeDugmesi(const tema::Renkler& r, bool aktif, const std::string& anahtar, std::string etiket,
                  std::function<void()> bas) {
  return button(type("button"), cls("adisyon-sekme"), attr("data-sekme", anahtar), attr("aria-pressed", aktif ? "true" : "false"),
                style(Stil()
                          .ek("background", aktif ? r.aksanEylemDolgu : r.yuzey)
                          .ek("color", aktif ? r.aksanMetin : r.metin)
                          .ek("border", kit::kenarlik(aktif ? r.aksanEylemDolgu : r.kenar))
                          .ek("border-radius", tema::Yaricap.full)
                          .ek("padding", "6px 14px")
                          .ek("font", "inherit")
                          .ek("font-size", 14)
                          .ek("font-weight", "600")
                          .ek("white-space", "nowrap")
                          .ek("min-height", 36)),
                onClick([bas] { if (bas) bas(); }), std::move(etiket))
      .anahtar(anahtar);
}

}  // namespace

Node UrunPaneli(Ctx& c, const UrunPaneliProps& p) {
  const auto& r = tema::useRenkler(c);
  const auto urunler = data::hub::useProducts(c);
  const auto kategoriler = data::hub::useCategories(c);
  const auto sik = data::hub::useTopProductIds(c, 12);
  const auto sinirlar = data::useSatisSinirlari(c);
  const auto stoklar = data::katalog::useStokDurum(c);
  const auto sutun = data::hub::useUrunSutun(c);
  // The button menu in force: the device profile's default menu.
  const auto menuDurum = data::hub::useVarsayilanMenuDurum(c);
  const auto menuSatirlari = data::hub::usePosMenuler(c);
  const auto yayinlar = data::hub::useMenuYayinlari(c);
  const auto ekranSatirlari = data::hub::useMenuEkranlar(c);
  const auto butonSatirlari = data::hub::useMenuButonlar(c);
  auto menuEkrani = c.useState<std::optional<std::string>>(std::nullopt);  // the screen the user opened
  auto sekme = c.useState<std::optional<std::string>>(std::nullopt);
  auto kullaniciSecti = c.useState(false);
  // The frequent list is taken once, when it first has rows, and kept.
  // One press at a time across the grid: a long one opens the limit sheet.
  auto& basma = c.useRef<kit::UzunBasma>();
  auto* bp = &basma.current;
  c.useEffect([bp] { return [bp] { kit::uzunBasmaBirak(bp); }; });
  auto& sikSabit = c.useRef<std::vector<std::string>>();
  if (sikSabit.current.empty() && !sik.empty()) sikSabit.current = sik;
  const auto& sikler = sikSabit.current;
  const bool sikGorunur = sikler.size() >= 4;

  const base::ZamanMs simdi = base::simdi();
  std::vector<UrunKarti> kartlar;
  for (const auto& u : urunler.data) {
    UrunKarti k;
    k.id = u.metin("id").value_or("");
    k.ad = u.metin("pos_ad").value_or(u.metin("ad").value_or(""));
    if (k.ad.empty()) k.ad = u.metin("ad").value_or("");
    k.kategori = u.metin("category_id").value_or("");
    k.fiyat = u.sayi("fiyat").value_or(0);
    k.sku = u.metin("sku");
    k.barkod = u.metin("barkod");
    if (u.sayi("tek_basina_satilmaz").value_or(0) == 1) continue;
    k.durum.ad = k.ad;
    k.durum.tukendi = u.sayi("tukendi").value_or(0) == 1;
    k.durum.tukendiBitis = u.metin("tukendi_bitis");
    k.durum.stokTakip = u.sayi("stok_takip").value_or(0) == 1;
    k.durum.sinirSayar = u.sayi("combo_stok_sayac").value_or(0) == 1;
    if (k.durum.stokTakip)
      if (auto it = stoklar.find(k.id); it != stoklar.end()) k.durum.stok = it->second;
    if (auto it = sinirlar.find(k.id); it != sinirlar.end()) k.durum.kalanSinir = it->second.kalan;
    for (size_t i = 0; i < sikler.size() && i < 3; ++i)
      if (sikler[i] == k.id) k.durum.sikIlkUc = true;
    kartlar.push_back(std::move(k));
  }

  // The tab shown: the user's choice, else "Sık" when there are six, else all.
  std::string secili = sekme->value_or(!*kullaniciSecti && sikler.size() >= 6 ? SIK : TUMU);
  if (secili == SIK && !sikGorunur) secili = TUMU;

  std::vector<const UrunKarti*> liste;
  std::string baslik;
  const std::string sorgu(base::kirp(p.arama));
  if (p.aramaAcik && !sorgu.empty()) {
    liste = urunAra(kartlar, sorgu, [](const UrunKarti& u) {
      return AranacakAlanlar{u.ad, u.sku ? std::optional<std::string_view>(*u.sku) : std::nullopt,
                             u.barkod ? std::optional<std::string_view>(*u.barkod) : std::nullopt};
    });
    baslik = "Tüm ürünler";
  } else if (secili == SIK) {
    baslik = "Sık kullanılanlar";
    for (const auto& id : sikler)
      for (const auto& k : kartlar)
        if (k.id == id) liste.push_back(&k);
  } else if (secili == TUMU) {
    baslik = "Tüm ürünler";
    for (const auto& k : kartlar) liste.push_back(&k);
  } else {
    for (const auto& kat : kategoriler.data)
      if (kat.metin("id") == secili) baslik = kat.metin("ad").value_or("");
    for (const auto& k : kartlar)
      if (k.kategori == secili) liste.push_back(&k);
  }

  auto sekmeSec = [sekme, kullaniciSecti](std::string s) {
    return [sekme, kullaniciSecti, s] {
      sekme.set(s);
      kullaniciSecti.set(true);
    };
  };
  auto sekmeButonu = [&](const std::string& anahtar, const std::string& ad) {
    return sekmeDugmesi(r, secili == anahtar, anahtar, ad, sekmeSec(anahtar));
  };

  Node sekmeler = div(cls("adisyon-sekmeler"),
                      style(Stil().ek("display", "flex").ek("gap", 8).ek("overflow-x", "auto").ek("padding", "8px 0")));
  if (sikGorunur) sekmeler.cocukEkle(sekmeButonu(SIK, "Sık"));
  sekmeler.cocukEkle(sekmeButonu(TUMU, "Tümü"));
  for (const auto& kat : kategoriler.data)
    sekmeler.cocukEkle(sekmeButonu(kat.metin("id").value_or(""), kat.metin("ad").value_or("")));

  const int sutunSayisi = urunSutunu(p.genis, static_cast<int>(sutun.tablet), static_cast<int>(sutun.tel));
  const UrunIzgarasi iz = urunIzgarasi(p.izgaraGenisligi, sutunSayisi);
  Node izgara = div(cls("adisyon-izgara"), attr("data-sutun", std::to_string(iz.sutun)),
                    style(Stil()
                              .ek("display", "grid")
                              .ek("grid-template-columns", "repeat(" + std::to_string(iz.sutun) + ", minmax(0, 1fr))")
                              .ek("gap", iz.aralik)));
  auto onSec = p.onSec;
  // A product's button; `sonra` runs after a tap that went on to the add or a sheet.
  auto urunDugmesi = [&](const UrunKarti* k, std::function<void()> sonra) {
    const UrunButonDurumu d = urunButonDurumu(k->durum, simdi);
    const bool musait = d.musaitlik == Musaitlik::Musait;
    const auto aciklama = musaitDegilAciklamasi(k->durum, simdi);
    const std::string id = k->id;
    double adet = 0;
    if (auto it = p.adisyondakiAdet.find(id); it != p.adisyondakiAdet.end()) adet = it->second;
    Node b = button(
        type("button"), cls("adisyon-urun"), attr("data-urun", id), bayrak("aria-disabled", !musait),
        style(izgaraDugmesiStili(r, iz, r.yuzey, musait ? r.metin : r.metinSoluk).ekIf(!musait, "opacity", "0.6")),
        onTekrarliClick([onSec, id, musait, aciklama, bp, sonra] {
          if (kit::tiklamayiYut(bp)) return;
          if (!musait) {
            if (aciklama) ui::uyar(aciklama->baslik, aciklama->mesaj);
            return;
          }
          if (onSec) onSec(id);
          if (sonra) sonra();
        }),
        span(style(Stil().ek("font-size", iz.yaziBoyu).ek("font-weight", "600").ek("line-height", "1.2")
                       .ek("overflow-wrap", "anywhere")),
             k->ad),
        span(style(Stil().ek("font-size", 14).ek("color", r.metinAcik)), fiyatMetni(k->fiyat)));
    if (k->durum.sinirSayar && p.onUzunBas) {
      auto uzun = p.onUzunBas;
      b.isleyiciEkle("surukle", kit::uzunBasmaIsleyicisi(bp, UZUN_BASMA_MS, [uzun, id] { uzun(id); }));
    }
    if (!d.rozet.empty())
      b.cocukEkle(span(cls("adisyon-rozet"),
                       style(Stil()
                                 .ek("position", "absolute")
                                 .ek("top", 6)
                                 .ek("right", 6)
                                 .ek("font-size", 11)
                                 .ek("font-weight", "700")
                                 .ek("padding", "2px 6px")
                                 .ek("border-radius", tema::Yaricap.full)
                                 .ek("background", musait ? r.sariZemin : r.kirmiziZemin)
                                 .ek("color", musait ? r.sariYazi : r.kirmiziYazi)),
                       d.rozet));
    if (adet > 0)
      b.cocukEkle(span(cls("adisyon-urun-adet"),
                       style(Stil()
                                 .ek("position", "absolute")
                                 .ek("bottom", 6)
                                 .ek("right", 6)
                                 .ek("min-width", 22)
                                 .ek("text-align", "center")
                                 .ek("font-size", 13)
                                 .ek("font-weight", "700")
                                 .ek("border-radius", tema::Yaricap.full)
                                 .ek("background", r.aksanEylemDolgu)
                                 .ek("color", r.aksanMetin)),
                       miktarMetni(adet)));
    return std::move(b).anahtar(id);
  };

  // Menu mode: the menu's main screens, the chosen screen's buttons.
  std::vector<MenuKaydi> menuKayitlari;
  for (const auto& m : menuSatirlari.data) menuKayitlari.push_back({m.metin("id").value_or(""), m.sayi("aktif").value_or(1) == 1});
  std::optional<std::string> yayin;
  for (const auto& y : yayinlar.data)
    if (menuDurum.menuId && y.metin("menu_id") == menuDurum.menuId) yayin = y.metin("icerik");
  std::vector<MenuEkrani> taslakEkranlar;
  for (const auto& e : ekranSatirlari.data)
    taslakEkranlar.push_back({.id = e.metin("id").value_or(""), .menuId = e.metin("menu_id").value_or(""),
                              .parentEkranId = e.metin("parent_ekran_id"), .ad = e.metin("ad").value_or(""),
                              .renk = e.metin("renk"), .sira = static_cast<double>(e.sayi("sira").value_or(0)),
                              .arkaPlan = e.sayi("arka_plan").value_or(0) == 1,
                              .yoneticiOnly = e.sayi("yonetici_only").value_or(0) == 1,
                              .cokluSecim = e.sayi("coklu_secim").value_or(0) == 1});
  std::vector<MenuButonu> taslakButonlar;
  for (const auto& b : butonSatirlari.data)
    taslakButonlar.push_back({.id = b.metin("id").value_or(""), .ekranId = b.metin("ekran_id").value_or(""),
                              .tip = b.metin("tip").value_or("urun"), .sira = static_cast<double>(b.sayi("sira").value_or(0)),
                              .ad = b.metin("ad"), .renk = b.metin("renk"), .arkaPlan = b.sayi("arka_plan").value_or(0) == 1,
                              .yoneticiOnly = b.sayi("yonetici_only").value_or(0) == 1, .productId = b.metin("product_id"),
                              .altEkranId = b.metin("alt_ekran_id"), .indirimId = b.metin("indirim_id"),
                              .talimatId = b.metin("talimat_id"), .profilId = b.metin("profil_id"),
                              .transferId = b.metin("transfer_id"), .webUrl = b.metin("web_url")});
  const GecerliMenu menu = gecerliMenu(std::nullopt, menuDurum.menuId, menuKayitlari, yayin, taslakEkranlar, taslakButonlar);
  const bool menuOkunuyor = menuDurum.yukleniyor || menuSatirlari.isLoading || yayinlar.isLoading ||
                            ekranSatirlari.isLoading || butonSatirlari.isLoading;
  const bool aramada = p.aramaAcik && !sorgu.empty();
  const bool menuModu = menu.kaynak != MenuKaynagi::Kategori && !aramada;
  Node ekranBari = bos();
  size_t menuButonSayisi = 0;
  if (menuModu) {
    const MenuEkrani* secilen = nullptr;
    for (const auto& e : menu.agac.ekranlar)
      if (menuEkrani->has_value() && e.id == **menuEkrani) secilen = &e;
    const auto ana = menu.anaEkranlar();
    if (!secilen) secilen = ana.front();
    std::string anaId = secilen->parentEkranId.value_or(secilen->id);
    baslik = secilen->ad;
    const bool menuYonet = p.menuYonet;
    auto ekranAc = [menuEkrani, menuYonet](const MenuEkrani& e) {
      return [menuEkrani, menuYonet, id = e.id, ad = e.ad, kilitli = e.yoneticiOnly] {
        if (kilitli && !menuYonet)
          return ui::uyar("Yönetici ekranı", "\"" + ad + "\" yalnızca yöneticiye açık. Yöneticiden yardım iste.");
        menuEkrani.set(id);
      };
    };
    ekranBari = div(cls("adisyon-sekmeler"),
                    style(Stil().ek("display", "flex").ek("gap", 8).ek("overflow-x", "auto").ek("padding", "8px 0")));
    for (const MenuEkrani* e : ana) {
      ekranBari.cocukEkle(sekmeDugmesi(r, e->id == anaId, e->id, (e->yoneticiOnly ? "🔒 " : "") + e->ad, ekranAc(*e)));
    }
    // After a product on a sub-screen that is not multi-select: back to its parent.
    const std::string sonraki = urunSonrasiEkran(*secilen);
    std::function<void()> sonra;
    if (sonraki != secilen->id) sonra = [menuEkrani, sonraki] { menuEkrani.set(sonraki); };
    for (const auto& b : menu.agac.butonlar) {
      if (b.ekranId != secilen->id) continue;
      if (b.tip == "urun") {
        const UrunKarti* k = nullptr;
        for (const auto& x : kartlar)
          if (b.productId && x.id == *b.productId) k = &x;
        if (!k) continue;  // missing, or sold only inside others
        izgara.cocukEkle(urunDugmesi(k, sonra));
        ++menuButonSayisi;
        continue;
      }
      // Other buttons show their own face.
      std::string yuz(base::kirp(b.ad.value_or("")));
      if (yuz.empty() && b.tip == "alt_ekran")
        for (const auto& e : menu.agac.ekranlar)
          if (b.altEkranId && e.id == *b.altEkranId) yuz = e.ad;
      if (yuz.empty() && b.tip == "web") yuz = "Web";
      if (yuz.empty()) yuz = "—";
      const std::string ikon = b.yoneticiOnly ? "🔒" : b.tip == "alt_ekran" ? "›" : b.tip == "indirim" ? "%"
                             : b.tip == "talimat" ? "👨‍🍳" : b.tip == "web" ? "🌐" : b.tip == "transfer" ? "⇄" : "₺";
      std::function<void()> bas;
      const MenuEkrani* hedef = nullptr;
      for (const auto& e : menu.agac.ekranlar)
        if (b.altEkranId && e.id == *b.altEkranId) hedef = &e;
      const auto adres = b.webUrl ? webAdresi(*b.webUrl) : std::nullopt;
      if (b.tip == "alt_ekran" && hedef) bas = ekranAc(*hedef);
      else if (b.tip == "web" && !adres)
        bas = [url = b.webUrl.value_or("")] { ui::uyar(std::string(WEB_ACILAMADI_BASLIK), webAcilamadiMesaji(url)); };
      const bool kilitli = b.yoneticiOnly && !menuYonet;
      Node d = button(type("button"), cls("adisyon-menu-buton"), attr("data-menu-buton", b.id),
                      style(izgaraDugmesiStili(r, iz, r.yuzey2, r.metin)),
                      onClick([bas, kilitli] {
                        if (kilitli) return ui::uyar("Yönetici butonu", "Bu butona yalnızca yönetici dokunabilir.");
                        if (bas) bas();
                      }),
                      span(style(Stil().ek("font-size", 18)), ikon),
                      span(style(Stil().ek("font-size", iz.yaziBoyu).ek("font-weight", "600").ek("overflow-wrap", "anywhere")),
                           yuz));
      // A web address opens inside the tap itself (a window opened later is blocked).
      if (b.tip == "web" && adres && !kilitli) {
        Ozellik pencere = yeniPencere(*adres);
        d.ozellikEkle(std::move(pencere.ad), std::move(pencere.deger));
      }
      izgara.cocukEkle(std::move(d).anahtar(b.id));
      ++menuButonSayisi;
    }
  } else {
    for (const UrunKarti* k : liste) izgara.cocukEkle(urunDugmesi(k, nullptr));
  }

  Node govde = parca();
  if (p.aramaAcik) {
    auto onArama = p.onArama;
    govde.cocukEkle(bilesen(kit::Input, {.deger = p.arama,
                                         .onDegisim = [onArama](const std::string& s) { if (onArama) onArama(s); },
                                         .placeholder = "Ürün ara…",
                                         .tip = "search",
                                         .autoFocus = true,
                                         .erisimEtiketi = "Ürün ara…"}));
  } else if (menuModu) {
    govde.cocukEkle(std::move(ekranBari));
  } else if (!menuOkunuyor) {
    govde.cocukEkle(std::move(sekmeler));
  }
  govde.cocukEkle(div(cls("adisyon-izgara-baslik"),
                      style(Stil().ek("font-weight", "700").ek("margin", "8px 0").ek("color", r.metinAcik)), baslik));
  // While the menu is read and none is ready, the grid shows nothing.
  if (!menuModu && menuOkunuyor && !aramada) {
  } else if (menuModu && menuButonSayisi == 0) {
    govde.cocukEkle(el("p", style(Stil().ek("color", r.metinSoluk)), "Bu ekranda buton yok."));
  } else if (!menuModu && liste.empty() && !urunler.isLoading) {
    govde.cocukEkle(el("p", style(Stil().ek("color", r.metinSoluk)), "Eşleşen ürün yok."));
  } else {
    govde.cocukEkle(std::move(izgara));
  }
  return div(cls("adisyon-urunler"), attr("data-bolum", "urunler"),
             style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("min-width", 0)), std::move(govde));
}

}  // namespace tabvela::screens::adisyon
