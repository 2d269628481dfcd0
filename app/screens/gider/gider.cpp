// "/gider": the business's expenses of a window, filtered by payment kind and
// group, sorted by any column, with the group breakdown, the cash part and
// the CSV; a deleted expense can be taken back for a few seconds.
#include <map>
#include <set>

#include "app/base/para.h"
#include "app/base/tarih.h"
#include "app/data/kanca/isletme.h"
#include "app/data/kasa/gider_yazmalari.h"
#include "app/data/kasa/okumalar.h"
#include "app/data/personel/kullanici_kancalari.h"
#include "app/data/yetki/yetki_kancalari.h"
#include "app/screens/baslangic/oturum.h"
#include "app/screens/cerceve/app_shell.h"
#include "app/screens/gider/gider_listesi.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/eleman.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/durumlar.h"
#include "app/ui/kit/geri_al.h"
#include "app/ui/kit/modal_sheet.h"
#include "app/ui/kit/rozet.h"
#include "app/ui/kit/sayfa_basligi.h"
#include "app/ui/kit/stil.h"
#include "app/ui/kkit/csv_indir.h"
#include "app/ui/onay.h"
#include "app/ui/secici/aralik.h"
#include "app/ui/secici/secici.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::screens::gider {
namespace {

using namespace ui;
using kit::Stil;
namespace kasa = data::kasa;

// Amounts are whole kuruş in int64_t, so sums and differences on this screen stay exact and only
// the text is in lira.
std::string tl(int64_t k) { return base::formatKurus(k); }
std::string soluk() { return Stil().ek("color", "var(--t-metinAcik)").ek("font-size", 13); }

// Draws the shares in the order given and computes nothing itself: pay.yuzde is the printed
// percentage, while pay.cubuk alone sets the bar's width. Both the narrow layout and the wide
// layout's sheet use it.
Node Kirilim(const std::vector<GrupPayi>& paylar) {
  Node n = div(cls("gider-kirilim"), style(Stil().ek("display", "grid").ek("gap", 8)));
  for (const auto& pay : paylar) {
    Node cubuk = div(style(Stil().ek("height", 8).ek("border-radius", 4).ek("background", "var(--t-aksan)")
                               .ek("width", std::to_string(pay.cubuk) + "%")));
    Node satir = div(style(Stil().ek("display", "grid").ek("gap", 4)),
                     div(style(Stil().ek("display", "flex").ek("justify-content", "space-between").ek("gap", 8)),
                         span(style(Stil().ek("font-weight", "600").ek("min-width", 0).ek("overflow-wrap", "anywhere")), pay.ad),
                         span(base::formatKurus(pay.tutar, {.kurussuz = true}) + " · %" + std::to_string(pay.yuzde))),
                     div(style(Stil().ek("height", 8).ek("border-radius", 4).ek("background", "var(--t-yuzey2)")),
                         std::move(cubuk)));
    n.cocukEkle(std::move(satir).anahtar(pay.ad));
  }
  return n;
}

// g is a copy of the row as it was when opened, so the sheet does not change or vanish when the
// list behind it reloads.
struct DetayProps {
  GiderSatiri g;
  std::string kullanici;
  kit::Eylem onKapat, onSil, onDuzenle;
};
// Keeps no state and writes nothing. Its buttons only run the callbacks from GiderEkrani, which
// also decide when the sheet closes.
Node GiderDetay(Ctx&, const DetayProps& p) {
  const auto satir = [](const std::string& etiket, const std::string& deger) {
    return div(style(Stil().ek("display", "flex").ek("justify-content", "space-between").ek("gap", 12).ek("padding", "6px 0")
                         .ek("border-bottom", "1px solid var(--t-kenar)")),
               span(style(soluk()), etiket), span(style(Stil().ek("text-align", "right").ek("overflow-wrap", "anywhere")), deger));
  };
  return bilesen(
      kit::ModalSheet,
      kit::ModalSheetProps{
          .baslik = giderAdi(p.g),
          .onKapat = p.onKapat,
          .altAksiyon = div(style(Stil().ek("display", "flex").ek("gap", 8)),
                            bilesen(kit::Buton, kit::ButonProps{.etiket = "Sil", .onPress = p.onSil, .tur = kit::ButonTur::tehlike,
                                                                .tamGenislik = true}),
                            bilesen(kit::Buton, kit::ButonProps{.etiket = "Düzenle", .onPress = p.onDuzenle, .tamGenislik = true})),
          .cocuk = div(cls("gider-detay"), div(style(Stil().ek("font-size", 24).ek("font-weight", "700")), tl(p.g.tutar)),
                       satir("Grup", grupAdi(p.g)),
                       satir("Ödeme", odemeAdi(p.g.odemeTipi) + (nakitMi(p.g.odemeTipi) ? " (kasadan)" : "")),
                       satir("Gider tarihi", base::tarihSaatTam(p.g.giderAt)), satir("Eklenme", base::tarihSaatTam(p.g.createdAt)),
                       satir("Giren kullanıcı", p.kullanici), satir("Açıklama", p.g.aciklama.value_or("—")))});
}

// Runs in one pass: hooks, permission check, filtering and sorting, then the page from top to
// bottom. The hooks all stand before the first return, so they run in the same order on each
// render whatever the permissions say; a new hook belongs up there as well.
Node GiderEkrani(Ctx& c) {
  const std::string isletme = data::useIsletmeId(c);
  const auto personel = baslangic::useAktifPersonel(c).personelUserId;
  const auto izin = data::yetki::usePermissions(c, personel);
  const int genislik = cerceve::useIcerikGenislik(c);
  auto& navR = useYonlendirici(c);
  // The handlers run long after this render has returned, so they copy this pointer instead of
  // referring to a local variable.
  auto* nav = &navR;
  const auto aralik = secici::useAralikSecimi(c);
  // The window is applied by the read itself; payment kind and group are filtered below, on the
  // rows it returned.
  const auto okuma = kasa::useExpenses(c, aralik.aralik.startUtc, aralik.aralik.endUtc);
  const auto gruplar = kasa::useGiderGruplari(c);
  // Stays false while the permissions are loading, so nothing is granted before they are known.
  const bool yetkili = izin.hazir && izin.can("gider_yonet");
  // Passes the business id only once the permission is there; until then the staff hook is still
  // called, to keep the hook order, but with an empty id.
  const auto uyeler = data::personel::useStaff(c, yetkili ? isletme : "");
  // Here and in grup the empty text means "no filter", which is why both can be cleared by setting
  // "".
  auto odeme = c.useState(std::string());
  auto grup = c.useState(std::string());
  auto siralama = c.useState(Siralama{});
  auto secili = c.useState(std::optional<GiderSatiri>());
  auto kirilimAcik = c.useState(false);
  const auto geriAl = kit::useGeriAl(c, 6000);

  // Has to come before the refusal: yetkili is also false while loading, and a permitted user
  // would briefly see the "no permission" page.
  if (!izin.hazir) return bilesen(kit::Yukleniyor);
  if (!yetkili) return bilesen(kit::YetkiYok, kit::YetkiYokProps{.mesaj = "Gider ekranını görme yetkiniz yok."});

  // Rows carry a user id, not a name. This map serves the sort, the CSV, the user column and the
  // detail sheet, so they all show the same name; it is empty until the staff list arrives.
  std::map<std::string, std::string> adlar;
  for (const auto& u : uyeler.data) adlar[u.userId] = u.ad;
  std::vector<GiderSatiri> satirlar;
  for (const auto& r : okuma.data) {
    auto g = giderSatiri(r);
    // A row without a payment kind counts as "", so it is listed when no filter is set and dropped
    // as soon as one is chosen. The group test below works the same way.
    if (!odeme->empty() && g.odemeTipi.value_or("") != *odeme) continue;
    if (!grup->empty() && g.grupId.value_or("") != *grup) continue;
    satirlar.push_back(std::move(g));
  }
  // From here on satirlar is filtered and in display order. The totals, breakdown, CSV and list
  // are all made from it, so they describe the same rows; filtering later than this would make
  // them disagree.
  sirala(satirlar, *siralama, adlar);
  const auto t = toplamlar(satirlar);
  const bool cokGun = base::cokGunlu(aralik.aralik);
  // A width of 0 counts as wide, here and for the optional columns below. Otherwise 700 is the
  // border between the table and the stacked rows.
  const bool genis = genislik == 0 || genislik >= 700;
  // Counts the filters in use, 0 to 2. It is printed in the summary and also serves as the yes/no
  // for the clear buttons and the empty texts.
  const int filtre = (odeme->empty() ? 0 : 1) + (grup->empty() ? 0 : 1);

  // Confirm, delete, then offer the undo. g is taken by value so the coroutine has its own copy
  // across the waits, even if the row has left the list by then.
  const auto sil = [isletme, personel, geriAl](GiderSatiri g) -> Soz<> {
    auto soz = onayla("Gideri sil", giderAdi(g) + " — " + tl(g.tutar) + " gideri silinsin mi?", "Sil");
    // A declined question ends here, before anything is written.
    if (!co_await soz) co_return;
    try {
      auto s = kasa::deleteExpense(g.id, isletme, personel, g.tutar);
      co_await s;
      // Reached only when the delete has succeeded; a failed one jumps to the message below and
      // offers no undo. The restore gets its own copies of the ids and the amount, since it may
      // run after this coroutine has finished.
      geriAl.goster("Gider silindi (" + tl(g.tutar) + ")", [isletme, personel, g]() -> Soz<> {
        auto r = kasa::restoreExpense(g.id, isletme, personel, g.tutar);
        co_await r;
      });
    } catch (const std::exception& e) {
      uyar("Gider silinemedi", e.what());
    }
  };

  // Heading and filters.
  std::vector<secici::SeciciSecenek> odemeler, grupSecenekleri;
  for (const auto& o : ODEME_TIPLERI) odemeler.push_back({std::string(o.id), std::string(o.ad), ""});
  for (const auto& g : gruplar.data) grupSecenekleri.push_back({g.metin("id").value_or(""), g.metin("ad").value_or(""), ""});
  const std::string dosya = "giderler-" + base::dosyaAdi(aralik.aralik.etiket);
  // Built on each render and copied into the button's handler, so the download holds the rows,
  // filters and order that are on screen at the click.
  const auto csv = giderCsv(satirlar, adlar);
  Node sag = div(style(Stil().ek("display", "flex").ek("flex-wrap", "wrap").ek("gap", 8)));
  if (!satirlar.empty())
    sag.cocukEkle(bilesen(kit::Buton, kit::ButonProps{.etiket = "↓ İndir", .onPress = [dosya, csv] { csvIndir(dosya, csv); },
                                                      .tur = kit::ButonTur::ikincil, .kucuk = true}));
  // On a narrow screen the same destination is a chip among the filters instead, so exactly one of
  // the two is shown.
  if (genis)
    sag.cocukEkle(bilesen(kit::Buton, kit::ButonProps{.etiket = "Gider Tipleri",
                                                      .onPress = [nav] { nav->push("/ayarlar/gider-tipleri"); },
                                                      .tur = kit::ButonTur::ikincil, .kucuk = true}));
  sag.cocukEkle(bilesen(kit::Buton, kit::ButonProps{.etiket = "+ Gider ekle", .onPress = [nav] { nav->push("/gider/yeni"); },
                                                    .kucuk = true}));
  Node govde = div(cls("gider"), attr("data-ekran", "gider"),
                   style(Stil().ek("display", "grid").ek("gap", 14).ek("padding", 16).ek("max-width", 1400)
                             .ek("color", "var(--t-metin)").ek("min-width", 0)),
                   bilesen(kit::SayfaBasligi, kit::SayfaBasligiProps{.baslik = "Giderler",
                                                                     .alt = "İşletme harcamaları; nakit olanlar kasadan da düşer.",
                                                                     .ikon = "GiderIkon",
                                                                     .sag = std::move(sag)}));
  Node filtreler = div(cls("gider-filtreler"), style(Stil().ek("display", "flex").ek("flex-wrap", "wrap").ek("gap", 8)
                                                         .ek("align-items", "center")),
                       bilesen(secici::AralikSecici, secici::AralikSeciciProps{.kontrol = aralik, .pil = true}),
                       bilesen(secici::Secici, secici::SeciciProps{.secenekler = odemeler, .secili = *odeme,
                                                                   .onSec = [odeme](const std::string& s) { odeme.set(s); },
                                                                   .placeholder = "Tüm ödeme tipleri",
                                                                   .baslik = "Ödeme tipi", .pil = true}),
                       bilesen(secici::Secici, secici::SeciciProps{.secenekler = grupSecenekleri, .secili = *grup,
                                                                   .onSec = [grup](const std::string& s) { grup.set(s); },
                                                                   .placeholder = "Tüm gruplar",
                                                                   .baslik = "Gider grubu", .pil = true}));
  // Shared by the button beside the filters and the one in the empty list. It leaves the date
  // window alone.
  const auto temizle = [odeme, grup] {
    odeme.set("");
    grup.set("");
  };
  if (filtre)
    filtreler.cocukEkle(bilesen(kit::Buton, kit::ButonProps{.etiket = "Temizle", .onPress = temizle,
                                                            .tur = kit::ButonTur::sessiz, .kucuk = true}));
  if (!genis)
    filtreler.cocukEkle(bilesen(kit::Cip, kit::CipProps{.etiket = "⚙︎ Tipler",
                                                        .onPress = [nav] { nav->push("/ayarlar/gider-tipleri"); }}));
  govde.cocukEkle(std::move(filtreler));

  // Summary.
  const std::string tarihler = cokGun ? base::trTarihYaz(base::gunAnahtari(*base::utcMetinDate(aralik.aralik.startUtc))) + " – " +
                                            base::trTarihYaz(base::gunAnahtari(*base::utcMetinDate(aralik.aralik.endUtc) - 1))
                                      : base::trTarihYaz(base::gunAnahtari(*base::utcMetinDate(aralik.aralik.startUtc)));
  // The count and the total are those of the filtered rows, and the number of filters is printed
  // beside them so a smaller sum explains itself.
  Node ozet = div(cls("gider-ozet"), style(Stil().ek("display", "flex").ek("flex-wrap", "wrap").ek("gap", 12)
                                                .ek("align-items", "baseline").ek("justify-content", "space-between")),
                  span(style(soluk()), aralik.aralik.etiket + " · " + tarihler +
                                           (filtre ? " · " + std::to_string(filtre) + " filtre" : "") + " · " +
                                           std::to_string(satirlar.size()) + " kalem"),
                  span(cls("gider-toplam"), style(Stil().ek("font-size", 22).ek("font-weight", "700")), tl(t.toplam)));
  govde.cocukEkle(std::move(ozet));
  // Non-cash is what remains after cash, so the two parts add up to the total to the kuruş: of
  // 500,00 with 200,00 in cash, 300,00 is shown as not from the till.
  if (t.toplam > 0)
    govde.cocukEkle(div(style(Stil().ek("display", "flex").ek("flex-wrap", "wrap").ek("gap", 16)),
                        span(style(soluk()), tl(t.nakit) + " nakit · kasadan çıktı"),
                        span(style(soluk()), tl(t.toplam - t.nakit) + " nakit dışı · kasadan çıkmaz")));
  const auto paylar = grupKirilimi(satirlar);
  // The breakdown is for windows of several days. A wide screen gets a button that opens it in a
  // sheet; a narrow one shows it in place.
  if (cokGun && !paylar.empty()) {
    if (genis)
      govde.cocukEkle(div(bilesen(kit::Buton, kit::ButonProps{.etiket = "Neye harcandı",
                                                              .onPress = [kirilimAcik] { kirilimAcik.set(true); },
                                                              .tur = kit::ButonTur::ikincil, .kucuk = true})));
    else
      govde.cocukEkle(div(cls("gider-kirilim-kutu"), style(Stil().ek("display", "grid").ek("gap", 8)),
                          div(style(Stil().ek("font-weight", "700")), aralik.aralik.etiket + " · neye harcandı"), Kirilim(paylar)));
  }

  // Rows.
  const bool eklenme = genislik == 0 || genislik >= 1100, kullanici = genislik == 0 || genislik >= 850;
  // The lambda itself borrows from this render, but the click handler copies siralama and k, since
  // it runs later. A click works out the next sorting from the current one and the clicked column,
  // and the sign after the title shows the result.
  const auto baslik = [&](const char* ad, Kolon k, const char* esnek, bool sayi = false) {
    return button(type("button"), cls("gider-sira"), attr("data-kolon", ad),
                  style(Stil().ek("flex", esnek).ek("min-width", 0).ek("background", "none").ek("border", 0).ek("padding", 0)
                            .ek("font", "inherit").ek("font-weight", "700").ek("color", "var(--t-metin)").ek("cursor", "pointer")
                            .ek("text-align", sayi ? "right" : "left")),
                  onClick([siralama, k] { siralama.set(siralamaDegistir(*siralama, k)); }),
                  std::string(ad) + " " + std::string(siraIsareti(*siralama, k)));
  };
  // Each row is its own flex box, not part of a table, so columns line up only because a cell and
  // its heading use the same flex text.
  const auto hucre = [](std::string m, const char* esnek, bool sayi = false) {
    return div(style(Stil().ek("flex", esnek).ek("min-width", 0).ek("overflow-wrap", "anywhere").ek("text-align", sayi ? "right" : "left")),
               std::move(m));
  };
  // true gives the tinted look without a top line, used for the heading and for the totals row;
  // false gives a normal row with a line above it.
  const auto satirKutusu = [](bool baslikMi) {
    return div(style(Stil().ek("display", "flex").ek("gap", 10).ek("align-items", "center").ek("padding", "10px 12px")
                         .ek("background", baslikMi ? "var(--t-yuzey2)" : "var(--t-yuzey)")
                         .ek("border-top", baslikMi ? "0" : "1px solid var(--t-kenar)")));
  };
  Node liste = div(cls("gider-liste"), style(Stil().ek("border", "1px solid var(--t-kenar)").ek("border-radius", 10)
                                                .ek("overflow", "hidden")));
  if (satirlar.empty()) {
    const std::string bos = filtre ? "Bu filtreyle sonuç yok" : aralik.aralik.etiket + " gider girilmemiş";
    const std::string alt = filtre ? "Aralığı genişlet ya da filtreleri temizle."
                                   : "Girdiğin giderler panelde cirodan düşülür; nakit olanlar kasada beklenen nakitten de düşer.";
    // Only a first load shows the loading text. If rows have arrived but the filters hide them
    // all, the empty state is right even during a reload.
    if (okuma.isLoading && okuma.data.empty()) liste.cocukEkle(div(style(Stil().ek("padding", 16)), "Yükleniyor…"));
    else
      liste.cocukEkle(bilesen(kit::BosDurum,
                              kit::BosDurumProps{.baslik = genis ? (filtre ? "Bu filtreyle sonuç yok — aralığı genişlet ya da filtreleri temizle."
                                                                           : aralik.aralik.etiket + " gider girilmemiş.")
                                                                 : bos,
                                                 .alt = genis ? "" : alt,
                                                 .aksiyon = filtre ? bilesen(kit::Buton, kit::ButonProps{.etiket = "Filtreleri temizle",
                                                                                                        .onPress = temizle,
                                                                                                        .tur = kit::ButonTur::ikincil})
                                                                   : bilesen(kit::Buton, kit::ButonProps{.etiket = "+ İlk gideri ekle",
                                                                                                        .onPress = [nav] { nav->push("/gider/yeni"); }}),
                                                 .zeminsiz = true}));
  } else if (genis) {
    // Heading cells and row cells must keep the same order, flex texts and conditions. The tip
    // column, for example, is "2 1 0" both here and in the name button of each row.
    Node b = satirKutusu(true);
    b.cocukEkle(baslik("Gider Tipi", Kolon::tip, "2 1 0"));
    b.cocukEkle(baslik("Gider Tarihi", Kolon::tarih, "1.4 1 0"));
    if (eklenme) b.cocukEkle(baslik("Eklenme Tarihi", Kolon::eklenme, "1.4 1 0"));
    if (kullanici) b.cocukEkle(baslik("Kullanıcı", Kolon::kullanici, "1.2 1 0"));
    b.cocukEkle(baslik("Ödeme Tipi", Kolon::odeme, "1.3 1 0"));
    b.cocukEkle(baslik("Tutar", Kolon::tutar, "1 1 0", true));
    b.cocukEkle(hucre("Açıklama", "1.6 1 0"));
    b.cocukEkle(hucre("İşlemler", "0 0 150px"));
    liste.cocukEkle(std::move(b));
    for (const auto& g : satirlar) {
      Node r = satirKutusu(false);
      // Only the name opens the detail here, because the row has its own edit and delete buttons;
      // in the narrow layout the whole row is the button.
      r.cocukEkle(button(type("button"), cls("gider-satir-ad"),
                         style(Stil().ek("flex", "2 1 0").ek("min-width", 0).ek("background", "none").ek("border", 0).ek("padding", 0)
                                   .ek("font", "inherit").ek("color", "var(--t-metin)").ek("text-align", "left").ek("cursor", "pointer")
                                   .ek("font-weight", "600").ek("overflow-wrap", "anywhere")),
                         onClick([secili, g] { secili.set(std::optional(g)); }), giderAdi(g)));
      r.cocukEkle(hucre(base::tarihSaatTam(g.giderAt), "1.4 1 0"));
      if (eklenme) r.cocukEkle(hucre(base::tarihSaatTam(g.createdAt), "1.4 1 0"));
      if (kullanici) r.cocukEkle(hucre(kullaniciAdi(g, adlar), "1.2 1 0"));
      // The second line tells whether the expense lowers the till, decided by the same nakitMi
      // test as the badge and the detail sheet.
      r.cocukEkle(div(style(Stil().ek("flex", "1.3 1 0").ek("min-width", 0)), div(odemeAdi(g.odemeTipi)),
                      div(style(Stil().ek("font-size", 12).ek("color", "var(--t-metinAcik)")),
                          nakitMi(g.odemeTipi) ? "Kasadan çıktı" : "Kasadan çıkmaz")));
      r.cocukEkle(hucre(tl(g.tutar), "1 1 0", true));
      r.cocukEkle(hucre(g.aciklama && !g.aciklama->empty() ? *g.aciklama : "—", "1.6 1 0"));
      const std::string id = g.id;
      r.cocukEkle(div(style(Stil().ek("flex", "0 0 150px").ek("display", "flex").ek("gap", 6)),
                      bilesen(kit::Buton, kit::ButonProps{.etiket = "Düzenle", .onPress = [nav, id] { nav->push("/gider/" + id); },
                                                          .tur = kit::ButonTur::ikincil, .kucuk = true}),
                      bilesen(kit::Buton, kit::ButonProps{.etiket = "Sil", .onPress = [sil, g] { return sil(g); },
                                                          .tur = kit::ButonTur::tehlike, .kucuk = true})));
      // Keyed by the expense's id, so a row keeps its identity when sorting or filtering moves it.
      liste.cocukEkle(std::move(r).anahtar(g.id));
    }
    // Repeats the summary's count and total under the table. Its key is a fixed word, unlike the
    // row ids above.
    Node son = satirKutusu(true);
    son.cocukEkle(hucre("Toplam · " + std::to_string(satirlar.size()) + " kalem", "1 1 auto"));
    son.cocukEkle(div(style(Stil().ek("font-weight", "700")), tl(t.toplam)));
    liste.cocukEkle(std::move(son).anahtar("toplam"));
  } else {
    for (const auto& g : satirlar) {
      // An unreadable time falls back to 0 here instead of dereferencing an empty optional. The
      // value is used only for the short date, which is printed when the window spans several
      // days; on a single day the clock time is enough.
      const auto at = base::utcMetinDate(g.giderAt).value_or(0);
      Node r = button(type("button"), cls("gider-satir"),
                      style(Stil().ek("display", "flex").ek("gap", 10).ek("align-items", "center").ek("width", "100%")
                                .ek("padding", "10px 12px").ek("background", "var(--t-yuzey)").ek("border", 0)
                                .ek("border-top", "1px solid var(--t-kenar)").ek("color", "var(--t-metin)").ek("font", "inherit")
                                .ek("text-align", "left").ek("cursor", "pointer")),
                      onClick([secili, g] { secili.set(std::optional(g)); }),
                      div(style(Stil().ek("flex", "1 1 auto").ek("min-width", 0)),
                          div(style(Stil().ek("font-weight", "600").ek("overflow-wrap", "anywhere")), giderAdi(g)),
                          div(style(soluk()), (cokGun ? base::kisaTarih(at) + " " : std::string()) + base::saatEtiketi(g.giderAt) +
                                                  (g.aciklama && !g.aciklama->empty() ? " · " + *g.aciklama : ""))),
                      div(style(Stil().ek("display", "grid").ek("justify-items", "end").ek("gap", 4)),
                          span(style(Stil().ek("font-weight", "700")), tl(g.tutar)),
                          bilesen(kit::Rozet, kit::RozetProps{.metin = odemeAdi(g.odemeTipi),
                                                              .ton = nakitMi(g.odemeTipi) ? kit::RozetTon::yesil : kit::RozetTon::notr})));
      liste.cocukEkle(std::move(r).anahtar(g.id));
    }
  }
  govde.cocukEkle(std::move(liste));
  // Without the table the heading may be scrolled far away, so a second add button sticks to the
  // bottom edge.
  if (!genis)
    govde.cocukEkle(div(style(Stil().ek("position", "sticky").ek("bottom", 16).ek("display", "flex").ek("justify-content", "flex-end")),
                        bilesen(kit::Buton, kit::ButonProps{.etiket = "+", .onPress = [nav] { nav->push("/gider/yeni"); }})));

  // Driven by the stored copy, not by satirlar, so the sheet stays open even if a filter or reload
  // removes the row. The first star reads the state, the second the optional inside it.
  if (*secili) {
    const GiderSatiri g = **secili;
    const std::string id = g.id;
    govde.cocukEkle(bilesen(GiderDetay, DetayProps{.g = g,
                                                   .kullanici = kullaniciAdi(g, adlar),
                                                   .onKapat = [secili] { secili.set(std::nullopt); },
                                                   .onSil = [secili, sil, g]() -> Soz<> {
                                                     // Closes the sheet before the question appears, so
                                                     // the confirmation does not stand over it. Clearing
                                                     // secili does not touch g, which is the handler's
                                                     // own copy.
                                                     secili.set(std::nullopt);
                                                     co_await sil(g);
                                                   },
                                                   .onDuzenle = [secili, nav, id] {
                                                     // Cleared first, so the sheet is not left selected
                                                     // when the edit page takes over.
                                                     secili.set(std::nullopt);
                                                     nav->push("/gider/" + id);
                                                   }}));
  }
  // Only the wide layout's button sets this flag. Unlike the detail sheet, this one reads the
  // current paylar, so it follows changes in the data while open.
  if (*kirilimAcik)
    govde.cocukEkle(bilesen(kit::ModalSheet, kit::ModalSheetProps{.baslik = "Grup kırılımı",
                                                                  .alt = aralik.aralik.etiket + " · neye harcandı",
                                                                  .onKapat = [kirilimAcik] { kirilimAcik.set(false); },
                                                                  .cocuk = Kirilim(paylar)}));
  // Added whatever the list holds, so the undo is still offered after the last expense of the
  // window has been deleted.
  govde.cocukEkle(bilesen(kit::GeriAlBar, kit::GeriAlBarProps{.durum = geriAl.durum, .onKapat = geriAl.kapat}));
  return govde;
}

}  // namespace
}  // namespace tabvela::screens::gider

// Stands outside the namespaces, hence the full name; the unnamed namespace still lets it be
// reached from within this file.
TABVELA_EKRAN("gider", tabvela::screens::gider::GiderEkrani);
