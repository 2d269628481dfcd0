#include "app/screens/adisyon/kombo_sayfasi.h"

#include <algorithm>

#include "app/base/para.h"
#include "app/screens/adisyon/urun_sayfalari.h"
#include "app/ui/eleman.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/modal_sheet.h"
#include "app/ui/kit/stil.h"
#include "app/ui/tema/tema.h"
#include "app/ui/zaman_kancalari.h"

namespace tabvela::screens::adisyon {

using namespace ui;
using kit::Stil;

ComboSecimi oncekiSecim(const std::vector<ComboSlotu>& slotlar, const std::vector<MevcutParca>& parcalar) {
  ComboSecimi o(slotlar.size());
  std::vector<bool> kullanildi(parcalar.size(), false);
  for (size_t i = 0; i < slotlar.size(); ++i) {
    for (size_t j = 0; j < parcalar.size() && !o[i].secenekId; ++j) {
      if (kullanildi[j] || !parcalar[j].urunId) continue;
      for (const auto& sc : slotlar[i].secenekler) {
        if (sc.urunId != *parcalar[j].urunId) continue;
        kullanildi[j] = true;
        o[i].secenekId = sc.id;
        for (const auto& g : sc.zorunluGruplar)
          for (const auto& se : g.secenekler)
            for (const auto& ks : parcalar[j].secimler)
              if (ks.grup == g.ad && ks.secenek == se.ad) o[i].secenekler[g.id].push_back(se.id);
        break;
      }
    }
  }
  return o;
}

namespace {

struct Durum {
  ComboSecimi secim;
  int secimSayisi = 0;     // picks so far (clearings not counted)
  bool sonSecim = false;   // the last change was a pick
  bool operator==(const Durum&) const = default;
};

const ComboSecenegi* secenek(const ComboSlotu& s, const std::optional<std::string>& id) {
  if (!id) return nullptr;
  for (const auto& c : s.secenekler)
    if (c.id == *id) return &c;
  return nullptr;
}

}  // namespace

Node KomboSayfasi(Ctx& c, const KomboSayfasiProps& p) {
  const auto& r = tema::useRenkler(c);
  auto d = c.useState<Durum>([&] { return Durum{p.onceki.value_or(comboIlkSecim(p.slotlar)), 0, false}; });
  auto& eklendi = c.useRef<bool>(false);
  const auto slotlar = p.slotlar;
  const auto eksik = comboEksigi(slotlar, d->secim);
  auto onEkle = p.onEkle;
  auto* eklendiP = &eklendi.current;
  auto ekle = [onEkle, eklendiP, d] {
    if (*eklendiP) return;
    *eklendiP = true;
    if (onEkle) onEkle(d->secim);
  };
  useTimeout(
      c, COMBO_OTOMATIK_EKLEME_MS,
      [ekle, eklendiP, d, slotlar] {
        if (comboKendiliginden(d->sonSecim, !comboEksigi(slotlar, d->secim), *eklendiP)) ekle();
      },
      d->secimSayisi);

  auto degis = [d](size_t i, SlotSecimi yeni, bool secim) {
    d.guncelle([&](Durum x) {
      if (x.secim.size() <= i) x.secim.resize(i + 1);
      x.secim[i] = std::move(yeni);
      x.sonSecim = secim;
      if (secim) ++x.secimSayisi;
      return x;
    });
  };

  Node slotNodlari = div(cls("kombo-slotlar"), style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 16)
                                                       .ek("flex", "1").ek("min-width", 0)));
  Node onizleme = div(cls("kombo-onizleme"), style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 4)
                                                     .ek("padding", 12).ek("border", kit::kenarlik(r.kenar))
                                                     .ek("border-radius", tema::Yaricap.md).ek("background", r.yuzey)));
  for (size_t i = 0; i < slotlar.size(); ++i) {
    const ComboSlotu& s = slotlar[i];
    const SlotSecimi si = i < d->secim.size() ? d->secim[i] : SlotSecimi{};
    const std::string etiket = slotEtiketi(s);
    const bool sabit = etiket == "menüye dahil";
    Node kutu = div(cls("kombo-slot"), attr("data-slot", s.id),
                    style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 8)),
                    div(style(Stil().ek("display", "flex").ek("gap", 8).ek("align-items", "baseline")),
                        strong(s.ad), span(style(Stil().ek("font-size", 13).ek("color", r.metinAcik)), etiket)));
    Node cipler = div(style(Stil().ek("display", "flex").ek("flex-wrap", "wrap").ek("gap", 8)));
    for (const auto& sc : s.secenekler) {
      std::string ad = sc.urunAd;
      if (sc.fiyatFarki > 0) ad += " +" + base::formatKurus(sc.fiyatFarki, {.kurussuz = true});
      if (sc.bitti) ad += " · BİTTİ";
      const bool secili = si.secenekId == sc.id;
      const std::string sid = sc.id;
      cipler.cocukEkle(sayfaCipi(ad, secili, sc.bitti, sabit ? ui::Islev<void()>() : [degis, s, si, i, sid] {
        SlotSecimi yeni = slotSec(s, si, sid);
        degis(i, yeni, yeni.secenekId.has_value());
      }, sc.id));
    }
    kutu.cocukEkle(std::move(cipler));
    // The chosen product's required option groups.
    if (const ComboSecenegi* sc = secenek(s, si.secenekId)) {
      for (const auto& g : sc->zorunluGruplar) {
        Node gc = div(style(Stil().ek("display", "flex").ek("flex-wrap", "wrap").ek("gap", 8).ek("align-items", "center")),
                      span(style(Stil().ek("font-size", 13).ek("color", r.metinAcik)), g.ad + " · " + gerekceMetni(g.sinir)));
        const auto it = si.secenekler.find(g.id);
        const std::vector<std::string> gs = it == si.secenekler.end() ? std::vector<std::string>{} : it->second;
        for (const auto& o : g.secenekler) {
          const bool secili = std::find(gs.begin(), gs.end(), o.id) != gs.end();
          const std::string oid = o.id;
          gc.cocukEkle(sayfaCipi(o.ad, secili, false, [degis, si, i, g, oid, gs] {
            SlotSecimi yeni = si;
            yeni.secenekler[g.id] = secimDegistir(g.sinir, gs, oid);
            const bool secim = !yeni.secenekler[g.id].empty();
            degis(i, yeni, secim);
          }, o.id));
        }
        kutu.cocukEkle(std::move(gc).anahtar(g.id));
      }
      std::string satir = secimOzeti(s.ad, sc->urunAd);
      if (sc->fiyatFarki > 0) satir += " +" + base::formatKurus(sc->fiyatFarki, {.kurussuz = true});
      onizleme.cocukEkle(div(style(Stil().ek("font-size", 14)), satir).anahtar("o" + s.id));
      for (const auto& g : sc->zorunluGruplar) {
        const auto it = si.secenekler.find(g.id);
        if (it == si.secenekler.end()) continue;
        for (const auto& o : g.secenekler)
          if (std::find(it->second.begin(), it->second.end(), o.id) != it->second.end())
            onizleme.cocukEkle(div(style(Stil().ek("font-size", 13).ek("color", r.metinAcik).ek("white-space", "pre")),
                                   "  · " + o.ad));
      }
    }
    slotNodlari.cocukEkle(std::move(kutu).anahtar(s.id));
  }
  onizleme.cocukEkle(div(cls("kombo-toplam"), style(Stil().ek("display", "flex").ek("justify-content", "space-between")
                                                       .ek("font-weight", "700").ek("margin-top", 6)),
                         span("Toplam"), span(base::formatKurus(comboFiyati(p.komboFiyat, slotlar, d->secim)))));
  Node alt = div(style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 6)));
  if (eksik) alt.cocukEkle(span(cls("kombo-eksik"), style(Stil().ek("color", r.kirmiziYazi).ek("font-size", 13)), *eksik));
  alt.cocukEkle(bilesen(kit::Buton, {.etiket = p.dugme, .onPress = ekle, .tur = kit::ButonTur::birincil, .buyuk = true,
                                     .tamGenislik = true, .disabled = eksik.has_value() || eklendi.current}));
  auto kapat = p.onKapat;
  auto duzen = sayfaDuzeni(r, p.genis,
                           div(cls("kombo-sayfasi"), attr("data-sayfa", "kombo"),
                               style(Stil().ek("display", "flex").ek("flex-wrap", "wrap").ek("gap", 16).ek("color", r.metin)),
                               std::move(slotNodlari),
                               div(style(Stil().ek("flex", "0 1 320px").ek("min-width", 0)), std::move(onizleme))),
                           std::move(alt));
  return bilesen(kit::ModalSheet, {.baslik = p.komboAd,
                                   .onKapat = [kapat] { if (kapat) kapat(); },
                                   .altAksiyon = std::move(duzen.alt),
                                   .tamEkran = true,
                                   .cocuk = std::move(duzen.govde)});
}

}  // namespace tabvela::screens::adisyon
