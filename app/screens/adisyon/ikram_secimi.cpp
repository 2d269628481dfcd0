#include "app/screens/adisyon/ikram_secimi.h"

#include <map>

#include "app/base/metin.h"
#include "app/base/para.h"
#include "app/screens/adisyon/eylem_sayfasi.h"
#include "app/screens/adisyon/satir_sayfalari.h"
#include "app/screens/adisyon/satis_siniri.h"
#include "app/screens/adisyon/urun_sayfalari.h"
#include "app/ui/eleman.h"
#include "app/ui/kit/alan.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/modal_sheet.h"
#include "app/ui/kit/sayi_adimi.h"
#include "app/ui/kit/stil.h"
#include "app/ui/tema/tema.h"

namespace tabvela::screens::adisyon {

using namespace ui;
using kit::Stil;

const std::vector<std::string>& ikramSecimSebepleri() {
  static const std::vector<std::string> v = {"İşletme ikramı", "Müşteri memnuniyeti", "Tanıtım / tadım",
                                             "Personel · eğitim", "Diğer…"};
  return v;
}

namespace {

Node metin(const tema::Renkler& r, const std::string& m, std::string_view renk = {}) {
  return ui::p(style(Stil().ek("margin", 0).ek("font-size", 13).ek("color", renk.empty() ? r.metinAcik : renk)), m);
}

}  // namespace

Node IkramSecimSayfasi(Ctx& c, const IkramSecimSayfasiProps& p) {
  const auto& r = tema::useRenkler(c);
  auto adetler = c.useState(std::map<std::string, int64_t>());
  auto sebep = c.useState(std::string());
  auto serbest = c.useState(std::string());

  std::vector<GorunumSatiri> verilecek;
  std::vector<std::string> zatenIkram;
  for (const auto& s : p.satirlar) {
    if (s.ikram) zatenIkram.push_back(s.ad);
    else verilecek.push_back(s);
  }
  const IkramSecimi secim = ikramSecimi(verilecek, *adetler);
  auto adedi = [&](const GorunumSatiri& s) {
    const auto it = adetler->find(s.anahtar);
    return s.tur == SatirTuru::Kombo || it == adetler->end() ? birimSayisi(s) : it->second;
  };
  auto ayarla = [adetler](const std::string& anahtar, int64_t n) {
    auto m = *adetler;
    m[anahtar] = n;
    adetler.set(std::move(m));
  };

  Node govde = div(cls("ikram-secimi"), attr("data-sayfa", "ikram-secimi"),
                   style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 12).ek("color", r.metin)));
  govde.cocukEkle(div(attr("data-bolum", "ikram-ozeti"), style(Stil().ek("display", "flex").ek("justify-content", "space-between")
                                                                     .ek("gap", 8).ek("font-weight", "600")),
                      span(style(Stil().ek("min-width", 0).ek("overflow-wrap", "anywhere")),
                           secim.satirSayisi ? secim.ozet + " ikram edilecek" : std::string("Hiçbir kalem seçilmedi")),
                      span(style(Stil().ek("white-space", "nowrap")), base::formatKurus(secim.tutar))));

  bool indirimli = false, gonderilmemisVar = false;
  Node liste = div(style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 8)));
  for (const auto& s : verilecek) {
    const int64_t tum = birimSayisi(s), n = adedi(s);
    if (n > 0) {
      indirimli = indirimli || s.iskonto > 0;
      gonderilmemisVar = gonderilmemisVar || gonderilmemis(s, p.kapili);
    }
    const std::string anahtar = s.anahtar;
    Node adim = div(style(Stil().ek("display", "flex").ek("align-items", "center").ek("gap", 6)));
    if (s.tur == SatirTuru::Kombo) {
      adim.cocukEkle(span(style(Stil().ek("color", r.metinAcik)), "1 / 1 · menü bölünmez"));
    } else {
      // A line of several units (not one line per unit) counts in its units.
      adim.cocukEkle(kit::sayiAdimi(
          r, {.deger = miktarMetni(n == tum ? s.adet : static_cast<double>(n) * s.adet / static_cast<double>(tum)) + " / " +
                       miktarMetni(s.adet),
              .simdiki = n, .enAz = 0, .enCok = tum,
              .onDegis = [ayarla, anahtar](int64_t v) { ayarla(anahtar, v); },
              .veriAdi = "data-ikram-adet", .veri = s.anahtar}));
    }
    Node satir = div(cls("ikram-secimi-satir"), attr("data-satir-ikram", s.anahtar),
                     style(Stil().ek("display", "flex").ek("flex-wrap", "wrap").ek("justify-content", "space-between")
                               .ek("align-items", "center").ek("gap", 8)),
                     span(style(Stil().ek("min-width", 0).ek("overflow-wrap", "anywhere").ek("flex", "1")), s.ad),
                     std::move(adim));
    liste.cocukEkle(std::move(satir).anahtar(s.anahtar));
    // One row of several units: the usual shares at a tap.
    if (verilecek.size() == 1 && s.tur != SatirTuru::Kombo && tum >= 4) {
      Node kisayol = div(cls("ikram-kisayollari"), style(Stil().ek("display", "flex").ek("flex-wrap", "wrap").ek("gap", 8)));
      const std::vector<std::pair<std::string, int64_t>> k = {{"1", 1}, {"2", 2}, {"3", 3}, {"Yarısı", tum / 2}, {"Tümü", tum}};
      for (const auto& [etiket, m] : k) {
        const int64_t deger = m;
        kisayol.cocukEkle(sayfaCipi(etiket, n == deger, false, [ayarla, anahtar, deger] { ayarla(anahtar, deger); },
                                    "k:" + etiket));
      }
      liste.cocukEkle(std::move(kisayol).anahtar("kisayollar"));
    }
  }
  govde.cocukEkle(std::move(liste));
  if (!zatenIkram.empty()) {
    std::string l;
    for (size_t i = 0; i < zatenIkram.size(); ++i) l += (i ? ", " : "") + zatenIkram[i];
    govde.cocukEkle(metin(r, "Seçimdeki " + l + " zaten ikramlı. İkramı kaldırmak için kalemin kendi sayfasını aç."));
  }
  if (indirimli)
    govde.cocukEkle(metin(r, "Seçilenlerde İNDİRİM var. İkram uygulanırsa indirim kalkar — bir satır ya ikramlıdır ya "
                             "indirimli.", r.sariYazi));
  if (gonderilmemisVar)
    govde.cocukEkle(metin(r, "Seçilenlerin bir kısmı mutfağa/bara GİTMEDİ. Ürün hiç verilmeyecekse doğru eylem ikram "
                             "değil, Kaldır.", r.sariYazi));

  // The reason.
  const bool diger = *sebep == "Diğer…";
  const std::string gerekce = diger ? std::string(base::kirp(*serbest)) : *sebep;
  Node sebepler = div(style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 6)));
  for (const auto& s : ikramSecimSebepleri())
    sebepler.cocukEkle(sayfaSatiri(r, {.sinif = "sayfa-secenegi", .veriAdi = "data-secenek", .veri = s, .etiket = s,
                                       .secimli = true, .secili = s == *sebep, .onPress = [sebep, s] { sebep.set(s); }})
                           .anahtar(s));
  govde.cocukEkle(div(style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 6)),
                      strong("İkram sebebi"),
                      metin(r, "İkram ciroya girmez, KDV'ye tabi değildir. Ürün stoktan düşer."), std::move(sebepler)));
  if (diger) govde.cocukEkle(serbestSebepAlani("Sebebi yaz", serbest));
  if (gerekce.empty()) govde.cocukEkle(metin(r, "Devam etmek için ikram sebebi seç."));
  auto iptal = p.onIptal;
  govde.cocukEkle(bilesen(kit::Buton, {.etiket = "Ürün hiç verilmedi mi? → İptal et",
                                       .onPress = [iptal] { if (iptal) iptal(); }, .tur = kit::ButonTur::sessiz}));

  std::string etiket = "İkram edilecek kalem yok";
  if (secim.satirSayisi == 1) etiket = secim.ozet + " ikram et · " + base::formatKurus(secim.tutar);
  else if (secim.satirSayisi > 1)
    etiket = std::to_string(secim.satirSayisi) + " kalem ikram et · " + base::formatKurus(secim.tutar);
  auto ikram = p.onIkram;
  auto kapat = p.onKapat;
  Node alt = div(style(Stil().ek("display", "flex").ek("gap", 8)),
                 div(style(Stil().ek("flex", "none")),
                     bilesen(kit::Buton, {.etiket = "Vazgeç", .onPress = [kapat] { if (kapat) kapat(); },
                                          .tur = kit::ButonTur::ikincil, .buyuk = true})),
                 bilesen(kit::Buton, {.etiket = etiket,
                                      .onPress = [ikram, secim, gerekce] {
                                        if (ikram && secim.satirSayisi && !gerekce.empty()) ikram(secim, gerekce);
                                      },
                                      .tur = kit::ButonTur::birincil, .buyuk = true, .tamGenislik = true,
                                      .disabled = secim.satirSayisi == 0 || gerekce.empty()}));
  return bilesen(kit::ModalSheet, {.baslik = "İkram",
                                   .onKapat = [kapat] { if (kapat) kapat(); },
                                   .altAksiyon = std::move(alt),
                                   .cocuk = std::move(govde)});
}

}  // namespace tabvela::screens::adisyon
