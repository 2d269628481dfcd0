#include "app/screens/adisyon/urun_paneli.h"

#include <algorithm>

#include "app/base/para.h"
#include "app/base/saat.h"
#include "app/data/katalog/stok.h"
#include "app/data/okuma/katalog_kancasi.h"
#include "app/data/veri/veri.h"
#include "app/screens/adisyon/satis_siniri.h"
#include "app/screens/adisyon/urun_arama.h"
#include "app/screens/adisyon/urun_durumu.h"
#include "app/screens/adisyon/yerlesim.h"
#include "app/ui/eleman.h"
#include "app/ui/kit/alan.h"
#include "app/ui/kit/stil.h"
#include "app/ui/onay.h"
#include "app/ui/tema/tema.h"

namespace tabvela::screens::adisyon {
namespace {

using namespace ui;
using kit::Stil;

constexpr const char* SIK = "__sik";
constexpr const char* TUMU = "__tumu";

struct UrunKarti {
  std::string id, ad, kategori;
  int64_t fiyat = 0;
  std::optional<std::string> sku, barkod;
  UrunDurumGirdisi durum;
};

std::string fiyatMetni(int64_t kurus) { return base::formatKurus(kurus, {.kurussuz = true}); }

}  // namespace

Node UrunPaneli(Ctx& c, const UrunPaneliProps& p) {
  const auto& r = tema::useRenkler(c);
  const auto urunler = data::hub::useProducts(c);
  const auto kategoriler = data::hub::useCategories(c);
  const auto sik = data::hub::useTopProductIds(c, 12);
  const auto sinirlar = data::useSatisSinirlari(c);
  const auto stoklar = data::katalog::useStokDurum(c);
  const auto sutun = data::hub::useUrunSutun(c);
  auto sekme = c.useState<std::optional<std::string>>(std::nullopt);
  auto kullaniciSecti = c.useState(false);
  // The frequent list is taken once, when it first has rows, and kept.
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
    const bool aktif = secili == anahtar;
    return button(type("button"), cls("adisyon-sekme"), attr("aria-pressed", aktif ? "true" : "false"),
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
                  onClick(sekmeSec(anahtar)), ad)
        .anahtar(anahtar);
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
  for (const UrunKarti* k : liste) {
    const UrunButonDurumu d = urunButonDurumu(k->durum, simdi);
    const bool musait = d.musaitlik == Musaitlik::Musait;
    const auto aciklama = musaitDegilAciklamasi(k->durum, simdi);
    const std::string id = k->id;
    double adet = 0;
    if (auto it = p.adisyondakiAdet.find(id); it != p.adisyondakiAdet.end()) adet = it->second;
    Node b = button(
        type("button"), cls("adisyon-urun"), attr("data-urun", id), bayrak("aria-disabled", !musait),
        style(Stil()
                  .ek("position", "relative")
                  .ek("min-height", iz.yukseklik)
                  .ek("padding", "8px " + kit::px(iz.yanBosluk))
                  .ek("background", r.yuzey)
                  .ek("color", musait ? r.metin : r.metinSoluk)
                  .ek("border", kit::kenarlik(r.kenar))
                  .ek("border-radius", tema::Yaricap.md)
                  .ek("font", "inherit")
                  .ek("text-align", "left")
                  .ek("display", "flex")
                  .ek("flex-direction", "column")
                  .ek("justify-content", "space-between")
                  .ek("overflow", "hidden")
                  .ekIf(!musait, "opacity", "0.6")),
        onClick([onSec, id, musait, aciklama] {
          if (!musait) {
            if (aciklama) ui::uyar(aciklama->baslik, aciklama->mesaj);
            return;
          }
          if (onSec) onSec(id);
        }),
        span(style(Stil().ek("font-size", iz.yaziBoyu).ek("font-weight", "600").ek("line-height", "1.2")
                       .ek("overflow-wrap", "anywhere")),
             k->ad),
        span(style(Stil().ek("font-size", 14).ek("color", r.metinAcik)), fiyatMetni(k->fiyat)));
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
    izgara.cocukEkle(std::move(b).anahtar(id));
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
  } else {
    govde.cocukEkle(std::move(sekmeler));
  }
  govde.cocukEkle(div(cls("adisyon-izgara-baslik"),
                      style(Stil().ek("font-weight", "700").ek("margin", "8px 0").ek("color", r.metinAcik)), baslik));
  if (liste.empty() && !urunler.isLoading)
    govde.cocukEkle(el("p", style(Stil().ek("color", r.metinSoluk)), "Eşleşen ürün yok."));
  else
    govde.cocukEkle(std::move(izgara));
  return div(cls("adisyon-urunler"), attr("data-bolum", "urunler"),
             style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("min-width", 0)), std::move(govde));
}

}  // namespace tabvela::screens::adisyon
