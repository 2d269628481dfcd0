// "/ayarlar/uretim-talimatlari": the ready notes, the service allergen
// warnings and the production instructions, with the panel that edits the
// notes or allergens of one kind together, and the instructions' CSV export
// and import.
#include <map>
#include <set>

#include "app/base/uuid.h"
#include "app/base/csv_oku.h"
#include "app/base/hata_kuyusu.h"
#include "app/base/metin.h"
#include "app/data/kanca/isletme.h"
#include "app/data/katalog/okumalar.h"
#include "app/data/katalog/talimat_yazmalari.h"
#include "app/screens/cerceve/app_shell.h"
#include "app/screens/katalog/editor_parcalari.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/eleman.h"
#include "app/ui/kkit/dosya_oku.h"
#include "app/ui/istek_kimligi.h"
#include "app/ui/kit/alan.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/durumlar.h"
#include "app/ui/kit/modal_sheet.h"
#include "app/ui/kit/rozet.h"
#include "app/ui/kit/stil.h"
#include "app/ui/kkit/csv_indir.h"
#include "app/ui/kkit/form.h"
#include "app/ui/kkit/sayfalama.h"
#include "app/ui/onay.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::screens::katalog {
namespace {

using namespace ui;
namespace dk = data::katalog;

// Draws the settings screen with three tabs (notes, allergens, instructions) from hook data and
// local state. A render filters and pages the rows of the chosen tab, then builds at most one
// window: the editing panel or the import sheet. Handlers copy the state handles, change the
// state, and the next render draws from it. Both writers follow the same order: set the busy flag,
// await the calls under a stable request id, renew that id after success, then reset their state,
// which closes the window. A failure keeps what the user entered so the same work can be sent
// again.
struct Panel {
  std::string tip;  // 'not' or 'alerjen'; empty: closed
  // Working copy of the rows, in the order they are shown and handed to the save. A row added in
  // the panel has no id until it is saved.
  std::vector<dk::ListeGirdisi> satirlar;
  // Ids of saved rows taken out of the panel. They are held here until Kaydet, so closing the
  // panel without saving forgets the removals.
  std::vector<std::string> kaldirilan;
  std::string hata;
  // True while a save is running; it blocks a second save and shows on the Kaydet button.
  bool mesgul = false;
  bool operator==(const Panel&) const = default;
};
// State of the import sheet. Assigning a fresh value closes it and drops the file name, the parsed
// rows and the error together.
struct Aktarim {
  bool acik = false, mesgul = false;
  // dosya is also how a finished read recognises that it is still the current choice, so it is set
  // before the reading starts.
  std::string dosya, hata;
  // Instructions parsed from the file. While this is empty the import button is disabled and no
  // summary is shown.
  std::vector<dk::DosyaTalimati> talimatlar;
  bool operator==(const Aktarim&) const = default;
};
struct Durum {
  // sekme is "not", "alerjen" or "talimat". The first two are also the tip values of the notes, so
  // the tab name is compared directly with a note's tip.
  std::string sekme = "not", arama;
  // sayfa counts from zero, while the row numbers shown to the user count from one.
  int sayfa = 0, boy = 10;
  bool ekleMenu = false;
  bool operator==(const Durum&) const = default;
};

// One row shape for both sources, so search, paging and drawing need no separate code. fiseYaz has
// a meaning for notes and coklu for instructions; the other kinds leave them at a neutral value.
struct Satir {
  std::string id, ad;
  bool aktif = true, fiseYaz = true, coklu = false;
};

// The use calls all come before the early returns below, so each render makes the same calls in
// the same order whatever the permissions are. Keep new ones above those returns too.
Node UretimTalimatlariEkrani(Ctx& c) {
  const std::string isletme = data::useIsletmeId(c);
  const auto& uye = c.useContext(cerceve::UyeBaglami);
  const auto& r = tema::useRenkler(c);
  // Kept as a pointer so that the click handlers, which run after this function has returned, can
  // copy it.
  auto* nav = &useYonlendirici(c);

  const auto notlar = dk::useHazirNotlar(c);
  const auto talimatlar = dk::useUretimTalimatlari(c);
  const auto secenekler = dk::useUretimTalimatSecenekleri(c);
  const auto baglar = dk::useUrunTalimatBaglari(c);

  auto durum = c.useState(Durum{});
  auto panel = c.useState(Panel{});
  auto aktarim = c.useState(Aktarim{});
  // The roots of the ids a notes save and a file import add, each the same for its retries.
  const auto istek = useIstekKimligi(c);

  // Permissions that have not arrived yet are not a refusal. Without this step a permitted user
  // would see the no-permission page until they load.
  if (!uye.izinlerHazir) return bilesen(kit::Yukleniyor);
  if (!uye.izinler.count("menu_yonet"))
    return bilesen(kit::YetkiYok, kit::YetkiYokProps{.mesaj = "Üretim talimatlarını yönetme yetkiniz yok."});

  // A snapshot for drawing this render. Handlers go through the state handle instead, so they work
  // on the current value and not on this copy.
  const Durum d = *durum;
  // These three wrap a state so that a handler can edit a few fields and keep the rest; a plain
  // set replaces the whole value and is used here to open and close windows.
  auto durumla = yerindeGuncelle(durum);
  auto panelle = yerindeGuncelle(panel);
  auto aktar = yerindeGuncelle(aktarim);
  // The panel opens with every row of its kind, plus an empty one to add (or when there are none).
  auto paneliAc = [notlar, panel](std::string tip, bool ekle) {
    // Starts from an empty Panel, so removals, errors or a busy flag from an earlier opening do
    // not carry over. With three saved notes the panel opens with three rows, or four when ekle is
    // true; with none it has one blank row.
    Panel p;
    p.tip = tip;
    // A note with no tip counts as "not", the same rule the tab's list uses. A missing aktif or
    // fise_yaz counts as switched on.
    for (const auto& n : notlar.data)
      if (n.metin("tip").value_or("not") == tip)
        p.satirlar.push_back({n.metin("id"), metinOr(n, "ad"), n.sayi("aktif").value_or(1) == 1, n.sayi("fise_yaz").value_or(1) == 1});
    if (ekle || p.satirlar.empty()) p.satirlar.push_back({});
    panel.set(p);
  };

  // ---- the rows of the tab ----
  std::vector<Satir> satirlar;
  // Names of the active options by instruction id. The import plan and the CSV export both read
  // this map, so inactive options appear in neither.
  std::map<std::string, std::vector<std::string>> aktifSecenekler;
  for (const auto& s : secenekler.data)
    if (s.sayi("aktif").value_or(1) == 1) aktifSecenekler[metinOr(s, "talimat_id")].push_back(metinOr(s, "ad"));
  // Instructions come from their own table and have no fise_yaz, hence the fixed true. The other
  // two tabs share one table and are told apart by tip.
  if (d.sekme == "talimat") {
    for (const auto& t : talimatlar.data)
      satirlar.push_back({metinOr(t, "id"), metinOr(t, "ad"), t.sayi("aktif").value_or(1) == 1, true, t.metin("tip") == "coklu"});
  } else {
    for (const auto& n : notlar.data)
      if (n.metin("tip").value_or("not") == d.sekme)
        satirlar.push_back({metinOr(n, "id"), metinOr(n, "ad"), n.sayi("aktif").value_or(1) == 1, n.sayi("fise_yaz").value_or(1) == 1});
  }
  // The search text is trimmed and goes through the same case folding as the names, so a search of
  // blanks alone counts as no search and letter case does not matter.
  const std::string aranan = base::trKucuk(base::kirp(d.arama));
  std::vector<Satir> gorunen;
  for (const auto& s : satirlar)
    if (aranan.empty() || base::trKucuk(s.ad).find(aranan) != std::string::npos) gorunen.push_back(s);
  // Paging is worked out after filtering, so the page count and the totals describe the matches
  // and not the whole tab.
  const auto bilgi = kkit::sayfaHesapla(static_cast<int>(gorunen.size()), d.sayfa, d.boy);

  Node liste = div(cls("talimat-listesi"), style(kit::Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 6)));
  // ilk and son are one-based and inclusive, so the index is i - 1: rows 21 to 23 are gorunen[20]
  // to gorunen[22]. The i >= 1 test keeps an ilk of 0 from turning into index -1.
  for (int i = bilgi.ilk; i >= 1 && i <= bilgi.son; ++i) {
    const Satir s = gorunen[static_cast<size_t>(i - 1)];
    Node rozetler = parca();
    // Shown on the notes tab alone, because the panel offers the production-screen switch for
    // notes and not for allergens.
    if (d.sekme == "not" && !s.fiseYaz) rozetler.cocukEkle(bilesen(kit::Rozet, kit::RozetProps{.metin = "Üretimde gizli"}));
    if (!s.aktif) rozetler.cocukEkle(bilesen(kit::Rozet, kit::RozetProps{.metin = "Pasif"}));
    if (d.sekme == "talimat")
      rozetler.cocukEkle(bilesen(kit::Rozet, kit::RozetProps{.metin = s.coklu ? "Çoklu seçim" : "Tek seçim", .ton = kit::RozetTon::mavi}));
    Node sil = bos();
    if (d.sekme == "talimat") {
      // A set, because one product may be linked to the instruction by more than one record. Links
      // to products A, A and B give 2, which is the number quoted in the confirmation.
      std::set<std::string> urunler;
      for (const auto& b : baglar.data)
        if (b.metin("talimat_id") == s.id) urunler.insert(metinOr(b, "product_id"));
      const int n = static_cast<int>(urunler.size());
      sil = bilesen(kit::Buton,
                    kit::ButonProps{.etiket = "Sil",
                                    .onPress = [s, n]() -> Soz<> {
                                      auto o = onayla("Talimatı sil",
                                                      n > 0 ? "\"" + s.ad + "\" " + std::to_string(n) +
                                                                  " ürüne bağlı. Silinirse o ürünlerde artık sorulmaz. Geçmiş "
                                                                  "satışlardaki seçim kayıtları etkilenmez."
                                                            : "\"" + s.ad + "\" silinsin mi?",
                                                      "Sil");
                                      // Declining the question ends here, before any call is made.
                                      if (!co_await o) co_return;
                                      try {
                                        auto z = dk::deleteUretimTalimat(s.id);
                                        co_await z;
                                      } catch (...) {
                                        // The handler does not take the row out of the list
                                        // itself, so after a failure there is nothing to put back
                                        // and a message is enough.
                                        uyar("Hata", "Talimat silinemedi.");
                                      }
                                    },
                                    .tur = kit::ButonTur::sessiz, .kucuk = true});
    }
    // Copied into the click handler, so a row acts by the tab it was drawn on. An instruction
    // opens its own page by id; a note or allergen opens the panel with its whole kind, without a
    // blank row.
    const std::string sekme = d.sekme;
    liste.cocukEkle(div(cls("talimat-satiri"),
                        style(kit::Stil().ek("display", "flex").ek("gap", 8).ek("align-items", "center").ek("flex-wrap", "wrap")
                                  .ek("padding", "8px 0").ek("border-bottom", kit::kenarlik(r.kenar))),
                        button(type("button"), cls("talimat-satiri-ad"),
                               style(kit::Stil().ek("flex", "1").ek("min-width", 120).ek("text-align", "left").ek("background", "none")
                                         .ek("border", "none").ek("color", r.metin).ek("font", "inherit").ek("cursor", "pointer")
                                         .ek("padding", "6px 0").ek("overflow-wrap", "anywhere")),
                               onClick([sekme, id = s.id, nav, paneliAc] {
                                 if (sekme == "talimat") nav->push("/ayarlar/uretim-talimati/" + id);
                                 else paneliAc(sekme, false);
                               }),
                               s.ad),
                        std::move(rozetler), std::move(sil)));
  }
  // Tests the filtered list, so it covers both an empty tab and a search without matches.
  if (gorunen.empty()) {
    const auto bosKutu = [&](std::string baslik, std::string aciklama) {
      return div(cls("talimat-bos"), style(kit::Stil().ek("padding", "24px 0")), strong(baslik), Ipucu(r, aciklama));
    };
    // The search case comes first. Otherwise a tab that has records, none of them matching, would
    // be described as having no records yet.
    if (!aranan.empty()) liste.cocukEkle(bosKutu("Eşleşen kayıt yok", "Arama metnini kısaltmayı dene."));
    else if (d.sekme == "talimat")
      liste.cocukEkle(bosKutu("Henüz talimat yok", "Örnek: \"Pişirme derecesi — Az / Orta / Çok pişmiş\"."));
    else if (d.sekme == "alerjen")
      liste.cocukEkle(bosKutu("Henüz alerjen yok", "Örnek: \"Fıstık\", \"Gluten\", \"Laktoz\", \"Kabuklu deniz ürünü\"."));
    else liste.cocukEkle(bosKutu("Henüz hazır not yok", "Örnek: \"Doğum günü\", \"Acele\", \"Servis ayrı gelsin\"."));
  }
  Node sayfalar = div(style(kit::Stil().ek("display", "flex").ek("gap", 8).ek("align-items", "center").ek("flex-wrap", "wrap")));
  // Changing the page size goes back to the first page, since the old page number would point at
  // different rows: page index 2 starts at row 21 with size 10 but at row 101 with size 50.
  for (int boy : {10, 25, 50})
    sayfalar.cocukEkle(bilesen(kit::Cip, kit::CipProps{.etiket = std::to_string(boy), .aktif = d.boy == boy,
                                                       .onPress = [durumla, boy] { durumla([&](Durum& x) { x.boy = boy; x.sayfa = 0; }); }}));
  sayfalar.cocukEkle(span(style(kit::Stil().ek("color", r.metinSoluk)),
                          std::to_string(bilgi.ilk) + " - " + std::to_string(bilgi.son) + " / " + std::to_string(gorunen.size()) + " kayıt"));
  // An arrow with nowhere to go is left out: a greyed one would not read.
  if (bilgi.sayfa > 0)
    sayfalar.cocukEkle(bilesen(kit::Buton, kit::ButonProps{.etiket = "‹", .onPress = [durumla, s = bilgi.sayfa] { durumla([&](Durum& x) { x.sayfa = std::max(0, s - 1); }); },
                                                         .tur = kit::ButonTur::sessiz, .kucuk = true}));
  // The arrows step from bilgi.sayfa, the page actually drawn, and not from the stored number.
  // With sayfaSayisi 3 the forward arrow shows on page indexes 0 and 1 and is gone on 2.
  if (bilgi.sayfa + 1 < bilgi.sayfaSayisi)
    sayfalar.cocukEkle(bilesen(kit::Buton, kit::ButonProps{.etiket = "›", .onPress = [durumla, s = bilgi.sayfa] { durumla([&](Durum& x) { x.sayfa = s + 1; }); },
                                                         .tur = kit::ButonTur::sessiz, .kucuk = true}));

  // ---- the notes or allergens panel ----
  const Panel pn = *panel;
  // One slot for both windows. The import block further down assigns it as well, so it would
  // replace the panel if both were open.
  Node pencere = bos();
  if (!pn.tip.empty()) {
    const bool alerjen = pn.tip == "alerjen";
    Node satirKutusu = div(cls("not-paneli"), style(kit::Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 8)));
    satirKutusu.cocukEkle(strong(alerjen ? "Alerjen adı" : "Not adı"));
    // The loop index ties a row's inputs to its place in the panel, and the handlers edit by that
    // index. The up arrow is missing on the first row and the down arrow on the last, which keeps
    // the swaps with i - 1 and i + 1 inside the list.
    for (size_t i = 0; i < pn.satirlar.size(); ++i) {
      const auto& s = pn.satirlar[i];
      satirKutusu.cocukEkle(div(
          cls("not-paneli-satiri"),
          style(kit::Stil().ek("display", "flex").ek("gap", 6).ek("align-items", "center").ek("flex-wrap", "wrap")),
          div(style(kit::Stil().ek("flex", "1").ek("min-width", 140)),
              bilesen(kit::Input, kit::InputProps{.deger = s.ad,
                                                  .onDegisim = [panelle, i](const std::string& v) { panelle([&](Panel& x) { x.satirlar[i].ad = v; }); },
                                                  .placeholder = alerjen ? "ör. Fıstık" : "ör. Doğum günü",
                                                  .ad = "not-" + std::to_string(i)})),
          bilesen(kkit::KOnaySatir, kkit::KOnaySatirProps{.deger = s.aktif,
                                                          .onDegis = [panelle, i](bool v) { panelle([&](Panel& x) { x.satirlar[i].aktif = v; }); },
                                                          .etiket = "POS'ta görünsün"}),
          alerjen ? bos()
                  : bilesen(kkit::KOnaySatir, kkit::KOnaySatirProps{.deger = s.fiseYaz,
                                                                    .onDegis = [panelle, i](bool v) { panelle([&](Panel& x) { x.satirlar[i].fiseYaz = v; }); },
                                                                    .etiket = "Üretim ekranında göster"}),
          i > 0 ? bilesen(kit::Buton, kit::ButonProps{.etiket = "▲",
                                                      .onPress = [panelle, i] { panelle([&](Panel& x) { std::swap(x.satirlar[i], x.satirlar[i - 1]); }); },
                                                      .tur = kit::ButonTur::sessiz, .kucuk = true})
                : bos(),
          i + 1 < pn.satirlar.size()
              ? bilesen(kit::Buton, kit::ButonProps{.etiket = "▼",
                                                    .onPress = [panelle, i] { panelle([&](Panel& x) { std::swap(x.satirlar[i], x.satirlar[i + 1]); }); },
                                                    .tur = kit::ButonTur::sessiz, .kucuk = true})
              : bos(),
          bilesen(kit::Buton, kit::ButonProps{.etiket = "Sil",
                                              .onPress = [panelle, i] {
                                                panelle([&](Panel& x) {
                                                  // The id has to be noted before the erase, because
                                                  // afterwards index i is the following row or past
                                                  // the end. A row that was never saved has no id and
                                                  // simply disappears, as there is nothing stored to
                                                  // delete.
                                                  if (x.satirlar[i].id) x.kaldirilan.push_back(*x.satirlar[i].id);
                                                  x.satirlar.erase(x.satirlar.begin() + static_cast<long>(i));
                                                });
                                              },
                                              .tur = kit::ButonTur::sessiz, .kucuk = true})));
    }
    // Counts saved records alone: removing one saved row and two new blank ones announces a single
    // deletion.
    if (!pn.kaldirilan.empty())
      satirKutusu.cocukEkle(Ipucu(r, std::to_string(pn.kaldirilan.size()) +
                                         " kayıt Kaydet'e basınca silinecek. Geçmiş tabvelalardaki not metni etkilenmez — o metin "
                                         "tabvelaya yazıldığı anda kopyalanmıştır."));
    if (!pn.hata.empty()) satirKutusu.cocukEkle(Ipucu(r, pn.hata, true));
    satirKutusu.cocukEkle(bilesen(kit::Buton, kit::ButonProps{.etiket = "Ekle",
                                                              .onPress = [panelle] { panelle([](Panel& x) { x.satirlar.push_back({}); }); },
                                                              .tur = kit::ButonTur::ikincil, .kucuk = true}));
    // Sends the whole panel as one write: the rows in their order together with the removed ids,
    // turned into a plan by listePlani.
    auto kaydet = [=]() -> Soz<> {
      // Reads the live state and not the snapshot pn, so a second press is seen as busy even if it
      // reaches the handler of an older render.
      if (panel->mesgul) co_return;
      // The copy fixes what this save sends and which tip names its request id, even if the panel
      // state changes during the await.
      const Panel x = *panel;
      panelle([](Panel& y) { y.mesgul = true; y.hata.clear(); });
      try {
        // The request id is kept per kind, so a failed save of notes and a save of allergens do
        // not share one.
        auto s = dk::hazirNotlariYaz(istek.id("notlar/" + x.tip), isletme, x.tip,
                                     dk::listePlani(x.satirlar, x.kaldirilan, x.tip == "alerjen"));
        co_await s;
        // Renewed only after the write has succeeded. Renewing earlier would give a retry a new
        // id, and it could no longer be matched with the first attempt.
        istek.yenile("notlar/" + x.tip);
        // An empty tip closes the panel, and the reset also clears the rows, the removals and the
        // busy flag.
        panel.set(Panel{});
      } catch (...) {
        const std::string m = base::hataMetni(std::current_exception());
        // Rows and removals stay as they were, so the user can correct them or press Kaydet again;
        // clearing mesgul is what makes that press work.
        panelle([&](Panel& y) { y.mesgul = false; y.hata = m; });
      }
    };
    pencere = bilesen(kit::ModalSheet,
                      kit::ModalSheetProps{.baslik = alerjen ? "Alerjenleri yönet" : "Notları yönet",
                                           .alt = alerjen ? "Servis alerjen uyarıları. İşaretli olanlar POS'ta bu sırayla görünür."
                                                          : "POS'ta tabvelaya, koltuğa ya da servis sırasına uygulanan kısa notlar. "
                                                            "İşaretli olanlar bu sırayla görünür.",
                                           .genis = true,
                                           .onKapat = [panel] { panel.set(Panel{}); },
                                           .altAksiyon = bilesen(kit::Buton, kit::ButonProps{.etiket = "Kaydet", .onPress = kaydet,
                                                                                             .tamGenislik = true, .busy = pn.mesgul}),
                                           .cocuk = std::move(satirKutusu)});
  }

  // ---- the instruction import ----
  const Aktarim ak = *aktarim;
  if (ak.acik) {
    std::vector<dk::KayitliTalimat> kayitli;
    // An instruction without active options gets an empty list here, because the map's index
    // operator creates the missing entry.
    for (const auto& t : talimatlar.data) kayitli.push_back({metinOr(t, "id"), metinOr(t, "ad"), aktifSecenekler[metinOr(t, "id")]});
    // Recomputed on each render from the file and the stored instructions. The summary text and
    // the import handler use this same plan, so the summary describes what the button will write.
    const auto plan = dk::talimatAktarimPlani(ak.talimatlar, kayitli);
    auto sec = [aktar, aktarim](const Olay& o) -> Soz<> {
      if (o.dosyalar.empty()) co_return;
      // Taken by value because the event arrives by reference and the file is still needed after
      // the co_await.
      const auto dosya = o.dosyalar.front();
      // Done before reading: the new name marks this file as the current one, and emptying the
      // list disables the import button until the new rows are ready.
      aktar([&](Aktarim& x) {
        x.dosya = dosya.ad;
        x.talimatlar.clear();
        x.hata.clear();
      });
      // Reading can finish out of order. If a.csv is chosen and then b.csv, dosya holds "b.csv"
      // when a.csv completes, so the late result is dropped.
      const auto okuma = co_await kkit::dosyaSatirlariOku(dosya);
      // Only the newest file chosen is kept, and only while the sheet is open.
      if (!aktarim->acik || aktarim->dosya != dosya.ad) co_return;
      aktar([&](Aktarim& x) {
        x.dosya = dosya.ad;
        x.talimatlar.clear();
        x.hata.clear();
        // The causes are tested from the outside in: the file could not be read, it has no rows,
        // or its rows name no instruction. In each case talimatlar stays empty, so the import
        // cannot be started.
        if (okuma.hata) x.hata = *okuma.hata;
        else if (okuma.satirlar.empty()) x.hata = "Dosyada satır yok.";
        else {
          x.talimatlar = dk::talimatDosyasiniOku(okuma.satirlar);
          if (x.talimatlar.empty()) x.hata = "Talimat adı olan satır bulunamadı.";
        }
      });
    };
    // Writes the plan item by item, each call waiting for the one before. Nothing is undone on a
    // failure, so items already written stay, and the stable ids are what a second run relies on.
    auto iceAktar = [=]() -> Soz<> {
      if (aktarim->mesgul) co_return;
      aktar([](Aktarim& x) { x.mesgul = true; x.hata.clear(); });
      try {
        // Root for the ids of this import. It stays the same until yenile, so a repeated run
        // derives the same id for the same instruction name.
        const std::string kok = istek.id("aktar");
        for (const auto& k : plan.kalemler) {
          // An instruction that already exists lends its id; otherwise the id comes from the add
          // call. It must be known before the options are written, because they are attached to
          // it.
          std::string tid = k.mevcutId.value_or("");
          if (!k.mevcutId) {
            auto s = dk::addUretimTalimat(base::uuidTuret(kok, "talimat/" + k.ad), isletme, k.ad, k.tip, false);
            tid = co_await s;
          }
          // An instruction whose options are all present already needs no call.
          if (!k.yeniSecenekler.empty()) {
            // Derived from the instruction's id, so the option batches of different instructions
            // get different request ids under one root.
            auto s = dk::talimatSecenekleriEkle(base::uuidTuret(kok, "secenekler/" + tid), isletme, tid,
                                                k.yeniSecenekler, k.ilkSira);
            co_await s;
          }
        }
        // Reached only when the whole loop has succeeded. A failure halfway skips it and leaves
        // the root in place for the retry.
        istek.yenile("aktar");
        aktarim.set(Aktarim{});
      } catch (...) {
        const std::string m = base::hataMetni(std::current_exception());
        // Keeps the file name and the parsed rows, so the import can be pressed again without
        // choosing the file again. The fixed text stands in when the error carries none.
        aktar([&](Aktarim& x) { x.mesgul = false; x.hata = m.empty() ? "İçe aktarılamadı." : m; });
      }
    };
    // One list of extensions for the button and for the drop area, so both accept the same files.
    const std::string kabul = ".csv,.txt,.xlsx,.xls";
    Node govde = parca(
        Ipucu(r, "Talimat · Tip · Seçenek kolonlu .csv ya da .xlsx"),
        div(cls("talimat-birakma"),
            style(kit::Stil().ek("display", "flex").ek("flex-direction", "column").ek("align-items", "center").ek("gap", 8)
                      .ek("padding", 16).ek("border-radius", 12).ek("border", "2px dashed " + std::string(r.kenarGuclu))
                      .ek("color", r.metinSoluk)),
            span("Dosyanı buraya sürükle"),
            button(type("button"), cls("kit-buton"), onDosya(kabul, sec),
                   style(kit::Stil().ek("background", r.yuzey).ek("color", r.metin).ek("border", kit::kenarlik(r.kenar))
                             .ek("border-radius", 8).ek("min-height", 44).ek("padding", "0 14px").ek("font", "inherit")
                             .ek("cursor", "pointer")),
                   "dosya seç")),
        ak.dosya.empty() ? bos() : Ipucu(r, "Dosya: " + ak.dosya),
        ak.talimatlar.empty() ? bos() : strong(dk::aktarimOzeti(plan)),
        Ipucu(r, "Dosyada OLMAYAN talimat ve seçenekler silinmez; yalnız eksikler eklenir."),
        ak.hata.empty() ? bos() : Ipucu(r, ak.hata, true),
        bilesen(kit::Buton, kit::ButonProps{.etiket = "Örnek şablonu indir",
                                            .onPress = [] {
                                              // Shows the expected layout: one row per option,
                                              // with the instruction's name and type repeated.
                                              // These five data rows describe two instructions,
                                              // one with three options and one with two.
                                              csvIndir("uretim-talimati-sablon", {{"Talimat", "Tip", "Seçenek"},
                                                                                  {"Pişirme derecesi", "Tek seçim", "Az pişmiş"},
                                                                                  {"Pişirme derecesi", "Tek seçim", "Orta"},
                                                                                  {"Pişirme derecesi", "Tek seçim", "Çok pişmiş"},
                                                                                  {"Alerjenler", "Çoklu seçim", "Fıstık"},
                                                                                  {"Alerjenler", "Çoklu seçim", "Gluten"}});
                                            },
                                            .tur = kit::ButonTur::sessiz, .kucuk = true}));
    // A file dropped anywhere on the page while the sheet is open is read like a chosen one.
    pencere = div(cls("talimat-aktarimi"), attr("data-dosya-birak", ""), onDosya(kabul, sec).second, bilesen(kit::ModalSheet,
                      kit::ModalSheetProps{.baslik = "Dosyadan içe aktar",
                                           .onKapat = [aktarim] { aktarim.set(Aktarim{}); },
                                           .altAksiyon = bilesen(kit::Buton, kit::ButonProps{.etiket = "İçe aktar", .onPress = iceAktar,
                                                                                             .tamGenislik = true, .busy = ak.mesgul,
                                                                                             .disabled = ak.talimatlar.empty()}),
                                           .cocuk = std::move(govde)}));
  }

  // ---- the frame ----
  Node eylemler = parca();
  // Export and import deal with instructions alone, so their buttons are left off the other two
  // tabs.
  if (d.sekme == "talimat") {
    eylemler.cocukEkle(bilesen(kit::Buton, kit::ButonProps{.etiket = "Dışa aktar",
                                                           .onPress = [talimatlar, aktifSecenekler] {
                                                             std::vector<dk::DisaTalimat> l;
                                                             // Goes through all loaded instructions, not the
                                                             // search result or the page, and includes inactive
                                                             // ones. Their options are the active ones alone.
                                                             for (const auto& t : talimatlar.data) {
                                                               // Uses find because the captured map is const inside
                                                               // the handler and cannot create entries; an
                                                               // instruction without active options is exported
                                                               // with an empty list.
                                                               const auto it = aktifSecenekler.find(metinOr(t, "id"));
                                                               l.push_back({metinOr(t, "ad"), t.metin("tip").value_or("tek"),
                                                                            it == aktifSecenekler.end() ? std::vector<std::string>{} : it->second});
                                                             }
                                                             csvIndir("uretim-talimatlari", dk::talimatDisaAktarimi(l));
                                                           },
                                                           .tur = kit::ButonTur::ikincil}));
    // Starts from a fresh value, so a file or error from an earlier opening is not shown again.
    eylemler.cocukEkle(bilesen(kit::Buton, kit::ButonProps{.etiket = "İçe aktar",
                                                           .onPress = [aktarim] { aktarim.set(Aktarim{.acik = true}); },
                                                           .tur = kit::ButonTur::ikincil}));
  }
  eylemler.cocukEkle(bilesen(kit::Buton, kit::ButonProps{.etiket = "Ekle ▾",
                                                         .onPress = [durumla] { durumla([](Durum& x) { x.ekleMenu = !x.ekleMenu; }); }}));
  Node ekleMenu = !d.ekleMenu ? bos()
                              : div(cls("talimat-ekle-menu"), style(kit::Stil().ek("display", "flex").ek("gap", 8).ek("flex-wrap", "wrap")),
                                    bilesen(kit::Buton, kit::ButonProps{.etiket = "Not",
                                                                        .onPress = [durumla, paneliAc] {
                                                                          // Also switches the tab, so the list behind the
                                                                          // panel is of the kind being edited.
                                                                          durumla([](Durum& x) { x.ekleMenu = false; x.sekme = "not"; });
                                                                          paneliAc("not", true);
                                                                        },
                                                                        .tur = kit::ButonTur::ikincil, .kucuk = true}),
                                    bilesen(kit::Buton, kit::ButonProps{.etiket = "Alerjen",
                                                                        .onPress = [durumla, paneliAc] {
                                                                          durumla([](Durum& x) { x.ekleMenu = false; x.sekme = "alerjen"; });
                                                                          paneliAc("alerjen", true);
                                                                        },
                                                                        .tur = kit::ButonTur::ikincil, .kucuk = true}),
                                    bilesen(kit::Buton, kit::ButonProps{.etiket = "Üretim talimatı",
                                                                        .onPress = [nav] { nav->push("/ayarlar/uretim-talimati/yeni"); },
                                                                        .tur = kit::ButonTur::ikincil, .kucuk = true}));
  const std::string ipucu = d.sekme == "talimat" ? "Talimat ara…" : d.sekme == "alerjen" ? "Alerjen ara…" : "Not ara…";
  // Typing in the search box returns to the first page, because a shorter result may not reach the
  // page the user was on.
  Node govde = parca(
      Ipucu(r, "Üretim talimatları, bir ürünün hazırlanışıyla ilgili bilgiyi mutfağa iletir."), std::move(ekleMenu),
      bilesen(kit::Input, kit::InputProps{.deger = d.arama,
                                          .onDegisim = [durumla](const std::string& v) { durumla([&](Durum& x) { x.arama = v; x.sayfa = 0; }); },
                                          .placeholder = ipucu,
                                          .ad = "arama"}),
      std::move(liste), std::move(sayfalar));
  // Changing tab clears the search and the page number, which belonged to the previous list, but
  // keeps the page size. The window is passed beside the body, so it is independent of the list's
  // content.
  return bilesen(EditorCercevesi,
                 EditorCercevesiProps{.ekran = "uretim-talimatlari",
                                      .baslik = "Üretim Talimatları",
                                      .eylemler = std::move(eylemler),
                                      .sekmeler = {{"not", "Notlar"}, {"alerjen", "Alerjenler"}, {"talimat", "Üretim Talimatları"}},
                                      .sekme = d.sekme,
                                      .onSekme = [durumla](const std::string& s) { durumla([&](Durum& x) { x.sekme = s; x.sayfa = 0; x.arama.clear(); }); },
                                      .govde = std::move(govde),
                                      .pencere = std::move(pencere)});
}

}  // namespace
}  // namespace tabvela::screens::katalog

// Ties the route to the screen function, which has no other caller in this file.
TABVELA_EKRAN("ayarlar/uretim-talimatlari", tabvela::screens::katalog::UretimTalimatlariEkrani);
