/*
 * Shows and edits whom a bill belongs to: a customer from the book bound to it, or a free name,
 * phone and address written on it. MusteriBilgileri and MusteriCipi read the same bill row; the
 * first also binds, releases and saves through handlers that share one lock. BarHesabiAlani and
 * HesapAcSayfasi only collect an account name and hand it to their caller, while barHesabiniAc and
 * barHesabiniAdlandir do the writing. Writes that go through meta or barAc wait for hazirla first,
 * when one is given.
 */
#include "app/data/adisyon/okumalar.h"
#include "app/screens/musteri/musteri_bilgileri.h"

#include <array>
#include <memory>

#include "app/base/hata_kuyusu.h"
#include "app/base/metin.h"
#include "app/data/hub/hata.h"
#include "app/data/adisyon/tab_islemleri.h"
#include "app/data/adisyon/tab_yazmalari.h"
#include "app/data/kanal.h"
#include "app/data/musteri/tab_musteri.h"
#include "app/data/odeme/musteriler.h"
#include "app/data/adisyon/tab_yazmalari.h"
#include "app/screens/musteri/musteri_sec.h"
#include "app/ui/eleman.h"
#include "app/ui/kit/alan.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/modal_sheet.h"
#include "app/ui/kit/rozet.h"
#include "app/ui/kit/stil.h"
#include "app/ui/onay.h"
#include "app/ui/tema/tema.h"

namespace tabvela::screens::musteri {

using namespace ui;
using kit::Stil;

namespace {

// If hazirla fails, the exception leaves here and the update is not sent; the caller sees one
// failed promise for both steps. The parameters are taken by value because the coroutine goes on
// after the caller has returned, when references to its locals would be dangling.
ui::Soz<> meta(ui::Islev<ui::Soz<>()> hazirla, std::string isletme, std::string tabId, data::musteri::TabMeta m) {
  if (hazirla) co_await hazirla();
  co_await data::musteri::updateTabMeta(std::move(isletme), std::move(tabId), std::move(m));
}

// Keeps the same order as meta: the preparation must finish before the account is opened, and its
// failure stops the opening.
ui::Soz<> barAc(ui::Islev<ui::Soz<>()> hazirla, std::string tabId, std::string ad, data::hub::LogBaglami d) {
  if (hazirla) co_await hazirla();
  co_await data::musteri::barHesabiAc(std::move(tabId), std::move(ad), std::move(d));
}

// A local operation throws where an online one rejects: both as a promise.
template <class F>
Soz<> guvenli(F f) {
  // Without this catch, a throw from f would leave the handler before its sonra callback is
  // attached. The lock would then stay set and the buttons busy, with no message shown.
  try {
    return f();
  } catch (...) {
    return Soz<>::hatali(std::current_exception());
  }
}

// The bound customer's full name from the bill's read, when there is one.
std::optional<std::string> tamAd(const data::Satir& t) {
  // The binding decides, not the name columns: without musteri_id there is no bound customer. The
  // temporary Musteri below carries only the name parts that musteriTamAd needs.
  if (!t.metin("musteri_id")) return std::nullopt;
  data::odeme::Musteri m{"", t.metin("m_ad").value_or(""), t.metin("m_soyad"), std::nullopt, std::nullopt};
  return data::odeme::musteriTamAd(m);
}

// The label doubles as the accessible name, and dolu follows whether there is any text. Input is
// limited to 200 characters.
Node metinAlani(const std::string& etiket, const std::string& deger, ui::Islev<void(const std::string&)> f,
                const std::string& ad, bool odak = false, const std::string& tip = "text") {
  return bilesen(kit::Alan, kit::AlanProps{.etiket = etiket, .dolu = !deger.empty(),
                                           .cocuk = bilesen(kit::Input, kit::InputProps{.deger = deger,
                                                                                        .onDegisim = std::move(f),
                                                                                        .tip = tip, .ad = ad,
                                                                                        .enUzun = 200,
                                                                                        .autoFocus = odak,
                                                                                        .erisimEtiketi = etiket})});
}

}  // namespace

// The delivery test comes first, so a channel on the delivery axis gets the package title before
// the two direct sale channels are compared. Any other channel falls through to "Müşteri".
std::string musteriBilgileriBasligi(const std::string& kanal) {
  if (data::teslimatEkseni(kanal)) return "Paket Bilgileri";
  if (kanal == "dogrudan" || kanal == "bar") return "Satış Bilgileri";
  return "Müşteri";
}

// A bound customer's name wins over the free name, and blank text counts as missing: a bound name
// of " " with a free name of " Mavi gömlek " gives "Mavi gömlek". The result is never empty;
// "Müşteri" stands for no name.
std::string musteriCipEtiketi(const std::optional<std::string>& bagliAd, const std::string& musteriAd) {
  if (bagliAd && !base::kirp(*bagliAd).empty()) return std::string(base::kirp(*bagliAd));
  if (!base::kirp(musteriAd).empty()) return std::string(base::kirp(musteriAd));
  return "Müşteri";
}

Node MusteriBilgileri(Ctx& c, const MusteriBilgileriProps& p) {
  const auto& r = tema::useRenkler(c);
  const bool teslimat = data::teslimatEkseni(p.kanal);
  const auto tab = data::adisyon::useTabMusteri(c, p.tabId);
  // t is null until the read returns a row. It points into tab.data, so the handlers and the
  // effect take copies of what they need and do not hold it.
  const data::Satir* t = tab.data.empty() ? nullptr : &tab.data.front();
  const std::optional<std::string> musteriId = t ? t->metin("musteri_id") : std::nullopt;
  auto ad = c.useState(std::string());
  auto tel = c.useState(std::string());
  auto adres = c.useState(std::string());
  // The fields start from the bill once it has been read.
  auto alindi = c.useState(false);
  // The free texts are copied into the effect as one optional, which is empty while there is no
  // row. The dependency changes when the row arrives, and that lets the effect run again with real
  // values.
  c.useEffect(
      [alindi, ad, tel, adres, serbest = t ? std::optional<std::array<std::string, 3>>(
                                                 {t->metin("serbest_ad").value_or(""), t->metin("serbest_tel").value_or(""),
                                                  t->metin("serbest_adres").value_or("")})
                                           : std::nullopt] {
        // alindi lets the fields be filled once only. Without it, a later run of the effect would
        // overwrite what the user has typed since.
        if (*alindi || !serbest) return;
        alindi.set(true);
        ad.set((*serbest)[0]);
        tel.set((*serbest)[1]);
        adres.set((*serbest)[2]);
      },
      t != nullptr);
  auto secici = c.useState(false);
  auto mesgul = c.useState(false);
  // The flag sits behind a shared pointer, so handlers made in different renders look at the same
  // bool and see a change at once. mesgul goes with it to show the buttons as busy; the guard
  // itself is kilit.
  auto kilit = c.useState<std::shared_ptr<bool>>([] { return std::make_shared<bool>(false); });
  // The last argument is true only when a customer is bound, the one case in which this list is
  // used here.
  const auto liste = data::odeme::useMusteriler(c, p.isletme, false, musteriId.has_value());
  // bagli may stay null although a customer is bound, for example while the list has not brought
  // that customer; the card then falls back to the name on the bill's row.
  const data::odeme::Musteri* bagli = nullptr;
  for (const auto& m : liste.musteriler)
    if (musteriId == m.id) bagli = &m;
  const data::IslemBaglami b{p.isletme, p.userId, p.tabId, std::nullopt};

  // One bind or release at a time.
  auto bagla = [p, b, kilit = *kilit, mesgul, secici](const std::string& id) -> Soz<> {
    // A call while another operation runs gets a finished promise and writes nothing, so the
    // picker is not left waiting.
    if (*kilit) return Soz<>::hazir();
    *kilit = true;
    mesgul.set(true);
    Soz<> s = guvenli([&] {
      // olustur runs before the binding and inside guvenli, so if it throws the binding is skipped
      // and the error takes the same path as a failed one.
      if (p.olustur) p.olustur();
      return data::adisyon::tabMusteriBagla(p.tabId, id, b);
    });
    // Runs for both outcomes, and releases the lock before anything else. The picker closes only
    // on success; after a failure it stays open so another customer can be chosen.
    s.sonra([kilit, mesgul, secici](const Soz<>& s) {
      *kilit = false;
      mesgul.set(false);
      if (s.hataliMi()) uyar("Müşteri bağlanamadı", data::hub::kullaniciHatasi(s.hata()));
      else secici.set(false);
    });
    return s;
  };
  // Shares the lock with bagla and kaydet, so a release cannot overlap a binding or a save.
  // Success sets nothing more here: the card disappears when the bill's read no longer has a
  // musteri_id.
  auto kopar = [p, b, kilit = *kilit, mesgul] {
    if (*kilit) return;
    *kilit = true;
    mesgul.set(true);
    Soz<> s = guvenli([&] { return data::adisyon::tabMusteriKopar(p.tabId, b); });
    s.sonra([kilit, mesgul](const Soz<>& s) {
      *kilit = false;
      mesgul.set(false);
      if (s.hataliMi()) uyar("Müşteri çıkarılamadı", data::hub::kullaniciHatasi(s.hata()));
    });
  };
  // The field values are captured as text at render time, so the save sends what was on screen
  // when the button was drawn.
  auto kaydet = [p, teslimat, ad = *ad, tel = *tel, adres = *adres, kilit = *kilit, mesgul] {
    if (*kilit) return;
    *kilit = true;
    mesgul.set(true);
    data::musteri::TabMeta m;
    m.musteriAd = data::musteri::bosIseYok(ad);
    // Phone and address have fields only for delivery channels. For the others they are left unset
    // in m, not sent as empty text.
    if (teslimat) {
      m.musteriTel = data::musteri::bosIseYok(tel);
      m.adres = data::musteri::bosIseYok(adres);
    }
    // The sheet closes only once the write has succeeded; after a failure it stays open with the
    // typed text, and the freed lock allows another try.
    meta(p.hazirla, p.isletme, p.tabId, m).sonra([p, kilit, mesgul](const Soz<>& s) {
      *kilit = false;
      mesgul.set(false);
      if (s.hataliMi()) return uyar("Kaydedilemedi", data::hub::kullaniciHatasi(s.hata()));
      if (p.onKapat) p.onKapat();
    });
  };

  Node govde = div(cls("musteri-bilgileri"), style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 14)));
  if (musteriId) {
    // The name comes from the customer list when the customer is found there, otherwise from the
    // name columns of the bill's own row, so the card has a label before the list is loaded.
    Node kart = div(cls("bagli-musteri"), attr("data-bagli-musteri", *musteriId),
                    style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 2).ek("padding", "10px 12px")
                              .ek("border-radius", tema::Yaricap.md).ek("border", kit::kenarlik(r.kenar))
                              .ek("background", r.yuzey2).ek("color", r.metin)),
                    span(style(Stil().ek("font-size", 13).ek("font-weight", "700").ek("color", r.metinAcik)), "Bağlı müşteri"),
                    strong(bagli ? data::odeme::musteriTamAd(*bagli)
                                 : t ? musteriCipEtiketi(tamAd(*t), "") : std::string("…")));
    // Contact details exist only in the list entry, not on the bill's row, so they wait for bagli.
    // Missing and empty ones are left out and take no line.
    if (bagli)
      for (const auto& s : {bagli->tel, bagli->eposta, bagli->adres})
        if (s && !s->empty())
          kart.cocukEkle(span(style(Stil().ek("font-size", 14).ek("color", r.metinAcik).ek("overflow-wrap", "anywhere")), *s));
    govde.cocukEkle(std::move(kart));
    govde.cocukEkle(bilesen(kit::Buton, kit::ButonProps{.etiket = "Müşteriyi siparişten çıkar", .onPress = kopar,
                                                        .tur = kit::ButonTur::ikincil, .busy = *mesgul}));
  } else {
    govde.cocukEkle(div(style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 6)),
                        strong("Müşteri"),
                        span(attr("data-musteri-ata", ""),
                             bilesen(kit::Buton, kit::ButonProps{.etiket = "Müşteri ata",
                                                                 .onPress = [secici] { secici.set(true); },
                                                                 .tur = kit::ButonTur::ikincil, .busy = *mesgul})),
                        span(style(Stil().ek("font-size", 13).ek("color", r.metinAcik)),
                             "Deftere kayıtlı müşteriyi ara ya da yenisini aç")));
  }
  // The free name stays editable with a customer bound, because it is a separate value on the
  // order. The label changes so that it is not taken for the bound customer's name.
  govde.cocukEkle(metinAlani(musteriId ? "Siparişe yazılan ad (serbest)" : "Müşteri adı", *ad,
                             [ad](const std::string& s) { ad.set(s); }, "musteri_ad", p.adOdak));
  if (teslimat) {
    govde.cocukEkle(metinAlani("Telefon", *tel, [tel](const std::string& s) { tel.set(s); }, "musteri_tel", false, "tel"));
    govde.cocukEkle(bilesen(
        kit::Alan, kit::AlanProps{.etiket = "Teslimat adresi", .dolu = true,
                                  .cocuk = textarea(ariaLabel("Teslimat adresi"), attr("rows", "3"), attr("maxlength", "400"),
                                                    style(Stil().ek("width", "100%").ek("box-sizing", "border-box")
                                                              .ek("padding", "8px 10px").ek("border-radius", tema::Yaricap.sm)
                                                              .ek("border", kit::kenarlik(r.kenar)).ek("background", r.yuzey2)
                                                              .ek("color", r.metin).ek("resize", "vertical")
                                                              .yazi(tema::Yazi.govde)),
                                                    onInput([adres](const Olay& o) { adres.set(o.deger); }), *adres)}));
  }
  Node sayfa = bilesen(kit::ModalSheet,
                       kit::ModalSheetProps{.baslik = musteriBilgileriBasligi(p.kanal), .onKapat = p.onKapat,
                                            .altAksiyon = bilesen(kit::Buton, kit::ButonProps{.etiket = "Kaydet",
                                                                                              .onPress = kaydet,
                                                                                              .tamGenislik = true,
                                                                                              .busy = *mesgul}),
                                            .cocuk = std::move(govde)});
  if (!*secici) return sayfa;
  // The picker takes the sheet's place; the typed fields wait for its return.
  return bilesen(MusteriSec, MusteriSecProps{.isletme = p.isletme, .onKapat = [secici] { secici.set(false); },
                                             .onSec = bagla});
}

Node MusteriCipi(Ctx& c, const MusteriCipiProps& p) {
  const auto tab = data::adisyon::useTabMusteri(c, p.tabId);
  const data::Satir* t = tab.data.empty() ? nullptr : &tab.data.front();
  // The bound customer's name comes first, then the free name on the bill; before the row is read
  // the chip shows the plain word.
  const std::string etiket =
      t ? musteriCipEtiketi(tamAd(*t), t->metin("serbest_ad").value_or("")) : std::string("Müşteri");
  // The chip is active whenever its label differs from the fallback word, so that text has to
  // match the one musteriCipEtiketi returns.
  return span(attr("data-musteri-cipi", ""),
              bilesen(kit::Cip, kit::CipProps{.etiket = etiket, .aktif = etiket != "Müşteri", .onPress = p.onPress}));
}

// Has two forms. With barHesabi set, the account already exists: only the name field is shown and
// edits reach the caller through onDegisim. Without it, a button and the enter action both call
// onAc to open an account.
Node BarHesabiAlani(Ctx& c, const BarHesabiAlaniProps& p) {
  const auto& r = tema::useRenkler(c);
  auto ad = c.useState<std::string>([&] { return p.ilkAd; });
  // The name is passed on as typed, blanks included. barHesabiniAc trims it and does nothing when
  // it is blank.
  auto ac = [f = p.onAc, ad = *ad] {
    if (f) f(ad);
  };
  Node alan = bilesen(kit::Input, kit::InputProps{.deger = *ad,
                                                  .onDegisim = [ad, f = p.onDegisim](const std::string& s) {
                                                    // The local state is updated first so the field
                                                    // shows the new text, then the caller hears of each
                                                    // change if it asked to.
                                                    ad.set(s);
                                                    if (f) f(s);
                                                  },
                                                  .placeholder = "Hesabın adı — ör. Ahmet, mavi gömlek",
                                                  .ad = "bar_hesabi", .enUzun = 80,
                                                  .erisimEtiketi = "Hesabın adı", .onGonder = p.barHesabi ? kit::Eylem{} : kit::Eylem(ac)});
  if (p.barHesabi)
    return div(cls("bar-hesabi-adi"), attr("data-bolum", "bar-hesabi"),
               bilesen(kit::Alan, kit::AlanProps{.etiket = "Hesabın adı", .dolu = !ad->empty(), .cocuk = std::move(alan)}));
  return div(cls("bar-hesabi-ac"), attr("data-bolum", "bar-hesabi"),
             style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 8)),
             strong(style(Stil().ek("font-size", 14).ek("color", r.metinAcik)), "Hesap aç"), std::move(alan),
             bilesen(kit::Buton, kit::ButonProps{.etiket = "İsimli hesap aç", .onPress = ac,
                                                 .tur = kit::ButonTur::ikincil, .tamGenislik = true}),
             span(style(Stil().ek("font-size", 13).ek("color", r.metinAcik)),
                  "Satış kişinin adıyla açık kalır, sonunda tek seferde ödenir. Masaya bağlanmaz."));
}

// The sheet that asks for an account name and insists on one. The enter action and the button run
// the same ac, so both follow the same check. Unlike BarHesabiAlani it hands over the name already
// trimmed.
Node HesapAcSayfasi(Ctx& c, const HesapAcSayfasiProps& p) {
  const auto& r = tema::useRenkler(c);
  auto ad = c.useState(std::string());
  auto eksik = c.useState(false);
  auto ac = [f = p.onAc, ad = *ad, eksik] {
    const std::string k(base::kirp(ad));
    // A blank name, spaces included, marks the field as missing and never reaches onAc. For
    // example "  " shows the error, while " Teras " is handed over as "Teras".
    if (k.empty()) return eksik.set(true);
    if (f) f(k);
  };
  Node govde = div(style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 12)),
                   bilesen(kit::Alan, kit::AlanProps{.etiket = "Hesabın adı", .zorunlu = true, .eksik = *eksik,
                                                     .hata = *eksik ? "Hesabın adı gerekli." : "", .dolu = !ad->empty(),
                                                     .cocuk = bilesen(kit::Input, kit::InputProps{
                                                                                      .deger = *ad,
                                                                                      .onDegisim = [ad](const std::string& s) { ad.set(s); },
                                                                                      .ad = "hesap_adi", .enUzun = 80,
                                                                                      .autoFocus = true,
                                                                                      .erisimEtiketi = "Hesabın adı",
                                                                                      .onGonder = ac,
                                                                                      .hataliCerceve = *eksik})}),
                   span(style(Stil().ek("font-size", 13).ek("color", r.metinAcik)),
                        "Satış bu adla açık kalır; kişi gidince tek seferde ödenir. Masaya bağlanmaz."));
  return bilesen(kit::ModalSheet,
                 kit::ModalSheetProps{.baslik = "Hesap aç", .onKapat = p.onKapat,
                                      .altAksiyon = bilesen(kit::Buton, kit::ButonProps{.etiket = "Hesabı aç", .onPress = ac,
                                                                                        .tamGenislik = true}),
                                      .cocuk = std::move(govde)});
}

// Opens a named bar account for a bill and then goes to its page; a blank name ends it silently.
// kayitli picks the path: a bill not yet stored is created with its name in one step, a stored one
// is turned into an account by barAc. For tabId "t1" the route is "/bar/t1".
void barHesabiniAc(const BarHesabiAcilisi& a, const std::string& ad) {
  const std::string k(base::kirp(ad));
  if (k.empty()) return;
  const std::string rota = "/bar/" + a.tabId;
  if (!a.kayitli) {
    try {
      // This call reports failure by throwing before it returns, so there is no promise to wait
      // for here.
      data::adisyon::openPaketTab(a.isletme, a.userId, a.tabId, {"bar", "", k, "", ""});
    } catch (...) {
      // Returning here keeps the user where they are; going on would lead to the page of a bill
      // that was not opened.
      return uyar("Hesap açılamadı", base::hataMetni(std::current_exception()));
    }
    if (a.git) a.git(rota);
    return;
  }
  // The callback may run after this function has returned, and a is only a reference, so git and
  // the route are captured by value. k is given twice: as the account's name and in the log
  // context.
  barAc(a.hazirla, a.tabId, k, {a.isletme, a.userId, a.tabId, k}).sonra([git = a.git, rota](const Soz<>& s) {
    if (s.hataliMi()) return uyar("Hesap açılamadı", data::hub::kullaniciHatasi(s.hata()));
    if (git) git(rota);
  });
}

// Returns the name to write, or nothing when there is no change to make. The old name is trimmed
// before comparing: "Teras " to "Teras" gives nothing, "Teras" to "Balkon" gives "Balkon". A blank
// new name also gives nothing, so an account cannot lose its name this way.
std::optional<std::string> barAdiDegisimi(const std::string& eski, const std::string& yeni) {
  auto ad = data::musteri::bosIseYok(yeni);
  if (!ad || *ad == base::kirp(eski)) return std::nullopt;
  return ad;
}

void barHesabiniAdlandir(const std::string& isletme, const std::string& tabId, const std::string& eski,
                         const std::string& yeni, ui::Islev<ui::Soz<>()> hazirla) {
  // Stops before hazirla is called, so an unchanged or blank name causes neither the preparation
  // nor a write.
  const auto ad = barAdiDegisimi(eski, yeni);
  if (!ad) return;
  data::musteri::TabMeta m;
  // Only the name is set in m; phone and address stay unset. A successful rename is silent, and
  // only a failure raises an alert.
  m.musteriAd = ad;
  meta(std::move(hazirla), isletme, tabId, m).sonra([](const Soz<>& s) {
    if (s.hataliMi()) uyar("Ad değiştirilemedi", data::hub::kullaniciHatasi(s.hata()));
  });
}

}  // namespace tabvela::screens::musteri
