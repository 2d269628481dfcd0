// "/ayarlar/odeme-yontemleri/[id]" ("yeni" for a new one): a payment
// method's name, kind, accounting code, fiscal type and till switches. A
// system method keeps its kind and stays active; no method is ever deleted.
#include <stdexcept>

#include "app/base/hata_kuyusu.h"
#include "app/data/kanca/isletme.h"
#include "app/data/odeme/okumalar.h"
#include "app/data/odeme/sunucu_islemleri.h"
#include "app/screens/cerceve/app_shell.h"
#include "app/screens/odeme/yontem_formu.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/eleman.h"
#include "app/ui/istek_kimligi.h"
#include "app/ui/kit/alan.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/durumlar.h"
#include "app/ui/kit/rozet.h"
#include "app/ui/kit/stil.h"
#include "app/ui/onay.h"
#include "app/ui/tema/tema.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::screens::ayarlar {
namespace {

using namespace ui;
using odeme::YontemFormu;

YontemFormu formdan(const data::Satir& y) {
  YontemFormu f;
  f.ad = y.metin("ad").value_or("");
  f.tip = y.metin("tip").value_or("diger");
  f.muhasebeKodu = y.metin("muhasebe_kodu").value_or("");
  f.nakitBenzeri = y.sayi("nakit_benzeri").value_or(0) == 1;
  f.kasadaSayilir = y.sayi("kasada_sayilir").value_or(0) == 1;
  f.cekmeceAcilir = y.sayi("cekmece_acilir").value_or(0) == 1;
  f.qrIleOdeme = y.sayi("qr_ile_odeme").value_or(0) == 1;
  f.hizliOdeme = y.sayi("hizli_odeme").value_or(0) == 1;
  f.aktif = y.sayi("aktif").value_or(1) == 1;
  f.sistem = y.sayi("sistem").value_or(0) == 1;
  const auto kayitli = y.sayi("okc_odeme_tipi");
  f.okcTipi = odeme::okcTipiCoz(kayitli, f.tip).value_or(0);
  f.okcElle = kayitli.has_value();
  if (const auto firma = y.sayi("okc_yemek_karti_firma")) f.firmaKodu = std::to_string(*firma);
  return f;
}

// Takes the palette, not the render context: it is called in branches.
Node Anahtarli(const tema::Renkler& r, const std::string& etiket, const std::string& yardim, bool deger,
               ui::Islev<void(bool)> degis) {
  return div(cls("odeme-yontemi-anahtar"),
             style(kit::Stil().ek("display", "flex").ek("justify-content", "space-between").ek("gap", 12)
                       .ek("align-items", "center").ek("padding", "8px 0")),
             div(strong(style(kit::Stil().ek("color", r.metin)), etiket),
                 p(style(kit::Stil().ek("margin", "2px 0 0").ek("color", r.metinSoluk).ek("font-size", 13)), yardim)),
             bilesen(kit::Anahtar, kit::AnahtarProps{.deger = deger, .onDegis = std::move(degis), .erisimEtiketi = etiket}));
}

Node OdemeYontemiEkrani(Ctx& c) {
  const std::string id = useRota(c).param("id");
  const bool yeni = id == "yeni";
  const std::string isletme = data::useIsletmeId(c);
  const auto& uye = c.useContext(cerceve::UyeBaglami);
  const auto yontemler = data::odeme::useOdemeYontemleri(c, false);
  const int genislik = cerceve::useIcerikGenislik(c);
  auto* nav = &useYonlendirici(c);
  auto form = c.useState(YontemFormu{});
  auto yuklendi = c.useState(yeni);
  auto mesgul = c.useState(false);
  // A new method's id, the same for every retry of its save.
  const auto istek = useIstekKimligi(c);
  const auto& r = tema::useRenkler(c);

  const data::Satir* kayit = nullptr;
  for (const auto& y : yontemler.data)
    if (y.metin("id") == id) kayit = &y;
  // The stored method fills the form once, when it is first read.
  std::optional<YontemFormu> okunan;
  if (kayit) okunan = formdan(*kayit);
  c.useEffect(
      [form, yuklendi, okunan] {
        if (!*yuklendi && okunan) {
          form.set(*okunan);
          yuklendi.set(true);
        }
      },
      kayit != nullptr);

  if (!uye.izinlerHazir) return bilesen(kit::Yukleniyor);
  if (!uye.izinler.count("menu_yonet"))
    return bilesen(kit::YetkiYok, kit::YetkiYokProps{.mesaj = "Ödeme yöntemlerini yönetme yetkiniz yok."});
  if (!*yuklendi) return main_(attr("data-ekran", "odeme-yontemi"), p("Yükleniyor…"));

  const YontemFormu f = *form;
  auto guncelle = [form](auto degis) { form.guncelle([&](YontemFormu x) { degis(x); return x; }); };
  const size_t sayi = yontemler.data.size();
  auto kaydet = [=] {
    if (*mesgul) return;
    nlohmann::json alanlar;
    try {
      alanlar = odeme::kayitAlanlari(*form);
    } catch (const std::invalid_argument& e) {
      uyar("Ad gerekli", e.what());
      return;
    }
    mesgul.set(true);
    auto bitti = [mesgul, nav](bool basarili, std::exception_ptr hata) {
      mesgul.set(false);
      if (!basarili) {
        uyar("Kaydedilemedi", base::hataMetni(hata));
        return;
      }
      nav->back();
    };
    if (yeni)
      data::odeme::addOdemeYontemi(istek.id(), isletme, alanlar, static_cast<int64_t>(sayi) + 1)
          .sonra([bitti](const Soz<std::string>& s) { bitti(!s.hataliMi(), s.hata()); });
    else
      data::odeme::updateOdemeYontemi(id, alanlar).sonra([bitti](const Soz<>& s) { bitti(!s.hataliMi(), s.hata()); });
  };

  Node turler = div(style(kit::Stil().ek("display", "flex").ek("flex-wrap", "wrap").ek("gap", 8)));
  for (const auto& t : odeme::yontemTurleri()) {
    if (f.sistem && t.tip != f.tip) continue;
    const std::string tip(t.tip);
    turler.cocukEkle(bilesen(kit::Cip, kit::CipProps{.etiket = std::string(t.ad) + " — " + std::string(t.aciklama),
                                                     .aktif = f.tip == tip,
                                                     .onPress = [guncelle, tip] {
                                                       guncelle([&](YontemFormu& x) { x = odeme::turDegisti(x, tip); });
                                                     }}));
  }
  Node okc = div(style(kit::Stil().ek("display", "flex").ek("flex-wrap", "wrap").ek("gap", 8)));
  for (int64_t t : odeme::okcTipleri())
    okc.cocukEkle(bilesen(kit::Cip, kit::CipProps{.etiket = odeme::okcTipiAdi(t), .aktif = f.okcTipi == t,
                                                  .onPress = [guncelle, t] {
                                                    guncelle([&](YontemFormu& x) { x = odeme::okcTipiSecildi(x, t); });
                                                  }}));

  auto metinAlani = [&](std::string etiket, std::string deger, std::string ornek, std::string ipucu,
                        ui::Islev<void(const std::string&)> degis, bool odak = false) {
    return bilesen(kit::Alan, kit::AlanProps{.etiket = std::move(etiket), .ipucu = std::move(ipucu),
                                             .dolu = !deger.empty(),
                                             .cocuk = bilesen(kit::Input, kit::InputProps{.deger = std::move(deger),
                                                                                          .onDegisim = std::move(degis),
                                                                                          .placeholder = std::move(ornek),
                                                                                          .autoFocus = odak})});
  };
  Node govde = div(
      cls("odeme-yontemi-formu"),
      style(kit::Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 16).ek("min-width", "0")
                .ek("flex", "1")),
      metinAlani("Ad", f.ad, "Nakit, Multinet, Sodexo…", "POS'ta ve müşteri fişinde bu ad görünür.",
                 [guncelle](const std::string& s) { guncelle([&](YontemFormu& x) { x.ad = s; }); }, yeni),
      bilesen(kit::Alan, kit::AlanProps{.etiket = "Tür",
                                        .ipucu = f.sistem ? odeme::yontemAdi(f.tip) +
                                                                " · sistem yönteminin türü değiştirilemez"
                                                          : std::string(),
                                        .cocuk = std::move(turler)}),
      metinAlani("Muhasebe kodu", f.muhasebeKodu, "100.01",
                 "Muhasebe entegrasyonu bu kodu kullanır (tekdüzen: kasa 100.x, banka 102.x). Ürünün hasılat kodu "
                 "(600.x) ve KDV hesabı (391.x) AYRI alanlardır.",
                 [guncelle](const std::string& s) { guncelle([&](YontemFormu& x) { x.muhasebeKodu = s; }); }),
      bilesen(kit::Alan,
              kit::AlanProps{.etiket = "ÖKC ödeme tipi",
                             .ipucu = "Ödeme ekranında ÖKC grubunda görünecek mi ve cihaza hangi türle gidecek. Yeni "
                                      "yöntemde türünden önerilir: Nakit türü nakit, Kart türü kart olarak gider. Yemek "
                                      "kartı ya da platform ödemesi için tipi burada seçin. ÖKC'ye gönderilmez: yöntem "
                                      "yalnız fişsiz grupta durur.",
                             .cocuk = std::move(okc)}),
      f.okcTipi == 7 ? metinAlani("Yemek kartı firma kodu (isteğe bağlı)", f.firmaKodu, "Ör. 2",
                                  "Birden çok yemek kartı yöntemi varsa ÖKC'nin firma koduyla ayrıştırılır.",
                                  [guncelle](const std::string& s) {
                                    guncelle([&](YontemFormu& x) { x.firmaKodu = odeme::firmaKoduMetni(s); });
                                  })
                     : bos(),
      Anahtarli(r, "Para üstü verilir",
                "Ödemede müşterinin verdiği tutar girilir, fazlası para üstü olarak hesaplanır. Kapalıysa tam tutar "
                "alınır. Fazla ödeme hiçbir yöntemde bahşiş sayılmaz; bahşiş ödeme ekranında \"Bahşiş ekle\" ile girilir.",
                f.nakitBenzeri, [guncelle](bool v) { guncelle([&](YontemFormu& x) { x.nakitBenzeri = v; }); }),
      Anahtarli(r, "Kasa sayımına girer", "Gün sonu çekmece sayımında bu yöntem beklenen nakde eklenir.",
                f.kasadaSayilir, [guncelle](bool v) { guncelle([&](YontemFormu& x) { x.kasadaSayilir = v; }); }),
      Anahtarli(r, "Çekmeceyi açar",
                "Bu yöntem seçilince para çekmecesi açılır. Yazıcıdan çekmece açma eklenene kadar yalnız kaydedilir.",
                f.cekmeceAcilir, [guncelle](bool v) { guncelle([&](YontemFormu& x) { x.cekmeceAcilir = v; }); }),
      Anahtarli(r, "QR ile ödeme",
                "Müşteri QR okutarak bu yöntemle ödeyebilir, POS’ta kapalı olsa bile. QR ile ödeme eklenene kadar "
                "yalnız kaydedilir.",
                f.qrIleOdeme, [guncelle](bool v) { guncelle([&](YontemFormu& x) { x.qrIleOdeme = v; }); }),
      !yeni && !f.sistem
          ? Anahtarli(r, "Aktif", "Pasif yöntem kasada çıkmaz ama geçmiş tahsilatlarda adı korunur — silme yoktur.",
                      f.aktif, [guncelle](bool v) { guncelle([&](YontemFormu& x) { x.aktif = v; }); })
          : bos(),
      bilesen(kit::Buton, kit::ButonProps{.etiket = "Kaydet", .onPress = kaydet, .busy = *mesgul}));

  const bool yan = genislik >= 1000;
  return main_(
      cls("odeme-yontemi-ekrani"), attr("data-ekran", "odeme-yontemi"),
      style(kit::Stil().ek("padding", 16).ek("color", r.metin).ek("background", r.zemin).ek("box-sizing", "border-box")),
      p(style(kit::Stil().ek("color", r.metinSoluk)),
        span("Ödeme Yöntemleri"), span(" › "), strong(yeni ? std::string("Yeni ödeme yöntemi") : f.ad)),
      p(style(kit::Stil().ek("color", r.metinSoluk).ek("font-size", 14)),
        "Ad, POS'ta ve müşteri fişinde görünür. Yöntem silinmez — kullanılmayacak olan pasife alınır, geçmiş "
        "tahsilatların adı bozulmaz."),
      div(style(kit::Stil().ek("display", "flex").ek("gap", 24).ek("align-items", "flex-start")),
          yan ? div(style(kit::Stil().ek("width", 240).ek("flex-shrink", "0")), strong("AYRINTILAR"),
                    p(style(kit::Stil().ek("color", r.metinSoluk).ek("font-size", 13)),
                      "Yöntemi adlandır, türünü seç ve kasa davranışlarını ayarla."))
              : bos(),
          std::move(govde)));
}

}  // namespace
}  // namespace tabvela::screens::ayarlar

TABVELA_EKRAN("ayarlar/odeme-yontemleri/[id]", tabvela::screens::ayarlar::OdemeYontemiEkrani);
