// "/kurye-mutabakat": what each courier collected at the door and must bring
// to the till, the close of a courier's reconciliation, and each courier's
// running account of differences and later payments. Backend only.
#include <algorithm>
#include <map>

#include "app/base/metin.h"
#include "app/base/para.h"
#include "app/base/tarih.h"
#include "app/data/kanca/isletme.h"
#include "app/data/kasa/kurye.h"
#include "app/data/mesai/oturumlar.h"
#include "app/data/personel/kullanici_kancalari.h"
#include "app/data/yetki/yetki_kancalari.h"
#include "app/screens/baslangic/oturum.h"
#include "app/screens/cerceve/app_shell.h"
#include "app/screens/kurye/kurye_hesabi.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/eleman.h"
#include "app/ui/hizmetler.h"
#include "app/ui/istek_kimligi.h"
#include "app/ui/kit/alan.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/durumlar.h"
#include "app/ui/kit/imza.h"
#include "app/ui/kit/kart.h"
#include "app/ui/kit/modal_sheet.h"
#include "app/ui/kit/rozet.h"
#include "app/ui/kit/sayfa_basligi.h"
#include "app/ui/kit/stil.h"
#include "app/ui/kkit/csv_indir.h"
#include "app/ui/onay.h"
#include "app/ui/secici/aralik.h"
#include "app/ui/secici/tarih_saat.h"

namespace tabvela::screens::kurye {
namespace {

using namespace ui;
using base::formatKurus;
using kit::Stil;
namespace kasa = data::kasa;

// Treats an empty text like a missing one. Matching depends on this: a courier id read as "" would
// count as a staff id in ayniKurye, and an outside courier would no longer be found by name.
std::optional<std::string> belkiMetin(const data::Satir& r, const char* k) {
  auto m = r.metin(k);
  return m && !m->empty() ? m : std::nullopt;
}
// A missing or unreadable time becomes 0, so callers that must tell "no time" from a real one have
// to test the column itself first, as kapanislar does for deleted_at.
base::ZamanMs zamanOku(const data::Satir& r, const char* k) {
  const auto m = r.metin(k);
  return m ? base::utcMetinDate(*m).value_or(0) : 0;
}
// Backend windows go as ISO texts.
std::string iso(const std::string& utc) {
  // Text that does not parse as a time is handed on unchanged instead of being dropped.
  const auto t = base::utcMetinDate(utc);
  if (!t) return utc;
  std::string s = base::dateUtcMetin(*t);  // "YYYY-MM-DD HH:MM:SS"
  // Puts "T" in place of the blank and "Z" at the end: "2024-05-01 21:00:00" becomes
  // "2024-05-01T21:00:00Z". Taking eight characters from position 11 leaves out anything after the
  // seconds; the length test keeps substr within the text.
  if (s.size() >= 19) s = s.substr(0, 10) + "T" + s.substr(11, 8) + "Z";
  return s;
}
std::string zamanMetni(base::ZamanMs t) { return data::mesai::tarihMetni(t) + " " + data::mesai::saatMetni(t); }
std::string kisaZaman(base::ZamanMs t) { return data::mesai::tarihMetni(t).substr(0, 5) + " " + data::mesai::saatMetni(t); }

// The rows are filled by position, so this list must follow the field order of KuryeOzeti. The
// amounts share one type, and swapping two of them would still compile. Missing numbers count as 0
// and a missing name as blank, which ekranOzeti takes as unassigned.
std::vector<KuryeOzeti> ozetler(const data::Satirlar& s) {
  std::vector<KuryeOzeti> v;
  for (const auto& r : s)
    v.push_back({belkiMetin(r, "kurye_user"), r.metin("kurye_ad").value_or(""), r.sayi("paket_adet").value_or(0),
                 r.sayi("nakit").value_or(0), r.sayi("kart").value_or(0), r.sayi("acik_hesap").value_or(0),
                 r.sayi("odenmez").value_or(0), r.sayi("toplam").value_or(0)});
  return v;
}
// Keeps the order of the backend rows, on which kapanisi relies when it takes the first standing
// close as the courier's latest.
std::vector<Kapanis> kapanislar(const data::Satirlar& s) {
  std::vector<Kapanis> v;
  for (const auto& r : s) {
    Kapanis k{.id = r.metin("id").value_or(""), .kuryeUser = belkiMetin(r, "kurye_user"),
              .kuryeAd = r.metin("kurye_ad").value_or(""), .zaman = zamanOku(r, "created_at"),
              .paketAdet = r.sayi("paket_adet").value_or(0), .beklenen = r.sayi("beklenen_nakit").value_or(0),
              .teslim = r.sayi("teslim_alinan").value_or(0), .kart = r.sayi("kart").value_or(0),
              .veresiye = r.sayi("veresiye").value_or(0), .odenmez = r.sayi("odenmez").value_or(0),
              .farkSebep = belkiMetin(r, "fark_sebep"), .not_ = belkiMetin(r, "not_"),
              .kapatan = belkiMetin(r, "kapatan_user"), .iptalEden = belkiMetin(r, "iptal_eden_user"),
              .iptalSebep = belkiMetin(r, "iptal_sebep")};
    // The presence of deleted_at decides that a close is cancelled, not its value. If the text
    // cannot be read the time becomes 0, but the optional is still set and iptal() stays true.
    if (belkiMetin(r, "deleted_at")) k.iptalZamani = zamanOku(r, "deleted_at");
    v.push_back(std::move(k));
  }
  return v;
}
// Filled by position like ozetler, so it is tied to the field order of CariSatiri.
std::vector<CariSatiri> cariler(const data::Satirlar& s) {
  std::vector<CariSatiri> v;
  for (const auto& r : s)
    v.push_back({belkiMetin(r, "kurye_user"), r.metin("kurye_ad").value_or(""), r.sayi("borc").value_or(0),
                 r.sayi("tahsilat").value_or(0), r.sayi("bakiye").value_or(0), r.sayi("kapanis_adet").value_or(0)});
  return v;
}

const Stil SOLUK = Stil().ek("color", "var(--t-metinAcik)");
// One clickable row for the account and close lists. anahtar goes into the data-kurye attribute
// and nothing else; the element's key is set by the caller on the returned node. In the style
// "all: unset" has to come first, since in CSS it resets the declarations written before it.
Node satirDugmesi(kit::Eylem ac, std::string anahtar, Node sol, Node sag) {
  return button(type("button"), attr("data-kurye", anahtar), onClick(ac.fn()),
                style(Stil().ek("all", "unset").ek("box-sizing", "border-box").ek("cursor", "pointer").ek("width", "100%")
                          .ek("display", "flex").ek("align-items", "center").ek("gap", 10).ek("padding", "10px 12px")
                          .ek("border-bottom", "1px solid var(--t-kenar)").ek("color", "var(--t-metin)")),
                div(style(Stil().ek("flex", "1 1 auto").ek("min-width", 0).ek("display", "grid").ek("gap", 2)
                              .ek("overflow-wrap", "anywhere")),
                    std::move(sol)),
                div(style(Stil().ek("flex", "0 0 auto").ek("font-weight", "700")), std::move(sag)));
}
// Hidden overflow clips the rows at the rounded corners, as the rows themselves have square ones.
Node liste(Node govde) {
  return div(style(Stil().ek("border", "1px solid var(--t-kenar)").ek("border-radius", 12).ek("background", "var(--t-yuzey)")
                       .ek("overflow", "hidden")),
             std::move(govde));
}
Node bilgiSatiri(const std::string& etiket, const std::string& deger) {
  return div(style(Stil().ek("display", "flex").ek("justify-content", "space-between").ek("gap", 12)),
             span(style(SOLUK), etiket), strong(style(Stil().ek("text-align", "right").ek("overflow-wrap", "anywhere")), deger));
}
// renk is the name of a CSS variable such as "--t-sari", not a colour: it is wrapped in var()
// here, so the border follows the active theme.
Node uyariKutusu(std::vector<Node> icerik, const char* renk) {
  Node d = div(style(Stil().ek("border", std::string("1px solid var(") + renk + ")").ek("border-radius", 12)
                         .ek("padding", "12px 14px").ek("display", "grid").ek("gap", 6).ek("background", "var(--t-yuzey)")));
  for (auto& n : icerik) d.cocukEkle(std::move(n));
  return d;
}

// Beside a full-width action it keeps its own width.
Node geriDugmesi(kit::Eylem geri) {
  return div(style(Stil().ek("flex", "0 0 auto")),
             bilesen(kit::Buton, kit::ButonProps{.etiket = "Geri", .onPress = std::move(geri), .tur = kit::ButonTur::ikincil}));
}

// The package sheet with its close step.
struct DokumProps {
  // A copy of the summary row. Its cash is the first value of the amount field; the sheet's own
  // sums come from the package rows it reads.
  KuryeOzeti kurye;
  std::string isletme, bas, bit;  // the window, UTC texts
  // The standing close of this courier in the window, if there is one. When set, the sheet offers
  // closing again and sends this close's id along as the one being replaced.
  std::optional<Kapanis> kapanis;
  // Goes into the request as the closer; the screen passes an empty text when no staff member is
  // active.
  std::string kullanici;
  bool dar = false;
  // onKapat answers the sheet's own dismissal, onKapandi a close that was saved. An empty
  // onKapandi is allowed and skipped.
  kit::Eylem onKapat, onKapandi;
};
// Shows two steps in one component: the package list ("paket") and the close form ("kapat"). All
// hooks run before the step is looked at, so their order is the same in both, and the form's
// entries stay in state when the user goes back to the list.
Node KuryeDokumModal(Ctx& c, const DokumProps& p) {
  // A blank name means packages without a courier. They can be looked through, but the sheet
  // offers no close for them, as there is nobody to settle with.
  const bool atanmamis = base::kirp(p.kurye.kuryeAd).empty();
  const auto paketler = kasa::useKuryePaketDokum(c, iso(p.bas), iso(p.bit), p.kurye.kuryeUser, p.kurye.kuryeAd, true);
  auto adim = c.useState(std::string("paket"));
  // A first value from the summary row; it is replaced by the sum of the packages when the close
  // step opens.
  auto teslim = c.useState(base::kurusToInput(p.kurye.nakit));
  auto sebep = c.useState(std::string());
  auto not_ = c.useState(std::string());
  auto imza = c.useState(std::optional<kit::Imza>());
  auto bekliyor = c.useState(false);
  const auto kimlik = useIstekKimligi(c);
  // Expected cash is added up from the packages listed in this sheet, so the amount agrees with
  // what the user sees there. Card, credit and unpaid sums are kept apart and shown as
  // information.
  int64_t beklenen = 0, kart = 0, veresiye = 0, odenmez = 0;
  for (const auto& r : paketler.data)
    beklenen += r.sayi("nakit").value_or(0), kart += r.sayi("kart").value_or(0),
        veresiye += r.sayi("acik_hesap").value_or(0), odenmez += r.sayi("odenmez").value_or(0);
  const std::string ad = atanmamis ? "Atanmamış paketler" : p.kurye.kuryeAd;

  if (*adim == "kapat") {
    // Both values are worked out again on each render, so the difference follows the typing. With
    // 30000 expected and 29500 counted, fark is -500 and shows as "Eksik 5,00 ₺"; a positive value
    // means the courier gave too much.
    const int64_t teslimKurus = base::parseTLtoKurus(*teslim);
    const int64_t fark = teslimKurus - beklenen;
    Node g = div(style(Stil().ek("display", "grid").ek("gap", 12)),
                 bilgiSatiri("Beklenen nakit (kasaya getirmeli)", formatKurus(beklenen)),
                 small(style(SOLUK), std::to_string(paketler.data.size()) + " paket · kart " + formatKurus(kart) +
                                         " · veresiye " + formatKurus(veresiye)));
    // The note explains why expected cash can be lower than the packages' turnover: beklenen adds
    // up the nakit column alone.
    if (veresiye > 0 || odenmez > 0)
      g.cocukEkle(small(style(SOLUK), "Veresiye/ödenmez kurye borcu değildir — beklenen nakite girmez."));
    // Tells the user before saving that this replaces a close already made. The old close's id
    // goes along as eskiId in the request below.
    if (p.kapanis)
      g.cocukEkle(uyariKutusu({strong("Bu dönem zaten kapatıldı"),
                               span(zamanMetni(p.kapanis->zaman) + " · teslim " + formatKurus(p.kapanis->teslim)),
                               small("“Kapat”a basarsan eski kapanış otomatik iptal (storno) edilir, yenisi kaydolur — "
                                     "çift sayım olmaz.")},
                              "--t-sari"));
    g.cocukEkle(bilesen(kit::Alan, kit::AlanProps{
        .etiket = "Teslim alınan nakit", .ipucu = "Kuryenin fiilen elden verdiği, kasada saydığın tutar.", .dolu = true,
        .cocuk = bilesen(kit::TutarInput, kit::TutarInputProps{.deger = *teslim, .onDegisim = [teslim](const std::string& s) {
                                                                 teslim.set(s);
                                                               }})}));
    g.cocukEkle(bilgiSatiri("Fark", farkMetni(fark)));
    // Reason and note appear when the counted cash differs and vanish when the amount is
    // corrected. The chosen reason stays in state, which is why the request tests fark again
    // before sending it.
    if (fark != 0) {
      Node cipler = div(style(Stil().ek("display", "flex").ek("flex-wrap", "wrap").ek("gap", 8)));
      // State holds the reason's key and farkSebepAd supplies the label, so the stored value does
      // not depend on the wording on screen. Tapping another chip replaces the choice, since one
      // reason is kept.
      for (const auto& s : FARK_SEBEPLERI)
        cipler.cocukEkle(bilesen(kit::Cip, kit::CipProps{.etiket = farkSebepAd(s), .aktif = *sebep == s,
                                                         .onPress = [sebep, s] { sebep.set(s); }}).anahtar(s));
      g.cocukEkle(bilesen(kit::Alan, kit::AlanProps{.etiket = "Fark sebebi", .zorunlu = true, .dolu = true,
                                                    .cocuk = std::move(cipler)}));
      g.cocukEkle(bilesen(kit::Alan, kit::AlanProps{
          .etiket = "Açıklama", .zorunlu = true, .dolu = !not_->empty(),
          .cocuk = bilesen(kit::Input, kit::InputProps{.deger = *not_,
                                                       .onDegisim = [not_](const std::string& s) { not_.set(s); },
                                                       .placeholder = "Fark olduğunda zorunlu — ne oldu?",
                                                       .enUzun = 500})}));
    }
    // The signature may be left out. Until the pad reports one, imza is empty and the request
    // carries no signature text.
    g.cocukEkle(bilesen(kit::Alan, kit::AlanProps{
        .etiket = "İmza",
        .ipucu = "Kurye parmakla imzalar (isteğe bağlı ama önerilir). Sen (kasa/yönetici) kapatan olarak kaydolursun.",
        .dolu = true,
        .cocuk = bilesen(kit::ImzaPad, kit::ImzaPadProps{.onDegis = [imza](std::optional<kit::Imza> i) { imza.set(std::move(i)); },
                                                         .placeholder = "Kuryenin imzası — parmakla buraya"})}));
    // Captures by copy, so the amount, the difference and the props are those of the render that
    // drew the button, and they remain usable after that render has ended.
    const auto kapat = [=]() -> Soz<> {
      // Ignores another press while a save is under way.
      if (*bekliyor) co_return;
      // Cash that agrees needs no explanation. With a difference both parts are required, and a
      // note of blanks counts as missing because it is trimmed before the test.
      if (fark != 0 && (sebep->empty() || base::kirp(*not_).empty())) {
        uyar("Fark var", "Beklenen ile teslim alınan farklı — lütfen bir sebep seç ve kısa açıklama yaz.");
        co_return;
      }
      // Set before the request starts, so the button shows as busy while the answer is awaited.
      bekliyor.set(true);
      try {
        // Absent values go as empty optionals rather than empty texts: no signature, a blank note,
        // no earlier close, and the reason when there is no difference. The window is converted
        // with iso just as for reading the packages, so the close covers the same span as the
        // list.
        auto s = kasa::mutabakatKapat({.id = kimlik.id(), .businessId = p.isletme, .kuryeUser = p.kurye.kuryeUser,
                                       .kuryeAd = std::string(base::kirp(p.kurye.kuryeAd)), .baslangic = iso(p.bas),
                                       .bitis = iso(p.bit), .teslim = teslimKurus,
                                       .imzaJson = *imza ? std::optional(kit::imzaJson(**imza)) : std::nullopt,
                                       .farkSebep = fark != 0 ? std::optional(*sebep) : std::nullopt,
                                       .not_ = base::kirp(*not_).empty() ? std::nullopt
                                                                         : std::optional(std::string(base::kirp(*not_))),
                                       .eskiId = p.kapanis ? std::optional(p.kapanis->id) : std::nullopt,
                                       .kapatanUser = p.kullanici});
        co_await s;
        // The request id is renewed after a successful save and not on an error, so a failed
        // attempt can be repeated without passing through yenile.
        kimlik.yenile();
        // Own state is settled before onKapandi, because that callback makes the screen take this
        // sheet away.
        bekliyor.set(false);
        if (p.onKapandi) p.onKapandi();
        co_return;
      } catch (const std::exception& e) {
        // The sheet stays open with everything typed, so the user can try again; control then
        // falls through to the line that clears the busy mark.
        uyar("Kapatılamadı", e.what());
      }
      bekliyor.set(false);
    };
    // Going back changes just the step. The reason, note and signature remain, while the amount is
    // filled in anew when the close step is opened again.
    Node alt = div(style(Stil().ek("display", "flex").ek("gap", 8)),
                   geriDugmesi([adim] { adim.set("paket"); }),
                   bilesen(kit::Buton, kit::ButonProps{.etiket = "Kapat", .onPress = kapat, .tamGenislik = true,
                                                       .busy = *bekliyor}));
    return bilesen(kit::ModalSheet, kit::ModalSheetProps{.baslik = "Mutabakatı kapat · " + ad, .genis = !p.dar,
                                                         .onKapat = p.onKapat, .altAksiyon = std::move(alt),
                                                         .cocuk = std::move(g)});
  }

  Node g = div(cls("kurye-paketleri"), style(Stil().ek("display", "grid").ek("gap", 10)));
  // The same close that brings the warning in the close step is shown here as a plain
  // confirmation.
  if (p.kapanis)
    g.cocukEkle(uyariKutusu({span("Bu dönem kapatıldı (" + zamanMetni(p.kapanis->zaman) + ") · teslim " +
                                  formatKurus(p.kapanis->teslim))},
                            "--t-yesil"));
  // Waits for the read to finish, so the empty text does not flash up while packages are still on
  // their way.
  if (paketler.data.empty() && !paketler.isLoading)
    g.cocukEkle(ui::p(style(SOLUK), "Bu aralıkta bu kuryeye ait paket tahsilatı yok."));
  for (const auto& r : paketler.data) {
    Node cipler = div(style(Stil().ek("display", "flex").ek("flex-wrap", "wrap").ek("gap", 6)));
    // Pairs of column name and label. The column names are the ones summed above, so a new payment
    // kind has to be added in both places.
    const std::pair<const char*, const char*> parcalar[] = {
        {"nakit", "Nakit"}, {"kart", "Kart"}, {"acik_hesap", "Veresiye"}, {"odenmez", "Ödenmez"}};
    // Shows a badge for each non-zero part, so a package paid partly in cash and partly by card
    // gets two. Cash alone has the accent tone, as it is what must be brought to the till.
    for (const auto& [k, e] : parcalar)
      if (const int64_t v = r.sayi(k).value_or(0); v != 0)
        cipler.cocukEkle(bilesen(kit::Rozet, kit::RozetProps{.metin = std::string(e) + " " + formatKurus(v),
                                                              .ton = std::string(k) == "nakit" ? kit::RozetTon::aksan
                                                                                              : kit::RozetTon::notr}));
    const std::string musteri = base::kirp(r.metin("musteri_ad").value_or("") + " " + r.metin("musteri_tel").value_or("")).data();
    g.cocukEkle(div(style(Stil().ek("border-bottom", "1px solid var(--t-kenar)").ek("padding", "8px 0").ek("display", "grid")
                              .ek("gap", 4).ek("overflow-wrap", "anywhere")),
                    div(style(Stil().ek("display", "flex").ek("justify-content", "space-between").ek("gap", 8)),
                        strong(belkiMetin(r, "siparis_no") ? "#" + *belkiMetin(r, "siparis_no") : std::string("—")), strong(formatKurus(r.sayi("toplam").value_or(0)))),
                    musteri.empty() ? bos() : small(musteri), small(style(SOLUK), r.metin("adres").value_or("")),
                    std::move(cipler))
                    .anahtar(r.metin("tab_id").value_or("")));
  }
  Node alt = bos();
  // The footer exists for named couriers. An earlier close changes the button's label but does not
  // block it, since closing again is how a wrong close is replaced.
  if (!atanmamis)
    alt = div(style(Stil().ek("display", "flex").ek("gap", 8).ek("align-items", "center")),
              p.kapanis ? small(style(SOLUK), "Kapatıldı " + zamanMetni(p.kapanis->zaman)) : bos(),
              bilesen(kit::Buton, kit::ButonProps{.etiket = p.kapanis ? "Yeniden kapat" : "Mutabakatı kapat",
                                                  .onPress = [adim, teslim, beklenen] {
                                                    // Proposes the full expected amount, so a courier
                                                    // who hands over everything needs no typing and
                                                    // starts with a difference of 0. The button is
                                                    // disabled while packages load, because beklenen
                                                    // would not yet be their full sum.
                                                    teslim.set(base::kurusToInput(beklenen));
                                                    adim.set("kapat");
                                                  },
                                                  .tamGenislik = true, .disabled = paketler.isLoading}));
  // Count and cash in the subtitle come from the packages read for this sheet, and both are 0 as
  // long as no rows have arrived.
  return bilesen(kit::ModalSheet, kit::ModalSheetProps{
      .baslik = ad, .alt = std::to_string(paketler.data.size()) + " paket · nakit " + formatKurus(beklenen),
      .genis = !p.dar, .onKapat = p.onKapat, .altAksiyon = std::move(alt), .cocuk = std::move(g)});
}

// A close's detail with its cancellation.
struct DetayProps {
  // A full copy of the close, so the sheet does not depend on the list the screen builds anew on
  // each render.
  Kapanis k;
  // Staff names by user id, used for both the closer and the person who cancelled.
  std::map<std::string, std::string> adlar;
  bool dar = false;
  kit::Eylem onKapat, onIptal;
};
// Shows a close and lets it be cancelled in two steps: the first button opens the reason field,
// the second sends it. A close that is already cancelled gets neither, so the footer is empty and
// the sheet can just be read.
Node MutabakatDetayModal(Ctx& c, const DetayProps& p) {
  auto soruluyor = c.useState(false);
  auto sebep = c.useState(std::string());
  auto bekliyor = c.useState(false);
  const auto& k = p.k;
  // A missing id and an id without a name in the map give the same "Bilinmiyor". The lambda holds
  // references and is used just while this render runs, unlike the button handlers, which take
  // copies.
  const auto adi = [&](const std::optional<std::string>& id) {
    const auto it = id ? p.adlar.find(*id) : p.adlar.end();
    return it == p.adlar.end() ? std::string("Bilinmiyor") : it->second;
  };
  Node g = div(style(Stil().ek("display", "grid").ek("gap", 8)));
  // iptal() is true exactly when iptalZamani is set, so the time can be read here without a
  // further test.
  if (k.iptal())
    g.cocukEkle(uyariKutusu({strong("İptal edildi (storno)"),
                             span(zamanMetni(*k.iptalZamani) + " · " + adi(k.iptalEden) +
                                  (k.iptalSebep ? " · " + *k.iptalSebep : ""))},
                            "--t-kirmizi"));
  g.cocukEkle(bilgiSatiri("Beklenen nakit", formatKurus(k.beklenen)));
  g.cocukEkle(bilgiSatiri("Teslim alınan", formatKurus(k.teslim)));
  g.cocukEkle(bilgiSatiri("Fark", farkMetni(k.fark())));
  if (k.farkSebep) g.cocukEkle(bilgiSatiri("Fark sebebi", farkSebepAd(*k.farkSebep)));
  if (k.not_) g.cocukEkle(bilgiSatiri("Not", *k.not_));
  // From here on amounts of 0 are left out, while expected, handed over and difference above are
  // shown even at 0, since together they are the result of the close.
  if (k.paketAdet > 0) g.cocukEkle(bilgiSatiri("Paket", std::to_string(k.paketAdet)));
  if (k.kart > 0) g.cocukEkle(bilgiSatiri("Kart (bilgi)", formatKurus(k.kart)));
  if (k.veresiye > 0) g.cocukEkle(bilgiSatiri("Veresiye (bilgi)", formatKurus(k.veresiye)));
  if (k.odenmez > 0) g.cocukEkle(bilgiSatiri("Ödenmez (bilgi)", formatKurus(k.odenmez)));
  g.cocukEkle(bilgiSatiri("Kapatan", adi(k.kapatan)));
  // Shown once the user has asked to cancel. "Vazgeç" hides the field again but keeps what was
  // typed.
  if (*soruluyor)
    g.cocukEkle(bilesen(kit::Alan, kit::AlanProps{
        .etiket = "İptal sebebi", .zorunlu = true, .ipucu = "Kayıt silinmez; iz olarak görünür kalır.",
        .dolu = !sebep->empty(),
        .cocuk = bilesen(kit::Input, kit::InputProps{.deger = *sebep,
                                                     .onDegisim = [sebep](const std::string& s) { sebep.set(s); },
                                                     .placeholder = "Örn. yanlış tutar girildi", .enUzun = 300,
                                                     .autoFocus = true})}));
  Node alt = bos();
  // The three cases are: standing and not asked yet, standing with the reason being asked, and
  // cancelled. The last one matches neither branch and leaves alt as bos().
  if (!k.iptal() && !*soruluyor)
    alt = div(style(Stil().ek("display", "flex").ek("gap", 8)),
              div(style(Stil().ek("flex", "0 0 auto")),
                  bilesen(kit::Buton, kit::ButonProps{.etiket = "İptal et (storno)",
                                                      .onPress = [soruluyor] { soruluyor.set(true); },
                                                      .tur = kit::ButonTur::tehlike})),
              bilesen(kit::Buton, kit::ButonProps{.etiket = "Kapat", .onPress = p.onKapat, .tur = kit::ButonTur::ikincil,
                                                  .tamGenislik = true}));
  else if (!k.iptal()) {
    // Takes p by value, since the handler runs after the render whose props it refers to.
    const auto onayla_ = [p, sebep, bekliyor]() -> Soz<> {
      // The reason is trimmed first, so blanks alone do not pass. Nothing is sent and the field
      // stays open.
      if (base::kirp(*sebep).empty()) {
        uyar("Sebep gerek", "İptal (storno) için kısa bir sebep yaz.");
        co_return;
      }
      bekliyor.set(true);
      try {
        // The reason is sent in the same trimmed form that was tested above.
        auto s = kasa::mutabakatIptal(p.k.id, std::string(base::kirp(*sebep)));
        co_await s;
        // Cleared before the callback, as onIptal makes the screen drop this sheet.
        bekliyor.set(false);
        if (p.onIptal) p.onIptal();
        co_return;
      } catch (const std::exception& e) {
        // After an error the reason field stays as it was, and the busy mark is cleared below so
        // the user can repeat the request.
        uyar("İptal edilemedi", e.what());
      }
      bekliyor.set(false);
    };
    alt = div(style(Stil().ek("display", "flex").ek("gap", 8)),
              div(style(Stil().ek("flex", "0 0 auto")),
                  bilesen(kit::Buton, kit::ButonProps{.etiket = "Vazgeç", .onPress = [soruluyor] { soruluyor.set(false); },
                                                      .tur = kit::ButonTur::ikincil})),
              bilesen(kit::Buton, kit::ButonProps{.etiket = "İptali onayla", .onPress = onayla_, .tur = kit::ButonTur::tehlike,
                                                  .tamGenislik = true, .busy = *bekliyor}));
  }
  return bilesen(kit::ModalSheet, kit::ModalSheetProps{
      .baslik = k.kuryeAd, .alt = "Kapatıldı " + zamanMetni(k.zaman) + (k.kuryeUser ? "" : " · dış kurye"),
      .genis = !p.dar, .onKapat = p.onKapat, .altAksiyon = std::move(alt), .cocuk = std::move(g)});
}

// A courier's account: balance, statement and a payment against the debt.
struct CariProps {
  // The account row as the list showed it. Its balance stands in until the statement has rows, and
  // its debt and payment sums are shown beneath the balance.
  CariSatiri satir;
  std::string isletme;
  bool dar = false;
  kit::Eylem onKapat;
};
// Two steps share this component: the statement ("ekstre") and the payment form ("tahsilat"). The
// hooks and the statement rows come before the branch, so both steps work with the same balance.
Node KuryeCariModal(Ctx& c, const CariProps& p) {
  const auto okuma = kasa::useKuryeCariEkstre(c, p.satir.kuryeUser, p.satir.kuryeAd, true);
  auto adim = c.useState(std::string("ekstre"));
  auto tutar = c.useState(std::string());
  auto yontem = c.useState(std::string("nakit"));
  auto aciklama = c.useState(std::string());
  auto bekliyor = c.useState(false);
  const auto kimlik = useIstekKimligi(c);
  // Built again from the rows on each render and filled by position, so the list follows the field
  // order of EkstreSatiri.
  std::vector<EkstreSatiri> ekstre;
  for (const auto& r : okuma.data)
    ekstre.push_back({r.metin("id").value_or(""), r.metin("kaynak").value_or(""), zamanOku(r, "tarih"),
                      r.sayi("tutar").value_or(0), belkiMetin(r, "yontem"), belkiMetin(r, "aciklama")});
  // While the statement is loading it has no rows and the account row's balance is shown; once
  // there are rows their sum takes over. The two can differ if the row was read at another moment.
  const int64_t bakiye = cariBakiye(ekstre, &p.satir);
  const auto& s = p.satir;

  if (*adim == "tahsilat") {
    const int64_t kurus = base::parseTLtoKurus(*tutar);
    Node g = div(style(Stil().ek("display", "grid").ek("gap", 12)), bilgiSatiri("Güncel borç", formatKurus(bakiye)),
                 bilesen(kit::Alan, kit::AlanProps{
                     .etiket = "Tahsil edilen tutar", .ipucu = "Kuryenin borcuna karşılık elden verdiği tutar.", .dolu = true,
                     .cocuk = bilesen(kit::TutarInput, kit::TutarInputProps{
                                                           .deger = *tutar,
                                                           .onDegisim = [tutar](const std::string& v) { tutar.set(v); }})}),
                 bilesen(kit::Alan, kit::AlanProps{
                     .etiket = "Yöntem", .dolu = true,
                     .cocuk = div(style(Stil().ek("display", "flex").ek("gap", 8)),
                                  bilesen(kit::Cip, kit::CipProps{.etiket = "Nakit", .aktif = *yontem == "nakit",
                                                                  .onPress = [yontem] { yontem.set("nakit"); }}),
                                  bilesen(kit::Cip, kit::CipProps{.etiket = "Kart", .aktif = *yontem == "kart",
                                                                  .onPress = [yontem] { yontem.set("kart"); }}))}),
                 bilesen(kit::Alan, kit::AlanProps{
                     .etiket = "Açıklama (isteğe bağlı)", .dolu = !aciklama->empty(),
                     .cocuk = bilesen(kit::Input, kit::InputProps{
                                                      .deger = *aciklama,
                                                      .onDegisim = [aciklama](const std::string& v) { aciklama.set(v); },
                                                      .enUzun = 300})}));
    // Paying more than is owed is allowed and merely pointed out. With a debt of 5000 and 6000
    // entered the balance would go to -1000, which means the till owes the courier.
    if (kurus > bakiye)
      g.cocukEkle(small(style(Stil().ek("color", "var(--t-sariYazi)")),
                        "Dikkat: borçtan fazla tahsilat — kurye alacaklı duruma geçer."));
    // Although s is a reference, capturing by copy stores the account row itself, so the handler
    // does not point into the props of a finished render.
    const auto al = [=]() -> Soz<> {
      if (*bekliyor) co_return;
      // Stops zero and negative amounts before anything is sent; a payment has to lower the debt.
      if (kurus <= 0) {
        uyar("Tutar gerek", "Tahsilat tutarı 0’dan büyük olmalı.");
        co_return;
      }
      bekliyor.set(true);
      const std::string acik(base::kirp(*aciklama));
      try {
        // Names the courier by id and name together, as outside couriers have no id. The method is
        // sent as the key held in state, and a blank note as no note at all.
        auto soz = kasa::kuryeCariTahsilatEkle(kimlik.id(), p.isletme, s.kuryeUser, s.kuryeAd, kurus, *yontem,
                                               acik.empty() ? std::nullopt : std::optional(acik));
        co_await soz;
        // Unlike the close form, success does not shut the sheet but returns to the statement. The
        // request id is renewed first, so the next payment has its own.
        kimlik.yenile();
        bekliyor.set(false);
        adim.set("ekstre");
        co_return;
      } catch (const std::exception& e) {
        uyar("Tahsilat alınamadı", e.what());
      }
      bekliyor.set(false);
    };
    // Leads back to the statement without sending anything.
    Node alt = div(style(Stil().ek("display", "flex").ek("gap", 8)),
                   geriDugmesi([adim] { adim.set("ekstre"); }),
                   bilesen(kit::Buton, kit::ButonProps{.etiket = "Tahsilatı al", .onPress = al, .tamGenislik = true,
                                                       .busy = *bekliyor}));
    return bilesen(kit::ModalSheet, kit::ModalSheetProps{.baslik = "Tahsilat · " + s.kuryeAd, .genis = !p.dar,
                                                         .onKapat = p.onKapat, .altAksiyon = std::move(alt),
                                                         .cocuk = std::move(g)});
  }

  // The label carries the direction and the amount is shown without a sign: a balance of -1000
  // reads as 10,00 owed to the courier.
  Node g = div(cls("kurye-cari"), style(Stil().ek("display", "grid").ek("gap", 10)),
               div(style(Stil().ek("display", "grid").ek("gap", 2)),
                   small(style(SOLUK), bakiye >= 0 ? "Kurye borcu (kasaya)" : "Kurye alacağı (kasadan)"),
                   strong(style(Stil().ek("font-size", 24)), formatKurus(bakiye < 0 ? -bakiye : bakiye)),
                   small(style(SOLUK), "borç " + formatKurus(s.borc) + " · tahsilat " + formatKurus(s.tahsilat))));
  if (ekstre.empty() && !okuma.isLoading) g.cocukEkle(ui::p(style(SOLUK), "Hareket yok."));
  // Has one entry per statement row in the same order, which is why the loop below can use a
  // single index for both. The rows must not be sorted or filtered in between.
  const auto yuruyen = yuruyenBakiye(ekstre);
  for (size_t i = 0; i < ekstre.size(); ++i) {
    const auto& e = ekstre[i];
    // Separates payments from close differences. It decides the row's title, how the note is read
    // and whether a cancel button is shown; a difference has none here, as it belongs to a close
    // and that is cancelled in the close's own sheet.
    const bool tahsilat = e.kaynak == "tahsilat";
    // Copied because e points into a vector that is gone when this render returns, while the
    // handler runs later.
    const std::string id = e.id;
    const auto iptal = [id]() -> Soz<> {
      auto soz = onayla("Tahsilatı iptal et", "Bu borç ödemesi kaydı iptal (storno) edilecek. Sürdürülsün mü?", "İptal et");
      // A declined question ends here, before any request is made.
      if (!co_await soz) co_return;
      try {
        // The reason is a fixed text, as the user is asked for a yes or no and not for an
        // explanation.
        auto s = kasa::kuryeCariTahsilatIptal(id, "Tahsilat iptali");
        co_await s;
      } catch (const std::exception& ex) {
        uyar("İptal edilemedi", ex.what());
      }
    };
    // The column has two meanings. On a payment it is the free text typed by the user; on a close
    // difference it is a reason key, which is turned into its label, so "kayip" reads "Kayıp".
    const std::string not_ = tahsilat ? e.aciklama.value_or("") : e.aciklama ? farkSebepAd(*e.aciklama) : "";
    // A positive amount adds debt and is red with a plus, and a payment is green with a minus. The
    // sign is written by hand, so the number itself is formatted without one. The small line
    // beneath is the balance after this row.
    g.cocukEkle(
        div(style(Stil().ek("display", "flex").ek("gap", 10).ek("align-items", "center").ek("padding", "8px 0")
                      .ek("border-bottom", "1px solid var(--t-kenar)")),
            div(style(Stil().ek("flex", "1 1 auto").ek("min-width", 0).ek("display", "grid").ek("gap", 2)
                          .ek("overflow-wrap", "anywhere")),
                strong(tahsilat ? "Tahsilat" + (e.yontem ? " · " + *e.yontem : std::string()) : std::string("Kapanış farkı")),
                small(style(SOLUK), kisaZaman(e.tarih) + (not_.empty() ? "" : " · " + not_))),
            div(style(Stil().ek("text-align", "right").ek("display", "grid")),
                strong(style(Stil().ek("color", e.tutar > 0 ? "var(--t-kirmiziYazi)" : "var(--t-yesilYazi)")),
                       (e.tutar > 0 ? "+" : "−") + formatKurus(e.tutar < 0 ? -e.tutar : e.tutar)),
                small(style(SOLUK), "= " + formatKurus(yuruyen[i]))),
            tahsilat ? bilesen(kit::Buton, kit::ButonProps{.etiket = "İptal", .onPress = iptal, .tur = kit::ButonTur::sessiz,
                                                            .kucuk = true})
                     : bos())
            .anahtar(e.id));
  }
  Node alt = bos();
  // With nothing owed there is nothing to collect, so the button is missing at 0 and below.
  if (bakiye > 0)
    alt = bilesen(kit::Buton, kit::ButonProps{.etiket = "Borç tahsil al",
                                              .onPress = [adim, tutar, bakiye] {
                                                // Proposes the whole debt; for a part payment the
                                                // user types over it.
                                                tutar.set(base::kurusToInput(bakiye));
                                                adim.set("tahsilat");
                                              },
                                              .tamGenislik = true});
  return bilesen(kit::ModalSheet, kit::ModalSheetProps{.baslik = s.kuryeAd,
                                                       .alt = std::to_string(s.kapanisAdet) + " kapanışta biriken",
                                                       .genis = !p.dar, .onKapat = p.onKapat, .altAksiyon = std::move(alt),
                                                       .cocuk = std::move(g)});
}

// Reads everything first, then decides what may be shown. The rows are turned into the summary on
// each render, and a short text in state says which sheet is open, so lists and sheet are built
// from the same data.
Node KuryeMutabakatEkrani(Ctx& c) {
  const std::string isletme = data::useIsletmeId(c);
  const auto personel = baslangic::useAktifPersonel(c).personelUserId;
  const auto izin = data::yetki::usePermissions(c, personel);
  const int genislik = cerceve::useIcerikGenislik(c);
  const auto secim = secici::useAralikSecimi(c, {.varsayilan = "gun", .gunModu = true});
  const bool yetkili = izin.hazir && izin.can("ciro_gor");
  // Without the permission, or before it is known, the window is empty and so is the business
  // passed to useStaff. The hooks below still run in each case, which keeps their order the same
  // from one render to the next; the early returns come after the last of them.
  const std::string bas = yetkili ? secim.aralik.startUtc : "", bit = yetkili ? secim.aralik.endUtc : "";
  const auto ozetOkuma = kasa::useKuryeMutabakat(c, iso(bas), iso(bit));
  const auto kapanisOkuma = kasa::useMutabakatlar(c, iso(bas), iso(bit));
  const auto cariOkuma = kasa::useKuryeCari(c);
  const auto uyeler = data::personel::useStaff(c, yetkili ? isletme : "");
  // The open sheet: "d:<i>" packages of courier i (or "d:-" the unassigned),
  // "m:<id>" a close, "c:<i>" account row i.
  auto acik = c.useState(std::string());

  // The two tests are in this order so that a user whose permissions are still loading sees the
  // loading view and not a refusal.
  if (!izin.hazir) return bilesen(kit::Yukleniyor);
  if (!yetkili) return bilesen(kit::YetkiYok, kit::YetkiYokProps{.mesaj = "Kurye mutabakatını görme yetkiniz yok."});

  const auto satirlar = ozetler(ozetOkuma.data);
  const auto kapanis = kapanislar(kapanisOkuma.data);
  const auto cari = cariler(cariOkuma.data);
  // Everything below about couriers, totals and open cash comes from this one summary, so the
  // cards, the warning and the export agree with each other.
  const auto o = ekranOzeti(satirlar, kapanis);
  std::map<std::string, std::string> adlar;
  // A user id that is not in this map appears as "Bilinmiyor" in the close sheet and the export.
  for (const auto& u : uyeler.data) adlar[u.userId] = u.ad;
  // Below 700 the layout is narrow: 699 is, 700 is not. A width of 0 is taken as wide.
  const bool dar = genislik > 0 && genislik < 700;
  const bool gunKip = secim.tekGun.has_value();
  const std::string etiket = secim.aralik.etiket;

  Node govde = div(cls("kurye-mutabakat"), attr("data-ekran", "kurye-mutabakat"),
                   style(Stil().ek("display", "grid").ek("gap", 14).ek("padding", 16).ek("max-width", 1100)
                             .ek("color", "var(--t-metin)").ek("min-width", 0)),
                   bilesen(kit::SayfaBasligi, kit::SayfaBasligiProps{.baslik = "Kurye Mutabakatı",
                                                                     .alt = "Kuryelerin kapıda topladığı ve kasaya "
                                                                            "getirmesi gereken nakit.",
                                                                     .ikon = "PaketIkon"}));
  Node secimSatiri = div(style(Stil().ek("display", "flex").ek("flex-wrap", "wrap").ek("gap", 8).ek("align-items", "center")),
                         bilesen(secici::AralikSecici, secici::AralikSeciciProps{.kontrol = secim}));
  // The day buttons make sense for a single day alone, so other ranges leave just the range
  // picker.
  if (gunKip) {
    const base::ZamanMs gun = *secim.tekGun;
    // Stops stepping into days to come: the next button is disabled today, and the picker below
    // ends at the present moment.
    const bool bugun = base::ayniGun(gun, base::simdi());
    // Copied out so that the handlers hold the setter and the day, not the whole selection.
    const auto setGun = secim.setGun;
    secimSatiri.cocukEkle(bilesen(kit::Buton, kit::ButonProps{.etiket = "Önceki gün",
                                                              .onPress = [setGun, gun] { setGun(gun - base::GUN_MS); },
                                                              .tur = kit::ButonTur::ikincil, .kucuk = true}));
    // The picked time is cut to the start of its day, because the selection stands for a day and
    // the picker hides the hour.
    secimSatiri.cocukEkle(bilesen(secici::TarihSaatSecici,
                                  secici::TarihSaatSeciciProps{.deger = gun,
                                                               .onDegis = [setGun](base::ZamanMs t) { setGun(base::gunBasi(t)); },
                                                               .enCok = base::simdi(), .saatGizle = true,
                                                               .erisimEtiketi = "Gün"}));
    secimSatiri.cocukEkle(bilesen(kit::Buton, kit::ButonProps{.etiket = "Sonraki gün",
                                                              .onPress = [setGun, gun] { setGun(gun + base::GUN_MS); },
                                                              .tur = kit::ButonTur::ikincil, .kucuk = true,
                                                              .disabled = bugun}));
  }
  // Accounts cover all time, so there can be something to export even when the window has neither
  // packages nor closes.
  const bool veriVar = !satirlar.empty() || !kapanis.empty() || !cari.empty();
  if (veriVar) {
    // The empty third argument stands for packages still on the road. Its count is 0, so the
    // export has no such line.
    const auto csv = mutabakatCsv(etiket, o, {}, kapanis, cari, adlar);
    // The handler keeps a copy of the finished rows, so the file holds what this render showed and
    // nothing is read again on the press.
    secimSatiri.cocukEkle(bilesen(kit::Buton, kit::ButonProps{
        .etiket = "↓ CSV indir",
        .onPress = [csv, etiket] { ui::csvIndir("kurye-mutabakat-" + base::dosyaAdi(etiket), csv); },
        .tur = kit::ButonTur::ikincil, .kucuk = true}));
  }
  govde.cocukEkle(std::move(secimSatiri));

  // With no rows and the read still running neither branch applies, and this place stays blank
  // instead of claiming the day is empty.
  if (satirlar.empty() && !ozetOkuma.isLoading)
    govde.cocukEkle(bilesen(kit::BosDurum, kit::BosDurumProps{
        .baslik = gunKip ? "Bu gün paket tahsilatı yok" : "Bu aralıkta paket tahsilatı yok",
        .alt = "Bir paket siparişi kapıda ödenip kapandığında, kuryenin getirmesi gereken nakit burada kurye bazında "
               "listelenir."}));
  else if (!satirlar.empty()) {
    // The totals include unassigned packages, so the sum here can be higher than that of the named
    // couriers.
    std::string alt = std::to_string(o.toplam.paketAdet) + " paket";
    if (o.toplam.kart > 0) alt += " · kart " + formatKurus(o.toplam.kart);
    if (o.toplam.toplam > 0) alt += " · ciro " + formatKurus(o.toplam.toplam);
    govde.cocukEkle(bilesen(kit::Kart, kit::KartProps{.cocuk = div(
        cls("kurye-toplam"), style(Stil().ek("display", "grid").ek("gap", 4)),
        small(style(SOLUK), "Kuryelerde nakit (kasaya getirmeli)"),
        strong(style(Stil().ek("font-size", 26)), formatKurus(o.toplam.nakit)), small(style(SOLUK), alt))}));
  }
  // Lists couriers who hold cash and have no standing close in the chosen window. A close that was
  // cancelled brings its courier back here.
  if (!o.kapatilmamis.empty()) {
    int64_t nakit = 0;
    for (const auto& k : o.kapatilmamis) nakit += k.nakit;
    std::vector<Node> ic{strong("Kapatılmamış tahsilat · nakit hâlâ kuryede"),
                         span(formatKurus(nakit) + " · " + std::to_string(o.kapatilmamis.size()) + " kurye")};
    // kapatilmamis holds copies without a position, yet a sheet is opened by index in o.kuryeler,
    // so the courier is looked up there. With Kaan at 0 and Ali at 1, Ali's button sets "d:1".
    for (const auto& k : o.kapatilmamis)
      for (size_t i = 0; i < o.kuryeler.size(); ++i)
        if (ayniKurye(k.kuryeUser, k.kuryeAd, o.kuryeler[i].kuryeUser, o.kuryeler[i].kuryeAd))
          ic.push_back(button(type("button"), onClick([acik, i] { acik.set("d:" + std::to_string(i)); }),
                              style(Stil().ek("all", "unset").ek("cursor", "pointer").ek("text-decoration", "underline")),
                              k.kuryeAd + " · " + formatKurus(k.nakit)));
    ic.push_back(small(style(SOLUK), "Kuryeyle hesaplaşıp karttan \"Mutabakatı kapat\" de; kapatınca çekmece güncellenir."));
    govde.cocukEkle(div(cls("kurye-kapatilmamis"), uyariKutusu(std::move(ic), "--t-sari")));
  }

  Node kartlar = div(cls("kurye-kartlari"),
                     style(Stil().ek("display", "grid").ek("gap", 10)
                               .ek("grid-template-columns", dar ? "1fr" : "repeat(auto-fill, minmax(240px, 1fr))")));
  for (size_t i = 0; i < o.kuryeler.size(); ++i) {
    const auto& k = o.kuryeler[i];
    // Both pointers lead into vectors of this render and may be null: m when the courier has no
    // standing close, cs when there is no account row. They are used for drawing and are not
    // captured by the handler.
    const Kapanis* m = kapanisi(kapanis, k);
    const CariSatiri* cs = carisi(cari, k);
    Node ic = div(style(Stil().ek("display", "grid").ek("gap", 4).ek("text-align", "left")),
                  div(style(Stil().ek("display", "flex").ek("gap", 6).ek("align-items", "center").ek("flex-wrap", "wrap")),
                      strong(style(Stil().ek("overflow-wrap", "anywhere")), k.kuryeAd),
                      k.kuryeUser ? bos() : bilesen(kit::Rozet, kit::RozetProps{.metin = "dış"}),
                      m ? bilesen(kit::Rozet, kit::RozetProps{.metin = "Kapatıldı", .ton = kit::RozetTon::yesil}) : bos()),
                  div(small(style(SOLUK), "Nakit "), strong(style(Stil().ek("font-size", 20)), formatKurus(k.nakit))),
                  small(style(SOLUK), std::to_string(k.paketAdet) + " paket" +
                                          (k.kart > 0 ? " · kart " + formatKurus(k.kart) : "") +
                                          (k.acikHesap > 0 ? " · Veresiye " + formatKurus(k.acikHesap) : "") +
                                          (k.odenmez > 0 ? " · Ödenmez " + formatKurus(k.odenmez) : "")));
    // A balance of 0 shows no line. The account spans all time, so old debt can appear on a card
    // whose window is settled.
    if (cs && cs->bakiye > 0)
      ic.cocukEkle(small(style(Stil().ek("color", "var(--t-kirmiziYazi)")), "⚠ Biriken cari borç: " + formatKurus(cs->bakiye)));
    else if (cs && cs->bakiye < 0)
      ic.cocukEkle(small(style(Stil().ek("color", "var(--t-yesilYazi)")), "Biriken alacak: " + formatKurus(-cs->bakiye)));
    // The key is the staff id or, for outside couriers, the name behind "ad:", which tells a name
    // from an id of the same text. The click stores the position instead.
    kartlar.cocukEkle(button(type("button"), attr("data-kurye", k.kuryeAd), onClick([acik, i] { acik.set("d:" + std::to_string(i)); }),
                             style(Stil().ek("all", "unset").ek("box-sizing", "border-box").ek("cursor", "pointer")
                                       .ek("border", "1px solid var(--t-kenar)").ek("border-radius", 12).ek("padding", 14)
                                       .ek("background", "var(--t-yuzey)").ek("color", "var(--t-metin)").ek("min-width", 0)),
                             std::move(ic))
                          .anahtar(k.kuryeUser.value_or("ad:" + k.kuryeAd)));
  }
  // Unassigned packages get a card with a dashed border and no close or account state, since
  // neither can be matched without a courier. "d:-" is used because this row has no index in
  // o.kuryeler.
  if (o.atanmamis)
    kartlar.cocukEkle(button(type("button"), attr("data-kurye", ""), onClick([acik] { acik.set("d:-"); }),
                             style(Stil().ek("all", "unset").ek("box-sizing", "border-box").ek("cursor", "pointer")
                                       .ek("border", "1px dashed var(--t-kenar)").ek("border-radius", 12).ek("padding", 14)
                                       .ek("background", "var(--t-yuzey)").ek("color", "var(--t-metin)").ek("min-width", 0)
                                       .ek("display", "grid").ek("gap", 4)),
                             strong("Atanmamış — kurye girilmemiş"),
                             span(formatKurus(o.atanmamis->nakit) + " · " + std::to_string(o.atanmamis->paketAdet) + " paket"),
                             small(style(SOLUK), "Bu paketlerin kuryesini panodan girersen para kime ait belli olur."))
                          .anahtar("atanmamis"));
  if (!satirlar.empty()) govde.cocukEkle(std::move(kartlar));

  // Stands apart from the courier cards because it does not depend on the window: a courier with
  // old debt is listed even without packages in it.
  if (!cari.empty()) {
    Node l = div();
    for (size_t i = 0; i < cari.size(); ++i) {
      const auto& s = cari[i];
      // The index refers to cari, the same list the sheet is looked up in below. The amount has no
      // sign; the text beside it says who owes whom.
      l.cocukEkle(satirDugmesi([acik, i] { acik.set("c:" + std::to_string(i)); }, s.kuryeAd,
                               div(style(Stil().ek("display", "grid").ek("gap", 2)), strong(s.kuryeAd + (s.kuryeUser ? "" : " · dış")),
                                   small(style(SOLUK), std::string(s.bakiye > 0 ? "kasaya borçlu" : "kasadan alacaklı") +
                                                           " · " + std::to_string(s.kapanisAdet) + " kapanışta")),
                               span(formatKurus(s.bakiye < 0 ? -s.bakiye : s.bakiye)))
                      .anahtar(s.kuryeUser.value_or("ad:" + s.kuryeAd)));
    }
    govde.cocukEkle(h3(style(Stil().ek("margin", 0)), "Kurye cari · biriken fark (tüm zamanlar)"));
    govde.cocukEkle(liste(std::move(l)));
  }
  // Cancelled closes remain in the history, struck through and with a badge, so a correction
  // leaves a visible trace.
  if (!kapanis.empty()) {
    Node l = div(cls("kurye-kapanislari"));
    for (const auto& m : kapanis) {
      // Copied for the handler, as m belongs to a list that ends with this render.
      const std::string id = m.id;
      Node ad = m.iptal() ? span(span(style(Stil().ek("text-decoration", "line-through")), m.kuryeAd), " ", bilesen(kit::Rozet, kit::RozetProps{.metin = "İptal"}))
                          : span(m.kuryeAd);
      if (!m.kuryeUser) ad.cocukEkle(span(style(SOLUK), " · dış"));
      // A close is opened by its id and not by its position, because the list is newest first and
      // a new close would shift the others.
      l.cocukEkle(satirDugmesi([acik, id] { acik.set("m:" + id); }, id,
                               div(style(Stil().ek("display", "grid").ek("gap", 2)), strong(std::move(ad)),
                                   small(style(SOLUK), zamanMetni(m.zaman) + " · teslim " + formatKurus(m.teslim) + " · " +
                                                           std::to_string(m.paketAdet) + " paket" +
                                                           (m.fark() != 0 && m.farkSebep ? " · " + farkSebepAd(*m.farkSebep)
                                                                                         : ""))),
                               span(m.fark() == 0 ? std::string("Tam")
                                                  : (m.fark() > 0 ? "+" : "") + formatKurus(m.fark())))
                      .anahtar(id));
    }
    govde.cocukEkle(h3(style(Stil().ek("margin", 0)), "Kapanış geçmişi"));
    govde.cocukEkle(liste(std::move(l)));
  }

  // An empty text matches none of the prefixes below, so no sheet is drawn. The same handler
  // serves dismissal and a finished action.
  const auto kapat = [acik] { acik.set(std::string()); };
  const std::string secili = *acik;
  // The sheet is found again in the current data on each render. If its row is no longer there,
  // nothing is opened and the stored text does no more.
  if (secili.rfind("d:", 0) == 0) {
    std::optional<KuryeOzeti> k;
    // strtoul starts after the two characters of "d:". The bound is tested because the list can be
    // shorter than when the card was pressed: "d:7" with three couriers leaves k empty.
    if (secili == "d:-") k = o.atanmamis;
    else if (const size_t i = std::strtoul(secili.c_str() + 2, nullptr, 10); i < o.kuryeler.size()) k = o.kuryeler[i];
    if (k) {
      // Unassigned packages are not looked up, as a blank name stands for no courier at all. A
      // close that is found is copied into the props, so the sheet does not hold a pointer into
      // this render's list.
      const Kapanis* m = base::kirp(k->kuryeAd).empty() ? nullptr : kapanisi(kapanis, *k);
      // The key joins the row and the start of the window, so the same position in another window
      // is a different element and does not carry on with the amount or step of the earlier one.
      govde.cocukEkle(bilesen(KuryeDokumModal, DokumProps{.kurye = *k, .isletme = isletme, .bas = bas, .bit = bit,
                                                          .kapanis = m ? std::optional(*m) : std::nullopt,
                                                          .kullanici = personel.value_or(""), .dar = dar,
                                                          .onKapat = kapat, .onKapandi = kapat})
                          .anahtar(secili + bas));
    }
  } else if (secili.rfind("m:", 0) == 0) {
    // Compares the full stored text with each id; an id that has left the window matches nothing
    // and opens no sheet.
    for (const auto& m : kapanis)
      if ("m:" + m.id == secili)
        govde.cocukEkle(bilesen(MutabakatDetayModal, DetayProps{.k = m, .adlar = adlar, .dar = dar, .onKapat = kapat,
                                                                .onIptal = kapat})
                            .anahtar(secili));
  } else if (secili.rfind("c:", 0) == 0) {
    // Positions are read and bounded as for the couriers, but against cari. This sheet gets no
    // window, since its statement covers the whole account.
    if (const size_t i = std::strtoul(secili.c_str() + 2, nullptr, 10); i < cari.size())
      govde.cocukEkle(bilesen(KuryeCariModal, CariProps{.satir = cari[i], .isletme = isletme, .dar = dar, .onKapat = kapat})
                          .anahtar(secili));
  }
  return govde;
}

}  // namespace
}  // namespace tabvela::screens::kurye

// Registers the screen under its route name, which is how this function is reached even though it
// lies in an unnamed namespace.
TABVELA_EKRAN("kurye-mutabakat", tabvela::screens::kurye::KuryeMutabakatEkrani);
