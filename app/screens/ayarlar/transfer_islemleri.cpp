// "/ayarlar/transfer-islemleri": the transfer operations the POS offers as
// menu buttons; a row opens its editor, the bin deletes the definition (the
// collections made with it stay).
#include "app/base/para.h"
#include "app/data/adisyon/transfer.h"
#include "app/data/hub/hata.h"
#include "app/data/kanca/isletme.h"
#include "app/data/satis_kurallari/transfer_islemleri.h"
#include "app/screens/cerceve/app_shell.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/eleman.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/durumlar.h"
#include "app/ui/kit/rozet.h"
#include "app/ui/kkit/liste.h"
#include "app/ui/onay.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::screens::ayarlar {
namespace {

using namespace ui;
namespace sk = data::satis_kurallari;

// Builds the whole list in one pass: it reads the membership, the business id and the operations,
// returns early while permissions are loading or when they are missing, and otherwise makes one
// row per operation. A row can open the editor under its id or delete the definition after a
// confirmation. Column heads and cells are assembled separately under the same width test, so a
// column added to one side has to be added to the other in the same position.
Node TransferIslemleriEkrani(Ctx& c) {
  const auto& uye = c.useContext(cerceve::UyeBaglami);
  const auto isletme = data::useIsletmeId(c);
  const auto satirlar = data::adisyon::useTransferIslemleri(c);
  const int genislik = cerceve::useIcerikGenislik(c);
  auto* nav = &useYonlendirici(c);
  // This wait comes before the permission check because an unloaded permission set is empty and
  // would read as a refusal.
  if (isletme.empty() || !uye.izinlerHazir) return ui::p(cls("yukleniyor"), "Yükleniyor…");
  // Either permission is enough: menu_yonet from the member's own set, or ayar from boIzinler.
  if (!uye.izinler.count("menu_yonet") && !uye.boIzinler.count("ayar"))
    return bilesen(kit::YetkiYok, kit::YetkiYokProps{.mesaj = "Transfer işlemlerini yönetme yetkiniz yok."});
  const bool genis = genislik >= 700;
  std::vector<std::pair<std::string, double>> kolonlar = {{"Ad", 2}, {"Tutar", 1}};
  if (genis) {
    kolonlar.push_back({"Kaynak", 1});
    kolonlar.push_back({"Hedef", 1});
  }
  // The nameless last column heads the delete button; its 0.4 matches the flex of that cell below.
  kolonlar.push_back({"", 0.4});
  Node govde = div(cls("transfer-satirlari"));
  for (const auto& r : satirlar.data) {
    const std::string id = r.metin("id").value_or(""), ad = r.metin("ad").value_or("");
    const auto tutar = r.sayi("tutar");
    // A row without an aktif value counts as active.
    const bool aktif = r.sayi("aktif").value_or(1) == 1;
    std::vector<Node> rozetler;
    if (!aktif) rozetler.push_back(bilesen(kit::Rozet, kit::RozetProps{.metin = "Kapalı"}));
    // The amount is in kuruş. Missing, zero and negative amounts all show "Soruluyor", since only
    // an amount above 0 is treated as fixed.
    Node hucreler = parca(bilesen(kkit::KAdHucresi, kkit::KAdHucresiProps{.ad = ad, .rozetler = std::move(rozetler)}),
                          bilesen(kkit::KHucre, kkit::KHucreProps{.metin = tutar && *tutar > 0 ? base::formatKurus(*tutar)
                                                                                               : std::string("Soruluyor")}));
    if (genis) {
      hucreler.cocukEkle(bilesen(kkit::KHucre, kkit::KHucreProps{.metin = sk::yontemAdi(r.metin("kaynak_yontem"))}));
      hucreler.cocukEkle(bilesen(kkit::KHucre, kkit::KHucreProps{.metin = sk::yontemAdi(r.metin("hedef_yontem"))}));
    }
    auto sil = [id, ad]() -> Soz<> {
      // Declining the question ends the coroutine before anything is deleted.
      if (!co_await onayla("Transfer işlemini sil",
                           "\"" + ad + "\" silinsin mi? Geçmiş kayıtlar korunur; yalnız bu tanım ve POS'taki düğmesi kalkar.",
                           "Sil"))
        co_return;
      // A failed delete is caught here and shown as a message, so the error does not travel on
      // into the button that started it.
      try {
        co_await sk::deleteTransferIslem(id);
      } catch (...) {
        uyar("Silinemedi", data::hub::kullaniciHatasi(std::current_exception()));
      }
    };
    hucreler.cocukEkle(div(style("flex:0.4;display:flex;justify-content:flex-end"),
                           bilesen(kit::Buton, {.etiket = "Sil", .onPress = sil, .tur = kit::ButonTur::sessiz, .kucuk = true})));
    // The row is keyed by the operation's id, so it keeps its identity when other rows come or go.
    govde.cocukEkle(bilesen(kkit::KSatir, kkit::KSatirProps{.onPress = [nav, id] { nav->push("/ayarlar/transfer-islemleri/" + id); },
                                                             .pasif = !aktif,
                                                             .cocuk = std::move(hucreler)})
                        .anahtar(id));
  }
  if (satirlar.data.empty())
    govde.cocukEkle(bilesen(kkit::KBosSatir, kkit::KBosSatirProps{
                                                 .metin = "Transfer işlemi yok. Örnek: \"Borç tahsilatı\" (tutar boş, POS sorar)."}));
  return div(attr("data-ekran", "transfer-islemleri"),
             bilesen(kkit::KListeSayfa,
                     kkit::KListeSayfaProps{
                         .baslik = "Transfer işlemleri",
                         .altBaslik = "Müşterinin cari hesabına alınan para: borç tahsilatı ya da kapora. Satış değildir, "
                                      "ciroya girmez. Boş bırakılan alan POS'ta sorulur.",
                         .eylemEtiketi = "Transfer işlemi ekle",
                         .onEylem = [nav] { nav->push("/ayarlar/transfer-islemleri/yeni"); },
                         .cocuk = parca(bilesen(kkit::KTabloBaslik, kkit::KTabloBaslikProps{.kolonlar = kolonlar}),
                                        std::move(govde))}));
}

}  // namespace
}  // namespace tabvela::screens::ayarlar

TABVELA_EKRAN("ayarlar/transfer-islemleri", tabvela::screens::ayarlar::TransferIslemleriEkrani);
