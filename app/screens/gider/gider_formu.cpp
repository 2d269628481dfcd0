// The expense form and its routes: "/gider/yeni" (optionally from a cash-out,
// `?kasaHareket=`) and "/gider/[id]". An expense from a cash-out is that
// cash: its amount and cash payment stay the cash-out's, which the backend
// holds too, so the drawer never counts it twice.
#include <algorithm>
#include <map>

#include "app/base/metin.h"
#include "app/base/para.h"
#include "app/base/tarih.h"
#include "app/data/kanca/isletme.h"
#include "app/data/kasa/gider_yazmalari.h"
#include "app/data/kasa/okumalar.h"
#include "app/data/mesai/oturumlar.h"
#include "app/data/yetki/yetki_kancalari.h"
#include "app/screens/baslangic/oturum.h"
#include "app/screens/cerceve/app_shell.h"
#include "app/screens/gider/gider_listesi.h"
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
#include "app/ui/onay.h"
#include "app/ui/secici/secici.h"
#include "app/ui/secici/tarih_saat.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::screens::gider {
namespace {

using namespace ui;
using kit::Stil;
namespace kasa = data::kasa;

// An anchor code is present, non-empty and has no colon: "abc" counts as one, while "abc:1", an
// empty code and a missing code do not.
bool capaKalemMi(const std::optional<std::string>& kod) { return kod && !kod->empty() && kod->find(':') == std::string::npos; }

// What the two screens hand to GiderForm. An edit sets duzenle together with gider, and the save
// needs both to take the update path. A new expense leaves them unset and may carry kasaHareketi,
// whose amount, text and time then seed the fields. A varsayilanGun of 0 means today.
struct GiderFormProps {
  bool duzenle = false;
  std::optional<GiderSatiri> gider;
  std::string isletme;
  std::optional<std::string> kullanici;
  base::ZamanMs varsayilanGun = 0;
  data::Satirlar gruplar, tipler;
  std::optional<kasa::KasaCikisi> kasaHareketi;
  ui::Islev<void()> onKapat;
};

// Draws the form and saves it. The raw field texts live in state, while the parsed amount, the
// parsed time and the missing-field flags are worked out again on each render, so the error marks
// and the save judge the same values. Closing is left to onKapat, because the form does not know
// which route it is on.
Node GiderForm(Ctx& c, const GiderFormProps& p) {
  // Picks the starting time in order of precedence: the edited expense's own time, then the
  // cash-out's creation time, then now. A stored time that can't be parsed also falls back to now.
  const auto ilkSaat = [&]() -> std::string {
    if (p.gider) return data::mesai::saatMetni(base::utcMetinDate(p.gider->giderAt).value_or(base::simdi()));
    if (p.kasaHareketi) return data::mesai::saatMetni(base::utcMetinDate(p.kasaHareketi->createdAt).value_or(base::simdi()));
    return data::mesai::saatMetni(base::simdi());
  };
  // Follows the same precedence as ilkSaat but cuts the instant down to local midnight. The day
  // and the time of day are held apart and only joined again in kaydet.
  const auto ilkGun = [&]() -> base::ZamanMs {
    if (p.gider) return base::gunBasi(base::utcMetinDate(p.gider->giderAt).value_or(base::simdi()));
    if (p.kasaHareketi) return base::gunBasi(base::utcMetinDate(p.kasaHareketi->createdAt).value_or(base::simdi()));
    return base::gunBasi(p.varsayilanGun ? p.varsayilanGun : base::simdi());
  };
  // An empty string stands for "no type chosen", which is what tipEksik tests. A new expense
  // starts that way even when it comes from a cash-out, so the user has to pick a type.
  auto tipId = c.useState(p.gider ? p.gider->giderTipiId.value_or("") : std::string());
  // Cash is the starting choice, and also what an edited expense shows when its stored payment
  // type is missing.
  auto odeme = c.useState(p.gider ? p.gider->odemeTipi.value_or("nakit") : std::string("nakit"));
  auto gun = c.useState(ilkGun());
  auto saat = c.useState(ilkSaat());
  // The amount is kept as input text, not as kuruş, so half-typed values survive between renders.
  // A plain new expense starts empty, which parses to a missing amount.
  auto tutar = c.useState(p.gider ? base::kurusToInput(p.gider->tutar)
                                  : p.kasaHareketi ? base::kurusToInput(p.kasaHareketi->tutar) : std::string());
  auto aciklama = c.useState(p.gider ? p.gider->aciklama.value_or("")
                                     : p.kasaHareketi ? p.kasaHareketi->aciklama.value_or("") : std::string());
  // degisti records that the user touched a field and decides whether closing asks first. denendi
  // records that a save was tried and holds back the red marks until then, so a fresh form doesn't
  // open full of errors.
  auto degisti = c.useState(false);
  auto denendi = c.useState(false);
  auto kaydediliyor = c.useState(false);
  auto hata = c.useState(std::string());
  const auto kimlik = useIstekKimligi(c);
  // An expense is bound to a cash-out in two ways: a new one gets the movement itself, a saved one
  // only carries its id. Either way the amount is shown as plain text and the payment picker is
  // disabled.
  const bool bagli = p.kasaHareketi.has_value() || (p.gider && p.gider->kasaHareketId);

  // Types but the groups' anchor items (the edited expense's own type stays
  // offered), by their group's position, unknown groups last.
  std::map<std::string, std::pair<int64_t, std::string>> grup;
  // Maps a group id to its position and name, so each type below finds its group with one lookup.
  // A group without a position counts as 0 and sorts with the first ones.
  for (const auto& g : p.gruplar) grup[g.metin("id").value_or("")] = {g.sayi("sira").value_or(0), g.metin("ad").value_or("")};
  struct Tip {
    std::string id, ad, grupAd;
    int64_t grupSira;
  };
  std::vector<Tip> tipler;
  for (const auto& t : p.tipler) {
    const std::string id = t.metin("id").value_or("");
    if (capaKalemMi(t.metin("sistem_kod")) && !(p.gider && p.gider->giderTipiId == id)) continue;
    // A type whose group isn't in the map is kept under the "Diğer" heading instead of being
    // dropped, so it can still be chosen.
    const auto it = grup.find(t.metin("grup_id").value_or(""));
    tipler.push_back({id, t.metin("ad").value_or(""), it == grup.end() ? "Diğer" : it->second.second,
                      it == grup.end() ? INT64_MAX : it->second.first});
  }
  // The sort is stable and compares group positions only, so types within a group keep the order
  // they arrived in. Positions 2, 1, 1 become 1, 1, 2 with the two 1s still in their first order.
  std::stable_sort(tipler.begin(), tipler.end(), [](const Tip& a, const Tip& b) { return a.grupSira < b.grupSira; });
  std::vector<secici::SeciciSecenek> secenekler;
  for (const auto& t : tipler) secenekler.push_back({t.id, t.ad, t.grupAd});

  // Everything that needs the amount uses this one parsed number: the missing check, the fixed
  // text of a bound expense and the saved value. Zero and below count as missing.
  const int64_t kurus = base::parseTLtoKurus(*tutar);
  // Holds hour and minute, or nothing when the text isn't a valid time. kaydet may only
  // dereference it after the saatEksik check.
  const auto hs = data::mesai::saatCoz(*saat);
  const bool tipEksik = tipId->empty(), tutarEksik = kurus <= 0, saatEksik = !hs;
  const bool bugun = base::ayniGun(*gun, base::simdi());

  // The lambda copies the props and the values parsed in this render, so it saves what the form
  // showed when this handler was built. The steps run in order: mark the attempt, refuse a second
  // run, validate, then write.
  const auto kaydet = [=]() -> Soz<> {
    // Set before any check, so that a refused save still turns on the marks of the missing fields.
    denendi.set(true);
    if (*kaydediliyor) co_return;
    if (tipEksik || tutarEksik || saatEksik) {
      hata.set("Kırmızı alanları doldur.");
      co_return;
    }
    // The type's name is sent along with its id. It comes from the offered list, with "Diğer" when
    // the id isn't there.
    std::string tipAd = "Diğer";
    for (const auto& t : tipler)
      if (t.id == *tipId) tipAd = t.ad;
    // If an edit leaves the type alone, the name stored with the expense wins over the list's
    // current one, so correcting an amount doesn't also rename an old record.
    if (p.duzenle && p.gider && p.gider->giderTipiId == *tipId && p.gider->tipAd) tipAd = *p.gider->tipAd;
    // Joins the chosen day with the typed time in local time and only then converts to UTC. For 5
    // March and "16:20" the local parts are day 5, month 3, hour 16, minute 20. Converting the
    // midnight alone first could move the expense to a neighbouring day.
    const auto y = base::yerelTarih(*gun);
    const std::string at = base::dateUtcMetin(base::yerelZaman(y.yil, y.ay, y.gun, hs->first, hs->second));
    const std::string acik(base::kirp(*aciklama));
    // Turns an empty description into "no value", so text that is blank after trimming is passed
    // as absent, not as an empty string.
    const auto belki = [](const std::string& s) { return s.empty() ? std::nullopt : std::optional(s); };
    // Goes up before the first suspension point, so the button shows as busy while the write is
    // pending. Both ways out below take it down again.
    kaydediliyor.set(true);
    hata.set("");
    try {
      if (p.duzenle && p.gider) {
        // The update also passes the amount from before the edit, as its last argument, next to
        // the new one in the field set.
        auto s = kasa::updateExpense(p.gider->id, {kurus, *tipId, tipAd, *odeme, belki(acik), at}, p.isletme,
                                     p.kullanici, p.gider->tutar);
        co_await s;
      } else {
        // A new expense carries the request identity and, if it came from a cash-out, that
        // movement's id, which ties the two records together.
        auto s = kasa::addExpense(kimlik.id(), p.isletme,
                                  {kurus, *tipId, tipAd, *odeme, belki(acik), at,
                                   p.kasaHareketi ? std::optional(p.kasaHareketi->id) : std::nullopt},
                                  p.kullanici);
        co_await s;
        // Reached only when addExpense has succeeded. After a failure the identity is not renewed
        // here, so pressing save again repeats the same request under the same identity instead of
        // posing as a new expense.
        kimlik.yenile();
      }
      kaydediliyor.set(false);
      // Calls onKapat directly and not kapat, since degisti is still set and the user would be
      // asked about discarding input that has just been saved.
      if (p.onKapat) p.onKapat();
      co_return;
    } catch (const std::exception&) {
      // The form stays open with its input, so the user can simply retry. The exception's own text
      // is not shown.
      hata.set("Gider kaydedilemedi. Tekrar dene.");
    }
    kaydediliyor.set(false);
  };
  // Used by the close button. An untouched form closes at once; after a change the user must
  // confirm first, and declining leaves everything as it was.
  const auto kapat = [p, degisti]() -> Soz<> {
    if (*degisti) {
      auto soz = onayla("Formu kapat", "Girdiklerin silinsin mi?", "Sil");
      if (!co_await soz) co_return;
    }
    if (p.onKapat) p.onKapat();
  };
  // Builds a change handler for a text state that also marks the form as changed. The day and time
  // fields don't use it because they adjust the value before storing it.
  const auto degis = [degisti](Durum<std::string> d) {
    return [d, degisti](const std::string& s) {
      d.set(s);
      degisti.set(true);
    };
  };

  std::vector<secici::SeciciSecenek> odemeler;
  // For a bound expense only cash is offered. The picker is disabled as well, so the choice can't
  // drift from the cash-out.
  for (const auto& o : ODEME_TIPLERI)
    if (!bagli || o.id == "nakit") odemeler.push_back({std::string(o.id), std::string(o.ad), ""});

  // Four cases: editing a bound expense, editing a free one, a new one from a cash-out, and a
  // plain new one. Each tells the user what the save means for the drawer.
  const std::string aciklamaMetni =
      p.duzenle ? (bagli ? "Kaydı düzelt. Kasadan çıkan nakitten geldiği için tutarı ve ödeme tipi kasa çıkışınınkidir."
                         : "Kaydı düzelt. Nakit giderde değişiklik kasada beklenen nakde de yansır.")
      : p.kasaHareketi ? "Kasadan çıkan nakdi gider olarak işle. Gider tipini seçmen yeterli."
                       : "İşletme harcamasını yaz. Nakit seçersen kasadan da düşer.";
  Node form = div(
      cls("gider-formu"), attr("data-ekran", p.duzenle ? "gider-duzenle" : "gider-yeni"),
      style(Stil().ek("display", "grid").ek("gap", 14).ek("padding", 16).ek("max-width", 640).ek("color", "var(--t-metin)")
                .ek("min-width", 0)),
      bilesen(kit::SayfaBasligi,
              kit::SayfaBasligiProps{.baslik = p.duzenle ? "Gideri düzenle" : "Gider ekle",
                                     .alt = aciklamaMetni,
                                     .ikon = "GiderIkon",
                                     .sag = bilesen(kit::Buton, kit::ButonProps{.etiket = "Kapat",
                                                                                .onPress = kapat,
                                                                                .tur = kit::ButonTur::sessiz,
                                                                                .kucuk = true})}));
  // Shown for a refused save as well as for a failed one. The alert role lets screen readers
  // announce it when it appears.
  if (!hata->empty())
    form.cocukEkle(div(cls("gider-hata"), attr("role", "alert"),
                       style(Stil().ek("padding", "10px 12px").ek("border-radius", 10).ek("background", "var(--t-kirmiziDolgu)")
                                 .ek("color", "var(--t-kirmiziYazi)")),
                       *hata));
  // Each required field gets its error mark from denendi combined with its own missing flag. Type
  // and payment count as filled even when empty, since their pickers show a placeholder.
  Node alanlar = div(
      style(Stil().ek("display", "grid").ek("gap", 12)),
      div(style(Stil().ek("font-size", 12).ek("font-weight", "700").ek("letter-spacing", ".06em").ek("color", "var(--t-metinSoluk)")),
          "GİDER BİLGİLERİ"),
      ui::p(style(Stil().ek("margin", 0).ek("font-size", 13).ek("color", "var(--t-metinAcik)")),
        "Gider tipi raporun kırılımını belirler; ödeme tipi kasayı etkiler."),
      bilesen(kit::Alan,
              kit::AlanProps{.etiket = "Tutar (₺)",
                             .zorunlu = true,
                             .eksik = *denendi && tutarEksik,
                             .hata = "Tutar gerekli",
                             .dolu = !tutar->empty(),
                             .cocuk = bagli ? div(cls("gider-sabit-tutar"), style(Stil().ek("font-weight", "700").ek("padding", "8px 0")),
                                                  base::formatKurus(kurus))
                                            : bilesen(kit::TutarInput, kit::TutarInputProps{.deger = *tutar,
                                                                                            .onDegisim = degis(tutar),
                                                                                            .hataliCerceve = *denendi && tutarEksik,
                                                                                            .autoFocus = true})}),
      bilesen(kit::Alan, kit::AlanProps{.etiket = "Gider tipi",
                                        .zorunlu = true,
                                        .eksik = *denendi && tipEksik,
                                        .hata = "Gider tipi gerekli",
                                        .dolu = true,
                                        .cocuk = bilesen(secici::Secici,
                                                         secici::SeciciProps{
                                                             .secenekler = secenekler,
                                                             .secili = *tipId,
                                                             .onSec = degis(tipId),
                                                             .placeholder = "Gider tipi seç",
                                                             .baslik = "Gider tipi",
                                                             .bosMesaj = "Tip yok. Giderler sayfasındaki Gider tipleri düğmesinden ekle.",
                                                             .hata = *denendi && tipEksik})}),
      bilesen(kit::Alan, kit::AlanProps{.etiket = "Ödeme tipi",
                                        .zorunlu = true,
                                        .ipucu = bagli ? "Kasadan çıkan para — nakit. Kasada ikinci kez düşülmez." : "",
                                        .dolu = true,
                                        .cocuk = bilesen(secici::Secici, secici::SeciciProps{.secenekler = odemeler,
                                                                                             .secili = *odeme,
                                                                                             .onSec = degis(odeme),
                                                                                             .placeholder = "Ödeme tipi seç",
                                                                                             .baslik = "Ödeme tipi",
                                                                                             .pasif = bagli})}),
      bilesen(kit::Alan, kit::AlanProps{.etiket = "Gider tarihi",
                                        .dolu = true,
                                        .cocuk = bilesen(secici::TarihSaatSecici,
                                                         secici::TarihSaatSeciciProps{.deger = *gun,
                                                                                      .onDegis = [gun, degisti](base::ZamanMs t) {
                                                                                        // Cuts the picked value to local midnight, keeping
                                                                                        // gun a pure day; the time of day comes from the
                                                                                        // field below alone.
                                                                                        gun.set(base::gunBasi(t));
                                                                                        degisti.set(true);
                                                                                      },
                                                                                      .enCok = base::simdi(),
                                                                                      .uyari = !bugun,
                                                                                      .saatGizle = true})}),
      bilesen(kit::Alan, kit::AlanProps{.etiket = "Gider saati",
                                        .zorunlu = true,
                                        .eksik = *denendi && saatEksik,
                                        .hata = "Geçerli saat gir (ör. 16:20)",
                                        .dolu = !saat->empty(),
                                        .cocuk = bilesen(kit::Input, kit::InputProps{
                                                                         .deger = *saat,
                                                                         .onDegisim = [saat, degisti](const std::string& s) {
                                                                           // The typed text passes through saatBicim before it
                                                                           // is stored, so the field shows the formatted form,
                                                                           // and saatCoz reads that same text on the next
                                                                           // render.
                                                                           saat.set(data::mesai::saatBicim(s));
                                                                           degisti.set(true);
                                                                         },
                                                                         .placeholder = "16:20",
                                                                         .ad = "gider-saati",
                                                                         .klavye = "numeric",
                                                                         .enUzun = 5,
                                                                         .hataliCerceve = *denendi && saatEksik})}),
      bilesen(kit::Alan, kit::AlanProps{.etiket = "Açıklama",
                                        .dolu = !aciklama->empty(),
                                        .cocuk = bilesen(kit::Input, kit::InputProps{.deger = *aciklama,
                                                                                     .onDegisim = degis(aciklama),
                                                                                     .placeholder = "isteğe bağlı — ör. manav, meyve",
                                                                                     .ad = "aciklama"})}));
  form.cocukEkle(bilesen(kit::Kart, kit::KartProps{.cocuk = std::move(alanlar)}));
  // When the day isn't today the button names it, so a backdated expense isn't saved unnoticed.
  form.cocukEkle(bilesen(kit::Buton, kit::ButonProps{.etiket = *kaydediliyor ? "Kaydediliyor…"
                                                               : bugun      ? "Kaydet"
                                                                            : "Kaydet · " + base::gunEtiketi(*gun),
                                                    .onPress = kaydet,
                                                    .tamGenislik = true,
                                                    .busy = *kaydediliyor}));
  return form;
}

// var is meaningful only once hazir is true; until then it is false because the answer isn't
// known, not because the right is missing.
struct Yetki {
  bool hazir, var;
};
// Looks up the "gider_yonet" right of the active staff member. Both screens use it, so adding and
// editing hang on the same permission.
Yetki giderYetkisi(Ctx& c) {
  const auto personel = baslangic::useAktifPersonel(c).personelUserId;
  const auto izin = data::yetki::usePermissions(c, personel);
  return {izin.hazir, izin.hazir && izin.can("gider_yonet")};
}

// Runs all hooks before the first return, so every render calls them in the same order. After that
// it waits for the permission, then for the cash-out if the route names one, and only then shows
// the form.
Node GiderYeniEkrani(Ctx& c) {
  const std::string isletme = data::useIsletmeId(c);
  const auto personel = baslangic::useAktifPersonel(c).personelUserId;
  const auto yetki = giderYetkisi(c);
  const auto gruplar = kasa::useGiderGruplari(c);
  const auto tipler = kasa::useGiderTipleri(c);
  auto* nav = &useYonlendirici(c);
  const std::string hareketId = useRota(c).param("kasaHareket");
  // The cash-out, read once: none yet, then the movement or its absence.
  auto hareket = c.useState(std::optional<std::optional<kasa::KasaCikisi>>());
  c.useEffect(
      [isletme, hareketId, hareket]() -> ui::Islev<void()> {
        // With no cash-out in the route there is nothing to read. With no business id yet the read
        // waits, and the effect runs again when that id changes.
        if (hareketId.empty() || isletme.empty()) return {};
        // Shared by the reply handler and the cleanup. Once the screen is gone or the ids have
        // changed, a late reply finds it false and is dropped instead of overwriting newer state.
        auto canli = std::make_shared<bool>(true);
        kasa::kasaCikisiOku(isletme, hareketId).sonra([hareket, canli](const Soz<std::optional<kasa::KasaCikisi>>& s) {
          if (!*canli) return;
          // A failed read is stored as "no movement", the same as one that wasn't found. The outer
          // optional is set either way, so the loading view ends even after an error.
          hareket.set(std::optional<std::optional<kasa::KasaCikisi>>(s.hataliMi() ? std::nullopt : s.deger()));
        });
        return [canli] { *canli = false; };
      },
      isletme, hareketId);

  // Checked before var, because otherwise a permitted user would briefly see the refusal while
  // permissions load.
  if (!yetki.hazir) return bilesen(kit::Yukleniyor);
  if (!yetki.var) return bilesen(kit::YetkiYok, kit::YetkiYokProps{.mesaj = "Gider ekleme yetkiniz yok."});
  const std::string donus = hareketId.empty() ? "/gider" : "/kasa-hareketleri";
  // Goes back if it can. If back() reports false, for example when the page was opened directly,
  // it replaces the route with the cash movements or the expense list, depending on where the form
  // belongs.
  const auto kapat = [nav, donus] {
    if (!nav->back()) nav->replace(donus);
  };
  if (!hareketId.empty()) {
    // The form takes its starting values from the cash-out, so it must not be built until the read
    // has settled.
    if (!hareket->has_value()) return bilesen(kit::Yukleniyor);
    // A returned reason becomes the heading of an empty state that offers only the way back, and
    // the form is never built.
    if (const auto red = kasa::kasaCikisiReddi(**hareket))
      return div(cls("gider-formu"), attr("data-ekran", "gider-yeni"), style(Stil().ek("padding", 16)),
                 bilesen(kit::BosDurum, kit::BosDurumProps{.baslik = *red,
                                                           .aksiyon = bilesen(kit::Buton, kit::ButonProps{.etiket = "Kasa Hareketleri",
                                                                                                          .onPress = kapat,
                                                                                                          .tur = kit::ButonTur::ikincil})}));
  }
  // The form is keyed by the cash-out id, which is empty for a plain expense, so its field state
  // belongs to that one movement.
  return bilesen(GiderForm, GiderFormProps{.isletme = isletme,
                                           .kullanici = personel,
                                           .gruplar = gruplar.data,
                                           .tipler = tipler.data,
                                           .kasaHareketi = hareketId.empty() ? std::nullopt : **hareket,
                                           .onKapat = kapat})
      .anahtar(hareketId);
}

// Finds the expense in the list of the last twelve months instead of reading it by id, so an older
// one ends in the not-found view.
Node GiderDuzenleEkrani(Ctx& c) {
  const std::string isletme = data::useIsletmeId(c);
  const auto personel = baslangic::useAktifPersonel(c).personelUserId;
  const auto yetki = giderYetkisi(c);
  const auto gruplar = kasa::useGiderGruplari(c);
  const auto tipler = kasa::useGiderTipleri(c);
  auto* nav = &useYonlendirici(c);
  const std::string id = useRota(c).param("id");
  // The last twelve months, from local midnight twelve months ago to the end of today.
  const auto b = base::yerelTarih(base::simdi());
  // Relies on yerelZaman carrying months and days that are out of range: month 5 minus 12 gives
  // -7, which is May of the year before, and 31 January plus one day is 1 February. Both bounds
  // are midnights, so they stay the same text all day and repeated renders ask for the same range.
  const std::string bas = base::dateUtcMetin(base::yerelZaman(b.yil, b.ay - 12, b.gun));
  const std::string bit = base::dateUtcMetin(base::yerelZaman(b.yil, b.ay, b.gun + 1));
  const auto giderler = kasa::useExpenses(c, bas, bit);

  if (!yetki.hazir) return bilesen(kit::Yukleniyor);
  if (!yetki.var) return bilesen(kit::YetkiYok, kit::YetkiYokProps{.mesaj = "Gider düzenleme yetkiniz yok."});
  const auto kapat = [nav] {
    if (!nav->back()) nav->replace("/gider");
  };
  std::optional<GiderSatiri> g;
  // The matching row is converted only here; a row without an id never matches.
  for (const auto& r : giderler.data)
    if (r.metin("id") == id) g = giderSatiri(r);
  if (!g) {
    // Loading is shown only while no rows have arrived at all. Once there are rows and the id
    // isn't among them, the not-found view appears.
    if (giderler.isLoading && giderler.data.empty()) return div(style(Stil().ek("padding", 16)), "Yükleniyor…");
    return div(cls("gider-formu"), attr("data-ekran", "gider-duzenle"), style(Stil().ek("padding", 16)),
               bilesen(kit::BosDurum,
                       kit::BosDurumProps{.baslik = "Bu gider bulunamadı — silinmiş ya da son 12 ayın dışında olabilir.",
                                          .aksiyon = bilesen(kit::Buton, kit::ButonProps{.etiket = "Giderler",
                                                                                         .onPress = [nav] { nav->replace("/gider"); },
                                                                                         .tur = kit::ButonTur::ikincil})}));
  }
  // No cash-out is passed here. The form recognises a bound expense by the kasaHareketId inside
  // gider.
  return bilesen(GiderForm, GiderFormProps{.duzenle = true,
                                           .gider = g,
                                           .isletme = isletme,
                                           .kullanici = personel,
                                           .gruplar = gruplar.data,
                                           .tipler = tipler.data,
                                           .onKapat = kapat})
      .anahtar(id);
}

}  // namespace
}  // namespace tabvela::screens::gider

TABVELA_EKRAN("gider/yeni", tabvela::screens::gider::GiderYeniEkrani);
// The name in brackets is the route parameter that GiderDuzenleEkrani reads with param("id").
TABVELA_EKRAN("gider/[id]", tabvela::screens::gider::GiderDuzenleEkrani);
