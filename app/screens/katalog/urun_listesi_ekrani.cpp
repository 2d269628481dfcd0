// "/ayarlar/urun-listesi" ("Ürün Listesi"): the whole catalogue in one
// table — every product record of every kind, archived ones included, and
// every option group — with tabs, five filter axes and the search, sorting,
// paging, the kept columns and quick filters, in-place price and cost edits,
// the bulk actions with their skip reports, and the export.
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>

#include "app/base/hata_kuyusu.h"
#include "app/base/metin.h"
#include "app/base/para.h"
#include "app/base/tarih.h"
#include "app/data/kanca/isletme.h"
#include "app/data/katalog/islemler.h"
#include "app/data/katalog/okumalar.h"
#include "app/data/katalog/urun_kaydet.h"
#include "app/screens/cerceve/app_shell.h"
#include "app/screens/katalog/urun_listesi.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/eleman.h"
#include "app/ui/istek_kimligi.h"
#include "app/ui/hizmetler.h"
#include "app/ui/kit/alan.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/durumlar.h"
#include "app/ui/kit/modal_sheet.h"
#include "app/ui/kit/rozet.h"
#include "app/ui/kit/stil.h"
#include "app/ui/kkit/form.h"
#include "app/ui/kkit/liste.h"
#include "app/ui/kkit/menu.h"
#include "app/ui/kkit/sayfalama.h"
#include "app/ui/onay.h"
#include "app/ui/rota.h"
#include "app/ui/secici/secici.h"
#include "app/ui/tema/tema.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::screens::katalog {
namespace {

using namespace ui;
namespace dk = data::katalog;

// The key under which the quick filter choice is kept, read when the screen's state is first built
// and written by "Kaydet" in the filter sheet. Renaming it makes the screen miss what users have
// already stored and start from the default again.
constexpr const char* FILTRE_DEPO = "tabvela.urunListesiFiltreler";
// The key for the column layout, kept apart from the filter key because the two have their own
// text formats and readers. The same renaming caution applies.
constexpr const char* KOLON_DEPO = "tabvela.urunListesiKolonlar";

// Which sheet is open. One value holds it, so two sheets cannot be open together, and opening one
// replaces the other. "yok" means that no sheet is drawn. "islemler" is the list of bulk actions,
// and "islem" is the second step for those that need a target.
enum class Pencere {
  yok, filtre, tumFiltreler, filtreDuzenle, tabloDuzenle, islemler, islem, disaAktar, hizliUrun, yerinde, cogalt, menuBaglari
};

// What the user has set on the screen, apart from the stored quick filters and columns and the
// position of the create menu. The sheets keep their drafts here too. Closing a sheet changes just
// `pencere`, so a draft stays in place until the button that opens the sheet overwrites it.
struct Durum {
  bool arsiv = false;
  Filtreler filtre;
  SiraKolonu sira = SiraKolonu::ad;
  bool artan = true;
  int sayfa = 0, boy = 50;
  // Bare ids of product records, without a prefix. Option groups have no check box and so do not
  // get in here. The set outlives a change of tab, filter or page, which lets a selection be
  // collected over several searches.
  std::set<std::string> secili;
  Pencere pencere = Pencere::yok;
  std::string eksen;  // the quick filter's axis being edited
  std::set<std::string> taslak;  // its choices before "Uygula"
  TopluIslem islem = TopluIslem::istatistik;
  // Takes two forms. The in-place edit and the menu sheet store the bare product id, while the
  // copy sheet stores the prefixed key ("u:" or "g:" and the id), because option groups can be
  // copied as well. Code that reads it has to know which sheet wrote it.
  std::string hedef;  // the row of the in-place edit, copy or menu sheet
  // The column being edited, the text as typed, and the text at opening. The last one is there for
  // comparison: "Kaydet" stays disabled while the typed text equals it.
  std::string yerindeKolon, yerindeMetin, yerindeIlk;
  // Shared by two sheets, so both openers have to set it: copying fills in the old name with "
  // (kopya)", and the quick product clears it. Without that, the name from one sheet would show up
  // in the other.
  std::string ad;  // copy / quick product name
  // The codes of the three export choices: which records, which columns and which file format.
  // They must match the strings the export sheet compares with. Its last branches catch anything
  // else, so an unknown record code would export the filtered list and an unknown format the Excel
  // CSV.
  std::string aktarimKayit = "suzulmus", aktarimIcerik = "tum", aktarimBicim = "excel";
  std::set<std::string> ozelKolonlar = {"sku", "ad", "fiyat"};
  std::vector<std::string> hizliTaslak;
  KolonAyari kolonTaslak;
  std::string hizliGrup, hizliFiyat, hizliSku;
  bool hizliSkuAcik = false, denendi = false, mesgul = false;
  // Written out by hand because Filtreler has no comparison of its own, so its fields are compared
  // one by one. A new field in Durum or Filtreler must be added here too, or two states that
  // differ in that field alone count as equal.
  bool operator==(const Durum& o) const {
    return arsiv == o.arsiv && filtre.tip == o.filtre.tip && filtre.muhasebe == o.filtre.muhasebe &&
           filtre.menu == o.filtre.menu && filtre.istatistik == o.filtre.istatistik && filtre.fiyatYapi == o.filtre.fiyatYapi &&
           filtre.arama == o.filtre.arama && sira == o.sira && artan == o.artan && sayfa == o.sayfa && boy == o.boy &&
           secili == o.secili && pencere == o.pencere && eksen == o.eksen && taslak == o.taslak && islem == o.islem &&
           hedef == o.hedef && yerindeKolon == o.yerindeKolon && yerindeMetin == o.yerindeMetin &&
           yerindeIlk == o.yerindeIlk && ad == o.ad && aktarimKayit == o.aktarimKayit && aktarimIcerik == o.aktarimIcerik &&
           aktarimBicim == o.aktarimBicim && ozelKolonlar == o.ozelKolonlar && hizliTaslak == o.hizliTaslak &&
           kolonTaslak == o.kolonTaslak && hizliGrup == o.hizliGrup && hizliFiyat == o.hizliFiyat &&
           hizliSku == o.hizliSku && hizliSkuAcik == o.hizliSkuAcik && denendi == o.denendi && mesgul == o.mesgul;
  }
};

// A missing value and an empty text both come out as "". Where the difference matters, as with a
// button that has no product or a link that has no tag, the code asks `metin` directly.
std::string m(const data::Satir& s, const char* k) { return s.metin(k).value_or(""); }

// Searches from the start and returns the first record with that id, or null. The pointer leads
// into `l` and holds as long as that list is unchanged. A record without an id does not match even
// when "" is looked for, because an empty optional differs from an empty string.
const data::Satir* bul(const data::Satirlar& l, const std::string& id) {
  for (const auto& s : l)
    if (s.metin("id") == id) return &s;
  return nullptr;
}

// Turns an axis key into the set it filters by, so the filter sheets can share one piece of code
// for the five axes. The pointer leads into `f` and is valid as long as `f` is. An unknown key
// gives null, and the callers dereference without a check, so a new axis has to be added here
// before its key is used anywhere.
std::set<std::string>* eksenKumesi(Filtreler& f, const std::string& eksen) {
  if (eksen == "tip") return &f.tip;
  if (eksen == "muhasebe") return &f.muhasebe;
  if (eksen == "menu") return &f.menu;
  if (eksen == "istatistik") return &f.istatistik;
  if (eksen == "fiyatYapi") return &f.fiyatYapi;
  return nullptr;
}
// The last line serves "fiyatYapi" and also any key not listed. A new axis without its own line
// would therefore carry the price structure's title.
const char* eksenAdi(const std::string& e) {
  if (e == "tip") return "Tip";
  if (e == "muhasebe") return "Muhasebe grubu";
  if (e == "menu") return "Menü";
  if (e == "istatistik") return "İstatistik kategorisi";
  return "Fiyat yapısı";
}

// The tables of one render, gathered so that satirlariKur can work on plain data without touching
// the screen's context. The filter entries and the bulk actions read the same tables, so the names
// and ids they offer agree with the rows on the screen.
struct Kaynak {
  std::vector<dk::KatalogUrunu> kayitlar;
  data::Satirlar mGruplar, gruplar, kalemler, kategoriler, degerler, urunIstatistik, butonlar, ekranlar, menuler,
      talimatlar, talimatBaglari, mBaglar, bilesenler, comboSecenekleri, mSecenekler;
  dk::MaliyetHaritasi maliyet;
};

// The list's rows from the catalogue's tables, by name in Turkish order.
std::vector<ListeSatiri> satirlariKur(const Kaynak& k) {
  // Names by id, so that the loop over the records need not search the tables again. They are read
  // with [] further down, which adds an empty text for an unknown id: a link to a record that is
  // gone gives an empty name and no error.
  std::map<std::string, std::string> grupAd, degerAd, kategoriAd, talimatAd, menuAd;
  for (const auto& g : k.gruplar) grupAd[m(g, "id")] = m(g, "ad");
  for (const auto& g : k.kategoriler) kategoriAd[m(g, "id")] = m(g, "ad");
  for (const auto& g : k.degerler) degerAd[m(g, "id")] = m(g, "ad");
  for (const auto& g : k.talimatlar) talimatAd[m(g, "id")] = m(g, "ad");
  for (const auto& g : k.menuler) menuAd[m(g, "id")] = m(g, "ad");
  // Number of list prices per product. Besides being part of the price cell, any count above zero
  // stops the price from being edited in place, because the row then has more than one price.
  std::map<std::string, int> listeSayisi;
  for (const auto& s : k.kalemler) ++listeSayisi[m(s, "product_id")];
  // Links grouped by product, each list in the order of its table. The pointers lead into `k`,
  // which outlives this function's work; nothing of them goes into the finished rows, which hold
  // copies of the texts.
  std::map<std::string, std::vector<const data::Satir*>> istatistik, butonlar, talimatlar;
  for (const auto& s : k.urunIstatistik) istatistik[m(s, "product_id")].push_back(&s);
  // Buttons without a product are left out. Through `m` they would all be gathered under the empty
  // id.
  for (const auto& s : k.butonlar)
    if (s.metin("product_id")) butonlar[m(s, "product_id")].push_back(&s);
  for (const auto& s : k.talimatBaglari) talimatlar[m(s, "product_id")].push_back(&s);
  // Products with at least one linked option group. The flag it gives the row lets the bulk plan
  // tell such products apart.
  std::set<std::string> secenekli;
  for (const auto& s : k.mBaglar) secenekli.insert(m(s, "product_id"));
  // Memberships that give a record its parent SKU.
  std::map<std::string, std::vector<Uyelik>> uyelikler;
  // Finds the parent of each choice by one of two ways. With a component id, the path goes from
  // the choice to the combo component and from there to the combo product. Otherwise the choice
  // names its choice product directly. The price difference comes along as the extra price.
  for (const auto& s : k.comboSecenekleri) {
    const auto* ust = s.metin("bilesen_id") ? [&]() -> const dk::KatalogUrunu* {
      const auto* b = bul(k.bilesenler, m(s, "bilesen_id"));
      return b ? data::tanim::idIle(k.kayitlar, b->metin("combo_product_id")) : nullptr;
    }()
                                            : data::tanim::idIle(k.kayitlar, s.metin("grup_product_id"));
    // The parent or the component may be absent from the tables. Such a membership is dropped,
    // because it could give neither a name to order by nor an SKU.
    if (!ust) continue;
    uyelikler[m(s, "product_id")].push_back(
        {m(s, "id"), ust->ad.value_or(""), ust->sku, s.sayi("sira").value_or(0), s.sayi("fiyat_farki").value_or(0)});
  }
  // The second source of memberships: a choice product that stands in a combo as a component gets
  // the combo as its parent. There is no price difference at this level, so the extra price is 0.
  // Components without a choice product add nothing here.
  for (const auto& b : k.bilesenler) {
    if (!b.metin("grup_product_id")) continue;
    const auto* combo = data::tanim::idIle(k.kayitlar, b.metin("combo_product_id"));
    if (!combo) continue;
    uyelikler[m(b, "grup_product_id")].push_back({m(b, "id"), combo->ad.value_or(""), combo->sku, b.sayi("sira").value_or(0), 0});
  }
  std::vector<ListeSatiri> o;
  for (const auto& u : k.kayitlar) {
    // Built afresh for each record, so fields not set below keep the defaults of ListeSatiri. The
    // optional ones then read as "no value", which the cells and the sorting treat differently
    // from 0.
    ListeSatiri s;
    s.id = u.id.value_or("");
    s.ad = u.ad.value_or("");
    const std::string tip = u.tip.value_or("urun");
    // The sub-item is not a stored type but a plain product with the flag set. The flag counts for
    // "urun" alone: a combo that carries it stays a combo. A record without a type is taken as a
    // plain product.
    s.tip = tip == "urun" && u.tekBasinaSatilmaz.value_or(0) ? "sub_item" : tip;
    s.sku = u.sku;
    s.barkod = u.barkod;
    s.grupId = u.muhasebeGrupId;
    // The group's id is kept even when its name is not found, so the row can still be filtered by
    // the id while its cell stays empty.
    if (s.grupId) s.grupAd = grupAd[*s.grupId];
    s.fiyat = u.fiyat;
    // A product missing from the cost map keeps an empty cost instead of 0. The table shows a dash
    // for it, and sorting by cost puts it last.
    if (const auto it = k.maliyet.find(s.id); it != k.maliyet.end()) s.maliyet = it->second;
    s.fiyatTipi = u.fiyatTipi.value_or("sabit");
    s.listeFiyatSayisi = listeSayisi[s.id];
    std::vector<std::string> cift, adlar;
    for (const auto* l : istatistik[s.id]) {
      // A link may name a category and no tag. It adds nothing to the row: no tag id to filter by,
      // no tag name and no pair for the export.
      if (const auto d = l->metin("deger_id")) {
        s.etiketler.insert(*d);
        adlar.push_back(degerAd[*d]);
        cift.push_back(kategoriAd[m(*l, "kategori_id")] + "/" + degerAd[*d]);
      }
    }
    // The separator goes before every entry except the first, so an empty list gives an empty
    // text. With the pairs "Mutfak/Izgara" and "Sezon/Yaz" the result is "Mutfak/Izgara,
    // Sezon/Yaz".
    for (size_t i = 0; i < cift.size(); ++i) s.istatistikMetni += (i ? ", " : "") + cift[i];
    for (size_t i = 0; i < adlar.size(); ++i) s.etiketAdlari += (i ? ", " : "") + adlar[i];
    // Options and sub-items keep an empty button count, which is not the same as 0: the menu cell
    // stays blank for them, while a product with no button reads "Bağlı değil".
    if (s.tip != "modifier" && s.tip != "sub_item") {
      const auto& bl = butonlar[s.id];
      s.butonSayisi = static_cast<int>(bl.size());
      // The menus are collected through the screens the buttons lie on. A button whose screen is
      // not found still counts in butonSayisi but adds no menu, so the count can be above zero
      // while the set is empty. Several buttons in one menu add it once.
      for (const auto* b : bl)
        if (const auto* e = bul(k.ekranlar, m(*b, "ekran_id"))) s.menuler.insert(m(*e, "menu_id"));
      // Takes the first button in table order and builds its path with at most one parent level. A
      // screen "Soğuk" under "İçecekler" in the menu "Salon" gives "Salon/İçecekler/Soğuk";
      // without a parent it gives "Salon/Soğuk". If that button's screen is not found, the path
      // stays empty and the next button is not tried.
      if (!bl.empty())
        if (const auto* e = bul(k.ekranlar, m(*bl.front(), "ekran_id"))) {
          std::string yol = menuAd[m(*e, "menu_id")];
          if (const auto ust = e->metin("parent_ekran_id"))
            if (const auto* p = bul(k.ekranlar, *ust)) yol += "/" + m(*p, "ad");
          s.menuEkran = yol + "/" + m(*e, "ad");
        }
    }
    // A record without the value counts as active; an explicit 0 is needed to archive it. The
    // option groups below follow the same rule.
    s.aktif = u.aktif.value_or(1) != 0;
    s.posAd = u.posAd;
    s.posRenk = u.posRenk;
    s.servisSira = u.servisSira;
    s.birim = u.birim.value_or("adet");
    const auto& tl = talimatlar[s.id];
    for (size_t i = 0; i < tl.size(); ++i) s.talimatMetni += (i ? ", " : "") + talimatAd[m(*tl[i], "talimat_id")];
    // An upper limit that is missing, 0 or negative means no limit. Minimum 1 and maximum 3 give
    // "1-3"; no minimum and no maximum give "0-*". Other types leave the text empty.
    if (tip == "grup") {
      const auto en = u.secimMax;
      s.minMax = std::to_string(u.secimMin.value_or(0)) + "-" + (en && *en > 0 ? std::to_string(*en) : "*");
    }
    // With several parents one has to be chosen, and ilkUyelik picks the same one each time, so
    // repeated exports agree. A record without any membership gets a null here and keeps an empty
    // parent SKU and an extra price of 0.
    if (const auto* ilk = ilkUyelik(uyelikler[s.id])) {
      s.ustSku = ilk->ustSku;
      s.ekFiyat = ilk->ekFiyat;
    }
    s.alkollu = u.alkollu.value_or(0) != 0;
    s.secenekGrubuBagli = secenekli.count(s.id) > 0;
    o.push_back(std::move(s));
  }
  // Option groups come from a table of their own, so an id here may equal a product's id. The
  // `secenekGrubu` flag is what tells them apart from here on; code that looks rows up by id has
  // to respect it. They carry no price, cost, barcode or button count.
  for (const auto& g : k.mGruplar) {
    ListeSatiri s;
    s.id = m(g, "id");
    s.ad = m(g, "ad");
    s.secenekGrubu = true;
    s.tip = "secenek_grubu";
    s.sku = g.metin("sku");
    s.fiyat = std::nullopt;
    s.aktif = g.sayi("aktif").value_or(1) != 0;
    o.push_back(std::move(s));
  }
  // Records with the same name keep the order they were added in, products before option groups.
  // This order is also the base for later steps: the sort by another column is stable, so rows
  // with equal prices stay in name order, and the export of the whole catalogue writes the rows
  // this way.
  std::stable_sort(o.begin(), o.end(), [](const ListeSatiri& a, const ListeSatiri& b) { return base::trKarsilastir(a.ad, b.ad) < 0; });
  return o;
}

// The option group is asked about first because it lives under its own address and its id belongs
// to another table. Plain products and sub-items share the last address, since both are product
// records of the same kind.
std::string duzenleAdresi(const ListeSatiri& s) {
  if (s.secenekGrubu) return "/ayarlar/secenek-grubu/" + s.id;
  if (s.tip == "grup") return "/ayarlar/urun-grubu/" + s.id;
  if (s.tip == "modifier") return "/ayarlar/secenek/" + s.id;
  if (s.tip == "combo") return "/ayarlar/combo/" + s.id;
  return "/ayarlar/urun/" + s.id;
}

Node Ipucu(const tema::Renkler& r, const std::string& t) {
  return p(style(kit::Stil().ek("margin", 0).ek("font-size", 13).ek("color", r.metinSoluk)), t);
}

// Draws the whole screen from the tables and the state. The order matters: rows are built,
// filtered by tab and axes, sorted, then cut to a page, and the open sheet is added last. Handlers
// do not change the rows themselves; they change the state or call the data layer.
Node UrunListesiEkrani(Ctx& c) {
  // One request id per copy (source and new name) until it succeeded, and
  // one per bulk action and for the quick product.
  const auto kopya = useIstekKimligi(c);
  const std::string isletme = data::useIsletmeId(c);
  const auto& uye = c.useContext(cerceve::UyeBaglami);
  const auto& r = tema::useRenkler(c);
  auto* nav = &useYonlendirici(c);
  // Below a content width of 700 the table scrolls sideways, the bulk actions show their
  // descriptions in the list, and the sheet with all filters is no longer a side panel.
  const bool dar = cerceve::useIcerikGenislik(c) < 700;
  // Lets another screen open the list for one accounting group. The value goes into the filter as
  // the group's id when the state is first built; an empty one leaves the filter open.
  const std::string grupParam = useRota(c).param("grup");

  Kaynak k;
  const auto kayitlar = dk::useKatalogKayitlari(c);
  k.kayitlar = dk::useKatalogKayitlariSonucu(kayitlar.data);
  k.mGruplar = dk::useModifierGruplari(c).data;
  k.gruplar = dk::useMuhasebeGruplari(c).data;
  k.kalemler = dk::useFiyatListeKalemleri(c).data;
  k.kategoriler = dk::useIstatistikKategorileri(c).data;
  k.degerler = dk::useIstatistikDegerleri(c).data;
  k.urunIstatistik = dk::useUrunIstatistik(c).data;
  k.butonlar = dk::useMenuButonlar(c).data;
  k.ekranlar = dk::useMenuEkranlar(c).data;
  k.menuler = dk::usePosMenuler(c).data;
  k.talimatlar = dk::useUretimTalimatlari(c).data;
  k.talimatBaglari = dk::useUrunTalimatBaglari(c).data;
  k.mBaglar = dk::useUrunModifierBaglari(c).data;
  k.bilesenler = dk::useComboBilesenleri(c).data;
  k.comboSecenekleri = dk::useComboSecenekleri(c).data;
  k.mSecenekler = dk::useModifierSecenekleri(c).data;
  const auto maliyetler = dk::useMaliyetler(c);
  k.maliyet = maliyetler.harita;
  const auto urunKategorileri = dk::useCategories(c).data;

  auto durum = c.useState<Durum>([grupParam] {
    Durum d;
    if (!grupParam.empty()) d.filtre.muhasebe.insert(grupParam);
    return d;
  });
  auto hizliFiltreler = c.useState<std::vector<std::string>>([] { return hizliFiltreleriOku(depoOku(FILTRE_DEPO)); });
  auto kolonlar = c.useState<KolonAyari>([] { return kolonAyariOku(depoOku(KOLON_DEPO)); });

  // Waits for the permissions and the business id before the permission check below. Checked
  // earlier, a permission set that has not arrived yet would look like a refusal, and a user who
  // may manage the catalogue would briefly see the refusal message.
  if (!uye.izinlerHazir || isletme.empty()) return main_(attr("data-ekran", "urun-listesi"), p("Yükleniyor…"));
  if (!uye.izinler.count("menu_yonet"))
    return bilesen(kit::YetkiYok, kit::YetkiYokProps{.mesaj = "Ürün kataloğunu yönetme yetkiniz yok."});

  // A copy of the state for this render. What is drawn reads from it; handlers that captured a
  // value from it work with what was on the screen when they were made.
  const Durum d = *durum;
  // The one way the handlers change Durum. The change is applied to the state that `guncelle`
  // hands in, not to the copy `d`, so it touches the named fields and leaves the others as they
  // stand. `degis` is held by reference here, and many callers capture by reference too, so this
  // relies on `guncelle` running the function before it returns.
  auto durumla = [durum](auto degis) {
    durum.guncelle([&](Durum x) {
      degis(x);
      return x;
    });
  };
  const auto kapat = [durumla] { durumla([](Durum& x) { x.pencere = Pencere::yok; }); };

  // The rows live in this list for the length of the render. The filtered list, the map and the
  // selection below hold pointers into it, so it must not be changed after this point, and a
  // handler that runs later needs copies.
  const std::vector<ListeSatiri> tum = satirlariKur(k);
  int aktifSayi = 0, arsivSayi = 0;
  // The counts on the two tabs cover the whole catalogue and ignore filters and search, so the
  // user sees how much each tab holds whatever is being searched for.
  for (const auto& s : tum) (s.aktif ? aktifSayi : arsivSayi)++;
  std::vector<const ListeSatiri*> suzulmus;
  // The tab is applied first: with `arsiv` false a row needs `aktif` true, and the other way
  // round, which is what the inequality says. The axes and the search come on top.
  for (const auto& s : tum)
    if (s.aktif != d.arsiv && satirEslesir(s, d.filtre)) suzulmus.push_back(&s);
  sirala(suzulmus, d.sira, d.artan);
  const kkit::SayfaBilgisi sayfa = kkit::sayfaHesapla(static_cast<int>(suzulmus.size()), d.sayfa, d.boy);
  // Rows by key, with "g:" for option groups and "u:" for product records. Without the prefix, an
  // option group and a product with the same id would overwrite each other here.
  std::map<std::string, const ListeSatiri*> satirHaritasi;
  for (const auto& s : tum) satirHaritasi[(s.secenekGrubu ? "g:" : "u:") + s.id] = &s;
  // The selected records that are still in the catalogue. They are looked up in the full list, not
  // in the filtered one, so bulk actions also reach records selected under another tab, search or
  // page. An id whose record is gone is left out.
  std::vector<const ListeSatiri*> seciliSatirlar;
  for (const auto& key : d.secili)
    if (const auto it = satirHaritasi.find("u:" + key); it != satirHaritasi.end()) seciliSatirlar.push_back(it->second);

  // ---- header ---------------------------------------------------------------
  auto olustur = c.useState<std::optional<secici::Kutu>>(std::nullopt);
  const std::pair<const char*, const char*> OLUSTUR[] = {
      {"Tek ürün", "/ayarlar/urun/yeni"},        {"Çoklu ürün", "/ayarlar/coklu-urun"},
      {"Seçimli ürün", "/ayarlar/urun-grubu/yeni"}, {"Kombo menü", "/ayarlar/combo/yeni"},
      {"Seçenek", "/ayarlar/secenek/yeni"},      {"Seçenek grubu", "/ayarlar/secenek-grubu/yeni"}};
  Node olusturMenu = bos();
  // The state holds the position of the pressed button while the menu is open and nothing while it
  // is closed, so one value tells both whether to draw the menu and where.
  if (*olustur) {
    std::vector<kkit::MenuOgesi> ogeler;
    for (const auto& [ad, yol] : OLUSTUR) {
      const std::string y = yol;
      ogeler.push_back({ad, [nav, y] { nav->push(y); }});
    }
    olusturMenu = bilesen(kkit::KMenu, kkit::KMenuProps{.dugme = **olustur, .ogeler = std::move(ogeler),
                                                        .onKapat = [olustur] { olustur.set(std::nullopt); }});
  }
  const auto dugme = [](std::string etiket, kit::Eylem e, kit::ButonTur tur = kit::ButonTur::ikincil) {
    return bilesen(kit::Buton, kit::ButonProps{.etiket = std::move(etiket), .onPress = std::move(e), .tur = tur, .kucuk = true});
  };
  Node araclar = div(
      style(kit::Stil().ek("display", "flex").ek("gap", 8).ek("flex-wrap", "wrap")),
      dugme("⬆ İçe aktar", [nav] { nav->push("/ayarlar/urun-ice-aktar"); }),
      dugme("⬇ Dışa aktar", [durumla] { durumla([](Durum& x) { x.pencere = Pencere::disaAktar; }); }),
      dugme("Hızlı ürün ekle",
            [durumla] {
              // Clears what an earlier use of the sheet left behind, since closing it keeps the
              // fields. Resetting `denendi` matters as well: otherwise the empty form would open
              // with its error messages already showing.
              durumla([](Durum& x) {
                x.pencere = Pencere::hizliUrun;
                x.ad.clear();
                x.hizliGrup.clear();
                x.hizliFiyat.clear();
                x.hizliSku.clear();
                x.hizliSkuAcik = false;
                x.denendi = false;
              });
            }),
      span(style("position:relative"),
           button(cls("k-olustur"), type("button"), attr("aria-haspopup", "menu"),
                  style(kit::Stil().ek("height", 32).ek("padding", "0 14px").ek("border-radius", 8).ek("border", "0")
                            .ek("font", "inherit").ek("font-weight", 600).ek("cursor", "pointer")
                            .ek("background", r.aksanEylemDolgu).ek("color", r.aksanMetin)),
                  onClick([olustur](const Olay& o) { olustur.set(secici::olayKutusu(o)); }), "Oluştur ▾"),
           std::move(olusturMenu)));

  // ---- tabs, search and filters --------------------------------------------
  Node sekmeler = bilesen(kkit::KSekmeler, kkit::KSekmelerProps{
                                               .sekmeler = {{"aktif", "Aktif (" + std::to_string(aktifSayi) + ")"},
                                                            {"arsiv", "Arşiv (" + std::to_string(arsivSayi) + ")"}},
                                               .secili = d.arsiv ? "arsiv" : "aktif",
                                               .onSec = [durumla](const std::string& s) {
                                                 durumla([&](Durum& x) {
                                                   x.arsiv = s == "arsiv";
                                                   // A page number counts within one filtered list.
                                                   // Page 4 of the active records may not exist in the
                                                   // archive, so changing the tab goes back to the
                                                   // first page. The search, the filters and the page
                                                   // size do the same.
                                                   x.sayfa = 0;
                                                 });
                                               }});
  // Counts the axes in use, not the choices in them: two types and one menu give 2. The search is
  // not an axis and is left out. The filter is copied inside the loop because eksenKumesi needs an
  // object it could change.
  int aktifFiltre = 0;
  for (const char* e : {"tip", "muhasebe", "menu", "istatistik", "fiyatYapi"}) {
    Filtreler f = d.filtre;
    if (!eksenKumesi(f, e)->empty()) ++aktifFiltre;
  }
  Node filtreCubugu = div(cls("urun-filtreleri"),
                          style(kit::Stil().ek("display", "flex").ek("gap", 8).ek("flex-wrap", "wrap").ek("align-items", "center")));
  filtreCubugu.cocukEkle(div(style(kit::Stil().ek("flex", "1").ek("min-width", 200)),
                             bilesen(kit::Input, kit::InputProps{.deger = d.filtre.arama,
                                                                 .onDegisim = [durumla](const std::string& v) {
                                                                   durumla([&](Durum& x) {
                                                                     x.filtre.arama = v;
                                                                     x.sayfa = 0;
                                                                   });
                                                                 },
                                                                 .placeholder = "Ad, SKU, barkod veya fiyata göre ara",
                                                                 .ad = "arama",
                                                                 .erisimEtiketi = "Ara"})));
  filtreCubugu.cocukEkle(dugme("⇄  Tüm filtreler" + (aktifFiltre ? " (" + std::to_string(aktifFiltre) + ")" : std::string()),
                               [durumla] { durumla([](Durum& x) { x.pencere = Pencere::tumFiltreler; }); }));
  // One button per quick filter, in the stored order. The number here is the choices within the
  // axis, unlike the count on "Tüm filtreler". The dereference relies on the keys being among the
  // five; hizliFiltreleriOku drops the others when it reads the store.
  for (const auto& e : *hizliFiltreler) {
    Filtreler f = d.filtre;
    const size_t n = eksenKumesi(f, e)->size();
    const std::string eksen = e;
    filtreCubugu.cocukEkle(dugme(std::string(eksenAdi(e)) + (n ? " (" + std::to_string(n) + ")" : std::string()) + " ▾",
                                 [durumla, eksen, f] {
                                   // Opens the axis with a draft filled from the choices now in
                                   // force, so ticking in the sheet leaves the table alone until
                                   // "Uygula". The second copy is needed because a captured value
                                   // is const inside the handler.
                                   durumla([&](Durum& x) {
                                     Filtreler g = f;
                                     x.pencere = Pencere::filtre;
                                     x.eksen = eksen;
                                     x.taslak = *eksenKumesi(g, eksen);
                                   });
                                 }));
  }
  // The search is asked about separately because aktifFiltre does not include it. Without this, a
  // search on its own would leave the user no button to clear it with.
  if (aktifFiltre || !d.filtre.arama.empty())
    filtreCubugu.cocukEkle(dugme("Tümünü temizle", [durumla] {
      durumla([](Durum& x) {
        // A fresh Filtreler empties the five axes and the search together, so a new axis needs no
        // extra line here. Tab, sorting and selection are left alone.
        x.filtre = Filtreler{};
        x.sayfa = 0;
      });
    }, kit::ButonTur::sessiz));
  // The sheet edits a copy of the stored choice. Leaving it without "Kaydet" changes neither the
  // buttons nor the store, and the next opening starts from the stored choice again.
  filtreCubugu.cocukEkle(dugme("⚙ Filtreleri düzenle", [durumla, hizliFiltreler] {
    durumla([&](Durum& x) {
      x.pencere = Pencere::filtreDuzenle;
      x.hizliTaslak = *hizliFiltreler;
    });
  }, kit::ButonTur::sessiz));
  // Works on a copy like the filter sheet: the table keeps its present columns until the layout is
  // saved.
  filtreCubugu.cocukEkle(dugme("⚙ Tabloyu düzenle", [durumla, kolonlar] {
    durumla([&](Durum& x) {
      x.pencere = Pencere::tabloDuzenle;
      x.kolonTaslak = *kolonlar;
    });
  }, kit::ButonTur::sessiz));

  // The entries of one filter axis.
  auto eksenSecenekleri = [&](const std::string& e) {
    // Pairs of value and label. The value is what goes into the filter set and has to be what the
    // rows carry: ids for accounting groups, menus and tags, fixed codes for the type and the
    // price structure.
    std::vector<kkit::KSecenek> o;
    if (e == "tip")
      for (const char* t : {"urun", "combo", "grup", "sub_item", "modifier", "secenek_grubu"}) o.push_back({t, tipEtiketi(t)});
    else if (e == "muhasebe")
      for (const auto& g : k.gruplar) o.push_back({m(g, "id"), m(g, "ad")});
    else if (e == "menu")
      for (const auto& g : k.menuler) o.push_back({m(g, "id"), m(g, "ad")});
    else if (e == "istatistik") {
      // The label is preceded by the category because tags of different categories may share a
      // name: "Sezon / Yaz" and "Menü / Yaz" can be told apart. If the category is not found, the
      // tag's name stands alone.
      for (const auto& v : k.degerler) {
        const auto* kat = bul(k.kategoriler, m(v, "kategori_id"));
        o.push_back({m(v, "id"), (kat ? m(*kat, "ad") + " / " : std::string()) + m(v, "ad")});
      }
      // Not a tag but the choice for records that have none. Because of it the statistics axis has
      // an entry even when no tag exists, so the note about an empty axis can appear for
      // accounting groups and menus alone.
      o.push_back({ISTATISTIK_YOK, "İstatistik kategorisi yok"});
    } else
      for (const auto& [kod, ad] : std::vector<std::pair<const char*, const char*>>{
               {"tek", "Tek fiyat"}, {"coklu", "Çoklu fiyat"}, {"acik", "Satışta sorulur"}, {"fiyatsiz", "Fiyatsız"}})
        o.push_back({kod, ad});
    return o;
  };

  // ---- the table ------------------------------------------------------------
  std::vector<std::string> gorunenKolonlar;
  // Order and visibility are kept apart: `sira` gives the order and `acik` says which columns
  // show, so a hidden column keeps its place for when it comes back. The name column is put in
  // front below and does not depend on the layout.
  for (const auto& key : kolonlar->sira)
    if (kolonlar->acik.count(key)) gorunenKolonlar.push_back(key);
  // A key without a definition is shown as it is, so the header gets some text and stays in step
  // with the cells.
  const auto kolonBasligi = [](const std::string& key) {
    for (const auto& t : LISTE_KOLONLARI)
      if (key == t.anahtar) return std::string(t.baslik);
    return key;
  };
  std::vector<std::pair<std::string, double>> basliklar = {{"Ürün adı", 2.4}};
  for (const auto& key : gorunenKolonlar) basliklar.push_back({kolonBasligi(key), 1});
  // The header component knows columns by their titles, so the current sort is handed over as a
  // title. These texts must equal the titles in LISTE_KOLONLARI, and the handler below maps the
  // same texts back. Changing a title in one place alone would stop that column from sorting or
  // from being marked as sorted.
  const std::string siraAdi = d.sira == SiraKolonu::muhasebe ? "Muhasebe grubu"
                              : d.sira == SiraKolonu::fiyat  ? "Fiyat"
                              : d.sira == SiraKolonu::maliyet ? "Maliyet"
                                                              : "Ürün adı";
  Node tablo = div(cls("urun-tablosu"), style(kit::Stil().ek("overflow-x", "auto")));
  // A narrow screen scrolls the table sideways at a width where every shown
  // column keeps its text whole: 112 per share (the name has 2.4), the check
  // box, the row menu, the gaps and the row's padding.
  const int kolonSayisi = static_cast<int>(gorunenKolonlar.size());
  // With four shown columns: 112 * 6.4 is 716.8, rounded to 717, plus 28 for the check box, 44 for
  // the row menu, 8 * 6 = 48 for the gaps and 48 for the padding, 885 in all. A change to the
  // name's share of 2.4 or to the check box width has to be made here too.
  const int darGenislik = static_cast<int>(std::lround(112 * (2.4 + kolonSayisi))) + 28 + 44 + 8 * (kolonSayisi + 2) + 48;
  Node tabloIc = div(style(kit::Stil().ek("min-width", dar ? darGenislik : 0)));
  tabloIc.cocukEkle(bilesen(kkit::KTabloBaslik, kkit::KTabloBaslikProps{
                                                    .kolonlar = basliklar, .sira = siraAdi, .artan = d.artan,
                                                    .onSirala = [durumla](const std::string& ad) {
                                                      // Columns without a sort order end in the value -1,
                                                      // which no enumerator has, and the next line drops
                                                      // the click. The value must not reach the state,
                                                      // because `sirala` knows the four named columns.
                                                      const SiraKolonu k = ad == "Muhasebe grubu" ? SiraKolonu::muhasebe
                                                                           : ad == "Fiyat"        ? SiraKolonu::fiyat
                                                                           : ad == "Maliyet"      ? SiraKolonu::maliyet
                                                                           : ad == "Ürün adı"     ? SiraKolonu::ad
                                                                                                  : SiraKolonu(-1);
                                                      if (static_cast<int>(k) < 0) return;
                                                      durumla([&](Durum& x) {
                                                        // The direction is worked out before the column is
                                                        // stored, as it depends on the old one. Sorted by
                                                        // price ascending, a click on the price turns it to
                                                        // descending; a click on the cost then sorts by cost
                                                        // ascending. With the two lines swapped, every click
                                                        // would only turn the direction.
                                                        x.artan = x.sira == k ? !x.artan : true;
                                                        x.sira = k;
                                                      });
                                                    },
                                                    .menuKolonu = true}));
  // `ilk` and `son` are counted from 1, as the page text shows them. For rows 51 to 100, `i` runs
  // from 50 to 99. On an empty list `ilk` is 0, so `i` starts at -1 and the loop does not run.
  for (int i = sayfa.ilk - 1; i >= 0 && i < sayfa.son; ++i) {
    const ListeSatiri& s = *suzulmus[i];
    const std::string sid = s.id;
    // The flag is tested as well as the id, since an option group may have the same id as a
    // selected product and would then look selected.
    const bool secili = !s.secenekGrubu && d.secili.count(sid);
    // The price can be edited in place when there is exactly one to edit: a product, sub-item or
    // combo with a fixed price and no list prices. For prices asked at the sale, list prices,
    // options and choice products the cell is plain text.
    const bool fiyatDuzenlenir = !s.secenekGrubu && (s.tip == "urun" || s.tip == "sub_item" || s.tip == "combo") &&
                                 s.fiyatTipi == "sabit" && s.listeFiyatSayisi == 0;
    // The cost does not depend on how the price is set, so a product with list prices or a price
    // asked at the sale can still have its cost edited here.
    const bool maliyetDuzenlenir = !s.secenekGrubu && (s.tip == "urun" || s.tip == "sub_item" || s.tip == "combo");
    Node satir = div(style(kit::Stil().ek("display", "flex").ek("align-items", "center").ek("gap", 8).ek("width", "100%")
                               .ek("min-width", "0")));
    satir.cocukEkle(div(style(kit::Stil().ek("width", 28).ek("flex", "none")),
                        s.secenekGrubu ? bos()
                                       : bilesen(kkit::KOnayKutusu, kkit::KOnayKutusuProps{
                                                                        .isaretli = secili,
                                                                        .onDegis = [durumla, sid](bool v) {
                                                                          durumla([&](Durum& x) {
                                                                            if (v) x.secili.insert(sid);
                                                                            else x.secili.erase(sid);
                                                                          });
                                                                        },
                                                                        .etiket = "Seç: " + s.ad})));
    // Worked out here so the name cell and the row menu's "Düzenle" lead to the same editor. The
    // handlers keep a copy of the text and need nothing from the row later.
    const std::string adres = duzenleAdresi(s);
    std::vector<Node> rozetler;
    if (!s.aktif) rozetler.push_back(bilesen(kit::Rozet, kit::RozetProps{.metin = "Arşiv"}));
    satir.cocukEkle(div(style(kit::Stil().ek("flex", "2.4").ek("min-width", "0").ek("cursor", "pointer")), onClick([nav, adres] { nav->push(adres); }),
                        bilesen(kkit::KAdHucresi, kkit::KAdHucresiProps{.ad = s.ad, .rozetler = std::move(rozetler), .flex = 1})));
    for (const auto& key : gorunenKolonlar) {
      if (key == "fiyat" || key == "maliyet") {
        const bool fiyat = key == "fiyat";
        const std::string metin = fiyat ? fiyatHucresi(s) : (s.maliyet ? base::formatKurus(*s.maliyet) : std::string());
        const bool duzenlenir = fiyat ? fiyatDuzenlenir : maliyetDuzenlenir;
        // The amount in the form the input field uses, which may differ from the formatted text in
        // the cell. It is empty when there is no value yet, so a first price or cost starts from
        // an empty field.
        const std::string ilk = fiyat ? (s.fiyat ? base::kurusToInput(*s.fiyat) : "") : (s.maliyet ? base::kurusToInput(*s.maliyet) : "");
        satir.cocukEkle(div(style(kit::Stil().ek("flex", "1").ek("min-width", "0").ek("white-space", "nowrap")),
                            duzenlenir ? button(cls("k-yerinde"), type("button"), ariaLabel(std::string(fiyat ? "Fiyat" : "Maliyet") + ": " + s.ad),
                                                style(kit::Stil().ek("background", "transparent").ek("border", "0").ek("font", "inherit")
                                                          .ek("color", r.metin).ek("cursor", "pointer").ek("padding", 0)
                                                          .ek("text-decoration", "underline dotted")),
                                                onClick([durumla, sid, key, ilk] {
                                                  durumla([&](Durum& x) {
                                                    // The typed text and the first text start out equal,
                                                    // and that disables "Kaydet" until something
                                                    // changes. The column key stored here later decides
                                                    // whether the price or the cost is written.
                                                    x.pencere = Pencere::yerinde;
                                                    x.hedef = sid;
                                                    x.yerindeKolon = key;
                                                    x.yerindeMetin = ilk;
                                                    x.yerindeIlk = ilk;
                                                  });
                                                }),
                                                metin.empty() ? std::string("—") : metin)
                                       : span(metin)));
        continue;
      }
      if (key == "menuler") {
        // Three cases: no count (options, sub-items, option groups) gives a blank cell, 0 gives
        // "Bağlı değil", and 3 gives "3 ekran". Counts above zero become a button that lists the
        // menus; the others have nothing to open.
        const std::string metin = !s.butonSayisi ? "" : *s.butonSayisi == 0 ? "Bağlı değil" : std::to_string(*s.butonSayisi) + " ekran";
        satir.cocukEkle(div(style(kit::Stil().ek("flex", "1").ek("min-width", "0")),
                            s.butonSayisi && *s.butonSayisi > 0
                                ? button(type("button"), style(kit::Stil().ek("background", "transparent").ek("border", "0").ek("font", "inherit")
                                                                   .ek("color", r.aksanMetin).ek("cursor", "pointer").ek("padding", 0)),
                                         onClick([durumla, sid] {
                                           durumla([&](Durum& x) {
                                             x.pencere = Pencere::menuBaglari;
                                             x.hedef = sid;
                                           });
                                         }),
                                         metin)
                                : span(metin)));
        continue;
      }
      std::string metin;
      if (key == "muhasebe") metin = s.grupAd;
      else if (key == "tip") metin = tipEtiketi(s.tip);
      else if (key == "istatistik") metin = s.etiketAdlari;
      else if (key == "sku") metin = s.sku.value_or("");
      else if (key == "posAd") metin = s.posAd.value_or("");
      else if (key == "posRenk") metin = renkEtiketi(s.posRenk).empty() ? "" : "● " + renkEtiketi(s.posRenk);
      // The plain text columns end up here. A key that none of the branches above knows gives an
      // empty cell, so the cells stay aligned with the header.
      satir.cocukEkle(bilesen(kkit::KHucre, kkit::KHucreProps{.metin = metin}));
    }
    // The row menu.
    std::vector<kkit::KSatirMenuOgesi> menu;
    // The entries depend on the row: editing is offered for each row, copying for active rows, the
    // conversion for plain products, and archiving for product records but not for option groups.
    menu.push_back({"Düzenle", [nav, adres] { nav->push(adres); }});
    if (s.aktif)
      menu.push_back({"Çoğalt", [durumla, sid, key = (s.secenekGrubu ? "g:" : "u:") + sid, ad = s.ad] {
                        durumla([&](Durum& x) {
                          // `hedef` gets the prefixed key here because the row may be an option
                          // group; the copy sheet finds the row by it and then knows which kind of
                          // copy to make.
                          x.pencere = Pencere::cogalt;
                          x.hedef = key;
                          x.ad = ad + " (kopya)";
                        });
                      }});
    // `s.tip` is the derived type, so a sub-item does not get this entry although its record is
    // stored as a plain product.
    if (s.tip == "urun") {
      const std::string ad = s.ad;
      menu.push_back({"Kombo menüye çevir", [sid, ad, nav]() {
                        onayla("Kombo menüye çevir",
                               "\"" + ad + "\" kombo menüye dönüşecek. Fiyatı ve ayarları korunur; bileşenlerini kombo menü "
                               "düzenleyicisinde eklersin. Geçmiş satışlar etkilenmez.",
                               "Çevir")
                            .sonra([sid, nav](const Soz<bool>& e) {
                              // A failed or declined question ends here without a message. Nothing
                              // has been written up to this point.
                              if (e.hataliMi() || !e.deger()) return;
                              // The editor is opened after the conversion has succeeded, under the
                              // same id, because the address of a combo expects a record that
                              // already is one. On an error the user stays on the list and sees
                              // the message.
                              dk::comboyaCevir(sid).sonra([sid, nav](const Soz<>& z) {
                                if (z.hataliMi()) uyar("Hata", base::hataMetni(z.hata()));
                                else nav->push("/ayarlar/combo/" + sid);
                              });
                            });
                      }});
    }
    if (!s.secenekGrubu) {
      const std::string ad = s.ad;
      const bool aktif = s.aktif;
      const int butonSayisi = s.butonSayisi.value_or(0);
      menu.push_back({aktif ? "Arşivle" : "Aktife al",
                      [sid, ad, aktif, butonSayisi]() {
                        // Both directions end in the same step, which takes a list of ids, here
                        // with one entry. The direction comes from the state the row had when it
                        // was drawn, the same one the entry's label was chosen from.
                        auto calistir = [sid, aktif] {
                          std::vector<std::string> ids{sid};
                          (aktif ? dk::arsivleUrunler(ids) : dk::aktifeAlUrunler(ids)).sonra([](const Soz<int64_t>& z) {
                            if (z.hataliMi()) uyar("Hata", base::hataMetni(z.hata()));
                          });
                        };
                        // Reactivating runs without a question. Archiving asks first, because the
                        // record's menu buttons go with it; the warning states how many.
                        if (!aktif) return calistir();
                        onayla("Arşivle", arsivMetni("\"" + ad + "\"", butonSayisi), "Arşivle", OnaySecenekleri{.tehlike = true})
                            .sonra([calistir](const Soz<bool>& e) {
                              if (!e.hataliMi() && e.deger()) calistir();
                            });
                      },
                      aktif});
    }
    satir.cocukEkle(bilesen(kkit::KSatirMenu, kkit::KSatirMenuProps{.etiket = "İşlemler: " + s.ad, .secenekler = std::move(menu)}));
    tabloIc.cocukEkle(bilesen(kkit::KSatir, kkit::KSatirProps{.pasif = !s.aktif, .cocuk = std::move(satir)}));
  }
  // Tells an empty result apart by tab. The row is drawn inside the table, so the header with its
  // sort titles stays visible.
  if (suzulmus.empty())
    tabloIc.cocukEkle(bilesen(kkit::KBosSatir, kkit::KBosSatirProps{.metin = d.arsiv ? "Arşivde kayıt yok." : "Eşleşen kayıt yok."}));
  tablo.cocukEkle(std::move(tabloIc));

  Node altBar = div(style(kit::Stil().ek("display", "flex").ek("gap", 8).ek("align-items", "center").ek("flex-wrap", "wrap")
                              .ek("padding", "10px 0").ek("justify-content", "space-between")),
                    span(cls("urun-sayfa"), sayfaMetni(sayfa.ilk, sayfa.son, suzulmus.size())),
                    div(style(kit::Stil().ek("display", "flex").ek("gap", 6).ek("align-items", "center")),
                        bilesen(kkit::KSecim, kkit::KSecimProps{.deger = std::to_string(d.boy),
                                                                .secenekler = {{"25", "25"}, {"50", "50"}, {"100", "100"}},
                                                                .onSec = [durumla](const std::string& v) {
                                                                  durumla([&](Durum& x) {
                                                                    // The texts come from the fixed choices above, so
                                                                    // the conversion to a number has digits to read; a
                                                                    // new choice must be a number too. The page goes
                                                                    // back to the first, since the same page number
                                                                    // would mean other rows.
                                                                    x.boy = std::stoi(v);
                                                                    x.sayfa = 0;
                                                                  });
                                                                },
                                                                .etiket = "Sayfa boyu"}),
                        dugme("‹", [durumla, s = sayfa.sayfa] { durumla([&](Durum& x) { x.sayfa = std::max(0, s - 1); }); }, kit::ButonTur::sessiz),
                        dugme("›", [durumla, s = sayfa.sayfa, n = sayfa.sayfaSayisi] {
                          // Steps from the page that was drawn, not from the stored number, and
                          // stops at the last one: with three pages the last index is 2, and
                          // min(2, 3) stays at 2. The button for going back stops at 0 in the same
                          // way.
                          durumla([&](Durum& x) { x.sayfa = std::min(n - 1, s + 1); });
                        }, kit::ButonTur::sessiz)));

  Node secimBar = bos();
  // Shown whenever something is selected, even if none of those rows is on the current page or
  // tab, so a selection cannot go unnoticed. A click on the count clears it.
  if (!d.secili.empty())
    secimBar = div(cls("urun-secim"), style(kit::Stil().ek("display", "flex").ek("gap", 8).ek("align-items", "center")
                                                .ek("padding", "8px 12px").ek("border-radius", 8).ek("background", r.aksanZemin)),
                   button(type("button"), style(kit::Stil().ek("background", "transparent").ek("border", "0").ek("font", "inherit")
                                                    .ek("color", r.metin).ek("cursor", "pointer")),
                          onClick([durumla] { durumla([](Durum& x) { x.secili.clear(); }); }),
                          std::to_string(d.secili.size()) + " seçili"),
                   dugme("İşlemler ▾", [durumla] { durumla([](Durum& x) { x.pencere = Pencere::islemler; }); }, kit::ButonTur::birincil));

  // ---- sheets ---------------------------------------------------------------
  Node pencere = bos();
  // The number of selected records found in the catalogue. The sheet titles use it, and the bulk
  // plans are made from the same list.
  const size_t n = seciliSatirlar.size();
  const std::string ns = std::to_string(n);
  // The common end of a bulk action that went through: it closes the sheet, empties the selection
  // and reports if there is a title. An empty pair means no report. It is not called after an
  // error, so the selection survives and the action can be tried again.
  auto topluBitti = [durumla](std::pair<std::string, std::string> rapor) {
    durumla([](Durum& x) {
      x.pencere = Pencere::yok;
      x.secili.clear();
    });
    if (!rapor.first.empty()) uyar(rapor.first, rapor.second);
  };
  if (d.pencere == Pencere::filtre) {
    Node liste = div(style(kit::Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 6)));
    const auto secenekler = eksenSecenekleri(d.eksen);
    for (const auto& s : secenekler) {
      const std::string v = s.deger;
      liste.cocukEkle(bilesen(kkit::KOnaySatir, kkit::KOnaySatirProps{.deger = d.taslak.count(v) > 0,
                                                                      .onDegis = [durumla, v](bool b) {
                                                                        durumla([&](Durum& x) {
                                                                          if (b) x.taslak.insert(v);
                                                                          else x.taslak.erase(v);
                                                                        });
                                                                      },
                                                                      .etiket = s.etiket}));
    }
    if (secenekler.empty()) liste.cocukEkle(Ipucu(r, "Bu eksende kayıt yok."));
    const std::string eksen = d.eksen;
    pencere = bilesen(kit::ModalSheet,
                      kit::ModalSheetProps{
                          .baslik = eksenAdi(d.eksen), .alt = "Birden çok seçebilirsin — boş bırakmak Tümü demektir.", .genis = true,
                          .onKapat = kapat,
                          .altAksiyon = div(style("display:flex;gap:8px;justify-content:flex-end"),
                                            dugme("Temizle", [durumla] { durumla([](Durum& x) { x.taslak.clear(); }); }, kit::ButonTur::sessiz),
                                            dugme("Uygula", [durumla, eksen] {
                                              // The point where the draft becomes the filter;
                                              // closing the sheet in another way leaves the table
                                              // as it was. An empty draft takes the axis out of
                                              // the filter, as an empty set means all.
                                              durumla([&](Durum& x) {
                                                *eksenKumesi(x.filtre, eksen) = x.taslak;
                                                x.pencere = Pencere::yok;
                                                x.sayfa = 0;
                                              });
                                            }, kit::ButonTur::birincil)),
                          .cocuk = std::move(liste)});
  } else if (d.pencere == Pencere::tumFiltreler) {
    // Unlike the sheet of a single axis, this one has no draft: each tick goes straight into the
    // filter and the table follows. That is why it has no button for applying and why every change
    // returns to the first page.
    Node liste = div(style(kit::Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 12)));
    for (const char* e : {"tip", "muhasebe", "menu", "istatistik", "fiyatYapi"}) {
      const std::string eksen = e;
      Node grup = div(strong(eksenAdi(eksen)));
      const auto secenekler = eksenSecenekleri(eksen);
      Filtreler f = d.filtre;
      const auto secili = *eksenKumesi(f, eksen);
      for (const auto& s : secenekler) {
        const std::string v = s.deger;
        grup.cocukEkle(bilesen(kkit::KOnaySatir, kkit::KOnaySatirProps{.deger = secili.count(v) > 0,
                                                                       .onDegis = [durumla, eksen, v](bool b) {
                                                                         durumla([&](Durum& x) {
                                                                           auto* k = eksenKumesi(x.filtre, eksen);
                                                                           if (b) k->insert(v);
                                                                           else k->erase(v);
                                                                           x.sayfa = 0;
                                                                         });
                                                                       },
                                                                       .etiket = s.etiket}));
      }
      if (secenekler.empty()) grup.cocukEkle(Ipucu(r, "Bu eksende kayıt yok."));
      liste.cocukEkle(std::move(grup));
    }
    pencere = bilesen(kit::ModalSheet, kit::ModalSheetProps{.baslik = "Tüm filtreler", .onKapat = kapat, .yanPanel = !dar,
                                                            .cocuk = std::move(liste)});
  } else if (d.pencere == Pencere::filtreDuzenle) {
    Node liste = div(style(kit::Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 6)));
    for (const char* e : {"muhasebe", "menu", "tip", "istatistik", "fiyatYapi"}) {
      const std::string eksen = e;
      const bool var = std::find(d.hizliTaslak.begin(), d.hizliTaslak.end(), eksen) != d.hizliTaslak.end();
      liste.cocukEkle(bilesen(kkit::KOnaySatir, kkit::KOnaySatirProps{.deger = var,
                                                                      .onDegis = [durumla, eksen](bool b) {
                                                                        durumla([&](Durum& x) {
                                                                          auto& l = x.hizliTaslak;
                                                                          // Removes the key first and appends it again if
                                                                          // ticked, so it cannot stand in the list twice. The
                                                                          // order is therefore the order of ticking: from
                                                                          // muhasebe, menu, tip, unticking and ticking menu
                                                                          // gives muhasebe, tip, menu, and the buttons above
                                                                          // the table follow it.
                                                                          l.erase(std::remove(l.begin(), l.end(), eksen), l.end());
                                                                          if (b) l.push_back(eksen);
                                                                        });
                                                                      },
                                                                      .etiket = eksenAdi(eksen)}));
    }
    pencere = bilesen(kit::ModalSheet,
                      kit::ModalSheetProps{.baslik = "Filtreleri düzenle", .genis = true, .onKapat = kapat,
                                           .altAksiyon = div(style("display:flex;gap:8px;justify-content:flex-end"),
                                                             dugme("Sıfırla", [durumla] { durumla([](Durum& x) { x.hizliTaslak = HIZLI_FILTRE_VARSAYILAN; }); }, kit::ButonTur::sessiz),
                                                             dugme("İptal", kapat, kit::ButonTur::sessiz),
                                                             dugme("Kaydet", [durumla, hizliFiltreler, l = d.hizliTaslak] {
                                                               // Writes the store and sets the state together. The
                                                               // first is for the next time the screen is opened,
                                                               // the second for the buttons now on it; leaving one
                                                               // out would make the two differ.
                                                               depoYaz(FILTRE_DEPO, hizliFiltreleriYaz(l));
                                                               hizliFiltreler.set(l);
                                                               durumla([](Durum& x) { x.pencere = Pencere::yok; });
                                                             }, kit::ButonTur::birincil)),
                                           .cocuk = std::move(liste)});
  } else if (d.pencere == Pencere::tabloDuzenle) {
    Node liste = div(style(kit::Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 6)));
    const auto& t = d.kolonTaslak;
    // Lists all columns, hidden ones too, so their place can be set before they are shown. The
    // arrows swap neighbours; the first row gets no up arrow and the last no down arrow, which
    // keeps the swapped positions inside the list.
    for (size_t i = 0; i < t.sira.size(); ++i) {
      const std::string key = t.sira[i];
      liste.cocukEkle(div(style("display:flex;gap:6px;align-items:center"),
                          div(style("flex:1;min-width:0"),
                              bilesen(kkit::KOnaySatir, kkit::KOnaySatirProps{.deger = t.acik.count(key) > 0,
                                                                              .onDegis = [durumla, key](bool b) {
                                                                                // Changes visibility alone and leaves the order as
                                                                                // it is, so a column that is hidden and shown again
                                                                                // comes back to its old place.
                                                                                durumla([&](Durum& x) {
                                                                                  if (b) x.kolonTaslak.acik.insert(key);
                                                                                  else x.kolonTaslak.acik.erase(key);
                                                                                });
                                                                              },
                                                                              .etiket = kolonBasligi(key)})),
                          i > 0 ? dugme("▲", [durumla, i] { durumla([&](Durum& x) { std::swap(x.kolonTaslak.sira[i], x.kolonTaslak.sira[i - 1]); }); }, kit::ButonTur::sessiz) : bos(),
                          i + 1 < t.sira.size() ? dugme("▼", [durumla, i] { durumla([&](Durum& x) { std::swap(x.kolonTaslak.sira[i], x.kolonTaslak.sira[i + 1]); }); }, kit::ButonTur::sessiz) : bos()));
    }
    pencere = bilesen(kit::ModalSheet,
                      kit::ModalSheetProps{.baslik = "Tabloyu düzenle", .genis = true, .onKapat = kapat,
                                           .altAksiyon = div(style("display:flex;gap:8px;justify-content:flex-end"),
                                                             dugme("Sıfırla", [durumla] { durumla([](Durum& x) { x.kolonTaslak = kolonAyariVarsayilan(); }); }, kit::ButonTur::sessiz),
                                                             dugme("İptal", kapat, kit::ButonTur::sessiz),
                                                             dugme("Kaydet", [durumla, kolonlar, t] {
                                                               // Saves the layout as it was drawn in the sheet,
                                                               // order and visibility together. As with the quick
                                                               // filters, store and state are set in the same step.
                                                               depoYaz(KOLON_DEPO, kolonAyariYaz(t));
                                                               kolonlar.set(t);
                                                               durumla([](Durum& x) { x.pencere = Pencere::yok; });
                                                             }, kit::ButonTur::birincil)),
                                           .cocuk = std::move(liste)});
  } else if (d.pencere == Pencere::islemler) {
    Node liste = div(style(kit::Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 6)));
    // These two decide which actions make sense: reactivating needs an archived record in the
    // selection, and archiving needs an active one. A mixed selection is offered both, and the
    // plan of each action then picks its records.
    const bool arsivliVar = std::any_of(seciliSatirlar.begin(), seciliSatirlar.end(), [](const ListeSatiri* s) { return !s->aktif; });
    const bool aktifVar = std::any_of(seciliSatirlar.begin(), seciliSatirlar.end(), [](const ListeSatiri* s) { return s->aktif; });
    for (const auto& t : TOPLU_ISLEMLER) {
      if (t.islem == TopluIslem::aktifeAl && !arsivliVar) continue;
      if (t.islem == TopluIslem::arsivle && !aktifVar) continue;
      const TopluIslem islem = t.islem;
      // Made for each action while the list is drawn, and copied into the handler. The tap
      // therefore works on the records that were selected when the list was shown.
      const TopluPlan plan = topluPlan(islem, seciliSatirlar);
      int butonToplam = 0;
      for (const auto* s : seciliSatirlar) butonToplam += s->butonSayisi.value_or(0);
      // Runs one action in one of three ways. Without a suitable record it shows the notice and
      // stops. The actions that need a target go on to the second sheet. The rest are carried out
      // here, those that take something away after a question.
      auto bas = [=]() -> Soz<> {
        if (plan.uygun.empty() && !plan.bosMesaj.empty()) {
          durumla([](Durum& x) { x.pencere = Pencere::yok; });
          uyar("Uygun kayıt yok", plan.bosMesaj);
          co_return;
        }
        // These five need a further choice: a tag, a group, an instruction, an order or a screen.
        // They write nothing here; the sheet for "islem" makes the plan again and carries the
        // action out.
        const bool sheetli = islem == TopluIslem::istatistik || islem == TopluIslem::muhasebe || islem == TopluIslem::talimat ||
                             islem == TopluIslem::servis || islem == TopluIslem::menuyeEkle;
        if (sheetli) {
          durumla([&](Durum& x) {
            x.pencere = Pencere::islem;
            x.islem = islem;
          });
          co_return;
        }
        // The list is closed before any question appears, so the question does not lie on top of
        // it. The selection is still there, and a user who declines can open the actions again
        // with the same records.
        durumla([](Durum& x) { x.pencere = Pencere::yok; });
        try {
          if (islem == TopluIslem::menuKaldir) {
            std::vector<std::string> silinecek;
            // A set, since every button of the catalogue is checked against it. All buttons of the
            // chosen products are gathered, on whichever screen or menu they lie, so a product
            // with buttons in two menus loses both.
            const std::set<std::string> ids(plan.uygun.begin(), plan.uygun.end());
            for (const auto& b : k.butonlar)
              if (b.metin("product_id") && ids.count(*b.metin("product_id"))) silinecek.push_back(m(b, "id"));
            // Checked after gathering, because a record can be suitable for the action and still
            // have no button. Without this, the user would be asked to delete 0 buttons.
            if (silinecek.empty()) {
              uyar("Bağ yok", "Seçili kayıtların hiçbir menü ekranında butonu yok.");
              co_return;
            }
            const bool evet = co_await onayla("Menü bağlarını kaldır",
                                              std::to_string(silinecek.size()) + " menü butonu silinecek (" + std::to_string(plan.uygun.size()) +
                                                  " kayıt). Ürünler silinmez; menü kipindeki POS'ta satılamaz hâle gelirler.",
                                              "Bağları kaldır");
            if (!evet) co_return;
            try {
              // Deletes one button after the other, each awaited before the next. An error stops
              // the loop: the buttons before it are already deleted and the rest remain. The
              // selection is kept in that case, so the action can be repeated for what is left.
              for (const auto& b : silinecek) {
                auto s = dk::deleteMenuButon(b);
                co_await s;
              }
            } catch (...) {
              uyar("Hata", "Bağlar kaldırılamadı.");
              co_return;
            }
            topluBitti({});
            co_return;
          }
          if (islem == TopluIslem::altUrune || islem == TopluIslem::normale) {
            // One call serves both directions, with a flag for which. The question differs because
            // the effect does: one way takes the products off the POS grid, the other brings them
            // back.
            const bool alt = islem == TopluIslem::altUrune;
            const bool evet = co_await onayla(alt ? "Alt ürüne çevir" : "Normal ürüne çevir",
                                              alt ? std::to_string(plan.uygun.size()) +
                                                        " ürün alt ürün olur — POS ızgarasından kalkar, yalnız seçenek grubu/combo içinden satılır."
                                                  : std::to_string(plan.uygun.size()) +
                                                        " alt ürün normal ürüne döner — POS ızgarasında yeniden görünür.",
                                              alt ? "Alt ürüne çevir" : "Normal ürüne çevir");
            if (!evet) co_return;
            auto s = dk::setUrunlerAltUrun(plan.uygun, alt);
            co_await s;
            topluBitti({});
            co_return;
          }
          if (islem == TopluIslem::alkollu || islem == TopluIslem::alkolsuz) {
            auto s = dk::setUrunlerAlkollu(plan.uygun, islem == TopluIslem::alkollu);
            co_await s;
            // No question is asked, as the mark can be set back with the opposite action. The
            // report appears when some of the selection was skipped; if all were suitable, the
            // empty pair closes quietly.
            topluBitti(plan.atlanan ? topluSonuc(islem, plan, static_cast<int>(plan.uygun.size()))
                                    : std::pair<std::string, std::string>{});
            co_return;
          }
          if (islem == TopluIslem::aktifeAl) {
            // Reactivating takes nothing away, so it runs without a question, the same as in the
            // row menu.
            auto s = dk::aktifeAlUrunler(plan.uygun);
            co_await s;
            topluBitti({});
            co_return;
          }
          if (islem == TopluIslem::arsivle) {
            // Asks in the same words as the row menu, but names the number of records instead of
            // one name. The ids come from the plan, so records the action does not suit are not
            // sent.
            const bool evet = co_await onayla("Toplu arşivle", arsivMetni(std::to_string(plan.uygun.size()) + " kayıt", butonToplam),
                                              "Arşivle", OnaySecenekleri{.tehlike = true});
            if (!evet) co_return;
            auto s = dk::arsivleUrunler(plan.uygun);
            co_await s;
            topluBitti({});
          }
        } catch (...) {
          // Catches errors of the actions that have no handling of their own above. The removal of
          // menu buttons reports its own errors and does not reach this message.
          uyar("Hata", "Kayıtlar güncellenemedi.");
        }
      };
      liste.cocukEkle(button(cls("toplu-islem"), type("button"),
                             style(kit::Stil().ek("text-align", "left").ek("background", r.yuzey).ek("border", kit::kenarlik(r.kenar))
                                       .ek("border-radius", 8).ek("padding", "8px 12px").ek("font", "inherit").ek("color", r.metin)
                                       .ek("cursor", "pointer")),
                             onClick(bas), strong(t.ad),
                             dar ? p(style(kit::Stil().ek("margin", "2px 0 0").ek("font-size", 13).ek("color", r.metinSoluk)), t.aciklama)
                                 : bos()));
    }
    pencere = bilesen(kit::ModalSheet, kit::ModalSheetProps{.baslik = ns + " kayıt — işlemler", .genis = !dar, .onKapat = kapat,
                                                            .cocuk = std::move(liste)});
  } else if (d.pencere == Pencere::islem) {
    const TopluIslem islem = d.islem;
    // Made again from the current selection instead of being carried over from the list of
    // actions. The buttons of this sheet capture this plan.
    const TopluPlan plan = topluPlan(islem, seciliSatirlar);
    Node liste = div(style(kit::Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 6)));
    // Adds one button to the sheet. Tapping it runs the action at once, with no separate step to
    // confirm. The reference capture is fine for building, since it is called during this render;
    // the handler itself holds a copy of `f`.
    auto secenek = [&](const std::string& etiket, const std::string& alt, ui::Islev<Soz<>()> f) {
      liste.cocukEkle(button(cls("toplu-secenek"), type("button"),
                             style(kit::Stil().ek("text-align", "left").ek("background", r.yuzey).ek("border", kit::kenarlik(r.kenar))
                                       .ek("border-radius", 8).ek("padding", "8px 12px").ek("font", "inherit").ek("color", r.metin)
                                       .ek("cursor", "pointer")),
                             onClick([f] { return f(); }), strong(etiket),
                             alt.empty() ? bos() : p(style(kit::Stil().ek("margin", "2px 0 0").ek("font-size", 13).ek("color", r.metinSoluk)), alt)));
    };
    std::string baslik, aciklama;
    if (islem == TopluIslem::istatistik) {
      baslik = ns + " kayda istatistik kategorisi ata";
      aciklama = "Bir değere dokun — o eksendeki mevcut bağın yerine geçer, diğer eksenler korunur.";
      for (const auto& kat : k.kategoriler) {
        const std::string kid = m(kat, "id");
        liste.cocukEkle(strong(m(kat, "ad")));
        // One function per category, shared by its tags and the entry without a tag. The request
        // id is kept per category, so assignments on different axes do not share one.
        auto ata = [=](std::optional<std::string> deger) -> Soz<> {
          try {
            auto s = dk::urunlereIstatistikAta(kopya.id("istatistik/" + kid), isletme, plan.uygun, kid, deger);
            co_await s;
            // Reached when the write has gone through. After an error the line is skipped, so
            // another try goes out under the same request id and can be recognised as the same
            // request; after a success the next assignment gets a new one.
            kopya.yenile("istatistik/" + kid);
            topluBitti({});
          } catch (...) {
            uyar("Hata", "İstatistik kategorisi atanamadı.");
          }
        };
        for (const auto& v : k.degerler)
          if (v.metin("kategori_id") == kid) secenek(m(v, "ad"), "", [ata, vid = m(v, "id")] { return ata(vid); });
        // Passes no tag, just the category. In the list such a link adds nothing to the tag texts,
        // because satirlariKur takes up links with a tag.
        secenek("Değersiz (yalnız eksen)", "", [ata] { return ata(std::nullopt); });
      }
    } else if (islem == TopluIslem::muhasebe) {
      baslik = ns + " kayda muhasebe grubu ata";
      for (const auto& g : k.gruplar) {
        const std::string gid = m(g, "id");
        secenek(m(g, "ad"), "", [=]() -> Soz<> {
          try {
            auto s = dk::setUrunlerMuhasebeGrubu(plan.uygun, gid);
            co_await s;
            topluBitti({});
          } catch (...) {
            uyar("Hata", "Muhasebe grubu atanamadı.");
          }
        });
      }
    } else if (islem == TopluIslem::talimat) {
      baslik = ns + " kayda üretim talimatı ekle";
      aciklama = "Talimat mevcutların yanına eklenir; bağı zaten olan ürün atlanır.";
      // The links that exist now, handed to the call so that products which already have the
      // instruction can be left out.
      std::vector<dk::TalimatBagi> mevcut;
      for (const auto& b : k.talimatBaglari) mevcut.push_back({m(b, "id"), m(b, "product_id"), m(b, "talimat_id")});
      for (const auto& t : k.talimatlar) {
        // Instructions that have been switched off are not offered. A missing value counts as
        // active, as it does for the records.
        if (!t.sayi("aktif").value_or(1)) continue;
        const std::string tid = m(t, "id");
        secenek(m(t, "ad"), t.metin("tip") == "coklu" ? "Çoklu seçim" : "Tek seçim", [=]() -> Soz<> {
          try {
            auto s = dk::urunlereTalimatEkle(kopya.id("talimat/" + tid), isletme, plan.uygun, tid, mevcut);
            co_await s;
            kopya.yenile("talimat/" + tid);
            // Reports when options, choice products or products with option groups were left out.
            // The other skips counted in the plan do not bring up a report here.
            topluBitti(plan.secenekVeGrup || plan.secenekBagli ? topluSonuc(islem, plan, static_cast<int>(plan.uygun.size()))
                                                                : std::pair<std::string, std::string>{});
          } catch (...) {
            uyar("Hata", base::hataMetni(std::current_exception()));
          }
        });
      }
    } else if (islem == TopluIslem::servis) {
      baslik = ns + " kayda servis sırası ata";
      aciklama = "Ayar ürün düzeyinde şimdiden kaydedilir; gönderim akışı şimdilik kategori sırasını kullanır.";
      // An empty value removes the product's own order, and a number sets it. Both entries below
      // use the same function, so errors and the report are handled alike.
      auto ata = [=](std::optional<int64_t> sira) -> Soz<> {
        try {
          auto s = dk::setUrunlerServisSira(plan.uygun, sira);
          co_await s;
          topluBitti(plan.atlanan ? topluSonuc(islem, plan, static_cast<int>(plan.uygun.size()))
                                  : std::pair<std::string, std::string>{});
        } catch (...) {
          uyar("Hata", "Kayıtlar güncellenemedi.");
        }
      };
      secenek("Varsayılan (kategoriden)", "Ürüne özel sıra silinir; kategorinin servis sırası geçerli olur.",
              [ata] { return ata(std::nullopt); });
      for (int64_t i = 1; i <= 5; ++i) secenek(std::to_string(i) + ". sıra", "", [ata, i] { return ata(i); });
    } else if (islem == TopluIslem::menuyeEkle) {
      baslik = ns + " ürünü menü ekranına ekle";
      aciklama = "Butonlar ekranın sonuna eklenir; ekranda butonu olan ürün atlanır.";
      // The buttons of all screens with their position. The call needs the product to pass over
      // those already on the screen, and the position to place new buttons after the last one.
      std::vector<dk::EkranButonu> mevcut;
      for (const auto& b : k.butonlar) mevcut.push_back({m(b, "ekran_id"), b.metin("product_id"), b.sayi("sira").value_or(0)});
      for (const auto& e : k.ekranlar) {
        const std::string eid = m(e, "id");
        const auto* menu = bul(k.menuler, m(e, "menu_id"));
        // The label shows where the screen lies, with one parent level: "Salon › İçecekler ›
        // Soğuk". Two screens with the same name in different menus could not be told apart
        // otherwise.
        std::string yol = (menu ? m(*menu, "ad") : std::string()) + " › ";
        if (const auto ust = e.metin("parent_ekran_id"))
          if (const auto* u = bul(k.ekranlar, *ust)) yol += m(*u, "ad") + " › ";
        secenek(yol + m(e, "ad"), "", [=]() -> Soz<> {
          try {
            auto s = dk::urunleriMenuyeEkle(kopya.id("menu/" + eid), isletme, plan.uygun, eid, mevcut);
            // The number of buttons really added, which may be lower than the number of suitable
            // records, since products already on the screen are passed over. The report therefore
            // uses it and not the size of the plan.
            const int eklenen = co_await s;
            kopya.yenile("menu/" + eid);
            topluBitti(plan.atlanan ? topluSonuc(islem, plan, eklenen) : std::pair<std::string, std::string>{});
          } catch (...) {
            uyar("Hata", base::hataMetni(std::current_exception()));
          }
        });
      }
    }
    pencere = bilesen(kit::ModalSheet, kit::ModalSheetProps{.baslik = baslik, .alt = aciklama, .genis = true, .onKapat = kapat,
                                                            .cocuk = std::move(liste)});
  } else if (d.pencere == Pencere::yerinde) {
    const std::string hedef = d.hedef, kolon = d.yerindeKolon, metin = d.yerindeMetin;
    // The count is asked first because [] would add an entry for a missing key. If the record has
    // disappeared while the sheet was open, `s` is null and the sheet shows no name.
    const auto* s = satirHaritasi.count("u:" + hedef) ? satirHaritasi["u:" + hedef] : nullptr;
    const std::optional<int64_t> mevcut = s ? (kolon == "fiyat" ? s->fiyat : s->maliyet) : std::nullopt;
    // Closes the sheet first and then decides whether there is anything to write. The amounts are
    // compared in kuruş, not as texts, so a differently typed text for the same amount causes no
    // write. A record without a value has nothing to compare with, so any valid amount is written,
    // 0 included.
    auto kaydet = [=]() -> Soz<> {
      durumla([](Durum& x) { x.pencere = Pencere::yok; });
      if (!base::paraGecerli(metin)) co_return;  // not an amount: dropped
      const int64_t yeni = base::parseTLtoKurus(metin);
      if (mevcut && *mevcut == yeni) co_return;
      try {
        auto z = dk::fiyatVeyaMaliyetYaz(hedef, kolon == "fiyat", yeni);
        co_await z;
      } catch (...) {
        uyar("Kaydedilemedi", base::hataMetni(std::current_exception()));
      }
    };
    pencere = bilesen(
        kit::ModalSheet,
        kit::ModalSheetProps{.baslik = kolon == "fiyat" ? "Fiyat" : "Maliyet", .alt = s ? s->ad : std::string(), .genis = true,
                             .enGenis = 360, .onKapat = kapat,
                             .altAksiyon = bilesen(kit::Buton, kit::ButonProps{.etiket = "Kaydet", .onPress = kaydet,
                                                                               .disabled = d.yerindeMetin == d.yerindeIlk}),
                             .cocuk = div(onKeyDown([kapat](const Olay& o) {
                                            if (o.tus == "Escape") kapat();
                                          }),
                                          bilesen(kit::TutarInput, kit::TutarInputProps{
                                                                       .deger = d.yerindeMetin,
                                                                       .onDegisim = [durumla](const std::string& v) {
                                                                         durumla([&](Durum& x) { x.yerindeMetin = v; });
                                                                       },
                                                                       .autoFocus = true,
                                                                       .onBitir = {}}))});
  } else if (d.pencere == Pencere::cogalt) {
    // Looked up with the key as stored, which already has its prefix. A record that is no longer
    // in the list leaves `s` null and the id empty, and the handler then does nothing.
    const auto it = satirHaritasi.find(d.hedef);
    const ListeSatiri* s = it == satirHaritasi.end() ? nullptr : it->second;
    const std::string ad(base::kirp(d.ad));
    const bool grup = s && s->secenekGrubu;
    const std::string tur = grup ? "seçenek grubu" : (s && s->tip == "modifier") ? "seçenek" : "ürün";
    const std::string sid = s ? s->id : "";
    // The sheet is closed after success and not before, unlike the in-place edit. If the copy
    // fails, the name typed so far is still there and can be changed or sent again.
    auto cogalt = [=]() -> Soz<> {
      if (ad.empty() || sid.empty()) co_return;
      try {
        if (grup) {
          // The SKUs of the whole catalogue, archived records included, go along with the copy of
          // an option group. The copy of a product is not given them.
          std::vector<std::string> skular;
          for (const auto& x : tum)
            if (x.sku) skular.push_back(*x.sku);
          auto z = dk::secenekGrubunuKopyala(kopya.id(sid + "\n" + ad), isletme, sid, ad, skular);
          co_await z;
        } else {
          auto z = dk::kopyalaUrun(kopya.id(sid + "\n" + ad), sid, ad);
          co_await z;
        }
        // The line break keeps id and name apart within the key. Without it, the id "a1" with the
        // name "2x" and the id "a12" with the name "x" would both give "a12x" and share a request
        // id. Changing the name gives another key and thus a request of its own.
        kopya.yenile(sid + "\n" + ad);
        durumla([](Durum& x) { x.pencere = Pencere::yok; });
      } catch (...) {
        uyar("Kopyalanamadı", base::hataMetni(std::current_exception()));
      }
    };
    pencere = bilesen(
        kit::ModalSheet,
        kit::ModalSheetProps{.baslik = grup ? "Seçenek grubunu çoğalt" : tur == "seçenek" ? "Seçeneği çoğalt" : "Ürünü çoğalt",
                             .alt = "Kopyalanan " + tur + " için bir ad gir.", .genis = true, .onKapat = kapat,
                             .altAksiyon = bilesen(kit::Buton, kit::ButonProps{.etiket = "Çoğalt", .onPress = cogalt, .disabled = ad.empty()}),
                             .cocuk = bilesen(kkit::KAlan, kkit::KAlanProps{
                                                               .etiket = "Ad", .hata = ad.empty() ? "Ad gerekli." : "",
                                                               .cocuk = bilesen(kit::Input, kit::InputProps{
                                                                                                .deger = d.ad,
                                                                                                .onDegisim = [durumla](const std::string& v) {
                                                                                                  durumla([&](Durum& x) { x.ad = v; });
                                                                                                },
                                                                                                .ad = "kopya-ad"})})});
  } else if (d.pencere == Pencere::menuBaglari) {
    Node liste = div(style(kit::Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 6)));
    // A set, so a menu with several buttons of the product is listed once. Buttons whose screen is
    // not found, and menus that are not found, leave no entry.
    std::set<std::string> menuIdleri;
    for (const auto& b : k.butonlar)
      if (b.metin("product_id") == d.hedef)
        if (const auto* e = bul(k.ekranlar, m(b, "ekran_id"))) menuIdleri.insert(m(*e, "menu_id"));
    for (const auto& mid : menuIdleri)
      if (const auto* menu = bul(k.menuler, mid))
        liste.cocukEkle(bilesen(kit::Buton, kit::ButonProps{.etiket = m(*menu, "ad"), .onPress = [nav] { nav->push("/ayarlar/menuler"); },
                                                            .tur = kit::ButonTur::ikincil, .tamGenislik = true}));
    pencere = bilesen(kit::ModalSheet, kit::ModalSheetProps{.baslik = "Menü bağı", .alt = "Bu ürünün butonu olan menüler",
                                                            .genis = true, .onKapat = kapat, .cocuk = std::move(liste)});
  } else if (d.pencere == Pencere::disaAktar) {
    auto radyo = [&](const std::string& alan, const std::string& deger, const std::string& etiket, const std::string& aciklama) {
      // The field is chosen by the name of the radio group, and the handler below uses the same
      // chain to write. Both treat any other name as the file format, so a fourth group would need
      // a branch in each.
      const bool secili = (alan == "kayit" ? d.aktarimKayit : alan == "icerik" ? d.aktarimIcerik : d.aktarimBicim) == deger;
      return bilesen(kkit::KRadyo, kkit::KRadyoProps{.secili = secili, .etiket = etiket, .aciklama = aciklama,
                                                     .onPress = [durumla, alan, deger] {
                                                       durumla([&](Durum& x) {
                                                         (alan == "kayit" ? x.aktarimKayit : alan == "icerik" ? x.aktarimIcerik : x.aktarimBicim) = deger;
                                                       });
                                                     }});
    };
    // The selection as the export sees it: the selected rows that pass the current tab and
    // filters, in the order of the table. With five selected and two of them in the other tab,
    // this holds three, and the label shows that number.
    std::vector<const ListeSatiri*> secimSatirlari;
    for (const auto* s : suzulmus)
      if (!s->secenekGrubu && d.secili.count(s->id)) secimSatirlari.push_back(s);
    Node kayit = div(strong("Kayıtlar"), radyo("kayit", "suzulmus", "Süzülmüş liste (" + std::to_string(suzulmus.size()) + ")", ""),
                     radyo("kayit", "tum", "Tüm katalog (" + std::to_string(tum.size()) + ")", ""),
                     d.secili.empty() ? bos() : radyo("kayit", "secim", "Seçim (" + std::to_string(secimSatirlari.size()) + ")", ""));
    Node ozel = bos();
    if (d.aktarimIcerik == "ozel") {
      std::vector<Node> cipler;
      ozel = div(style("display:flex;flex-wrap:wrap;gap:6px"));
      for (const auto& kol : AKTARIM_KOLONLARI) {
        const std::string key = kol.anahtar;
        ozel.cocukEkle(bilesen(kit::Cip, kit::CipProps{.etiket = kol.baslik, .aktif = d.ozelKolonlar.count(key) > 0,
                                                       .onPress = [durumla, key] {
                                                         durumla([&](Durum& x) {
                                                           // Switches a column on or off: `erase` returns 0
                                                           // when the key was not there, and then it is added.
                                                           // The order of tapping is not kept, as the columns
                                                           // are written in the order of the export table.
                                                           if (!x.ozelKolonlar.erase(key)) x.ozelKolonlar.insert(key);
                                                         });
                                                       },
                                                       .coklu = true}));
      }
    }
    Node icerik = div(strong("İçerik"),
                      radyo("icerik", "tum", "Tüm kolonlar",
                            "İçe aktarmanın tanıdığı 17 kolonun tamamı — dosya doğrudan geri yüklenebilir."),
                      radyo("icerik", "fiyat", "Yalnız fiyatlar",
                            "SKU + Ad + Muhasebe grubu + Fiyat — toplu fiyat düzeltmesi için indir, düzenle, İçe Aktar'a geri yükle."),
                      radyo("icerik", "ozel", "Özel", ""), std::move(ozel));
    Node bicim = div(strong("Biçim"),
                     radyo("bicim", "excel", "CSV (Excel uyumlu)", "Noktalı virgül ayraç + BOM: Türkçe Excel çift tıklamada doğru açar."),
                     radyo("bicim", "utf8", "CSV (UTF-8)", "Virgül ayraç, BOM yok: Mac/Numbers ve diğer araçlar için."),
                     radyo("bicim", "xlsx", "Excel (.xlsx)", "Tek dosya, tek sayfa — Excel/LibreOffice ile doğrudan açılır."));
    // Pointers to the chosen rows in the order they will be written: the whole catalogue by name,
    // the other two as the table is sorted now. The page plays no part, so the filtered list is
    // exported in full.
    std::vector<const ListeSatiri*> kayitlarA;
    if (d.aktarimKayit == "tum")
      for (const auto& s : tum) kayitlarA.push_back(&s);
    else if (d.aktarimKayit == "secim")
      kayitlarA = secimSatirlari;
    else
      kayitlarA = suzulmus;
    // Goes through the export's own table, so the columns keep their order whichever were chosen.
    // The price choice takes four keys, enough to recognise a record and change its price on the
    // way back in.
    std::vector<std::string> kolonListesi;
    for (const auto& kol : AKTARIM_KOLONLARI) {
      const std::string key = kol.anahtar;
      if (d.aktarimIcerik == "tum" || (d.aktarimIcerik == "fiyat" && (key == "sku" || key == "ad" || key == "grup" || key == "fiyat")) ||
          (d.aktarimIcerik == "ozel" && d.ozelKolonlar.count(key)))
        kolonListesi.push_back(key);
    }
    const std::string bicimS = d.aktarimBicim;
    // The tap comes after this render's rows are gone: the sheet keeps its own copies.
    auto kayitlar = std::make_shared<std::vector<ListeSatiri>>();
    // A shared pointer, so copies of the handler refer to one list of rows instead of copying the
    // whole catalogue again each time.
    kayitlar->reserve(kayitlarA.size());
    for (const auto* s : kayitlarA) kayitlar->push_back(*s);
    auto indir_ = [=] {
      // Can happen with the custom choice alone, when its last column has been switched off; the
      // other two have fixed columns. The sheet stays open so a column can be chosen.
      if (kolonListesi.empty()) {
        uyar("Kolon seçilmedi", "En az bir kolon seç.");
        return;
      }
      // The header is the first row, built from the same keys as the cells, so titles and values
      // stay in the same columns. The three formats get these same rows and differ just in how
      // they are written.
      std::vector<std::vector<std::string>> satirlar{aktarimBasligi(kolonListesi)};
      for (const auto& s : *kayitlar) satirlar.push_back(aktarimSatiri(s, kolonListesi));
      // The first ten characters of the time text go into the name. Two exports that share them
      // get the same file name, apart from the ending.
      const std::string ad = "urun-listesi-" + base::simdiUtcMetin().substr(0, 10);
      if (bicimS == "xlsx")
        zipIndir(ad + ".xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet", xlsxParcalari(satirlar));
      else if (bicimS == "utf8")
        indir(ad + ".csv", "text/csv;charset=utf-8;", csvUtf8(satirlar));
      else
        indir(ad + ".csv", "text/csv;charset=utf-8;", csvExcel(satirlar));
      kapat();
    };
    pencere = bilesen(kit::ModalSheet,
                      kit::ModalSheetProps{.baslik = "Dışa aktar", .alt = "Dosya, İçe Aktar ekranına doğrudan geri yüklenebilir.",
                                           .genis = true, .onKapat = kapat,
                                           .altAksiyon = bilesen(kit::Buton, kit::ButonProps{.etiket = "İndir", .onPress = indir_}),
                                           .cocuk = div(style("display:flex;flex-direction:column;gap:14px"), std::move(kayit),
                                                        std::move(icerik), std::move(bicim))});
  } else if (d.pencere == Pencere::hizliUrun) {
    // Groups that have been switched off are not offered for a new product; a missing value counts
    // as active.
    std::vector<kkit::KSecenek> gruplar;
    for (const auto& g : k.gruplar)
      if (g.sayi("aktif").value_or(1)) gruplar.push_back({m(g, "id"), m(g, "ad")});
    const std::string ad(base::kirp(d.ad));
    const bool adEksik = ad.empty(), grupEksik = d.hizliGrup.empty();
    // The sheet asks for no category, so one is looked for by name: the category whose name equals
    // that of the accounting group, trimmed and in Turkish lower case. " İçecek" and "içecek"
    // match. With several matches the last one counts; with none, the product is added without a
    // category.
    std::optional<std::string> kategori;
    if (const auto* g = bul(k.gruplar, d.hizliGrup)) {
      const std::string ga = base::trKucuk(base::kirp(m(*g, "ad")));
      for (const auto& kat : urunKategorileri)
        if (base::trKucuk(base::kirp(m(kat, "ad"))) == ga) kategori = m(kat, "id");
    }
    const std::string grupId = d.hizliGrup, fiyat = d.hizliFiyat;
    // The SKU is passed when its field has been opened and holds more than spaces. In all other
    // cases no value is passed, which is different from an empty SKU.
    const std::optional<std::string> sku = d.hizliSkuAcik && !base::kirp(d.hizliSku).empty()
                                               ? std::optional<std::string>(std::string(base::kirp(d.hizliSku)))
                                               : std::nullopt;
    auto ekle = [=]() -> Soz<> {
      // From the first try on, the missing fields show their messages. It is set before the check,
      // so the failed try itself brings them up, while a form just opened stays free of them.
      durumla([](Durum& x) { x.denendi = true; });
      if (adEksik || grupEksik) co_return;
      try {
        // All quick products use one key for the request id, since there is no source record to
        // tell them apart. It is renewed after success, so the next product counts as a new
        // request, while a repeated try after an error keeps its id.
        auto z = dk::hizliUrunEkle(kopya.id("hizli"), isletme, ad, base::parseTLtoKurus(fiyat), grupId, kategori, sku);
        co_await z;
        kopya.yenile("hizli");
        durumla([](Durum& x) { x.pencere = Pencere::yok; });
      } catch (...) {
        uyar("Hata", "Ürün eklenemedi.");
      }
    };
    pencere = bilesen(
        kit::ModalSheet,
        kit::ModalSheetProps{
            .baslik = "Hızlı ürün ekle", .genis = true, .onKapat = kapat,
            .altAksiyon = bilesen(kit::Buton, kit::ButonProps{.etiket = "Kaydet", .onPress = ekle}),
            .cocuk = div(style("display:flex;flex-direction:column;gap:12px"),
                         bilesen(kkit::KAlan, kkit::KAlanProps{.etiket = "Ürün adı", .hata = d.denendi && adEksik ? "Ad gerekli." : "",
                                                               .cocuk = bilesen(kit::Input, kit::InputProps{
                                                                                                .deger = d.ad,
                                                                                                .onDegisim = [durumla](const std::string& v) { durumla([&](Durum& x) { x.ad = v; }); },
                                                                                                .ad = "hizli-ad", .autoFocus = true})}),
                         bilesen(kkit::KAlan, kkit::KAlanProps{.etiket = "Muhasebe grubu",
                                                               .hata = d.denendi && grupEksik ? "Muhasebe grubu gerekli — KDV ve üretim merkezi buradan gelir." : "",
                                                               .cocuk = bilesen(kkit::KSecim, kkit::KSecimProps{
                                                                                                  .deger = d.hizliGrup, .secenekler = gruplar,
                                                                                                  .onSec = [durumla](const std::string& v) { durumla([&](Durum& x) { x.hizliGrup = v; }); },
                                                                                                  .etiket = "Muhasebe grubu"})}),
                         bilesen(kkit::KAlan, kkit::KAlanProps{.etiket = "Fiyat",
                                                               .cocuk = bilesen(kit::TutarInput, kit::TutarInputProps{
                                                                                                     .deger = d.hizliFiyat,
                                                                                                     .onDegisim = [durumla](const std::string& v) { durumla([&](Durum& x) { x.hizliFiyat = v; }); }})}),
                         d.hizliSkuAcik
                             ? bilesen(kkit::KAlan, kkit::KAlanProps{.etiket = "SKU",
                                                                     .cocuk = bilesen(kit::Input, kit::InputProps{
                                                                                                      .deger = d.hizliSku,
                                                                                                      .onDegisim = [durumla](const std::string& v) { durumla([&](Durum& x) { x.hizliSku = v; }); },
                                                                                                      .ad = "hizli-sku"})})
                             : dugme("Özel SKU ekle", [durumla] { durumla([](Durum& x) { x.hizliSkuAcik = true; }); }, kit::ButonTur::sessiz))});
  }

  // The parts in the order they appear. The selection bar and the sheet are empty nodes when there
  // is nothing to show, so the order needs no cases here.
  return main_(
      cls("urun-listesi"), attr("data-ekran", "urun-listesi"),
      style(kit::Stil().ek("padding", 16).ek("color", r.metin).ek("background", r.zemin).ek("box-sizing", "border-box")
                .ek("max-width", "100%").ek("min-width", "0")),
      div(style(kit::Stil().ek("display", "flex").ek("justify-content", "space-between").ek("gap", 12).ek("flex-wrap", "wrap")
                    .ek("align-items", "flex-start").ek("margin-bottom", 12)),
          div(style("min-width:0"), h1(style(kit::Stil().ek("font-size", 22).ek("margin", 0)), "Ürün Listesi"),
              Ipucu(r, "Ürün, kombo menü, seçimli ürün, seçenek ve seçenek grupları — tüm katalog tek listede.")),
          std::move(araclar)),
      std::move(sekmeler), div(style("height:10px")), std::move(filtreCubugu), div(style("height:10px")), std::move(secimBar),
      std::move(tablo), std::move(altBar), std::move(pencere));
}

}  // namespace
}  // namespace tabvela::screens::katalog

// Ties the address to the screen's function. It has to stand in this file, because the function
// lies in an unnamed namespace and cannot be named from elsewhere; being outside the namespaces,
// it needs the full name.
TABVELA_EKRAN("ayarlar/urun-listesi", tabvela::screens::katalog::UrunListesiEkrani);
