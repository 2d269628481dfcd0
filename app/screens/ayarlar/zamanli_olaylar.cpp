// "/ayarlar/zamanli-olaylar" and its editor "/ayarlar/zamanli-olaylar/[id]"
// ('yeni' for a new event, `yap` naming the new event's profile): events
// that switch a POS profile's menu for a while.
#include "app/base/hata_kuyusu.h"
#include "app/base/metin.h"
#include "app/base/tarih.h"
#include "app/data/kanca/isletme.h"
#include "app/data/menu/okumalar.h"
#include "app/data/menu/yazmalar.h"
#include "app/screens/ayarlar/zamanli_olay_listesi.h"
#include "app/screens/cerceve/app_shell.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/eleman.h"
#include "app/ui/istek_kimligi.h"
#include "app/ui/kit/alan.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/durumlar.h"
#include "app/ui/kit/kart.h"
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
using data::menu::OlayAlanlari;

// Shared by the list page and the editor, so both refuse with the same words.
constexpr const char* YETKI_YOK = "Zamanlı olayları yönetme yetkiniz yok.";

// The list page: the permission check, a short explanation, and ZamanliOlayListesi without its
// card and without a profile, which means every event is listed.
Node ZamanliOlaylarEkrani(Ctx& c) {
  const auto& uye = c.useContext(cerceve::UyeBaglami);
  const auto menuler = data::menu::useMenuVerisi(c);
  const auto& k = kkit::useKStil(c);
  auto& nav = useYonlendirici(c);
  if (!uye.izinler.count("menu_yonet") && !uye.boIzinler.count("ayar")) {
    // Permissions that are still loading look like missing ones, so the spinner comes first;
    // otherwise a permitted member would briefly see the refusal.
    if (!uye.izinlerHazir) return bilesen(kit::Yukleniyor);
    return bilesen(kit::YetkiYok, kit::YetkiYokProps{.mesaj = YETKI_YOK});
  }
  Node aciklama = div(cls("zamanli-olay-aciklama"), style(k.soluk + "display:flex;flex-direction:column;gap:4px;"
                                                                    "margin-bottom:12px;"),
                      div("Örnek: 11:00–15:00 arası \"Öğle Menüsü\", akşam 18:00'den sonra \"Akşam Menüsü\"."),
                      div("Bir olay yürürlükteyken o POS ayarına bağlı cihazlar olayın menüsüne geçer; olay yokken "
                          "POS ayarındaki menü kullanılır."),
                      div("Fiyat değişiklikleri burada değil, fiyat listelerinde yapılır."));
  // The action label is empty while there is no menu, because denetle would reject an event
  // without one.
  return div(cls("zamanli-olaylar"), attr("data-ekran", "zamanli-olaylar"),
             bilesen(kkit::KListeSayfa,
                     kkit::KListeSayfaProps{
                         .baslik = "Zamanlı Olaylar",
                         .altBaslik = "Günün belirli saatlerinde POS menüsünü otomatik değiştir.",
                         .eylemEtiketi = menuler.menuler.empty() ? "" : "Olay ekle",
                         .onEylem = [&nav] { nav.push("/ayarlar/zamanli-olaylar/yeni"); },
                         .ustEk = std::move(aciklama),
                         .cocuk = bilesen(ZamanliOlayListesi, ZamanliOlayListesiProps{.kartsiz = true})}));
}

// What the editor holds while the user types. Dates and times stay raw text, so half-typed values
// are allowed here; denetle judges them, and kaydet turns the form into OlayAlanlari.
struct Form {
  std::string ad, menuId, baslangic, bitis;
  // These switches decide whether bitis and the two times count. Switching does not clear the
  // texts, so they come back when the user switches again.
  bool bitisVar = false, tumGun = false;
  std::string saatBas = "11:00", saatBit = "15:00";
  std::string gunler = "hergun";
  // Bit n stands for the day HAFTA_GUNLERI[n]. It counts only while gunler is "ozel".
  int64_t maske = 0;
  bool aktif = true;
  // Set once the form has its starting values; it keeps later renders from filling it again over
  // the user's edits.
  bool dolduruldu = false;
  bool operator==(const Form&) const = default;
};
// One message per field, where empty means no complaint. bos() decides whether a save may go on,
// so a new field must be added there too, or its error would show without stopping the save.
struct Hatalar {
  std::string ad, menu, baslangic, bitis, saatBas, saatBit, gun;
  bool bos() const { return ad.empty() && menu.empty() && baslangic.empty() && bitis.empty() && saatBas.empty() &&
                            saatBit.empty() && gun.empty(); }
  bool operator==(const Hatalar&) const = default;
};

// Exactly one or two digits, ":" and two digits.
bool saatBicimi(std::string_view s) {
  // Surrounding blanks are tolerated: the checks below see the trimmed text only.
  s = base::kirp(s);
  const auto rakam = [](char ch) { return ch >= '0' && ch <= '9'; };
  // The length is tested before any index is used. "9:30" has four characters and its colon at
  // index 1; "09:30" has five and its colon at index 2.
  if (s.size() == 4) return rakam(s[0]) && s[1] == ':' && rakam(s[2]) && rakam(s[3]);
  if (s.size() == 5) return rakam(s[0]) && rakam(s[1]) && s[2] == ':' && rakam(s[3]) && rakam(s[4]);
  return false;
}
// The length test asks for the padded form whatever tarihCoz would accept: "2026-8-9" has eight
// characters and fails, "2026-08-09" has ten and goes on to the parser.
bool tarihBicimi(std::string_view s) { return base::kirp(s).size() == 10 && data::menu::tarihCoz(base::kirp(s)); }

// Runs through all the checks without stopping at the first failure, so the user sees every faulty
// field at once. Fields hidden by a switch are skipped, or a leftover text the user can't see
// would block the save.
Hatalar denetle(const Form& f) {
  Hatalar h;
  if (base::kirp(f.ad).empty()) h.ad = "Ad gerekli.";
  if (f.menuId.empty()) h.menu = "Menü seç.";
  if (!tarihBicimi(f.baslangic)) h.baslangic = "Tarih biçimi YYYY-AA-GG olmalı.";
  if (f.bitisVar && !tarihBicimi(f.bitis)) h.bitis = "Tarih biçimi YYYY-AA-GG olmalı.";
  if (!f.tumGun && !saatBicimi(f.saatBas)) h.saatBas = "Saat biçimi SS:DD olmalı.";
  if (!f.tumGun && !saatBicimi(f.saatBit)) h.saatBit = "Saat biçimi SS:DD olmalı.";
  // A custom choice with no day set would name no day at all. The other choices carry their own
  // days, so the mask is ignored for them.
  if (f.gunler == "ozel" && f.maske == 0) h.gun = "En az bir gün seç.";
  return h;
}

// Wraps an input with its label, hint and error; an empty hata leaves the field unmarked. The
// initialisers run in the order written, so eksik must be worked out before hata is moved from.
Node alan(std::string etiket, std::string hata, std::string ipucu, Node cocuk) {
  return bilesen(kit::Alan, kit::AlanProps{.etiket = std::move(etiket),
                                           .eksik = !hata.empty(),
                                           .hata = std::move(hata),
                                           .ipucu = std::move(ipucu),
                                           .cocuk = std::move(cocuk)});
}
// A text box that holds no value of its own here: it shows deger from the form and reports each
// change through f. ipucu is the placeholder inside the box, unlike the ipucu of alan.
Node metinKutusu(const std::string& deger, ui::Islev<void(const std::string&)> f, std::string ipucu,
                 std::string etiket) {
  return bilesen(kit::Input, kit::InputProps{.deger = deger,
                                             .onDegisim = std::move(f),
                                             .placeholder = std::move(ipucu),
                                             .erisimEtiketi = std::move(etiket)});
}

// Edits an existing event or makes a new one with the same form. The form is filled once when the
// data is there, each input changes it through degis, and kaydet checks it and sends it. What is
// shown comes from the form state, not from the loaded event, apart from the title.
Node ZamanliOlayEditoru(Ctx& c) {
  const auto& uye = c.useContext(cerceve::UyeBaglami);
  const std::string isletme = data::useIsletmeId(c);
  const auto& rota = useRota(c);
  auto& nav = useYonlendirici(c);
  const std::string id = rota.param("id");
  // The path word "yeni" takes the place of an id. It decides what the form starts from, which
  // write is called and what the title says.
  const bool yeni = id == "yeni";
  const std::string yap = rota.param("yap");
  const auto olaylar = data::menu::useZamanliOlaylar(c);
  const auto menuler = data::menu::useMenuVerisi(c);
  auto form = c.useState(Form{});
  auto hatalar = c.useState(Hatalar{});
  auto mesgul = c.useState(false);
  // The new record's id, the same for every retry of its save.
  const auto istek = useIstekKimligi(c);
  const auto& k = kkit::useKStil(c);

  // Points into olaylar, which lives only for this render, so the callbacks must not capture it;
  // kaydet takes the id instead. It stays null while the events load or when none has this id.
  const data::menu::ZamanliOlay* olay = nullptr;
  for (const auto& o : olaylar.liste)
    if (o.id == id) olay = &o;
  // The form starts from the event, or for a new one from today and the first menu.
  if (!form->dolduruldu && (yeni ? menuler.hazir : olay != nullptr)) {
    // Filled only once, guarded by dolduruldu: a later refresh of the events would otherwise
    // overwrite what the user has typed. A new event waits for the menus because it takes its
    // first choice from them.
    Form f;
    f.dolduruldu = true;
    const std::string bugun = base::gunAnahtari(base::simdi());
    if (olay) {
      f.ad = olay->ad;
      f.menuId = olay->menuId;
      f.baslangic = olay->baslangicTarih;
      f.bitisVar = olay->bitisTarih.has_value();
      // Today stands in for a missing end date, so ticking the end date box shows a valid date at
      // once.
      f.bitis = olay->bitisTarih.value_or(bugun);
      f.tumGun = olay->tumGun;
      // Only hour and minute are kept: "11:00:00" becomes "11:00", while the full eight characters
      // would fail saatBicimi. An event without times keeps the form's defaults, ready for when
      // "Belirli saatler" is chosen.
      if (olay->baslangicSaat) f.saatBas = olay->baslangicSaat->substr(0, 5);
      if (olay->bitisSaat) f.saatBit = olay->bitisSaat->substr(0, 5);
      f.gunler = olay->gunler;
      f.maske = olay->gunMaskesi.value_or(0);
      f.aktif = olay->aktif;
    } else {
      f.baslangic = f.bitis = bugun;
      // Takes the first menu only, as menuId is no longer empty after it. Without any menu it
      // stays empty and denetle stops the save.
      for (const auto& m : menuler.menuler)
        if (f.menuId.empty()) f.menuId = m.id;
    }
    form.set(f);
  }
  // Placed after the hooks, so each render calls the same ones in the same order whichever branch
  // returns.
  if (!uye.izinler.count("menu_yonet")) {
    if (!uye.izinlerHazir) return bilesen(kit::Yukleniyor);
    return bilesen(kit::YetkiYok, kit::YetkiYokProps{.mesaj = YETKI_YOK});
  }
  const Form& f = *form;
  // The way every input changes the form: copy, edit, store. Checks are repeated only while errors
  // are showing, so a user isn't scolded before the first save. After a save failed with "Ad
  // gerekli.", typing one letter of the name clears that message.
  auto degis = [form, hatalar](auto fn) {
    Form g = *form;
    fn(g);
    form.set(g);
    if (!hatalar->bos()) hatalar.set(denetle(g));
  };
  auto kaydet = [form, hatalar, mesgul, isletme, id, yeni, yap, &nav, istek] {
    // A second press while a save is under way is dropped, so one form can't send two writes side
    // by side.
    if (*mesgul) return;
    // One snapshot serves both the check and the write, so what is sent is what was checked.
    const Form g = *form;
    const Hatalar h = denetle(g);
    hatalar.set(h);
    if (!h.bos()) return;
    // Switches become absent values here. With tumGun set, both times go as nullopt although the
    // form still holds "11:00" and "15:00"; the end date and the day mask follow the same pattern.
    OlayAlanlari a{.ad = g.ad,
                   .menuId = g.menuId,
                   .baslangicTarih = std::string(base::kirp(g.baslangic)),
                   .bitisTarih = g.bitisVar ? std::optional(std::string(base::kirp(g.bitis))) : std::nullopt,
                   .tumGun = g.tumGun,
                   .baslangicSaat = g.tumGun ? std::nullopt : std::optional(g.saatBas),
                   .bitisSaat = g.tumGun ? std::nullopt : std::optional(g.saatBit),
                   .gunler = g.gunler,
                   .gunMaskesi = g.gunler == "ozel" ? std::optional(g.maske) : std::nullopt,
                   .aktif = g.aktif,
                   .yapilandirmaId = yap.empty() ? std::nullopt : std::optional(yap)};
    mesgul.set(true);
    // Common end of both writes. The busy flag is cleared on failure too, or the user could not
    // try again; the form is left as it was and the page stays open. Only success goes back.
    auto bitti = [mesgul, &nav](bool hatali, std::exception_ptr e) {
      mesgul.set(false);
      if (hatali) return uyar("Kaydedilemedi", base::hataMetni(e));
      nav.back();
    };
    if (yeni)
      data::menu::addZamanliOlay(istek.id(), isletme, a).sonra([bitti](const Soz<std::string>& s) {
        // The two writes answer with different Soz types, so each has a thin callback that reduces
        // its answer to a flag and an error. hata() is read only when there is one.
        bitti(s.hataliMi(), s.hataliMi() ? s.hata() : nullptr);
      });
    else
      data::menu::updateZamanliOlay(id, a).sonra([bitti](const Soz<>& s) {
        bitti(s.hataliMi(), s.hataliMi() ? s.hata() : nullptr);
      });
  };

  // AYRINTILAR
  Node menuSecimi = div(cls("olay-menuleri"), style("display:flex;flex-wrap:wrap;gap:8px;"));
  // The chips work as a single choice: a press overwrites menuId, and the lit chip is the one
  // whose id equals it. The id is copied into the callback because menuler ends with this render.
  for (const auto& m : menuler.menuler)
    menuSecimi.cocukEkle(bilesen(kit::Cip, kit::CipProps{.etiket = m.ad,
                                                         .aktif = f.menuId == m.id,
                                                         .onPress = [degis, mid = m.id] {
                                                           degis([&](Form& g) { g.menuId = mid; });
                                                         }})
                             .anahtar(m.id));
  if (menuler.menuler.empty())
    menuSecimi.cocukEkle(div(style(k.soluk), "Önce bir POS menüsü oluştur (Menü ▸ Menü Yönetimi) — olay bir menüye geçiş "
                                             "demektir."));
  Node ayrinti = bilesen(
      kkit::KFormBolum,
      kkit::KFormBolumProps{
          .etiket = "AYRINTILAR",
          .cocuk = parca(alan("Olay adı", hatalar->ad, "",
                              metinKutusu(f.ad, [degis](const std::string& v) { degis([&](Form& g) { g.ad = v; }); },
                                          "ör. Öğle Menüsü", "Olay adı")),
                         alan("Bu olayın menüsü", hatalar->menu, "", std::move(menuSecimi)))});

  // TAKVİM
  Node zaman = bilesen(kit::Segment, kit::SegmentProps{.secenekler = {{"tum", "Tüm gün"}, {"saat", "Belirli saatler"}},
                                                       .secili = f.tumGun ? "tum" : "saat",
                                                       .onSec = [degis](const std::string& v) {
                                                         // Two segments stand for one bool: "tum" sets it,
                                                         // the other key clears it.
                                                         degis([&](Form& g) { g.tumGun = v == "tum"; });
                                                       }});
  Node saatler = bos();
  if (!f.tumGun) {
    saatler = div(cls("olay-saatleri"), style("display:flex;gap:12px;flex-wrap:wrap;"),
                  alan("Başlangıç", hatalar->saatBas, "",
                       metinKutusu(f.saatBas, [degis](const std::string& v) { degis([&](Form& g) { g.saatBas = v; }); },
                                   "11:00", "Başlangıç saati")),
                  alan("Bitiş", hatalar->saatBit, "",
                       metinKutusu(f.saatBit, [degis](const std::string& v) { degis([&](Form& g) { g.saatBit = v; }); },
                                   "15:00", "Bitiş saati")));
    // Both texts must be well formed before they are compared, so the note stays away during
    // typing: "22:0" fails saatBicimi, and "22:00" with "02:00" brings up the note that the event
    // lasts until 02:00 the next day.
    if (saatBicimi(f.saatBas) && saatBicimi(f.saatBit) && data::menu::geceYarisiniAsar(f.saatBas, f.saatBit))
      saatler.cocukEkle(div(cls("olay-gece-notu"), style(k.soluk),
                            "Gece yarısını aşıyor: olay ertesi gün " + std::string(base::kirp(f.saatBit)) +
                                "'e kadar sürer."));
  }
  // The keys are stored and sent as they are, so they have to match the words used elsewhere for
  // gunler. Only "ozel" opens the day chips below.
  Node gunler = bilesen(kit::Segment, kit::SegmentProps{.secenekler = {{"hergun", "Her gün"},
                                                                       {"haftaici", "Hafta içi"},
                                                                       {"haftasonu", "Hafta sonu"},
                                                                       {"ozel", "Özel"}},
                                                        .secili = f.gunler,
                                                        .onSec = [degis](const std::string& v) {
                                                          degis([&](Form& g) { g.gunler = v; });
                                                        }});
  Node haftaGunleri = bos();
  if (f.gunler == "ozel") {
    haftaGunleri = div(cls("olay-gunleri"), style("display:flex;gap:6px;flex-wrap:wrap;"));
    // Each chip reads and flips its own bit. A mask of 5 is binary 101 and lights chips 0 and 2;
    // pressing chip 2 flips the bit worth 4 and leaves 1, so only chip 0 stays lit.
    for (int g = 0; g < 7; ++g)
      haftaGunleri.cocukEkle(bilesen(kit::Cip, kit::CipProps{.etiket = data::menu::HAFTA_GUNLERI[g],
                                                             .aktif = ((f.maske >> g) & 1) != 0,
                                                             .onPress = [degis, g] {
                                                               // XOR makes the same press set or clear the day and
                                                               // leaves the other six alone. The one is 64 bits
                                                               // wide to match the mask.
                                                               degis([&](Form& x) { x.maske ^= int64_t{1} << g; });
                                                             },
                                                             .coklu = true}));
  }
  Node takvim = bilesen(
      kkit::KFormBolum,
      kkit::KFormBolumProps{
          .etiket = "TAKVİM",
          .cocuk = parca(
              alan("Başlangıç tarihi", hatalar->baslangic, "YYYY-AA-GG",
                   metinKutusu(f.baslangic, [degis](const std::string& v) { degis([&](Form& g) { g.baslangic = v; }); },
                               "2026-08-09", "Başlangıç tarihi")),
              bilesen(kkit::KOnaySatir, kkit::KOnaySatirProps{.deger = f.bitisVar,
                                                              .onDegis = [degis](bool v) {
                                                                // Unticking only takes the date field off the page.
                                                                // Its text stays in the form, denetle passes over it
                                                                // and kaydet sends no end date.
                                                                degis([&](Form& g) { g.bitisVar = v; });
                                                              },
                                                              .etiket = "Bitiş tarihi belirle (boş bırakılırsa süresiz)"}),
              f.bitisVar ? alan("Bitiş tarihi", hatalar->bitis, "",
                                metinKutusu(f.bitis, [degis](const std::string& v) { degis([&](Form& g) { g.bitis = v; }); },
                                            "2026-12-31", "Bitiş tarihi"))
                         : bos(),
              alan("Zaman", "", "", parca(std::move(zaman), std::move(saatler))),
              alan("Hangi günler", hatalar->gun, "", parca(std::move(gunler), std::move(haftaGunleri))),
              alan("Durum", "", "",
                   bilesen(kkit::KOnaySatir,
                           kkit::KOnaySatirProps{.deger = f.aktif,
                                                 .onDegis = [degis](bool v) { degis([&](Form& g) { g.aktif = v; }); },
                                                 .etiket = "Olay açık",
                                                 .aciklama = "Kapalı olay hiçbir zaman uygulanmaz; silmeden geçici "
                                                             "olarak durdurmak için."})))});
  // Uses the loaded name, not the one being typed, so the title holds still during editing. "Olay"
  // covers the time before the event is loaded and an event without a name.
  const std::string baslik = yeni ? "Yeni olay" : (olay && !olay->ad.empty() ? olay->ad : "Olay");
  // The button shows the same busy flag that kaydet tests. In the grid, min(100%,460px) keeps a
  // column from growing wider than a narrow page: 400px gives one column of 400px, while 1000px
  // fits two of 492px beside the 16px gap.
  return div(cls("zamanli-olay-editoru"), attr("data-ekran", "zamanli-olay"),
             bilesen(kkit::KFormSayfa,
                     kkit::KFormSayfaProps{
                         .kirintiEtiketi = "Zamanlı Olaylar",
                         .onKirinti = [&nav] { nav.back(); },
                         .baslik = baslik,
                         .aciklama = "Olay yürürlükteyken TÜM cihazlar seçtiğin menüye geçer; olay yokken her cihaz "
                                     "kendi menü seçimini kullanır.",
                         .baslikAlti = bilesen(kit::Buton, kit::ButonProps{.etiket = "Kaydet",
                                                                           .onPress = kaydet,
                                                                           .busy = *mesgul}),
                         .cocuk = div(cls("olay-form"), style("display:grid;gap:16px;"
                                                              "grid-template-columns:repeat(auto-fit,minmax(min(100%,460px),1fr));"),
                                      std::move(ayrinti), std::move(takvim))}));
}

}  // namespace
}  // namespace tabvela::screens::ayarlar

// Both screens sit in an unnamed namespace, so they can be registered only from this file, and the
// names are spelled out because these lines stand outside it.
TABVELA_EKRAN("ayarlar/zamanli-olaylar", tabvela::screens::ayarlar::ZamanliOlaylarEkrani);
// The bracketed part is what the editor reads with rota.param("id"). The "Olay ekle" address lands
// here as well, with "yeni" as its id.
TABVELA_EKRAN("ayarlar/zamanli-olaylar/[id]", tabvela::screens::ayarlar::ZamanliOlayEditoru);
