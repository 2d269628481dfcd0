/*
 * Draws the note chips, the notes sheet and the line note sheet, and carries out their saves.
 * Backend rows are turned into typed notes, the rules arrange them into sheet rows, and the user's
 * edits are kept apart in component state and laid over those rows on each render. Saving the
 * notes sheet turns the result into a plan and runs it step by step: prepare the bill, write its
 * own note, delete, then add. A failed save shows a message and leaves the sheet open with its
 * edits; a successful one closes it.
 */
#include "app/screens/notlar/notlar_sayfasi.h"

#include <algorithm>
#include <map>

#include "app/data/adisyon/notlar.h"
#include "app/data/hub/hata.h"
#include "app/data/kanca/isletme.h"
#include "app/screens/baslangic/oturum.h"
#include "app/ui/eleman.h"
#include "app/ui/istek_kimligi.h"
#include "app/ui/kit/alan.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/isaret_kutusu.h"
#include "app/ui/kit/modal_sheet.h"
#include "app/ui/kit/rozet.h"
#include "app/ui/kit/stil.h"
#include "app/ui/onay.h"
#include "app/ui/tema/tema.h"

namespace tabvela::screens::notlar {
namespace {

using namespace ui;
using kit::Stil;
using tema::Yaricap;
using tema::Yazi;

// A missing "aktif" or "fise_yaz" counts as 1, so such a ready note is active and printed.
// Inactive ones are passed on, because notSayfasi is what leaves them out.
std::vector<HazirNot> hazirNotlar(const data::Satirlar& rows) {
  std::vector<HazirNot> o;
  for (const auto& r : rows)
    o.push_back({r.metin("id").value_or(""), r.metin("ad").value_or(""), r.metin("tip").value_or(""),
                 r.sayi("aktif").value_or(1) != 0, r.sayi("fise_yaz").value_or(1) != 0});
  return o;
}

// Takes the children by value so that callers can move their row lists in; a moved list must not
// be used again afterwards.
Node Bolum(const tema::Renkler& r, std::string baslik, std::vector<Node> icerik) {
  return section(style("display:flex;flex-direction:column;gap:8px"),
                 div(style(Stil().ek("color", r.metinSoluk).yazi(Yazi.ipucu).ek("letter-spacing", "0.03em")),
                     std::move(baslik)),
                 std::move(icerik));
}

// A checkable row of the sheet.
Node Satir(const tema::Renkler& r, const NotSatiri& s, ui::Islev<void()> degis) {
  // The row keeps no state: border, background, box and aria-pressed all follow s.secili, and a
  // tap only calls degis. The new look comes with the next render.
  return button(type("button"), cls("not-satiri"), attr("aria-pressed", s.secili ? "true" : "false"),
                style(Stil()
                          .ek("display", "flex")
                          .ek("align-items", "center")
                          .ek("gap", "12px")
                          .ek("width", "100%")
                          .ek("min-height", 48)
                          .ek("padding", "0 12px")
                          .ek("text-align", "left")
                          .ek("border-radius", Yaricap.md)
                          .ek("border", kit::kenarlik(s.secili ? r.aksan : r.kenar))
                          .ek("background", s.secili ? r.aksanZemin : r.yuzey)
                          .ek("color", r.metin)
                          .ek("cursor", "pointer")),
                onClick(std::move(degis)),
                kit::isaretKutusu(r, s.secili),
                span(cls("kit-tek-satir"), style("flex:1"), s.ad));
}

}  // namespace

// Fills gaps with the defaults of TabvelaNotu: no scope means the whole bill, no kind means "not",
// no print flag means printed. Seat, course and ready-note references stay optional, so a missing
// number is not confused with 0.
std::vector<TabvelaNotu> useNotlar(Ctx& c, const std::string& tabId) {
  const auto s = data::adisyon::useTabvelaNotlari(c, tabId);
  std::vector<TabvelaNotu> o;
  for (const auto& r : s.data) {
    TabvelaNotu n;
    n.id = r.metin("id").value_or("");
    n.kapsam = r.metin("kapsam").value_or("tabvela");
    n.koltuk = r.sayi("koltuk");
    n.servisSira = r.sayi("servis_sira");
    n.hazirNotId = r.metin("hazir_not_id");
    n.metin = r.metin("metin").value_or("");
    n.tip = r.metin("tip").value_or("not");
    n.fiseYaz = r.sayi("fise_yaz").value_or(1) != 0;
    o.push_back(std::move(n));
  }
  return o;
}

Node NotCipleri(Ctx& c, const NotCipleriProps& p) {
  const auto notlar = useNotlar(c, p.tabId);
  std::vector<Node> o;
  // The count is joined to the label here: a count of 2 gives "Notlar 2", while 0 leaves "Not
  // ekle" bare and the chip inactive.
  for (const auto& cip : notCipleri(notSayilari(notlar, p.tabvelaNotuVar))) {
    // The handler and the kind are copied because the press comes after this loop has ended and
    // its chip is gone.
    auto ac = p.onAc;
    const NotTuru t = cip.tur;
    o.push_back(bilesen(kit::Cip, kit::CipProps{.etiket = cip.sayi > 0 ? cip.etiket + " " + std::to_string(cip.sayi)
                                                                        : cip.etiket,
                                                .aktif = cip.sayi > 0,
                                                .onPress = [ac, t] { if (ac) ac(t); }}));
  }
  return div(cls("not-cipleri"), style("display:flex;gap:8px;flex-wrap:wrap"), std::move(o));
}

// State holds only the user's edits, never a copy of the stored rows. The rows are rebuilt from
// the reads on each render, so a changed read shows up without discarding taps, typed rows or
// removals.
Node NotlarSayfasi(Ctx& c, const NotlarSayfasiProps& p) {
  const tema::Renkler& r = tema::useRenkler(c);
  const std::string isletme = data::useIsletmeId(c);
  const auto& personel = baslangic::useAktifPersonel(c);
  const auto notlar = useNotlar(c, p.tabId);
  const auto hazir = data::adisyon::useHazirNotlar(c);
  const auto& m = notMetinleri(p.tur);
  // The sheet's edits over the rows read when it opened (or when the reads changed).
  auto tiklar = c.useState<std::vector<std::string>>(std::vector<std::string>());  // toggled row keys
  // Rows typed in this sheet and not yet saved. Entries are only appended; unchecking one goes
  // through tiklar and leaves it in the list.
  auto yeniler = c.useState<std::vector<NotSatiri>>(std::vector<NotSatiri>());
  // Ids of seat and course notes the user has removed; they are hidden at once but deleted only by
  // the save.
  auto kaldirilan = c.useState<std::vector<std::string>>(std::vector<std::string>());
  auto yaziliyor = c.useState<bool>(false);
  auto yazilan = c.useState<std::string>(std::string());
  // A bill without a note starts as empty text, which kayitPlani does not take for a change.
  auto tabNotu = c.useState<std::string>(p.tabvelaNotu.value_or(""));
  auto busy = c.useState<bool>(false);
  // One id per note to add, the same for every retry of the save.
  const auto istek = useIstekKimligi(c);

  NotSayfasi sayfa = notSayfasi(p.tur, hazirNotlar(hazir.data), notlar);
  // A listed key flips the row's stored state rather than setting it. A row checked because its
  // note exists becomes unchecked after one tap; a second tap takes the key out again and the row
  // is back to checked.
  auto uygula = [&](std::vector<NotSatiri>& v) {
    for (auto& s : v)
      if (std::find(tiklar->begin(), tiklar->end(), s.anahtar) != tiklar->end()) s.secili = !s.secili;
  };
  uygula(sayfa.hazir);
  // Typed rows must join before uygula runs over the own rows, otherwise taps on them would have
  // no effect.
  for (const auto& y : *yeniler) sayfa.ozel.push_back(y);
  uygula(sayfa.ozel);

  // Adds the key if absent and removes it if present, so a key is listed at most once and uygula's
  // single search is enough. The edit is made on a copy and the whole list is set back.
  auto degis = [tiklar](const std::string& k) {
    auto v = *tiklar;
    auto it = std::find(v.begin(), v.end(), k);
    if (it == v.end()) v.push_back(k);
    else v.erase(it);
    tiklar.set(v);
  };
  std::vector<Node> hazirSatirlar, ozelSatirlar, yerlesik;
  // Each handler copies its row's key, since the loop's reference does not outlive this render.
  for (const auto& s : sayfa.hazir)
    hazirSatirlar.push_back(Satir(r, s, [degis, k = s.anahtar] { degis(k); }).anahtar(s.anahtar));
  if (sayfa.hazir.empty())
    hazirSatirlar.push_back(ui::p(style(Stil().ek("margin", "0").ek("color", r.metinSoluk).yazi(Yazi.yardimci)), m.bos));
  for (const auto& s : sayfa.ozel)
    ozelSatirlar.push_back(Satir(r, s, [degis, k = s.anahtar] { degis(k); }).anahtar(s.anahtar));
  if (*yaziliyor) {
    // Shared by the Ekle button and the input's submit. The number passed on is one more than the
    // rows typed so far, 1 for the first and 2 for the second; as yeniler never shrinks, no number
    // comes up twice while the sheet is in use.
    auto ekle = [yazilan, yeniler, yaziliyor, tiklar] {
      const auto s = ozelSatir(*yazilan, static_cast<int>(yeniler->size()) + 1);
      // Blank text yields no row, and the input stays open.
      if (!s) return;
      auto v = *yeniler;
      v.push_back(*s);
      yeniler.set(v);
      yazilan.set(std::string());
      yaziliyor.set(false);
    };
    ozelSatirlar.push_back(div(
        style("display:flex;flex-direction:column;gap:8px"),
        bilesen(kit::Input, kit::InputProps{.deger = *yazilan,
                                            .onDegisim = [yazilan](const std::string& s) { yazilan.set(s); },
                                            .placeholder = m.ornek,
                                            .autoFocus = true,
                                            .erisimEtiketi = m.olustur,
                                            .onGonder = ekle}),
        div(style("display:flex;gap:8px"),
            bilesen(kit::Buton, kit::ButonProps{.etiket = "Ekle", .onPress = ekle}),
            bilesen(kit::Buton, kit::ButonProps{.etiket = "Vazgeç",
                                                .onPress = [yaziliyor, yazilan] {
                                                  // The text is cleared as well as the input closed,
                                                  // so reopening it starts empty.
                                                  yazilan.set(std::string());
                                                  yaziliyor.set(false);
                                                },
                                                .tur = kit::ButonTur::ikincil})),
        ui::p(style(Stil().ek("margin", "0").ek("color", r.metinSoluk).yazi(Yazi.yardimci)), m.ipucu)));
  } else {
    ozelSatirlar.push_back(bilesen(kit::Buton, kit::ButonProps{.etiket = std::string("+ ") + m.olustur,
                                                               .onPress = [yaziliyor] { yaziliyor.set(true); },
                                                               .tur = kit::ButonTur::sessiz}));
  }
  // This copy serves both the list below and the save, so what is hidden on screen and what gets
  // deleted come from the same ids.
  std::vector<std::string> kaldirilanlar = *kaldirilan;
  for (const auto& n : sayfa.yerlesik) {
    if (std::find(kaldirilanlar.begin(), kaldirilanlar.end(), n.id) != kaldirilanlar.end()) continue;
    // Seat 3 reads "K3" and course 2 reads "2. sıra". Any scope other than "koltuk" takes the
    // second form, and a missing number shows as 0.
    const std::string rozet = n.kapsam == "koltuk" ? "K" + std::to_string(n.koltuk.value_or(0))
                                                   : std::to_string(n.servisSira.value_or(0)) + ". sıra";
    const std::string id = n.id;
    yerlesik.push_back(
        div(style(Stil()
                      .ek("display", "flex")
                      .ek("align-items", "center")
                      .ek("gap", "10px")
                      .ek("min-height", 44)
                      .ek("padding", "0 4px 0 12px")
                      .ek("border-radius", Yaricap.md)
                      .ek("background", r.panel)
                      .ek("color", r.metinPanel)),
            bilesen(kit::Rozet, kit::RozetProps{.metin = rozet, .ton = kit::RozetTon::aksan}),
            span(cls("kit-tek-satir"), style("flex:1"), gorunenMetin(n.metin)),
            button(type("button"), ariaLabel("Kaldır"),
                   style(Stil()
                             .ek("min-width", 44)
                             .ek("min-height", 44)
                             .ek("background", "transparent")
                             .ek("border", "none")
                             .ek("color", r.metinPanel)
                             .ek("cursor", "pointer")
                             .yazi(Yazi.altBaslik)),
                   onClick([kaldirilan, id] {
                     // Only marks the note for removal; closing the sheet without saving sends no
                     // delete.
                     auto v = *kaldirilan;
                     v.push_back(id);
                     kaldirilan.set(v);
                   }),
                   "×"))
            .anahtar(id));
  }

  auto props = p;
  // Works on the rows and removals of the render it was created in, captured by value with the
  // taps already applied. kayitPlani compares them with what is stored, so only differences reach
  // the backend.
  auto kaydet = [props, isletme, personel, sayfa, kaldirilanlar, tabNotu, busy, istek]() -> Soz<> {
    // Keeps a second press from sending the plan again while the first run is still awaiting; the
    // disabled button is the visible side of the same flag.
    if (*busy) co_return;
    const auto plan = kayitPlani(props.tur, sayfa, kaldirilanlar, props.tabvelaNotu, *tabNotu);
    // Nothing to write means the sheet just closes, without preparing the bill or calling the
    // backend.
    if (plan.bosMu()) {
      if (props.onKapat) props.onKapat();
      co_return;
    }
    busy.set(true);
    // The exception is held rather than handled in the catch block, so that busy is reset on one
    // path for success and failure alike, and the message comes after.
    std::exception_ptr hata;
    try {
      // Preparation is needed only when something is written to the bill. A plan with deletions
      // alone skips it, as those notes are already stored under their own ids.
      if ((plan.tabvelaNotu || !plan.eklenecek.empty()) && props.tabvelaHazirla) {
        auto hazirla = props.tabvelaHazirla();
        co_await hazirla;
      }
      // An empty string is a real value here and clears the note; only a missing value means no
      // write.
      if (plan.tabvelaNotu) {
        auto yaz = data::adisyon::updateTabNot(isletme, props.tabId, *plan.tabvelaNotu);
        co_await yaz;
      }
      // Calls run one at a time, and the first to throw skips all that follow. Whatever finished
      // before it is not rolled back here.
      for (const auto& id : plan.silinecek) {
        auto sil = data::adisyon::deleteTabvelaNotu(isletme, id);
        co_await sil;
      }
      std::map<std::string, int> gorulen;  // the same text twice is two notes
      for (const auto& e : plan.eklenecek) {
        // Kind, ready note and text together identify an addition; the line breaks keep
        // neighbouring parts from running together.
        const std::string anahtar = e.tip + "\n" + e.hazirNotId.value_or("") + "\n" + e.metin;
        data::adisyon::YeniTabvelaNotu n;
        // The running number separates equal notes: two typed rows "Susam" get keys ending in 0
        // and 1, hence two ids. A retry of the same plan goes through the same order, forms the
        // same keys and so asks for the same ids.
        n.id = istek.id(anahtar + "\n" + std::to_string(gorulen[anahtar]++));
        n.tabId = props.tabId;
        n.metin = e.metin;
        n.hazirNotId = e.hazirNotId;
        n.fiseYaz = e.fiseYaz;
        n.tip = e.tip;
        n.ekleyenUser = personel.personelUserId;
        auto ekle = data::adisyon::addTabvelaNotu(isletme, n);
        co_await ekle;
      }
    } catch (...) {
      hata = std::current_exception();
    }
    // Must come before the error check, or a failed save would leave the button disabled.
    busy.set(false);
    if (hata) {
      // Returns before the ids are renewed and before onKapat, so the user can press again with
      // the edits intact and the retry reuses its ids.
      uyar("Kaydedilemedi", data::hub::kullaniciHatasi(hata));
      co_return;
    }
    // Reached only once every step has succeeded. Renewing any earlier would give a retry new ids
    // for notes that may already have been added.
    istek.hepsiniYenile();
    if (props.onKapat) props.onKapat();
  };

  std::vector<Node> govde;
  govde.push_back(ui::p(style(Stil().ek("margin", "0").ek("color", r.metinSoluk).yazi(Yazi.yardimci)), m.aciklama));
  // The selected count is taken after uygula, so it follows unsaved taps and not just stored
  // notes.
  govde.push_back(Bolum(r, std::string(m.hazirBolum) + " " + seciliMetni(sayfa.hazir), std::move(hazirSatirlar)));
  govde.push_back(Bolum(r, std::string(m.ozelBolum) + " " + seciliMetni(sayfa.ozel), std::move(ozelSatirlar)));
  // For allergens the box is not shown; tabNotu is still handed to kayitPlani, which ignores it
  // for that kind.
  if (p.tur == NotTuru::Not)
    govde.push_back(Bolum(r, "Tabvela notu",
                          {textarea(cls("not-tabvela"), ariaLabel("Tabvela notu"), attr("rows", "3"),
                                    placeholder("Ön hesapta yazılır — ör. pencere kenarı"),
                                    style(Stil()
                                              .ek("width", "100%")
                                              .ek("box-sizing", "border-box")
                                              .ek("padding", "10px 12px")
                                              .ek("border-radius", Yaricap.sm)
                                              .ek("border", kit::kenarlik(r.kenar))
                                              .ek("background", r.yuzey2)
                                              .ek("color", r.metin)
                                              .ek("resize", "vertical")
                                              .yazi(Yazi.govde)),
                                    onInput([tabNotu](const Olay& o) { tabNotu.set(o.deger); }), *tabNotu)}));
  // The section disappears once its last note is marked for removal, because the list holds only
  // the notes still shown.
  if (!yerlesik.empty()) govde.push_back(Bolum(r, "Koltuğa / sıraya yazılmış", std::move(yerlesik)));
  auto kapat = p.onKapat;
  return bilesen(kit::ModalSheet,
                 kit::ModalSheetProps{.baslik = m.baslik,
                                      .onKapat = [kapat] { if (kapat) kapat(); },
                                      .kapatEtiketi = "Kapat",
                                      .sagEtiket = *busy ? "Kaydediliyor…" : "Kaydet",
                                      .onSag = kaydet,
                                      .sagPasif = *busy,
                                      .cocuk = div(cls("notlar-sayfasi"),
                                                   style("display:flex;flex-direction:column;gap:16px"),
                                                   std::move(govde))});
}

// Edits one text for a whole row of the bill. Ready choices and free typing write to the same
// state, and the single button either saves or deletes depending on whether any text is left.
Node KalemNotuSayfasi(Ctx& c, const KalemNotuSayfasiProps& p) {
  const tema::Renkler& r = tema::useRenkler(c);
  auto metin = c.useState<std::string>(p.mevcut);
  auto busy = c.useState<bool>(false);
  std::vector<Node> secenekler;
  // A choice replaces the whole text instead of adding to it. It is lit only on an exact match, so
  // typing one more character turns it off.
  for (const auto& h : HAZIR_KALEM_NOTLARI())
    secenekler.push_back(
        bilesen(kit::Cip, kit::CipProps{.etiket = h, .aktif = *metin == h, .onPress = [metin, h] { metin.set(h); }})
            .anahtar(h));
  auto props = p;
  // Decides the button's wording and tone by notMetni, the data layer's own test for having no
  // note text, instead of a separate rule here.
  const bool bosMetin = data::adisyon::notMetni(*metin) == std::nullopt;
  // Saving and deleting share this path: "Notu sil" simply sends the blank text. Unlike the notes
  // sheet there is no plan, so unchanged text is written too, and the bill is prepared first
  // whenever a handler was given.
  auto kaydet = [props, metin, busy]() -> Soz<> {
    if (*busy) co_return;
    busy.set(true);
    std::exception_ptr hata;
    try {
      if (props.tabvelaHazirla) {
        auto hazirla = props.tabvelaHazirla();
        co_await hazirla;
      }
      // All lines behind the row go in one call, so they are given the same note.
      auto yaz = data::adisyon::setItemNot(props.tabId, props.kalemIdleri, *metin);
      co_await yaz;
    } catch (...) {
      hata = std::current_exception();
    }
    busy.set(false);
    // On failure the sheet stays open with the typed text, ready for another press.
    if (hata) {
      uyar("Not kaydedilemedi", data::hub::kullaniciHatasi(hata));
      co_return;
    }
    if (props.onKapat) props.onKapat();
  };
  auto kapat = p.onKapat;
  // With blank text the button becomes a delete in the danger tone, and it is disabled if the row
  // had no note to begin with, since there would be nothing to delete.
  return bilesen(
      kit::ModalSheet,
      kit::ModalSheetProps{
          .baslik = p.urunAd,
          .alt = "Kalem notu mutfağa/bara görünür.",
          .onKapat = [kapat] { if (kapat) kapat(); },
          .altAksiyon = bilesen(kit::Buton, kit::ButonProps{.etiket = bosMetin ? "Notu sil" : "Kaydet",
                                                            .onPress = kaydet,
                                                            .tur = bosMetin ? kit::ButonTur::tehlike
                                                                            : kit::ButonTur::birincil,
                                                            .buyuk = true,
                                                            .tamGenislik = true,
                                                            .busy = *busy,
                                                            .disabled = bosMetin && p.mevcut.empty()}),
          .cocuk = div(cls("kalem-notu"), style("display:flex;flex-direction:column;gap:16px"),
                       Bolum(r, "Hazır notlar", {div(style("display:flex;gap:8px;flex-wrap:wrap"), std::move(secenekler))}),
                       Bolum(r, "Not",
                             {bilesen(kit::Input,
                                      kit::InputProps{.deger = *metin,
                                                      .onDegisim = [metin](const std::string& s) {
                                                        // Cuts on each change, so the state never takes in
                                                        // more than 120 characters from typing or pasting,
                                                        // whatever the input does with enUzun.
                                                        metin.set(kalemNotuKirp(s));
                                                      },
                                                      .placeholder = "Serbest not",
                                                      .enUzun = static_cast<int>(KALEM_NOTU_EN_COK),
                                                      .erisimEtiketi = "Serbest not"})}))});
}

}  // namespace tabvela::screens::notlar
