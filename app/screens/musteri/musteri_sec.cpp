/*
 * Draws the customer picker, either as a full-screen customer page or as a sheet that hands the
 * chosen id to onSec. One state value selects the view: the list, the consent step before a new
 * profile, or the profile form. A second one holds the id of the open profile, and the two are set
 * together when a profile opens or the list returns. Search text, error and busy state live beside
 * them, so they outlast a change of view. Tapping a row, or saving a profile in the sheet, ends in
 * the same choice routine, which lets one choice run at a time.
 */
#include "app/screens/musteri/musteri_sec.h"

#include <memory>

#include "app/base/metin.h"
#include "app/data/hub/hata.h"
#include "app/data/yetki/yetki_kancalari.h"
#include "app/data/odeme/musteriler.h"
#include "app/screens/baslangic/oturum.h"
#include "app/screens/musteri/musteri_kurallari.h"
#include "app/screens/musteri/musteri_profili.h"
#include "app/screens/odeme/musteri_sayfasi.h"
#include "app/ui/eleman.h"
#include "app/ui/kit/alan.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/durumlar.h"
#include "app/ui/kit/modal_sheet.h"
#include "app/ui/kit/stil.h"
#include "app/ui/ortam.h"
#include "app/ui/tema/tema.h"

namespace tabvela::screens::musteri {

using namespace ui;
using data::odeme::Musteri;
using kit::Stil;

namespace {

// The limit itself counts as wide: a width of 620 gets the table, 619 the stacked rows.
constexpr int GENIS_PENCERE = 620;

// Missing and empty values both become a dash, so a table cell is not left blank.
std::string tire(const std::optional<std::string>& s) { return s && !s->empty() ? *s : "—"; }

// The reset has to stay first: "all: unset" would wipe out declarations placed before it. Callers
// append their own display and padding to the returned style.
Stil satirStili(const tema::Renkler& r) {
  return Stil().ek("all", "unset").ek("box-sizing", "border-box").ek("cursor", "pointer").ek("min-width", 0)
      .ek("min-height", tema::DOKUNMA_MIN).ek("color", r.metin);
}

// Onay comes before the form for a new customer only. Profil serves both cases, and an empty
// profilId marks the new one.
enum class Gorunum { Liste, Onay, Profil };

}  // namespace

Node MusteriSec(Ctx& c, const MusteriSecProps& p) {
  // The hooks run ahead of the early returns further down, so every render calls them in the same
  // order. Add new ones here, not inside a view's branch.
  const auto& r = tema::useRenkler(c);
  const auto& ortam = useOrtam(c);
  const auto personel = baslangic::useAktifPersonel(c).personelUserId;
  const auto izin = data::yetki::usePermissions(c, personel);
  // Either permission is enough. Without both, the profile receives no balance at all, which is
  // different from a balance of 0.
  const bool bakiyeGor = izin.can("ciro_gor") || izin.can("odeme_al");
  const auto liste = data::odeme::useMusteriler(c, p.isletme, bakiyeGor, true);
  auto arama = c.useState(std::string());
  auto gorunum = c.useState(Gorunum::Liste);
  auto profilId = c.useState<std::optional<std::string>>(std::nullopt);  // none: a new customer
  auto hata = c.useState(std::string());
  auto mesgul = c.useState(false);
  // The callbacks copy this pointer, so they share one flag that changes at once, without waiting
  // for a render. mesgul follows the same span but serves to draw the row buttons as disabled.
  auto kilit = c.useState<std::shared_ptr<bool>>([] { return std::make_shared<bool>(false); });
  const bool genis = ortam.genislik >= GENIS_PENCERE;

  // The overlay's choice, one at a time; full screen opens the profile instead.
  auto sec = [onSec = p.onSec, tamEkran = p.tamEkran, gorunum, profilId, hata, mesgul,
              kilit = *kilit](const std::string& id) -> Soz<> {
    // Without an onSec there is nobody to hand the id to, so that case opens the profile too. The
    // promise returned is already complete.
    if (tamEkran || !onSec) {
      profilId.set(id);
      gorunum.set(Gorunum::Profil);
      return Soz<>::hazir();
    }
    // A second call while a choice is pending, such as a quick double tap, does not reach onSec
    // again. It gets a completed promise, so its caller sees no error.
    if (*kilit) return Soz<>::hazir();
    *kilit = true;
    mesgul.set(true);
    hata.set("");
    Soz<> s = onSec(id);
    // Runs on success and on failure alike. If the flag were released only on success, one failed
    // choice would block later ones. The promise is also returned, so a caller can react to the
    // same failure.
    s.sonra([kilit, mesgul, hata](const Soz<>& s) {
      *kilit = false;
      mesgul.set(false);
      if (s.hataliMi()) hata.set(data::hub::kullaniciHatasi(s.hata()));
    });
    return s;
  };
  auto profilAc = [gorunum, profilId](const std::string& id) {
    profilId.set(id);
    gorunum.set(Gorunum::Profil);
  };
  // Clears the id so that no old customer stays selected behind the list. The search text is kept,
  // and the user returns to the same results.
  auto listeyeDon = [gorunum, profilId] {
    profilId.set(std::nullopt);
    gorunum.set(Gorunum::Liste);
  };

  // Both cancelling and closing this sheet lead back to the list, leaving the picker itself open.
  if (*gorunum == Gorunum::Onay) {
    Node govde = div(cls("musteri-onay"), style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 8)),
                     strong("Kişisel iletişim bilgisi almadan önce:"),
                     span("• Müşterinin, bilgilerinin kaydedilmesini kabul ettiğini doğrula."),
                     span("• Yalnız müşterinin kendisinin verdiği bilgileri gir."));
    Node dugmeler = div(style(Stil().ek("display", "flex").ek("gap", 8).ek("justify-content", "flex-end")),
                        bilesen(kit::Buton, kit::ButonProps{.etiket = "Vazgeç", .onPress = listeyeDon,
                                                            .tur = kit::ButonTur::ikincil}),
                        bilesen(kit::Buton, kit::ButonProps{.etiket = "Devam", .onPress = [gorunum, profilId] {
                                                              // An empty id is what makes the profile view show a
                                                              // blank form instead of a saved customer.
                                                              profilId.set(std::nullopt);
                                                              gorunum.set(Gorunum::Profil);
                                                            }}));
    return bilesen(kit::ModalSheet, kit::ModalSheetProps{.baslik = "Yeni müşteri profili", .genis = genis,
                                                         .onKapat = listeyeDon, .altAksiyon = std::move(dugmeler),
                                                         .cocuk = std::move(govde)});
  }

  if (*gorunum == Gorunum::Profil) {
    std::optional<Musteri> kayitli;
    // The record is looked up again on each render, so the profile shows what the list currently
    // holds.
    if (*profilId)
      for (const auto& m : liste.musteriler)
        if (m.id == **profilId) kayitli = m;
    // An id without a match must stop here. Further down, an empty kayitli means a new customer,
    // and the form would open as one.
    if (*profilId && !kayitli) return liste.hazir ? bilesen(kit::YetkiYok, kit::YetkiYokProps{.mesaj = "Müşteri bulunamadı."})
                                                  : bilesen(kit::Yukleniyor);
    const auto [ad, soyad] = odeme::adSoyad(*arama);
    std::optional<int64_t> bakiye;
    // A customer missing from the balances counts as 0 for a member who may see them. A new
    // customer, or a member without the permission, leaves the value empty.
    if (kayitli && bakiyeGor) {
      const auto it = liste.bakiyeler.find(kayitli->id);
      bakiye = it == liste.bakiyeler.end() ? 0 : it->second;
    }
    // In full screen a save shows the saved profile; in the overlay it is the choice.
    auto kaydedildi = [sec, profilAc, tamEkran = p.tamEkran](const std::string& id) -> Soz<> {
      if (tamEkran) {
        profilAc(id);
        return Soz<>::hazir();
      }
      // Passing the promise on lets a failed choice reach the form, which shows the error and
      // stays open.
      return sec(id);
    };
    // The key ties the form's state to one customer, "yeni" standing for a new one. When a
    // full-screen save moves from "yeni" to the real id, the form starts afresh with the saved
    // record. Going back from a new profile returns to the consent step, from a saved one to the
    // list.
    return bilesen(MusteriProfili,
                   MusteriProfiliProps{.isletme = p.isletme, .kayitli = kayitli, .ilkAd = ad,
                                       .ilkSoyad = soyad.value_or(""), .bakiye = bakiye,
                                       .tahsilatYetkisi = izin.can("cari_tahsilat"), .genis = genis,
                                       .tamEkran = p.tamEkran, .userId = personel, .onKaydedildi = kaydedildi,
                                       .onGeri = kayitli ? ui::Islev<void()>(listeyeDon)
                                                         : ui::Islev<void()>([gorunum] { gorunum.set(Gorunum::Onay); }),
                                       .onKapat = listeyeDon})
        .anahtar(kayitli ? kayitli->id : "yeni");
  }

  // The list.
  const std::string yazilan(base::kirp(*arama));
  const auto bulunan = musteriBul(liste.musteriler, *arama);
  // The clear button tests the untrimmed text, so it also appears for spaces alone. Only full
  // screen adds a close button here, as the sheet is given its own.
  Node aramaSatiri = div(
      cls("musteri-arama"), style(Stil().ek("display", "flex").ek("gap", 8).ek("align-items", "center")),
      div(style(Stil().ek("flex", "1").ek("min-width", 0)),
          bilesen(kit::Input, kit::InputProps{.deger = *arama, .onDegisim = [arama](const std::string& s) { arama.set(s); },
                                              .placeholder = genis ? "Ad, telefon, e-posta veya şehir ile ara"
                                                                   : "Ad, telefon, e-posta",
                                              .tip = "search", .autoFocus = true, .erisimEtiketi = "Müşteri ara"})),
      arama->empty() ? bos()
                     : bilesen(kit::Buton, kit::ButonProps{.etiket = "✕", .onPress = [arama] { arama.set(""); },
                                                           .tur = kit::ButonTur::sessiz}),
      bilesen(kit::Buton, kit::ButonProps{.etiket = genis ? "Yeni müşteri" : "+ Yeni",
                                          .onPress = [gorunum] { gorunum.set(Gorunum::Onay); },
                                          .tur = kit::ButonTur::ikincil}),
      p.tamEkran ? bilesen(kit::Buton, kit::ButonProps{.etiket = "Kapat", .onPress = p.onKapat,
                                                       .tur = kit::ButonTur::sessiz})
                 : bos());
  Node satirlar = div(cls("musteri-listesi"), attr("role", "list"),
                      style(Stil().ek("display", "flex").ek("flex-direction", "column")));
  // The wide table: five data columns in one tap target, then the action.
  const std::string kolonlar = "minmax(0, 1.2fr) minmax(0, 1fr) minmax(0, 1.5fr) minmax(0, 1fr) minmax(0, 1fr)";
  // The heading and the rows share this grid, which keeps their columns aligned. In a row 1000px
  // wide, the data part gets 1000 - 16 - 104 - 8 = 872px. The zero minimum stops a long value from
  // widening its own row's columns.
  auto tabloSatiri = [](Node veri, Node islem) {
    return div(style(Stil().ek("display", "grid").ek("grid-template-columns", "minmax(0, 1fr) 104px").ek("gap", 8)
                         .ek("align-items", "center").ek("padding", "0 8px")),
               std::move(veri), std::move(islem));
  };
  if (genis && !bulunan.empty())
    satirlar.cocukEkle(div(cls("musteri-tablo-baslik"),
                           style(Stil().ek("padding", "6px 0").ek("font-size", 13).ek("font-weight", "700")
                                     .ek("color", r.metinAcik)),
                           tabloSatiri(div(style(Stil().ek("display", "grid").ek("grid-template-columns", kolonlar).ek("gap", 8)),
                                           span("Ad"), span("Soyad"), span("E-posta"), span("Telefon"),
                                           span("Şehir")),
                                       span("İşlem"))));
  for (const auto& m : bulunan) {
    // Copied because the callbacks outlive this loop and must not refer to its element.
    const std::string id = m.id;
    // The promise is dropped here, since sec itself puts a failure into hata.
    auto bas = [sec, id] { sec(id); };
    Node satir = div(cls("musteri-satiri"), attr("role", "listitem"), attr("data-musteri", id),
                     style(Stil().ek("border-bottom", kit::kenarlik(r.kenar))));
    if (genis) {
      auto hucre = [](const std::string& s) {
        return span(style(Stil().ek("overflow", "hidden").ek("text-overflow", "ellipsis").ek("white-space", "nowrap")), s);
      };
      // The label makes a screen reader read the full name for the button instead of its five
      // cells.
      satir.cocukEkle(tabloSatiri(
          button(type("button"), cls("musteri-sec"), bayrak("disabled", *mesgul), onClick(bas),
                 ariaLabel(data::odeme::musteriTamAd(m)), style(satirStili(r).ek("display", "grid").ek("grid-template-columns", kolonlar).ek("gap", 8)
                           .ek("padding", "12px 0")),
                 hucre(m.ad.empty() ? "—" : m.ad), hucre(tire(m.soyad)), hucre(tire(m.eposta)), hucre(tire(m.tel)),
                 hucre(tire(m.sehir))),
          span(bilesen(kit::Buton, kit::ButonProps{.etiket = "Görüntüle", .onPress = [profilAc, id] { profilAc(id); },
                                                   .tur = kit::ButonTur::sessiz}))));
    } else {
      std::string alt;
      // The separator is added only once something precedes it. A phone of 555, no e-mail and the
      // city İzmir give "555 · İzmir".
      for (const auto& s : {m.tel, m.eposta, m.sehir})
        if (s && !s->empty()) alt += (alt.empty() ? "" : " · ") + *s;
      // In full screen the row tap already opens the profile, so an arrow hidden from screen
      // readers is enough. In the sheet a tap chooses the customer, and the profile needs its own
      // button.
      Node sag = p.tamEkran ? span(attr("aria-hidden", "true"), style(Stil().ek("color", r.metinSoluk).ek("font-size", 20)), "›")
                            : bilesen(kit::Buton, kit::ButonProps{.etiket = "Profil", .onPress = [profilAc, id] { profilAc(id); },
                                                                  .tur = kit::ButonTur::sessiz});
      satir.cocukEkle(div(style(Stil().ek("display", "flex").ek("align-items", "center").ek("gap", 8).ek("padding", "0 4px")),
                          button(type("button"), cls("musteri-sec"), bayrak("disabled", *mesgul), onClick(bas),
                                 style(satirStili(r).ek("flex", "1").ek("display", "flex").ek("flex-direction", "column")
                                           .ek("padding", "10px 4px")),
                                 strong(data::odeme::musteriTamAd(m)),
                                 span(style(Stil().ek("font-size", 13).ek("color", r.metinAcik).ek("overflow-wrap", "anywhere")),
                                      alt.empty() ? "İletişim bilgisi yok" : alt)),
                          std::move(sag)));
    }
    // Keyed by customer, so a row keeps its identity while the search changes the rows around it.
    satirlar.cocukEkle(std::move(satir).anahtar(id));
  }
  if (bulunan.empty()) {
    // Uses the trimmed text: if nothing is listed and the search holds only spaces, the message is
    // the one for no customers, not for no match.
    const bool aramali = !yazilan.empty();
    satirlar.cocukEkle(bilesen(kit::BosDurum,
                               kit::BosDurumProps{.baslik = !liste.hazir ? "Yükleniyor…"
                                                            : aramali  ? "Eşleşen müşteri yok"
                                                                       : "Henüz müşteri yok",
                                                  .alt = !liste.hazir ? ""
                                                         : aramali
                                                             ? "Sağ üstteki \"Yeni müşteri\" ile yeni bir profil açabilirsin."
                                                             : "Aramak için ad, telefon, e-posta ya da şehir yaz.",
                                                  .zeminsiz = true}));
  }
  Node hataNode = hata->empty() ? bos()
                                : div(cls("musteri-hata"), attr("role", "alert"),
                                      style(Stil().ek("color", r.kirmiziYazi).ek("font-size", 14)), *hata);
  Node govde = div(cls("musteri-sec"), attr("data-musteri-sec", p.tamEkran ? "tam" : "katman"),
                   style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 12).ek("min-width", 0)),
                   std::move(aramaSatiri), std::move(hataNode), std::move(satirlar));
  if (p.tamEkran)
    return div(attr("data-ekran", "musteri"),
               style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 12).ek("padding", 16)
                         .ek("max-width", 1100).ek("margin", "0 auto").ek("width", "100%").ek("box-sizing", "border-box")
                         .ek("color", r.metin)),
               std::move(govde));
  // The content scrolls inside the sheet. In a window 1000px high it may take up 720 - 96 = 624px.
  return bilesen(kit::ModalSheet,
                 kit::ModalSheetProps{.baslik = "Müşteri seç", .genis = genis, .enGenis = 900, .onKapat = p.onKapat,
                                      .kapatEtiketi = "Kapat",
                                      .cocuk = div(style(Stil().ek("max-height", "calc(72vh - 96px)").ek("overflow-y", "auto")),
                                                   std::move(govde))});
}

}  // namespace tabvela::screens::musteri
