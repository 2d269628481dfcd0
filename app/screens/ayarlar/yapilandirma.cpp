// "/ayarlar/yapilandirma?id=…": the editor of one POS configuration profile
// (the default without an id) and the business settings beside it, in seven
// tabs with a search; changes are collected and saved together. The ticket
// and receipt tabs preview the 32-column texts with the current switches.
#include <algorithm>
#include <functional>

#include "app/base/hata_kuyusu.h"
#include "app/base/metin.h"
#include "app/base/para.h"
#include "app/data/kanca/isletme.h"
#include "app/data/katalog/okumalar.h"
#include "app/data/menu/okumalar.h"
#include "app/data/mutfak/fis_metni.h"
#include "app/data/mutfak/okumalar.h"
#include "app/data/profil/bilet_metni.h"
#include "app/data/yapilandirma/isletme_ayar.h"
#include "app/screens/ayarlar/zamanli_olay_listesi.h"
#include "app/screens/cerceve/app_shell.h"
#include "app/ui/ayrilma.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/eleman.h"
#include "app/ui/kit/alan.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/durumlar.h"
#include "app/ui/kit/kart.h"
#include "app/ui/kit/rozet.h"
#include "app/ui/kkit/form.h"
#include "app/ui/kkit/liste.h"
#include "app/ui/kkit/stil.h"
#include "app/ui/onay.h"
#include "app/ui/rota.h"
#include "app/ui/tema/tema.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::screens::ayarlar {
namespace {

using namespace ui;
namespace kit = ui::kit;
namespace kkit = ui::kkit;
using data::HareketsizEsik;
using data::IsletmeAyar;
using data::IsletmeAyarDegisikligi;

// The outcome of one load. Before the first load ends both ayar and hata are empty, which the
// screen shows as loading; afterwards either ayar is set or hata holds the error text. The
// thresholds travel with the settings so that both are replaced in one state change.
struct Yuklu {
  std::optional<IsletmeAyar> ayar;
  HareketsizEsik esik;
  std::string hata;
  // The reload counter. It is a dependency of the loading effect, so raising it by one reads
  // everything again even though the business and the profile are unchanged.
  int surum = 0;
  bool operator==(const Yuklu&) const = default;
};

// The value shown: the pending change over the loaded one.
template <class T>
T goster(const std::optional<T>& bekleyen, const T& yuklu) {
  // An empty optional means the field was not touched. When T is itself an optional, a pending
  // change to "none" is a filled outer value around an empty inner one, so it still wins over the
  // loaded value.
  return bekleyen ? *bekleyen : yuklu;
}

// One settings card. The title does double duty: it is the heading on screen and the key under
// which the screen looks up the function that builds the card, so renaming it here means renaming
// that key as well.
struct Bolum {
  // Must equal the id of an entry in SEKMELER, otherwise the section belongs to no tab and is not
  // drawn.
  const char* sekme;
  const char* baslik;
  // Extra search words for things the title does not say. They are matched as substrings, like the
  // title.
  std::vector<const char*> kelimeler;
};
// One tab. The id links it to its sections and is what the chosen-tab state holds; the title and
// description are for display.
struct Sekme {
  const char* id;
  const char* baslik;
  const char* aciklama;
};
// The order matters twice: the tabs are drawn in it, and a search that finds nothing in the chosen
// tab jumps to the first tab in this order that has a match.
const std::vector<Sekme> SEKMELER = {
    {"temel", "Temel kurulum", "Menünü ve sipariş profillerini bağlayarak servis akışını tanımla."},
    {"siparis", "Sipariş yönetimi", "Siparişin nasıl alınacağı ve üretime ne zaman düşeceği."},
    {"bilet", "Sipariş fişleri", "Mutfağa/bara giden fişte hangi bilgi görünsün."},
    {"odeme", "Ödemeler", "Ödeme ekranının davranışı ve bahşiş."},
    {"fis", "Fişler", "Fişin hangi yazıcıdan çıkacağı ve üzerinde hangi bilgilerin görüneceği."},
    {"cihaz", "Cihaz ayarları", "POS uygulamasının davranışı. Tüm cihazlar için geçerlidir."},
    {"zamanlama", "Zamanlama ve raporlama", "Menüyü saate göre otomatik değiştiren olaylar."},
};
// Cards within a tab appear in this order. Each title needs a builder of exactly the same name in
// govdeler; a new entry without one would look up an empty function and call it.
const std::vector<Bolum> BOLUMLER = {
    {"temel", "Menü ayarları", {"varsayılan menü", "menü", "buton yerleşimi", "kategori düzeni"}},
    {"temel", "Sipariş profilleri", {"profil", "paket", "gel-al", "masada", "fiyat listesi"}},
    {"siparis", "Servis modu", {"hızlı servis", "masa servisi", "gönder", "kaydet", "mutfak", "bar", "üretim", "açılış ekranı", "giriş", "beklet"}},
    {"siparis", "Grup siparişi", {"grup", "ayrı ödeme", "birlikte"}},
    {"siparis", "Hareketsiz masa", {"tembel masa", "kritik süre", "sarı", "kırmızı", "masa rengi", "tempo", "uyarı"}},
    {"bilet", "Fiş özeti (mutfak)", {"mutfak fişi", "bilet", "koltuk", "salon", "kurs", "ayraç", "birleştir", "fiyat"}},
    {"odeme", "Hesap bölme", {"hesap böl", "bölüşme", "ayrı hesap"}},
    {"odeme", "Bahşiş", {"bahşiş", "yüzde", "öneri"}},
    {"fis", "Yazdırma", {"yazdırma profili", "yazıcı", "fiş yazıcısı", "varsayılan"}},
    {"fis", "Fiş özeti", {"fiş", "işletme adı", "kişi sayısı", "müşteri adı", "adres", "kdv hariç", "ikram"}},
    {"cihaz", "POS tercihleri", {"masalar görünümü", "salon planı", "ızgara", "yan yana", "sütun", "bar hesabı", "isimli hesap", "sipariş sonrası"}},
    {"zamanlama", "Zamanlı olaylar", {"zamanlı", "olay", "öğle menüsü", "saat", "otomatik menü", "happy hour"}},
};

// Expects the search text already trimmed and in Turkish lower case, because only the title and
// the keywords are lowered here.
bool bolumUyar(const Bolum& b, const std::string& aranan) {
  // With no search every section matches, which lets the same test serve both normal browsing and
  // searching.
  if (aranan.empty()) return true;
  // A part of a word is enough: "yazıcı" also finds the section whose keyword is "fiş yazıcısı".
  if (base::trKucuk(b.baslik).find(aranan) != std::string::npos) return true;
  for (const char* k : b.kelimeler)
    if (base::trKucuk(k).find(aranan) != std::string::npos) return true;
  return false;
}

// The idle thresholds' checks, in order; "" when valid.
std::string esikHatasi(int64_t sari, int64_t kirmizi) {
  // An empty box arrives as -1 and is refused here, before the two values are compared.
  if (sari < 1 || sari > 600) return "Sarı süre 1–600 dakika arasında olmalı.";
  // The test also covers values below 1, so an empty red box ends here too.
  if (kirmizi < 1 || kirmizi > 720) return "Kırmızı süre en fazla 720 dakika olabilir.";
  // Equal values are refused as well: 30 and 30 would leave no time in which a table is yellow. 30
  // and 31 pass.
  if (kirmizi <= sari) return "Kırmızı süre sarıdan uzun olmalı.";
  return "";
}

// ---- a minute box ----------------------------------------------------------

struct SureKutusuProps {
  // The value is kept as text, not as a number, so the box can stay empty or half typed while the
  // user edits.
  std::string etiket, deger;
  // Called on every edit with the new text; the owner stores it and hands it back through deger.
  ui::Islev<void(const std::string&)> onDegis;
  // Called when the entry is complete, by Enter or by a step button. This is the moment for the
  // owner to check the value.
  ui::Islev<void(const std::string&)> onBitir;
  bool pasif = false;
};
// A minute box with minus and plus buttons. It keeps no state of its own: the text comes in
// through the props and goes out through the two callbacks, so what is shown changes only when the
// owner stores the new text.
Node SureKutusu(Ctx& c, const SureKutusuProps& p) {
  const auto& r = tema::useRenkler(c);
  // Captures the props by value because the click runs after this render, when the reference p may
  // no longer be valid.
  auto adim = [p](int64_t d) {
    // Reads the digits of the current text into a number. An empty box counts as 0, so plus gives
    // 1, and minus gives -1, which the clamp raises to 1.
    int64_t n = 0;
    for (char ch : p.deger)
      if (ch >= '0' && ch <= '9') n = n * 10 + (ch - '0');
    // Keeps steps within 1 to 720, so plus at 720 stays at 720. The limits that differ between
    // yellow and red are left to esikHatasi.
    n = std::clamp<int64_t>(n + d, 1, 720);
    // A step is both an edit and a finished entry, so the text is stored first and then checked.
    // Typing a digit triggers the first call alone.
    p.onDegis(std::to_string(n));
    p.onBitir(std::to_string(n));
  };
  // Captures by reference since it is used only while this render runs; the click handler inside
  // it takes its own copy of adim and the step.
  auto dugme = [&](const char* e, int64_t d) {
    return button(type("button"), ariaLabel(std::string(e) + " " + p.etiket),
                  style("width:40px;height:40px;border-radius:8px;cursor:pointer;font-size:18px;background:" +
                        std::string(r.yuzey) + ";color:" + std::string(r.metin) + ";border:1px solid " +
                        std::string(r.kenarGuclu) + ";"),
                  p.pasif ? attr("disabled", "") : attr("data-a", ""), onClick([adim, d] { adim(d); }), e);
  };
  // Copies of the callbacks and the text for the input's handlers, which outlive this render and
  // so must not refer to p.
  const auto f = p.onDegis;
  const auto b = p.onBitir;
  const std::string deger = p.deger;
  return bilesen(kit::Alan,
                 kit::AlanProps{.etiket = p.etiket,
                                .cocuk = div(style("display:flex;align-items:center;gap:6px;"), dugme("−", -1),
                                             div(style("width:80px;"),
                                                 bilesen(kit::Input, kit::InputProps{.deger = p.deger,
                                                                                     .onDegisim = [f](const std::string& v) {
                                                                                       // Drops everything but digits and keeps the first
                                                                                       // three: "12a5" becomes "125" and "1234" becomes
                                                                                       // "123". esikDenetle relies on this, as it converts
                                                                                       // the text without checking the characters.
                                                                                       std::string d;
                                                                                       for (char ch : v)
                                                                                         if (ch >= '0' && ch <= '9' && d.size() < 3) d += ch;
                                                                                       f(d);
                                                                                     },
                                                                                     .klavye = "numeric",
                                                                                     .pasif = p.pasif,
                                                                                     .erisimEtiketi = p.etiket,
                                                                                     .onGonder = [b, deger] { b(deger); }})),
                                             span("dk"), dugme("+", 1))});
}

// ---- the editor -------------------------------------------------------------

Node YapilandirmaEkrani(Ctx& c) {
  // All hooks are called from here down to the loading effect, above the first early return, so
  // that every render runs the same hooks in the same order. A new hook belongs in this block, not
  // beside the section that uses it.
  const std::string isletme = data::useIsletmeId(c);
  const auto& uye = c.useContext(cerceve::UyeBaglami);
  const auto& rota = useRota(c);
  const std::string id = rota.param("id");
  // No id in the address becomes an empty optional, which stands for the default profile in every
  // read and write below.
  const std::optional<std::string> profil = id.empty() ? std::nullopt : std::optional(id);
  const auto menuler = data::menu::useMenuVerisi(c);
  const auto siparisProfilleri = data::katalog::useOrderProfilleri(c);
  const auto yazdirma = data::mutfak::useYazdirmaProfilleri(c);
  const auto& k = kkit::useKStil(c);
  const auto& r = tema::useRenkler(c);
  auto& nav = useYonlendirici(c);
  auto yuklu = c.useState(Yuklu{});
  // The unsaved settings, one optional per field. Only touched fields are filled; the rest show
  // the loaded value through goster.
  auto bekleyen = c.useState(IsletmeAyarDegisikligi{});
  // Tells whether any control has recorded a change. It stays true when a switch is turned on and
  // off again, because that still leaves a filled field in the pending change.
  auto bekleyenVar = c.useState(false);
  auto& kaydedilmemis = ui::useKaydedilmemisIsareti(c);
  // The thresholds are loaded and saved by their own calls, so their pending value is held apart
  // from the other settings. Empty means nothing to save.
  auto bekleyenEsik = c.useState<std::optional<HareketsizEsik>>(std::nullopt);
  // The minute boxes have their own text state because a half-typed or refused value must stay
  // visible without entering the pending thresholds.
  auto sariMetin = c.useState(std::string());
  auto kirmiziMetin = c.useState(std::string());
  auto esikHata = c.useState(std::string());
  auto sekme = c.useState(std::string("temel"));
  // The raw search text as typed. The trimmed, lowered form is worked out anew in each render.
  auto ara = c.useState(std::string());
  // True while a save is running. It blocks further edits and a second save.
  auto mesgul = c.useState(false);
  // Having either permission opens the editor. The value is also a dependency of the effect, so
  // the load starts once the permission arrives.
  const bool izinli = uye.izinler.count("menu_yonet") > 0 || uye.boIzinler.count("ayar") > 0;

  // Read out as a plain number so the effect compares the counter itself; the rest of the loaded
  // state may change without causing another load.
  const int surum = yuklu->surum;
  c.useEffect(
      [yuklu, bekleyen, bekleyenVar, bekleyenEsik, sariMetin, kirmiziMetin, esikHata, isletme, profil, izinli] {
        // The effect runs on early renders too, when the business or the permission may not be
        // known yet. It then does nothing and runs again when one of them changes.
        if (!izinli || isletme.empty()) return;
        // A coroutine without captures: the business and the profile are passed by value, so they
        // live in its own frame while it waits.
        auto oku = [](std::string b, std::optional<std::string> p) -> Soz<Yuklu> {
          Yuklu y;
          // The two reads run one after the other, and an error in either one fails the load as a
          // whole. Settings are therefore not shown beside thresholds that could not be read.
          y.ayar = co_await data::getIsletmeAyar(b, p);
          y.esik = co_await data::getHareketsizEsik(b, p);
          co_return y;
        };
        oku(isletme, profil).sonra([=](const Soz<Yuklu>& s) {
          // On failure a fresh Yuklu carries the error text alone. Its ayar is empty, so the
          // screen shows the error in place of older settings.
          Yuklu y = s.hataliMi() ? Yuklu{.hata = base::hataMetni(s.hata())} : s.deger();
          // The new result starts with a counter of 0. Without copying the current one, a load
          // after a save would change the effect's dependency from 1 back to 0 and start yet
          // another load.
          y.surum = yuklu->surum;
          yuklu.set(y);
          // A completed load makes the stored values the new base and drops all pending edits.
          // Both the end of a save and "Vazgeç" depend on this; neither clears the edits itself.
          bekleyen.set({});
          bekleyenVar.set(false);
          bekleyenEsik.set(std::nullopt);
          esikHata.set("");
          // Fills the minute boxes from what was loaded, which also removes a refused entry left
          // in them.
          sariMetin.set(std::to_string(y.esik.sariDk));
          kirmiziMetin.set(std::to_string(y.esik.kirmiziDk));
        });
      },
      isletme, profil, izinli, surum);

  if (!izinli) {
    if (!uye.izinlerHazir && !uye.boHazir) return bilesen(kit::Yukleniyor);
    return bilesen(kit::YetkiYok, kit::YetkiYokProps{.mesaj = "POS ayarlarını yalnız menü yetkisi olan kullanıcı değiştirebilir."});
  }
  // Tested before the missing settings below, because a failed load has no settings either and
  // would otherwise look like one still running.
  if (!yuklu->hata.empty())
    return div(style(k.sayfa), bilesen(kit::BosDurum, kit::BosDurumProps{.baslik = "Yüklenemedi", .alt = yuklu->hata}));
  // This covers the first load. During a later reload the old settings are still in the state, so
  // the form stays on screen.
  if (!yuklu->ayar) return bilesen(kit::Yukleniyor);
  // References into the current state, good for this render only. Handlers below copy what they
  // need instead of capturing these two.
  const IsletmeAyar& a = *yuklu->ayar;
  const IsletmeAyarDegisikligi& d = *bekleyen;

  // Every control records its field; while saving nothing changes.
  auto degis = [bekleyen, bekleyenVar, mesgul](ui::Islev<void(IsletmeAyarDegisikligi&)> fn) {
    // A successful save ends in a reload that clears the pending change, so an edit accepted
    // during the save would be lost without notice.
    if (*mesgul) return;
    // Works on a copy of the whole pending change, so a new edit adds to the earlier ones and
    // leaves the other fields as they were.
    IsletmeAyarDegisikligi x = *bekleyen;
    fn(x);
    bekleyen.set(x);
    bekleyenVar.set(true);
  };
  // Unsaved work exists if either the settings or the thresholds have something pending.
  const bool kirli = *bekleyenVar || bekleyenEsik->has_value();
  // Reported on every render that gets this far, so the mark also goes away by itself after the
  // reload that follows a save.
  kaydedilmemis.ayarla(kirli);
  // Raises the counter and nothing else; the effect then reloads and discards the edits. "Vazgeç"
  // calls this directly and kaydet calls it after success.
  auto yenile = [yuklu] {
    Yuklu y = *yuklu;
    ++y.surum;
    yuklu.set(y);
  };
  auto kaydet = [isletme, profil, bekleyen, bekleyenVar, bekleyenEsik, mesgul, yenile] {
    if (*mesgul) return;
    mesgul.set(true);
    // Takes its arguments by value, so the save writes what was pending at the time of the press.
    auto yaz = [](std::string b, IsletmeAyarDegisikligi d, bool ayarVar, std::optional<HareketsizEsik> e,
                  std::optional<std::string> p) -> Soz<> {
      // Two separate writes, each made only if its part was changed. If the second fails, the
      // first has already been stored.
      if (ayarVar) co_await data::setIsletmeAyar(b, d, p);
      if (e) co_await data::setHareketsizEsik(b, *e, p);
    };
    yaz(isletme, *bekleyen, *bekleyenVar, *bekleyenEsik, profil).sonra([mesgul, yenile](const Soz<>& s) {
      // Cleared on success and failure alike, before the result is examined, so that an error does
      // not leave the form locked.
      mesgul.set(false);
      // After an error there is no reload, so the edits stay pending and can be saved again.
      if (s.hataliMi()) return uyar("Kaydedilemedi", base::hataMetni(s.hata()));
      yenile();
    });
  };

  const HareketsizEsik esik = bekleyenEsik->value_or(yuklu->esik);
  // Checks the minute boxes and records the thresholds. The argument is empty when a minute entry
  // was finished and holds the new value when the alert switch was turned.
  auto esikDenetle = [sariMetin, kirmiziMetin, esikHata, bekleyenEsik, yuklu](std::optional<bool> acik) {
    // The starting point is the pending value if there is one, so turning the switch keeps minutes
    // that were entered but not yet saved.
    const HareketsizEsik eski = bekleyenEsik->value_or(yuklu->esik);
    // An empty text or one longer than three digits becomes -1, which esikHatasi refuses. The
    // length test also keeps the conversion far from overflowing.
    auto sayi = [](const std::string& s) -> int64_t { return s.empty() || s.size() > 3 ? -1 : std::stoll(s); };
    const int64_t sari = sayi(*sariMetin), kirmizi = sayi(*kirmiziMetin);
    const std::string h = esikHatasi(sari, kirmizi);
    // Set even when the text is empty, which is how an earlier message disappears after a
    // correction.
    esikHata.set(h);
    HareketsizEsik yeni = eski;
    // The switch is recorded even when the boxes hold refused minutes; in that case the minutes
    // stay at their previous accepted values.
    if (acik) yeni.acik = *acik;
    if (h.empty()) {
      yeni.sariDk = sari;
      yeni.kirmiziDk = kirmizi;
    }
    // Returning to the loaded values leaves nothing to save. Loaded as 15 and 30, a change to 20
    // and 30 is pending, and going back to 15 and 30 clears it. Refused minutes with no switch
    // change alter nothing, so an earlier accepted entry stays pending.
    if (yeni == yuklu->esik) bekleyenEsik.set(std::nullopt);
    else if (h.empty() || acik) bekleyenEsik.set(yeni);
  };

  // ---- tab bodies, one function per section
  auto anahtar = [&](std::string etiket, std::string aciklama, bool deger, ui::Islev<void(bool)> f) {
    return bilesen(kkit::KOnaySatir, kkit::KOnaySatirProps{.deger = deger, .onDegis = std::move(f), .etiket = std::move(etiket),
                                                           .aciklama = std::move(aciklama)});
  };
  // Builds a labelled choice of one among several. Values travel as text, so sections with numeric
  // settings convert them on the way in and out.
  auto secenekler = [&](std::string etiket, std::string ipucu, std::vector<kit::SegmentSecenegi> s, std::string secili,
                        ui::Islev<void(const std::string&)> f) {
    return bilesen(kit::Alan, kit::AlanProps{.etiket = std::move(etiket),
                                             .ipucu = std::move(ipucu),
                                             .cocuk = bilesen(kit::Segment, kit::SegmentProps{.secenekler = std::move(s),
                                                                                              .secili = std::move(secili),
                                                                                              .onSec = std::move(f)})});
  };
  auto onizleme = [&](std::string baslik, std::string aciklama, std::string metin) {
    // A pre element in a monospace font keeps the columns of the text aligned. On a narrow screen
    // it scrolls sideways instead of wrapping, which would break the layout of the ticket.
    return div(cls("fis-onizleme"), style("display:flex;flex-direction:column;gap:6px;"), strong(baslik),
               div(style(k.soluk), aciklama),
               el("pre", style("margin:0;padding:12px;border-radius:8px;overflow-x:auto;max-width:100%;font-family:"
                               "'Roboto Mono',monospace;font-size:12.5px;line-height:1.45;background:" +
                               std::string(r.panel) + ";color:" + std::string(r.metin) + ";border:1px solid " +
                               std::string(r.kenar) + ";"),
                  metin));
  };

  // The visibility flags with pending changes applied. The switches and the preview both read
  // these, so the sample text follows a switch before anything is saved.
  const data::BiletGorunum bilet = goster(d.biletGorunum, a.biletGorunum);
  const data::FisGorunum fis = goster(d.fisGorunum, a.fisGorunum);
  const bool gonderim = goster(d.gonderimKapisi, a.gonderimKapisi);
  const auto bahsisOneri = goster(d.bahsisOneri, a.bahsisOneri);

  // Section title to builder. The builders capture this function's locals by reference, which
  // works because they are called further down in the same render. The event handlers they create
  // run later and therefore capture copies.
  std::map<std::string, ui::Islev<Node()>> govdeler;
  govdeler["Menü ayarları"] = [&] {
    // The empty value stands for no linked menu, where the layout follows the categories.
    std::vector<kkit::KSecenek> s = {{"", "Kategori düzeni"}};
    // Inactive menus are not offered for linking.
    for (const auto& m : menuler.menuler)
      if (m.aktif) s.push_back({m.id, m.ad});
    // The loaded value is already an optional, so the pending one has two levels: untouched,
    // changed to none, or changed to a menu.
    const auto secili = goster(d.varsayilanMenuId, a.varsayilanMenuId);
    return parca(div(style(k.soluk), "Menüler Menü › Menü Yönetimi'nde kurulur; burada bağlanır. Bu POS ayarını kullanan "
                                     "her cihaz bu menüyü gösterir."),
                 bilesen(kit::Alan, kit::AlanProps{.etiket = "Bağlı menü",
                                                   .ipucu = "Zamanlı olay varken onun menüsü geçerlidir.",
                                                   .cocuk = bilesen(kkit::KSecim, kkit::KSecimProps{
                                                                                      .deger = secili.value_or(""),
                                                                                      .secenekler = s,
                                                                                      .onSec = [degis](const std::string& v) {
                                                                                        degis([&](auto& x) {
                                                                                          // Picking the first entry gives an empty string,
                                                                                          // which is stored as a filled change whose content
                                                                                          // is "none". Storing the empty string itself would
                                                                                          // look like a menu id.
                                                                                          x.varsayilanMenuId = v.empty() ? std::nullopt : std::optional(v);
                                                                                        });
                                                                                      },
                                                                                      .etiket = "Bağlı menü"})}));
  };
  govdeler["Sipariş profilleri"] = [&] {
    // The setting lists the profiles that are switched off. One that is missing from the list is
    // available, so a newly created profile starts out selectable.
    const auto kapali = goster(d.kapaliProfiller, a.kapaliProfiller);
    Node cipler = div(style("display:flex;flex-wrap:wrap;gap:6px;"));
    for (const auto& p : siparisProfilleri.data) {
      const std::string pid = p.metin("id").value_or("");
      const bool acik = std::find(kapali.begin(), kapali.end(), pid) == kapali.end();
      cipler.cocukEkle(bilesen(kit::Cip, kit::CipProps{.etiket = p.metin("ad").value_or(""),
                                                       .aktif = acik,
                                                       .onPress = [degis, kapali, pid, acik] {
                                                         // Tapping flips one id in a copy of the list. With
                                                         // {A} closed, tapping the open B gives {A, B}, and
                                                         // tapping A after that gives {B}.
                                                         auto y = kapali;
                                                         if (acik) y.push_back(pid);
                                                         else y.erase(std::remove(y.begin(), y.end(), pid), y.end());
                                                         // The full list is recorded, not the single
                                                         // difference, so saving replaces the stored list.
                                                         degis([&](auto& x) { x.kapaliProfiller = y; });
                                                       },
                                                       .coklu = true})
                           .anahtar(pid));
    }
    if (siparisProfilleri.data.empty()) cipler.cocukEkle(div(style(k.soluk), "Henüz sipariş profili yok."));
    return bilesen(kit::Alan, kit::AlanProps{.etiket = "Bu cihazlarda seçilebilecek sipariş profilleri",
                                             .ipucu = "Seçili olmayan profil, bu POS ayarını kullanan cihazlarda görünmez. "
                                                      "Diğer POS ayarlarını ve geçmiş siparişleri etkilemez.",
                                             .cocuk = std::move(cipler)});
  };
  govdeler["Servis modu"] = [&] {
    Node n = parca(secenekler("Sipariş mutfağa ne zaman düşsün",
                              gonderim ? "Ürünler önce adisyona yazılır; garson \"Kaydet\"e basınca mutfağa/bara düşer. "
                                         "Yanlış girilen kalem mutfağa hiç ulaşmaz. Varsayılan budur."
                                       : "Ürün eklendiği anda mutfağa/bara düşer. Kafe, bar ve fast-food için.",
                              {{"aninda", "Hızlı servis"}, {"gonder", "Masa servisi"}}, gonderim ? "gonder" : "aninda",
                              [degis, gonderim](const std::string& v) {
                                // Switching to table service needs no question and is recorded at
                                // once.
                                if (v == "gonder") return degis([](auto& x) { x.gonderimKapisi = true; });
                                // Quick service is already in force, so choosing it again must not
                                // raise the question below.
                                if (!gonderim) return;
                                onayla("Hızlı servise dön",
                                       "Bu POS ayarıyla açılmış tabvelalarda kaydedilmemiş kalem varsa mutfağa/bara düşer. "
                                       "Servis sırası da kapanır. Devam edilsin mi?",
                                       "Devam")
                                    .sonra([degis](const Soz<bool>& e) {
                                      // A refusal or an error records nothing. The choice on
                                      // screen is drawn from the settings, so it remains at table
                                      // service.
                                      if (e.hataliMi() || !e.deger()) return;
                                      degis([](auto& x) {
                                        x.gonderimKapisi = false;
                                        // The service order is switched off in the same change
                                        // because its switch is shown only under table service;
                                        // left on, it could not be reached from here.
                                        x.siraKullan = false;
                                      });
                                    });
                              }),
                   div(style(k.soluk), "Garson siparişi \"Kaydet\" ile bitirir; siparişi tek tezgâhta alıp hemen hazırlayan "
                                       "bir yer \"Hızlı servis\"e geçebilir."));
    // Follows the pending value, so the switch appears or goes as soon as the service mode is
    // changed, before saving.
    if (gonderim)
      n.cocukEkle(anahtar("Servis sırası (kap)", "", goster(d.siraKullan, a.siraKullan),
                          [degis](bool v) { degis([&](auto& x) { x.siraKullan = v; }); }));
    n.cocukEkle(secenekler("Girişten sonra açılan ekran", "Mutfak ve bar rolleri her zaman hazırlık ekranını açar.",
                           {{"satis", "Doğrudan Satış"}, {"masalar", "Masalar"}, {"siparisler", "Siparişler"}},
                           goster(d.girisEkrani, a.girisEkrani),
                           [degis](const std::string& v) { degis([&](auto& x) { x.girisEkrani = v; }); }));
    n.cocukEkle(anahtar("Doğrudan satış bekletilebilsin", "", goster(d.bekletIzni, a.bekletIzni),
                        [degis](bool v) { degis([&](auto& x) { x.bekletIzni = v; }); }));
    return n;
  };
  govdeler["Grup siparişi"] = [&] {
    const bool acik = goster(d.grupAktif, a.grupAktif);
    Node n = parca(anahtar("Grup siparişini aç", "", acik, [degis](bool v) { degis([&](auto& x) { x.grupAktif = v; }); }));
    // The two time limits are drawn only while group orders are on. Turning them off hides the
    // limits but leaves their values as they are.
    if (acik) {
      // Limits are stored in seconds and offered as text. The conversion back relies on the
      // handler receiving one of the listed values, all of them plain numbers.
      n.cocukEkle(secenekler("İki sipariş arası azami süre", "",
                             {{"30", "30 saniye"}, {"60", "1 dakika"}, {"90", "90 saniye"}, {"120", "2 dakika"},
                              {"180", "3 dakika"}, {"300", "5 dakika"}},
                             std::to_string(goster(d.grupAraSn, a.grupAraSn)),
                             [degis](const std::string& v) { degis([&](auto& x) { x.grupAraSn = std::stoll(v); }); }));
      n.cocukEkle(secenekler("İlk siparişten itibaren azami süre", "",
                             {{"180", "3 dakika"}, {"300", "5 dakika"}, {"360", "6 dakika"}, {"600", "10 dakika"},
                              {"900", "15 dakika"}, {"1800", "30 dakika"}},
                             std::to_string(goster(d.grupToplamSn, a.grupToplamSn)),
                             [degis](const std::string& v) { degis([&](auto& x) { x.grupToplamSn = std::stoll(v); }); }));
      n.cocukEkle(div(style(k.soluk), "⚠️ Fişi gönderen SUNUCUDUR (dakikada bir kontrol eder), tablet değil. Tablet "
                                      "çevrimdışıyken de grup zamanında mutfağa düşer; ama süre dolduğu an ile fişin "
                                      "düşmesi arasında en fazla bir dakika olabilir."));
    }
    return n;
  };
  govdeler["Hareketsiz masa"] = [&] {
    // Passing a value tells esikDenetle that the switch was turned, unlike the minute boxes, which
    // pass an empty optional.
    Node n = parca(anahtar("Süre aşılınca personeli uyar", "", esik.acik, [esikDenetle](bool v) { esikDenetle(v); }));
    if (esik.acik) {
      n.cocukEkle(div(style("display:flex;flex-direction:column;gap:4px;"), strong("Masa rengi ne zaman değişsin"),
                      div(style("display:flex;flex-wrap:wrap;gap:16px;"),
                          bilesen(SureKutusu, SureKutusuProps{.etiket = "Sarı (Hareketsiz)",
                                                              .deger = *sariMetin,
                                                              .onDegis = [sariMetin](const std::string& v) { sariMetin.set(v); },
                                                              .onBitir = [sariMetin, esikDenetle](const std::string& v) {
                                                                // The text is stored before the check because
                                                                // esikDenetle takes no minutes as arguments; it
                                                                // reads both boxes from their state.
                                                                sariMetin.set(v);
                                                                esikDenetle(std::nullopt);
                                                              }}),
                          bilesen(SureKutusu, SureKutusuProps{.etiket = "Kırmızı (Kritik Süre)",
                                                              .deger = *kirmiziMetin,
                                                              .onDegis = [kirmiziMetin](const std::string& v) { kirmiziMetin.set(v); },
                                                              .onBitir = [kirmiziMetin, esikDenetle](const std::string& v) {
                                                                // The same order as for yellow. Both values are
                                                                // checked together, so a change here can also clear
                                                                // or raise an error about the yellow one.
                                                                kirmiziMetin.set(v);
                                                                esikDenetle(std::nullopt);
                                                              }})),
                      esikHata->empty() ? bos()
                                        : div(attr("role", "alert"), style("color:" + std::string(r.kirmizi) + ";"), *esikHata)));
    }
    return n;
  };
  govdeler["Fiş özeti (mutfak)"] = [&] {
    // One switch for one flag, chosen by a pointer to the member. A new flag on the ticket
    // therefore needs one more call in the list below, with no handler of its own.
    auto b = [&](const char* etiket, const char* aciklama, bool data::BiletGorunum::*alan) {
      return anahtar(etiket, aciklama, bilet.*alan, [degis, bilet, alan](bool v) {
        data::BiletGorunum y = bilet;  // the flags it does not show stay as loaded
        y.*alan = v;
        degis([&](auto& x) { x.biletGorunum = y; });
      });
    };
    using G = data::BiletGorunum;
    return parca(div(style(k.soluk), "Mutfağa/bara giden sipariş fişi. Müşteri fişi \"Fişler\" sekmesinde; mali fiş ÖKC "
                                     "cihazından çıkar."),
                 b("Salon adı", "", &G::salonAdi), b("Koltuk bilgisi", "", &G::koltuk), b("Kişi sayısı", "", &G::kisiSayisi),
                 b("Sipariş profili", "", &G::siparisProfili), b("Önceki sıralar", "", &G::kursGecmisi),
                 b("Müşteri adresi", "", &G::musteriAdresi), b("Kalemler arası çizgi", "", &G::ayrac),
                 b("Muhasebe grubuna göre sırala", "Kapalıyken GİRİŞ sırası korunur. Açıkken gruba göre A→Z dizilir.",
                   &G::grubaGoreSirala),
                 b("Aynı kalemleri birleştir", "Aynı ürün, aynı seçim ve aynı not tek satırda toplanır (2x + 1x → 3x).",
                   &G::birlestir),
                 onizleme("Örnek fiş", "Gerçek kâğıt genişliği (32 karakter, 58 mm termal).",
                          data::profil::biletMetni(data::profil::ornekBilet(), bilet)));
  };
  govdeler["Hesap bölme"] = [&] {
    return anahtar("Hesap bölünebilsin",
                   "Ödeme ekranındaki \"Bölerek öde\" girişi. Doğrudan satışta zaten çizilmez (tek müşteri, tek ödeme).",
                   goster(d.bolmeKullan, a.bolmeKullan), [degis](bool v) { degis([&](auto& x) { x.bolmeKullan = v; }); });
  };
  govdeler["Bahşiş"] = [&] {
    const bool acik = goster(d.bahsisAcik, a.bahsisAcik);
    Node n = parca(anahtar("Ödeme ekranında bahşiş alınabilsin", "", acik,
                           [degis](bool v) { degis([&](auto& x) { x.bahsisAcik = v; }); }));
    // With tips off the rest is hidden. The suggestions keep their values and come back when tips
    // are turned on again.
    if (!acik) return n;
    n.cocukEkle(anahtar("Hazır bahşiş önerileri göster", "", bahsisOneri.has_value(), [degis](bool v) {
      // Turning suggestions on starts from the default set, not from the amounts used earlier.
      // Turning them off records a change to "none", which goster tells apart from an untouched
      // field.
      degis([&](auto& x) { x.bahsisOneri = v ? std::optional(data::BAHSIS_ONERI_VARSAYILAN) : std::nullopt; });
    }));
    if (!bahsisOneri) return n;
    // A copy, because the handlers below edit it after this render has ended.
    const data::BahsisOneri o = *bahsisOneri;
    // The suggestions are saved as one group, so each edit copies the group, changes one part and
    // records the whole.
    auto yaz = [degis, o](ui::Islev<void(data::BahsisOneri&)> f) {
      data::BahsisOneri y = o;
      f(y);
      degis([&](auto& x) { x.bahsisOneri = y; });
    };
    n.cocukEkle(secenekler("Öneriler neye göre",
                           o.tip == "esik" ? "Hesap bu tutara kadar (dahil) SABİT TUTAR önerilir, üstünde YÜZDE önerilir." : "",
                           {{"yuzde", "Yüzde"}, {"tutar", "Tutar"}, {"esik", "Tutara göre"}}, o.tip,
                           [yaz](const std::string& v) { yaz([&](auto& y) { y.tip = v; }); }));
    Node kutular = div(style("display:flex;flex-wrap:wrap;gap:12px;"));
    // Three suggestions of each kind. Percentages are drawn for every type but "tutar", amounts
    // for every type but "yuzde", so "esik" shows both and gives six boxes.
    for (int i = 0; i < 3; ++i) {
      if (o.tip != "tutar")
        kutular.cocukEkle(bilesen(kit::Alan, kit::AlanProps{
                                                 .etiket = "Öneri " + std::to_string(i + 1) + " (%)",
                                                 .cocuk = bilesen(kit::Input, kit::InputProps{
                                                                                  .deger = std::to_string(o.yuzdeler[i]),
                                                                                  .onDegisim = [yaz, i](const std::string& v) {
                                                                                    // Reads the digits and caps the result at 100 after
                                                                                    // each one: "250" goes 2, 25, 100. The cap inside
                                                                                    // the loop also keeps a long entry from overflowing.
                                                                                    // An empty box is stored as 0.
                                                                                    int64_t n = 0;
                                                                                    for (char ch : v)
                                                                                      if (ch >= '0' && ch <= '9') n = std::min<int64_t>(n * 10 + (ch - '0'), 100);
                                                                                    yaz([&](auto& y) { y.yuzdeler[i] = n; });
                                                                                  },
                                                                                  .klavye = "numeric",
                                                                                  .erisimEtiketi = "Öneri " + std::to_string(i + 1) + " (%)"})}));
      if (o.tip != "yuzde")
        kutular.cocukEkle(bilesen(kit::Alan, kit::AlanProps{
                                                 .etiket = "Öneri " + std::to_string(i + 1),
                                                 .cocuk = bilesen(kit::TutarInput, kit::TutarInputProps{
                                                                                       .deger = base::kurusToInput(o.tutarlar[i]),
                                                                                       .onDegisim = [yaz, i](const std::string& v) {
                                                                                         // The typed lira text is turned into kuruş, and a
                                                                                         // negative result is raised to 0.
                                                                                         const int64_t n = std::max<int64_t>(0, base::parseTLtoKurus(v));
                                                                                         yaz([&](auto& y) { y.tutarlar[i] = n; });
                                                                                       }})}));
    }
    n.cocukEkle(std::move(kutular));
    // The limit matters only for the mixed type, where it separates the fixed amounts from the
    // percentages.
    if (o.tip == "esik")
      n.cocukEkle(bilesen(kit::Alan, kit::AlanProps{.etiket = "Eşik tutarı",
                                                    .cocuk = bilesen(kit::TutarInput, kit::TutarInputProps{
                                                                                          .deger = base::kurusToInput(o.esik),
                                                                                          .onDegisim = [yaz](const std::string& v) {
                                                                                            // Same rule as for the amounts: held in kuruş and
                                                                                            // not below 0.
                                                                                            const int64_t n = std::max<int64_t>(0, base::parseTLtoKurus(v));
                                                                                            yaz([&](auto& y) { y.esik = n; });
                                                                                          }})}));
    return n;
  };
  govdeler["Yazdırma"] = [&] {
    // The empty value stands for no default profile; the hint below then changes to say when a
    // receipt is still printed.
    std::vector<kkit::KSecenek> s = {{"", "Yok"}};
    for (const auto& y : yazdirma.data) s.push_back({y.metin("id").value_or(""), y.metin("ad").value_or("")});
    const auto secili = goster(d.fisProfilId, a.fisProfilId);
    return bilesen(kit::Alan, kit::AlanProps{.etiket = "Fişler için varsayılan yazdırma profili",
                                             .ipucu = secili ? "Masanın bölgesine ya da cihaza ayrıca profil bağlıysa o kullanılır. "
                                                               "Profiller Donanım › Yazdırma Profilleri'nde kurulur."
                                                             : "Profil seçilmezse fiş yalnız masanın bölgesine ya da cihaza bağlı "
                                                               "profil varsa basılır; hiçbiri yoksa basılmaz.",
                                             .cocuk = bilesen(kkit::KSecim, kkit::KSecimProps{
                                                                                .deger = secili.value_or(""),
                                                                                .secenekler = s,
                                                                                .onSec = [degis](const std::string& v) {
                                                                                  // As with the menu, an empty choice becomes a
                                                                                  // recorded change to "none", so that removing the
                                                                                  // default is saved too.
                                                                                  degis([&](auto& x) {
                                                                                    x.fisProfilId = v.empty() ? std::nullopt : std::optional(v);
                                                                                  });
                                                                                },
                                                                                .etiket = "Varsayılan yazdırma profili"})});
  };
  govdeler["Fiş özeti"] = [&] {
    auto b = [&](const char* etiket, const char* aciklama, bool data::FisGorunum::*alan) {
      return anahtar(etiket, aciklama, fis.*alan, [degis, fis, alan](bool v) {
        // Starts from the flags as currently shown and changes one, so the other receipt switches
        // keep their state when the group is recorded.
        data::FisGorunum y = fis;
        y.*alan = v;
        degis([&](auto& x) { x.fisGorunum = y; });
      });
    };
    using F = data::FisGorunum;
    return parca(div(style(k.soluk), "Bu ayarlar ödemeden sonra basılan SATIŞ FİŞİ içindir; ön hesabı etkilemez. Mali fiş "
                                     "ÖKC cihazından kesilir ve buradan etkilenmez."),
                 b("İşletme adı", "", &F::isletmeAdi), b("Sipariş profili", "", &F::siparisProfili),
                 b("Kişi sayısı", "", &F::kisiSayisi),
                 b("Fiyatsız kalemler", "Tutarı 0 olan kalemler fişe yazılır. İKRAM bundan bağımsız, her zaman yazılır — jest "
                                        "görünmez kalmasın.",
                   &F::sifirFiyatli),
                 b("KDV hariç toplam", "", &F::kdvHaricToplam), b("Müşteri adı", "", &F::musteriAdi),
                 b("Müşteri adresi", "", &F::musteriAdresi),
                 onizleme("Örnek fiş", "Müşteriye verilen satış fişi. Mali fiş DEĞİLDİR — o ÖKC cihazından çıkar.",
                          data::mutfak::onHesapMetin(data::profil::ornekFis(fis))));
  };
  govdeler["POS tercihleri"] = [&] {
    const std::string giris = goster(d.girisEkrani, a.girisEkrani);
    // Names the opening screen for the explanation below. It reads the pending choice from "Servis
    // modu", and a value other than the two named ones is shown as direct sale.
    const std::string girisAdi = giris == "masalar" ? "Masalar" : giris == "siparisler" ? "Siparişler" : "Doğrudan Satış";
    const std::string sonra = goster(d.siparisSonrasi, a.siparisSonrasi);
    // The column counts do not go through goster: loaded they sit together in one struct, while
    // the pending change has a separate optional for tablet and for phone.
    return parca(
        div(style("display:flex;flex-wrap:wrap;gap:16px;"),
            secenekler("Sipariş ekranında yan yana ürün · Tablet ve web", "", {{"2", "2"}, {"3", "3"}, {"4", "4"}},
                       std::to_string(d.urunSutun.value_or(a.urunSutun.tablet)),
                       [degis](const std::string& v) { degis([&](auto& x) { x.urunSutun = std::stoll(v); }); }),
            secenekler("Telefon", "", {{"2", "2"}, {"3", "3"}}, std::to_string(d.urunSutunTel.value_or(a.urunSutun.tel)),
                       [degis](const std::string& v) { degis([&](auto& x) { x.urunSutunTel = std::stoll(v); }); })),
        div(style(k.soluk), "Tablet ve web için 2 · 3 · 4, telefon için 2 · 3. Değişiklik cihazlara senkronla gider."),
        secenekler("Sipariş kaydedilince veya ödenince",
                   sonra == "yeni" ? "Masa siparişi \"Masalar\"a, paket ya da bar hesabı \"Siparişler\"e, doğrudan satış "
                                     "yukarıda seçilen açılış ekranına (" + girisAdi + ") döner. Varsayılan budur."
                                   : "",
                   {{"kal", "Siparişte kal"}, {"yeni", "Yeni sipariş"}, {"cikis", "Kullanıcıyı çıkar"}}, sonra,
                   [degis](const std::string& v) { degis([&](auto& x) { x.siparisSonrasi = v; }); }),
        anahtar("İsimli bar hesabı açılabilsin", "", goster(d.barHesabi, a.barHesabi),
                [degis](bool v) { degis([&](auto& x) { x.barHesabi = v; }); }));
  };
  govdeler["Zamanlı olaylar"] = [&] {
    // Hands the profile on to the event editor. The id is percent-encoded since it goes into a
    // query string, and for the default profile the parameter is left out.
    const std::string hedef = "/ayarlar/zamanli-olaylar/yeni" + (profil ? "?yap=" + yuzdeKodla(*profil) : std::string());
    return parca(div(style(k.soluk + "display:flex;flex-direction:column;gap:2px;"),
                     div("Zamanlı olay, bu POS ayarının menüsünü belirli gün ve saatlerde başka bir menüyle değiştirir."),
                     div("Örneğin öğle saatlerinde öğle menüsü, akşam happy hour menüsü."),
                     div("Olay bitince POS ayarındaki menü geri gelir.")),
                 bilesen(kit::Buton, kit::ButonProps{.etiket = "Olay ekle",
                                                     .onPress = [&nav, hedef] { nav.push(hedef); },
                                                     .tur = kit::ButonTur::ikincil,
                                                     .kucuk = true}),
                 bilesen(ZamanliOlayListesi,
                         ZamanliOlayListesiProps{.profil = data::menu::ProfilKimligi{a.yapilandirmaId, a.yapilandirmaVarsayilan},
                                                 .kartsiz = true}));
  };

  // ---- search and tabs
  const std::string aranan = base::trKucuk(base::kirp(*ara));
  // The tab to draw, which may differ from the chosen one during a search. The state is not
  // touched, so clearing the search brings the user's own tab back.
  std::string gosterilen = *sekme;
  // True when the tab has at least one section that matches the search.
  auto sekmedeVar = [&](const std::string& s) {
    return std::any_of(BOLUMLER.begin(), BOLUMLER.end(),
                       [&](const Bolum& b) { return b.sekme == s && bolumUyar(b, aranan); });
  };
  // Moves to the first matching tab when the chosen one has no match. On "temel", a search for
  // "bahşiş" skips "siparis" and "bilet" and lands on "odeme". If no tab matches, the value stays
  // and the empty state below takes over.
  if (!aranan.empty() && !sekmedeVar(gosterilen))
    for (const auto& s : SEKMELER)
      if (sekmedeVar(s.id)) {
        gosterilen = s.id;
        break;
      }
  Node sekmeler = div(cls("yap-sekmeler"), attr("role", "tablist"), style("display:flex;flex-wrap:wrap;gap:6px;"));
  for (const auto& s : SEKMELER) {
    // Tabs without a match are dimmed but can still be pressed.
    const bool var = sekmedeVar(s.id);
    sekmeler.cocukEkle(div(style(var ? "" : "opacity:0.45;"),
                           bilesen(kit::Cip, kit::CipProps{.etiket = s.baslik,
                                                           .aktif = gosterilen == s.id,
                                                           .onPress = [sekme, ara, id = std::string(s.id)] {
                                                             // The search is cleared along with the choice. If it
                                                             // stayed, pressing a dimmed tab would be undone in
                                                             // the next render by the jump to a matching tab.
                                                             sekme.set(id);
                                                             ara.set("");
                                                           }}))
                           .anahtar(s.id));
  }
  Node govde = div(cls("yap-govde"), style("display:flex;flex-direction:column;gap:16px;"));
  // Reached only by a search, since an empty one matches every section. The message repeats the
  // text as typed, trimmed but not lowered.
  if (!aranan.empty() && std::none_of(SEKMELER.begin(), SEKMELER.end(), [&](const Sekme& s) { return sekmedeVar(s.id); })) {
    govde.cocukEkle(bilesen(kit::BosDurum,
                            kit::BosDurumProps{.baslik = "\"" + std::string(base::kirp(*ara)) + "\" için sonuç yok",
                                               .alt = "Ayar adını ya da yaptığı işi yazmayı dene: bahşiş, hesap bölme, servis modu.",
                                               .aksiyon = bilesen(kit::Buton, kit::ButonProps{.etiket = "Aramayı temizle",
                                                                                              .onPress = [ara] { ara.set(""); },
                                                                                              .tur = kit::ButonTur::ikincil})}));
  } else {
    for (const auto& s : SEKMELER)
      if (s.id == gosterilen)
        govde.cocukEkle(bilesen(kkit::KSekmeBaslik, kkit::KSekmeBaslikProps{.baslik = s.baslik, .aciklama = s.aciklama}));
    for (const auto& b : BOLUMLER) {
      // During a search the shown tab is narrowed to its matching sections, so a card beside the
      // wanted one may be hidden.
      if (b.sekme != gosterilen || !bolumUyar(b, aranan)) continue;
      // The builder is looked up by title and runs here, so sections that are filtered out are not
      // built at all.
      govde.cocukEkle(bilesen(kit::Kart, kit::KartProps{.cocuk = div(cls("yap-bolum"), attr("data-bolum", b.baslik),
                                                                     style("display:flex;flex-direction:column;gap:12px;"),
                                                                     h2(style("margin:0;font-size:16px;"), b.baslik),
                                                                     govdeler[b.baslik]())})
                          .anahtar(b.baslik));
    }
  }

  // "Vazgeç" is wired straight to yenile, so cancelling reads the settings again instead of just
  // emptying the pending change. Both buttons stay disabled until something is pending.
  Node ust = div(cls("yap-ust"), style("display:flex;flex-wrap:wrap;gap:8px;align-items:center;"),
                 div(style("flex:1;min-width:200px;"),
                     bilesen(kit::Input, kit::InputProps{.deger = *ara,
                                                         .onDegisim = [ara](const std::string& v) { ara.set(v); },
                                                         .placeholder = "Ayarlarda ara",
                                                         .tip = "search",
                                                         .erisimEtiketi = "Ayarlarda ara"})),
                 bilesen(kit::Buton, kit::ButonProps{.etiket = "Vazgeç", .onPress = yenile, .tur = kit::ButonTur::ikincil,
                                                     .disabled = !kirli || *mesgul}),
                 bilesen(kit::Buton, kit::ButonProps{.etiket = "Kaydet", .onPress = kaydet, .busy = *mesgul, .disabled = !kirli}));
  // The heading uses the loaded profile name and falls back to a general title when that name is
  // empty.
  return div(cls("yapilandirma"), attr("data-ekran", "yapilandirma"), style(k.sayfa),
             h1(style(k.sayfaBaslik + "margin:0;"), a.yapilandirmaAd.empty() ? "POS ayarı" : a.yapilandirmaAd),
             div(style(k.altBaslik), "Bu POS ayarına bağlı cihazların nasıl çalışacağını belirler."), std::move(ust),
             std::move(sekmeler), std::move(govde));
}

}  // namespace
}  // namespace tabvela::screens::ayarlar

TABVELA_EKRAN("ayarlar/yapilandirma", tabvela::screens::ayarlar::YapilandirmaEkrani);
