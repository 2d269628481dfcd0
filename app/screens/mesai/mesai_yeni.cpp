// "/mesai-yeni": a whole shift added for someone who forgot to clock in, or
// (with `giris`) an existing shift's times corrected. The backend keeps the
// old rows and refuses overlaps, reversed or overlong shifts.
#include "app/base/tarih.h"
#include "app/data/kanca/isletme.h"
#include "app/data/mesai/mesai_islemleri.h"
#include "app/data/mesai/oturumlar.h"
#include "app/data/personel/kullanici_kancalari.h"
#include "app/data/yetki/roller.h"
#include "app/data/yetki/yetki_kancalari.h"
#include "app/screens/baslangic/oturum.h"
#include "app/screens/mesai/mesai_olaylari.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/eleman.h"
#include "app/ui/istek_kimligi.h"
#include "app/ui/kit/alan.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/durumlar.h"
#include "app/ui/kit/kart.h"
#include "app/ui/kit/rozet.h"
#include "app/ui/kit/sayfa_basligi.h"
#include "app/ui/kit/stil.h"
#include "app/ui/secici/tarih_saat.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::screens::mesai {
namespace {

using namespace ui;
using kit::Stil;
namespace m = data::mesai;

// One form serves both adding and correcting. Each render works out the bounds and error texts
// afresh from the typed state, and kaydet acts on the values of the render it was made in. The
// hooks run before the permission returns, so every render calls the same ones.
Node MesaiYeniEkrani(Ctx& c) {
  const std::string isletme = data::useIsletmeId(c);
  const auto personel = baslangic::useAktifPersonel(c).personelUserId;
  const auto izin = data::yetki::usePermissions(c, personel);
  const auto& rota = useRota(c);
  // Held as a pointer because kaydet captures by copy: the pointer is copied, and the router
  // itself stays the shared one.
  auto* nav = &useYonlendirici(c);
  const std::string giris = rota.param("giris"), cikis = rota.param("cikis");
  // The presence of giris alone selects correcting. cikis may be empty even then, for a shift
  // without a clock-out.
  const bool duzenle = !giris.empty();
  // These arrive as UTC text and may be absent or unreadable, in which case the matching field
  // starts blank.
  const auto bas = base::utcMetinDate(rota.param("bas"));
  const auto bit = base::utcMetinDate(rota.param("bit"));
  const auto uyeler = data::personel::useStaff(c, isletme);
  // The moment the form opened: the future check's reference.
  const base::ZamanMs acildi = *c.useState(base::simdi());
  auto kisi = c.useState(rota.param("kisi"));
  // Always a local midnight, the day on which the shift starts. At UTC+3 a bas of 2026-03-05 19:00
  // gives 5 March here and 22:00 in basSaat; without bas the day the form opened is used.
  auto gun = c.useState(base::gunBasi(bas.value_or(acildi)));
  auto basSaat = c.useState(bas ? m::saatMetni(*bas) : std::string());
  auto bitSaat = c.useState(bit ? m::saatMetni(*bit) : std::string());
  // Kaydet stays disabled until something has been changed, so an untouched correction cannot be
  // sent from the button.
  auto degisti = c.useState(false);
  // Set by the first save attempt; before it the fields are not marked as missing, so a new form
  // does not open full of errors.
  auto denendi = c.useState(false);
  auto calisiyor = c.useState(false);
  auto hata = c.useState(std::string());
  const auto kimlik = useIstekKimligi(c);

  if (!izin.hazir) return bilesen(kit::Yukleniyor);
  if (!izin.can("mesai_yonet"))
    return bilesen(kit::YetkiYok, kit::YetkiYokProps{.mesaj = "Mesai eklemek için mesai yönetme yetkisi gerekir."});

  // The end is required for a new shift and for one that has a clock-out.
  const bool bitisZorunlu = !duzenle || !cikis.empty();
  // Empty when the start is unreadable. A readable start with an unreadable end still gives
  // bounds, just without bitir.
  const auto sinir = formSinirlari(*gun, *basSaat, *bitSaat);
  // Separates a blank end from a badly typed one. Where the end is optional, blank means the shift
  // stays open, but a half-typed time must give an error and not be saved as no end.
  const bool bitYazili = !base::kirp(*bitSaat).empty();
  // An empty text means the field is valid; the guard in kaydet relies on that.
  std::string kisiHata, basHata, bitHata;
  if (kisi->empty()) kisiHata = "Personel seç.";
  if (!sinir) basHata = "Geçerli saat gir (ör. 07:00).";
  // The future check uses the end after its move to the next day. With the form opened at 10:00
  // and today chosen, 22:00 to 03:00 ends 17 hours ahead, and that moment is what gets compared
  // with the tolerance.
  if ((bitisZorunlu || bitYazili) && !m::saatCoz(*bitSaat)) bitHata = "Geçerli saat gir (ör. 12:00).";
  else if (sinir && sinir->bitir && *sinir->bitir > acildi + m::GELECEK_TOLERANS_MS)
    bitHata = "İleri bir saate mesai yazılamaz.";

  // Stays empty until the staff list holds the person; the heading then leaves out the separator
  // and the name.
  std::string ad;
  for (const auto& u : uyeler.data)
    if (u.userId == *kisi) ad = u.ad;
  const auto kaydet = [=]() -> Soz<> {
    // Comes before the guard so that a refused attempt also marks the missing fields.
    denendi.set(true);
    // calisiyor stops a second press while a save is running. The test on sinir guards the
    // dereferences below.
    if (*calisiyor || !kisiHata.empty() || !basHata.empty() || !bitHata.empty() || !sinir) co_return;
    calisiyor.set(true);
    hata.set("");
    try {
      if (duzenle) {
        // An empty cikis is passed as nullopt, meaning there is no clock-out to replace.
        // sinir->bitir may be empty too, which leaves the shift open.
        auto s = m::mesaiOturumDuzelt(isletme, *kisi, giris, cikis.empty() ? std::nullopt : std::optional(cikis),
                                      sinir->basla, sinir->bitir, kimlik.id("giris"), kimlik.id("cikis"));
        co_await s;
      } else {
        // Dereferencing bitir is valid here: a new shift requires an end, so an empty bitHata
        // means saatCoz read it, and formSinirlari then filled bitir.
        auto s = m::mesaiOturumEkle(isletme, *kisi, sinir->basla, *sinir->bitir, kimlik.id("giris"), kimlik.id("cikis"));
        co_await s;
      }
      // Renewed just after success. The error path leaves the ids alone, so another attempt at the
      // same save goes out under the same ones.
      kimlik.hepsiniYenile();
      calisiyor.set(false);
      // Returns to the page the form was opened from; with nowhere to go back to, the monthly page
      // takes the form's place.
      if (!nav->back()) nav->replace("/mesai-aylik");
      co_return;
    } catch (const std::exception& e) {
      // The form stays open with its entries, and the line after the catch frees the button for
      // another try.
      hata.set(e.what());
    }
    calisiyor.set(false);
  };

  Node govde = div(cls("mesai-yeni"), attr("data-ekran", "mesai-yeni"),
                   style(Stil().ek("display", "grid").ek("gap", 14).ek("padding", 16).ek("max-width", 640)
                             .ek("color", "var(--t-metin)").ek("min-width", 0)),
                   bilesen(kit::SayfaBasligi,
                           kit::SayfaBasligiProps{
                               .baslik = duzenle ? "Mesaiyi düzenle" + (ad.empty() ? "" : " · " + ad) : "Yeni mesai",
                               .alt = duzenle ? "Saatleri düzelt. Eski kayıt silinmez; işlem geçmişinde kalır."
                                              : "Mesaiye girmeyi unutan personel için mesai ekle: personeli, mesainin "
                                                "başladığı günü ve saatleri seç.",
                               .ikon = "SaatIkon",
                               .sag = bilesen(kit::Buton, kit::ButonProps{.etiket = *calisiyor ? "Kaydediliyor…" : "Kaydet",
                                                                          .onPress = kaydet,
                                                                          .kucuk = true,
                                                                          .busy = *calisiyor,
                                                                          .disabled = !*degisti})}));
  // A correction offers no choice of person; it keeps the one given in the route.
  if (!duzenle) {
    Node cipler = div(cls("mesai-kisiler"), style(Stil().ek("display", "flex").ek("flex-wrap", "wrap").ek("gap", 8)));
    // Inactive staff and those with PANEL_ROLU are left out; a missing role is compared as empty
    // text. No ids of people with events are passed along, unlike in the summary.
    std::vector<m::Uye> liste;
    for (const auto& u : uyeler.data)
      if (u.aktif && u.rol.value_or("") != data::yetki::PANEL_ROLU) liste.push_back({u.userId, u.ad, u.rol, true});
    for (const auto& k : m::mesaiPersoneli(liste, {})) {
      const std::string id = k.userId;
      cipler.cocukEkle(bilesen(kit::Cip, kit::CipProps{.etiket = k.ad, .aktif = *kisi == id, .onPress = [kisi, degisti, id] {
                                                         kisi.set(id);
                                                         degisti.set(true);
                                                       }}).anahtar(id));
    }
    govde.cocukEkle(bilesen(kit::Alan, kit::AlanProps{.etiket = "Personel",
                                                      .zorunlu = true,
                                                      .eksik = *denendi && !kisiHata.empty(),
                                                      .hata = kisiHata,
                                                      .dolu = true,
                                                      .cocuk = std::move(cipler)}));
  }
  // Shared by both time fields. The change handler copies just the two state handles, because h,
  // ipucu and the other references do not outlive the render.
  const auto saatAlani = [&](const char* etiket, Durum<std::string> d, const std::string& h, const std::string& ipucu) {
    return bilesen(kit::Alan, kit::AlanProps{.etiket = etiket,
                                             .zorunlu = true,
                                             .eksik = *denendi && !h.empty(),
                                             .hata = h,
                                             .ipucu = ipucu,
                                             .dolu = !d->empty(),
                                             .cocuk = bilesen(kit::Input, kit::InputProps{
                                                                              .deger = *d,
                                                                              .onDegisim = [d, degisti](const std::string& s) {
                                                                                // The state holds the text as saatBicim returns it,
                                                                                // so the checks and formSinirlari see that and not
                                                                                // the raw keystrokes.
                                                                                d.set(m::saatBicim(s));
                                                                                degisti.set(true);
                                                                              },
                                                                              .placeholder = "ss:dd",
                                                                              .ad = etiket,
                                                                              .klavye = "numeric",
                                                                              .enUzun = 5})});
  };
  govde.cocukEkle(bilesen(
      kit::Kart,
      kit::KartProps{
          .cocuk = div(style(Stil().ek("display", "grid").ek("gap", 12)),
                       div(style(Stil().ek("font-size", 12).ek("font-weight", "700").ek("letter-spacing", ".06em")
                                     .ek("color", "var(--t-metinSoluk)")),
                           "MESAİ"),
                       p(style(Stil().ek("margin", 0).ek("font-size", 13).ek("color", "var(--t-metinAcik)")),
                         "Bitiş başlangıçtan önceyse mesai ertesi güne taşmış sayılır (ör. 22:00 – 03:00)."),
                       bilesen(kit::Alan,
                               kit::AlanProps{.etiket = "Mesai tarihi",
                                              .dolu = true,
                                              .cocuk = bilesen(secici::TarihSaatSecici,
                                                               secici::TarihSaatSeciciProps{
                                                                   .deger = *gun,
                                                                   .onDegis = [gun, degisti](base::ZamanMs t) {
                                                                     // Cut to midnight because the day and the typed
                                                                     // times are joined later in formSinirlari. The
                                                                     // picker limits the day; a time still ahead today is
                                                                     // caught by the check on the end.
                                                                     gun.set(base::gunBasi(t));
                                                                     degisti.set(true);
                                                                   },
                                                                   .enCok = base::simdi(),
                                                                   .saatGizle = true,
                                                                   .erisimEtiketi = "Mesai tarihi"})}),
                       saatAlani("Başlangıç saati", basSaat, basHata, ""),
                       saatAlani("Bitiş saati", bitSaat, bitHata,
                                 bitisZorunlu ? "" : "Boş bırakırsan personel hâlâ mesaide sayılır."))}));
  // Shows the message of a failed save, and the alert role has screen readers announce it. The
  // next save that passes the guard clears it.
  if (!hata->empty())
    govde.cocukEkle(div(attr("role", "alert"), style(Stil().ek("color", "var(--t-kirmiziYazi)").ek("font-weight", "600")),
                        *hata));
  return govde;
}

}  // namespace
}  // namespace tabvela::screens::mesai

TABVELA_EKRAN("mesai-yeni", tabvela::screens::mesai::MesaiYeniEkrani);
