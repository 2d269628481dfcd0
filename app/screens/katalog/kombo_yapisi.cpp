#include "app/screens/katalog/kombo_yapisi.h"

#include <algorithm>

#include "app/base/metin.h"
#include "app/base/para.h"
#include "app/screens/katalog/editor_parcalari.h"
#include "app/ui/eleman.h"
#include "app/ui/kit/alan.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/modal_sheet.h"
#include "app/ui/kit/rozet.h"
#include "app/ui/kit/stil.h"
#include "app/ui/kkit/form.h"
#include "app/ui/tema/tema.h"

namespace tabvela::screens::katalog {
namespace {

using namespace ui;
using data::katalog::BilesenGirdisi;
using data::katalog::BilesenTuru;
using data::katalog::ComboSecimGirdisi;

bool aktifMi(const data::Satir& s) { return s.sayi("aktif").value_or(1) == 1; }

std::string adi(const std::vector<data::katalog::KatalogUrunu>* kayitlar, const std::string& id) {
  if (!kayitlar) return id;
  const auto* k = data::tanim::idIle(*kayitlar, std::optional<std::string>(id));
  return k ? k->ad.value_or("") : id;
}

struct Sayfa {
  bool acik = false;
  std::optional<size_t> hedef;  // a selection component receiving choice rows
  std::string arama;
  std::set<std::string> secili;
  std::set<size_t> acikGruplar;  // choice-product rows listing their members
  bool operator==(const Sayfa&) const = default;
};

}  // namespace

Bilesenler kayitliBilesenler(const std::string& comboId, const data::Satirlar& bilesenler,
                             const data::Satirlar& secenekler, const std::vector<data::katalog::KatalogUrunu>& kayitlar) {
  Bilesenler o;
  for (const auto& b : bilesenler) {
    if (b.metin("combo_product_id") != comboId || !aktifMi(b)) continue;
    BilesenGirdisi g;
    g.id = b.metin("id");
    g.ad = metinOr(b, "ad");
    g.grupProductId = b.metin("grup_product_id");
    g.tur = g.grupProductId ? BilesenTuru::grup : b.metin("tip") == "sabit" ? BilesenTuru::sabit : BilesenTuru::secim;
    g.zorunlu = b.sayi("min_secim").value_or(1) >= 1;
    for (const auto& s : secenekler)
      if (s.metin("bilesen_id") == g.id && aktifMi(s))
        g.secimler.push_back({s.metin("id"), metinOr(s, "product_id"), base::kurusToInput(s.sayi("fiyat_farki").value_or(0)),
                              s.sayi("varsayilan").value_or(0) == 1});
    if (g.tur == BilesenTuru::sabit && !g.secimler.empty()) g.urunAd = adi(&kayitlar, g.secimler.front().productId);
    if (g.tur == BilesenTuru::grup) g.urunAd = adi(&kayitlar, *g.grupProductId);
    o.push_back(std::move(g));
  }
  return o;
}

std::vector<EkleAdayi> ekleAdaylari(const std::vector<data::katalog::KatalogUrunu>& kayitlar, const Bilesenler& mevcut) {
  std::set<std::string> gruplar;
  for (const auto& b : mevcut)
    if (b.grupProductId) gruplar.insert(*b.grupProductId);
  std::vector<EkleAdayi> o;
  for (const auto& k : kayitlar) {
    if (k.aktif.value_or(1) != 1) continue;
    const std::string tip = k.tip.value_or("urun");
    const std::string id = k.id.value_or("");
    const std::string ad = k.ad.value_or(""), sku = k.sku.value_or("");
    if (tip == "urun" && k.tekBasinaSatilmaz.value_or(0) != 1) o.push_back({id, ad, sku, false});
    else if (tip == "grup" && !gruplar.count(id)) o.push_back({id, ad, sku, true});
  }
  std::stable_sort(o.begin(), o.end(), [](const EkleAdayi& a, const EkleAdayi& b) { return base::trKarsilastir(a.ad, b.ad) < 0; });
  return o;
}

void adaylariEkle(Bilesenler& b, const std::vector<EkleAdayi>& secilen) {
  for (const auto& a : secilen) {
    BilesenGirdisi g;
    g.urunAd = a.ad;
    if (a.grup) {
      g.tur = BilesenTuru::grup;
      g.ad = a.ad;
      g.grupProductId = a.id;
    } else {
      g.tur = BilesenTuru::sabit;
      g.secimler.push_back({std::nullopt, a.id, "", true});
    }
    b.push_back(std::move(g));
  }
}

Node KomboYapisi(Ctx& c, const KomboYapisiProps& p) {
  const auto& r = tema::useRenkler(c);
  auto sayfa = c.useState(Sayfa{});
  const Sayfa s = *sayfa;
  auto sayfala = [sayfa](auto degis) {
    sayfa.guncelle([&](Sayfa x) {
      degis(x);
      return x;
    });
  };
  const Bilesenler b = p.bilesenler;
  auto degis = p.onDegis;
  auto duzenle = [b, degis](auto f) {
    Bilesenler y = b;
    f(y);
    degis(std::move(y));
  };

  Node liste = div(cls("kombo-yapisi"), style(kit::Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 10)));
  liste.cocukEkle(Ipucu(r, "★ = varsayılan seçim"));
  if (b.empty())
    liste.cocukEkle(div(Ipucu(r, "Henüz bileşen yok."),
                        div(style(kit::Stil().ek("display", "flex").ek("gap", 8).ek("flex-wrap", "wrap")),
                            bilesen(kit::Buton, kit::ButonProps{.etiket = "Mevcut ürün veya grup ekle",
                                                                .onPress = [sayfala] { sayfala([](Sayfa& x) { x = Sayfa{.acik = true}; }); },
                                                                .tur = kit::ButonTur::sessiz, .kucuk = true}),
                            a(attr("href", "/ayarlar/urun-grubu/yeni"), attr("target", "_blank"),
                              style(kit::Stil().ek("color", r.aksanYazi).ek("align-self", "center")), "yeni grup oluştur"))));
  for (size_t i = 0; i < b.size(); ++i) {
    const BilesenGirdisi& g = b[i];
    Node araclar = div(style(kit::Stil().ek("display", "flex").ek("gap", 6).ek("flex-wrap", "wrap")));
    if (i > 0)
      araclar.cocukEkle(bilesen(kit::Buton, kit::ButonProps{.etiket = "▲", .onPress = [duzenle, i] { duzenle([&](Bilesenler& y) { std::swap(y[i], y[i - 1]); }); },
                                                            .tur = kit::ButonTur::sessiz, .kucuk = true}));
    if (i + 1 < b.size())
      araclar.cocukEkle(bilesen(kit::Buton, kit::ButonProps{.etiket = "▼", .onPress = [duzenle, i] { duzenle([&](Bilesenler& y) { std::swap(y[i], y[i + 1]); }); },
                                                            .tur = kit::ButonTur::sessiz, .kucuk = true}));
    Node govde = parca();
    if (g.tur == BilesenTuru::grup) {
      const std::string gid = g.grupProductId.value_or("");
      std::vector<const data::Satir*> uyeler;
      for (const auto& x : p.secenekler)
          if (x.metin("grup_product_id") == gid && !x.metin("bilesen_id") && aktifMi(x)) uyeler.push_back(&x);
      const data::katalog::KatalogUrunu* grupKaydi = data::tanim::idIle(p.kayitlar, std::optional<std::string>(gid));
      const bool uyeFiyatli = !grupKaydi || grupKaydi->fiyatKipi.value_or("uye") != "sabit";
      araclar.cocukEkle(a(attr("href", "/ayarlar/urun-grubu/" + gid), attr("target", "_blank"), cls("kit-buton-bag"),
                          style(kit::Stil().ek("color", r.aksan).ek("align-self", "center")), "Düzenle"));
      araclar.cocukEkle(bilesen(kit::Buton, kit::ButonProps{.etiket = "Çoğalt",
                                                            .onPress = [duzenle, i] {
                                                              duzenle([&](Bilesenler& y) {
                                                                BilesenGirdisi k = y[i];
                                                                k.id.reset();
                                                                y.insert(y.begin() + static_cast<long>(i) + 1, k);
                                                              });
                                                            },
                                                            .tur = kit::ButonTur::sessiz, .kucuk = true}));
      Node uyeListesi = bos();
      if (s.acikGruplar.count(i)) {
        uyeListesi = div(style(kit::Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 2)));
        for (const auto* u : uyeler) {
          const std::string pid = metinOr(*u, "product_id");
          const data::katalog::KatalogUrunu* k = data::tanim::idIle(p.kayitlar, std::optional<std::string>(pid));
          const int64_t fiyat = uyeFiyatli ? (k ? k->fiyat.value_or(0) : 0) : u->sayi("fiyat_farki").value_or(0);
          uyeListesi.cocukEkle(Ipucu(r, adi(&p.kayitlar, pid) + (u->sayi("varsayilan").value_or(0) == 1 ? " · varsayılan" : "") +
                                            " · " + (fiyat == 0 ? std::string("Dahil") : "+" + base::formatKurus(fiyat))));
        }
      }
      govde = parca(div(style(kit::Stil().ek("display", "flex").ek("gap", 8).ek("align-items", "center").ek("flex-wrap", "wrap")),
                        bilesen(kit::Rozet, kit::RozetProps{.metin = "Seçimli ürün", .ton = kit::RozetTon::mavi}),
                        strong(style(kit::Stil().ek("overflow-wrap", "anywhere")), g.urunAd.empty() ? g.ad : g.urunAd)),
                    Ipucu(r, std::to_string(uyeler.size()) + " seçenek · müşteri aralarından seçer · fiyat ve kurallar seçimli üründe"),
                    std::move(uyeListesi));
    } else if (g.tur == BilesenTuru::sabit) {
      const std::string pid = g.secimler.empty() ? std::string() : g.secimler.front().productId;
      govde = parca(
          div(style(kit::Stil().ek("display", "flex").ek("gap", 8).ek("align-items", "center").ek("flex-wrap", "wrap")),
              bilesen(kit::Rozet, kit::RozetProps{.metin = "Ürün"}),
              strong(style(kit::Stil().ek("overflow-wrap", "anywhere")), pid.empty() ? std::string("—") : adi(&p.kayitlar, pid)),
              pid.empty() ? bos()
                          : a(attr("href", "/ayarlar/urun/" + pid), attr("target", "_blank"),
                              style(kit::Stil().ek("color", r.aksan)), "Düzenle")),
          g.secimler.empty()
              ? bos()
              : div(style(kit::Stil().ek("display", "flex").ek("gap", 8).ek("align-items", "center")),
                    span(style(kit::Stil().ek("color", r.metinSoluk)), "Fiyat farkı"),
                    div(style(kit::Stil().ek("width", 140)),
                        bilesen(kit::TutarInput, kit::TutarInputProps{.deger = g.secimler.front().tutar,
                                                                      .onDegisim = [duzenle, i](const std::string& v) {
                                                                        duzenle([&](Bilesenler& y) { y[i].secimler.front().tutar = v; });
                                                                      }}))));
    } else {
      Node satirlar = div(style(kit::Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 6)));
      for (size_t j = 0; j < g.secimler.size(); ++j) {
        const ComboSecimGirdisi& x = g.secimler[j];
        satirlar.cocukEkle(div(
            style(kit::Stil().ek("display", "flex").ek("gap", 8).ek("align-items", "center").ek("flex-wrap", "wrap")),
            bilesen(kit::Buton, kit::ButonProps{.etiket = x.varsayilan ? "★" : "☆",
                                                .onPress = [duzenle, i, j] {
                                                  duzenle([&](Bilesenler& y) {
                                                    const bool once = y[i].secimler[j].varsayilan;
                                                    for (auto& z : y[i].secimler) z.varsayilan = false;
                                                    y[i].secimler[j].varsayilan = !once;
                                                  });
                                                },
                                                .tur = kit::ButonTur::sessiz, .kucuk = true}),
            span(style(kit::Stil().ek("flex", "1").ek("min-width", 100).ek("overflow-wrap", "anywhere")),
                 x.productId.empty() ? std::string("Ürün seçilmedi") : adi(&p.kayitlar, x.productId)),
            span(style(kit::Stil().ek("color", r.metinSoluk)), "Fiyat farkı"),
            div(style(kit::Stil().ek("width", 120)),
                bilesen(kit::TutarInput, kit::TutarInputProps{.deger = x.tutar,
                                                              .onDegisim = [duzenle, i, j](const std::string& v) {
                                                                duzenle([&](Bilesenler& y) { y[i].secimler[j].tutar = v; });
                                                              }})),
            g.secimler.size() > 1
                ? bilesen(kit::Buton, kit::ButonProps{.etiket = "Kaldır",
                                                      .onPress = [duzenle, i, j] {
                                                        duzenle([&](Bilesenler& y) { y[i].secimler.erase(y[i].secimler.begin() + static_cast<long>(j)); });
                                                      },
                                                      .tur = kit::ButonTur::sessiz, .kucuk = true})
                : bos()));
      }
      const std::string hata = i < p.bilesenHatalari.size() ? p.bilesenHatalari[i] : "";
      govde = parca(
          strong("Seçim bileşeni · bu kombo menüye özel"),
          Ipucu(r, "Eski kayıt: müşteri aşağıdaki listeden seçer. Yeni seçim grupları \"Ekle › Yeni grup\" ile kurulur."),
          bilesen(kkit::KAlan, kkit::KAlanProps{.etiket = "Bileşen adı", .hata = hata,
                                                .cocuk = bilesen(kit::Input, kit::InputProps{.deger = g.ad,
                                                                                             .onDegisim = [duzenle, i](const std::string& v) {
                                                                                               duzenle([&](Bilesenler& y) { y[i].ad = v; });
                                                                                             },
                                                                                             .placeholder = "ör. İçecek",
                                                                                             .hataliCerceve = !hata.empty()})}),
          div(style(kit::Stil().ek("display", "flex").ek("gap", 8)),
              bilesen(kit::Cip, kit::CipProps{.etiket = "Opsiyonel", .aktif = !g.zorunlu,
                                              .onPress = [duzenle, i] { duzenle([&](Bilesenler& y) { y[i].zorunlu = false; }); }}),
              bilesen(kit::Cip, kit::CipProps{.etiket = "Zorunlu", .aktif = g.zorunlu,
                                              .onPress = [duzenle, i] { duzenle([&](Bilesenler& y) { y[i].zorunlu = true; }); }})),
          std::move(satirlar),
          bilesen(kit::Buton, kit::ButonProps{.etiket = "+ Seçenek ekle",
                                              .onPress = [sayfala, i] { sayfala([&](Sayfa& x) { x = Sayfa{.acik = true, .hedef = i}; }); },
                                              .tur = kit::ButonTur::sessiz, .kucuk = true}));
    }
    araclar.cocukEkle(bilesen(kit::Buton, kit::ButonProps{.etiket = "Sil",
                                                          .onPress = [duzenle, i] { duzenle([&](Bilesenler& y) { y.erase(y.begin() + static_cast<long>(i)); }); },
                                                          .tur = kit::ButonTur::sessiz, .kucuk = true}));
    liste.cocukEkle(div(cls("kombo-bileseni"),
                        style(kit::Stil().ek("border", kit::kenarlik(r.kenar)).ek("border-radius", 8).ek("padding", 10)
                                  .ek("display", "flex").ek("flex-direction", "column").ek("gap", 6).ek("min-width", "0")),
                        std::move(govde), std::move(araclar)));
  }
  const bool grupVar = std::any_of(b.begin(), b.end(), [](const BilesenGirdisi& g) { return g.tur == BilesenTuru::grup; });
  liste.cocukEkle(div(style(kit::Stil().ek("display", "flex").ek("gap", 8).ek("flex-wrap", "wrap")),
                      bilesen(kit::Buton, kit::ButonProps{.etiket = "Ekle",
                                                          .onPress = [sayfala] { sayfala([](Sayfa& x) { x = Sayfa{.acik = true}; }); },
                                                          .tur = kit::ButonTur::ikincil, .kucuk = true}),
                      grupVar ? bilesen(kit::Buton, kit::ButonProps{.etiket = s.acikGruplar.empty() ? "Tümünü genişlet" : "Tümünü daralt",
                                                                    .onPress = [sayfala, n = b.size()] {
                                                                      sayfala([&](Sayfa& x) {
                                                                        if (!x.acikGruplar.empty()) x.acikGruplar.clear();
                                                                        else for (size_t k = 0; k < n; ++k) x.acikGruplar.insert(k);
                                                                      });
                                                                    },
                                                                    .tur = kit::ButonTur::sessiz, .kucuk = true})
                              : bos()));

  if (!s.acik) return liste;

  // ---- the add sheet ----
  std::vector<EkleAdayi> adaylar = ekleAdaylari(p.kayitlar, b);
  if (s.hedef) adaylar.erase(std::remove_if(adaylar.begin(), adaylar.end(), [](const EkleAdayi& x) { return x.grup; }), adaylar.end());
  const std::string aranan = base::trKucuk(base::kirp(s.arama));
  Node satirlar = div(cls("kombo-ekle-listesi"), style(kit::Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 4)));
  std::vector<EkleAdayi> secilen;
  int gorunen = 0;
  for (const auto& x : adaylar) {
    if (s.secili.count(x.id)) secilen.push_back(x);
    if (!aranan.empty() && base::trKucuk(x.ad).find(aranan) == std::string::npos &&
        base::trKucuk(x.sku).find(aranan) == std::string::npos)
      continue;
    ++gorunen;
    const std::string xid = x.id;
    satirlar.cocukEkle(div(
        cls("kombo-ekle-adayi"),
        style(kit::Stil().ek("display", "flex").ek("gap", 8).ek("align-items", "center").ek("padding", "4px 0")),
        bilesen(kkit::KOnayKutusu, kkit::KOnayKutusuProps{.isaretli = s.secili.count(xid) > 0,
                                                          .onDegis = [sayfala, xid](bool v) {
                                                            sayfala([&](Sayfa& y) {
                                                              if (v) y.secili.insert(xid);
                                                              else y.secili.erase(xid);
                                                            });
                                                          },
                                                          .etiket = x.ad}),
        span(style(kit::Stil().ek("flex", "1").ek("min-width", 0).ek("overflow-wrap", "anywhere")), x.ad),
        span(style(kit::Stil().ek("color", r.metinSoluk).ek("font-size", 13)), x.sku),
        bilesen(kit::Rozet, kit::RozetProps{.metin = x.grup ? "Seçimli ürün" : "Ürün", .ton = x.grup ? kit::RozetTon::mavi : kit::RozetTon::notr})));
  }
  if (gorunen == 0) satirlar.cocukEkle(Ipucu(r, "Eşleşen kayıt yok."));
  const size_t n = secilen.size();
  auto ekle = [duzenle, secilen, hedef = s.hedef, sayfala] {
    duzenle([&](Bilesenler& y) {
      if (hedef && *hedef < y.size()) {
        auto& sec = y[*hedef].secimler;
        sec.erase(std::remove_if(sec.begin(), sec.end(), [](const ComboSecimGirdisi& z) { return z.productId.empty(); }), sec.end());
        for (const auto& a : secilen) sec.push_back({std::nullopt, a.id, "", false});
      } else {
        adaylariEkle(y, secilen);
      }
    });
    sayfala([](Sayfa& x) { x = Sayfa{.acikGruplar = x.acikGruplar}; });
  };
  const std::string etiket = !s.hedef && n >= 2 ? "Ayrı satırlar olarak ekle (" + std::to_string(n) + ")"
                                                : "Seçilenleri ekle (" + std::to_string(n) + ")";
  Node sheet = bilesen(
      kit::ModalSheet,
      kit::ModalSheetProps{.baslik = "Ürün veya grup ekle",
                           .genis = true,
                           .onKapat = [sayfala] { sayfala([](Sayfa& x) { x = Sayfa{.acikGruplar = x.acikGruplar}; }); },
                           .altAksiyon = bilesen(kit::Buton, kit::ButonProps{.etiket = etiket, .onPress = ekle,
                                                                             .tamGenislik = true, .disabled = n == 0}),
                           .cocuk = parca(bilesen(kit::Input, kit::InputProps{.deger = s.arama,
                                                                              .onDegisim = [sayfala](const std::string& v) {
                                                                                sayfala([&](Sayfa& x) { x.arama = v; });
                                                                              },
                                                                              .placeholder = "Ada veya SKU'ya göre ara",
                                                                              .ad = "kombo-ara",
                                                                              .autoFocus = true}),
                                          std::move(satirlar))});
  return parca(std::move(liste), std::move(sheet));
}

}  // namespace tabvela::screens::katalog
