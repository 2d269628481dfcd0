/*
 * Draws the form that attaches the details of an already issued invoice to a tab, or removes them.
 * The fields edit a local copy of the request, and faturaTalebiEngeli checks that copy on every
 * draw. Its answer serves three places: the red note, the disabled state of the save button and
 * the guard in the save handler. Nothing is stored until okcFaturaTalebiKaydet is called, with the
 * request to save it or with an empty value to remove it.
 */
#include "app/screens/odeme/fatura_talebi.h"

#include "app/base/hata_kuyusu.h"
#include "app/base/metin.h"
#include "app/base/para.h"
#include "app/data/hub/hata.h"
#include "app/data/odeme/mali_islemleri.h"
#include "app/screens/odeme/parcalar.h"
#include "app/ui/eleman.h"
#include "app/ui/kit/alan.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/modal_sheet.h"
#include "app/ui/kit/rozet.h"
#include "app/ui/kit/stil.h"
#include "app/ui/onay.h"
#include "app/ui/tema/tema.h"

namespace tabvela::screens::odeme {

using namespace ui;
using kit::Stil;

// Returns the first obstacle in the order of the fields, so the user sees one message at a time;
// an empty result means the request may be saved. Name and number are trimmed for the check, so
// blanks alone don't pass.
std::optional<std::string> faturaTalebiEngeli(const mali::FaturaTalebi& t) {
  if (!mali::vknTcknGecerli(t.vknTckn)) return "VKN (10 hane) ya da TCKN (11 hane) girin.";
  if (base::kirp(t.unvan).empty()) return "Alıcının unvanını ya da adını girin.";
  if (base::kirp(t.seriNo).empty()) return "Kesilen faturanın numarasını girin.";
  return std::nullopt;
}

Node FaturaTalebiSayfasi(Ctx& c, const FaturaTalebiSayfasiProps& p) {
  const auto& r = tema::useRenkler(c);
  // Starts from the stored request, or from a blank one when the tab has none. Closing the sheet
  // without saving drops the edits.
  auto t = c.useState(p.mevcut.value_or(mali::FaturaTalebi{}));
  auto mesgul = c.useState(false);
  const std::string net = base::formatKurus(p.net);
  const auto engel = faturaTalebiEngeli(*t);
  // Keeps the digits and stops at 11, the longer of the two accepted lengths, so pasted text with
  // separators works: "12 345-678 90" becomes "1234567890".
  auto rakam = [](const std::string& s) {
    std::string o;
    for (char ch : s)
      if (base::rakam(ch) && o.size() < 11) o += ch;
    return o;
  };
  // Takes the obstacle of the current draw along with the state, and returns early on an obstacle
  // or while a save is running, so a second press doesn't write twice.
  auto kaydet = [t, mesgul, tabId = p.tabId, kapat = p.onKapat, engel] {
    if (engel || *mesgul) return;
    mesgul.set(true);
    try {
      data::odeme::okcFaturaTalebiKaydet(tabId, *t);
    } catch (...) {
      // The flag is cleared on failure as well; otherwise the button would stay disabled and the
      // user could not try again. The sheet stays open with the fields as typed.
      mesgul.set(false);
      return uyar("Kaydedilemedi", data::hub::kullaniciHatasi(std::current_exception()));
    }
    mesgul.set(false);
    // The close handler may be empty, so it is tested before the call.
    if (kapat) kapat();
  };
  // Saving an empty value for the tab is what removes the request. As with saving, a failure shows
  // a message and keeps the sheet open.
  auto kaldir = [tabId = p.tabId, kapat = p.onKapat] {
    try {
      data::odeme::okcFaturaTalebiKaydet(tabId, std::nullopt);
    } catch (...) {
      return uyar("Kaldırılamadı", data::hub::kullaniciHatasi(std::current_exception()));
    }
    if (kapat) kapat();
  };
  Node turler = div(style(Stil().ek("display", "flex").ek("flex-wrap", "wrap").ek("gap", 6)));
  // The numbers are the values stored in belgeTuru; the chip's caption comes from faturaBelgeAdi,
  // and the same number ends the chip's key.
  for (int64_t tur : {9007, 9006, 9005})
    turler.cocukEkle(Cip(r, mali::faturaBelgeAdi(tur), t->belgeTuru == tur,
                         [t, tur] {
                           // Like the field handlers below, it copies the whole request, changes
                           // one member and sets it back, so the other fields keep their values.
                           auto y = *t;
                           y.belgeTuru = tur;
                           t.set(y);
                         },
                         "belge-" + std::to_string(tur)));
  // Builds one labelled text field. The label also serves as the input's accessible name, and
  // deger is copied, not moved, because both the filled flag and the input need it.
  auto alan = [&](const char* etiket, std::string deger, ui::Islev<void(const std::string&)> degis, std::string ornek,
                  std::string ipucu, std::string klavye, bool odak, int enUzun) {
    return bilesen(kit::Alan, kit::AlanProps{.etiket = etiket, .ipucu = std::move(ipucu), .dolu = !deger.empty(),
                                             .cocuk = bilesen(kit::Input, kit::InputProps{.deger = deger, .onDegisim = std::move(degis),
                                                                                          .placeholder = std::move(ornek),
                                                                                          .klavye = std::move(klavye), .enUzun = enUzun,
                                                                                          .autoFocus = odak,
                                                                                          .erisimEtiketi = etiket})});
  };
  Node govde = div(attr("data-sayfa", "fatura-talebi"),
                   style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 10).ek("color", r.metin)),
                   Kutu(r, parca(strong("Önce faturayı kesin"),
                                 ui::p(style(Stil().ek("margin", "4px 0 0")),
                                   "Faturayı e-Arşiv / e-Fatura portalınızdan ya da kâğıt faturayla " + net +
                                       " olarak kesin, sonra bilgilerini buraya girin. ÖKC satış fişi yerine fatura bilgi fişi "
                                       "basar; ödemeyi yine cihazda alın."))),
                   div(strong("Kesilen belge"), std::move(turler)),
                   alan("Alıcı VKN / TCKN", t->vknTckn,
                        [t, rakam](const std::string& s) {
                          auto y = *t;
                          // Filtering on each change means the state holds digits alone, whatever
                          // the keyboard or a paste delivers.
                          y.vknTckn = rakam(s);
                          t.set(y);
                        },
                        "", "10 ya da 11 hane", "numeric", !p.mevcut, 11),
                   alan("Alıcı unvanı / adı", t->unvan,
                        [t](const std::string& s) {
                          auto y = *t;
                          // Kept as typed, spaces included, so that a blank between two words
                          // isn't lost while typing.
                          y.unvan = s;
                          t.set(y);
                        },
                        "Ör. Örnek Gıda Ltd. Şti.", "", "", false, 100),
                   alan("Fatura no", t->seriNo,
                        [t](const std::string& s) {
                          auto y = *t;
                          // Converted on each change rather than at saving, so the field already
                          // shows the form that will be stored.
                          y.seriNo = base::trBuyuk(s);
                          t.set(y);
                        },
                        "Ör. ABC2026000000012", "", "", false, 40),
                   engel ? small(attr("data-fatura-engel", ""), style(Stil().ek("color", r.kirmizi)), *engel) : bos());
  // Offered just when the sheet was opened on a stored request; a new one has nothing to remove.
  if (p.mevcut)
    govde.cocukEkle(bilesen(kit::Buton, kit::ButonProps{.etiket = "Fatura bilgilerini kaldır — normal fiş kesilsin",
                                                        .onPress = kaldir, .tur = kit::ButonTur::sessiz, .tamGenislik = true}));
  // The save button is disabled on the same two conditions that kaydet checks, and its caption
  // changes while the save runs. The net amount appears in the texts alone; it isn't part of the
  // saved request.
  return bilesen(kit::ModalSheet,
                 kit::ModalSheetProps{.baslik = "Fatura bilgileri", .alt = net + " · ÖKC bilgi fişi basar", .genis = p.genis,
                                      .onKapat = p.onKapat,
                                      .altAksiyon = bilesen(kit::Buton, kit::ButonProps{
                                                                            .etiket = *mesgul ? "Kaydediliyor…" : "Sepeti fatura bilgi fişine çevir",
                                                                            .onPress = kaydet, .tamGenislik = true,
                                                                            .disabled = engel.has_value() || *mesgul}),
                                      .cocuk = std::move(govde)});
}

}  // namespace tabvela::screens::odeme
