#include "app/screens/adisyon/urun_paneli.h"

#include <algorithm>
#include <map>
#include <set>

#include "app/base/saat.h"
#include "app/data/adisyon/transfer.h"
#include "app/data/katalog/stok.h"
#include "app/data/menu/gecerli_menu.h"
#include "app/data/menu/izgara.h"
#include "app/data/katalog/okumalar.h"
#include "app/data/yapilandirma/yapilandirma_kancalari.h"
#include "app/screens/adisyon/menu_izgarasi.h"
#include "app/screens/adisyon/urun_arama.h"
#include "app/screens/adisyon/urun_dugmesi.h"
#include "app/screens/adisyon/urun_durumu.h"
#include "app/screens/adisyon/yerlesim.h"
#include "app/ui/eleman.h"
#include "app/ui/kit/alan.h"
#include "app/ui/kit/ikon.h"
#include "app/ui/kit/stil.h"
#include "app/ui/kit/uzun_basma.h"
#include "app/ui/onay.h"
#include "app/ui/tema/tema.h"

namespace tabvela::screens::adisyon {
namespace {

using namespace ui;
using kit::Stil;

constexpr const char* SIK = "__sik";
constexpr const char* TUMU = "__tumu";

// A tab of the category bar.
Node sekmeDugmesi(const tema::Renkler& r, bool aktif, const std::string& anahtar, std::string etiket,
                  ui::Islev<void()> bas) {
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
                          .ek("min-height", tema::DOKUNMA_MIN)),
                onClick([bas] { if (bas) bas(); }), std::move(etiket))
      .anahtar(anahtar);
}

// id → name of the rows that are active (`aktif` missing counts as on).
std::map<std::string, std::string> etkinAdlar(const data::Satirlar& satirlar) {
  std::map<std::string, std::string> o;
  for (const auto& s : satirlar)
    if (auto id = s.metin("id"); id && s.sayi("aktif").value_or(1) == 1) o[*id] = s.metin("ad").value_or("");
  return o;
}

}  // namespace

Node UrunPaneli(Ctx& c, const UrunPaneliProps& p) {
  const auto& r = tema::useRenkler(c);
  const auto urunler = data::katalog::useProducts(c);
  const auto kategoriler = data::katalog::useCategories(c);
  const auto sik = data::katalog::useTopProductIds(c, 12);
  const auto sinirlar = data::katalog::useSatisSinirlari(c);
  const auto stoklar = data::katalog::useStokDurum(c);
  const auto sutun = data::useUrunSutun(c);
  // The button menu in force: a timed event's for this device's profile, else the profile's own.
  const auto menuDurumu = data::menu::useGecerliMenu(c);
  const auto indirimSatirlari = data::katalog::useTanimliIndirimler(c);
  const auto talimatSatirlari = data::katalog::useUretimTalimatlari(c);
  const auto profilSatirlari = data::katalog::useOrderProfilleri(c);
  const auto transferSatirlari = data::adisyon::useTransferIslemleri(c);
  auto menuEkrani = c.useState<std::optional<std::string>>(std::nullopt);  // the screen the user opened
  auto sekme = c.useState<std::optional<std::string>>(std::nullopt);
  auto kullaniciSecti = c.useState(false);
  // One press at a time across the grid: a long one opens the limit sheet.
  auto& basma = c.useRef<kit::UzunBasma>();
  auto* bp = &basma.current;
  c.useEffect([bp] { return [bp] { kit::uzunBasmaBirak(bp); }; });
  // The frequent list is taken once, when it first has rows, and kept.
  auto& sikSabit = c.useRef<std::vector<std::string>>();
  if (sikSabit.current.empty() && !sik.empty()) sikSabit.current = sik;
  const auto& sikler = sikSabit.current;
  const bool sikGorunur = sikler.size() >= 4;

  const base::ZamanMs simdi = base::simdi();
  std::vector<UrunKarti> kartlar;
  for (const auto& u : data::katalog::useProductsSonucu(urunler.data)) {
    if (u.tekBasinaSatilmaz.value_or(0) == 1) continue;
    UrunKarti k;
    k.id = u.id.value_or("");
    k.ad = data::menu::posUrunEtiketi(std::nullopt, u.posAd, u.ad.value_or(""));
    k.kategori = u.categoryId.value_or("");
    k.posRenk = u.posRenk;
    const auto profilFiyati = p.profilFiyatlari.find(k.id);
    k.fiyatMetni = data::menu::posFiyatMetni(u.fiyatTipi.value_or(""), u.tip.value_or("urun"),
                                              profilFiyati != p.profilFiyatlari.end() ? profilFiyati->second
                                                                                      : u.fiyat.value_or(0));
    k.sku = u.sku;
    k.barkod = u.barkod;
    k.durum.ad = k.ad;
    k.durum.tukendi = u.tukendi.value_or(0) == 1;
    k.durum.tukendiBitis = u.tukendiBitis;
    k.durum.stokTakip = u.stokTakip.value_or(0) == 1;
    k.durum.sinirSayar = u.comboStokSayac.value_or(0) == 1;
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
  auto urunDugmesiCiz = [&](const UrunKarti& k, std::string etiket, UrunBoyamasi boyama, ui::Islev<void()> sonra) {
    double adet = 0;
    if (auto it = p.adisyondakiAdet.find(k.id); it != p.adisyondakiAdet.end()) adet = it->second;
    return urunDugmesi(r, iz, {.kart = k, .etiket = std::move(etiket), .boyama = std::move(boyama), .adet = adet,
                               .simdi = simdi, .onSec = p.onSec, .sonra = std::move(sonra),
                               .onUzunBas = p.onUzunBas, .basma = bp});
  };

  const bool aramada = p.aramaAcik && !sorgu.empty();
  const bool menuModu = menuDurumu.menu.kaynak != data::menu::MenuKaynagi::Kategori && !aramada;
  Node ekranBari = bos();
  Node geri = bos();
  size_t menuButonSayisi = 0;
  if (menuModu) {
    const auto indirimler = etkinAdlar(indirimSatirlari.data);
    // An instruction without choices still opens its sheet, which says so.
    const auto talimatlar = etkinAdlar(talimatSatirlari.data);
    const auto profiller = etkinAdlar(profilSatirlari.data);
    const auto transferler = etkinAdlar(transferSatirlari.data);
    const IslemHedefleri hedefler{.ekranlar = menuDurumu.menu.agac.ekranlar, .indirimler = indirimler,
                                  .talimatlar = talimatlar, .profiller = profiller,
                                  .transferler = transferler};
    MenuCizimi cizim = menuCiz(
        r, iz,
        {.menu = menuDurumu.menu,
         .secim = *menuEkrani,
         .ekranSec = [menuEkrani](const std::string& id) { menuEkrani.set(id); },
         .menuYonet = p.menuYonet,
         .hedefler = hedefler,
         .isleyiciler = p.isleyiciler,
         .urunBul = [&](const std::string& id) -> const UrunKarti* {
           for (const auto& k : kartlar)
             if (k.id == id) return &k;
           return nullptr;
         },
         .urunDugmesi = urunDugmesiCiz,
         .aksan = r.aksan});
    ekranBari = std::move(cizim.ekranBari);
    geri = std::move(cizim.geri);
    baslik = std::move(cizim.baslik);
    menuButonSayisi = cizim.dugmeler.size();
    for (auto& d : cizim.dugmeler) izgara.cocukEkle(std::move(d));
  } else {
    for (const UrunKarti* k : liste) izgara.cocukEkle(urunDugmesiCiz(*k, k->ad, {}, nullptr));
  }

  Node govde = parca();
  if (!p.fiyatBandi.empty())
    govde.cocukEkle(div(cls("adisyon-fiyat-bandi"), attr("data-fiyat-bandi", ""), attr("role", "status"),
                        style(Stil().ek("margin-top", 8).ek("padding", "6px 10px").ek("border-radius", tema::Yaricap.sm)
                                  .ek("background", r.aksanZemin).ek("color", r.metin).ek("font-size", 13)
                                  .ek("font-weight", "600").ek("overflow-wrap", "anywhere")),
                        kit::metinIkonu("SaatIkon", 14), p.fiyatBandi));
  if (p.aramaAcik) {
    auto onArama = p.onArama;
    auto onGonder = p.onAramaGonder;
    govde.cocukEkle(bilesen(kit::Input, {.deger = p.arama,
                                         .onDegisim = [onArama](const std::string& s) { if (onArama) onArama(s); },
                                         .placeholder = "Ürün ara…",
                                         .tip = "search",
                                         .autoFocus = true,
                                         .erisimEtiketi = "Ürün ara…",
                                         .onGonder = [onGonder] { if (onGonder) onGonder(); }}));
  } else if (menuModu) {
    govde.cocukEkle(std::move(ekranBari));
  } else if (!menuDurumu.okunuyor) {
    govde.cocukEkle(std::move(sekmeler));
  }
  if (menuModu) govde.cocukEkle(std::move(geri));
  govde.cocukEkle(div(cls("adisyon-izgara-baslik"),
                      style(Stil().ek("font-weight", "700").ek("margin", "8px 0").ek("color", r.metinAcik)), baslik));
  // While the menu is read and none is ready, the grid shows nothing.
  if (!menuModu && menuDurumu.okunuyor && !aramada) {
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
