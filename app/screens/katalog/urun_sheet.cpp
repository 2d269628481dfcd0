// "/ayarlar/urun/[id]" ("yeni" to add): the product editor. Six tabs over one
// form copied from the record once; the save runs its steps one after
// another (see urunKaydet), so a failure in a later step leaves the earlier
// ones written, shows the error in the red strip and keeps the editor open.
#include <algorithm>
#include <map>
#include <set>

#include "app/base/hata_kuyusu.h"
#include "app/base/metin.h"
#include "app/base/para.h"
#include "app/data/kanca/isletme.h"
#include "app/data/katalog/islemler.h"
#include "app/data/katalog/okumalar.h"
#include "app/data/katalog/urun_kaydet.h"
#include "app/data/mutfak/uretim_merkezleri.h"
#include "app/data/yapilandirma/okumalar.h"
#include "app/screens/adisyon/urun_durumu.h"
#include "app/screens/cerceve/app_shell.h"
#include "app/screens/katalog/barkod_kancasi.h"
#include "app/screens/katalog/urun_formu.h"
#include "app/screens/katalog/urun_gorseli.h"
#include "app/screens/katalog/editor_parcalari.h"
#include "app/screens/katalog/istatistik_sheet.h"
#include "app/screens/katalog/secenek_formlari.h"
#include "app/ui/ayrilma.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/eleman.h"
#include "app/ui/istek_kimligi.h"
#include "app/ui/kit/alan.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/durumlar.h"
#include "app/ui/kit/modal_sheet.h"
#include "app/ui/kit/rozet.h"
#include "app/ui/kit/stil.h"
#include "app/ui/kkit/form.h"
#include "app/ui/kkit/liste.h"
#include "app/ui/onay.h"
#include "app/ui/rota.h"
#include "app/ui/tema/tema.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::screens::katalog {
namespace {

using namespace ui;
namespace dk = data::katalog;

// Tells which sheet lies over the editor. It is a single value, so opening one sheet replaces
// another, and yok means none is open.
enum class Pencere { yok, fiyatTipi, cogalt, tukendi, modifierEkle, secenekGrubu, menuyeEkle, malzemeEkle, istatistik };

// The state of the view, held apart from UrunFormu so that changing tabs, opening a sheet or
// typing in a search box does not make the form differ from its loaded copy and count as an
// unsaved change.
struct Durum {
  std::string sekme = "detay";
  std::string hata;      // the red strip
  std::string altMesaj;  // the footer's "Kırmızı alanları doldur."
  bool mesgul = false;
  Pencere pencere = Pencere::yok;
  // fiyatTipiSecim is the choice marked in the price type sheet and reaches the form only through
  // its confirm button. It can hold "coklu", which the form expresses with cokluFiyat instead.
  // cogaltAd is the copy's name as typed, and arama the ingredient search text.
  std::string fiyatTipiSecim, cogaltAd, arama;
  // Ids ticked in the sheet that links existing groups. The button that opens the sheet empties
  // the set, so ticks from an abandoned visit do not come back.
  std::set<std::string> eklenecekGruplar;
  std::optional<std::string> duzenlenenGrup;  // the option-group sheet's group, none for a new one
  bool operator==(const Durum&) const = default;
};

// The image box: a version stamp that changes after each upload, and a new
// product's image waiting for its save.
struct GorselDurumu {
  // onizleme is a data address that is shown in preference to the stored picture, and bekleyenJpeg
  // holds the bytes that the save hands on. For an existing product both stay empty, because its
  // upload happens as soon as a file is picked.
  std::string surum, bekleyenJpeg, onizleme;
  bool mesgul = false;
  bool operator==(const GorselDurumu&) const = default;
};

// Turns a missing column into an empty string. Where missing has to stay apart from empty, as with
// a group's tax profile or a screen's parent, the code calls metin directly.
std::string metinOr(const data::Satir& s, const char* k) { return s.metin(k).value_or(""); }

// A linear search by id. The result points into the list that was passed in, so it is good only
// while that list lives unchanged, and it is null when the id is not found; callers test for that,
// since a link can name a row that is not in the loaded data.
const data::Satir* bul(const data::Satirlar& l, const std::string& id) {
  for (const auto& s : l)
    if (s.metin("id") == id) return &s;
  return nullptr;
}

Node Baslik(const tema::Renkler& r, const std::string& baslik, const std::string& aciklama) {
  return div(style(kit::Stil().ek("margin", "4px 0 8px")), strong(style(kit::Stil().ek("font-size", 16)), baslik),
             aciklama.empty() ? bos()
                              : p(style(kit::Stil().ek("margin", "2px 0 0").ek("color", r.metinSoluk).ek("font-size", 13)),
                                  aciklama));
}

// Lays out one titled card. With yan the title takes a fixed 260 pixel column to the left of the
// card, otherwise it stands above it. The body node is moved into whichever of the two branches
// runs, so it can be used just once per call.
Node Bolum(const tema::Renkler& r, bool yan, const std::string& baslik, const std::string& aciklama, Node govde) {
  kit::Stil kart;
  // A flex item does not shrink below its content's width by default; min-width 0 lifts that, so a
  // long field cannot push the card out of the row.
  kart.ek("background", r.yuzey).ek("border", kit::kenarlik(r.kenar)).ek("border-radius", 10).ek("padding", 16)
      .ek("display", "flex").ek("flex-direction", "column").ek("gap", 12).ek("min-width", "0").ek("flex", "1");
  if (!yan)
    return section(cls("urun-bolum"), style(kit::Stil().ek("margin-bottom", 16)), Baslik(r, baslik, aciklama),
                   div(style(kart), std::move(govde)));
  return section(cls("urun-bolum"),
                 style(kit::Stil().ek("display", "flex").ek("gap", 24).ek("margin-bottom", 16).ek("align-items", "flex-start")),
                 div(style(kit::Stil().ek("width", 260).ek("flex-shrink", "0")), Baslik(r, baslik, aciklama)),
                 div(style(kart), std::move(govde)));
}

Node Ipucu(const tema::Renkler& r, const std::string& m, bool uyari = false) {
  return p(style(kit::Stil().ek("margin", 0).ek("font-size", 13).ek("color", uyari ? r.kirmiziYazi : r.metinSoluk)), m);
}

// Builds the whole editor on each render. State, data and effect hooks run first, ahead of the
// early returns, so that each render calls them in the same order. Then come the nodes of the six
// tabs, the save handler, the sheet that is open and the frame. Handlers capture by value because
// they run after the render has ended.
Node UrunSheetEkrani(Ctx& c) {
  // One request id per copy (source and new name) until it succeeded.
  const auto kopya = useIstekKimligi(c);
  // The save's, and each link's added from the sheet, kept for their retries.
  const auto istek = useIstekKimligi(c);
  const std::string id = useRota(c).param("id");
  // A new product has no record, so urun stays null, the loading effect does nothing, and actions
  // that need an id, such as linking option groups, copying or archiving, are not drawn. Pictures,
  // menu screens and report tags wait in state until the save.
  const bool yeni = id == "yeni";
  const std::string isletme = data::useIsletmeId(c);
  const auto& uye = c.useContext(cerceve::UyeBaglami);
  const auto& r = tema::useRenkler(c);
  // Kept as a pointer because the handlers capture with [=]: capturing a reference that way would
  // copy the router itself, while a copied pointer still leads to the one in use.
  auto* nav = &useYonlendirici(c);
  // From 900 pixels of content width the sections put their titles beside the cards.
  const bool yan = cerceve::useIcerikGenislik(c) >= 900;

  const auto kayitlar = dk::useKatalogKayitlariSonucu(dk::useKatalogKayitlari(c).data);
  const auto gruplar = dk::useMuhasebeGruplari(c);
  const auto profiller = dk::useVergiProfilleri(c);
  const auto kategoriler = dk::useCategories(c);
  const auto listeler = dk::useFiyatListeleri(c);
  const auto kalemler = dk::useFiyatListeKalemleri(c);
  const auto receteler = dk::useReceteler(c);
  const auto talimatlar = dk::useUretimTalimatlari(c);
  const auto talimatBaglari = dk::useUrunTalimatBaglari(c);
  const auto mGruplar = dk::useModifierGruplari(c);
  const auto mSecenekler = dk::useModifierSecenekleri(c);
  const auto mBaglar = dk::useUrunModifierBaglari(c);
  const auto butonlar = dk::useMenuButonlar(c);
  const auto ekranlar = dk::useMenuEkranlar(c);
  const auto menuler = dk::usePosMenuler(c);
  const auto merkezler = data::mutfak::useUretimMerkezleri(c);
  const auto ruhsat = data::yapilandirma::useRuhsatTuru(c);
  // A new product has no row to ask for, so an empty id is passed in place of the word "yeni" from
  // the route.
  const auto gorunum = dk::useUrunGorunum(c, yeni ? std::string() : id);
  const auto maliyetler = dk::useMaliyetler(c);
  const auto urunIstatistik = dk::useUrunIstatistik(c);
  const auto grupIstatistik = dk::useGrupIstatistik(c);
  const auto istKategoriler = dk::useIstatistikKategorileri(c);
  const auto istDegerler = dk::useIstatistikDegerleri(c);

  // The form is the one source for the fields in the tabs. Texts such as prices and quantities
  // stay as typed and are turned into numbers when the save or a calculation needs them, so
  // half-typed input is not lost.
  auto form = c.useState(UrunFormu{});
  auto durum = c.useState(Durum{});
  // What loads once: the record, its guest-facing columns, the cost, the
  // recipe and list prices, the instruction links.
  auto yuklendi = c.useState(std::set<std::string>{});
  // The cost as it was loaded, with no value for a product that has none. The save compares the
  // typed cost with it to tell whether the cost changed.
  auto yuklenenMaliyet = c.useState(std::optional<int64_t>{});
  auto gorselDurumu = c.useState(GorselDurumu{});
  auto kayitli = c.useState(UrunFormu{});  // the form as loaded (empty for a new product)

  // While the Stok tab is shown a scanned code fills the first empty barcode row.
  Node barkodOkuyucu = useBarkodOkuyucu(
      c,
      [form](const std::string& kod) {
        // The change works on the form as it is when the code arrives, not on the copy from the
        // render that set up the reader, so scans that follow each other quickly do not overwrite
        // one another.
        form.guncelle([&](UrunFormu x) {
          // A row holding only spaces counts as empty. With rows "8690001" and " " a scan fills
          // the second; with "8690001" alone there is no empty row and the code is appended as a
          // new one.
          auto bos = std::find_if(x.barkodlar.begin(), x.barkodlar.end(), [](const std::string& b) { return base::kirp(b).empty(); });
          if (bos != x.barkodlar.end()) *bos = kod;
          else x.barkodlar.push_back(kod);
          return x;
        });
      },
      {.aktif = durum->sekme == "stok"});

  const dk::KatalogUrunu* urun = yeni ? nullptr : data::tanim::idIle(kayitlar, std::optional<std::string>(id));
  // Option records share the catalogue with the products but are not edited on this screen.
  // Dropping the pointer sends them to the "not found or loading" page further down.
  if (urun && urun->tip == "modifier") urun = nullptr;

  // Fill the form the first time each part arrives; later polls never
  // overwrite what is typed.
  c.useEffect(
      [=] {
        // A new product has nothing to load, and an existing one waits until its record is in the
        // catalogue list.
        if (yeni || !urun) return;
        // The parts below work on local copies that are written back together at the end, so a run
        // in which several parts have arrived makes one change of state instead of one per part.
        std::set<std::string> y = *yuklendi;
        UrunFormu f = *form;
        bool degisti = false;
        // front() needs a row, so the query must have finished and returned one. When it finishes
        // empty the part is not marked as loaded, and a later run tries again.
        if (!y.count("urun") && !gorunum.isLoading && !gorunum.data.empty()) {
          f = formuDoldur(gorunum.data.front());
          y.insert("urun");
          degisti = true;
        }
        // This follows in the same run as the part above, which has just put "urun" into y, so the
        // row it reads is there.
        if (y.count("urun") && !y.count("gorunum")) {
          const auto& g = gorunum.data.front();
          f.aciklama = metinOr(g, "aciklama");
          f.alerjenler = dk::alerjenCoz(metinOr(g, "alerjen_not"));
          // The column can arrive as a floating value or as a whole number, and both go through
          // hundredths to become the text of the field: 4.5 turns into 450, which kurusToInput
          // writes with its decimals. An empty column leaves the field as it is.
          if (const auto& a = g["alkol_yuzde"]; !data::bosMu(a)) {
            const double v = std::holds_alternative<double>(a) ? std::get<double>(a)
                                                                : static_cast<double>(g.sayi("alkol_yuzde").value_or(0));
            std::string s = base::kurusToInput(base::yuvarla(v * 100));
            f.alkolYuzde = s;
          }
          y.insert("gorunum");
          degisti = true;
        }
        if (!y.count("maliyet") && maliyetler.yuklendi) {
          const auto it = maliyetler.harita.find(id);
          // The map's values are optional themselves, so a product that is not in it and one
          // listed without a cost end the same way: no value, shown as an empty field rather than
          // as zero.
          const std::optional<int64_t> m = it == maliyetler.harita.end() ? std::nullopt : it->second;
          f.maliyet = m ? base::kurusToInput(*m) : "";
          yuklenenMaliyet.set(m);
          y.insert("maliyet");
          degisti = true;
        }
        if (!y.count("recete") && !receteler.isLoading) {
          // Whole quantities are shown plainly, 3 as "3", while fractions go through hundredths,
          // 0.25 as 25, and get decimals. The row's own id is kept with it because the save and
          // the delete button tell stored ingredients from newly added ones by it.
          f.recete.clear();
          for (const auto& s : receteler.data)
            if (s.metin("product_id") == id) {
              const auto& m = s["miktar"];
              std::string miktar = std::holds_alternative<double>(m) ? base::kurusToInput(base::yuvarla(std::get<double>(m) * 100))
                                                                      : std::to_string(s.sayi("miktar").value_or(0));
              f.recete.push_back({s.metin("id"), metinOr(s, "malzeme_product_id"), miktar});
            }
          y.insert("recete");
          degisti = true;
        }
        if (!y.count("liste") && !kalemler.isLoading) {
          f.listeFiyatlari.clear();
          for (const auto& s : kalemler.data)
            if (s.metin("product_id") == id)
              f.listeFiyatlari.push_back({metinOr(s, "liste_id"), base::kurusToInput(s.sayi("fiyat").value_or(0))});
          // Multiple pricing is not read from a column of its own: a product counts as such when
          // it has at least one list price. Its fiyatTipi remains "sabit" beside it.
          f.cokluFiyat = !f.listeFiyatlari.empty();
          y.insert("liste");
          degisti = true;
        }
        if (!y.count("talimat") && !talimatBaglari.isLoading) {
          // A set, so a doubled link between the product and one instruction shows as a single
          // ticked chip.
          f.talimatlar.clear();
          for (const auto& s : talimatBaglari.data)
            if (s.metin("product_id") == id) f.talimatlar.insert(metinOr(s, "talimat_id"));
          y.insert("talimat");
          degisti = true;
        }
        if (degisti) {
          form.set(f);
          kayitli.set(f);
          yuklendi.set(y);
        }
      },
      urun != nullptr, gorunum.isLoading, gorunum.data.size(), maliyetler.yuklendi, receteler.isLoading,
      kalemler.isLoading, talimatBaglari.isLoading);

  // An existing product takes part in the unsaved check only after its record has been filled in,
  // since before that the form holds nothing the user could have typed. A new one is compared with
  // the empty form from the start.
  ui::useKaydedilmemis(c, (yeni || yuklendi->count("urun")) && *form != *kayitli);

  // Waits for the permissions before testing them; the set is not complete until then, and a user
  // who may edit would briefly see the refusal below.
  if (!uye.izinlerHazir) return bilesen(kit::Yukleniyor);
  if (!uye.izinler.count("menu_yonet"))
    return bilesen(kit::YetkiYok, kit::YetkiYokProps{.mesaj = "Ürünleri yönetme yetkiniz yok."});
  // Past this point an existing product has both its record and a filled form. Only for a new one
  // is urun null, which is why the code further down tests the pointer before reading from it.
  if (isletme.empty() || (!yeni && (!urun || !yuklendi->count("urun"))))
    return main_(attr("data-ekran", "urun-sheet"), style(kit::Stil().ek("padding", 16).ek("color", r.metin)),
                 p("Ürün bulunamadı ya da yükleniyor…"));

  // Copies for drawing this render. Handlers that change something go through guncelle and durumla
  // instead, which start from the current state and not from these copies.
  const UrunFormu f = *form;
  const Durum d = *durum;
  // Lets a caller write a change as a function on UrunFormu& instead of copying and returning the
  // form. The inner lambda holds degis by reference, so it relies on form.guncelle running it
  // before it returns. durumla does the same for the view state.
  auto guncelle = [form](auto degis) {
    form.guncelle([&](UrunFormu x) {
      degis(x);
      return x;
    });
  };
  auto durumla = [durum](auto degis) {
    durum.guncelle([&](Durum x) {
      degis(x);
      return x;
    });
  };
  auto kapat = [nav] { editordenCik(*nav); };
  // A record without an aktif value counts as active.
  const bool arsivde = urun && urun->aktif.value_or(1) == 0;
  // Checked on each render, so a message disappears as soon as its field is filled. Whether
  // messages are shown at all is decided by hataGoster.
  const FormDenetimi denetim = formuDenetle(f);

  // ---- the group and its tax line -------------------------------------------
  const data::Satir* grup = f.grupId.empty() ? nullptr : bul(gruplar.data, f.grupId);
  // Null in three cases: no group is chosen or found, the group has no tax profile, or the profile
  // it names is not in the list. The tax line below treats the last two alike.
  const data::Satir* profil = grup && grup->metin("vergi_profili_id") ? bul(profiller.data, *grup->metin("vergi_profili_id")) : nullptr;
  const std::optional<int64_t> profilOrani = profil ? profil->sayi("oran") : std::nullopt;

  // ---- pieces of the form ---------------------------------------------------
  auto anahtar = [&](const std::string& etiket, const std::string& aciklama, bool deger, ui::Islev<void(bool)> degis,
                     bool pasif = false) {
    return bilesen(kkit::KAnahtarSatir,
                   kkit::KAnahtarSatirProps{.etiket = etiket, .aciklama = aciklama,
                                            .kontrol = bilesen(kit::Anahtar, kit::AnahtarProps{.deger = deger,
                                                                                               .onDegis = std::move(degis),
                                                                                               .erisimEtiketi = etiket,
                                                                                               .pasif = pasif})});
  };
  // One text field with its label. A non-empty hata does two things, it prints the message and
  // colours the frame, so the two cannot disagree.
  auto metinAlani = [&](const std::string& etiket, const std::string& deger, const std::string& ornek,
                        ui::Islev<void(const std::string&)> degis, const std::string& hata = {},
                        const std::string& ipucu = {}, int enUzun = 0, const std::string& ad = {}) {
    return bilesen(kkit::KAlan, kkit::KAlanProps{.etiket = etiket, .ipucu = ipucu, .hata = hata,
                                                 .cocuk = bilesen(kit::Input, kit::InputProps{.deger = deger,
                                                                                              .onDegisim = std::move(degis),
                                                                                              .placeholder = ornek,
                                                                                              .ad = ad,
                                                                                              .enUzun = enUzun,
                                                                                              .hataliCerceve = !hata.empty()})});
  };
  // Takes the nodes by value and moves them one by one into a wrapping row, which is why callers
  // hand over their vector with std::move or build it in place.
  auto cipler = [&](std::vector<Node> l) {
    Node o = div(style(kit::Stil().ek("display", "flex").ek("flex-wrap", "wrap").ek("gap", 8)));
    for (auto& n : l) o.cocukEkle(std::move(n));
    return o;
  };
  auto cip = [&](const std::string& etiket, bool aktif, ui::Islev<void()> bas) {
    return bilesen(kit::Cip, kit::CipProps{.etiket = etiket, .aktif = aktif, .onPress = std::move(bas)});
  };
  // Keeps a fresh form free of red: messages wait until the first press of the save button has set
  // denendi. It reads f by reference and is meant for use during this render, not inside handlers.
  const auto hataGoster = [&](bool eksik, const char* m) { return f.denendi && eksik ? std::string(m) : std::string(); };

  // ---- Detaylar -------------------------------------------------------------
  std::vector<kkit::KSecenek> grupSecenekleri;
  // Inactive groups are not offered, except the one the product already belongs to. Without that
  // exception the select would have no entry for its current value.
  for (const auto& g : gruplar.data)
    if (g.sayi("aktif").value_or(1) || g.metin("id") == f.grupId) grupSecenekleri.push_back({metinOr(g, "id"), metinOr(g, "ad")});
  Node grupAlani = grupSecenekleri.empty()
                       ? Ipucu(r, "Grup yok — Menü › Muhasebe Grupları'ndan ekleyebilirsin.")
                       : bilesen(kkit::KSecim, kkit::KSecimProps{.deger = f.grupId, .secenekler = grupSecenekleri,
                                                                .onSec = [guncelle](const std::string& v) {
                                                                  guncelle([&](UrunFormu& x) { x.grupId = v; });
                                                                },
                                                                .etiket = "Muhasebe grubu"});
  // Three outcomes once a group is known. A profile with a rate other than zero prints that rate,
  // "KDV %20" for 20. No profile gives a red warning with the rate the product itself carries, or
  // 10 when there is none. A profile whose rate is zero or absent prints nothing.
  Node vergiSatiri = bos();
  if (grup) {
    const std::string ga = metinOr(*grup, "ad");
    if (profilOrani && *profilOrani != 0)
      vergiSatiri = Ipucu(r, "KDV %" + std::to_string(*profilOrani) + " — oran “" + ga +
                                 "” grubunun vergi profilinden geliyor. Değiştirmek için Ödeme › Vergi Profilleri.");
    else if (!profil)
      vergiSatiri = Ipucu(r, "“" + ga + "” grubunun vergi profili YOK → bu ürün %" +
                                 std::to_string(urun ? urun->kdvOrani.value_or(10) : 10) +
                                 " ile satılır. Gruba profil bağlamak için Menü › Muhasebe Grupları.",
                          true);
  }
  // One production rule with the scope "istasyon" is enough to ask for the station. Without such a
  // rule the field shrinks to whether the product is prepared at all.
  const bool istasyonlu = std::any_of(merkezler.kurallar.begin(), merkezler.kurallar.end(),
                                      [](const auto& k) { return k.kapsam == "istasyon"; });
  // In the two-chip form "Hazırlanır" changes the value only when it is "yok". A product already
  // set to "bar" therefore keeps its station, even though the chips do not show which one it is.
  Node hazirlik = istasyonlu
      ? cipler({cip("Mutfak", f.prep == "mutfak", [guncelle] { guncelle([](UrunFormu& x) { x.prep = "mutfak"; }); }),
                cip("Bar", f.prep == "bar", [guncelle] { guncelle([](UrunFormu& x) { x.prep = "bar"; }); }),
                cip("Gerekmez", f.prep == "yok", [guncelle] { guncelle([](UrunFormu& x) { x.prep = "yok"; }); })})
      : cipler({cip("Hazırlanır", f.prep != "yok",
                    [guncelle] { guncelle([](UrunFormu& x) { if (x.prep == "yok") x.prep = "mutfak"; }); }),
                cip("Gerekmez", f.prep == "yok", [guncelle] { guncelle([](UrunFormu& x) { x.prep = "yok"; }); })});

  // A fixed price gets a money field, an open price a hint that the amount is asked for at the
  // sale, and the remaining type a hint that the product sells for zero. The typed amount stays in
  // the form while another type is selected.
  Node fiyatAlani = bos();
  if (f.fiyatTipi == "sabit")
    fiyatAlani = bilesen(kkit::KAlan, kkit::KAlanProps{.etiket = "Fiyat (₺)",
                                                       .hata = hataGoster(denetim.fiyatEksik, "Fiyat 0 olamaz — satış fiyatını gir"),
                                                       .cocuk = bilesen(kit::TutarInput, kit::TutarInputProps{
                                                                            .deger = f.fiyat,
                                                                            .onDegisim = [guncelle](const std::string& v) {
                                                                              guncelle([&](UrunFormu& x) { x.fiyat = v; });
                                                                            },
                                                                            .hataliCerceve = f.denendi && denetim.fiyatEksik})});
  else if (f.fiyatTipi == "acik")
    fiyatAlani = Ipucu(r, "Fiyat satış anında POS'ta sorulur; fiyat listeleri bu ürünü etkilemez.");
  else
    fiyatAlani = Ipucu(r, "Ürün 0 ₺ satılır (ör. ikramlık/istek dışı kalem); hesapta 0,00 ₺ satır görünür.");

  // Multi-price rows: the base price, then one row per list price.
  std::vector<const data::Satir*> aktifListeler;
  for (const auto& l : listeler.data)
    if (l.sayi("aktif").value_or(1)) aktifListeler.push_back(&l);
  Node profilFiyatlari = bos();
  // The list prices need a fixed base price, the multiple pricing flag and at least one active
  // list; otherwise the block is left out.
  if (f.fiyatTipi == "sabit" && f.cokluFiyat && !aktifListeler.empty()) {
    Node satirlar = div(cls("profil-fiyatlari"), style(kit::Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 8)));
    satirlar.cocukEkle(div(style(kit::Stil().ek("display", "flex").ek("gap", 12).ek("align-items", "center")),
                           span(style(kit::Stil().ek("min-width", 90)), f.fiyat.empty() ? std::string("0,00") : f.fiyat),
                           span(style(kit::Stil().ek("color", r.metinSoluk)), "Varsayılan")));
    // The lists already taken by a row. It keeps the selects from offering the same list twice and
    // tells when no further row can be added.
    std::set<std::string> kullanilan;
    for (const auto& s : f.listeFiyatlari) kullanilan.insert(s.listeId);
    for (size_t i = 0; i < f.listeFiyatlari.size(); ++i) {
      std::vector<kkit::KSecenek> secenek;
      for (const auto* l : aktifListeler) {
        const std::string lid = metinOr(*l, "id");
        // A row offers its own list and those nobody uses. With lists A, B and C and rows on A and
        // B, the first select shows A and C, the second B and C.
        if (lid == f.listeFiyatlari[i].listeId || !kullanilan.count(lid)) secenek.push_back({lid, metinOr(*l, "ad")});
      }
      satirlar.cocukEkle(div(
          style(kit::Stil().ek("display", "flex").ek("gap", 8).ek("align-items", "center").ek("flex-wrap", "wrap")),
          div(style(kit::Stil().ek("width", 120)),
              bilesen(kit::TutarInput, kit::TutarInputProps{.deger = f.listeFiyatlari[i].tutar,
                                                            .onDegisim = [guncelle, i](const std::string& v) {
                                                              // The handler remembers the row's index and not the
                                                              // row, because each change works on a fresh copy of
                                                              // the form and a reference into the old one would
                                                              // point at the wrong object.
                                                              guncelle([&](UrunFormu& x) { x.listeFiyatlari[i].tutar = v; });
                                                            }})),
          div(style(kit::Stil().ek("flex", "1").ek("min-width", 140)),
              bilesen(kkit::KSecim, kkit::KSecimProps{.deger = f.listeFiyatlari[i].listeId, .secenekler = secenek,
                                                      .onSec = [guncelle, i](const std::string& v) {
                                                        guncelle([&](UrunFormu& x) { x.listeFiyatlari[i].listeId = v; });
                                                      },
                                                      .etiket = "Fiyat listesi"})),
          bilesen(kit::Buton, kit::ButonProps{.etiket = "Sil", .onPress = [guncelle, i] {
                                                guncelle([&](UrunFormu& x) { x.listeFiyatlari.erase(x.listeFiyatlari.begin() + i); });
                                              },
                                              .tur = kit::ButonTur::sessiz, .kucuk = true})));
    }
    // Closed once as many different ids are in use as there are active lists. A blank row counts
    // through its empty id: with two active lists, one row on a list and one blank row already
    // disable the button.
    satirlar.cocukEkle(bilesen(kit::Buton, kit::ButonProps{.etiket = "Fiyat ekle",
                                                           .onPress = [guncelle] {
                                                             guncelle([](UrunFormu& x) { x.listeFiyatlari.push_back({}); });
                                                           },
                                                           .tur = kit::ButonTur::ikincil, .kucuk = true,
                                                           .disabled = kullanilan.size() >= aktifListeler.size()}));
    satirlar.cocukEkle(Ipucu(r, "Bu listeler geçerliyken ürün buradaki fiyattan satılır; boş bırakılan liste normal fiyattan satar."));
    profilFiyatlari = bilesen(kkit::KAlan, kkit::KAlanProps{.etiket = "Profil fiyatları", .cocuk = std::move(satirlar)});
  }

  // Linked option groups, each once, in link order.
  std::vector<const data::Satir*> baglar;
  {
    // insert reports whether the id was new, so of several links to one group the first is shown
    // and the others are passed over.
    std::set<std::string> gorulen;
    for (const auto& b : mBaglar.data)
      if (b.metin("product_id") == id && gorulen.insert(metinOr(b, "grup_id")).second) baglar.push_back(&b);
  }
  // Also decides on the instructions tab: while a product has option groups, its instructions are
  // shown but cannot be changed.
  const bool secenekli = !baglar.empty();
  Node secenekGruplari = bos();
  // A link needs the product's id, so a new product does not get this field until it has been
  // saved.
  if (!yeni) {
    Node liste = div(style(kit::Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 8)));
    // The link ids in the order they are drawn. Each move handler takes its own copy, since it
    // sends the complete new order and not just the two rows that change places.
    std::vector<std::string> bagIdleri;
    for (const auto* b : baglar) bagIdleri.push_back(metinOr(*b, "id"));
    for (size_t i = 0; i < baglar.size(); ++i) {
      const std::string gid = metinOr(*baglar[i], "grup_id");
      // Null when the link names a group that is not in the loaded list. The row is drawn all the
      // same, with the id in place of the name, so that the link can still be removed.
      const data::Satir* g = bul(mGruplar.data, gid);
      // Collects the price differences of the group's active options for the short note, and
      // counts those options for the badge. Inactive options enter neither.
      std::vector<int64_t> farklar;
      int sayi = 0;
      for (const auto& s : mSecenekler.data)
        if (s.metin("grup_id") == gid && s.sayi("aktif").value_or(1)) {
          ++sayi;
          farklar.push_back(s.sayi("fiyat_farki").value_or(0));
        }
      // A missing maximum counts as one choice, and a minimum of one or more marks the group as
      // required.
      const int64_t en = g ? g->sayi("max_secim").value_or(1) : 1;
      const bool zorunlu = g && g->sayi("min_secim").value_or(0) >= 1;
      const std::string not_ = dk::secenekFiyatNotu(farklar);
      // Swaps a link with its neighbour and writes the whole order. For links a, b, c and i = 2,
      // moving up sends a, c, b. The index is unsigned, so -1 at the first row wraps to a huge
      // number and ends at the same range test as moving the last row down.
      auto tasi = [bagIdleri, i](int yon) -> Soz<> {
        std::vector<std::string> l = bagIdleri;
        const size_t j = i + yon;
        if (j >= l.size()) co_return;
        std::swap(l[i], l[j]);
        try {
          auto s = dk::siralaModifierBaglari(l);
          co_await s;
        } catch (...) {
          uyar("Hata", base::hataMetni(std::current_exception()));
        }
      };
      const std::string bagId = bagIdleri[i];
      Node satir = div(
          cls("secenek-grubu-bagi"),
          style(kit::Stil().ek("display", "flex").ek("gap", 8).ek("align-items", "center").ek("flex-wrap", "wrap")),
          strong(style(kit::Stil().ek("flex", "1").ek("min-width", 120)), g ? metinOr(*g, "ad") : gid),
          bilesen(kit::Rozet, kit::RozetProps{.metin = std::to_string(sayi) + " seçenek"}),
          bilesen(kit::Rozet, kit::RozetProps{.metin = en == 1 ? std::string("En fazla 1") : "En fazla " + std::to_string(en)}),
          zorunlu ? bilesen(kit::Rozet, kit::RozetProps{.metin = "Zorunlu", .ton = kit::RozetTon::sari}) : bos(),
          not_.empty() ? bos() : span(style(kit::Stil().ek("color", r.metinSoluk)), not_),
          baglar.size() > 1 && i > 0
              ? bilesen(kit::Buton, kit::ButonProps{.etiket = "▲", .onPress = [tasi] { return tasi(-1); },
                                                    .tur = kit::ButonTur::sessiz, .kucuk = true})
              : bos(),
          baglar.size() > 1 && i + 1 < baglar.size()
              ? bilesen(kit::Buton, kit::ButonProps{.etiket = "▼", .onPress = [tasi] { return tasi(1); },
                                                    .tur = kit::ButonTur::sessiz, .kucuk = true})
              : bos(),
          bilesen(kit::Buton, kit::ButonProps{.etiket = "Grubu düzenle",
                                              .onPress = [durumla, gid] {
                                                durumla([&](Durum& x) {
                                                  x.pencere = Pencere::secenekGrubu;
                                                  // The same sheet edits and creates: a group id here
                                                  // opens that group, while the create button below
                                                  // clears the field so that the sheet starts a new
                                                  // one.
                                                  x.duzenlenenGrup = gid;
                                                });
                                              },
                                              .tur = kit::ButonTur::sessiz, .kucuk = true}),
          bilesen(kit::Buton, kit::ButonProps{.etiket = "Grubu kaldır",
                                              .onPress = [bagId, durumla]() -> Soz<> {
                                                // Works on the stored link at once, without waiting
                                                // for the save button, and leaves the group itself
                                                // alone. The message is taken from the exception
                                                // before the state change, inside the handler where
                                                // it is still current.
                                                try {
                                                  auto s = dk::kaldirModifierBag(bagId);
                                                  co_await s;
                                                } catch (...) {
                                                  const std::string m = base::hataMetni(std::current_exception());
                                                  durumla([&](Durum& x) { x.hata = m; });
                                                }
                                              },
                                              .tur = kit::ButonTur::sessiz, .kucuk = true}));
      liste.cocukEkle(std::move(satir));
    }
    liste.cocukEkle(div(
        style(kit::Stil().ek("display", "flex").ek("gap", 8).ek("flex-wrap", "wrap")),
        bilesen(kit::Buton, kit::ButonProps{.etiket = "Seçenek grubu oluştur",
                                            .onPress = [durumla] {
                                              durumla([](Durum& x) {
                                                x.pencere = Pencere::secenekGrubu;
                                                x.duzenlenenGrup.reset();
                                              });
                                            },
                                            .tur = kit::ButonTur::ikincil, .kucuk = true}),
        bilesen(kit::Buton, kit::ButonProps{.etiket = "Seçenek grubu ekle",
                                            .onPress = [durumla] {
                                              durumla([](Durum& x) {
                                                x.pencere = Pencere::modifierEkle;
                                                x.eklenecekGruplar.clear();
                                              });
                                            },
                                            .tur = kit::ButonTur::ikincil, .kucuk = true})));
    secenekGruplari = bilesen(kkit::KAlan, kkit::KAlanProps{.etiket = "Seçenek grupları", .cocuk = std::move(liste)});
  }

  // Menu buttons of the product.
  auto ekranYolu = [&](const data::Satir& e) {
    std::string yol = metinOr(e, "ad");
    if (const auto ust = e.metin("parent_ekran_id"))
      if (const auto* u = bul(ekranlar.data, *ust)) yol = metinOr(*u, "ad") + " › " + yol;
    const auto* m = bul(menuler.data, metinOr(e, "menu_id"));
    return std::make_pair(m ? metinOr(*m, "ad") : std::string(), yol);
  };
  Node posMenuleri;
  // A sub product is sold from inside groups and combos, so its menu list and the add button give
  // way to a hint. Switching the flag on the POS tab changes this section straight away, before
  // any save.
  if (f.altUrun) {
    posMenuleri = Ipucu(r, "Alt ürün — POS ızgarasında ve menülerde butonu olmaz; seçenek grubu/combo içinden satılır.");
  } else {
    Node liste = div(style(kit::Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 6)));
    // Counts the buttons that were really drawn. Buttons whose screen is not in the loaded data
    // are passed over and not counted, so the hint below can appear even though such a button
    // exists.
    int n = 0;
    for (const auto& b : butonlar.data) {
      if (yeni || b.metin("product_id") != id) continue;
      const auto* e = bul(ekranlar.data, metinOr(b, "ekran_id"));
      if (!e) continue;
      ++n;
      const auto [menu, yol] = ekranYolu(*e);
      const std::string bid = metinOr(b, "id");
      // Put together while drawing, so the question names the place the user saw in the row,
      // whatever the data does before the button is pressed.
      const std::string soru = "“" + menu + " › " + yol + "” ekranındaki buton silinecek. Ürün silinmez.";
      liste.cocukEkle(div(style(kit::Stil().ek("display", "flex").ek("gap", 8).ek("align-items", "center")),
                          span(style(kit::Stil().ek("flex", "1")), menu + " · " + metinOr(*e, "ad") + " · " + yol),
                          bilesen(kit::Buton, kit::ButonProps{.etiket = "Kaldır",
                                                              .onPress = [bid, soru]() -> Soz<> {
                                                                // Nothing is deleted before the answer comes; a "no"
                                                                // ends the handler. Like the option links, the
                                                                // removal is written at once and does not wait for
                                                                // the save button.
                                                                const bool evet = co_await onayla("Menüden kaldırılsın mı?", soru, "Kaldır");
                                                                if (!evet) co_return;
                                                                try {
                                                                  auto s = dk::deleteMenuButon(bid);
                                                                  co_await s;
                                                                } catch (...) {
                                                                  uyar("Kaldırılamadı", base::hataMetni(std::current_exception()));
                                                                }
                                                              },
                                                              .tur = kit::ButonTur::sessiz, .kucuk = true})));
    }
    // Screens waiting in the form, as chosen for a new product. They have no remove button here,
    // and a screen that can no longer be found is left out of the list.
    for (const auto& eid : f.ekranlar)
      if (const auto* e = bul(ekranlar.data, eid)) {
        const auto [menu, yol] = ekranYolu(*e);
        liste.cocukEkle(span(menu + " › " + yol));
      }
    // Both sources have to be empty before the product is called unlinked: no drawn button, and no
    // screen waiting for the save.
    if (n == 0 && f.ekranlar.empty()) {
      liste.cocukEkle(Ipucu(r, "Bu ürün hiçbir POS menüsüne bağlı değil."));
      liste.cocukEkle(Ipucu(r, "Menü kipindeki POS'ta satılamaz; menü kullanmayan cihazlarda düzen muhasebe grubuna göre otomatik kurulur."));
    }
    if (yeni && !f.ekranlar.empty()) liste.cocukEkle(Ipucu(r, "Kaydedince bu ekranlara buton olarak eklenir."));
    liste.cocukEkle(bilesen(kit::Buton, kit::ButonProps{.etiket = "Menüye ekle",
                                                        .onPress = [durumla] { durumla([](Durum& x) { x.pencere = Pencere::menuyeEkle; }); },
                                                        .tur = kit::ButonTur::ikincil, .kucuk = true}));
    posMenuleri = std::move(liste);
  }

  // The name as it stands in the form, typed changes included, copied for the archive question.
  const std::string urunAd = f.ad;
  // One handler for both directions, chosen by arsivde. Archiving asks first because it removes
  // menu buttons and memberships that do not return; taking a product back removes nothing and
  // runs straight away. Success closes the editor, which also leaves unsaved edits behind, and a
  // failure stays here with its message in the red strip.
  auto arsivle = [=]() -> Soz<> {
    if (!arsivde) {
      const bool evet = co_await onayla(
          "Ürün arşivlensin mi?",
          "“" + urunAd + "” Arşiv sekmesine taşınacak ve POS'ta satılamayacak. Menü butonları ile kombo menü/ürün "
          "grubu/seçenek üyelikleri SİLİNİR (0156) — aktife alındığında geri gelmez, ürünü menüye yeniden eklersin. "
          "Geçmiş satışlar etkilenmez.",
          "Arşivle", OnaySecenekleri{.tehlike = true});
      if (!evet) co_return;
    }
    try {
      // Both calls take a list of ids, so the single product is wrapped in one.
      std::vector<std::string> ids{id};
      if (arsivde) {
        auto s = dk::aktifeAlUrunler(ids);
        co_await s;
      } else {
        auto s = dk::arsivleUrunler(ids);
        co_await s;
      }
      kapat();
    } catch (...) {
      const std::string m = base::hataMetni(std::current_exception());
      durumla([&](Durum& x) { x.hata = m; });
    }
  };

  // The pieces built above are moved into the tab, so after this statement they are empty and must
  // not be used again.
  Node detaylar = parca(
      Bolum(r, yan, "Temel Bilgiler", "Ürüne bir ad ver, fiyatını belirle ve muhasebe grubunu seç.",
            parca(metinAlani("Ürün adı", f.ad, "ör. Türk Kahvesi",
                             [guncelle](const std::string& v) { guncelle([&](UrunFormu& x) { x.ad = v; }); },
                             hataGoster(denetim.adEksik, "Ürün adı gerekli"), "", 0, "ad"),
                  bilesen(kkit::KAlan,
                          kkit::KAlanProps{.etiket = "Muhasebe grubu",
                                           .ipucu = "KDV oranını, hangi üretim merkezine (mutfak, bar) düşeceğini ve satış "
                                                    "raporunda hangi satırda görüneceğini belirler.",
                                           .hata = hataGoster(denetim.grupEksik,
                                                              "Muhasebe grubu gerekli — KDV oranı ve üretim merkezi buradan çözülür."),
                                           .cocuk = parca(std::move(grupAlani),
                                                          bilesen(kit::Buton, kit::ButonProps{
                                                                                  .etiket = "Grupları yönet",
                                                                                  .onPress = [nav] { nav->push("/ayarlar/muhasebe-gruplari"); },
                                                                                  .tur = kit::ButonTur::sessiz, .kucuk = true}))}),
                  std::move(vergiSatiri),
                  bilesen(kkit::KAlan, kkit::KAlanProps{.etiket = istasyonlu ? "Hazırlık istasyonu" : "Hazırlık",
                                                        .cocuk = std::move(hazirlik)}),
                  std::move(fiyatAlani),
                  bilesen(kit::Buton, kit::ButonProps{.etiket = "Fiyat tipini değiştir",
                                                      .onPress = [durumla, f] {
                                                        // The sheet opens with the current type marked,
                                                        // taking the multiple pricing flag before the stored
                                                        // type. Its confirm button stays disabled until the
                                                        // mark differs from that.
                                                        durumla([&](Durum& x) {
                                                          x.pencere = Pencere::fiyatTipi;
                                                          x.fiyatTipiSecim = f.cokluFiyat ? "coklu" : f.fiyatTipi;
                                                        });
                                                      },
                                                      .tur = kit::ButonTur::ikincil, .kucuk = true}),
                  std::move(profilFiyatlari),
                  metinAlani("SKU", f.sku, "isteğe bağlı — dış muhasebe/stok eşleşmesi",
                             [guncelle](const std::string& v) { guncelle([&](UrunFormu& x) { x.sku = v; }); }, "", "", 0, "sku"),
                  std::move(secenekGruplari))),
      Bolum(r, yan, "POS menüleri", "", std::move(posMenuleri)),
      yeni ? bos()
           : Bolum(r, yan, arsivde ? "Arşivden çıkar" : "Arşivle", "",
                   bilesen(kit::Buton, kit::ButonProps{.etiket = arsivde ? "Aktife al" : "Ürünü arşivle", .onPress = arsivle,
                                                       .tur = arsivde ? kit::ButonTur::ikincil : kit::ButonTur::tehlike})));

  // ---- Raporlama ------------------------------------------------------------
  // A saved product's tags are its live links; a new one's wait in the form.
  const auto urunEtiketleri =
      yeni ? f.istatistik : dk::istatistikSatirlari(dk::hedefinBaglari(urunIstatistik.data, "product_id", id), istKategoriler.data, istDegerler.data);
  // Looked up by the group in the form and not by the saved one, so choosing another group on the
  // first tab changes the inherited tags shown here at once.
  const auto grupEtiketleri = dk::istatistikSatirlari(dk::hedefinBaglari(grupIstatistik.data, "grup_id", f.grupId), istKategoriler.data, istDegerler.data);
  Node raporlama = Bolum(
      r, yan, "Raporlama", "Rapor kırılım eksenleri ve sadakat — satış tutarlarını etkilemez.",
      parca(anahtar("Sadakat damgası kazandırır", "", f.damga, [guncelle](bool v) { guncelle([&](UrunFormu& x) { x.damga = v; }); }),
            bilesen(IstatistikKutusu, IstatistikKutusuProps{.grup = grupEtiketleri, .urun = urunEtiketleri, .onYonet = [durumla] {
                                                              durumla([](Durum& x) { x.pencere = Pencere::istatistik; });
                                                            }})));

  // ---- POS Ayarları ---------------------------------------------------------
  std::vector<Node> renkler;
  // The empty code stands for no colour. It is compared through value_or(""), so the neutral chip
  // lights up for a product without one, and picking it stores no value instead of an empty text.
  const std::pair<const char*, const char*> RENKLER[] = {{"", "Nötr"}, {"sari", "Sarı"}, {"mavi", "Mavi"}, {"yesil", "Yeşil"}};
  for (const auto& [k, ad] : RENKLER) {
    const std::string kod = k;
    renkler.push_back(cip(ad, f.posRenk.value_or("") == kod, [guncelle, kod] {
      guncelle([&](UrunFormu& x) { x.posRenk = kod.empty() ? std::nullopt : std::optional(kod); });
    }));
  }
  // The empty value and "0" mean different things and must stay apart: the first leaves the
  // product without an assigned course, the second assigns it to the immediate one. Courses 1 to 9
  // follow.
  std::vector<kkit::KSecenek> servisSecenekleri = {{"", "Atanmadı — sırasız eklenir"}, {"0", "Sırasız (hemen)"}};
  for (int i = 1; i <= 9; ++i) servisSecenekleri.push_back({std::to_string(i), std::to_string(i) + ". sıra"});
  Node pos = Bolum(
      r, yan, "POS Ayarları", "Satış ekranındaki buton ve satış davranışı.",
      parca(metinAlani("POS buton adı", f.posAd, f.ad.empty() ? std::string("Boşsa ürün adı kullanılır") : f.ad,
                       [guncelle](const std::string& v) { guncelle([&](UrunFormu& x) { x.posAd = v; }); }),
            bilesen(kkit::KAlan, kkit::KAlanProps{.etiket = "POS buton rengi", .cocuk = cipler(std::move(renkler))}),
            anahtar("Alt ürün — tek başına satılmaz", "", f.altUrun, [guncelle](bool v) { guncelle([&](UrunFormu& x) { x.altUrun = v; }); }),
            anahtar("POS butonunda stok sayacı", "", f.stokSayac, [guncelle](bool v) { guncelle([&](UrunFormu& x) { x.stokSayac = v; }); }),
            anahtar("Sonraki servis sıralarında da görünür", "", f.servisDevam,
                    [guncelle](bool v) { guncelle([&](UrunFormu& x) { x.servisDevam = v; }); }),
            bilesen(kkit::KAlan, kkit::KAlanProps{
                                     .etiket = "Servis sırası",
                                     .ipucu = "Garson sipariş ekranında başka bir sıra seçmediyse ürün bu sırada mutfağa/bara düşer.",
                                     .cocuk = bilesen(kkit::KSecim, kkit::KSecimProps{
                                                                        .deger = f.servisSira ? std::to_string(*f.servisSira) : "",
                                                                        .secenekler = servisSecenekleri,
                                                                        .onSec = [guncelle](const std::string& v) {
                                                                          guncelle([&](UrunFormu& x) {
                                                                            // The offered values are the empty one and the
                                                                            // digits "0" to "9", so what reaches stoll is a
                                                                            // number; the empty one becomes no value rather than
                                                                            // zero.
                                                                            x.servisSira = v.empty() ? std::nullopt : std::optional<int64_t>(std::stoll(v));
                                                                          });
                                                                        },
                                                                        .etiket = "Servis sırası"})}),
            anahtar("Satışta adı değiştirilebilir", "", f.adDegisir, [guncelle](bool v) { guncelle([&](UrunFormu& x) { x.adDegisir = v; }); }),
            anahtar("İndirim uygulanabilir", "", f.indirim, [guncelle](bool v) { guncelle([&](UrunFormu& x) { x.indirim = v; }); }),
            anahtar("İkram edilebilir", "", f.ikram, [guncelle](bool v) { guncelle([&](UrunFormu& x) { x.ikram = v; }); }),
            anahtar("Bu satırdan önce ara toplam", "", f.araToplam, [guncelle](bool v) { guncelle([&](UrunFormu& x) { x.araToplam = v; }); }),
            anahtar("Adet kişi sayısına eşitlenir", "", f.kisiSayisi, [guncelle](bool v) { guncelle([&](UrunFormu& x) { x.kisiSayisi = v; }); })));

  // ---- Görünüm --------------------------------------------------------------
  std::vector<Node> alerjenCipleri;
  for (const auto& a : dk::ALERJENLER) {
    const std::string kod = a.kod;
    const bool secili = std::find(f.alerjenler.begin(), f.alerjenler.end(), kod) != f.alerjenler.end();
    alerjenCipleri.push_back(cip(a.ad, secili, [guncelle, kod] {
      // A toggle on the current form: an absent code is appended, a present one removed. The
      // vector keeps the order in which codes were picked.
      guncelle([&](UrunFormu& x) {
        const auto it = std::find(x.alerjenler.begin(), x.alerjenler.end(), kod);
        if (it == x.alerjenler.end()) x.alerjenler.push_back(kod);
        else x.alerjenler.erase(it);
      });
    }));
  }
  const auto gorselYolu = urun ? urun->gorselPath : std::nullopt;
  const GorselDurumu gd = *gorselDurumu;
  // A waiting preview wins over the stored picture. Otherwise the address is made from the stored
  // path and the version stamp, so a new stamp gives a new address and the browser does not go on
  // showing the earlier picture.
  const auto gorselAdresi = !gd.onizleme.empty() ? std::optional<std::string>(gd.onizleme)
                                                 : dk::urunGorselAdresi(gorselYolu, gd.surum);
  // Without an address a coloured square with the first letter stands in. Both letter and colour
  // come from the name in the form, so they follow the typing.
  Node gorsel = gorselAdresi
                    ? img(attr("src", *gorselAdresi), attr("alt", f.ad),
                          style(kit::Stil().ek("width", 88).ek("height", 88).ek("object-fit", "cover").ek("border-radius", 10)))
                    : div(cls("urun-rozet"), attr("aria-hidden", "true"),
                          style(kit::Stil().ek("width", 88).ek("height", 88).ek("border-radius", 10).ek("display", "flex")
                                    .ek("align-items", "center").ek("justify-content", "center").ek("font-size", 36)
                                    .ek("font-weight", 700).ek("color", "#fff").ek("background", dk::rozetRengi(f.ad))),
                          dk::basHarf(f.ad));
  auto gorselHatasi = [durumla](std::exception_ptr e) {
    const std::string m = base::hataMetni(e);
    durumla([&](Durum& x) { x.hata = m; });
  };
  // Shrinks the picked picture and then goes one of two ways: a new product keeps it for the save,
  // an existing one uploads it now. A picker closed without a file changes nothing.
  auto fotografSec = [=](const Olay& o) -> Soz<> {
    if (o.dosyalar.empty()) co_return;
    // Copied before the first co_await, because the event is passed by reference and need not
    // outlive the handler's first pause.
    const ui::SecilenDosya dosya = o.dosyalar.front();
    // While this is set, the select and remove buttons are disabled and the label reads
    // "Yükleniyor…". Each way out has to clear it, which is why both branches and the catch block
    // do so.
    gorselDurumu.guncelle([](GorselDurumu g) { g.mesgul = true; return g; });
    try {
      auto k = kucultBlob(dosya.icerik, dosya.tur);
      const KucukGorsel kucuk = co_await k;
      // There is no id to upload to yet. The bytes wait in bekleyenJpeg, the preview shows them,
      // and the save passes them on with the product.
      if (yeni) {
        gorselDurumu.guncelle([&](GorselDurumu g) {
          g.bekleyenJpeg = kucuk.jpeg;
          g.onizleme = kucuk.veriAdresi;
          g.mesgul = false;
          return g;
        });
        co_return;
      }
      auto y = dk::urunGorselYukle(isletme, id, kucuk.jpeg);
      co_await y;
      gorselDurumu.guncelle([](GorselDurumu g) {
        // The current time serves as the stamp. The path in the record may be the same as before
        // the upload, so the stamp is what makes the address differ.
        g.surum = std::to_string(base::simdi());
        g.mesgul = false;
        return g;
      });
    } catch (...) {
      gorselDurumu.guncelle([](GorselDurumu g) { g.mesgul = false; return g; });
      gorselHatasi(std::current_exception());
    }
  };
  // For a new product, dropping the waiting state is enough, as nothing has been stored. For an
  // existing one the stored picture is deleted at once, and the stamp moves so that the old
  // address is no longer used.
  auto fotografKaldir = [=]() -> Soz<> {
    if (yeni) {
      gorselDurumu.set(GorselDurumu{});
      co_return;
    }
    try {
      auto z = dk::urunGorselSil(isletme, id);
      co_await z;
      gorselDurumu.guncelle([](GorselDurumu g) { g.surum = std::to_string(base::simdi()); return g; });
    } catch (...) {
      gorselHatasi(std::current_exception());
    }
  };
  // A preview or a non-empty stored path counts as having a picture. It selects the wording of the
  // file button and decides whether there is a remove button.
  const bool gorselVar = !gd.onizleme.empty() || (gorselYolu && !gorselYolu->empty());
  kit::Stil dosyaDugmesi;
  dosyaDugmesi.ek("height", 32).ek("padding", "0 14px").ek("border-radius", 8).ek("font", "inherit").ek("cursor", "pointer")
      .ek("background", r.yuzey).ek("color", r.metin).ek("border", kit::kenarlik(r.kenarGuclu));
  Node gorselKutusu = div(
      cls("urun-gorsel"), style(kit::Stil().ek("display", "flex").ek("gap", 12).ek("align-items", "center").ek("flex-wrap", "wrap")),
      std::move(gorsel),
      button(cls("urun-gorsel-sec"), type("button"), style(dosyaDugmesi), bayrak("disabled", gd.mesgul), onDosya("image/*", fotografSec),
             gd.mesgul ? std::string("Yükleniyor…") : gorselVar ? std::string("Fotoğrafı değiştir") : std::string("Fotoğraf ekle")),
      gorselVar ? bilesen(kit::Buton, kit::ButonProps{.etiket = "Kaldır", .onPress = fotografKaldir, .tur = kit::ButonTur::sessiz,
                                                      .kucuk = true, .disabled = gd.mesgul})
                : bos());
  // The field for the alcohol degree is drawn only while the switch above it is on. Turning the
  // switch off hides the typed degree without clearing it, so turning it on again brings the text
  // back.
  Node gorunumTab = Bolum(
      r, yan, "Görünüm", "Ürün görseli — POS kartında ve QR menüde görünür.",
      parca(std::move(gorselKutusu),
            bilesen(kkit::KAlan,
                    kkit::KAlanProps{.etiket = "Açıklama",
                                     .cocuk = textarea(cls("k-metin-alani"), attr("rows", "3"), attr("name", "aciklama"),
                                                       style(kit::Stil().ek("width", "100%").ek("box-sizing", "border-box")
                                                                 .ek("font", "inherit").ek("padding", 8).ek("border-radius", 8)
                                                                 .ek("color", r.metin).ek("background", r.zemin)
                                                                 .ek("border", kit::kenarlik(r.kenar))),
                                                       onInput([guncelle](const Olay& o) {
                                                         guncelle([&](UrunFormu& x) { x.aciklama = o.deger; });
                                                       }),
                                                       f.aciklama)}),
            bilesen(kkit::KAlan, kkit::KAlanProps{.etiket = "Alerjenler", .cocuk = cipler(std::move(alerjenCipleri))}),
            anahtar("Alkollü ürün", "", f.alkollu, [guncelle](bool v) { guncelle([&](UrunFormu& x) { x.alkollu = v; }); }),
            f.alkollu ? metinAlani("Alkol derecesi (%)", f.alkolYuzde, "ör. 4,5",
                                   [guncelle](const std::string& v) { guncelle([&](UrunFormu& x) { x.alkolYuzde = v; }); })
                      : bos()));

  // ---- Sipariş Talimatları --------------------------------------------------
  std::vector<Node> talimatCipleri;
  for (const auto& t : talimatlar.data) {
    // Inactive instructions are not offered. Ids of such instructions that the product already had
    // remain in the form's set, so they are part of what is sent if another chip is changed.
    if (!t.sayi("aktif").value_or(1)) continue;
    const std::string tid = metinOr(t, "id");
    talimatCipleri.push_back(bilesen(kit::Cip, kit::CipProps{.etiket = metinOr(t, "ad"), .aktif = f.talimatlar.count(tid) > 0,
                                                             .onPress = secenekli ? kit::Eylem{} : kit::Eylem{[guncelle, tid] {
                                                               guncelle([&](UrunFormu& x) {
                                                                 // erase returns how many entries it removed; zero
                                                                 // means the instruction was not linked, so it is
                                                                 // added.
                                                                 if (!x.talimatlar.erase(tid)) x.talimatlar.insert(tid);
                                                                 // Marks the set as changed by hand. The save sends
                                                                 // the instructions only with this mark, so a product
                                                                 // whose chips were left alone keeps its links as
                                                                 // they are.
                                                                 x.talimatDokunuldu = true;
                                                               });
                                                             }},
                                                             .coklu = true}));
  }
  std::string talimatNotu;
  // The chips have no press handler in this case, so the note explains why they do not react. The
  // second sentence appears when links exist from an earlier time, because those stay stored.
  if (secenekli) {
    talimatNotu = "Bu üründe seçenek grubu bağlı olduğu için talimat kullanılamaz. POS satışta seçenekleri sorar, "
                  "talimatları sormaz. Talimat bağlamak istiyorsan önce seçenek gruplarını kaldır.";
    if (!f.talimatlar.empty())
      talimatNotu += " Daha önce bağlanmış " + std::to_string(f.talimatlar.size()) +
                     " talimat kaydı silinmedi ama POS'ta sorulmuyor.";
  }
  Node talimatTab = Bolum(
      r, yan, "Sipariş Talimatları", "Satışta sorulan hazırlama talimatları — mutfağa/bara gider, fiyatı etkilemez.",
      parca(metinAlani("Üretim fişindeki ad", f.uretimAd, f.ad,
                       [guncelle](const std::string& v) { guncelle([&](UrunFormu& x) { x.uretimAd = v; }); }, "", "", 24),
            bilesen(kkit::KAlan, kkit::KAlanProps{.etiket = "Talimatlar", .cocuk = cipler(std::move(talimatCipleri))}),
            talimatNotu.empty() ? bos() : Ipucu(r, talimatNotu, true),
            anahtar("Üretim ekranında tek satırda topla", "", f.uretimTekSatir,
                    [guncelle](bool v) { guncelle([&](UrunFormu& x) { x.uretimTekSatir = v; }); })));

  // ---- Stok -----------------------------------------------------------------
  const std::pair<const char*, const char*> BIRIMLER[] = {{"adet", "Adet"}, {"kg", "Kg"}, {"lt", "Lt"}, {"porsiyon", "Porsiyon"}};
  std::vector<kkit::KSecenek> birimler;
  // Starts with the name of the first unit, so a unit that is not in the table reads "Adet" in the
  // stock field instead of leaving it without one.
  std::string birimAdi = "Adet";
  for (const auto& [k, ad] : BIRIMLER) {
    birimler.push_back({k, ad});
    if (f.birim == k) birimAdi = ad;
  }
  std::vector<dk::ReceteMaliyetGirdisi> maliyetGirdisi;
  Node receteSatirlari = div(style(kit::Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 8)));
  // Draws the recipe and gathers the input for the cost calculation in the same pass. Both come
  // from the form and not from the stored recipe, so the calculated cost follows each edit of a
  // quantity.
  for (size_t i = 0; i < f.recete.size(); ++i) {
    const auto& s = f.recete[i];
    // Null when the ingredient is not in the catalogue list. The row then shows its id and carries
    // the warning about stock tracking, and it can still be edited or removed.
    const dk::KatalogUrunu* m = data::tanim::idIle(kayitlar, std::optional<std::string>(s.malzemeId));
    const auto mit = maliyetler.harita.find(s.malzemeId);
    // A quantity that cannot be read as a number enters as zero. An ingredient without a known
    // cost enters without a value, so that the result can report it as missing rather than treat
    // it as free.
    maliyetGirdisi.push_back({dk::ondalikOku(s.miktar).value_or(0),
                              mit == maliyetler.harita.end() ? std::nullopt : mit->second});
    const bool takip = m && m->stokTakip.value_or(0);
    receteSatirlari.cocukEkle(div(
        cls("recete-satiri"),
        style(kit::Stil().ek("display", "flex").ek("gap", 8).ek("align-items", "center").ek("flex-wrap", "wrap")),
        div(style(kit::Stil().ek("flex", "1").ek("min-width", 140)), strong(m ? m->ad.value_or("") : s.malzemeId),
            Ipucu(r, takip ? "Stok takibi açık" : "⚠️ Stok takibi kapalı — düşüm görünmez", !takip)),
        div(style(kit::Stil().ek("width", 110)),
            bilesen(kit::Input, kit::InputProps{.deger = s.miktar,
                                                .onDegisim = [guncelle, i](const std::string& v) {
                                                  guncelle([&](UrunFormu& x) { x.recete[i].miktar = v; });
                                                },
                                                .placeholder = m ? m->birim.value_or("adet") : std::string("adet"),
                                                .klavye = "decimal"})),
        bilesen(kit::Buton, kit::ButonProps{.etiket = "Sil",
                                            .onPress = [guncelle, i] {
                                              guncelle([&](UrunFormu& x) {
                                                // A stored ingredient has to be remembered by id
                                                // before its row is erased, or the save would not
                                                // know what to delete. A row added since the last
                                                // save has no id and simply disappears.
                                                if (x.recete[i].id) x.receteKaldirilan.push_back(*x.recete[i].id);
                                                x.recete.erase(x.recete.begin() + i);
                                              });
                                            },
                                            .tur = kit::ButonTur::sessiz, .kucuk = true})));
  }
  if (f.recete.empty()) receteSatirlari.cocukEkle(Ipucu(r, "Reçete yok — bu ürün malzemeden üretilmiyor."));
  receteSatirlari.cocukEkle(bilesen(kit::Buton, kit::ButonProps{.etiket = "+ Malzeme ekle",
                                                                .onPress = [durumla] {
                                                                  durumla([](Durum& x) {
                                                                    x.pencere = Pencere::malzemeEkle;
                                                                    x.arama.clear();
                                                                  });
                                                                },
                                                                .tur = kit::ButonTur::ikincil, .kucuk = true}));
  // The recipes read the other way round: which products use this one as an ingredient. It comes
  // from the stored recipes, and rows whose product is not in the catalogue list are skipped.
  if (!yeni) {
    std::vector<std::string> kullananlar;
    for (const auto& s : receteler.data)
      if (s.metin("malzeme_product_id") == id)
        if (const auto* u = data::tanim::idIle(kayitlar, s.metin("product_id"))) kullananlar.push_back(u->ad.value_or(""));
    if (!kullananlar.empty()) {
      std::string m = "Bu ürün şunların malzemesi: ";
      // The index is zero, thus false, for the first name, which gets no comma in front.
      for (size_t i = 0; i < kullananlar.size(); ++i) m += (i ? ", " : "") + kullananlar[i];
      receteSatirlari.cocukEkle(Ipucu(r, m));
    }
  }
  // toplam is in kuruş and eksik is the number of ingredients without a cost. With a missing cost
  // the sum is still shown and can be applied, but a red note says that it is incomplete.
  const dk::ReceteMaliyeti hesap = dk::receteMaliyeti(maliyetGirdisi);
  Node maliyetAlani = parca(
      bilesen(kkit::KAlan, kkit::KAlanProps{.etiket = "Birim maliyet (₺)",
                                            .cocuk = bilesen(kit::TutarInput, kit::TutarInputProps{
                                                                                  .deger = f.maliyet,
                                                                                  .onDegisim = [guncelle](const std::string& v) {
                                                                                    guncelle([&](UrunFormu& x) { x.maliyet = v; });
                                                                                  }})}),
      f.recete.empty()
          ? bos()
          : div(style(kit::Stil().ek("display", "flex").ek("gap", 8).ek("align-items", "center").ek("flex-wrap", "wrap")),
                span("Reçeteden hesaplanan: " + base::formatKurus(hesap.toplam)),
                hesap.eksik ? Ipucu(r, "⚠️ " + std::to_string(hesap.eksik) + " malzemenin maliyeti girilmemiş — hesap eksik.", true)
                            : bos(),
                bilesen(kit::Buton, kit::ButonProps{.etiket = "Uygula",
                                                    .onPress = [guncelle, t = hesap.toplam] {
                                                      // Writes the sum into the cost field only, and it is
                                                      // stored with the next save. The button is disabled
                                                      // for a sum of zero or less, so a recipe without
                                                      // costs cannot replace a typed amount with zero.
                                                      guncelle([&](UrunFormu& x) { x.maliyet = base::kurusToInput(t); });
                                                    },
                                                    .tur = kit::ButonTur::ikincil, .kucuk = true,
                                                    .disabled = hesap.toplam <= 0})));
  Node barkodlar = BarkodListesi(f.barkodlar, [guncelle](std::vector<std::string> l) {
    guncelle([&](UrunFormu& x) { x.barkodlar = std::move(l); });
  });
  const std::string skuKirp(base::kirp(f.sku));
  Node stok = parca(
      Bolum(r, yan, "Stok", "",
            parca(bilesen(kkit::KAlan, kkit::KAlanProps{.etiket = "Birim",
                                                        .cocuk = bilesen(kkit::KSecim, kkit::KSecimProps{
                                                                                           .deger = f.birim, .secenekler = birimler,
                                                                                           .onSec = [guncelle](const std::string& v) {
                                                                                             guncelle([&](UrunFormu& x) { x.birim = v; });
                                                                                           },
                                                                                           .etiket = "Birim"})}),
                  anahtar("Stok takibi", "", f.stokTakip, [guncelle](bool v) { guncelle([&](UrunFormu& x) { x.stokTakip = v; }); }),
                  f.stokTakip ? anahtar("Satışı stoktan düşmesin", "", f.stokSatisDusmez,
                                        [guncelle](bool v) { guncelle([&](UrunFormu& x) { x.stokSatisDusmez = v; }); })
                              : bos(),
                  f.stokTakip ? metinAlani("Hedef stok", f.kritikStok, birimAdi,
                                           [guncelle](const std::string& v) {
                                             // Keeps digits, dots and commas and drops the rest,
                                             // so "12 kg" becomes "12" and "-3,5" becomes "3,5". A
                                             // target below zero can therefore not be entered
                                             // here.
                                             std::string t;
                                             for (char ch : v)
                                               if ((ch >= '0' && ch <= '9') || ch == '.' || ch == ',') t += ch;
                                             guncelle([&](UrunFormu& x) { x.kritikStok = t; });
                                           },
                                           "", birimAdi)
                              : bos())),
      Bolum(r, yan, "Maliyet", "", std::move(maliyetAlani)),
      Bolum(r, yan, "Reçete", "", std::move(receteSatirlari)),
      Bolum(r, yan, "Barkod", "",
            parca(bilesen(kkit::KAlan, kkit::KAlanProps{.etiket = "Barkod (UPC, EAN vb.)", .cocuk = std::move(barkodlar)}),
                  bilesen(kkit::KAlan, kkit::KAlanProps{
                                           .etiket = "QR kodu",
                                           .cocuk = Ipucu(r, skuKirp.empty()
                                                                 ? std::string("Ürün kaydedilince SKU'dan otomatik oluşur.")
                                                                 : "SKU'dan otomatik üretilir (" + skuKirp +
                                                                       "). Ürün etiketine ya da rafa basılabilir; sipariş "
                                                                       "ekranında okutunca ürün tabvelaya eklenir.")}))));

  // ---- saving ---------------------------------------------------------------
  KayitBaglami baglam;
  baglam.profilOrani = profilOrani;
  baglam.ruhsatTuru = ruhsat.ruhsat.tur;
  baglam.mevcutKdv = urun ? urun->kdvOrani : std::nullopt;
  baglam.grupAdi = grup ? grup->metin("ad") : std::nullopt;
  baglam.mevcutKategori = urun ? urun->categoryId : std::nullopt;
  for (const auto& k : kategoriler.data) baglam.kategoriler.emplace_back(metinOr(k, "id"), metinOr(k, "ad"));
  // The owners of the barcodes known so far, with this product among them. That is why its own id
  // goes to the check too: without it, saving an unchanged product would meet its own codes.
  std::vector<dk::BarkodSahibi> sahipler;
  for (const auto& k : kayitlar) sahipler.push_back({k.id.value_or(""), k.ad.value_or(""), k.barkod});
  // The buttons with their screen, product and position, for the save and for the sheet that adds
  // a button, which places it at the end of a screen.
  std::vector<dk::EkranButonu> mevcutButonlar;
  for (const auto& b : butonlar.data)
    mevcutButonlar.push_back({metinOr(b, "ekran_id"), b.metin("product_id"), b.sayi("sira").value_or(0)});
  // The links of the whole business and not just this product's, so each entry carries its product
  // id along with its own.
  std::vector<dk::TalimatBagi> mevcutTalimatlar;
  for (const auto& b : talimatBaglari.data)
    mevcutTalimatlar.push_back({metinOr(b, "id"), metinOr(b, "product_id"), metinOr(b, "talimat_id")});
  // The list price rows stored for this product, with their ids, sent beside the typed ones. A new
  // product has none, and the list stays empty.
  std::vector<dk::KayitliListeFiyati> kayitliListe;
  if (!yeni)
    for (const auto& s : kalemler.data)
      if (s.metin("product_id") == id) kayitliListe.push_back({metinOr(s, "id"), metinOr(s, "liste_id"), s.sayi("fiyat").value_or(0)});
  const bool ilkDamga = urun && urun->damgaKazandirir.value_or(0);
  const std::optional<int64_t> ilkMaliyet = *yuklenenMaliyet;
  // Until the stored list prices have arrived, an empty list in the form means "not known yet" and
  // not "none". This flag travels with the save to keep the two apart.
  const bool listeYuklendi = yeni || yuklendi->count("liste");

  // Runs in a fixed order: leave if a save is running, mark the attempt, check the fields, check
  // the barcodes, gather the record, then write. Everything up to the gathering is local, so a
  // refused form has changed nothing in the stored data.
  auto kaydet = [=]() -> Soz<> {
    // Read through the state handle and not from d, which is the copy of an earlier moment; a
    // second press before the next drawing is stopped here as well.
    if (durum->mesgul) co_return;
    UrunFormu x = *form;
    x.denendi = true;
    // Puts the attempt mark back into the form so that the missing fields turn red. The rest of
    // the handler goes on with x, so what is typed while the save runs does not mix into it.
    form.set(x);
    if (!formuDenetle(x).tamam()) {
      durumla([](Durum& y) {
        y.altMesaj = "Kırmızı alanları doldur.";
        // The messages for missing name, group and price are drawn on this tab. Without the
        // switch, a user on another tab would see the footer text but no red field.
        y.sekme = "detay";
      });
      co_return;
    }
    std::vector<std::string> girilen = x.barkodlar;
    // A code already held by another product stops the save before anything is written. The
    // message goes to the strip, the footer text is cleared, and the tab with the barcode rows is
    // opened.
    if (const auto cakisma = dk::barkodCakismasi(girilen, sahipler, yeni ? std::string() : id)) {
      const std::string m = *cakisma;
      durumla([&](Durum& y) {
        y.hata = m;
        y.altMesaj.clear();
        y.sekme = "stok";
      });
      co_return;
    }
    dk::UrunKaydi k;
    k.businessId = isletme;
    // The id stays the same until a save has succeeded, so pressing the button again after a
    // failure sends the same request id and the repeat can be recognised as such.
    k.istekId = istek.id("kaydet");
    // Left unset for a new product, which is how the save tells adding from changing.
    if (!yeni) k.id = id;
    k.alanlar = formAlanlari(x, baglam);
    // Sent only when the switch differs from the record; for a new product the comparison is with
    // "off". Unset means no change was asked for.
    if (x.damga != ilkDamga) k.damga = x.damga;
    k.ekranlar = x.ekranlar;
    k.istatistik = x.istatistik;
    k.mevcutButonlar = mevcutButonlar;
    // Unset and empty are different here: unset says the chips were not touched, while an empty
    // list says that the user removed them all.
    if (x.talimatDokunuldu) k.talimatlar = std::vector<std::string>(x.talimatlar.begin(), x.talimatlar.end());
    k.mevcutTalimatlar = mevcutTalimatlar;
    // A blank field means no cost and not a cost of zero. Amounts are compared in kuruş, so a
    // loaded 1250 and the text "12,50" are the same, while a cost typed where none was loaded
    // counts as a change, even if it is zero.
    const std::optional<int64_t> maliyet =
        base::kirp(x.maliyet).empty() ? std::nullopt : std::optional<int64_t>(base::parseTLtoKurus(x.maliyet));
    k.maliyetDegisti = maliyet != ilkMaliyet;
    k.maliyet = maliyet;
    // The row's id goes along where there is one; a row without it is a new ingredient. Removed
    // ones are sent separately, because they no longer appear among the rows.
    for (const auto& s : x.recete) k.recete.push_back({s.id, s.malzemeId, s.miktar});
    k.receteKaldirilan = x.receteKaldirilan;
    const auto aciklama = base::kirp(x.aciklama);
    // A description of spaces alone is sent as no value instead of an empty text.
    if (!aciklama.empty()) k.aciklama = std::string(aciklama);
    k.alerjenler = dk::alerjenBirlestir(x.alerjenler);
    // Receives the switch as well as the text, since the hidden field may still hold a degree from
    // before the switch was turned off.
    k.alkolYuzde = dk::alkolDerecesi(x.alkollu, x.alkolYuzde);
    k.listeFiyatlari = listeYuklendi;
    // The typed rows go along only with multiple pricing switched on. Without it the list stays
    // empty beside the stored rows, which is how a product that moved to one price is described.
    if (x.cokluFiyat)
      for (const auto& s : x.listeFiyatlari) k.listeGirdileri.push_back({s.listeId, s.tutar});
    k.kayitliListe = kayitliListe;
    // Holds something only for a new product, whose picture could not be uploaded before it had an
    // id.
    if (!gorselDurumu->bekleyenJpeg.empty()) k.bekleyenGorsel = gorselDurumu->bekleyenJpeg;
    // Earlier messages are cleared as the save starts, so a strip that is visible afterwards
    // belongs to this attempt.
    durumla([](Durum& y) {
      y.mesgul = true;
      y.hata.clear();
      y.altMesaj.clear();
    });
    try {
      auto s = dk::urunKaydet(std::move(k));
      const dk::KayitSonucu sonuc = co_await s;
      // A fresh id is drawn only here, after success. On the way through the catch block it is
      // kept for the retry.
      istek.yenile("kaydet");
      durumla([](Durum& y) { y.mesgul = false; });
      // The product itself is stored at this point, so a failed picture is reported in a dialog
      // that outlives the editor, and the editor closes as after a full success. Keeping it open
      // would suggest that the save had failed.
      if (sonuc.gorselHatasi)
        uyar("Ürün kaydedildi, fotoğraf yüklenemedi",
             *sonuc.gorselHatasi + "\nÜrünü açıp Görünüm sekmesinden yeniden deneyebilirsin.");
      kapat();
    } catch (...) {
      const std::string m = base::hataMetni(std::current_exception());
      // Releases the button and leaves the form as typed, so that the user can correct the cause
      // and press again.
      durumla([&](Durum& y) {
        y.mesgul = false;
        y.hata = m;
      });
    }
  };

  // ---- the sheets -----------------------------------------------------------
  const auto pencereKapat = [durumla] { durumla([](Durum& x) { x.pencere = Pencere::yok; }); };
  Node pencere = bos();
  if (d.pencere == Pencere::fiyatTipi) {
    // The type as the sheet names it. "coklu" exists only in this sheet: in the form it is the
    // type "sabit" together with the cokluFiyat flag.
    const std::string mevcut = f.cokluFiyat ? "coklu" : f.fiyatTipi;
    struct Tip {
      const char* id;
      std::string ad;
      const char* aciklama;
    };
    const Tip tipler[] = {
        {"sabit", "Sabit (varsayılan)", "Ürünün yönetim panelinde tanımlı tek fiyatı vardır."},
        {"acik", "Satışta sorulur", "Tutar satış anında POS'ta elle girilir; fiyat listeleri bu ürünü etkilemez."},
        {"fiyatsiz", "Fiyatsız", "Ürün 0 ₺ satılır (ör. ikramlık kalem)."},
        {"coklu", "Çoklu fiyat",
         "Normal fiyatının yanında fiyat listelerine özel fiyatları olur (ör. happy hour fiyatı taban fiyattan düşük)."},
    };
    Node secenekler = div(style(kit::Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 8)));
    for (const auto& t : tipler) {
      const std::string tid = t.id;
      secenekler.cocukEkle(bilesen(kkit::KRadyo, kkit::KRadyoProps{.secili = d.fiyatTipiSecim == tid, .etiket = t.ad,
                                                                   .aciklama = t.aciklama,
                                                                   .onPress = [durumla, tid] {
                                                                     durumla([&](Durum& x) { x.fiyatTipiSecim = tid; });
                                                                   }}));
    }
    const std::string secim = d.fiyatTipiSecim;
    const size_t listeSayisi = f.listeFiyatlari.size();
    // Only rows that would really be lost are worth a question. Multiple pricing with no rows yet
    // can be left without one.
    const bool listeliydi = f.cokluFiyat && listeSayisi > 0;
    auto onayla_ = [=]() -> Soz<> {
      if (secim != "coklu" && listeliydi) {
        const bool evet = co_await onayla("Liste fiyatları kaldırılsın mı?",
                                          std::to_string(listeSayisi) + " fiyat listesi satırı silinecek; ürün tek fiyattan satılacak.",
                                          "Kaldır");
        if (!evet) co_return;
      }
      // Translates the choice back for the form: "coklu" becomes "sabit" with the flag on, "acik"
      // becomes "acik" with the flag off and the list rows cleared. This is a change of the form
      // like typing, stored with the next save.
      guncelle([&](UrunFormu& x) {
        x.cokluFiyat = secim == "coklu";
        x.fiyatTipi = secim == "coklu" ? "sabit" : secim;
        if (!x.cokluFiyat) x.listeFiyatlari.clear();
      });
      pencereKapat();
    };
    pencere = bilesen(kit::ModalSheet,
                      kit::ModalSheetProps{.baslik = "Fiyat tipini değiştir", .genis = true, .onKapat = pencereKapat,
                                           .altAksiyon = bilesen(kit::Buton, kit::ButonProps{.etiket = "Onayla", .onPress = onayla_,
                                                                                             .disabled = secim == mevcut}),
                                           .cocuk = std::move(secenekler)});
  } else if (d.pencere == Pencere::cogalt) {
    const std::string ad(base::kirp(d.cogaltAd));
    // Two refusals: an empty name after trimming, and the name the form has now, compared letter
    // by letter. A non-empty text shows under the field, disables the button and also stops the
    // handler itself.
    const std::string hata = ad.empty() ? "Ad gerekli." : ad == base::kirp(f.ad) ? "Ad aslından farklı olmalı." : "";
    auto cogalt = [=]() -> Soz<> {
      if (!hata.empty()) co_return;
      try {
        // The key joins source and new name, so repeating the same copy keeps its request id while
        // a corrected name gets another one.
        auto s = dk::kopyalaUrun(kopya.id(id + "\n" + ad), id, ad);
        const std::string yeniId = co_await s;
        kopya.yenile(id + "\n" + ad);
        pencereKapat();
        // Replaces the route instead of adding one, so going back from the copy does not lead to
        // the source's editor again.
        nav->replace("/ayarlar/urun/" + yeniId);
      } catch (...) {
        uyar("Çoğaltılamadı", base::hataMetni(std::current_exception()));
      }
    };
    pencere = bilesen(
        kit::ModalSheet,
        kit::ModalSheetProps{.baslik = "Ürünü çoğalt", .genis = true, .onKapat = pencereKapat,
                             .altAksiyon = bilesen(kit::Buton, kit::ButonProps{.etiket = "Çoğalt", .onPress = cogalt,
                                                                               .disabled = !hata.empty()}),
                             .cocuk = parca(metinAlani("Ad", d.cogaltAd, "",
                                                       [durumla](const std::string& v) { durumla([&](Durum& x) { x.cogaltAd = v; }); },
                                                       hata, "", 0, "kopya-ad"),
                                            Ipucu(r, "Kopya kayıtlı hâlden üretilir — bu formda kaydetmediğin değişiklikler kopyaya geçmez."))});
  } else if (d.pencere == Pencere::tukendi) {
    Node secenekler = div(style(kit::Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 8)));
    // Hours until the product opens again by itself; no value means it stays closed until someone
    // reopens it. The second line of each choice depends on that.
    const std::pair<std::optional<double>, const char*> SURELER[] = {
        {1, "1 saat"}, {12, "12 saat"}, {24, "24 saat"}, {std::nullopt, "Süresiz"}};
    for (const auto& [saat, ad] : SURELER) {
      const auto s = saat;
      secenekler.cocukEkle(bilesen(kkit::KRadyo, kkit::KRadyoProps{
                                                     .etiket = ad, .aciklama = s ? "sonra otomatik açılır" : "Elle açana dek kapalı",
                                                     .onPress = [=]() {
                                                       // The press handler is a plain function, so the
                                                       // result is handled in a callback instead of being
                                                       // awaited. On failure the sheet closes too, since
                                                       // the message appears in the strip of the page
                                                       // behind it; on success sheet and editor both close.
                                                       dk::snoozeUrun(id, s).sonra([=](const Soz<>& z) {
                                                         if (z.hataliMi()) {
                                                           const std::string m = base::hataMetni(z.hata());
                                                           durumla([&](Durum& x) { x.hata = m; x.pencere = Pencere::yok; });
                                                         } else {
                                                           pencereKapat();
                                                           kapat();
                                                         }
                                                       });
                                                     }}));
    }
    pencere = bilesen(kit::ModalSheet, kit::ModalSheetProps{.baslik = "Ne kadar kapalı kalsın?",
                                                            .alt = "Süre dolunca ürün otomatik tekrar müsait olur.",
                                                            .genis = true, .onKapat = pencereKapat, .cocuk = std::move(secenekler)});
  } else if (d.pencere == Pencere::modifierEkle) {
    // Groups the product is linked to, left out of the choices below together with the inactive
    // ones, so that a group cannot be linked a second time from here.
    std::set<std::string> bagli;
    for (const auto* b : baglar) bagli.insert(metinOr(*b, "grup_id"));
    Node liste = div(style(kit::Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 8)));
    int secenekSayisi = 0;
    for (const auto& g : mGruplar.data) {
      const std::string gid = metinOr(g, "id");
      if (bagli.count(gid) || !g.sayi("aktif").value_or(1)) continue;
      // Counts the groups on offer, not their options; when it stays zero, a hint takes the place
      // of the empty list.
      ++secenekSayisi;
      int n = 0;
      for (const auto& s : mSecenekler.data)
        if (s.metin("grup_id") == gid && s.sayi("aktif").value_or(1)) ++n;
      const bool tekSecim = g.sayi("max_secim").value_or(1) == 1;
      liste.cocukEkle(bilesen(kkit::KOnaySatir,
                              kkit::KOnaySatirProps{.deger = d.eklenecekGruplar.count(gid) > 0,
                                                    .onDegis = [durumla, gid](bool v) {
                                                      durumla([&](Durum& x) {
                                                        if (v) x.eklenecekGruplar.insert(gid);
                                                        else x.eklenecekGruplar.erase(gid);
                                                      });
                                                    },
                                                    .etiket = metinOr(g, "ad"),
                                                    .aciklama = std::string(tekSecim ? "Tek seçim" : "Çoklu") + " · " +
                                                                std::to_string(n) + " seçenek"}));
    }
    if (!secenekSayisi) liste.cocukEkle(Ipucu(r, "Bağlanacak başka grup yok."));
    const std::set<std::string> secilen = d.eklenecekGruplar;
    // The new links continue behind the present ones: with two groups linked, the next ones get
    // positions 2 and 3.
    const int64_t sonSira = static_cast<int64_t>(baglar.size());
    // The ticked ids brought into the order of the group list. The set is sorted by id, which
    // would give the links an order the user did not see.
    std::vector<std::string> sirali;
    for (const auto& g : mGruplar.data)
      if (secilen.count(metinOr(g, "id"))) sirali.push_back(metinOr(g, "id"));
    auto ekle = [=]() -> Soz<> {
      int64_t sira = sonSira;
      try {
        // One link after another, so the positions follow the list. Each has its own request id,
        // renewed as soon as that link is stored. If the third fails, the first two remain, and
        // the retry sends the third with its old id.
        for (const auto& g : sirali) {
          auto s = dk::baglaModifierGrup(istek.id("bag/" + g), isletme, id, g, sira++);
          co_await s;
          istek.yenile("bag/" + g);
        }
        pencereKapat();
      } catch (...) {
        const std::string m = base::hataMetni(std::current_exception());
        // Closes the sheet so that the strip on the page behind it can be read.
        durumla([&](Durum& x) { x.hata = m; x.pencere = Pencere::yok; });
      }
    };
    pencere = bilesen(kit::ModalSheet,
                      kit::ModalSheetProps{.baslik = "Seçenek grubu ekle", .genis = true, .onKapat = pencereKapat,
                                           .altAksiyon = bilesen(kit::Buton, kit::ButonProps{
                                                                                 .etiket = "Ekle (" + std::to_string(secilen.size()) + ")",
                                                                                 .onPress = ekle, .disabled = secilen.empty()}),
                                           .cocuk = std::move(liste)});
  } else if (d.pencere == Pencere::secenekGrubu) {
    // A group saved here that the product has no link to yet is linked at the end.
    std::set<std::string> bagli;
    // Taken at drawing time and copied into the handler, which uses it to tell a group that was
    // only edited from one that still has to be linked.
    for (const auto* b : baglar) bagli.insert(metinOr(*b, "grup_id"));
    const int64_t sonSira = static_cast<int64_t>(baglar.size());
    pencere = bilesen(SecenekGrubuSheet,
                      SecenekGrubuSheetProps{.isletme = isletme,
                                             .grupId = d.duzenlenenGrup,
                                             .onKaydet = [=](const std::string& gid) {
                                               // The sheet has already stored the group when this
                                               // runs. It closes, and a group that is linked
                                               // already needs nothing more; a new one is then
                                               // linked at the end of the list. A failure here
                                               // leaves the group in place without its link and
                                               // shows the message in the strip.
                                               pencereKapat();
                                               if (bagli.count(gid)) return;
                                               dk::baglaModifierGrup(istek.id("bag/" + gid), isletme, id, gid, sonSira)
                                                   .sonra([durumla, istek, gid](const Soz<>& z) {
                                                 if (!z.hataliMi()) return istek.yenile("bag/" + gid);
                                                 const std::string m = base::hataMetni(z.hata());
                                                 durumla([&](Durum& x) { x.hata = m; });
                                               });
                                             },
                                             .onKapat = pencereKapat});
  } else if (d.pencere == Pencere::menuyeEkle) {
    Node liste = div(style(kit::Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 6)));
    for (const auto& e : ekranlar.data) {
      const std::string eid = metinOr(e, "id");
      const auto [menu, yol] = ekranYolu(e);
      const std::string etiket = menu + " › " + yol;
      // The two ways of adding a button: a new product notes the screen in its form, once even if
      // it is picked twice, and an existing one writes the button now.
      auto sec = [=]() -> Soz<> {
        if (yeni) {
          guncelle([&](UrunFormu& x) {
            if (std::find(x.ekranlar.begin(), x.ekranlar.end(), eid) == x.ekranlar.end()) x.ekranlar.push_back(eid);
          });
          pencereKapat();
          co_return;
        }
        // The sheet closes before the write starts, so a failure is reported in a dialog of its
        // own. The request id belongs to the screen, so trying the same screen again repeats the
        // same request.
        pencereKapat();
        try {
          std::vector<std::string> tek{id};
          auto s = dk::urunleriMenuyeEkle(istek.id("menu/" + eid), isletme, tek, eid, mevcutButonlar);
          co_await s;
          istek.yenile("menu/" + eid);
        } catch (...) {
          uyar("Eklenemedi", base::hataMetni(std::current_exception()));
        }
      };
      liste.cocukEkle(bilesen(kit::Buton, kit::ButonProps{.etiket = etiket, .onPress = sec, .tur = kit::ButonTur::ikincil,
                                                          .tamGenislik = true}));
    }
    if (ekranlar.data.empty()) liste.cocukEkle(Ipucu(r, "Henüz menü ekranı yok — Menü › Menü Yönetimi'nden oluştur."));
    pencere = bilesen(kit::ModalSheet, kit::ModalSheetProps{.baslik = "Menüye ekle", .alt = "Buton, seçtiğin ekranın sonuna eklenir.",
                                                            .genis = true, .onKapat = pencereKapat, .cocuk = std::move(liste)});
  } else if (d.pencere == Pencere::malzemeEkle) {
    // Ingredients already in the recipe, which are not offered again; their quantity is changed in
    // their row.
    std::set<std::string> listede;
    for (const auto& s : f.recete) listede.insert(s.malzemeId);
    // Lower-cased by Turkish rules, as are the names below, so that dotted and dotless i compare
    // as a Turkish reader expects. An empty search matches the whole list.
    const std::string q = base::trKucuk(base::kirp(d.arama));
    Node liste = div(style(kit::Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 6)));
    int n = 0;
    for (const auto& u : kayitlar) {
      const std::string uid = u.id.value_or("");
      // A product cannot be its own ingredient. Beyond that, ones already listed, inactive ones
      // and records other than plain products are passed over; a record without a type counts as a
      // plain product.
      if (uid == id || listede.count(uid) || u.tip.value_or("urun") != "urun" || !u.aktif.value_or(1)) continue;
      if (!q.empty() && base::trKucuk(u.ad.value_or("")).find(q) == std::string::npos) continue;
      // Shows at most 40 matches: the counter is raised before the test, so the 41st match ends
      // the loop undrawn. Further ones are reached by narrowing the search.
      if (++n > 40) break;
      liste.cocukEkle(bilesen(kit::Buton, kit::ButonProps{.etiket = u.ad.value_or(""),
                                                          .onPress = [guncelle, pencereKapat, uid] {
                                                            // No id yet, which marks the row as new for the
                                                            // save, and a quantity of one to start from.
                                                            guncelle([&](UrunFormu& x) { x.recete.push_back({std::nullopt, uid, "1"}); });
                                                            pencereKapat();
                                                          },
                                                          .tur = kit::ButonTur::ikincil, .tamGenislik = true}));
    }
    pencere = bilesen(kit::ModalSheet,
                      kit::ModalSheetProps{.baslik = "+ Malzeme ekle", .genis = true, .onKapat = pencereKapat,
                                           .cocuk = parca(metinAlani("Ara", d.arama, "Malzeme ara…",
                                                                     [durumla](const std::string& v) { durumla([&](Durum& x) { x.arama = v; }); }),
                                                          std::move(liste))});
  }

  if (d.pencere == Pencere::istatistik) {
    pencere = bilesen(IstatistikSheet,
                      IstatistikSheetProps{.satirlar = urunEtiketleri,
                                           .kategoriler = istKategoriler.data,
                                           .degerler = istDegerler.data,
                                           .onKaydet = [yeni, isletme, id, guncelle](std::vector<dk::IstatistikSatiri> l) -> Soz<> {
                                             // An existing product's tags are written straight
                                             // from the sheet and the pending result is returned
                                             // to it. For a new one they go into the form, and a
                                             // finished result is returned so that the sheet can
                                             // treat both cases alike.
                                             if (!yeni) return dk::kaydetIstatistikBaglari(isletme, {"urun", id}, std::move(l));
                                             guncelle([&](UrunFormu& x) { x.istatistik = l; });
                                             return Soz<>::hazir();
                                           },
                                           .onKapat = pencereKapat});
  }

  // ---- frame ----------------------------------------------------------------
  const std::vector<kkit::KSekme> sekmeler = {{"detay", "Detaylar"},          {"rapor", "Raporlama"},
                                              {"pos", "POS Ayarları"},        {"gorunum", "Görünüm"},
                                              {"talimat", "Sipariş Talimatları"}, {"stok", "Stok"}};
  // The six tabs have all been built by now; the chosen one is moved into the page and the others
  // are dropped. A key that matches none of the names shows the details.
  Node govde = d.sekme == "rapor"     ? std::move(raporlama)
               : d.sekme == "pos"     ? std::move(pos)
               : d.sekme == "gorunum" ? std::move(gorunumTab)
               : d.sekme == "talimat" ? std::move(talimatTab)
               : d.sekme == "stok"    ? std::move(stok)
                                      : std::move(detaylar);

  const bool tukendi = urun && urun->tukendi.value_or(0);
  const auto bitis = urun ? urun->tukendiBitis : std::nullopt;
  // The sold-out mark can still be set when its time has run out. This tells the two apart: while
  // the time runs, the button names what is left, afterwards it just offers to reopen the product.
  const bool musaitDegil = tukendi && adisyon::urunMusaitDegil(true, bitis, base::simdi());
  Node ayak = div(cls("urun-sheet-ayak"),
                  style(kit::Stil().ek("display", "flex").ek("gap", 8).ek("flex-wrap", "wrap").ek("align-items", "center")),
                  d.altMesaj.empty() ? bos() : span(style(kit::Stil().ek("color", r.kirmiziYazi)), d.altMesaj));
  // Copying and the sold-out state need a stored product, so a new one gets only the cancel and
  // save buttons.
  if (!yeni) {
    ayak.cocukEkle(bilesen(kit::Buton, kit::ButonProps{.etiket = "Çoğalt",
                                                       .onPress = [durumla, f] {
                                                         durumla([&](Durum& x) {
                                                           x.pencere = Pencere::cogalt;
                                                           // Starts from the name in the form with an addition,
                                                           // so the proposed name already differs from the
                                                           // source and the button can be pressed at once.
                                                           x.cogaltAd = f.ad + " (kopya)";
                                                         });
                                                       },
                                                       .tur = kit::ButonTur::ikincil}));
    if (tukendi)
      ayak.cocukEkle(bilesen(kit::Buton,
                             kit::ButonProps{.etiket = musaitDegil ? "Tekrar aç (" + adisyon::kalanSure(bitis, base::simdi()).kisa + ")"
                                                                   : std::string("Tekrar aç"),
                                             .onPress = [=]() -> Soz<> {
                                               // Reopens the product and leaves the editor; edits
                                               // not saved before are not part of this call.
                                               try {
                                                 auto s = dk::acUrun(id);
                                                 co_await s;
                                                 kapat();
                                               } catch (...) {
                                                 const std::string m = base::hataMetni(std::current_exception());
                                                 durumla([&](Durum& x) { x.hata = m; });
                                               }
                                             },
                                             .tur = kit::ButonTur::ikincil}));
    else
      ayak.cocukEkle(bilesen(kit::Buton, kit::ButonProps{.etiket = "Tükendi (86)",
                                                         .onPress = [durumla] { durumla([](Durum& x) { x.pencere = Pencere::tukendi; }); },
                                                         .tur = kit::ButonTur::ikincil}));
  }
  ayak.cocukEkle(bilesen(kit::Buton, kit::ButonProps{.etiket = yeni ? "Vazgeç" : "Kapat", .onPress = kapat, .tur = kit::ButonTur::sessiz}));
  // The busy mark comes from the state the save sets, so the button shows the running save. The
  // handler tests the same mark itself and does not rely on the button.
  ayak.cocukEkle(bilesen(kit::Buton, kit::ButonProps{.etiket = "Kaydet", .onPress = kaydet, .busy = d.mesgul}));

  // The strip has the alert role, so a screen reader announces a message when it appears. The open
  // sheet and the barcode reader's node stand last, outside the tab body, so they do not depend on
  // which tab is shown.
  return main_(
      cls("urun-sheet"), attr("data-ekran", "urun-sheet"),
      style(kit::Stil().ek("padding", 16).ek("color", r.metin).ek("background", r.zemin).ek("box-sizing", "border-box")
                .ek("max-width", "100%").ek("overflow-x", "hidden")),
      div(style(kit::Stil().ek("display", "flex").ek("justify-content", "space-between").ek("gap", 12).ek("flex-wrap", "wrap")
                    .ek("align-items", "center").ek("margin-bottom", 12)),
          h1(style(kit::Stil().ek("font-size", 22).ek("margin", 0).ek("overflow-wrap", "anywhere")),
             yeni ? std::string("Yeni ürün") : (f.ad.empty() ? std::string("Ürün") : f.ad)),
          std::move(ayak)),
      d.hata.empty() ? bos()
                     : div(cls("urun-hata"), attr("role", "alert"),
                           style(kit::Stil().ek("background", r.kirmiziZemin).ek("color", r.kirmiziYazi).ek("padding", "10px 12px")
                                     .ek("border-radius", 8).ek("margin-bottom", 12)),
                           d.hata),
      bilesen(kkit::KSekmeler, kkit::KSekmelerProps{.sekmeler = sekmeler, .secili = d.sekme,
                                                    .onSec = [durumla](const std::string& s) {
                                                      durumla([&](Durum& x) { x.sekme = s; });
                                                    }}),
      div(style(kit::Stil().ek("margin-top", 12)), std::move(govde)), std::move(pencere), std::move(barkodOkuyucu));
}

}  // namespace
}  // namespace tabvela::screens::katalog

// Registers the screen for its route from within this translation unit; UrunSheetEkrani lies in an
// unnamed namespace and cannot be named from another one.
TABVELA_EKRAN("ayarlar/urun/[id]", tabvela::screens::katalog::UrunSheetEkrani);
