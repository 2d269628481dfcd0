/*
 * Builds the form that adds a tax rate or edits an existing one, and saves it. The values, error
 * texts and busy flag live in one Form state; the fields write to it through guncelle and kaydet
 * reads it back. p.oran picks the mode: without it the code and rate are entered and checked, with
 * it they are shown as plain text and only the name and account code are sent. A successful save
 * calls p.onKapat; a failed one leaves the sheet open.
 */
#include "app/screens/muhasebe/vergi_orani_sheet.h"

#include "app/base/hata_kuyusu.h"
#include "app/base/metin.h"
#include "app/data/hub/hata.h"
#include "app/data/katalog/vergi_takvimi.h"
#include "app/data/katalog/vergi_yazmalari.h"
#include "app/screens/katalog/editor_parcalari.h"
#include "app/ui/eleman.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/modal_sheet.h"
#include "app/ui/kit/stil.h"
#include "app/ui/istek_kimligi.h"
#include "app/ui/onay.h"
#include "app/ui/tema/tema.h"

namespace tabvela::screens::muhasebe {

using namespace ui;
namespace dk = data::katalog;

namespace {
// oran holds the typed text, not a number; kaydet converts it with oranYuzdesi. An empty error
// string means the field has no error.
struct Form {
  std::string kod, oran, ad, hesap;
  std::string kodHata, oranHata, adHata;
  bool mesgul = false;
  bool operator==(const Form&) const = default;
};
}  // namespace

Node VergiOraniSheet(Ctx& c, const VergiOraniSheetProps& p) {
  const auto& r = tema::useRenkler(c);
  auto form = c.useState<Form>([&] {
    Form f;
    if (p.oran) {
      f.ad = p.oran->ad;
      f.hesap = p.oran->hesapKodu;
    }
    return f;
  });
  const Form f = *form;
  auto guncelle = katalog::yerindeGuncelle(form);
  const bool yeni = !p.oran;

  // The new rate's id, the same for every retry of its save.
  const auto istek = useIstekKimligi(c);
  auto kaydet = [form, guncelle, p, yeni, istek]() -> Soz<> {
    // Work on a copy, so the checks and the write see the same values. A press while mesgul is set
    // ends here without a second write.
    const Form x = *form;
    if (x.mesgul) co_return;
    Form h = x;
    // All three checks run before the exit, so every wrong field shows its message at once and a
    // corrected one loses its old message. Editing skips the code and rate checks, because kod and
    // oran stay empty in that mode.
    h.kodHata = yeni ? dk::oranKoduHatasi(x.kod, p.kodlar) : "";
    const auto oran = dk::oranYuzdesi(x.oran);
    h.oranHata = yeni && !oran ? "0 ile 100 arası bir sayı gir" : "";
    h.adHata = base::kirp(x.ad).empty() ? "Ad gerekli" : "";
    if (!h.kodHata.empty() || !h.oranHata.empty() || !h.adHata.empty()) {
      form.set(h);
      co_return;
    }
    guncelle([](Form& y) { y.mesgul = true; });
    const std::string ad(base::kirp(x.ad)), hesap(base::kirp(x.hesap));
    // A blank account code is sent as no value, not as an empty string.
    const auto hesapKodu = hesap.empty() ? std::nullopt : std::optional<std::string>(hesap);
    try {
      if (yeni) {
        // *oran holds a value here: a new rate whose text gave no number has already left with
        // oranHata.
        auto s = dk::addVergiOrani(istek.id(), p.isletmeId, x.kod, ad, *oran, hesapKodu);
        co_await s;
        // Reached only after a successful write. A failure jumps over it, so the next try sends
        // the same id.
        istek.yenile();
      } else {
        auto s = dk::updateVergiOrani(p.oran->id, ad, hesapKodu);
        co_await s;
      }
      guncelle([](Form& y) { y.mesgul = false; });
      p.onKapat();
    } catch (...) {
      // The code was stored elsewhere since the list was read: the field says so.
      const bool kodVar = yeni && data::hub::kayitVarHatasi(std::current_exception());
      // mesgul has to be cleared on failure too, or each later press would return at the top of
      // kaydet. A code already in use is told at its field, so the alert below is skipped for it.
      guncelle([kodVar](Form& y) {
        y.mesgul = false;
        if (kodVar) y.kodHata = "Bu kod kullanılıyor";
      });
      if (!kodVar) uyar(yeni ? "Eklenemedi" : "Kaydedilemedi", base::hataMetni(std::current_exception()));
    }
  };

  Node govde = div(cls("vergi-orani-formu"), style(kit::Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 12)));
  if (yeni) {
    govde.cocukEkle(katalog::MetinAlani({.etiket = "Kod", .ad = "kod", .deger = f.kod, .hata = f.kodHata, .ornek = "ör. KDV10",
                                         .onDegis = [guncelle](const std::string& v) { guncelle([&](Form& x) { x.kod = v; }); }}));
    govde.cocukEkle(katalog::MetinAlani({.etiket = "Oran (%)", .ad = "oran", .deger = f.oran, .hata = f.oranHata,
                                         .onDegis = [guncelle](const std::string& v) { guncelle([&](Form& x) { x.oran = v; }); },
                                         .enUzun = 3}));
  } else {
    govde.cocukEkle(katalog::Ipucu(r, "Kod " + p.oran->kod + " · Oran %" + std::to_string(p.oran->oran)));
  }
  govde.cocukEkle(katalog::MetinAlani({.etiket = "Ad", .ad = "ad", .deger = f.ad, .hata = f.adHata,
                                       .onDegis = [guncelle](const std::string& v) { guncelle([&](Form& x) { x.ad = v; }); }}));
  govde.cocukEkle(katalog::MetinAlani({.etiket = "Muhasebe hesap kodu", .ad = "muhasebe_hesap_kodu", .deger = f.hesap, .ornek = "ör. 391.10",
                                       .onDegis = [guncelle](const std::string& v) { guncelle([&](Form& x) { x.hesap = v; }); }}));
  return bilesen(kit::ModalSheet,
                 kit::ModalSheetProps{.baslik = yeni ? "Yeni vergi oranı" : "Vergi oranını düzenle",
                                      .alt = "Kod ve oran kaydedildikten sonra değişmez; oran silinmez.",
                                      .genis = true,
                                      .onKapat = p.onKapat,
                                      .altAksiyon = bilesen(kit::Buton, kit::ButonProps{.etiket = "Kaydet", .onPress = kaydet,
                                                                                        .tamGenislik = true, .busy = f.mesgul}),
                                      .cocuk = std::move(govde)});
}

}  // namespace tabvela::screens::muhasebe
