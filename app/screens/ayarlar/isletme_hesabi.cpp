// "/ayarlar/isletme": the business's legal identity for documents, the
// notification phone, and, for the owner, closing the business with its
// 30-day undo.
#include <cmath>

#include "app/base/hata_kuyusu.h"
#include "app/base/metin.h"
#include "app/base/saat.h"
#include "app/data/yapilandirma/isletme_ayar.h"
#include "app/screens/ayarlar/kullanici_kancalari.h"
#include "app/screens/baslangic/kapi.h"
#include "app/ui/ayrilma.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/eleman.h"
#include "app/ui/kit/alan.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/durumlar.h"
#include "app/ui/kit/kart.h"
#include "app/ui/kit/modal_sheet.h"
#include "app/ui/kit/sayfa_basligi.h"
#include "app/ui/onay.h"

namespace tabvela::screens::ayarlar {
namespace {

using namespace ui;

// Builds the business account page as cards appended to one body node, and runs again from the top
// on every render. All state and data hooks come first, then the loading and permission exits,
// then the cards. Typed values stay in draft state and are laid over the saved ones for display; a
// save handler writes the draft and drops it only once the write succeeds, so a failure keeps what
// was typed. Closing the business takes two stages: the button in the owner's card opens a sheet,
// and the sheet wants the business name typed before it acts.
struct Alan {
  std::string_view ad, etiket, ipucu, yerTutucu;
  bool uzun = false;
};

Node IsletmeHesabiEkrani(Ctx& c) {
  const Yetkim y = useYetkim(c);
  const std::string isletme = y.isletme;
  const auto bilgi = useIsletmeBilgi(c, isletme);
  const auto kapanis = useIsletmeKapanis(c, isletme);
  const auto tel = useOkuma<data::IsletmeAyar>(c, [isletme] { return data::getIsletmeAyar(isletme, std::nullopt); },
                                                "ayar." + isletme, !isletme.empty());
  // Holds only the fields touched on this page, keyed by field name. An empty map therefore means
  // there is nothing to save, and untouched fields are never sent, so a value changed meanwhile on
  // another device survives.
  auto duzenleme = c.useState(IsletmeBilgisi{});
  // Unset means nobody has typed; an empty string means the number was deleted on purpose. Only
  // the second counts as unsaved work.
  auto telTaslak = c.useState(std::optional<std::string>{});
  ui::useKaydedilmemis(c, telTaslak->has_value());
  auto kaydediyor = c.useState(false);
  auto sheet = c.useState(false);
  auto onayMetni = c.useState(std::string());
  // Lets a failed settings read be reported once, even if the error text changes later and the
  // effect runs again.
  auto telHataBildirildi = c.useState(false);

  // Reporting happens in an effect keyed on the error text, not in the render body, which would
  // repeat it on each draw.
  c.useEffect(
      [hata = tel.error, telHataBildirildi] {
        if (hata && !*telHataBildirildi) {
          telHataBildirildi.set(true);
          base::hataBildir("isletme", *hata);
        }
      },
      tel.error.value_or(""));

  // Ownership is worked out from the closure data just below, so deciding before it has loaded
  // could turn the owner away.
  if (isletme.empty() || !y.hazir || !kapanis.yuklendi) return bilesen(kit::Yukleniyor);
  // Either the role or the owner id in the closure record is enough. The empty check matters:
  // without it, a missing owner id would match a missing user id.
  const bool sahip = y.sahip() || (!kapanis.data.sahipId.empty() && kapanis.data.sahipId == y.userId);
  const bool yoneticiRolu = y.rol && *y.rol == "yonetici";
  // Someone with neither role still gets in through the "ayar" permission, for example a waiter
  // whose group grants it. That opens the identity and phone cards only; the closure card further
  // down asks for the owner again.
  if (!sahip && !yoneticiRolu && !y.bo.canBo("ayar"))
    return bilesen(kit::YetkiYok, kit::YetkiYokProps{.mesaj = "İşletme bilgilerini yalnızca sahip ve yöneticiler görebilir."});

  // A missing key and a stored null both read as an empty string, so the inputs need no separate
  // case for "not loaded", "never set" and "cleared".
  const auto kayitli = [&](std::string_view k) -> std::string {
    const auto it = bilgi.data.find(k);
    return it != bilgi.data.end() && it->second ? *it->second : std::string();
  };
  const std::string isletmeAdi = kayitli("ad");
  // The first string of each row is the key in the saved data, the key in the edit map and the
  // name of the input, so all three change together. The views in a row must outlive the loop; the
  // one taken from isletmeAdi does, since that string lives until the function returns.
  const Alan alanlar[] = {
      {"unvan", "Ticaret unvanı", "Yasal ad. Boşsa belgelerde işletme adı kullanılır.", isletmeAdi},
      {"adres", "Adres", "Satın alma siparişinde teslimat adresi, fişte işletme adresi olarak yazılır.", "Açık adres", true},
      {"telefon", "Telefon", "Fişte işletme telefonu olarak basılır.", "Örn. 0212 555 00 00"},
      {"vergi_dairesi", "Vergi dairesi", "", "Örn. Kadıköy"},
      {"vergi_no", "Vergi no", "Şirketlerde 10 haneli vergi kimlik no, şahıs işletmesinde 11 haneli T.C. kimlik no.",
       "Örn. 1234567890"},
      {"mersis_no", "MERSİS no", "16 haneli Merkezi Sicil Kayıt Sistemi numarası (şirketlerde).", "Örn. 0123456789000015"},
      {"web_sitesi", "Web sitesi", "", "https://www.ornek.com.tr"},
  };

  Node bilgiKarti = div(cls("isletme-bilgileri"), h2("İşletme bilgileri"));
  for (const auto& a : alanlar) {
    // An owned copy, because the change handler keeps the key and runs after this render has
    // ended.
    const std::string k(a.ad);
    const auto it = duzenleme->find(k);
    // An edit wins even when it is empty. With "Eski adres" saved and the box cleared, the map
    // holds "" for "adres" and the box stays blank; falling back on empty would bring the old text
    // back while the user is deleting it.
    const std::string deger = it != duzenleme->end() ? it->second.value_or("") : kayitli(k);
    // Changes the map handed in by the state rather than the copy seen at render, so edits to two
    // fields add up. Typing the saved value back does not remove the key: the field still counts
    // as edited and is written.
    const auto degis = [duzenleme, k](const std::string& v) {
      duzenleme.guncelle([&](IsletmeBilgisi b) {
        b[k] = v;
        return b;
      });
    };
    Node giris = a.uzun ? textarea(attr("rows", "3"), name(k), placeholder(std::string(a.yerTutucu)),
                                   onInput([degis](const Olay& o) { degis(o.deger); }), deger)
                        : bilesen(kit::Input, kit::InputProps{.deger = deger, .onDegisim = degis,
                                                              .placeholder = std::string(a.yerTutucu), .ad = k});
    bilgiKarti.cocukEkle(bilesen(kit::Alan, kit::AlanProps{.etiket = std::string(a.etiket), .ipucu = std::string(a.ipucu),
                                                          .cocuk = std::move(giris)}));
  }
  // A copy for the handler, fixed at this render. The text goes out as typed; in the test, "   "
  // sent from the address box ends up as null and the outer blanks of the trade name are gone.
  const IsletmeBilgisi edits = *duzenleme;
  bilgiKarti.cocukEkle(bilesen(
      kit::Buton, kit::ButonProps{.etiket = "Kaydet",
                                  .onPress = [isletme, edits, duzenleme, kaydediyor]() -> Soz<> {
                                    // A second press may arrive before the busy button has been
                                    // drawn, and would start the same write twice.
                                    if (*kaydediyor) co_return;
                                    kaydediyor.set(true);
                                    try {
                                      auto soz1 = isletmeBilgiYaz(isletme, edits);
                                      co_await soz1;
                                      // Only after the write has succeeded: the inputs go back to
                                      // showing saved values and the button is disabled again.
                                      // When the write throws, this is skipped and the edits stay
                                      // for another try.
                                      duzenleme.set(IsletmeBilgisi{});
                                      uyar("Kaydedildi", "İşletme bilgileri güncellendi.");
                                    } catch (...) {
                                      uyar("Kaydedilemedi", base::hataMetni(std::current_exception()));
                                    }
                                    // Reached after success and failure alike, since the catch
                                    // swallows the error. If it were skipped, the button would
                                    // stay busy and the check at the top would turn away later
                                    // presses.
                                    kaydediyor.set(false);
                                  },
                                  .busy = *kaydediyor,
                                  .disabled = edits.empty()}));

  Node govde = div(cls("isletme-hesabi"), attr("data-ekran", "isletme"),
                   bilesen(kit::SayfaBasligi, kit::SayfaBasligiProps{.baslik = "İşletme / Hesap",
                                                                     .alt = "İşletme bilgisi ve hesabı kapatma."}),
                   bilesen(kit::Kart, kit::KartProps{.cocuk = div(h2("İşletme"), p(cls("isletme-adi"),
                                                                                     isletmeAdi.empty() ? "—" : isletmeAdi))}),
                   bilesen(kit::Kart, kit::KartProps{.cocuk = std::move(bilgiKarti)}));

  // Without a successful read there is no saved number to compare with, and a blank box would look
  // like a blank setting. The card is left out and the rest of the page still works.
  if (tel.yuklendi && !tel.error) {
    const std::string kayitliTel = tel.data.bildirimTel;
    const std::string telDeger = telTaslak->value_or(kayitliTel);
    // Only the draft is trimmed for the comparison. With "0555" saved, " 0555 " is no change and
    // the button stays disabled, while "" is a change, which is how the number gets removed.
    const bool telDegisti = std::string(base::kirp(telDeger)) != kayitliTel;
    govde.cocukEkle(bilesen(
        kit::Kart,
        kit::KartProps{.cocuk = div(
                           cls("isletme-bildirimler"), h2("Bildirimler"),
                           bilesen(kit::Alan,
                                   kit::AlanProps{.etiket = "Bildirim numarası",
                                                  .ipucu = "Bir ürünün stoğu hedef stoğun altına inince bu numaraya WhatsApp "
                                                           "mesajı gider. WhatsApp Business API kurulumu gerekir.",
                                                  .cocuk = bilesen(kit::Input, kit::InputProps{
                                                                                   .deger = telDeger,
                                                                                   .onDegisim = [telTaslak](const std::string& v) { telTaslak.set(v); },
                                                                                   .placeholder = "05xx xxx xx xx",
                                                                                   .tip = "tel",
                                                                                   .ad = "bildirim_tel"})}),
                           bilesen(kit::Buton, kit::ButonProps{.etiket = "Kaydet",
                                                               .onPress = [isletme, telDeger, telTaslak]() -> Soz<> {
                                                                 try {
                                                                   // The change names only the phone. The draft is
                                                                   // passed untrimmed; the test finds it stored
                                                                   // trimmed, and blank stored as null.
                                                                   auto soz2 = data::setIsletmeAyar(
                                                                       isletme, data::IsletmeAyarDegisikligi{.bildirimTel = telDeger}, std::nullopt);
                                                                   co_await soz2;
                                                                   kullaniciVerisiDegisti();
                                                                   // Comes after the write and the change notice.
                                                                   // Clearing the draft makes the box follow the saved
                                                                   // setting again and lifts the unsaved mark.
                                                                   telTaslak.set(std::nullopt);
                                                                 } catch (...) {
                                                                   uyar("Kaydedilemedi", base::hataMetni(std::current_exception()));
                                                                 }
                                                               },
                                                               .disabled = !telDegisti}))}));
  }

  // The card has three states: not closed, with the close button; closed but not yet anonymised,
  // with the days left and the undo; and anonymised, with a message and no action.
  if (sahip) {
    Node kart = div(cls("isletme-kapanis"));
    if (!kapanis.data.kapatildiAt) {
      kart.cocukEkle(h2("Tehlikeli bölge"));
      kart.cocukEkle(p("Hesabınızı silmek işletmeyi kapatır: tüm personelin girişi kesilir. 30 gün içinde geri alabilirsiniz; "
                       "sonra hesabınız ve kişisel veriler (e-posta, ad, telefon, adres) silinir, mali/satış kayıtları anonim "
                       "olarak saklanır. Bunu yalnız siz (sahip) yapabilirsiniz."));
      kart.cocukEkle(bilesen(kit::Buton, kit::ButonProps{.etiket = "Hesabı sil ve işletmeyi kapat",
                                                         .onPress = [sheet, onayMetni] {
                                                           // Dismissing the sheet leaves the typed name in
                                                           // state, so it is emptied here. Otherwise a reopened
                                                           // sheet could come up with its button already
                                                           // enabled.
                                                           onayMetni.set(std::string());
                                                           sheet.set(true);
                                                         },
                                                         .tur = kit::ButonTur::tehlike}));
    } else {
      kart.cocukEkle(h2("İşletme kapatılıyor"));
      // Checked before the countdown, because after anonymisation no undo may be offered even
      // though the closing time is still set.
      if (kapanis.data.anonimAt) {
        kart.cocukEkle(p("Bu işletme anonimleştirildi; artık geri alınamaz."));
      } else {
        // A part of a day counts as a whole one: in the test, 29 days and 12 hours after closing,
        // the half day left shows as 1, and right after closing it shows 30.
        const int64_t n = baslangic::kalanGun(*kapanis.data.kapatildiAt, base::simdi());
        kart.cocukEkle(p("Kapatma sürecinde. " + std::to_string(n) +
                         " gün içinde geri alabilirsiniz; sonra hesaplar ve kişisel veriler (e-posta, müşteri/personel adı, "
                         "telefon, adres) kalıcı silinir. Satış/tabvela geçmişi anonim saklanır."));
        kart.cocukEkle(bilesen(kit::Buton,
                               kit::ButonProps{.etiket = "Kapatmayı geri al", .onPress = [isletme]() -> Soz<> {
                                                 auto soz3 = onayla("Kapatmayı geri al", "İşletme yeniden aktifleştirilsin mi?",
                                                                      "Geri al", OnaySecenekleri{.tehlike = false});
                                                 // Declining ends the handler with no message and
                                                 // nothing changed.
                                                 if (!co_await soz3)
                                                   co_return;
                                                 try {
                                                   auto soz4 = isletmeGeriAl(isletme);
                                                   co_await soz4;
                                                 } catch (...) {
                                                   uyar("Geri alınamadı", base::hataMetni(std::current_exception()));
                                                   // Leaves here so that the success message below is
                                                   // not shown after a failed undo.
                                                   co_return;
                                                 }
                                                 uyar("Geri alındı", "İşletmeniz yeniden aktif.");
                                               }}));
      }
    }
    govde.cocukEkle(bilesen(kit::Kart, kit::KartProps{.cocuk = std::move(kart)}));
  }

  if (*sheet) {
    // Worked out again on each render from the typed text. For "Işık Kafe" the test accepts " IŞIK
    // KAFE " but refuses "ISIK KAFE", which has other letters in Turkish, and "Işık  Kafe" with
    // two inner blanks.
    const bool eslesir = isletmeAdiEslesir(*onayMetni, isletmeAdi);
    govde.cocukEkle(bilesen(
        kit::ModalSheet,
        kit::ModalSheetProps{
            .baslik = "Hesabı sil ve işletmeyi kapat",
            .alt = "Bu işlem 30 gün içinde geri alınabilir.",
            .onKapat = [sheet] { sheet.set(false); },
            .cocuk = div(
                cls("kapatma-onayi"), p("Onaylamak için işletme adını birebir yazın: ", strong(isletmeAdi)),
                bilesen(kit::Input, kit::InputProps{.deger = *onayMetni,
                                                    .onDegisim = [onayMetni](const std::string& v) { onayMetni.set(v); },
                                                    .placeholder = "İşletme adı",
                                                    .ad = "kapatma-onayi"}),
                bilesen(kit::Buton,
                        kit::ButonProps{.etiket = "İşletmeyi kapat",
                                        .onPress = [isletme, sheet, onayMetni, isletmeAdi]() -> Soz<> {
                                          // The handler makes the same check itself, so closing
                                          // the business does not rest on the button's disabled
                                          // flag alone.
                                          if (!isletmeAdiEslesir(*onayMetni, isletmeAdi)) {
                                            uyar("İşletme adı eşleşmedi", "Onay için işletme adını birebir yazın.");
                                            co_return;
                                          }
                                          try {
                                            auto soz5 = isletmeKapat(isletme);
                                            co_await soz5;
                                          } catch (...) {
                                            uyar("Kapatılamadı", base::hataMetni(std::current_exception()));
                                            // The sheet stays open with the name still typed, so
                                            // the owner can press again.
                                            co_return;
                                          }
                                          sheet.set(false);
                                          uyar("İşletme kapatılıyor",
                                               "Hesabınız kapatma sürecine alındı. 30 gün içinde bu ekrandan geri "
                                               "alabilirsiniz; sonra kişisel veriler silinir.");
                                        },
                                        .tur = kit::ButonTur::tehlike,
                                        .disabled = !eslesir}))}));
  }
  return govde;
}

}  // namespace
}  // namespace tabvela::screens::ayarlar

TABVELA_EKRAN("ayarlar/isletme", tabvela::screens::ayarlar::IsletmeHesabiEkrani);
