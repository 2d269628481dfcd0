// "/ayarlar/iptal-sebepleri": the reasons staff pick when they cancel what
// reached production or refund a closed bill. Name and kind are fixed once
// created (past reports keep their meaning); a reason is never deleted, only
// made inactive.
#include "app/base/metin.h"
#include "app/base/tarih.h"
#include "app/data/adisyon/iptal_sebepleri.h"
#include "app/data/hub/hata.h"
#include "app/data/kanca/isletme.h"
#include "app/data/katalog/okumalar.h"
#include "app/screens/cerceve/app_shell.h"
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
#include "app/ui/onay.h"
#include "app/ui/tema/tema.h"

namespace tabvela::screens::ayarlar {
namespace {

using namespace ui;

// Normalises a stored reason for both the table and the sheet that edits it. The screen reads all
// rows into these, counts them per tab, and shows those the chosen tab accepts. The state acik
// says which sheet is open, and the sheet gets a copy of the matching reason. Saving sends only
// the settings that differ from that copy, then closes the sheet by clearing acik.
struct Sebep {
  std::string id, ad, tur;
  bool stok = false, fis = false, uretim = true, aktif = true;
  // Empty when the row has no creation time; the table then shows a dash.
  std::optional<std::string> eklendi;
  bool operator==(const Sebep&) const = default;
};

// The values are positional and must follow Sebep's member order. Any kind other than "iade" is
// read as "iptal", which the tab counts and filter rely on. Missing flags default to no stock
// return, no slip, a production ticket and active.
Sebep sebepOku(const data::Satir& r) {
  return {r.metin("id").value_or(""),
          r.metin("ad").value_or(""),
          r.metin("tur") == std::optional<std::string>("iade") ? "iade" : "iptal",
          r.sayi("stok_geri_ver").value_or(0) == 1,
          r.sayi("fis_yazdir").value_or(0) == 1,
          r.sayi("uretim_fisi_yazdir").value_or(1) == 1,
          r.sayi("aktif").value_or(1) == 1,
          r.metin("created_at")};
}

std::string evetHayir(bool b) { return b ? "Evet" : "Hayır"; }

struct SebepSheetProps {
  std::optional<Sebep> mevcut;  // none: a new reason
  // Used only for a new reason, as the kind first selected in the sheet.
  std::string varsayilanTur;
  std::string businessId;
  std::vector<std::string> adlar;  // every reason's name, inactive ones too
  ui::Islev<void()> onKapat;
};

// Serves both adding and editing, decided by whether mevcut is present. The states take their
// first values from it when the sheet is created, so the caller gives each reason its own key to
// get a fresh set.
Node SebepSheet(Ctx& c, const SebepSheetProps& p) {
  const auto& r = tema::useRenkler(c);
  const bool yeni = !p.mevcut;
  // Starts empty for a stored reason too, because its name is shown only as the title and is not
  // sent on save.
  auto ad = c.useState(std::string());
  auto adHatasi = c.useState(std::string());
  auto tur = c.useState(p.mevcut ? p.mevcut->tur : p.varsayilanTur);
  auto stok = c.useState(p.mevcut ? p.mevcut->stok : false);
  auto fis = c.useState(p.mevcut ? p.mevcut->fis : false);
  auto uretim = c.useState(p.mevcut ? p.mevcut->uretim : true);
  auto aktif = c.useState(p.mevcut ? p.mevcut->aktif : true);
  auto kaydediyor = c.useState(false);
  // The new record's id, the same for every retry of its save.
  const auto istek = useIstekKimligi(c);
  // p is a reference that belongs to this render, while the coroutine continues after it, so the
  // handler gets its own copy.
  auto props = p;
  auto kaydet = [props, ad, adHatasi, tur, stok, fis, uretim, aktif, kaydediyor, istek]() -> Soz<> {
    if (*kaydediyor) co_return;
    // Name checks apply only to a new reason, since a stored one cannot be renamed here. They run
    // before the busy flag is set, so their early exits leave nothing to undo.
    if (!props.mevcut) {
      if (base::kirp(*ad).empty()) {
        adHatasi.set("Sebep adı gerekli");
        co_return;
      }
      // The list includes inactive reasons, so a name in use there is refused too, before any
      // request is sent.
      if (data::adisyon::sebepAdiVar(*ad, props.adlar)) {
        adHatasi.set("Bu adda bir sebep zaten var");
        co_return;
      }
    }
    kaydediyor.set(true);
    std::exception_ptr hata;
    try {
      if (!props.mevcut) {
        // The id comes from istek, so a retry after a lost answer repeats the same record's id
        // instead of making up another.
        co_await data::adisyon::addIptalSebebi(istek.id(), props.businessId, *ad, *stok, *tur, {*fis, *uretim});
      } else {
        // Each call is made only if its setting changed, so saving an untouched reason sends
        // nothing and just closes the sheet.
        const Sebep& m = *props.mevcut;
        if (*stok != m.stok) co_await data::adisyon::setIptalSebebiStok(m.id, *stok);
        // The two print settings share one call, so both current values go along even if one
        // changed. Switching the slip on with the ticket already on sends true, true.
        if (*fis != m.fis || *uretim != m.uretim) co_await data::adisyon::setIptalSebebiBaski(m.id, {*fis, *uretim});
        if (*aktif != m.aktif) co_await data::adisyon::setIptalSebebiAktif(m.id, *aktif);
      }
    } catch (...) {
      // Only stored here, so that the busy state is cleared below on both outcomes.
      hata = std::current_exception();
    }
    kaydediyor.set(false);
    if (hata) {
      // Another device may have saved the name since this list was read.
      if (!props.mevcut && data::hub::kayitVarHatasi(hata)) adHatasi.set("Bu adda bir sebep zaten var");
      else uyar(props.mevcut ? "Kaydedilemedi" : "Eklenemedi", data::hub::kullaniciHatasi(hata));
      // The sheet stays open with its entries, so the user can correct them or try again.
      co_return;
    }
    // The callback may be unset, and calling an empty one must be avoided.
    if (props.onKapat) props.onKapat();
  };
  Node govde = div(cls("sebep-formu"), attr("data-sayfa", "sebep-formu"),
                   style("display:flex;flex-direction:column;gap:14px;color:" + std::string(r.metin)));
  // Name and kind inputs exist only while adding; a stored reason shows both as text in the
  // sheet's heading.
  if (yeni) {
    govde.cocukEkle(bilesen(kit::Alan, {.etiket = "Sebep",
                                        .zorunlu = true,
                                        .eksik = !adHatasi->empty(),
                                        .hata = *adHatasi,
                                        .dolu = !ad->empty(),
                                        .cocuk = bilesen(kit::Input, {.deger = *ad,
                                                                      .onDegisim = [ad, adHatasi](const std::string& s) {
                                                                        ad.set(s);
                                                                        // The message refers to the previous text, so any
                                                                        // edit removes it.
                                                                        adHatasi.set("");
                                                                      },
                                                                      .placeholder = "ör. Mutfak yetiştiremedi",
                                                                      .enUzun = 80,
                                                                      .autoFocus = true,
                                                                      .erisimEtiketi = "Sebep"})}));
    // The hint changes with the selected kind, because the two apply to different bills and the
    // choice is final once saved.
    govde.cocukEkle(bilesen(kit::Alan,
                            {.etiket = "Tür",
                             .ipucu = *tur == "iade"
                                          ? "İADE: satış doğdu ve geri döndü. KAPANMIŞ fişe uygulanır; ayrı bir iade "
                                            "tabvelası doğar, orijinal fişe dokunulmaz."
                                          : "İPTAL: satış hiç doğmadı. Açık tabvelada kalem/tabvela iptalinde seçilir, "
                                            "mali fişe girmez.",
                             .cocuk = bilesen(kit::Segment, kit::SegmentProps{.secenekler = {{"iptal", "İptal"},
                                                                                             {"iade", "İade"}},
                                                                              .secili = *tur,
                                                                              .onSec = [tur](const std::string& t) {
                                                                                tur.set(t);
                                                                              }})}));
  }
  // The explanation follows the switch, so the user reads the effect of the current position, not
  // of the other one.
  govde.cocukEkle(kkit::anahtarSatiri("Ürün stoğa geri döner",
                                *stok ? "İptal edilen ürün stoğa geri eklenir."
                                      : "İşaretsizse ürün hazırlandı/tüketildi sayılır: stoğa dönmez, fire olarak düşer.",
                                *stok, [stok](bool v) { stok.set(v); }));
  govde.cocukEkle(kkit::anahtarSatiri("Fiş basılsın", "Bu sebeple yapılan iptal ya da iadede sebebi yazan bir iç fiş basılır.",
                                *fis, [fis](bool v) { fis.set(v); }));
  govde.cocukEkle(kkit::anahtarSatiri("Mutfağa iptal bileti basılsın",
                                "Kalemin üretim merkezine sebebi yazan bir iptal bileti gider.", *uretim,
                                [uretim](bool v) { uretim.set(v); }));
  // A new reason has no such switch, and the add call is given no active value.
  if (!yeni)
    govde.cocukEkle(kkit::anahtarSatiri("Aktif",
                                  "Pasif sebep POS'ta seçilemez. Sebep silinmez; geçmiş raporlar onu adıyla göstermeye "
                                  "devam eder.",
                                  *aktif, [aktif](bool v) { aktif.set(v); }));
  // Copied out of p because the button and the sheet's own close handler run after this render.
  auto kapat = p.onKapat;
  Node alt = div(style("display:flex;gap:8px"),
                 bilesen(kit::Buton, {.etiket = "Vazgeç", .onPress = [kapat] { if (kapat) kapat(); },
                                      .tur = kit::ButonTur::ikincil, .tamGenislik = true}),
                 bilesen(kit::Buton, {.etiket = yeni ? "Ekle" : "Kaydet", .onPress = kaydet,
                                      .tur = kit::ButonTur::birincil, .tamGenislik = true, .busy = *kaydediyor}));
  // p.mevcut is read only in the branches for a stored reason, since it is empty while adding.
  return bilesen(kit::ModalSheet,
                 {.baslik = yeni ? "Yeni sebep" : p.mevcut->ad,
                  .alt = yeni ? "Ad ve tür sonradan değiştirilemez — geçmiş raporlar bunlarla kaydedilir."
                              : std::string(p.mevcut->tur == "iade" ? "İade" : "İptal") +
                                    " sebebi · ad ve tür değiştirilemez",
                  .onKapat = [kapat] { if (kapat) kapat(); },
                  .altAksiyon = std::move(alt),
                  .cocuk = std::move(govde)});
}

// Keeps two choices of its own, the tab and the open sheet; everything else is derived again from
// the rows on each render. Counts and names therefore follow as soon as the query delivers changed
// rows.
Node IptalSebepleriEkrani(Ctx& c) {
  const auto& uye = c.useContext(cerceve::UyeBaglami);
  const auto satirlar = data::katalog::useIptalSebepleri(c);
  const auto isletme = data::useIsletmeId(c);
  const int genislik = cerceve::useIcerikGenislik(c);
  // Takes "iptal", "iade" or "pasif". The first two show active reasons of that kind, the third
  // shows inactive ones of both kinds.
  auto sekme = c.useState(std::string("iptal"));
  // The open sheet: "" none, "yeni" a new reason, else the reason's id.
  auto acik = c.useState(std::string());
  if (!uye.izinlerHazir) return bilesen(kit::Yukleniyor);
  // The page opens with either of the two permissions.
  if (!uye.izinler.count("menu_yonet") && !uye.boIzinler.count("ayar"))
    return bilesen(kit::YetkiYok, kit::YetkiYokProps{.mesaj = "İptal sebeplerini yönetme yetkiniz yok."});

  std::vector<Sebep> sebepler;
  for (const auto& r : satirlar.data) sebepler.push_back(sebepOku(r));
  std::vector<std::string> adlar;
  int64_t iptal = 0, iade = 0, pasif = 0;
  for (const auto& s : sebepler) {
    // Collected before the active test, so the sheet's duplicate check also knows inactive names.
    adlar.push_back(s.ad);
    // Each reason lands in exactly one count, with inactive taking precedence over kind. Two
    // active cancel reasons and one inactive refund reason give 2, 0 and 1.
    if (!s.aktif) ++pasif;
    else if (s.tur == "iade") ++iade;
    else ++iptal;
  }
  auto sekmede = [&](const Sebep& s) {
    if (*sekme == "pasif") return !s.aktif;
    // Both sides ask whether something is "iade", so the comparison holds when tab and reason
    // agree. It depends on sebepOku leaving only two kinds.
    return s.aktif && (*sekme == "iade") == (s.tur == "iade");
  };
  // From 700 wide there are five columns; below that one cell carries the name with a summary
  // line. The headings and the cells are chosen by this same flag and must keep the same number
  // and order.
  const bool genis = genislik >= 700;
  std::vector<std::pair<std::string, double>> kolonlar = {{"Sebep", 2}};
  if (genis)
    for (const char* k : {"Stoğa döner", "Fiş basar", "İptal bileti", "Eklendi"}) kolonlar.push_back({k, 1});
  Node liste = div(cls("iptal-sebebi-satirlari"));
  for (const auto& s : sebepler) {
    if (!sekmede(s)) continue;
    Node hucreler = parca();
    if (genis) {
      hucreler.cocukEkle(bilesen(kkit::KAdHucresi, kkit::KAdHucresiProps{.ad = s.ad}));
      hucreler.cocukEkle(bilesen(kkit::KHucre, kkit::KHucreProps{.metin = evetHayir(s.stok)}));
      hucreler.cocukEkle(bilesen(kkit::KHucre, kkit::KHucreProps{.metin = evetHayir(s.fis)}));
      hucreler.cocukEkle(bilesen(kkit::KHucre, kkit::KHucreProps{.metin = evetHayir(s.uretim)}));
      // Only the first ten characters of the formatted time are shown. substr from 0 also accepts
      // a shorter text and returns what there is.
      hucreler.cocukEkle(bilesen(kkit::KHucre, kkit::KHucreProps{
                                                   .metin = s.eklendi ? base::tarihSaatTam(*s.eklendi).substr(0, 10)
                                                                      : std::string("—")}));
    } else {
      hucreler.cocukEkle(div(style("display:flex;flex-direction:column;gap:2px;min-width:0;flex:1"),
                             bilesen(kkit::KAdHucresi, kkit::KAdHucresiProps{.ad = s.ad}),
                             span(style("font-size:13px"),
                                  std::string(s.stok ? "Stoğa döner" : "Fire") + " · Fiş " + (s.fis ? "evet" : "hayır") +
                                      " · İptal bileti " + (s.uretim ? "evet" : "hayır"))));
    }
    // The handler needs its own copy, as s refers to a list that ends with this render.
    const std::string id = s.id;
    liste.cocukEkle(bilesen(kkit::KSatir, kkit::KSatirProps{.onPress = [acik, id] { acik.set(id); },
                                                             .pasif = !s.aktif,
                                                             .cocuk = std::move(hucreler)})
                        .anahtar(id));
  }
  // Looks at the rows actually added, because the tab can filter out all of them while other
  // reasons exist. The text then depends on the tab.
  if (liste.cocuklar().empty())
    liste.cocukEkle(bilesen(kkit::KBosSatir,
                            kkit::KBosSatirProps{.metin = *sekme == "iptal" ? "Aktif iptal sebebi yok — garson kalem iptal edemez."
                                                          : *sekme == "iade" ? "Aktif iade sebebi yok — kapanmış fiş iade edilemez."
                                                                             : "Pasif sebep yok."}));
  Node uyari = ui::bos();
  // Shown when reasons exist but all are inactive, so an empty list does not trigger it. One
  // active refund reason is enough to hide it, because both kinds are added together.
  if (!sebepler.empty() && iptal + iade == 0)
    uyari = div(cls("sebep-uyarisi"), attr("role", "status"),
                style("padding:10px 12px;border-radius:8px;margin-bottom:12px;background:" +
                      std::string(tema::useRenkler(c).sariZemin) + ";color:" + std::string(tema::useRenkler(c).sariYazi)),
                strong("Aktif sebep yok"), ui::p(style("margin:4px 0 0"),
                                                 "Hiç aktif sebep kalmazsa garson kalem iptal edemez. En az birini aktife al."));
  Node sayfa = ui::bos();
  if (!acik->empty()) {
    std::optional<Sebep> mevcut;
    // Looked up again on each render and copied, so the sheet does not point into this render's
    // list.
    for (const auto& s : sebepler)
      if (s.id == *acik) mevcut = s;
    // If the id is no longer among the rows and is not "yeni", no sheet is drawn. The key is the
    // id itself, so opening another reason starts with that reason's values instead of the
    // previous sheet's state.
    if (*acik == "yeni" || mevcut)
      sayfa = bilesen(SebepSheet, SebepSheetProps{.mevcut = mevcut,
                                                  .varsayilanTur = *sekme == "iade" ? "iade" : "iptal",
                                                  .businessId = isletme,
                                                  .adlar = adlar,
                                                  .onKapat = [acik] { acik.set(""); }})
                  .anahtar(*acik);
  }
  // The sheet is a sibling of the list page, so opening it does not replace the table behind it.
  return parca(
      bilesen(kkit::KListeSayfa,
              kkit::KListeSayfaProps{
                  .baslik = "İptal & İade Sebepleri",
                  .altBaslik = "İptal açık tabvelada, iade kapanmış fişte seçilir. İkisi de raporda kırılım olur.",
                  .eylemEtiketi = "Oluştur",
                  .onEylem = [acik] { acik.set("yeni"); },
                  .eylemler = bilesen(kkit::KSekmeler,
                                      kkit::KSekmelerProps{.sekmeler = {{"iptal", "İptal (" + std::to_string(iptal) + ")"},
                                                                        {"iade", "İade (" + std::to_string(iade) + ")"},
                                                                        {"pasif", "Pasif (" + std::to_string(pasif) + ")"}},
                                                           .secili = *sekme,
                                                           .onSec = [sekme](const std::string& s) { sekme.set(s); }}),
                  .ustEk = std::move(uyari),
                  .cocuk = parca(bilesen(kkit::KTabloBaslik, kkit::KTabloBaslikProps{.kolonlar = kolonlar}),
                                 std::move(liste))}),
      std::move(sayfa));
}

}  // namespace
}  // namespace tabvela::screens::ayarlar

// Registered outside the unnamed namespace by its full name; the route takes no parameter, since
// reasons open in a sheet and not on a page of their own.
TABVELA_EKRAN("ayarlar/iptal-sebepleri", tabvela::screens::ayarlar::IptalSebepleriEkrani);
