/*
 * Shows the category and tag rows of a record and lets them be edited in a modal sheet.
 * IstatistikBolumu joins stored links with categories and tags into rows, lists them as text and,
 * while its open flag is set, mounts IstatistikSheet over the product's own rows. The sheet edits
 * its own copy of those rows, so nothing reaches the store until its save coroutine passes them to
 * onKaydet; success then calls onKapat, while a throw leaves the sheet open with the message.
 * IstatistikKutusu is the read-only badge summary and leaves editing to its onYonet callback.
 */
#include "app/screens/katalog/istatistik_sheet.h"

#include <algorithm>

#include "app/base/hata_kuyusu.h"
#include "app/base/metin.h"
#include "app/data/katalog/okumalar.h"
#include "app/ui/eleman.h"
#include "app/ui/kit/alan.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/modal_sheet.h"
#include "app/ui/kit/rozet.h"
#include "app/ui/kit/stil.h"
#include "app/ui/tema/tema.h"

namespace tabvela::screens::katalog {

using namespace ui;
namespace dk = data::katalog;

namespace {

// Upper limit of tag chips under one row. With nine tags in a category the first six in the order
// of pr.degerler are offered; the others can still be typed.
constexpr std::size_t ONERILEN_ETIKET = 6;

// The sheet's working copy. satirlar may hold blank or duplicate rows while the user types; those
// are sorted out at save time, not while editing.
struct SheetDurumu {
  std::vector<dk::IstatistikSatiri> satirlar;
  std::string hata;
  bool mesgul = false;
  bool operator==(const SheetDurumu&) const = default;
};

// Rows carry the category as typed text, not as an id, so the stored record is looked up by name
// and the first match wins. The result points into l and is valid only as long as l is.
const data::Satir* kategoriBul(const data::Satirlar& l, const std::string& ad) {
  // A blank name ends here, so a row without a category is not compared with records whose own
  // "ad" is missing and read as "".
  if (base::kirp(ad).empty()) return nullptr;
  for (const auto& k : l)
    if (base::trAdEsit(k.metin("ad").value_or(""), ad)) return &k;
  return nullptr;
}

Node Sutun(int bosluk, Node cocuk) {
  return div(style(kit::Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", bosluk)), std::move(cocuk));
}
// The wrap lets chips and the two inputs, each with a 160px basis, move to a new line on a narrow
// screen instead of overflowing.
Node Yatay(Node cocuk) {
  return div(style(kit::Stil().ek("display", "flex").ek("gap", 8).ek("flex-wrap", "wrap").ek("align-items", "center")),
             std::move(cocuk));
}

}  // namespace

// Each render draws the rows from one snapshot of the state and rebuilds the handlers with the row
// positions of that render. Edits go through satirla, saving through kaydet.
Node IstatistikSheet(Ctx& c, const IstatistikSheetProps& pr) {
  const auto& r = tema::useRenkler(c);
  auto durum = c.useState<SheetDurumu>([&] {
    SheetDurumu d{.satirlar = pr.satirlar};
    // An empty list opens with one blank row to type into. If it stays blank, kaydet drops it
    // again and an empty list is stored.
    if (d.satirlar.empty()) d.satirlar.push_back({});
    return d;
  });
  const SheetDurumu d = *durum;
  // Common path for row edits. degis gets the rows of the state that guncelle hands in, not the
  // render's copy d, and a shown error is cleared because it described the rows before the edit.
  auto satirla = [durum](auto degis) {
    durum.guncelle([&](SheetDurumu x) {
      degis(x.satirlar);
      x.hata.clear();
      return x;
    });
  };
  // Holds row positions, which the loop below compares with i. kaydet refuses on the same
  // function, so the rows marked red and the refusal follow one rule.
  const auto tekrar = dk::tekrarlananKategoriler(d.satirlar);

  Node satirlar = parca();
  for (std::size_t i = 0; i < d.satirlar.size(); ++i) {
    const auto& s = d.satirlar[i];
    const bool ikinci = std::find(tekrar.begin(), tekrar.end(), i) != tekrar.end();
    Node oneriler = parca();
    // Suggestions need a category that is already known, because tags are matched by its id. A
    // repeated row gets none, as it has to be changed or removed first.
    if (const data::Satir* k = kategoriBul(pr.kategoriler, s.kategori); k && !ikinci) {
      std::size_t n = 0;
      for (const auto& e : pr.degerler) {
        // Skips tags of other categories and, once six chips are out, the rest of the list.
        if (e.metin("kategori_id") != k->metin("id") || n == ONERILEN_ETIKET) continue;
        ++n;
        // Copied per chip because the press handler runs after this loop has ended; it captures
        // the name and the row position by value.
        const std::string ad = e.metin("ad").value_or("");
        oneriler.cocukEkle(bilesen(kit::Cip, kit::CipProps{.etiket = ad, .aktif = base::trAdEsit(ad, s.etiket),
                                                           .onPress = [satirla, i, ad] { satirla([&](auto& l) { l[i].etiket = ad; }); }}));
      }
    }
    // i is both the position the handlers edit and the source of the accessible labels: position 0
    // reads "Kategori 1". Deleting row 1 of three moves the old row 2 to position 1, which the
    // next render's handlers then use.
    satirlar.cocukEkle(Sutun(
        4, parca(Yatay(parca(div(style(kit::Stil().ek("flex", "1 1 160px")),
                                 bilesen(kit::Input, kit::InputProps{.deger = s.kategori,
                                                                     .onDegisim = [satirla, i](const std::string& v) { satirla([&](auto& l) { l[i].kategori = v; }); },
                                                                     .placeholder = "Kategori",
                                                                     .erisimEtiketi = "Kategori " + std::to_string(i + 1),
                                                                     .hataliCerceve = ikinci})),
                             div(style(kit::Stil().ek("flex", "1 1 160px")),
                                 bilesen(kit::Input, kit::InputProps{.deger = s.etiket,
                                                                     .onDegisim = [satirla, i](const std::string& v) { satirla([&](auto& l) { l[i].etiket = v; }); },
                                                                     .placeholder = "Etiket (opsiyonel)",
                                                                     .erisimEtiketi = "Etiket " + std::to_string(i + 1)})),
                             bilesen(kit::Buton, kit::ButonProps{.etiket = "Sil",
                                                                 .onPress = [satirla, i] { satirla([&](auto& l) { l.erase(l.begin() + static_cast<long>(i)); }); },
                                                                 .tur = kit::ButonTur::sessiz,
                                                                 .kucuk = true}))),
                 ikinci ? p(style(kit::Stil().ek("margin", 0).ek("font-size", 13).ek("color", r.kirmiziYazi)),
                             "Bu kategori zaten yukarıda var — bir eksende tek etiket.")
                        : bos(),
                 Yatay(std::move(oneriler)))));
  }

  Node eksenler = parca();
  // One chip per known category, a shortcut for typing its name into a row.
  for (const auto& k : pr.kategoriler) {
    const std::string ad = k.metin("ad").value_or("");
    eksenler.cocukEkle(bilesen(kit::Cip, kit::CipProps{.etiket = ad, .onPress = [satirla, ad] {
                                                         satirla([&](auto& l) {
                                                           // The first row with a blank category is filled and
                                                           // keeps its tag; without one a row is appended. With
                                                           // rows "Kanal" and "", pressing "Servis" fills the
                                                           // second; pressing another chip then adds a third. A
                                                           // category already listed is not filtered out here
                                                           // but marked by the duplicate check.
                                                           auto bos = std::find_if(l.begin(), l.end(), [](const dk::IstatistikSatiri& x) {
                                                             return base::kirp(x.kategori).empty();
                                                           });
                                                           if (bos != l.end()) bos->kategori = ad;
                                                           else l.push_back({ad, ""});
                                                         });
                                                       }}));
  }

  // The callbacks are copied out of pr because the save can still be waiting after the render that
  // received pr has finished.
  auto kaydet = [durum, onKaydet = pr.onKaydet, onKapat = pr.onKapat]() -> Soz<> {
    const SheetDurumu x = *durum;
    // A second press while a save is running ends here, so the same rows are not stored twice in
    // parallel.
    if (x.mesgul) co_return;
    // Checked before mesgul is set and before onKaydet runs, so a refusal writes nothing and
    // leaves the button usable.
    if (!dk::tekrarlananKategoriler(x.satirlar).empty()) {
      durum.guncelle([](SheetDurumu y) {
        y.hata = "Aynı kategori iki satırda olamaz — bir eksende tek etiket seçilir.";
        return y;
      });
      co_return;
    }
    // Rows without a category are left out, together with a tag typed into them: {"Kanal",
    // "Paket"} and {"", "Salon"} store just the first. A category without a tag is kept.
    std::vector<dk::IstatistikSatiri> dolu;
    for (const auto& s : x.satirlar)
      if (!base::kirp(s.kategori).empty()) dolu.push_back(s);
    // Set before the first co_await, so a press made during the wait already finds mesgul true.
    durum.guncelle([](SheetDurumu y) {
      y.mesgul = true;
      y.hata.clear();
      return y;
    });
    try {
      auto s = onKaydet(std::move(dolu));
      co_await s;
      // Runs after the awaited store has finished; closing earlier would leave no sheet to show an
      // error in.
      onKapat();
    } catch (...) {
      const std::string m = base::hataMetni(std::current_exception());
      // Releases the button and shows the message. The typed rows stay as they were, so the user
      // can correct them and save again.
      durum.guncelle([&](SheetDurumu y) {
        y.mesgul = false;
        y.hata = m;
        return y;
      });
    }
  };

  return bilesen(
      kit::ModalSheet,
      kit::ModalSheetProps{
          .baslik = "İstatistik kategorileri",
          .alt = "Rapor kırılım eksenleri: her kategoride tek etiket. Satış tutarlarını etkilemez.",
          .onKapat = pr.onKapat,
          .altAksiyon = bilesen(kit::Buton, kit::ButonProps{.etiket = "Kaydet", .onPress = kaydet, .tamGenislik = true, .busy = d.mesgul}),
          .cocuk = div(attr("data-sheet", "istatistik"),
                       Sutun(12, parca(Sutun(10, std::move(satirlar)),
                                       div(bilesen(kit::Buton, kit::ButonProps{.etiket = "Satır ekle",
                                                                               .onPress = [satirla] { satirla([](auto& l) { l.push_back({}); }); },
                                                                               .tur = kit::ButonTur::ikincil,
                                                                               .kucuk = true})),
                                       pr.kategoriler.empty()
                                           ? bos()
                                           : Sutun(6, parca(strong(style(kit::Stil().ek("font-size", 13).ek("color", r.metinSoluk)), "Kurulu eksenler"),
                                                            Yatay(std::move(eksenler)))),
                                       d.hata.empty() ? bos()
                                                      : p(attr("role", "alert"),
                                                           style(kit::Stil().ek("margin", 0).ek("color", r.kirmiziYazi)), d.hata))))});
}

Node IstatistikKutusu(Ctx& c, const IstatistikKutusuProps& pr) {
  const auto& r = tema::useRenkler(c);
  // Badges and count both use this result rather than pr.grup, so the number in the summary
  // matches the "(grup)" badges drawn.
  const auto gruptan = dk::gruptanGelenler(pr.grup, pr.urun);
  Node rozetler = parca();
  for (const auto& s : gruptan)
    rozetler.cocukEkle(bilesen(kit::Rozet, kit::RozetProps{.metin = dk::istatistikEtiketi(s) + " (grup)", .cerceve = true}));
  for (const auto& s : pr.urun)
    rozetler.cocukEkle(bilesen(kit::Rozet, kit::RozetProps{.metin = dk::istatistikEtiketi(s), .ton = kit::RozetTon::mavi}));
  // With two inherited rows and one own row this gives "Gruptan 2 · ürüne özel 1"; the other
  // wording needs both lists to be empty.
  const std::string ozet = gruptan.empty() && pr.urun.empty()
                               ? std::string("Kategori bağlı değil")
                               : "Gruptan " + std::to_string(gruptan.size()) + " · ürüne özel " + std::to_string(pr.urun.size());
  return div(attr("data-kutu", "istatistik"), style(kit::Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 8)),
             p(style(kit::Stil().ek("margin", 0).ek("font-size", 13).ek("color", r.metinSoluk)), ozet), Yatay(std::move(rozetler)),
             div(bilesen(kit::Buton, kit::ButonProps{.etiket = "Kategorileri yönet", .onPress = pr.onYonet, .tur = kit::ButonTur::ikincil,
                                                     .kucuk = true})));
}

// Rows are derived from the live reads on each render instead of being kept in state, so newly
// read links show up in the lines without further steps.
Node IstatistikBolumu(Ctx& c, const IstatistikBolumuProps& pr) {
  const auto& r = tema::useRenkler(c);
  const auto urunBaglari = dk::useUrunIstatistik(c);
  const auto grupBaglari = dk::useGrupIstatistik(c);
  const auto kategoriler = dk::useIstatistikKategorileri(c);
  const auto degerler = dk::useIstatistikDegerleri(c);
  auto acik = c.useState(false);

  // Picks the links whose product_id is this record, then turns them into rows with the category
  // and tag lists. The next line does the same for the group through grup_id.
  const auto urun = dk::istatistikSatirlari(dk::hedefinBaglari(urunBaglari.data, "product_id", pr.urunId), kategoriler.data, degerler.data);
  const auto grup = dk::istatistikSatirlari(dk::hedefinBaglari(grupBaglari.data, "grup_id", pr.grupId), kategoriler.data, degerler.data);
  const auto metinler = dk::istatistikMetinleri(grup, urun);
  const auto satirStili = kit::Stil().ek("margin", 0).ek("font-size", 14).ek("color", r.metin).ek("overflow-wrap", "anywhere");
  Node liste = parca();
  if (metinler.empty()) liste.cocukEkle(p(style(kit::Stil().ek("margin", 0).ek("font-size", 14).ek("color", r.metinSoluk)), "İstatistik grubu atanmadı."));
  for (const auto& m : metinler) liste.cocukEkle(p(style(satirStili), m));

  Node sheet = bos();
  // The sheet is in the tree only while acik is true and the record has an id to attach links to.
  // It receives the product's own rows, not the group's, so saving does not copy inherited tags
  // onto the product.
  if (*acik && !pr.urunId.empty())
    sheet = bilesen(IstatistikSheet,
                    IstatistikSheetProps{.satirlar = urun,
                                         .kategoriler = kategoriler.data,
                                         .degerler = degerler.data,
                                         .onKaydet = [isletme = pr.isletme, id = pr.urunId](std::vector<dk::IstatistikSatiri> l) {
                                           // The target is the pair of kind "urun" and the record
                                           // id, both captured by value because the save runs
                                           // after this render.
                                           return dk::kaydetIstatistikBaglari(isletme, {"urun", id}, std::move(l));
                                         },
                                         .onKapat = [acik] { acik.set(false); }});
  return div(attr("data-kutu", "istatistik"), style(kit::Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 8)),
             std::move(liste),
             pr.urunId.empty() ? bos()
                               : div(bilesen(kit::Buton, kit::ButonProps{.etiket = "İstatistik kategorisi ata",
                                                                         .onPress = [acik] { acik.set(true); },
                                                                         .tur = kit::ButonTur::ikincil,
                                                                         .kucuk = true})),
             std::move(sheet));
}

}  // namespace tabvela::screens::katalog
