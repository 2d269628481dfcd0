// "/ayarlar/gun-dilimleri": the named parts of the day that sales reports
// break turnover down by. Only starts are typed; each part ends where the
// next starts, so the parts never leave a gap or overlap. A part's name is
// never edited (past reports are read by it).
#include "app/base/metin.h"
#include "app/data/hub/hata.h"
#include "app/data/kanca/isletme.h"
#include "app/data/satis_kurallari/gun_dilimleri.h"
#include "app/screens/cerceve/app_shell.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/eleman.h"
#include "app/ui/istek_kimligi.h"
#include "app/ui/kit/alan.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/durumlar.h"
#include "app/ui/kit/kart.h"
#include "app/ui/kkit/liste.h"
#include "app/ui/onay.h"
#include "app/ui/tema/tema.h"

namespace tabvela::screens::ayarlar {
namespace {

using namespace ui;
namespace sk = data::satis_kurallari;

inline constexpr const char* SAAT_BICIMI_HATASI = "Saati \"18:00\" biçiminde yaz.";

// The start's check, shared by adding and moving: the error text, or "".
std::string dilimSaatHatasi(const std::optional<int>& dk, const std::vector<sk::GunDilimi>& dilimler,
                       const std::string& kendiId) {
  // Comes first because the loop below reads *dk, which needs a value. Both callers also
  // dereference their dk later, relying on this function having returned a text for an empty one.
  if (!dk) return SAAT_BICIMI_HATASI;
  // With parts at 11:30 and 18:00, moving the first to 18:00 is refused with the clash text. A
  // part's own start is skipped by id, so it never clashes with itself.
  for (const auto& d : dilimler)
    if (d.baslangicDk == *dk && d.id != kendiId) return sk::saatYaz(*dk) + " saatinde zaten bir dilim başlıyor.";
  return "";
}

// A refused write: the backend's own words for a clash or a bad time (another
// device may have taken the start meanwhile), the usual wording otherwise.
std::string dilimYazmaHatasi(std::exception_ptr h) {
  if (data::hub::kayitVarHatasi(h)) {
    try {
      // An exception_ptr can't be read directly; throwing it again and catching it by reference is
      // the way to its what(). This relies on kayitVarHatasi accepting only errors derived from
      // std::exception, as another type would escape from here.
      std::rethrow_exception(h);
    } catch (const std::exception& e) {
      return e.what();
    }
  }
  return data::hub::kullaniciHatasi(h);
}

// The list serves only the clash check before sending. The card never changes it, so a new part
// shows up only once the screen passes down a list that holds it.
struct YeniDilimProps {
  std::string businessId;
  std::vector<sk::GunDilimi> dilimler;
};

// The add form keeps an error text per field and funnels the button and both fields' submit into
// one coroutine, ekle, so the same checks hold for each way in.
Node YeniDilimKarti(Ctx& c, const YeniDilimProps& p) {
  const auto& r = tema::useRenkler(c);
  auto ad = c.useState(std::string());
  auto saat = c.useState(std::string());
  auto adHatasi = c.useState(std::string());
  auto saatHata = c.useState(std::string());
  auto kaydediyor = c.useState(false);
  const auto istek = useIstekKimligi(c);
  // Holds copies instead of p, since it runs on a later event, after this render has returned.
  auto ekle = [props = p, ad, saat, adHatasi, saatHata, kaydediyor, istek]() -> Soz<> {
    // Ends a second call while a write is under way; a tap and a submit could otherwise send the
    // same part twice.
    if (*kaydediyor) co_return;
    // A name made only of blanks counts as missing.
    const bool adBos = base::kirp(*ad).empty();
    const std::optional<int> dk = sk::saatOku(*saat);
    // A new part has no id yet, so no existing part is exempt from the clash check.
    const std::string sh = dilimSaatHatasi(dk, props.dilimler, "");
    // Both errors are set before either ends the call: a form with two mistakes shows both at
    // once, and a field that is now right loses its old error.
    adHatasi.set(adBos ? "Dilim adı gerekli." : "");
    saatHata.set(sh);
    if (adBos || !sh.empty()) co_return;
    kaydediyor.set(true);
    // The exception is kept and handled after the try block, so kaydediyor is cleared in one place
    // for success and failure alike. Left true, it would block every further add from this form.
    std::exception_ptr hata;
    try {
      co_await sk::addRaporlamaVardiyasi(istek.id(), props.businessId, *ad, *dk);
    } catch (...) {
      hata = std::current_exception();
    }
    kaydediyor.set(false);
    if (hata) {
      // A clash can be mended by typing another start, so its text goes beside that field; other
      // failures become a notice. Either way the typed name and time stay for another try.
      if (data::hub::kayitVarHatasi(hata)) saatHata.set(dilimYazmaHatasi(hata));
      else uyar("Eklenemedi", data::hub::kullaniciHatasi(hata));
      co_return;
    }
    // Only a successful add takes a new id. A retry after a failure carries the old one, even if
    // the first write did arrive and just its answer was lost, and the next part doesn't share an
    // id with this one.
    istek.yenile();
    ad.set("");
    saat.set("");
  };
  // The time field's limit of 5 characters is exactly the length of "11:30".
  return bilesen(
      kit::Kart,
      {.cocuk = div(
           cls("gun-dilimi-yeni"), style("display:flex;flex-direction:column;gap:10px;color:" + std::string(r.metin)),
           strong("Yeni gün dilimi"),
           span(style("font-size:13px;color:" + std::string(r.metinSoluk)),
                "Yalnız BAŞLANGIÇ saati girilir; bitiş, bir sonraki vardiyanın başlangıcıdır. Böylece gün içinde "
                "boşluk ya da çakışma oluşamaz ve kırılım toplamı hep ciroya denk gelir."),
           div(style("display:flex;gap:10px;flex-wrap:wrap;align-items:flex-start"),
               div(style("flex:2 1 180px;min-width:0"),
                   bilesen(kit::Alan, {.etiket = "Dilim adı (ör. Öğle)",
                                       .eksik = !adHatasi->empty(),
                                       .hata = *adHatasi,
                                       .dolu = !ad->empty(),
                                       .cocuk = bilesen(kit::Input, {.deger = *ad,
                                                                     .onDegisim = [ad, adHatasi](const std::string& s) {
                                                                       // Typing clears this field's error at once, while
                                                                       // the other field keeps its own; the name is judged
                                                                       // again only when ekle runs.
                                                                       ad.set(s);
                                                                       adHatasi.set("");
                                                                     },
                                                                     .enUzun = 40,
                                                                     .erisimEtiketi = "Dilim adı",
                                                                     .onGonder = ekle})})),
               div(style("flex:1 1 110px;min-width:0"),
                   bilesen(kit::Alan, {.etiket = "Başlangıç",
                                       .eksik = !saatHata->empty(),
                                       .hata = *saatHata,
                                       .dolu = !saat->empty(),
                                       .cocuk = bilesen(kit::Input, {.deger = *saat,
                                                                     .onDegisim = [saat, saatHata](const std::string& s) {
                                                                       saat.set(s);
                                                                       saatHata.set("");
                                                                     },
                                                                     .placeholder = "11:30",
                                                                     .klavye = "numeric",
                                                                     .enUzun = 5,
                                                                     .erisimEtiketi = "Başlangıç saati",
                                                                     .onGonder = ekle})})),
               div(style("flex:0 0 auto;padding-top:4px"),
                   bilesen(kit::Buton, {.etiket = "Ekle", .onPress = ekle, .busy = *kaydediyor}))))});
}

// A row takes the whole list because its end comes from the part after it and a new start is
// checked against the others. With Kahvaltı 06:00, Öğle 11:30 and Akşam 18:00, Öğle ends at 18:00;
// moving Akşam to 17:00 changes Öğle's range too.
struct DilimSatiriProps {
  std::vector<sk::GunDilimi> dilimler;  // in start order
  // Index of the row's part; it must be below the list's size, as DilimSatiri reads that element
  // unchecked.
  size_t sira = 0;
};

// Shows one part with either its buttons or the field for a new start, as duzenle says. kaydet
// takes the same course as ekle but needs no request id: it names an existing part and gives its
// full new start.
Node DilimSatiri(Ctx& c, const DilimSatiriProps& p) {
  const auto& r = tema::useRenkler(c);
  const sk::GunDilimi d = p.dilimler[p.sira];
  auto duzenle = c.useState(false);
  auto saat = c.useState(std::string());
  auto hata = c.useState(std::string());
  auto kaydediyor = c.useState(false);
  auto kaydet = [dilimler = p.dilimler, d, saat, hata, kaydediyor, duzenle]() -> Soz<> {
    if (*kaydediyor) co_return;
    const std::optional<int> dk = sk::saatOku(*saat);
    // Passing d.id lets an unchanged start through: a part at 18:00 may be saved at 18:00 again.
    const std::string sh = dilimSaatHatasi(dk, dilimler, d.id);
    hata.set(sh);
    if (!sh.empty()) co_return;
    kaydediyor.set(true);
    std::exception_ptr h;
    try {
      co_await sk::setRaporlamaVardiyaSaati(d.id, *dk);
    } catch (...) {
      h = std::current_exception();
    }
    // Cleared before the outcome is looked at, so after a failure the field is still open and can
    // be saved again.
    kaydediyor.set(false);
    if (h) {
      if (data::hub::kayitVarHatasi(h)) hata.set(dilimYazmaHatasi(h));
      else uyar("Kaydedilemedi", data::hub::kullaniciHatasi(h));
      co_return;
    }
    // Closes the field explicitly, because the row's key can't be relied on for that: saving the
    // same start leaves the key as it was, and the row would stay in editing.
    duzenle.set(false);
  };
  auto sil = [d]() -> Soz<> {
    // Nothing is sent until the question is answered with yes. The row doesn't remove itself
    // afterwards; it goes when the screen's list no longer holds the part. A failure becomes a
    // notice, as there is no field to show it beside.
    if (!co_await onayla("Dilimi sil", "\"" + d.ad + "\" dilimi silinsin mi?", "Sil")) co_return;
    try {
      co_await sk::deleteRaporlamaVardiyasi(d.id);
    } catch (...) {
      uyar("Silinemedi", data::hub::kullaniciHatasi(std::current_exception()));
    }
  };
  Node sag = ui::bos();
  if (*duzenle) {
    sag = div(style("display:flex;gap:8px;align-items:flex-start;flex-wrap:wrap"),
              div(style("width:110px"),
                  bilesen(kit::Alan, {.etiket = "Yeni başlangıç",
                                      .eksik = !hata->empty(),
                                      .hata = *hata,
                                      .dolu = !saat->empty(),
                                      .cocuk = bilesen(kit::Input, {.deger = *saat,
                                                                    .onDegisim = [saat, hata](const std::string& s) {
                                                                      saat.set(s);
                                                                      hata.set("");
                                                                    },
                                                                    .placeholder = "18:00",
                                                                    .klavye = "numeric",
                                                                    .enUzun = 5,
                                                                    .autoFocus = true,
                                                                    .erisimEtiketi = "Yeni başlangıç saati",
                                                                    .onGonder = kaydet})})),
              bilesen(kit::Buton, {.etiket = "Kaydet", .onPress = kaydet, .kucuk = true, .busy = *kaydediyor}),
              bilesen(kit::Buton, {.etiket = "Vazgeç",
                                   .onPress = [duzenle, hata] {
                                     // The error is dropped with the edit so that it doesn't greet
                                     // the next one. The typed time can stay, because "Saati
                                     // değiştir" overwrites it before the field opens again.
                                     duzenle.set(false);
                                     hata.set("");
                                   },
                                   .tur = kit::ButonTur::ikincil,
                                   .kucuk = true}));
  } else {
    sag = div(style("display:flex;gap:8px"),
              bilesen(kit::Buton, {.etiket = "Saati değiştir",
                                   .onPress = [duzenle, saat, d] {
                                     saat.set(sk::saatYaz(d.baslangicDk));
                                     duzenle.set(true);
                                   },
                                   .tur = kit::ButonTur::ikincil,
                                   .kucuk = true}),
              bilesen(kit::Buton, {.etiket = "Sil", .onPress = sil, .tur = kit::ButonTur::tehlike, .kucuk = true}));
  }
  return div(cls("gun-dilimi"), attr("data-dilim", d.ad),
             style("display:flex;justify-content:space-between;align-items:center;gap:12px;flex-wrap:wrap;"
                   "padding:12px 16px;border-bottom:1px solid " + std::string(r.envSatirAyrac) + ";color:" +
                   std::string(r.metin)),
             div(style("display:flex;flex-direction:column;gap:2px;min-width:0"), strong(d.ad),
                 span(cls("gun-dilimi-araligi"), style("font-size:13px;color:" + std::string(r.metinSoluk)),
                      sk::dilimAraligi(p.dilimler, p.sira))),
             std::move(sag));
}

// Turns the stored rows into ordered parts once per render and hands that same list to the add
// card and to each row, so their clash checks and ranges agree.
Node GunDilimleriEkrani(Ctx& c) {
  const auto& r = tema::useRenkler(c);
  const auto& uye = c.useContext(cerceve::UyeBaglami);
  const auto isletme = data::useIsletmeId(c);
  const auto satirlar = sk::useRaporlamaVardiyalari(c);
  // The hooks above come before any return, so each render calls the same ones in the same order.
  // Until the permissions are ready the waiting view stands in, as refusing now could turn away a
  // member who has them.
  if (!uye.izinlerHazir) return bilesen(kit::Yukleniyor);
  // Either permission is enough alone: ciro_gor in izinler or ayar in boIzinler. The refusal
  // replaces the whole page, the add card and the row buttons included.
  if (!uye.izinler.count("ciro_gor") && !uye.boIzinler.count("ayar"))
    return bilesen(kit::YetkiYok, kit::YetkiYokProps{.mesaj = "Bu ayarı görme yetkiniz yok."});
  const std::vector<sk::GunDilimi> dilimler = sk::gunDilimleri(satirlar.data);

  Node ust = div(style("display:flex;flex-direction:column;gap:12px;margin-bottom:12px"),
                 div(cls("gun-dilimi-notu"),
                     style("padding:10px 12px;border-radius:8px;font-size:13px;background:" + std::string(r.yuzey2) +
                           ";color:" + std::string(r.metin)),
                     strong("Personel mesaisiyle karıştırma:"),
                     ui::metin(" burası günün saat dilimleridir, kimin ne zaman çalıştığı değil. O bilgi \"Mesai Takibi\" "
                          "ekranında.")),
                 bilesen(YeniDilimKarti, YeniDilimProps{.businessId = isletme, .dilimler = dilimler}));
  Node liste = div(cls("gun-dilimi-listesi"));
  if (dilimler.empty()) {
    liste.cocukEkle(bilesen(kit::BosDurum,
                            {.baslik = "Henüz gün dilimi tanımlanmamış",
                             .alt = "Tanımlanana kadar Satış Kırılımı'nun \"Gün Dilimi\" sekmesi boş görünür. Tipik "
                                    "başlangıç: Kahvaltı 06:00 · Öğle 11:30 · Akşam 18:00.",
                             .zeminsiz = true}));
  } else {
    liste.cocukEkle(div(style("padding:12px 16px;font-weight:600;color:" + std::string(r.metin)),
                        "Tanımlı dilimler (" + std::to_string(dilimler.size()) + ")"));
    // A neighbour's move leaves this row's key alone, so an edit open here goes on while the range
    // shown follows the new list.
    for (size_t i = 0; i < dilimler.size(); ++i)
      // Keyed by id and start: a moved part gets a fresh row, out of editing.
      liste.cocukEkle(bilesen(DilimSatiri, DilimSatiriProps{.dilimler = dilimler, .sira = i})
                          .anahtar(dilimler[i].id + "@" + std::to_string(dilimler[i].baslangicDk)));
  }
  // Added after both branches, so the note also stands under an empty list. For a deletion it
  // means this: with Öğle gone from 06:00, 11:30 and 18:00, Kahvaltı runs on to 18:00 and takes in
  // Öğle's sales.
  liste.cocukEkle(ui::p(style("margin:0;padding:12px 16px;font-size:13px;color:" + std::string(r.metinSoluk)),
                        "Dilim adı sonradan değiştirilmez — geçmiş raporlar o adla okunur. Silinen dilimin satışı "
                        "kaybolmaz, komşu dilime düşer."));
  // Both ust and liste are moved into the page, so they must be complete by here and not be read
  // afterwards.
  return div(attr("data-ekran", "gun-dilimleri"),
             bilesen(kkit::KListeSayfa,
                 kkit::KListeSayfaProps{.baslik = "Gün Dilimleri",
                                        .altBaslik = "Günün satış dilimleri — Kahvaltı, Öğle, Akşam gibi. Raporlarda "
                                                     "\"hangi dilim ne kazandırdı\" kırılımı bu tanımdan çıkar.",
                                        .ustEk = std::move(ust),
                                        .cocuk = std::move(liste)}));
}

}  // namespace
}  // namespace tabvela::screens::ayarlar

// Stands outside the namespaces, hence the full name. The screen sits in an unnamed namespace and
// can't be named from another source file, so its registration has to stay in this one.
TABVELA_EKRAN("ayarlar/gun-dilimleri", tabvela::screens::ayarlar::GunDilimleriEkrani);
