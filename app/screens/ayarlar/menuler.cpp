// "/ayarlar/menuler": the business's button menus with their profiles,
// devices and publish state; new, rename, default, import and export,
// duplicate, copy to another business, publish again and delete. "/ayarlar/menu" only leads on to the
// product list.
#include "app/base/hata_kuyusu.h"
#include "app/base/uuid.h"
#include "app/data/hub/sorgu.h"
#include "app/data/kanca/isletme.h"
#include "app/data/katalog/okumalar.h"
#include "app/data/menu/okumalar.h"
#include "app/data/menu/yazmalar.h"
#include "app/data/yapilandirma/liste_kancasi.h"
#include "app/screens/ayarlar/menu_kopya_sayfasi.h"
#include "app/screens/ayarlar/menu_ortak.h"
#include "app/screens/cerceve/app_shell.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/eleman.h"
#include "app/ui/istek_kimligi.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/durumlar.h"
#include "app/ui/kkit/liste.h"
#include "app/ui/onay.h"
#include "app/ui/rota.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::screens::ayarlar {
namespace {

using namespace ui;
namespace kit = ui::kit;
namespace kkit = ui::kkit;
using data::menu::PosMenu;

constexpr size_t EN_FAZLA_ANA_EKRAN = 20;

std::string duzenAdresi(const std::string& id, std::string_view ek = "") {
  return "/ayarlar/menu-duzen/" + yuzdeKodla(id) + std::string(ek);
}
std::string profilAdresi(const std::string& id, std::string_view ek = "") {
  return "/ayarlar/yapilandirma?id=" + yuzdeKodla(id) + std::string(ek);
}

// Builds "Ana Menü" from the first 20 categories and their active products
// that may be sold alone; returns the new menu's id.
Soz<std::string> kategorilerdenOlustur(std::string menuId, std::string isletme, data::Satirlar kategoriler,
                                       std::vector<data::katalog::Urun> urunler) {
  const std::string menu = co_await data::menu::addPosMenu(menuId, isletme, "Ana Menü");
  for (size_t i = 0; i < kategoriler.size() && i < EN_FAZLA_ANA_EKRAN; ++i) {
    const std::string kategori = kategoriler[i].metin("id").value_or("");
    data::menu::EkranAlanlari e{.menuId = menu, .ad = kategoriler[i].metin("ad").value_or(""),
                                .sira = static_cast<int64_t>(i)};
    // The menu's id is the form's attempt id: every row made here has its id from it.
    const std::string ekran = co_await data::menu::addMenuEkran(base::uuidTuret(menu, "ekran/" + kategori), isletme, e);
    int64_t sira = 0;
    for (const auto& u : urunler) {
      const std::string tip = u.tip.value_or("urun");
      if (u.categoryId != kategori || u.tekBasinaSatilmaz.value_or(0) == 1) continue;
      if (tip != "urun" && tip != "combo" && tip != "grup") continue;
      data::menu::ButonAlanlari b{.ekranId = ekran, .productId = u.id, .sira = sira++};
      co_await data::menu::addMenuButon(base::uuidTuret(ekran, "buton/" + u.id.value_or("")), isletme, b);
    }
  }
  co_return menu;
}

struct Sayfa {
  enum class Tur { yok, yeni, ad, kopya } tur = Tur::yok;
  std::optional<PosMenu> menu;
  bool operator==(const Sayfa&) const = default;
};

Node MenulerEkrani(Ctx& c) {
  const std::string isletme = data::useIsletmeId(c);
  const auto& uye = c.useContext(cerceve::UyeBaglami);
  auto& nav = useYonlendirici(c);
  const bool izinli = uye.izinler.count("menu_yonet") > 0;
  const auto veri = data::menu::useMenuVerisi(c);
  const auto profiller = data::useYapilandirmaListesi(c, isletme, izinli);
  const auto kategoriler = data::katalog::useCategories(c);
  const auto urunler = data::katalog::useProductsSonucu(data::katalog::useProducts(c).data);
  auto sayfa = c.useState(Sayfa{});
  auto mesgul = c.useState(false);
  // The menu made from the categories: one id per attempt.
  const auto istek = useIstekKimligi(c);
  std::vector<std::pair<std::string, std::string>> digerIsletmeler;
  for (const auto& i : c.useContext(cerceve::CerceveOturumuBaglami).isletmeler)
    if (i.first != isletme) digerIsletmeler.push_back(i);

  if (!izinli) {
    if (!uye.izinlerHazir) return bilesen(kit::Yukleniyor);
    return bilesen(kit::YetkiYok, kit::YetkiYokProps{.mesaj = "Menüleri yönetme yetkiniz yok."});
  }
  std::optional<std::string> varsayilanMenu;
  for (const auto& y : profiller.liste)
    if (y.varsayilan) varsayilanMenu = y.menuId;

  auto calistir = [mesgul](auto soz, std::string baslik, auto basari) {
    if (*mesgul) return;
    mesgul.set(true);
    soz.sonra([mesgul, baslik, basari](const auto& s) {
      mesgul.set(false);
      if (s.hataliMi()) return uyar(baslik, base::hataMetni(s.hata()));
      basari(s);
    });
  };

  Node satirlar = parca(bilesen(kkit::KTabloBaslik,
                                kkit::KTabloBaslikProps{.kolonlar = {{"Menü", 2}, {"Bu menüyü kullanan POS ayarları", 2},
                                                                     {"Durum", 1.4}},
                                                        .menuKolonu = true}));
  for (const auto& m : veri.menuler) {
    Node kullananlar = div(cls("menu-profilleri"), style("flex:2;min-width:0;display:flex;flex-wrap:wrap;gap:4px;"));
    int cihaz = 0;
    bool ilk = true;
    for (const auto& y : profiller.liste) {
      if (y.menuId != m.id) continue;
      if (!ilk) kullananlar.cocukEkle(span(","));
      ilk = false;
      cihaz += y.cihazSayisi;
      kullananlar.cocukEkle(bilesen(kkit::KEylemBag, kkit::KEylemBagProps{
                                                         .etiket = y.ad, .onPress = [&nav, id = y.id] { nav.push(profilAdresi(id)); }}));
    }
    if (ilk) {
      kullananlar.cocukEkle(span("—"));
    } else {
      std::string ilkProfil;
      for (const auto& y : profiller.liste)
        if (y.menuId == m.id && ilkProfil.empty()) ilkProfil = y.id;
      kullananlar.cocukEkle(span("·"));
      kullananlar.cocukEkle(bilesen(kkit::KEylemBag,
                                    kkit::KEylemBagProps{.etiket = std::to_string(cihaz) + " cihaz",
                                                         .onPress = [&nav, ilkProfil] {
                                                           nav.push(profilAdresi(ilkProfil, "&sekme=cihaz"));
                                                         }}));
    }
    const bool kullaniliyor = menuKullaniliyor(m.id, profiller.liste);
    std::vector<kkit::KSatirMenuOgesi> islemler = {
        {"Düzenle", [&nav, id = m.id] { nav.push(duzenAdresi(id)); }},
        {"Yeniden adlandır", [sayfa, m] { sayfa.set({Sayfa::Tur::ad, m}); }},
    };
    if (m.aktif && varsayilanMenu != m.id)
      islemler.push_back({"Varsayılan yap", [calistir, isletme, m] {
                            calistir(data::menu::setVarsayilanMenu(isletme, m.id), "Olmadı", [m](const auto&) {
                              if (!m.yayinlandiAt)
                                uyar("Varsayılan yapıldı — henüz yayınlanmadı",
                                     "\"" + m.ad +
                                         "\" menü seçilmemiş cihazların varsayılanı oldu, ama hiç yayınlanmadığı için POS "
                                         "onu taslak hâliyle çizer. Menüyü yayınlayınca cihazlar yayınlanmış sürümü "
                                         "kullanır.");
                            });
                          }});
    islemler.push_back({"İçe aktar", [&nav, id = m.id] { nav.push(duzenAdresi(id, "?ice=1")); }});
    islemler.push_back({"Dışa aktar (CSV)", [m, veri, urunler] { menuCsvIndir(m, veri, urunler); }});
    islemler.push_back({"Çoğalt", [calistir, m, &nav, istek] {
                          calistir(data::menu::menuCogalt(istek.id("cogalt/" + m.id), m.id, m.ad + " (kopya)"),
                                   "Çoğaltılamadı", [&nav, istek, m](const Soz<std::string>& s) {
                                     istek.yenile("cogalt/" + m.id);
                                     nav.push(duzenAdresi(s.deger()));
                                   });
                        }});
    if (!digerIsletmeler.empty())
      islemler.push_back({"Başka işletmeye kopyala", [sayfa, m] { sayfa.set({Sayfa::Tur::kopya, m}); }});
    if (m.yayinlandiAt)
      islemler.push_back({"Cihazları güncelle", [calistir, m] {
                            calistir(data::menu::menuYayinla(m.id), "Gönderilemedi", [m](const auto&) {
                              uyar("Gönderildi", "\"" + m.ad +
                                                     "\" yeniden yayınlandı; cihazlar bir sonraki senkronda güncel menüyü "
                                                     "alır.");
                            });
                          }});
    if (kullaniliyor)
      islemler.push_back({"Sil — POS ayarına bağlı", [] {
                            uyar("POS ayarına bağlı", "POS Ayarları bu menüyü kullanıyor; önce orada başka menü seç.");
                          }});
    else
      islemler.push_back({"Sil", [m] { menuSilOnayi(m, nullptr); }, true});

    Node durum = div(cls("menu-durum"), style("flex:1.4;display:flex;gap:6px;flex-wrap:wrap;"));
    for (auto& r : menuRozetleri(m)) durum.cocukEkle(std::move(r));
    Node hucreler = parca(bilesen(kkit::KAdHucresi, kkit::KAdHucresiProps{.ad = m.ad}), std::move(kullananlar),
                          std::move(durum), bilesen(kkit::KSatirMenu, kkit::KSatirMenuProps{.etiket = "⋯", .secenekler = islemler}));
    satirlar.cocukEkle(bilesen(kkit::KSatir, kkit::KSatirProps{.onPress = [&nav, id = m.id] { nav.push(duzenAdresi(id)); },
                                                               .pasif = !m.aktif,
                                                               .cocuk = std::move(hucreler)})
                           .anahtar(m.id));
  }
  if (veri.menuler.empty() && veri.hazir)
    satirlar.cocukEkle(bilesen(kit::BosDurum, kit::BosDurumProps{
                                                  .baslik = "Henüz menü yok",
                                                  .alt = "\"Kategorilerden oluştur\" bugünkü POS düzenini menüye çevirir; "
                                                         "sonra ekran ve butonları düzenlersin.",
                                                  .zeminsiz = true}));

  Node araclar = bos();
  if (veri.menuler.empty() && !kategoriler.data.empty()) {
    auto olustur = [calistir, isletme, kategoriler, urunler, &nav, istek] {
      calistir(kategorilerdenOlustur(istek.id(), isletme, kategoriler.data, urunler), "Oluşturulamadı",
               [&nav, n = kategoriler.data.size()](const Soz<std::string>& s) {
                 if (n > EN_FAZLA_ANA_EKRAN)
                   uyar("İlk 20 kategori alındı", "Bir menüde en fazla 20 ana ekran olabilir. Kalan " +
                                                      std::to_string(n - EN_FAZLA_ANA_EKRAN) +
                                                      " kategori eklenmedi; istersen ayrı bir menü açabilirsin.");
                 nav.push(duzenAdresi(s.deger()));
               });
    };
    araclar = bilesen(kit::Buton, kit::ButonProps{.etiket = "Kategorilerden oluştur",
                                                  .onPress = olustur,
                                                  .tur = kit::ButonTur::ikincil,
                                                  .busy = *mesgul});
  }

  Node acik = bos();
  auto kapat = [sayfa] { sayfa.set({}); };
  if (sayfa->tur == Sayfa::Tur::kopya && sayfa->menu)
    acik = bilesen(MenuKopyaSayfasi, MenuKopyaSayfasiProps{.menu = *sayfa->menu,
                                                           .ekranlar = veri.ekranlar,
                                                           .butonlar = veri.butonlar,
                                                           .urunler = urunler,
                                                           .isletmeler = digerIsletmeler,
                                                           .onKapat = kapat});
  else if (sayfa->tur != Sayfa::Tur::yok)
    acik = bilesen(MenuAdSayfasi, MenuAdSayfasiProps{.isletmeId = isletme,
                                                     .menu = sayfa->menu,
                                                     .menuler = veri.menuler,
                                                     .bitti =
                                                         [kapat, &nav, yeni = sayfa->tur == Sayfa::Tur::yeni](
                                                             const std::string& id) {
                                                           kapat();
                                                           if (yeni) nav.push(duzenAdresi(id));
                                                         },
                                                     .onKapat = kapat});
  return div(cls("menuler"), attr("data-ekran", "menuler"),
             bilesen(kkit::KListeSayfa, kkit::KListeSayfaProps{.baslik = "Menü Yönetimi",
                                                               .altBaslik = "Tüm menülerine genel bakış.",
                                                               .eylemEtiketi = "Yeni menü",
                                                               .onEylem = [sayfa] { sayfa.set({Sayfa::Tur::yeni, {}}); },
                                                               .araclar = std::move(araclar),
                                                               .cocuk = std::move(satirlar)}),
             std::move(acik));
}

// The old address of the catalogue.
Node MenuYonlendirme(Ctx& c) {
  auto& nav = useYonlendirici(c);
  c.useEffect([&nav] { nav.replace("/ayarlar/urun-listesi"); });
  return bos();
}

}  // namespace
}  // namespace tabvela::screens::ayarlar

TABVELA_EKRAN("ayarlar/menuler", tabvela::screens::ayarlar::MenulerEkrani);
TABVELA_EKRAN("ayarlar/menu", tabvela::screens::ayarlar::MenuYonlendirme);
