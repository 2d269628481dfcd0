// "/ayarlar/odeme-yontemleri": every payment method of the business, active
// or not, in its order; a method is never deleted, only set inactive.
#include "app/data/kanca/isletme.h"
#include "app/data/odeme/okumalar.h"
#include "app/screens/cerceve/app_shell.h"
#include "app/screens/odeme/yontem_formu.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/eleman.h"
#include "app/ui/kit/durumlar.h"
#include "app/ui/kit/rozet.h"
#include "app/ui/kkit/liste.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::screens::ayarlar {
namespace {

using namespace ui;

std::string turAdi(const std::string& tip) {
  for (const auto& t : odeme::yontemTurleri())
    if (t.tip == tip) return std::string(t.ad);
  return tip;
}

Node OdemeYontemleriEkrani(Ctx& c) {
  const auto& uye = c.useContext(cerceve::UyeBaglami);
  const auto yontemler = data::odeme::useOdemeYontemleri(c, false);
  const int genislik = cerceve::useIcerikGenislik(c);
  auto& nav = useYonlendirici(c);
  if (!uye.izinlerHazir) return bilesen(kit::Yukleniyor);
  if (!uye.izinler.count("menu_yonet") && !uye.boIzinler.count("ayar"))
    return bilesen(kit::YetkiYok, kit::YetkiYokProps{.mesaj = "Ödeme yöntemlerini yönetme yetkiniz yok."});

  const bool genis = genislik >= 700;
  std::vector<std::pair<std::string, double>> kolonlar = {{"Ad", 2}};
  if (genis) kolonlar.push_back({"Muhasebe kodu", 1});
  kolonlar.push_back({"Para üstü", 1});
  kolonlar.push_back({"Tür", 1});
  Node satirlar = div(cls("odeme-yontemi-satirlari"));
  if (yontemler.data.empty() && !yontemler.isLoading)
    satirlar.cocukEkle(bilesen(kkit::KBosSatir, kkit::KBosSatirProps{
                                                    .metin = "Yöntem yok — Nakit ve Kart otomatik kurulur; sağ üstten "
                                                             "yenisini ekle."}));
  for (const auto& y : yontemler.data) {
    const std::string id = y.metin("id").value_or("");
    const bool pasif = y.sayi("aktif").value_or(1) == 0;
    std::vector<Node> rozetler;
    if (y.sayi("sistem").value_or(0) == 1) rozetler.push_back(bilesen(kit::Rozet, kit::RozetProps{.metin = "Sistem"}));
    if (pasif) rozetler.push_back(bilesen(kit::Rozet, kit::RozetProps{.metin = "Pasif", .ton = kit::RozetTon::sari}));
    Node hucreler = parca(bilesen(kkit::KAdHucresi, kkit::KAdHucresiProps{.ad = y.metin("ad").value_or(""),
                                                                           .rozetler = std::move(rozetler)}));
    const std::string kod = y.metin("muhasebe_kodu").value_or("");
    if (genis) hucreler.cocukEkle(bilesen(kkit::KHucre, kkit::KHucreProps{.metin = kod.empty() ? "—" : kod}));
    hucreler.cocukEkle(bilesen(kkit::KHucre, kkit::KHucreProps{
                                                 .metin = y.sayi("nakit_benzeri").value_or(0) == 1 ? "Evet" : "Hayır"}));
    hucreler.cocukEkle(bilesen(kkit::KHucre, kkit::KHucreProps{.metin = turAdi(y.metin("tip").value_or(""))}));
    const std::string hedef = "/ayarlar/odeme-yontemleri/" + id;
    satirlar.cocukEkle(bilesen(kkit::KSatir, kkit::KSatirProps{.onPress = [&nav, hedef] { nav.push(hedef); },
                                                                .pasif = pasif,
                                                                .cocuk = std::move(hucreler)})
                           .anahtar(id));
  }
  return bilesen(kkit::KListeSayfa,
                 kkit::KListeSayfaProps{
                     .baslik = "Ödeme Yöntemleri",
                     .eylemEtiketi = "Ödeme yöntemi ekle",
                     .onEylem = [&nav] { nav.push("/ayarlar/odeme-yontemleri/yeni"); },
                     .cocuk = parca(bilesen(kkit::KTabloBaslik, kkit::KTabloBaslikProps{.kolonlar = kolonlar}),
                                    std::move(satirlar))});
}

}  // namespace
}  // namespace tabvela::screens::ayarlar

TABVELA_EKRAN("ayarlar/odeme-yontemleri", tabvela::screens::ayarlar::OdemeYontemleriEkrani);
