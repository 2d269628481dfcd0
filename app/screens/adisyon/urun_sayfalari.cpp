#include "app/screens/adisyon/urun_sayfalari.h"

#include <algorithm>

#include "app/base/metin.h"
#include "app/base/para.h"
#include "app/data/hub/hata.h"
#include "app/screens/adisyon/satis_siniri.h"
#include "app/screens/adisyon/urun_arama.h"
#include "app/ui/eleman.h"
#include "app/ui/kit/alan.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/modal_sheet.h"
#include "app/ui/kit/rozet.h"
#include "app/ui/kit/stil.h"
#include "app/ui/onay.h"
#include "app/ui/tema/tema.h"

namespace tabvela::screens::adisyon {

using namespace ui;
using kit::Stil;

namespace {

bool icinde(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }

Node cipSirasi(std::vector<Node> cipler) {
  Node n = div(style(Stil().ek("display", "flex").ek("flex-wrap", "wrap").ek("gap", 8)));
  for (auto& c : cipler) n.cocukEkle(std::move(c));
  return n;
}

Node toplamSatiri(const std::string& ad, int64_t tutar) {
  return div(cls("sayfa-toplam"), style(Stil().ek("display", "flex").ek("justify-content", "space-between")
                                           .ek("font-weight", "700")),
             span(ad), span(base::formatKurus(tutar)));
}

}  // namespace

SayfaDuzeni sayfaDuzeni(const tema::Renkler& r, bool genis, Node icerik, Node dugme) {
  if (!genis) return {std::move(icerik), std::move(dugme)};
  return {div(cls("urun-sayfasi-sutun"),
              style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 16).ek("width", "fit-content")
                        .ek("min-width", "min(100%, 560px)").ek("max-width", SAYFA_EN_GENIS).ek("margin", "0 auto")),
              std::move(icerik),
              div(cls("urun-sayfasi-dugme"),
                  style(Stil().ek("position", "sticky").ek("bottom", 0).ek("padding", "8px 0").ek("background", r.yuzey)),
                  std::move(dugme))),
          bos()};
}

std::string secimOzeti(std::string_view baslik, std::string_view secim) {
  if (base::trAdEsit(baslik, secim)) return std::string(base::kirp(secim));
  return std::string(baslik) + ": " + std::string(secim);
}

Node sayfaCipi(std::string etiket, bool aktif, bool soluk, ui::Islev<void()> bas, const std::string& anahtar) {
  Node n = bilesen(kit::Cip, kit::CipProps{.etiket = std::move(etiket), .aktif = aktif,
                                           .onPress = [bas, soluk] { if (!soluk && bas) bas(); }});
  return span(cls("sayfa-cip"), attr("data-secenek", anahtar),
              style(Stil().ekIf(soluk, "opacity", "0.5").ekIf(soluk, "pointer-events", "none")), std::move(n))
      .anahtar(anahtar);
}

// ---- choice group ----------------------------------------------------------

Node SecimSayfasi(Ctx& c, const SecimSayfasiProps& p) {
  const auto& r = tema::useRenkler(c);
  auto secili = c.useState<std::vector<std::string>>([&] { return varsayilanUyeler(p.sinir, p.uyeler); });
  const bool tek = tekSecimli(p.sinir);
  const bool dolu = !tek && p.sinir.max && static_cast<int64_t>(secili->size()) >= *p.sinir.max;
  std::vector<Node> cipler;
  int64_t toplam = 0;
  for (const auto& u : p.uyeler) {
    const bool s = icinde(*secili, u.urunId);
    const int64_t fiyat = uyeFiyati(p.fiyatKipi, u);
    if (s) toplam += fiyat;
    const std::string id = u.urunId;
    const auto sinir = p.sinir;
    cipler.push_back(sayfaCipi(u.ad + " · " + base::formatKurus(fiyat, {.kurussuz = true}), s, dolu && !s,
                         [secili, sinir, id] { secili.set(secimDegistir(sinir, *secili, id)); }, id));
  }
  // The chosen members in member order.
  std::vector<std::string> sirali;
  for (const auto& u : p.uyeler)
    if (icinde(*secili, u.urunId)) sirali.push_back(u.urunId);
  auto onEkle = p.onEkle;
  Node alt = div(style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 8)),
                 toplamSatiri(sirali.size() > 1 ? std::to_string(sirali.size()) + " kalem · Toplam" : "Toplam", toplam),
                 bilesen(kit::Buton, {.etiket = "Tabvelaya ekle",
                                      .onPress = [onEkle, sirali] { if (onEkle) onEkle(sirali); },
                                      .tur = kit::ButonTur::birincil, .buyuk = true, .tamGenislik = true,
                                      .disabled = !uyelerEklenebilir(p.sinir, sirali.size())}));
  auto kapat = p.onKapat;
  return bilesen(kit::ModalSheet,
                 {.baslik = p.grupAd,
                  .alt = "Üyelerden seç — " + gerekceMetni(p.sinir),
                  .onKapat = [kapat] { if (kapat) kapat(); },
                  .altAksiyon = std::move(alt),
                  .cocuk = div(cls("secim-sayfasi"), attr("data-sayfa", "secim"), style(Stil().ek("color", r.metin)),
                               cipSirasi(std::move(cipler)))});
}

// ---- instructions ----------------------------------------------------------

std::vector<std::string> talimatSec(bool coklu, const std::vector<std::string>& secili, const std::string& id) {
  const bool vardi = icinde(secili, id);
  if (!coklu) return vardi ? std::vector<std::string>{} : std::vector<std::string>{id};
  std::vector<std::string> o = secili;
  if (vardi) std::erase(o, id);
  else o.push_back(id);
  return o;
}

std::vector<data::adisyon::KatliSecim> talimatSecimleri(const std::vector<Talimat>& talimatlar,
                                               const std::vector<std::vector<std::string>>& secili) {
  std::vector<data::adisyon::KatliSecim> o;
  for (size_t i = 0; i < talimatlar.size() && i < secili.size(); ++i)
    for (const auto& [id, ad] : talimatlar[i].secenekler)
      if (icinde(secili[i], id)) o.push_back({talimatlar[i].ad, ad, 0, talimatlar[i].diyez});
  return o;
}

Node TalimatSayfasi(Ctx& c, const TalimatSayfasiProps& p) {
  const auto& r = tema::useRenkler(c);
  auto secili = c.useState<std::vector<std::vector<std::string>>>(
      [&] { return std::vector<std::vector<std::string>>(p.talimatlar.size()); });
  Node govde = div(cls("talimat-sayfasi"), attr("data-sayfa", "talimat"),
                   style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 14).ek("color", r.metin)));
  for (size_t i = 0; i < p.talimatlar.size(); ++i) {
    const Talimat& t = p.talimatlar[i];
    std::vector<Node> cipler;
    for (const auto& se : t.secenekler) {
      const std::string id = se.first;
      const bool coklu = t.coklu;
      cipler.push_back(sayfaCipi(se.second, i < secili->size() && icinde((*secili)[i], id), false,
                           [secili, i, coklu, id] {
                             secili.guncelle([&](std::vector<std::vector<std::string>> v) {
                               v[i] = talimatSec(coklu, v[i], id);
                               return v;
                             });
                           },
                           id));
    }
    govde.cocukEkle(div(style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 8)),
                        div(style(Stil().ek("font-weight", "700")), t.ad,
                            t.coklu ? span(style(Stil().ek("font-weight", "400").ek("color", r.metinAcik)),
                                           "  · birden çok seçilebilir")
                                    : bos()),
                        cipSirasi(std::move(cipler)))
                        .anahtar(t.id));
  }
  auto onEkle = p.onEkle;
  const auto secimler = talimatSecimleri(p.talimatlar, *secili);
  Node alt = div(style(Stil().ek("display", "flex").ek("gap", 8)),
                 bilesen(kit::Buton, {.etiket = "Talimatsız ekle", .onPress = [onEkle] { if (onEkle) onEkle({}); },
                                      .tur = kit::ButonTur::ikincil, .buyuk = true, .tamGenislik = true}),
                 bilesen(kit::Buton, {.etiket = "Tabvelaya ekle", .onPress = [onEkle, secimler] { if (onEkle) onEkle(secimler); },
                                      .tur = kit::ButonTur::birincil, .buyuk = true, .tamGenislik = true}));
  auto kapat = p.onKapat;
  return bilesen(kit::ModalSheet, {.baslik = p.urunAd,
                                   .alt = "Hazırlık talimatı — mutfağa gider, fiyata dokunmaz.",
                                   .onKapat = [kapat] { if (kapat) kapat(); },
                                   .altAksiyon = std::move(alt),
                                   .cocuk = std::move(govde)});
}

// ---- name and price --------------------------------------------------------

std::string adFiyatAltBasligi(bool adSorulur, bool fiyatSorulur) {
  if (adSorulur && fiyatSorulur) return "Bu ürünün adı ve fiyatı satış anında girilir.";
  if (adSorulur) return "Bu ürünün adı satış anında girilir.";
  return "Bu ürünün fiyatı satış anında girilir.";
}

FiyatGirdisi fiyatGirdisi(const std::string& metin) {
  if (base::kirp(metin).empty()) return {std::nullopt, std::nullopt};
  const int64_t k = base::paraGecerli(metin) ? base::parseTLtoKurus(metin) : 0;
  if (k <= 0) return {std::nullopt, std::string("0'dan büyük bir fiyat gir.")};
  return {k, std::nullopt};
}

Node AdFiyatSayfasi(Ctx& c, const AdFiyatSayfasiProps& p) {
  const auto& r = tema::useRenkler(c);
  auto ad = c.useState(std::string());
  auto fiyat = c.useState(std::string());
  const FiyatGirdisi f = fiyatGirdisi(*fiyat);
  const bool gecerli = !p.fiyatSorulur || f.kurus.has_value();
  Node govde = div(cls("ad-fiyat-sayfasi"), attr("data-sayfa", "ad-fiyat"),
                   style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 14).ek("color", r.metin)));
  if (p.adSorulur)
    govde.cocukEkle(bilesen(kit::Alan, {.etiket = "Ad", .ipucu = "Boş bırakılırsa ürünün kendi adıyla eklenir.",
                                        .dolu = !ad->empty(),
                                        .cocuk = bilesen(kit::Input, {.deger = *ad,
                                                                      .onDegisim = [ad](const std::string& s) { ad.set(s); },
                                                                      .placeholder = p.urunAd,
                                                                      .enUzun = 80,
                                                                      .autoFocus = true,
                                                                      .erisimEtiketi = "Ad"})}));
  if (p.fiyatSorulur)
    govde.cocukEkle(bilesen(kit::Alan, {.etiket = "Fiyat",
                                        .eksik = f.hata.has_value(),
                                        .hata = f.hata.value_or(""),
                                        .yanAksiyon = span(style(Stil().ek("color", r.metinAcik)), "₺"),
                                        .dolu = true,
                                        .cocuk = bilesen(kit::TutarInput,
                                                         {.deger = *fiyat,
                                                          .onDegisim = [fiyat](const std::string& s) { fiyat.set(s); },
                                                          .hataliCerceve = f.hata.has_value(),
                                                          .autoFocus = !p.adSorulur})}));
  auto onEkle = p.onEkle;
  const std::string urunAd = p.urunAd;
  const bool fiyatSorulur = p.fiyatSorulur;
  std::string etiket = "Tabvelaya ekle";
  if (p.fiyatSorulur && f.kurus) etiket += " · " + base::formatKurus(*f.kurus);
  Node alt = bilesen(kit::Buton, {.etiket = etiket,
                                  .onPress =
                                      [onEkle, ad, urunAd, fiyatSorulur, kurus = f.kurus] {
                                        const std::string girilen(base::kirp(*ad));
                                        if (onEkle) onEkle(girilen.empty() ? urunAd : girilen,
                                                           fiyatSorulur ? kurus : std::nullopt);
                                      },
                                  .tur = kit::ButonTur::birincil, .buyuk = true, .tamGenislik = true,
                                  .disabled = !gecerli});
  auto kapat = p.onKapat;
  return bilesen(kit::ModalSheet, {.baslik = p.urunAd,
                                   .alt = adFiyatAltBasligi(p.adSorulur, p.fiyatSorulur),
                                   .onKapat = [kapat] { if (kapat) kapat(); },
                                   .altAksiyon = std::move(alt),
                                   .cocuk = std::move(govde)});
}

// ---- sale limit ------------------------------------------------------------

Node SinirSayfasi(Ctx& c, const SinirSayfasiProps& p) {
  const auto& r = tema::useRenkler(c);
  auto yazilan = c.useState(std::string());
  auto busy = c.useState(false);
  const auto girdi = sinirGirdisi(*yazilan);
  std::optional<GecerliSinir> gecerli;
  if (p.sinir) gecerli = GecerliSinir{*p.sinir, "", ""};
  auto kaydet = p.onKaydet;
  auto kapat = p.onKapat;
  auto uygula = [kaydet, kapat, busy](std::optional<int64_t> n) {
    if (*busy || !kaydet) return;
    busy.set(true);
    kaydet(n).sonra([kapat, busy](const Soz<>& s) {
      busy.set(false);
      if (s.hataliMi()) {
        uyar("Kaydedilemedi", data::hub::kullaniciHatasi(s.hata()));
        return;
      }
      if (kapat) kapat();
    });
  };
  Node alt = div(style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 8)),
                 bilesen(kit::Buton, {.etiket = "Satış sınırını uygula",
                                      .onPress = [uygula, girdi] { if (girdi) uygula(girdi); },
                                      .tur = kit::ButonTur::birincil, .buyuk = true, .tamGenislik = true,
                                      .busy = *busy, .disabled = !girdi}));
  if (p.sinir)
    alt.cocukEkle(bilesen(kit::Buton, {.etiket = "Sınırı kaldır", .onPress = [uygula] { uygula(std::nullopt); },
                                       .tur = kit::ButonTur::tehlike, .tamGenislik = true, .busy = *busy}));
  Node govde = div(cls("sinir-sayfasi"), attr("data-sayfa", "sinir"),
                   style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 14).ek("color", r.metin)),
                   ui::p(style(Stil().ek("margin", 0).ek("color", r.metinAcik)), sinirAciklamasi(gecerli, p.kalan)),
                   bilesen(kit::Alan, {.etiket = "En fazla adet",
                                       .dolu = !yazilan->empty(),
                                       .cocuk = bilesen(kit::Input, {.deger = *yazilan,
                                                                     .onDegisim = [yazilan](const std::string& s) {
                                                                       yazilan.set(sinirMetni(s));
                                                                     },
                                                                     .placeholder = "ör. 20",
                                                                     .klavye = "numeric",
                                                                     .enUzun = 4,
                                                                     .autoFocus = true,
                                                                     .erisimEtiketi = "En fazla adet"})}));
  return bilesen(kit::ModalSheet, {.baslik = p.urunAd,
                                   .alt = "Satış sınırı",
                                   .onKapat = [kapat] { if (kapat) kapat(); },
                                   .altAksiyon = std::move(alt),
                                   .cocuk = std::move(govde)});
}

// ---- unknown barcode -------------------------------------------------------

std::vector<const BarkodUrunu*> barkodAdaylari(const std::vector<BarkodUrunu>& urunler, const std::string& sorgu) {
  const std::string q = base::trKucuk(base::kirp(sorgu));
  std::vector<const BarkodUrunu*> o;
  for (const auto& u : urunler) {
    if (o.size() >= 40) break;
    if (q.empty() || base::trKucuk(u.ad).find(q) != std::string::npos) o.push_back(&u);
  }
  return o;
}

Node BilinmeyenBarkodSayfasi(Ctx& c, const BilinmeyenBarkodSayfasiProps& p) {
  const auto& r = tema::useRenkler(c);
  auto sorgu = c.useState(std::string());
  auto busy = c.useState(false);
  auto bagla = p.onBagla;
  auto kapat = p.onKapat;
  const std::string kod = p.kod;
  Node liste = div(cls("barkod-adaylari"), style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 6)));
  for (const BarkodUrunu* u : barkodAdaylari(p.urunler, *sorgu)) {
    const auto kodlar = barkodCoz(u->barkod.value_or(""));
    const BarkodUrunu secilen = *u;
    liste.cocukEkle(
        button(type("button"), cls("barkod-adayi"), attr("data-urun", u->id), bayrak("disabled", *busy),
               style(Stil().ek("display", "flex").ek("justify-content", "space-between").ek("gap", 8)
                         .ek("min-height", 44).ek("padding", "8px 12px").ek("background", r.yuzey).ek("color", r.metin)
                         .ek("border", kit::kenarlik(r.kenar)).ek("border-radius", tema::Yaricap.md)
                         .ek("font", "inherit").ek("text-align", "left")),
               onClick([bagla, kapat, busy, secilen, kod] {
                 if (*busy || !bagla) return;
                 auto kodlar = barkodCoz(secilen.barkod.value_or(""));
                 kodlar.push_back(kod);
                 busy.set(true);
                 bagla(secilen, barkodBirlestir(kodlar)).sonra([busy, kapat, secilen, kod](const Soz<>& s) {
                   busy.set(false);
                   if (s.hataliMi()) return uyar("Eklenemedi", data::hub::kullaniciHatasi(s.hata()));
                   uyar("Barkod eklendi", "“" + kod + "” artık “" + secilen.ad + "” ürününe ait. Tekrar okutabilirsin.");
                   if (kapat) kapat();
                 });
               }),
               span(u->ad),
               span(style(Stil().ek("color", r.metinAcik).ek("font-size", 13)),
                    kodlar.empty() ? std::string("barkodsuz") : std::to_string(kodlar.size()) + " barkod"))
            .anahtar(u->id));
  }
  auto yeni = p.onYeniUrun;
  Node govde = div(cls("bilinmeyen-barkod"), attr("data-sayfa", "bilinmeyen-barkod"),
                   style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 12).ek("color", r.metin)),
                   ui::p(style(Stil().ek("margin", 0).ek("color", r.metinAcik)),
                         "Bu barkodu mevcut bir ürüne ekle — bir sonraki okutmada doğrudan tabvelaya düşer."),
                   bilesen(kit::Input, {.deger = *sorgu,
                                        .onDegisim = [sorgu](const std::string& s) { sorgu.set(s); },
                                        .placeholder = "Ürün ara…",
                                        .tip = "search",
                                        .autoFocus = true,
                                        .erisimEtiketi = "Ürün ara…"}),
                   std::move(liste));
  return bilesen(kit::ModalSheet,
                 {.baslik = "Bu barkod tanımlı değil",
                  .alt = "Okutulan kod: " + p.kod,
                  .onKapat = [kapat] { if (kapat) kapat(); },
                  .altAksiyon = bilesen(kit::Buton, {.etiket = "Ürün Listesi'nde yeni ürün",
                                                     .onPress = [yeni] { if (yeni) yeni(); },
                                                     .tur = kit::ButonTur::ikincil, .tamGenislik = true}),
                  .cocuk = std::move(govde)});
}

}  // namespace tabvela::screens::adisyon
