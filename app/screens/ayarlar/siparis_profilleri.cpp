// "/ayarlar/siparis-profilleri" and its editor "/ayarlar/siparis-profilleri/[id]":
// order profiles (hall, take-away, happy hour…) with their price list, their
// take-away mode, the switches the bill screen reads and the time rows in
// which a profile applies by itself.
#include <algorithm>

#include "app/base/metin.h"
#include "app/base/uuid.h"
#include "app/data/adisyon/siparis_profili.h"
#include "app/data/adisyon/siparis_profili_yaz.h"
#include "app/data/hub/hata.h"
#include "app/data/kanca/isletme.h"
#include "app/data/katalog/okumalar.h"
#include "app/screens/cerceve/app_shell.h"
#include "app/ui/ayrilma.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/eleman.h"
#include "app/ui/istek_kimligi.h"
#include "app/ui/kit/alan.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/durumlar.h"
#include "app/ui/kit/modal_sheet.h"
#include "app/ui/kit/rozet.h"
#include "app/ui/kkit/form.h"
#include "app/ui/kkit/liste.h"
#include "app/ui/kkit/stil.h"
#include "app/ui/onay.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::screens::ayarlar {
namespace {

using namespace ui;
namespace kit = ui::kit;
namespace kkit = ui::kkit;
namespace ad = data::adisyon;

// Shows the order profiles as a list and edits one of them as a form. A sheet creates a profile
// from its name alone; its result and a pressed row both lead to the editor's address. The editor
// copies the stored profile and its time rows into form state once and keeps a second copy to
// compare against. Field edits pass through one helper that copies the form, changes the copy and
// sets it. Saving validates the form, works out which stored rows are gone, and lets one coroutine
// write profile, rows and deletions in turn.
constexpr const char* PROFIL_YETKI_YOK = "Sipariş profillerini yönetme yetkiniz yok.";
// The position in this array is the bit position in a time row's day mask: index 0 (Pazartesi) is
// bit value 1, index 6 (Pazar) is 64. Reordering the names would put the wrong label on masks that
// are already stored.
constexpr const char* PROFIL_GUN_ADLARI[7] = {"Pazartesi", "Salı", "Çarşamba", "Perşembe", "Cuma", "Cumartesi", "Pazar"};

// Yields one profile per row in the order given, without filtering, so inactive profiles are in
// the result too.
std::vector<ad::SiparisProfili> profilleriOku(const data::Satirlar& s) {
  std::vector<ad::SiparisProfili> o;
  for (const auto& r : s) o.push_back(ad::siparisProfiliOku(r));
  return o;
}
// The result mixes the time rows of all profiles found in the input; code that needs one profile's
// rows must compare profilId itself.
std::vector<ad::ProfilZamani> zamanlariOku(const data::Satirlar& s) {
  std::vector<ad::ProfilZamani> o;
  for (const auto& r : s) o.push_back(ad::profilZamaniOku(r));
  return o;
}

// "Yeni sipariş profili": the name, then the editor of the new profile.
struct YeniProfilProps {
  // Passed on to addOrderProfil as the business the new profile belongs to.
  std::string businessId;
  // Runs only after a successful save and receives the value the save returned, which the list
  // screen uses as the id in the editor's address.
  ui::Islev<void(const std::string& id)> onOlustu;
  // May be empty: both places that close the sheet test it before calling.
  ui::Islev<void()> onKapat;
};
Node YeniProfilSheet(Ctx& c, const YeniProfilProps& p) {
  auto adi = c.useState(std::string());
  auto hata = c.useState(std::string());
  auto mesgul = c.useState(false);
  // The new record's id, the same for every retry of its save.
  const auto istek = useIstekKimligi(c);
  // The callbacks run after this render has ended, so they hold a copy of the props instead of the
  // reference p.
  auto props = p;
  // Order matters here: a running save is refused first, then a blank name, and only then is the
  // busy flag raised. A return after raising it would leave the button busy, because only the
  // save's own callback lowers it.
  auto kaydet = [props, adi, hata, mesgul, istek] {
    if (*mesgul) return;
    // Trimming serves the test only: a name of three spaces is refused, while an accepted name is
    // handed over exactly as typed.
    if (base::kirp(*adi).empty()) return hata.set("Ad gerekli.");
    mesgul.set(true);
    ad::addOrderProfil(istek.id(), props.businessId, *adi).sonra([props, mesgul](const Soz<std::string>& s) {
      // Lowered before the outcome is looked at, so a failed save leaves the sheet open, with its
      // text, ready for another press.
      mesgul.set(false);
      if (s.hataliMi()) return uyar("Oluşturulamadı", data::hub::kullaniciHatasi(s.hata()));
      // The sheet does not close itself on success; the owner does that in this callback.
      if (props.onOlustu) props.onOlustu(s.deger());
    });
  };
  auto kapat = p.onKapat;
  Node alt = div(style("display:flex;gap:8px"),
                 bilesen(kit::Buton, {.etiket = "Vazgeç", .onPress = [kapat] { if (kapat) kapat(); },
                                      .tur = kit::ButonTur::ikincil, .tamGenislik = true}),
                 bilesen(kit::Buton, {.etiket = "Kaydet", .onPress = kaydet, .tur = kit::ButonTur::birincil,
                                      .tamGenislik = true, .busy = *mesgul}));
  return bilesen(kit::ModalSheet,
                 {.baslik = "Yeni sipariş profili",
                  .onKapat = [kapat] { if (kapat) kapat(); },
                  .altAksiyon = std::move(alt),
                  .cocuk = div(attr("data-sayfa", "yeni-siparis-profili"),
                               bilesen(kit::Alan, {.etiket = "Ad",
                                                   .zorunlu = true,
                                                   .eksik = !hata->empty(),
                                                   .hata = *hata,
                                                   .dolu = !adi->empty(),
                                                   .cocuk = bilesen(kit::Input, {.deger = *adi,
                                                                                 .onDegisim = [adi, hata](const std::string& s) {
                                                                                   // The state holds the raw text, so the input shows
                                                                                   // what was typed, surrounding spaces included.
                                                                                   adi.set(s);
                                                                                   // Any edit drops the "Ad gerekli." message; the name
                                                                                   // is not checked again until the next press of
                                                                                   // Kaydet.
                                                                                   hata.set("");
                                                                                 },
                                                                                 .placeholder = "ör. Paket servis",
                                                                                 .enUzun = 80,
                                                                                 .autoFocus = true,
                                                                                 .erisimEtiketi = "Ad"})}))});
}

Node SiparisProfilleriEkrani(Ctx& c) {
  // Every use… call of this screen stands above the permission returns, so each render makes the
  // same calls in the same order whichever branch it takes.
  const auto& uye = c.useContext(cerceve::UyeBaglami);
  const auto profilSatirlari = data::katalog::useOrderProfilleri(c);
  const auto zamanSatirlari = data::katalog::useOrderProfiliZamanlari(c);
  const auto listeler = data::katalog::useFiyatListeleri(c);
  const std::string isletme = data::useIsletmeId(c);
  const int genislik = cerceve::useIcerikGenislik(c);
  auto& nav = useYonlendirici(c);
  auto yeni = c.useState(false);
  // Either permission is enough to see the list. Lacking both is treated as final only once
  // izinlerHazir is set; until then the loading view is shown, so a permitted user does not see
  // the refusal flash by.
  if (!uye.izinler.count("menu_yonet") && !uye.boIzinler.count("ayar")) {
    if (!uye.izinlerHazir) return bilesen(kit::Yukleniyor);
    return bilesen(kit::YetkiYok, kit::YetkiYokProps{.mesaj = PROFIL_YETKI_YOK});
  }
  const auto profiller = profilleriOku(profilSatirlari.data);
  const auto zamanlar = zamanlariOku(zamanSatirlari.data);
  const bool listeVar = !listeler.data.empty();
  // The price list column needs both a list to show and a content width of at least 700. Header
  // and rows test this same flag; if they differed, the cells would no longer line up with their
  // headings.
  const bool listeKolonu = listeVar && genislik >= 700;
  // The numbers are relative column widths. The price list and time cells below repeat 1.5 and 2
  // as their flex, so change both places together.
  std::vector<std::pair<std::string, double>> kolonlar = {{"Profil", 2}};
  if (listeKolonu) kolonlar.push_back({"Fiyat listesi", 1.5});
  kolonlar.push_back({"Zaman", 2});
  Node satirlar = div(cls("siparis-profili-satirlari"));
  for (const auto& p : profiller) {
    Node hucreler = parca(bilesen(kkit::KAdHucresi, kkit::KAdHucresiProps{.ad = p.ad}));
    if (listeKolonu) {
      // Stays in place when the profile has no list, and also when its list id matches none of the
      // loaded lists.
      std::string listeAdi = "Bağlı değil";
      // The test on fiyatListesiId comes first because two empty optionals compare equal: without
      // it, a list row lacking an id would match a profile that has no list.
      for (const auto& l : listeler.data)
        if (p.fiyatListesiId && l.metin("id") == p.fiyatListesiId) listeAdi = l.metin("ad").value_or("");
      hucreler.cocukEkle(bilesen(kkit::KHucre, kkit::KHucreProps{.metin = listeAdi, .flex = 1.5}));
    }
    // The whole set of time rows is passed along with the profile, not a set narrowed to it
    // beforehand.
    hucreler.cocukEkle(bilesen(kkit::KHucre, kkit::KHucreProps{.metin = ad::profilZamanMetni(p, zamanlar), .flex = 2}));
    // Copied because the press handler outlives both the loop variable p and the local vector it
    // refers to.
    const std::string id = p.id;
    // An inactive profile keeps its row and can still be opened; it is only drawn as passive.
    satirlar.cocukEkle(bilesen(kkit::KSatir, kkit::KSatirProps{.onPress = [&nav, id] {
                                                                  nav.push("/ayarlar/siparis-profilleri/" + id);
                                                                },
                                                                .pasif = !p.aktif,
                                                                .cocuk = std::move(hucreler)})
                           .anahtar(id));
  }
  // An empty result can mean that the rows have not arrived yet, so the loading flag decides
  // between the two texts.
  if (profiller.empty())
    satirlar.cocukEkle(bilesen(kkit::KBosSatir, kkit::KBosSatirProps{.metin = profilSatirlari.isLoading
                                                                                  ? "Yükleniyor…"
                                                                                  : "Sipariş profili yok."}));
  // An empty node stands in while the sheet is closed, so the tree returned below has the same two
  // children either way.
  Node sayfa = ui::bos();
  if (*yeni)
    sayfa = bilesen(YeniProfilSheet, YeniProfilProps{.businessId = isletme,
                                                     .onOlustu = [yeni, &nav](const std::string& id) {
                                                       // The sheet is closed before moving on, so it is not
                                                       // still marked open behind the editor.
                                                       yeni.set(false);
                                                       // Creation asks for nothing but a name; the price
                                                       // list, take-away mode and time rows are set on the
                                                       // page opened here.
                                                       nav.push("/ayarlar/siparis-profilleri/" + id);
                                                     },
                                                     .onKapat = [yeni] { yeni.set(false); }});
  std::string alt = "Sipariş profili, satışın hangi koşulda yapıldığını söyler (salon, paket, indirimli saat…).";
  // The sentence about price lists appears only if the business has one, matching the column above
  // and the chooser in the editor, which is also left out when there are none.
  if (listeVar) alt += " Profile bir fiyat listesi bağlanırsa o profil geçerliyken ürünler o listeden satılır.";
  return parca(div(cls("siparis-profilleri"), attr("data-ekran", "siparis-profilleri"),
                   bilesen(kkit::KListeSayfa,
                           kkit::KListeSayfaProps{
                               .baslik = "Sipariş Profilleri",
                               .altBaslik = alt,
                               .eylemEtiketi = "Oluştur",
                               .onEylem = [yeni] { yeni.set(true); },
                               .cocuk = parca(bilesen(kkit::KTabloBaslik, kkit::KTabloBaslikProps{.kolonlar = kolonlar}),
                                              std::move(satirlar))})),
               std::move(sayfa));
}

// The editor's working copy. Equality covers every member, including the time rows and their
// order, and decides whether there is something to save; a new field here therefore takes part in
// change detection by itself, but must still be added to the filling and saving code.
struct ProfilEditorFormu {
  // kod is plain text here, with "" meaning none; saving turns a blank one back into an empty
  // optional.
  std::string ad, kod;
  // Empty means the normal price, which is what the "Yok" chip sets.
  std::optional<std::string> fiyatListesiId;
  // One of "kapali", "gelal" or "paket", the values of the segment control below.
  std::string takeawayModu = "kapali";
  bool sonraki = false, odenmemis = false, musteriZorunlu = false, teslimKodu = false;
  // Times stay as typed text in these rows, so a half-written hour can exist in the form; they
  // become numbers only on save.
  std::vector<ad::ZamanFormu> zamanlar;
  // Set when the stored values have been copied in. It stops later refreshes of the rows from
  // overwriting what the user is editing.
  bool dolduruldu = false;
  bool operator==(const ProfilEditorFormu&) const = default;
};

// Wraps an input in a labelled field; an empty ipucu is passed through as it is.
Node profilAlani(std::string etiket, std::string ipucu, Node cocuk) {
  return bilesen(kit::Alan, kit::AlanProps{.etiket = std::move(etiket), .ipucu = std::move(ipucu), .cocuk = std::move(cocuk)});
}
// Here ipucu is the placeholder inside the box, unlike in profilAlani, where it is the field's
// hint. The last argument names the input for accessibility.
Node profilMetinKutusu(const std::string& deger, ui::Islev<void(const std::string&)> f, std::string ipucu,
                 std::string etiket) {
  return bilesen(kit::Input, kit::InputProps{.deger = deger,
                                             .onDegisim = std::move(f),
                                             .placeholder = std::move(ipucu),
                                             .erisimEtiketi = std::move(etiket)});
}

// Saves the profile, then each row in turn (stored ones updated, new ones
// added under ids made from the save's attempt id `istek` and their place)
// and marks the stored rows no longer listed deleted.
Soz<> siparisProfiliKaydet(std::string istek, std::string isletme, std::string id, ad::ProfilAlanlari a, std::vector<ad::ZamanFormu> zamanlar,
                   std::vector<std::string> silinecek) {
  // Goes first and is awaited: if it fails, the coroutine ends and no time row is touched. The
  // steps are separate writes, so a failure further down leaves the earlier ones in place.
  co_await ad::updateOrderProfil(id, a);
  for (size_t i = 0; i < zamanlar.size(); ++i) {
    // The reference stays valid across the awaits because zamanlar is a by-value parameter and so
    // lives in the coroutine's frame.
    const auto& z = zamanlar[i];
    // The first member is the profile's id, not the row's own, which travels as a separate
    // argument. Both times must parse before this coroutine is called, since the optionals are
    // dereferenced without a test; the editor runs profilKaydiReddi on the same rows beforehand.
    ad::ProfilZamani r{id, z.gunler, *ad::saatDakikasi(z.baslangic), *ad::saatDakikasi(z.bitis),
                       z.dogrudanSatis, z.masaSiparisi, z.aktif};
    // An empty id marks a row added in the form. Its place counts over the whole list: with one
    // stored row followed by one new row, the new one derives its id from "zaman/1". The same
    // attempt id and place lead to the same id on a retry.
    if (z.id.empty()) co_await ad::addOrderProfilZaman(base::uuidTuret(istek, "zaman/" + std::to_string(i)), isletme, r);
    else co_await ad::updateOrderProfilZaman(z.id, r);
  }
  // Deletions run last, so a failure while writing the kept rows leaves the removed ones still
  // stored.
  for (const auto& s : silinecek) co_await ad::deleteOrderProfilZaman(s);
}

Node SiparisProfiliEditoru(Ctx& c) {
  const auto& uye = c.useContext(cerceve::UyeBaglami);
  const std::string isletme = data::useIsletmeId(c);
  const auto& rota = useRota(c);
  auto& nav = useYonlendirici(c);
  // Comes from the [id] part of the registered address and selects both the profile row and its
  // time rows.
  const std::string id = rota.param("id");
  const auto profilSatirlari = data::katalog::useOrderProfilleri(c);
  const auto zamanSatirlari = data::katalog::useOrderProfiliZamanlari(c);
  const auto listeler = data::katalog::useFiyatListeleri(c);
  const auto& k = kkit::useKStil(c);
  auto form = c.useState(ProfilEditorFormu{});
  // The form as it was filled from the store. It is never edited, so comparing against it tells
  // whether anything changed.
  auto ilk = c.useState(ProfilEditorFormu{});
  auto mesgul = c.useState(false);
  auto& kaydedilmemis = ui::useKaydedilmemisIsareti(c);
  // The root of the new time windows' ids, the same for every retry of the save.
  const auto istek = useIstekKimligi(c);

  // Stays empty while the rows are loading and also when no row has this id; the check further
  // down tells the two cases apart.
  std::optional<ad::SiparisProfili> profil;
  for (const auto& r : profilSatirlari.data)
    if (r.metin("id") == id) profil = ad::siparisProfiliOku(r);
  // Read from the raw row because it is only handed to the validation on save. The form has no
  // field for it and the saved fields do not include it.
  std::optional<int64_t> hazirlik;
  for (const auto& r : profilSatirlari.data)
    if (r.metin("id") == id) hazirlik = r.sayi("hazirlik_suresi_dk");
  const auto zamanlar = zamanlariOku(zamanSatirlari.data);
  // Ids of all stored rows of this profile, whether or not the form shows them. Saving compares
  // them with the form to find the rows to delete.
  std::vector<std::string> kayitliZamanlar;
  for (const auto& z : zamanlar)
    if (z.profilId == id) kayitliZamanlar.push_back(z.id);
  // Waits for the time rows as well as the profile. Filling earlier would give a form with no
  // rows, and once the stored ones arrived a save would count them all as removed.
  if (!form->dolduruldu && profil && !zamanSatirlari.isLoading) {
    ProfilEditorFormu f;
    f.dolduruldu = true;
    f.ad = profil->ad;
    for (const auto& r : profilSatirlari.data)
      if (r.metin("id") == id) f.kod = r.metin("kod").value_or("");
    f.fiyatListesiId = profil->fiyatListesiId;
    f.takeawayModu = profil->takeawayModu;
    f.sonraki = profil->sonrakiSiparislerde;
    f.odenmemis = profil->odenmemisKalemlere;
    f.musteriZorunlu = profil->musteriZorunlu;
    f.teslimKodu = profil->teslimKoduFiste;
    // Stored rows are shown only for an automatic profile. With otomatik off the form starts
    // without them, yet their ids remain in kayitliZamanlar, so the next save puts them on the
    // delete list.
    if (profil->otomatik)
      for (const auto& z : zamanlar)
        if (z.profilId == id)
          f.zamanlar.push_back({z.id, z.gunler, ad::dakikaSaati(z.baslangicDk), ad::dakikaSaati(z.bitisDk),
                                z.dogrudanSatis, z.masaSiparisi, z.aktif});
    // Both states receive the same value, so the editor starts out unchanged and Kaydet stays
    // disabled until the first edit.
    form.set(f);
    ilk.set(f);
  }
  // Checked after all hooks and the filling of the form. While the permissions are still loading,
  // the loading view is shown instead of the refusal.
  if (!uye.izinler.count("menu_yonet")) {
    if (!uye.izinlerHazir) return bilesen(kit::Yukleniyor);
    return bilesen(kit::YetkiYok, kit::YetkiYokProps{.mesaj = PROFIL_YETKI_YOK});
  }
  // Everything below may use profil without testing it again.
  if (!profil) {
    if (profilSatirlari.isLoading) return bilesen(kit::Yukleniyor);
    return div(attr("data-ekran", "siparis-profili"), style(k.soluk + "padding:24px"), "Sipariş profili bulunamadı.");
  }
  const ProfilEditorFormu& f = *form;
  // State is replaced, never changed in place: the whole form is copied, fn alters the copy, and
  // the copy is set. The handlers capture the state handle, so the copy is taken when the event
  // happens, not when the handler is built.
  auto degis = [form](auto fn) {
    ProfilEditorFormu g = *form;
    fn(g);
    form.set(g);
  };
  // The stored kind is needed on save, because the form neither shows nor changes it.
  const std::string tip = profil->tip;
  auto kaydet = [form, mesgul, isletme, id, tip, hazirlik, kayitliZamanlar, &nav, istek] {
    if (*mesgul) return;
    // A snapshot, so validation, the field values and the delete list all work from one state of
    // the form.
    const ProfilEditorFormu g = *form;
    // Must stay ahead of the save: it returns a title and a message when the form is refused, and
    // nothing has been written by then.
    if (const auto ret = ad::profilKaydiReddi({g.ad, g.kod, hazirlik, g.zamanlar})) return uyar(ret->first, ret->second);
    // kod is trimmed and a blank one becomes empty: " paket " is saved as "paket" and "  " as no
    // code. otomatik is derived from the rows, so a single row, even one that is not active, makes
    // the profile automatic, and removing the last row turns that off.
    ad::ProfilAlanlari a{.ad = g.ad,
                         .kod = base::kirp(g.kod).empty() ? std::nullopt
                                                         : std::optional<std::string>(std::string(base::kirp(g.kod))),
                         .fiyatListesiId = g.fiyatListesiId,
                         .otomatik = !g.zamanlar.empty(),
                         .takeawayModu = g.takeawayModu,
                         .musteriZorunlu = g.musteriZorunlu,
                         .teslimKoduFiste = g.teslimKodu,
                         .sonrakiSiparislerde = g.sonraki,
                         .odenmemisKalemlere = g.odenmemis};
    // A happy hour is a hall profile; one that became take-away is an ordinary one.
    if (tip == "happyhour" && g.takeawayModu != "kapali") a.tip = "genel";
    // Stored ids missing from the form. With stored rows a and b, and a form holding a plus one
    // new row, only b is listed; the new row has an empty id and so matches neither.
    std::vector<std::string> silinecek;
    for (const auto& s : kayitliZamanlar)
      if (std::none_of(g.zamanlar.begin(), g.zamanlar.end(), [&](const ad::ZamanFormu& z) { return z.id == s; }))
        silinecek.push_back(s);
    mesgul.set(true);
    // The attempt id is read under the key "kaydet" and renewed only after success. A failed save
    // therefore keeps it, and the next press derives the same ids for the new rows.
    siparisProfiliKaydet(istek.id("kaydet"), isletme, id, a, g.zamanlar, silinecek).sonra([mesgul, &nav, istek](const Soz<>& s) {
      mesgul.set(false);
      if (s.hataliMi()) return uyar("Kaydedilemedi", data::hub::kullaniciHatasi(s.hata()));
      istek.yenile("kaydet");
      nav.back();
    });
  };

  // AYRINTILAR
  Node ayrintilar = parca(
      bilesen(kit::Alan, {.etiket = "Ad",
                          .zorunlu = true,
                          .dolu = !f.ad.empty(),
                          .cocuk = profilMetinKutusu(f.ad, [degis](const std::string& v) { degis([&](ProfilEditorFormu& g) { g.ad = v; }); },
                                               "", "Ad")}),
      profilAlani("Kod", "Yönetim panelinde profili tanımlayan kısa kod. Zorunlu değil.",
           profilMetinKutusu(f.kod, [degis](const std::string& v) { degis([&](ProfilEditorFormu& g) { g.kod = v; }); }, "ör. paket", "Kod")),
      kkit::anahtarSatiri("Sonraki siparişlerde de geçerli kalsın",
                    "POS'ta seçilince o cihazda açılan yeni siparişler de bu profille başlar; başka profil ya da "
                    "Otomatik seçilene kadar sürer.",
                    f.sonraki, [degis](bool v) { degis([&](ProfilEditorFormu& g) { g.sonraki = v; }); }),
      kkit::anahtarSatiri("Ödenmemiş tüm kalemlere uygula",
                    "Seçildiğinde tabveladaki kalemler de profilin fiyatına geçer. Ödeme alınmış tabvelada, indirimli, "
                    "ikramlı ve kombo kalemlerde fiyat değişmez.",
                    f.odenmemis, [degis](bool v) { degis([&](ProfilEditorFormu& g) { g.odenmemis = v; }); }));
  // Without any price list the chooser is left out, but the form still carries the stored
  // fiyatListesiId and saves it unchanged.
  if (!listeler.data.empty()) {
    Node secim = div(cls("profil-fiyat-listesi"), style("display:flex;flex-wrap:wrap;gap:8px;"));
    secim.cocukEkle(bilesen(kit::Cip, kit::CipProps{.etiket = "Yok (normal fiyat)",
                                                    .aktif = !f.fiyatListesiId,
                                                    .onPress = [degis] {
                                                      degis([&](ProfilEditorFormu& g) { g.fiyatListesiId.reset(); });
                                                    }})
                        .anahtar("yok"));
    for (const auto& l : listeler.data) {
      // Copied into a string of its own because the press handler outlives the row.
      const std::string lid = l.metin("id").value_or("");
      secim.cocukEkle(bilesen(kit::Cip, kit::CipProps{.etiket = l.metin("ad").value_or(""),
                                                      .aktif = f.fiyatListesiId == lid,
                                                      .onPress = [degis, lid] {
                                                        degis([&](ProfilEditorFormu& g) { g.fiyatListesiId = lid; });
                                                      }})
                          .anahtar(lid));
    }
    ayrintilar.cocukEkle(profilAlani("Fiyat listesi", "Bu profil geçerliyken ürünler seçilen listeden satılır.", std::move(secim)));
  }
  Node ayrinti = bilesen(kkit::KFormBolum, kkit::KFormBolumProps{.etiket = "AYRINTILAR", .cocuk = std::move(ayrintilar)});

  // PAKET
  const std::string modIpucu =
      f.takeawayModu == "gelal" ? "Müşteri tezgahtan alır. Adres sorulmaz, kurye adımı yoktur."
      : f.takeawayModu == "paket"
          ? "Kuryeyle adrese gider. Teslimat zincirinde \"Yolda\" adımı da vardır."
          : "Kapalıyken bu profil salon siparişidir. Açarsan POS'ta bu profili seçmek siparişi gel-al ya da pakete çevirir.";
  // The mode is stored as the segment's key, and the hint above is picked from the same value, so
  // the text follows the selection at once.
  Node paketler = parca(profilAlani("Paket modu", modIpucu,
                             bilesen(kit::Segment, kit::SegmentProps{.secenekler = {{"kapali", "Kapalı"},
                                                                                    {"gelal", "Gel-al"},
                                                                                    {"paket", "Paket"}},
                                                                     .secili = f.takeawayModu,
                                                                     .onSec = [degis](const std::string& v) {
                                                                       degis([&](ProfilEditorFormu& g) { g.takeawayModu = v; });
                                                                     }})));
  // Closing the mode hides these two switches without clearing them. Their values stay in the
  // form, are saved as they are, and show up again when a mode is chosen.
  if (f.takeawayModu != "kapali") {
    paketler.cocukEkle(kkit::anahtarSatiri("Müşteri zorunlu", "Sipariş kaydedilmeden önce müşteri adı ya da telefonu istenir.",
                                     f.musteriZorunlu, [degis](bool v) { degis([&](ProfilEditorFormu& g) { g.musteriZorunlu = v; }); }));
    paketler.cocukEkle(kkit::anahtarSatiri("Teslim kodu fişte",
                                     "Çağırma numarası ön hesap fişine basılır; müşteri gelince siparişi bu kodla "
                                     "doğrularsın.",
                                     f.teslimKodu, [degis](bool v) { degis([&](ProfilEditorFormu& g) { g.teslimKodu = v; }); }));
  }
  Node paket = bilesen(kkit::KFormBolum, kkit::KFormBolumProps{.etiket = "PAKET", .cocuk = std::move(paketler)});

  // ZAMANLAMA
  Node satirlar = div(cls("profil-zamanlari"), style("display:flex;flex-direction:column;gap:12px;"),
                      div(style(k.soluk),
                          f.zamanlar.empty() ? "Zaman yok — profil yalnız POS'ta sipariş profili düğmesiyle elle seçilir."
                                             : "Profil, etkin satırların gün ve saatlerinde işaretli siparişlere "
                                               "kendiliğinden uygulanır."));
  // Rows are addressed by position, since new ones have no id of their own yet. The index goes
  // into the handlers, the data-zaman attribute and the key, and is rebuilt on each render after a
  // row is removed.
  for (size_t i = 0; i < f.zamanlar.size(); ++i) {
    const auto& z = f.zamanlar[i];
    // Narrows degis to one row. The index must still be valid in the form at the time of the
    // event, as it is not checked.
    auto satirDegis = [degis, i](auto fn) { degis([&](ProfilEditorFormu& g) { fn(g.zamanlar[i]); }); };
    Node gunler = div(cls("profil-zaman-gunleri"), style("display:flex;flex-wrap:wrap;gap:6px;"));
    // 127 is 1+2+4+8+16+32+64, all seven day bits set.
    std::vector<std::pair<int64_t, std::string>> secenekler = {{127, "Her gün"}};
    // Each day is offered as a mask with a single bit: Pazartesi is 1, Çarşamba is 4, Pazar is 64.
    // The chips replace each other, so pressing two days in turn keeps the second instead of
    // combining them.
    for (int g = 0; g < 7; ++g) secenekler.push_back({int64_t{1} << g, PROFIL_GUN_ADLARI[g]});
    // A stored mask may combine days, for example 31 for Pazartesi to Cuma (1+2+4+8+16). No fixed
    // chip equals it, so it gets a chip of its own and the current choice stays visible. That chip
    // disappears once another one is picked.
    const bool kendi = std::none_of(secenekler.begin(), secenekler.end(), [&](const auto& s) { return s.first == z.gunler; });
    if (kendi) secenekler.push_back({z.gunler, ad::gunlerMetni(z.gunler)});
    for (const auto& [maske, etiket] : secenekler)
      gunler.cocukEkle(bilesen(kit::Cip, kit::CipProps{.etiket = etiket,
                                                       .aktif = z.gunler == maske,
                                                       .onPress = [satirDegis, m = maske] {
                                                         // Overwrites the whole mask instead of toggling a
                                                         // bit.
                                                         satirDegis([&](ad::ZamanFormu& x) { x.gunler = m; });
                                                       }})
                           .anahtar(std::to_string(maske)));
    Node saatler = div(style("display:flex;gap:12px;flex-wrap:wrap;"),
                       profilAlani("Başlangıç", "",
                            profilMetinKutusu(z.baslangic, [satirDegis](const std::string& v) {
                              satirDegis([&](ad::ZamanFormu& x) { x.baslangic = v; });
                            }, "16:00", "Başlangıç")),
                       profilAlani("Bitiş", "",
                            profilMetinKutusu(z.bitis, [satirDegis](const std::string& v) {
                              satirDegis([&](ad::ZamanFormu& x) { x.bitis = v; });
                            }, "19:00", "Bitiş")));
    // Either value is empty while its text cannot be read as a time, and the note below is then
    // left out. 22:00 to 02:00 shows it; 16:00 to 19:00 and two equal times do not.
    const auto bas = ad::saatDakikasi(z.baslangic), bit = ad::saatDakikasi(z.bitis);
    Node gece = bas && bit && *bit < *bas
                    ? div(cls("profil-gece-notu"), style(k.soluk),
                          "Bitiş başlangıçtan önce: gece yarısını aşan zaman (ör. 22:00–02:00).")
                    : bos();
    satirlar.cocukEkle(
        div(cls("profil-zaman-satiri"), attr("data-zaman", std::to_string(i)),
            style("display:flex;flex-direction:column;gap:8px;padding:12px;border-radius:8px;border:1px solid " +
                  std::string(k.r->kenar) + ";min-width:0;"),
            profilAlani("Gün", "", std::move(gunler)), std::move(saatler), std::move(gece),
            bilesen(kkit::KOnaySatir, kkit::KOnaySatirProps{.deger = z.dogrudanSatis,
                                                            .onDegis = [satirDegis](bool v) {
                                                              satirDegis([&](ad::ZamanFormu& x) { x.dogrudanSatis = v; });
                                                            },
                                                            .etiket = "Doğrudan satış"}),
            bilesen(kkit::KOnaySatir, kkit::KOnaySatirProps{.deger = z.masaSiparisi,
                                                            .onDegis = [satirDegis](bool v) {
                                                              satirDegis([&](ad::ZamanFormu& x) { x.masaSiparisi = v; });
                                                            },
                                                            .etiket = "Masa siparişi"}),
            kkit::anahtarSatiri("Etkin", "", z.aktif,
                          [satirDegis](bool v) { satirDegis([&](ad::ZamanFormu& x) { x.aktif = v; }); }),
            div(bilesen(kit::Buton, {.etiket = "Kaldır",
                                     .onPress = [degis, i] { degis([&](ProfilEditorFormu& g) { g.zamanlar.erase(g.zamanlar.begin() + i); }); },
                                     .tur = kit::ButonTur::ikincil, .kucuk = true})))
            .anahtar("z" + std::to_string(i)));
  }
  // The new row exists only in the form until Kaydet is pressed, and it already counts as a
  // change.
  satirlar.cocukEkle(div(bilesen(kit::Buton, {.etiket = "Zaman ekle",
                                              .onPress = [degis] { degis([&](ProfilEditorFormu& g) { g.zamanlar.push_back({}); }); },
                                              .tur = kit::ButonTur::aksanCerceve, .kucuk = true})));
  Node zamanlama = bilesen(kkit::KFormBolum, kkit::KFormBolumProps{.etiket = "ZAMANLAMA", .cocuk = std::move(satirlar)});

  // A comparison, not a flag set by edits: typing a letter and deleting it again brings the form
  // back to unchanged.
  const bool degisti = f != *ilk;
  // Called on each render that reaches the form, so the marker is lowered again when an edit is
  // undone.
  kaydedilmemis.ayarla(degisti);
  // Vazgeç leaves without touching the store, as edits live only in the form state until Kaydet.
  Node dugmeler = div(style("display:flex;gap:8px;flex-wrap:wrap;"),
                      bilesen(kit::Buton, {.etiket = "Vazgeç", .onPress = [&nav] { nav.back(); },
                                           .tur = kit::ButonTur::ikincil}),
                      bilesen(kit::Buton, {.etiket = "Kaydet", .onPress = kaydet, .busy = *mesgul, .disabled = !degisti}));
  // The page title is the stored name, so it does not follow the text being typed in the Ad field.
  return div(cls("siparis-profili-editoru"), attr("data-ekran", "siparis-profili"),
             bilesen(kkit::KFormSayfa,
                     kkit::KFormSayfaProps{
                         .kirintiEtiketi = "Sipariş Profilleri",
                         .onKirinti = [&nav] { nav.back(); },
                         .baslik = profil->ad,
                         .aciklama = "İşletmendeki farklı sipariş türleri için profil ayarları.",
                         .baslikAlti = std::move(dugmeler),
                         .cocuk = div(cls("profil-form"), style("display:grid;gap:16px;"
                                                                "grid-template-columns:repeat(auto-fit,minmax(min(100%,460px),1fr));"),
                                      std::move(ayrinti), std::move(paket), std::move(zamanlama))}));
}

}  // namespace
}  // namespace tabvela::screens::ayarlar

TABVELA_EKRAN("ayarlar/siparis-profilleri", tabvela::screens::ayarlar::SiparisProfilleriEkrani);
// The [id] segment supplies the parameter the editor reads, and the list builds its links on this
// same path; the three must change together.
TABVELA_EKRAN("ayarlar/siparis-profilleri/[id]", tabvela::screens::ayarlar::SiparisProfiliEditoru);
