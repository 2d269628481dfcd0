// "/ayarlar" ("Cihaz & Yazıcı"): what belongs to the device in hand — the
// pre-bill's test print through this computer's print dialog, the kitchen
// display's station, the POS setting in force and the business-wide
// switches for online orders (QR ordering and the platforms' stores).
#include "app/base/surum.h"
#include "app/base/tarih.h"
#include "app/data/kanca/isletme.h"
#include "app/screens/mutfak/onhesap_dugmesi.h"
#include "app/data/mutfak/kds.h"
#include "app/data/mutfak/magaza_durumu.h"
#include "app/data/mutfak/qr_ayar.h"
#include "app/data/hub/hata.h"
#include "app/data/platform/okumalar.h"
#include "app/data/platform/platform_yazmalari.h"
#include "app/data/platform/platform_yazmalari.h"
#include "app/screens/baslangic/oturum.h"
#include "app/data/mutfak/merkez_yonlendirme.h"
#include "app/data/mutfak/uretim_merkezleri.h"
#include "app/data/yapilandirma/sunucu_islemleri.h"
#include "app/screens/ayarlar/posayari_degistir.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/eleman.h"
#include "app/ui/istek_kimligi.h"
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
  ui::Islev<void()> onSec;
  bool pasif = false;
};
Node Secenek(Ctx& c, const SecenekProps& p) {
  const auto& r = tema::useRenkler(c);
  auto sec = p.onSec;
  return button(type("button"), cls("cihaz-secenek"), attr("aria-pressed", p.secili ? "true" : "false"),
                bayrak("disabled", p.pasif), onClick([sec] { sec(); }),
                style(std::string(p.pasif ? "opacity:0.6;cursor:default;" : "cursor:pointer;") +
                      "display:block;width:100%;text-align:left;font:inherit;padding:10px 12px;"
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

// Business-wide: QR ordering and each platform connection's store. A QR
// change shows at once and goes back when the write fails.
struct OnlineSiparislerProps {
  std::string isletmeId;
  std::optional<std::string> userId;
};
Node OnlineSiparisler(Ctx& c, const OnlineSiparislerProps& p) {
  const auto& r = tema::useRenkler(c);
  const auto baglantilar = data::platform::usePlatformBaglantilari(c);
  const auto qr = c.useState<std::optional<bool>>(std::nullopt);
  // One id per store and command until it was queued: a retry is the same command.
  const auto istek = useIstekKimligi(c);
  c.useEffect(
      [qr, id = p.isletmeId] {
        if (id.empty()) return;
        m::getQrAyar(id).sonra([qr](const Soz<m::QrAyar>& s) {
          if (!s.hataliMi()) qr.set(s.deger().siparisAcik);
        });
      },
      p.isletmeId);
  if (baglantilar.data.empty() && !qr->has_value()) return bos();
  const std::string soluk = "font-size:13px;color:" + std::string(r.metinSoluk);
  std::vector<Node> govde;
  govde.push_back(div(style(soluk), "Kapatınca yeni sipariş gelmez; gelmiş siparişler izlenmeye devam eder. Bu ayar "
                                    "işletmenin tamamını etkiler, yalnız bu cihazı değil."));
  if (qr->has_value()) {
    auto qrSec = [qr, id = p.isletmeId](bool acik) {
      const std::optional<bool> onceki = *qr;
      if (onceki == acik) return;
      qr.set(acik);
      m::setQrAyar(id, {.siparisAcik = acik}).sonra([qr, onceki](const Soz<>& s) {
        if (!s.hataliMi()) return;
        qr.set(onceki);
        const std::string m = data::hub::kullaniciHatasi(s.hata());
        uyar(m.empty() ? "Kaydedilemedi." : m, "");
      });
    };
    govde.push_back(div(attr("data-online", "qr"), h3(style("font-size:15px;margin:12px 0 0"), "QR menü"),
                        bilesen(Secenek, SecenekProps{"Açık", "Masadan sipariş alınıyor", **qr, [qrSec] { qrSec(true); }}),
                        bilesen(Secenek, SecenekProps{"Kapalı", "QR yalnız menüyü gösterir", !**qr,
                                                      [qrSec] { qrSec(false); }})));
  }
  for (const auto& b : baglantilar.data) {
    const auto d = m::magazaDurumu(b);
    const std::string id = b.metin("id").value_or("");
    Node bolum = div(attr("data-online", id), h3(style("font-size:15px;margin:12px 0 0"), b.metin("ad").value_or("")));
    if (!d.durduruldu) {
      auto komut = [id, isletme = p.isletmeId, user = p.userId, istek](const char* tur) {
        const std::string anahtar = id + "/" + tur;
        data::platform::platformKomutYaz(
            {.businessId = isletme, .baglantiId = id, .tur = tur, .userId = user, .id = istek.id(anahtar)})
            .sonra([istek, anahtar](const Soz<>& s) {
              if (s.hataliMi()) return uyar("Kaydedilemedi", data::hub::kullaniciHatasi(s.hata()));
              istek.yenile(anahtar);
            });
      };
      bolum.cocukEkle(bilesen(Secenek, SecenekProps{"Açık", "Sipariş alınıyor", d.acik,
                                                    [komut, d] { if (!d.acik) komut("magaza_ac"); }, d.kilitli}));
      bolum.cocukEkle(bilesen(Secenek, SecenekProps{"Kapalı", "Yeni sipariş gelmez", !d.acik,
                                                    [komut, d] { if (d.acik) komut("magaza_kapat"); }, d.kilitli}));
    }
    if (!d.not_.empty())
      bolum.cocukEkle(div(style(soluk + ";margin-top:6px"), d.not_));
    govde.push_back(std::move(bolum));
  }
  return Bolum(c, "Online siparişler", parca(std::move(govde)));
}

Node CihazSayfasi(Ctx& c) {
  const auto& r = tema::useRenkler(c);
  const auto& isletme = data::useAktifIsletme(c);
  const auto merkezler = data::mutfak::useUretimMerkezleri(c);
  const auto istasyon = m::useKdsIstasyon(c);
  const auto posAcik = c.useState(false);
  // The name of the POS setting this device runs with.
  const auto posAdi = c.useState(std::string());
  const std::string isletmeId = isletme.isletmeId.value_or("");
  const auto personel = baslangic::useAktifPersonel(c).personelUserId;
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
      bilesen(OnlineSiparisler, OnlineSiparislerProps{isletmeId, personel}),
      div(style(soluk + ";text-align:center"), std::string("Sürüm ") + tabvela::SURUM));
}

}  // namespace
}  // namespace tabvela::screens::mutfak

TABVELA_EKRAN("ayarlar", tabvela::screens::mutfak::CihazSayfasi);
