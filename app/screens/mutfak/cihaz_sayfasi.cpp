// "/ayarlar" ("Cihaz & Yazıcı"): what belongs to the device in hand — the
// pre-bill's test print through this computer's print dialog, the kitchen
// display's station and the POS setting in force.
#include "app/base/surum.h"
#include "app/base/tarih.h"
#include "app/data/kanca/isletme.h"
#include "app/screens/mutfak/onhesap_dugmesi.h"
#include "app/data/mutfak/kds.h"
#include "app/data/mutfak/merkez_yonlendirme.h"
#include "app/data/okuma/uretim_merkezi_kancasi.h"
#include "app/data/yapilandirma/sunucu_islemleri.h"
#include "app/screens/ayarlar/posayari_degistir.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/eleman.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/kart.h"
#include "app/ui/kit/sayfa_basligi.h"
#include "app/ui/onay.h"
#include "app/ui/tema/tema.h"

namespace tabvela::screens::mutfak {
namespace {

using namespace ui;
namespace m = data::mutfak;

// The test print: two coffees, a cheesecake and a complimentary water.
m::FisGirdisi testFisi(const std::string& isletme) {
  m::FisGirdisi g;
  g.isletme = isletme.empty() ? "İşletme" : isletme;
  g.masa = "TEST";
  g.kisiSayisi = 2;
  g.kalemler = {{"Türk Kahvesi", 2, 9000}, {"Cheesecake", 1, 9000}, {"Su", 1, 0, true}};
  g.net = 18000;
  g.tarih = base::tarihSaatTam(base::simdiUtcMetin());
  return g;
}

struct SecenekProps {
  std::string etiket, aciklama;
  bool secili = false;
  std::function<void()> onSec;
};
Node Secenek(Ctx& c, const SecenekProps& p) {
  const auto& r = tema::useRenkler(c);
  auto sec = p.onSec;
  return button(type("button"), cls("cihaz-secenek"), attr("aria-pressed", p.secili ? "true" : "false"),
                onClick([sec] { sec(); }),
                style("display:block;width:100%;text-align:left;font:inherit;cursor:pointer;padding:10px 12px;"
                      "margin-top:8px;border-radius:10px;background:" +
                      std::string(p.secili ? r.maviZemin : r.yuzey2) + ";color:" + std::string(r.metin) +
                      ";border:" + (p.secili ? "2px solid " + std::string(r.mavi) : "1px solid " + std::string(r.kenar))),
                div(style("font-weight:600"), (p.secili ? "✓ " : "") + p.etiket),
                div(style("font-size:13px;color:" + std::string(r.metinSoluk)), p.aciklama));
}

Node Bolum(Ctx& c, const std::string& baslik, Node icerik) {
  const auto& r = tema::useRenkler(c);
  return div(style("margin-bottom:16px"),
             bilesen(kit::Kart, kit::KartProps{.cocuk = parca(h2(style("font-size:17px;margin:0 0 6px;color:" +
                                                                       std::string(r.metin)),
                                                                   baslik),
                                                                std::move(icerik))}));
}

Node CihazSayfasi(Ctx& c) {
  const auto& r = tema::useRenkler(c);
  const auto& isletme = data::useAktifIsletme(c);
  const auto merkezler = data::useUretimMerkezleri(c);
  const auto istasyon = m::useKdsIstasyon(c);
  const auto posAcik = c.useState(false);
  // The name of the POS setting this device runs with.
  const auto posAdi = c.useState(std::string());
  const std::string isletmeId = isletme.isletmeId.value_or("");
  c.useEffect(
      [posAdi, isletmeId] {
        if (isletmeId.empty()) return;
        const auto liste = data::yapilandirmaListesi(isletmeId);
        data::aktifYapilandirmaId(isletmeId).sonra([posAdi, liste](const Soz<std::optional<std::string>>& g) {
          liste.sonra([posAdi, g](const Soz<std::vector<data::YapilandirmaOzeti>>& l) {
            if (l.hataliMi()) return;
            const std::optional<std::string> id = g.hataliMi() ? std::nullopt : g.deger();
            for (const auto& p : l.deger())
              if (id ? p.id == *id : p.varsayilan) posAdi.set(p.ad);
          });
        });
      },
      isletmeId);
  const auto* secili = m::merkeziCoz(istasyon.istasyon, merkezler.merkezler, merkezler.kurallar);
  const std::string soluk = "font-size:13px;color:" + std::string(r.metinSoluk);

  std::vector<Node> istasyonlar;
  const auto ayarla = istasyon.ayarla;
  istasyonlar.push_back(bilesen(Secenek, SecenekProps{"Tümü", "Tek tablet bütün kalemlere bakıyor", !secili,
                                                      [ayarla] { ayarla(m::TUM_MERKEZLER); }}));
  for (const auto& mk : merkezler.merkezler) {
    const std::string id = mk.id;
    istasyonlar.push_back(bilesen(
        Secenek, SecenekProps{mk.ad, mk.tumKalemler ? "Tüm kalemler bu merkeze düşer" : "Yalnız " + mk.ad + " kalemleri",
                              secili && secili->id == id, [ayarla, id] { ayarla(id); }}));
  }
  const std::string ad = isletme.isletmeAd;
  return main_(
      cls("cihaz-sayfasi"), attr("data-ekran", "cihaz-sayfasi"),
      style("padding:16px;max-width:760px;margin:0 auto;box-sizing:border-box;color:" + std::string(r.metin)),
      bilesen(kit::SayfaBasligi,
              kit::SayfaBasligiProps{.baslik = "Cihaz & Yazıcı",
                                     .alt = "Bu cihaza ait ayarlar — Online siparişler dışındakiler işletmenin "
                                            "tamamını etkilemez."}),
      Bolum(c, "Ön hesap yazıcısı",
            parca(div(style(soluk), "Ön hesap, bu bilgisayarın yazdırma penceresine gider — oradan fiş yazıcını seç. "
                                    "Yazıcı ayarı işletmede değil, bu cihazda tutulur."),
                  div(style("font-size:13px;font-weight:600;margin:8px 0;color:" + std::string(r.turuncuDolgu)),
                      "Ön hesap MALİ FİŞ DEĞİLDİR. Mali fiş, hesap kapanışında ÖKC cihazından kesilir."),
                  bilesen(OnHesapDugmesi, OnHesapDugmesiProps{.girdi = [ad] { return testFisi(ad); },
                                                               .etiket = "Test fişi yazdır",
                                                               .onYazdirildi = [] { uyar("Test fişi gönderildi.", ""); }}))),
      Bolum(c, "Mutfak ekranı",
            parca(div(style(soluk), "Bu cihaz hangi üretim merkezinin siparişlerini göstersin? Merkezler Donanım › "
                                    "Üretim Merkezleri'nden tanımlanır."),
                  parca(std::move(istasyonlar)))),
      Bolum(c, "POS ayarı",
            parca(div(style("display:flex;gap:8px;align-items:baseline;margin-bottom:8px"), span(style(soluk), "Geçerli"),
                      strong(posAdi->empty() ? std::string("—") : *posAdi)),
                  bilesen(kit::Buton, kit::ButonProps{.etiket = "Değiştir",
                                                      .onPress = [posAcik] { posAcik.set(true); },
                                                      .tur = kit::ButonTur::ikincil}),
                  *posAcik ? bilesen(ayarlar::PosAyariDegistir,
                                     ayarlar::PosAyariDegistirProps{.onKapat = [posAcik] { posAcik.set(false); }})
                           : bos())),
      div(style(soluk + ";text-align:center"), std::string("Sürüm ") + tabvela::SURUM));
}

}  // namespace
}  // namespace tabvela::screens::mutfak

TABVELA_EKRAN("ayarlar", tabvela::screens::mutfak::CihazSayfasi);
