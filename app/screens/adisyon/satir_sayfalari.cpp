#include "app/screens/adisyon/satir_sayfalari.h"

#include <algorithm>
#include <map>

#include "app/base/metin.h"
#include "app/base/para.h"
#include "app/data/adisyon/indirim.h"
#include "app/screens/adisyon/eylem_sayfasi.h"
#include "app/screens/adisyon/urun_sayfalari.h"
#include "app/ui/eleman.h"
#include "app/ui/kit/alan.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/modal_sheet.h"
#include "app/ui/kit/stil.h"
#include "app/ui/tema/tema.h"

namespace tabvela::screens::adisyon {

using namespace ui;
using kit::Stil;

namespace {

// A choice of a list, marked when chosen.
Node secenekSatiri(const tema::Renkler& r, const std::string& etiket, const std::string& alt, bool secili,
                   ui::Islev<void()> bas, const std::string& anahtar) {
  return sayfaSatiri(r, {.sinif = "sayfa-secenegi", .veriAdi = "data-secenek", .veri = anahtar, .etiket = etiket,
                         .alt = alt, .secimli = true, .secili = secili, .onPress = std::move(bas)})
      .anahtar(anahtar);
}

Node liste(std::vector<Node> cocuklar) {
  Node n = div(style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 6)));
  for (auto& c : cocuklar) n.cocukEkle(std::move(c));
  return n;
}

Node soluk(const tema::Renkler& r, const std::string& metin) {
  return ui::p(style(Stil().ek("margin", 0).ek("font-size", 13).ek("color", r.metinAcik)), metin);
}

}  // namespace

// ---- cancel reason ---------------------------------------------------------

Node SebepSayfasi(Ctx& c, const SebepSayfasiProps& p) {
  const auto& r = tema::useRenkler(c);
  auto secili = c.useState(std::string());
  std::vector<Node> satirlar;
  const IptalSebebi* secilen = nullptr;
  for (const auto& s : p.sebepler) {
    if (s.id == *secili) secilen = &s;
    const std::string id = s.id;
    satirlar.push_back(secenekSatiri(r, s.ad, s.stokGeriVer ? "Ürün stoğa geri döner" : "Fire — stoğa dönmez",
                                     s.id == *secili, [secili, id] { secili.set(id); }, s.id));
  }
  Node govde = div(cls("sebep-sayfasi"), attr("data-sayfa", "iptal-sebebi"),
                   style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 12).ek("color", r.metin)));
  if (p.sebepler.empty())
    govde.cocukEkle(soluk(r, "Tanımlı iptal sebebi yok. Ödeme › İptal & İade Sebepleri'nden en az bir sebep ekle."));
  else
    govde.cocukEkle(liste(std::move(satirlar)));
  auto onayla = p.onOnayla;
  std::optional<IptalSebebi> secim = secilen ? std::optional<IptalSebebi>(*secilen) : std::nullopt;
  auto kapat = p.onKapat;
  return bilesen(kit::ModalSheet,
                 {.baslik = p.baslik,
                  .onKapat = [kapat] { if (kapat) kapat(); },
                  .altAksiyon = bilesen(kit::Buton, {.etiket = "Onayla",
                                                     .onPress = [onayla, secim] { if (secim && onayla) onayla(*secim); },
                                                     .tur = kit::ButonTur::tehlike, .buyuk = true, .tamGenislik = true,
                                                     .disabled = !secim}),
                  .cocuk = std::move(govde)});
}

// ---- complimentary reason --------------------------------------------------

Node serbestSebepAlani(const std::string& etiket, Durum<std::string> metin) {
  return bilesen(kit::Alan, {.etiket = etiket,
                             .dolu = !metin->empty(),
                             .cocuk = bilesen(kit::Input, {.deger = *metin,
                                                           .onDegisim = [metin](const std::string& s) { metin.set(s); },
                                                           .enUzun = 120,
                                                           .autoFocus = true,
                                                           .erisimEtiketi = etiket})});
}

const std::vector<std::string>& ikramSebepleri() {
  static const std::vector<std::string> v = {"Ev ikramı", "Müşteri şikayeti", "Yanlış giriş", "Stok yok", "Başka sebep"};
  return v;
}

Node IkramSayfasi(Ctx& c, const IkramSayfasiProps& p) {
  const auto& r = tema::useRenkler(c);
  auto secili = c.useState(std::string());
  auto serbest = c.useState(std::string());
  const bool baska = *secili == "Başka sebep";
  const std::string sebep = baska ? std::string(base::kirp(*serbest)) : *secili;
  std::vector<Node> satirlar;
  for (const auto& s : ikramSebepleri())
    satirlar.push_back(secenekSatiri(r, s, "", s == *secili, [secili, s] { secili.set(s); }, s));
  Node govde = div(cls("ikram-sayfasi"), attr("data-sayfa", "ikram"),
                   style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 12).ek("color", r.metin)),
                   liste(std::move(satirlar)));
  if (baska) govde.cocukEkle(serbestSebepAlani("Serbest yaz", serbest));
  auto ikram = p.onIkram;
  auto kapat = p.onKapat;
  return bilesen(kit::ModalSheet,
                 {.baslik = p.baslik,
                  .alt = p.urunAd,
                  .onKapat = [kapat] { if (kapat) kapat(); },
                  .altAksiyon = bilesen(kit::Buton, {.etiket = p.dugme,
                                                     .onPress = [ikram, sebep] { if (!sebep.empty() && ikram) ikram(sebep); },
                                                     .tur = kit::ButonTur::birincil, .buyuk = true, .tamGenislik = true,
                                                     .disabled = sebep.empty()}),
                  .cocuk = std::move(govde)});
}

// ---- defined discounts -----------------------------------------------------

std::string indirimEtiketi(const std::string& tip, int64_t deger) {
  if (tip == "yuzde") return "%" + std::to_string(deger);
  return base::formatKurus(deger, {.kurussuz = true});
}

Node IndirimSayfasi(Ctx& c, const IndirimSayfasiProps& p) {
  const auto& r = tema::useRenkler(c);
  std::map<std::string, std::vector<const IndirimSecenegi*>> gruplar;
  std::vector<std::string> basliklar;
  for (const auto& d : p.indirimler) {
    const std::string g(base::kirp(d.grup));
    if (!gruplar.count(g)) basliklar.push_back(g);
    gruplar[g].push_back(&d);
  }
  std::sort(basliklar.begin(), basliklar.end(), [](const std::string& a, const std::string& b) {
    if (a.empty() != b.empty()) return a.empty();
    return base::trKarsilastir(a, b) < 0;
  });
  Node govde = div(cls("indirim-sayfasi"), attr("data-sayfa", "indirim"),
                   style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 12).ek("color", r.metin)));
  auto sec = p.onSec;
  for (const auto& g : basliklar) {
    std::vector<Node> satirlar;
    for (const auto* d : gruplar[g]) {
      const IndirimSecenegi kopya = *d;
      satirlar.push_back(secenekSatiri(r, d->ad, indirimEtiketi(d->tip, d->deger) + (d->uygulandi ? " · uygulandı" : ""),
                                       d->uygulandi, [sec, kopya] { if (sec) sec(kopya); }, d->id));
    }
    Node bolum = div(style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 6)));
    if (!g.empty())
      bolum.cocukEkle(div(style(Stil().ek("font-size", 13).ek("font-weight", "700").ek("color", r.metinAcik)), g));
    bolum.cocukEkle(liste(std::move(satirlar)));
    govde.cocukEkle(std::move(bolum).anahtar("g:" + g));
  }
  Node alt = ui::bos();
  if (!p.kaldirEtiketi.empty())
    alt = bilesen(kit::Buton, {.etiket = p.kaldirEtiketi, .onPress = p.onKaldir, .tur = kit::ButonTur::ikincil,
                               .tamGenislik = true});
  auto kapat = p.onKapat;
  return bilesen(kit::ModalSheet, {.baslik = p.baslik,
                                   .alt = p.alt,
                                   .onKapat = [kapat] { if (kapat) kapat(); },
                                   .altAksiyon = std::move(alt),
                                   .cocuk = std::move(govde)});
}

// ---- a value typed at sale -------------------------------------------------

OzelDeger ozelDeger(const std::string& tip, const std::string& metin, int64_t taban, std::optional<int64_t> tavan) {
  int64_t deger = 0;
  if (tip == "yuzde") {
    const std::string k(base::kirp(metin));
    const bool rakam = !k.empty() && k.size() <= 3 && std::all_of(k.begin(), k.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
    deger = rakam ? std::stoll(k) : 0;
    if (deger < 1 || deger > 100) return {std::nullopt, std::string("1–100 arası bir oran gir.")};
  } else {
    deger = base::paraGecerli(metin) ? base::parseTLtoKurus(metin) : 0;
    if (deger <= 0) return {std::nullopt, std::string("0'dan büyük bir tutar gir.")};
  }
  if (data::adisyon::tavaniAsar(taban, tip, deger, tavan))
    return {std::nullopt, "Yetki tavanını aşıyor (en çok %" + std::to_string(data::adisyon::iskontoTavani(tavan)) +
                              "). Yöneticiye danış."};
  return {deger, std::nullopt};
}

Node OzelIndirimSayfasi(Ctx& c, const OzelIndirimSayfasiProps& p) {
  const auto& r = tema::useRenkler(c);
  const bool yuzde = p.indirim.tip == "yuzde";
  auto metin = c.useState<std::string>([&] {
    if (p.indirim.deger <= 0) return std::string();
    return yuzde ? std::to_string(p.indirim.deger) : base::kurusToInput(p.indirim.deger);
  });
  const OzelDeger d = ozelDeger(p.indirim.tip, *metin, p.taban, p.tavan);
  std::string etiket = "İndirimi uygula";
  if (d.deger) etiket += " · " + (yuzde ? "%" + std::to_string(*d.deger) : base::formatKurus(*d.deger));
  Node alan = yuzde ? bilesen(kit::Input, {.deger = *metin,
                                           .onDegisim = [metin](const std::string& s) {
                                             std::string k;
                                             for (char ch : s)
                                               if (ch >= '0' && ch <= '9' && k.size() < 3) k += ch;
                                             metin.set(k);
                                           },
                                           .placeholder = "10",
                                           .klavye = "numeric",
                                           .autoFocus = true,
                                           .erisimEtiketi = "İndirim oranı"})
                    : bilesen(kit::TutarInput, {.deger = *metin,
                                                .onDegisim = [metin](const std::string& s) { metin.set(s); },
                                                .autoFocus = true});
  Node govde = div(cls("ozel-indirim-sayfasi"), attr("data-sayfa", "ozel-indirim"),
                   style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 12).ek("color", r.metin)),
                   bilesen(kit::Alan, {.etiket = yuzde ? "İndirim oranı · %" : "İndirim tutarı · ₺",
                                       .eksik = !metin->empty() && d.hata.has_value(),
                                       .hata = metin->empty() ? std::string() : d.hata.value_or(""),
                                       .dolu = !metin->empty(),
                                       .cocuk = std::move(alan)}));
  auto uygula = p.onUygula;
  auto kapat = p.onKapat;
  const auto deger = d.deger;
  return bilesen(kit::ModalSheet,
                 {.baslik = p.indirim.ad,
                  .alt = "Bu indirimin değeri satış anında girilir.",
                  .onKapat = [kapat] { if (kapat) kapat(); },
                  .altAksiyon = bilesen(kit::Buton, {.etiket = etiket,
                                                     .onPress = [uygula, deger] { if (deger && uygula) uygula(*deger); },
                                                     .tur = kit::ButonTur::birincil, .buyuk = true, .tamGenislik = true,
                                                     .disabled = !deger}),
                  .cocuk = std::move(govde)});
}

// ---- seat or course --------------------------------------------------------

Node NumaraSayfasi(Ctx& c, const NumaraSayfasiProps& p) {
  const auto& r = tema::useRenkler(c);
  auto sec = p.onSec;
  Node cipler = div(cls("numara-secimi"), style(Stil().ek("display", "flex").ek("flex-wrap", "wrap").ek("gap", 8)));
  cipler.cocukEkle(sayfaCipi(p.bosEtiket, p.seciliBos, false, [sec] { if (sec) sec(std::nullopt); }, "bos"));
  for (const int64_t n : p.numaralar)
    cipler.cocukEkle(sayfaCipi(p.etiket ? p.etiket(n) : std::to_string(n), p.secili == n, false,
                               [sec, n] { if (sec) sec(n); }, std::to_string(n)));
  if (p.artiVar) {
    const int64_t yeni = p.numaralar.empty() ? 1 : p.numaralar.back() + 1;
    cipler.cocukEkle(sayfaCipi("+", false, false, [sec, yeni] { if (sec) sec(yeni); }, "arti"));
  }
  Node govde = div(cls("numara-sayfasi"), attr("data-sayfa", "numara"),
                   style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 12).ek("color", r.metin)),
                   std::move(cipler));
  if (!p.not_.empty()) govde.cocukEkle(soluk(r, p.not_));
  auto kapat = p.onKapat;
  return bilesen(kit::ModalSheet,
                 {.baslik = p.baslik, .alt = p.alt, .onKapat = [kapat] { if (kapat) kapat(); }, .cocuk = std::move(govde)});
}

}  // namespace tabvela::screens::adisyon
