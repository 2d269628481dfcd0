// "/mesai": the time clock. Each person clocks themself in and out; a manager
// sees who is inside, clocks out someone who forgot and corrects single
// events of the last 48 hours. The read is the backend's; a clock event just
// written is shown at once with the device's time until the row comes back
// with the server's.
#include <algorithm>
#include <map>
#include <set>

#include "app/base/metin.h"
#include "app/base/para.h"
#include "app/base/saat.h"
#include "app/base/tarih.h"
#include "app/data/donem/donem.h"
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
#include "app/ui/kit/modal_sheet.h"
#include "app/ui/kit/rozet.h"
#include "app/ui/kit/sayfa_basligi.h"
#include "app/ui/kit/stil.h"
#include "app/ui/onay.h"
#include "app/ui/zaman_kancalari.h"

namespace tabvela::screens::mesai {
namespace {

using namespace ui;
using kit::Stil;
namespace m = data::mesai;

// Draws the time clock and its correction sheet from one list of clock events. The read for the
// moving window is merged with the events this screen has just written, and kisiDurumlari reduces
// both to a state per person, from which the own card, the staff rows, the order and the buttons
// follow. Clocking goes through yaz, which stores its event as pending after the backend call
// succeeds; an effect drops it once the read holds the same id. The sheet edits events from the
// read and, through onDegisti, drops the person's pending event, so that it does not stand over a
// corrected one.
constexpr double TIK_MS = 30'000;
// One hour in milliseconds; the read window is counted in it, so 48 of them make 172,800,000 ms
// back from the last tick.
constexpr base::ZamanMs SAAT_MS = 3'600'000;

std::string soluk(const std::string& renk = "var(--t-metinAcik)") {
  return Stil().ek("color", renk).ek("font-size", 13);
}

// The correction sheet: one person's events of the window, and the form
// that replaces one of them or adds a missing one.
struct DuzeltProps {
  // ad is for display only: it goes into the sheet's titles, while isletme and kisi are sent with
  // the write.
  std::string isletme, kisi, ad;
  std::vector<m::MesaiOlayi> olaylar;  // oldest first
  // Leaves the sheet altogether. The form does not use it: closing the form only goes back to the
  // list.
  kit::Eylem onKapat;
  ui::Islev<void()> onDegisti;  // drops the person's pending event
};

// One component with two faces, chosen by secili: the list of events, or the form for one of them.
// All hooks run before the list's early return, so both faces make the same hook calls in the same
// order. The form's fields live beside secili and outlast a change of face, which is why the
// buttons that open the form fill or reset them.
Node DuzeltSheet(Ctx& c, const DuzeltProps& p) {
  // The event being corrected: none while listing, "" for a new one.
  auto secili = c.useState(std::optional<std::string>());
  auto tip = c.useState(std::string("giris"));
  auto gun = c.useState(0);  // 0 today, 1 yesterday
  // The time as typed, kept as raw text while the user edits it; kaydet parses it, so half a time
  // such as "09:" may stand here.
  auto saat = c.useState(std::string());
  // Shared by deleting and saving: it disables the list's buttons and shows the form's save button
  // as busy while a call runs.
  auto calisiyor = c.useState(false);
  const auto kimlik = useIstekKimligi(c);

  // Takes the event by value because the coroutine still needs it after the confirmation and the
  // backend call, when the render that started it is over.
  const auto sil = [p, calisiyor](m::MesaiOlayi o) -> Soz<> {
    auto soz = onayla("Kaydı sil",
                      std::string(o.tip == "giris" ? "Giriş" : "Çıkış") + " · " + m::saatMetni(o.at) +
                          " kaydı silinsin mi? İşlem geçmişine düşer.",
                      "Sil");
    // Declining leaves before calisiyor is set, so there is nothing to restore.
    if (!co_await soz) co_return;
    calisiyor.set(true);
    try {
      auto s = m::mesaiOlaySil(o.id, "mesai ekranından düzeltme");
      co_await s;
      // Reached only when the delete did not throw, so a failed delete leaves the pending event in
      // place. The callback may be empty and is tested first.
      if (p.onDegisti) p.onDegisti();
    } catch (const std::exception& e) {
      uyar("İşlem başarısız", e.what());
    }
    // Runs after success and after a caught failure alike; without it the buttons would stay
    // disabled.
    calisiyor.set(false);
  };

  // No value means the list. An empty string is a value, so "add a missing event" gets past this
  // test and opens the form.
  if (!secili->has_value()) {
    Node liste = div(style(Stil().ek("display", "grid").ek("gap", 8)));
    // The events come oldest first; copying them through reverse iterators puts the newest on top
    // without touching the props.
    std::vector<m::MesaiOlayi> yeniden(p.olaylar.rbegin(), p.olaylar.rend());
    if (yeniden.empty())
      liste.cocukEkle(bilesen(kit::BosDurum, kit::BosDurumProps{.baslik = "Kayıt yok",
                                                                .alt = "Bu personelin son 48 saatte mesai kaydı yok.",
                                                                .zeminsiz = true}));
    for (const auto& o : yeniden) {
      liste.cocukEkle(
          div(cls("mesai-olay"),
              style(Stil().ek("display", "flex").ek("flex-wrap", "wrap").ek("align-items", "center").ek("gap", 8)
                        .ek("padding", "10px 12px").ek("border", "1px solid var(--t-kenar)").ek("border-radius", 10)
                        .ek("background", "var(--t-yuzey)")),
              div(style(Stil().ek("flex", "1 1 160px").ek("min-width", 0)),
                  div(style(Stil().ek("font-weight", "700")), o.tip == "giris" ? "Giriş" : "Çıkış"),
                  div(style(soluk()), base::gunEtiketi(o.at) + " · " + m::saatMetni(o.at))),
              bilesen(kit::Buton, kit::ButonProps{.etiket = "Saati düzelt",
                                                  .onPress = [secili, tip, saat, gun, o] {
                                                    // The id picks the event to replace and opens the
                                                    // form; the fields set next show that event's own
                                                    // values. The handler holds a copy of o because it
                                                    // runs after the loop has ended.
                                                    secili.set(std::optional<std::string>(o.id));
                                                    tip.set(o.tip);
                                                    saat.set(m::saatMetni(o.at));
                                                    gun.set(base::ayniGun(o.at, base::simdi()) ? 0 : 1);
                                                  },
                                                  .tur = kit::ButonTur::ikincil,
                                                  .kucuk = true,
                                                  .disabled = *calisiyor}),
              bilesen(kit::Buton, kit::ButonProps{.etiket = "Sil",
                                                  .onPress = [sil, o] { return sil(o); },
                                                  .tur = kit::ButonTur::tehlike,
                                                  .kucuk = true,
                                                  .disabled = *calisiyor}))
              .anahtar(o.id));
    }
    return bilesen(kit::ModalSheet,
                   kit::ModalSheetProps{
                       .baslik = p.ad + " · mesai kayıtları",
                       .alt = "Son 48 saat",
                       .onKapat = p.onKapat,
                       .altAksiyon = bilesen(kit::Buton, kit::ButonProps{.etiket = "+ Eksik kayıt ekle",
                                                                        .onPress = [secili, saat, gun, tip] {
                                                                          // The empty id stands for a new event. The other
                                                                          // fields are reset with it, or the form would open
                                                                          // with the time and type of the event edited before.
                                                                          secili.set(std::optional<std::string>(""));
                                                                          saat.set("");
                                                                          gun.set(0);
                                                                          tip.set("giris");
                                                                        },
                                                                        .tur = kit::ButonTur::ikincil,
                                                                        .tamGenislik = true}),
                       .cocuk = std::move(liste)});
  }

  // secili has a value here, since the list branch has already returned. The flag is fixed for
  // this render and is copied into kaydet.
  const bool yeni = (*secili)->empty();
  // Checks the time, turns it into an instant, sends it and goes back to the list. Each failed
  // check returns before calisiyor is set, so the form stays open with what was typed.
  const auto kaydet = [p, secili, tip, gun, saat, calisiyor, kimlik, yeni]() -> Soz<> {
    // The text field's submit calls this function directly, not through the save button, so a
    // second submit during a running call has to be stopped here.
    if (*calisiyor) co_return;
    // Gives an hour and minute pair, or nothing when the text is no time; the pair is read only
    // after the test below.
    const auto hs = m::serbestSaatCoz(*saat);
    if (!hs) {
      uyar("Saat geçersiz", "Saati GG:DD olarak gir (ör. 09:30).");
      co_return;
    }
    // Today's local date is the base and gun is taken off its day: on the 15th with gun 1 and
    // "09:30" the result is the 14th at 09:30. On the 1st the day passed is 0, so this relies on
    // yerelZaman rolling back into the month before.
    const auto b = base::yerelTarih(base::simdi());
    const base::ZamanMs at = base::yerelZaman(b.yil, b.ay, b.gun - *gun, hs->first, hs->second);
    // Compared with the clock at the moment of saving, not with a time from the render. A time
    // ahead by no more than the tolerance still passes.
    if (at > base::simdi() + m::GELECEK_TOLERANS_MS) {
      uyar("Gelecek saat", "İleri bir saate mesai kaydı yazılamaz.");
      co_return;
    }
    calisiyor.set(true);
    try {
      // Without an id the call adds an event; with one it names the event to be replaced. The last
      // argument, the reason, follows the same choice.
      auto s = m::mesaiOlayDuzelt(yeni ? std::nullopt : std::optional<std::string>(**secili), p.isletme, p.kisi, *tip,
                                  at, kimlik.id("duzelt"), yeni ? "eksik kayıt eklendi" : "saat düzeltme");
      co_await s;
      // The request id is renewed only after success. A throw skips this line, so the key is left
      // as it was when the user tries again.
      kimlik.yenile("duzelt");
      if (p.onDegisti) p.onDegisti();
      // Returns to the list and leaves the sheet open, so several events can be corrected in a
      // row. After a failure this is skipped and the form keeps its input.
      secili.set(std::nullopt);
    } catch (const std::exception& e) {
      uyar("İşlem başarısız", e.what());
    }
    calisiyor.set(false);
  };
  Node form = div(style(Stil().ek("display", "grid").ek("gap", 12)));
  // Type and day can be chosen only for a new event. For an existing one the form offers the time
  // alone, and its type stays the one copied from the event.
  if (yeni) {
    form.cocukEkle(div(style(Stil().ek("display", "flex").ek("gap", 8).ek("flex-wrap", "wrap")),
                       bilesen(kit::Cip, kit::CipProps{.etiket = "Giriş", .aktif = *tip == "giris",
                                                       .onPress = [tip] { tip.set("giris"); }}),
                       bilesen(kit::Cip, kit::CipProps{.etiket = "Çıkış", .aktif = *tip == "cikis",
                                                       .onPress = [tip] { tip.set("cikis"); }})));
    form.cocukEkle(div(style(Stil().ek("display", "flex").ek("gap", 8).ek("flex-wrap", "wrap")),
                       bilesen(kit::Cip, kit::CipProps{.etiket = "Bugün", .aktif = *gun == 0,
                                                       .onPress = [gun] { gun.set(0); }}),
                       bilesen(kit::Cip, kit::CipProps{.etiket = "Dün", .aktif = *gun == 1,
                                                       .onPress = [gun] { gun.set(1); }})));
  }
  // Five characters are just enough for a time like "09:30". Submitting from the field runs the
  // same kaydet as the button.
  form.cocukEkle(bilesen(kit::Alan, kit::AlanProps{.etiket = "Saat",
                                                   .dolu = !saat->empty(),
                                                   .cocuk = bilesen(kit::Input, kit::InputProps{
                                                                                    .deger = *saat,
                                                                                    .onDegisim = [saat](const std::string& s) { saat.set(s); },
                                                                                    .placeholder = "09:30",
                                                                                    .ad = "saat",
                                                                                    .klavye = "numeric",
                                                                                    .enUzun = 5,
                                                                                    .autoFocus = true,
                                                                                    .onGonder = kaydet})}));
  form.cocukEkle(ui::p(style(soluk()), "Eski kayıt silinmez; düzeltme işlem geçmişine (kim, ne zaman, eski/yeni saat) yazılır."));
  // Both the sheet's close and the cancel button clear secili here, which leads back to the list;
  // closing the whole sheet takes a second step from there.
  return bilesen(
      kit::ModalSheet,
      kit::ModalSheetProps{.baslik = std::string(yeni ? "Eksik kayıt ekle" : "Saati düzelt") + " · " +
                                     (*tip == "giris" ? "Giriş" : "Çıkış"),
                           .alt = p.ad,
                           .onKapat = [secili] { secili.set(std::nullopt); },
                           .altAksiyon = div(style(Stil().ek("display", "flex").ek("gap", 8)),
                                             bilesen(kit::Buton, kit::ButonProps{.etiket = "Vazgeç",
                                                                                 .onPress = [secili] { secili.set(std::nullopt); },
                                                                                 .tur = kit::ButonTur::ikincil,
                                                                                 .tamGenislik = true}),
                                             bilesen(kit::Buton, kit::ButonProps{.etiket = "Kaydet",
                                                                                 .onPress = kaydet,
                                                                                 .tamGenislik = true,
                                                                                 .busy = *calisiyor})),
                           .cocuk = std::move(form)});
}

// Runs its hooks first, then returns early for a missing person or permissions still loading, then
// builds the own card, and for managers goes on to the staff list and the sheet. Hooks placed
// after one of those returns would be skipped on some renders.
Node MesaiEkrani(Ctx& c) {
  const std::string isletme = data::useIsletmeId(c);
  const auto personel = baslangic::useAktifPersonel(c).personelUserId;
  const auto izin = data::yetki::usePermissions(c, personel);
  // The time of the last tick. Setting it redraws the screen, which moves both the shown durations
  // and the read window forward without user action.
  auto simdi = c.useState(base::simdi());
  useInterval(c, TIK_MS, [simdi] { simdi.set(base::simdi()); });
  // The window moves with the tick: 48 hours back, a day ahead.
  const std::string bas = base::dateUtcMetin(*simdi - 48 * SAAT_MS), bit = base::dateUtcMetin(*simdi + 24 * SAAT_MS);
  // The hook is called even when nobody is signed in; the start is then empty. The same pattern
  // passes an empty business id to useStaff for people who are not managers.
  const auto okuma = data::donem::useMesaiOlaylar(c, personel ? bas : "", bit);
  // Until the permissions are ready this is false, so the staff part appears only after they have
  // loaded.
  const bool yonetici = izin.hazir && izin.can("mesai_yonet");
  const auto uyeler = data::personel::useStaff(c, yonetici ? isletme : "");
  // Events just written by this screen, per person, until the read has them.
  auto bekleyen = c.useState(std::map<std::string, m::MesaiOlayi>());
  auto calisiyor = c.useState(std::string());  // the person whose action runs
  auto hata = c.useState(std::string());
  // The id of the person whose correction sheet is open; no value means no sheet.
  auto duzeltilen = c.useState(std::optional<std::string>());
  const auto kimlik = useIstekKimligi(c);

  const auto olaylar = olaylariOku(okuma.data);
  // The ids the read has delivered; the effect below compares the pending events with them.
  std::set<std::string> okunan;
  for (const auto& o : olaylar) okunan.insert(o.id);
  // Hands over from the local event to the backend's. It matches by event id, which works because
  // yaz stores the pending event under the same id it sent.
  c.useEffect(
      [bekleyen, okunan] {
        auto b = *bekleyen;
        bool degisti = false;
        for (auto it = b.begin(); it != b.end();)
          if (okunan.count(it->second.id)) {
            // erase returns the next position, so the iterator is advanced here or in the other
            // branch, not in both; advancing the erased one would be undefined.
            it = b.erase(it);
            degisti = true;
          } else {
            ++it;
          }
        // State is written only when something was removed; otherwise each run would cause a
        // needless update.
        if (degisti) bekleyen.set(std::move(b));
      },
      okunan.size(), bekleyen->size());

  // Everything below, including yaz and the own card, dereferences personel and depends on this
  // return.
  if (!personel) {
    return bilesen(kit::BosDurum, kit::BosDurumProps{.baslik = "Mesai için önce personel girişi yapılmalı."});
  }
  if (!izin.hazir) return bilesen(kit::Yukleniyor);

  // A person with no event in the window or pending may be missing from this map, so readers test
  // with count or find before taking a value.
  const auto durum = kisiDurumlari(olaylar, *bekleyen);
  // Writes one clock event. With giris it is a clock-out that closes that clock-in; without it, a
  // clock-in. The person concerned and the person acting are passed separately, so a manager can
  // close someone else's shift while the acting id remains the manager's.
  const auto yaz = [isletme, personel, bekleyen, calisiyor, hata, kimlik](std::string kisi, std::optional<std::string> giris,
                                                                          std::string kaynak) -> Soz<> {
    // One action at a time for the whole screen, not per person: while anyone's event is being
    // written, a second call ends here.
    if (!calisiyor->empty()) co_return;
    calisiyor.set(kisi);
    hata.set("");
    // Direction and person together form the key, for example "cikis:" plus the id, so a clock-in
    // and a clock-out, or two people, do not share a request id.
    const std::string tur = (giris ? "cikis:" : "giris:") + kisi;
    try {
      // Used twice: sent with the call and stored in the pending event. Giving the pending event
      // another id would keep the effect from ever clearing it.
      const std::string id = kimlik.id(tur);
      auto s = giris ? m::clockOut(id, isletme, kisi, *personel, *giris, kaynak)
                     : m::clockIn(id, isletme, kisi, *personel, kaynak);
      co_await s;
      kimlik.yenile(tur);
      auto b = *bekleyen;
      // Made only after the call succeeded. A clock-out carries the id of the clock-in it closes;
      // a clock-in leaves that field empty.
      b[kisi] = m::MesaiOlayi{id, kisi, giris ? "cikis" : "giris", base::simdi(), giris, std::nullopt};
      bekleyen.set(std::move(b));
    } catch (const std::exception& e) {
      hata.set(e.what());
      uyar("İşlem başarısız", e.what());
    }
    // Frees the screen after success and failure alike; left set, it would block each later clock
    // action.
    calisiyor.set("");
  };

  // One instant for the whole render, so the own card and the staff rows measure their durations
  // to the same moment.
  const base::ZamanMs an = *simdi;
  const auto kendi = durum.count(*personel) ? std::optional(durum.at(*personel)) : std::nullopt;
  // Inside means that the latest event is a clock-in. Somebody without any event counts as
  // outside.
  const bool icerde = kendi && kendi->son.tip == "giris";
  std::string altSatir;
  if (icerde) {
    altSatir = "Giriş " + m::saatMetni(kendi->son.at) + " · " + m::sureMetni((an - kendi->son.at) / 60'000);
  } else {
    altSatir = "Mesaiye başladığında saat o andan itibaren işler.";
    // The declared tips are shown on the own card only while outside and only when above zero;
    // while inside, the line holds the running time.
    if (kendi && kendi->beyan > 0) altSatir += "  ·  Bugün beyan ettiğin bahşiş: " + base::formatKurus(kendi->beyan);
  }
  const std::string ben = *personel;
  Node govde = div(cls("mesai"), attr("data-ekran", "mesai"),
                   style(Stil().ek("display", "grid").ek("gap", 14).ek("padding", 16).ek("max-width", 900)
                             .ek("color", "var(--t-metin)").ek("min-width", 0)),
                   bilesen(kit::SayfaBasligi,
                           kit::SayfaBasligiProps{.baslik = "Mesai Takibi",
                                                  .alt = "Personel giriş-çıkış saati — kim şu an içeride, ne kadar süredir.",
                                                  .ikon = "SaatIkon"}));
  govde.cocukEkle(bilesen(
      kit::Kart,
      kit::KartProps{.cocuk = div(cls("mesai-kendi"),
                                  style(Stil().ek("display", "flex").ek("flex-wrap", "wrap").ek("align-items", "center")
                                            .ek("gap", 12).ek("justify-content", "space-between")),
                                  div(style(Stil().ek("min-width", 0)),
                                      div(style(Stil().ek("font-size", 18).ek("font-weight", "700")),
                                          icerde ? "Mesaidesin" : "Mesaide değilsin"),
                                      div(style(soluk()), altSatir)),
                                  bilesen(kit::Buton,
                                          kit::ButonProps{.etiket = icerde ? "Mesaiden çık" : "Mesaiye başla",
                                                          .onPress = [yaz, ben, icerde, kendi] {
                                                            // The id is read only when icerde is true, which
                                                            // implies that kendi has a value.
                                                            return yaz(ben, icerde ? std::optional(kendi->son.id) : std::nullopt,
                                                                       "kendi");
                                                          },
                                                          .tur = icerde ? kit::ButonTur::ikincil : kit::ButonTur::birincil,
                                                          .busy = *calisiyor == ben,
                                                          .disabled = !calisiyor->empty() || isletme.empty()}))}));

  // Everyone else gets the own card alone; from here on the code uses the staff read, which was
  // asked for with an empty business id for them.
  if (!yonetici) return govde;

  // Active members who use the till, those inside first, then by name.
  std::vector<m::Uye> liste;
  // A missing role is treated as empty text and so is kept; only inactive members and the panel
  // role are left out.
  for (const auto& u : uyeler.data)
    if (u.aktif && u.rol.value_or("") != data::yetki::PANEL_ROLU) liste.push_back({u.userId, u.ad, u.rol, true});
  std::map<std::string, std::string> roller;
  for (const auto& u : liste) roller[u.userId] = u.rol.value_or("");
  auto kisiler = m::mesaiPersoneli(liste, {});
  // Compares only inside against outside and leaves the rest to the stable sort, which keeps
  // mesaiPersoneli's order within both groups. With Ali outside and Can and Ece inside, the order
  // Ali, Can, Ece becomes Can, Ece, Ali.
  std::stable_sort(kisiler.begin(), kisiler.end(), [&](const m::MesaiKisisi& a, const m::MesaiKisisi& b) {
    const bool ai = durum.count(a.userId) && durum.at(a.userId).son.tip == "giris";
    const bool bi = durum.count(b.userId) && durum.at(b.userId).son.tip == "giris";
    return ai && !bi;
  });
  // Counted over the listed people, not over durum, so the number in the heading matches the rows
  // below it.
  int iceride = 0;
  for (const auto& k : kisiler)
    if (durum.count(k.userId) && durum.at(k.userId).son.tip == "giris") ++iceride;
  govde.cocukEkle(h2(style(Stil().ek("margin", "6px 0 0").ek("font-size", 16)),
                     "Personel · " + std::to_string(iceride) + " içeride"));
  Node satirlar = div(cls("mesai-personel"), style(Stil().ek("display", "grid").ek("gap", 8)));
  // Waits for the staff read to finish; otherwise the empty notice would flash while the list is
  // still loading.
  if (kisiler.empty() && uyeler.yuklendi)
    satirlar.cocukEkle(bilesen(kit::BosDurum, kit::BosDurumProps{.baslik = "Personel yok",
                                                                 .alt = "Aktif personel eklendiğinde burada görünür."}));
  for (const auto& k : kisiler) {
    const auto it = durum.find(k.userId);
    const bool ic = it != durum.end() && it->second.son.tip == "giris";
    // Whole minutes, cut off: 09:00:00 to 17:29:50 is 30,590,000 ms and gives 509. An event just
    // written can be later than the last tick; 20 seconds ahead still gives 0, not -1.
    const int64_t dk = ic ? (an - it->second.son.at) / 60'000 : 0;
    std::string alt = ic ? "Giriş " + m::saatMetni(it->second.son.at) + " · " + m::sureMetni(dk)
                         : std::string(data::yetki::etiketi(data::yetki::ROL_ETIKET, roller[k.userId]));
    if (it != durum.end() && it->second.beyan > 0) alt += " · Beyan " + base::formatKurus(it->second.beyan);
    Node rozetler = div(style(Stil().ek("display", "flex").ek("gap", 6).ek("align-items", "center").ek("flex-wrap", "wrap")));
    if (ic && m::cikisUnutulmusOlabilir(dk))
      rozetler.cocukEkle(bilesen(kit::Rozet, kit::RozetProps{.metin = "Çıkış unutulmuş?", .ton = kit::RozetTon::sari}));
    rozetler.cocukEkle(bilesen(kit::Rozet, kit::RozetProps{.metin = ic ? "İçeride" : "Dışarıda",
                                                           .ton = ic ? kit::RozetTon::yesil : kit::RozetTon::notr}));
    // Copies for the handlers, which run after the loop variable and the iterator are gone.
    const std::string kisi = k.userId;
    const std::optional<std::string> giris = ic ? std::optional(it->second.son.id) : std::nullopt;
    // Offered only for people inside, as it needs the clock-in to close. A missing clock-in is
    // added through the correction sheet instead.
    if (ic)
      rozetler.cocukEkle(bilesen(kit::Buton, kit::ButonProps{.etiket = "Çıkış yaptır",
                                                             .onPress = [yaz, kisi, giris] { return yaz(kisi, giris, "yonetici"); },
                                                             .tur = kit::ButonTur::ikincil,
                                                             .kucuk = true,
                                                             .busy = *calisiyor == kisi,
                                                             .disabled = !calisiyor->empty()}));
    rozetler.cocukEkle(bilesen(kit::Buton, kit::ButonProps{.etiket = "Düzelt",
                                                           .onPress = [duzeltilen, kisi] {
                                                             duzeltilen.set(std::optional<std::string>(kisi));
                                                           },
                                                           .tur = kit::ButonTur::sessiz,
                                                           .kucuk = true}));
    satirlar.cocukEkle(div(cls("mesai-kisi"), attr("data-kisi", k.ad),
                           style(Stil().ek("display", "flex").ek("flex-wrap", "wrap").ek("align-items", "center")
                                     .ek("justify-content", "space-between").ek("gap", 8).ek("padding", "10px 12px")
                                     .ek("border", "1px solid var(--t-kenar)").ek("border-radius", 10)
                                     .ek("background", "var(--t-yuzey)")),
                           div(style(Stil().ek("min-width", 0).ek("flex", "1 1 180px")),
                               div(style(Stil().ek("font-weight", "700").ek("overflow-wrap", "anywhere")), k.ad),
                               div(style(soluk()), alt)),
                           std::move(rozetler))
                           .anahtar(kisi));
  }
  govde.cocukEkle(std::move(satirlar));
  govde.cocukEkle(p(style(soluk()),
                     "Çıkış yapmayı unutan personelin mesaisini buradan kapatabilirsin. 16 saatten uzun açık mesai "
                     "\"çıkış unutulmuş?\" olarak işaretlenir. Yanlış girilen saati \"Düzelt\" ile değiştirebilirsin — "
                     "eski kayıt silinmez, işlem geçmişine düşer."));
  if (*duzeltilen) {
    const std::string kisi = **duzeltilen;
    // The id stands in as the title when the person is no longer among the listed staff, for
    // example after being made inactive while the sheet is open.
    std::string ad = kisi;
    for (const auto& k : kisiler)
      if (k.userId == kisi) ad = k.ad;
    // Taken from the read alone, so an event that is still pending does not appear in the sheet
    // until the read has it.
    std::vector<m::MesaiOlayi> kendiOlaylari;
    for (const auto& o : olaylar)
      if (o.userId == kisi) kendiOlaylari.push_back(o);
    govde.cocukEkle(bilesen(DuzeltSheet, DuzeltProps{.isletme = isletme,
                                                     .kisi = kisi,
                                                     .ad = ad,
                                                     .olaylar = std::move(kendiOlaylari),
                                                     .onKapat = [duzeltilen] { duzeltilen.set(std::nullopt); },
                                                     .onDegisti = [bekleyen, kisi] {
                                                       // Erasing a person who has no pending event changes
                                                       // nothing, so the sheet can call this after each
                                                       // successful write.
                                                       auto b = *bekleyen;
                                                       b.erase(kisi);
                                                       bekleyen.set(std::move(b));
                                                     }}));
  }
  return govde;
}

}  // namespace
}  // namespace tabvela::screens::mesai

// Stands in this file because MesaiEkrani is in an unnamed namespace and cannot be named from
// another source file.
TABVELA_EKRAN("mesai", tabvela::screens::mesai::MesaiEkrani);
