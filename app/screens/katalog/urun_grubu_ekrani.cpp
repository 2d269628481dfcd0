// "/ayarlar/urun-grubu/[id]" ("yeni" to add): a choice product, the
// products the guest picks from, their prices and the selection rule. The
// form is copied once; "Kaydet" writes the record, then the members one by
// one (a failing member keeps the earlier writes and the editor open).
#include <nlohmann/json.hpp>
#include <set>

#include "app/base/hata_kuyusu.h"
#include "app/base/metin.h"
#include "app/base/para.h"
#include "app/data/kanca/isletme.h"
#include "app/data/katalog/islemler.h"
#include "app/data/katalog/okumalar.h"
#include "app/data/katalog/urun_kurallari.h"
#include "app/data/katalog/urun_yazmalari.h"
#include "app/data/katalog/yapi_yazmalari.h"
#include "app/screens/cerceve/app_shell.h"
#include "app/ui/istek_kimligi.h"
#include "app/screens/katalog/editor_acilisi.h"
#include "app/screens/katalog/editor_parcalari.h"
#include "app/screens/katalog/gorsel_kutusu.h"
#include "app/ui/kit/sayi_adimi.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/eleman.h"
#include "app/ui/kit/alan.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/durumlar.h"
#include "app/ui/kit/rozet.h"
#include "app/ui/kit/stil.h"
#include "app/ui/kkit/form.h"
#include "app/ui/onay.h"
#include "app/ui/rota.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::screens::katalog {
namespace {

using namespace ui;
namespace dk = data::katalog;
using json = nlohmann::json;

// One product the guest can pick. The id is that of the stored choice row and is empty for a
// member added in this editor and not saved yet. The amount stays as typed text until the save.
struct Uye {
  std::optional<std::string> id;
  std::string productId, tutar;
  bool varsayilan = false;
  bool operator==(const Uye&) const = default;
};
// The selection rule is held the way the controls show it. An optional choice is zorunlu = false
// with enAz still at 1 or more, and a missing upper limit is sinirsiz = true with enFazla still
// filled, so both steppers have a usable number when they come back.
struct Form {
  std::string ad, sku, fiyatKipi = "uye", posAd, posRenk, aciklama, alkolYuzde;
  bool zorunlu = true, sinirsiz = false, otoOner = false, alkollu = false;
  int64_t enAz = 1, enFazla = 1;
  std::optional<int64_t> servisSira;
  std::vector<std::string> alerjenler;
  std::vector<Uye> uyeler;
  bool operator==(const Form&) const = default;
};
// State of the editor itself, kept apart from Form so that changing tabs or typing a search is no
// change to the product. hata holds a failed save, altMesaj a missing field.
struct Durum {
  std::string sekme = "detay", hata, altMesaj, arama;
  bool mesgul = false;
  bool operator==(const Durum&) const = default;
};

// Each render reads the catalog, lets the form load, stops at the gate if it cannot be shown, and
// then draws from copies of the form and the editor state. The handlers change the shared states
// through guncelle and durumla. All hooks stand before the first return, so they run in the same
// order on each render.
Node UrunGrubuEkrani(Ctx& c) {
  const auto ed = useEditorAcilisi<Form, Durum>(c);
  // The new choice product's id and the root of its members', kept for the save's retries.
  const auto istek = useIstekKimligi(c);

  const auto kayitlar = dk::useKatalogKayitlariSonucu(dk::useKatalogKayitlari(c).data);
  const auto mGruplar = dk::useModifierGruplari(c);
  const auto secenekler = dk::useComboSecenekleri(c);
  const auto bilesenler = dk::useComboBilesenleri(c);
  const auto gorunum = dk::useUrunGorunum(c, ed.yeni ? std::string() : ed.id);
  const auto gorsel = c.useState(GorselKutusuDurumu{});

  const dk::KatalogUrunu* kayit = ed.yeni ? nullptr : data::tanim::idIle(kayitlar, std::optional<std::string>(ed.id));
  // The address can carry the id of any product. One that is not a choice product is treated as
  // not found, so this editor does not load it.
  if (kayit && kayit->tip != "grup") kayit = nullptr;
  // Filling waits for the choice rows and the view row as well. Because the form is copied only
  // once, copying it early would leave the members, the description and the allergens out of it.
  ed.yukle(c, kayit != nullptr && !(secenekler.isLoading || gorunum.isLoading), [=] {
    Form f;
    f.ad = kayit->ad.value_or("");
    f.sku = kayit->sku.value_or("");
    f.fiyatKipi = kayit->fiyatKipi.value_or("uye") == "sabit" ? "sabit" : "uye";
    // A stored minimum of 0 opens as optional with the stepper at 1, a missing one as compulsory
    // with 1, and 3 as compulsory with 3.
    const int64_t en = kayit->secimMin.value_or(1);
    f.zorunlu = en >= 1;
    f.enAz = std::max<int64_t>(en, 1);
    const auto fazla = kayit->secimMax;
    // No stored maximum means no limit. enFazla then starts at the minimum: with a minimum of 2
    // and no maximum, the limit field would hold 2.
    f.sinirsiz = !fazla;
    f.enFazla = fazla.value_or(std::max<int64_t>(1, f.enAz));
    f.posAd = kayit->posAd.value_or("");
    f.posRenk = kayit->posRenk.value_or("");
    f.servisSira = kayit->servisSira;
    f.otoOner = kayit->comboOtoOner.value_or(0) == 1;
    f.alkollu = kayit->alkollu.value_or(0) == 1;
    // The view row may be absent even after loading; the fields it fills then stay empty.
    if (!gorunum.data.empty()) {
      const auto& g = gorunum.data.front();
      f.aciklama = metinOr(g, "aciklama");
      f.alerjenler = dk::alerjenCoz(metinOr(g, "alerjen_not"));
      if (const auto y = g.sayi("alkol_yuzde")) f.alkolYuzde = std::to_string(*y);
    }
    // Members are the active rows that belong directly to this group; rows tied to a bilesen_id
    // are left out. A missing aktif counts as active. The same condition builds kayitliUyeler
    // below, and the two have to change together.
    for (const auto& s : secenekler.data)
      if (s.metin("grup_product_id") == ed.id && !s.metin("bilesen_id") && s.sayi("aktif").value_or(1) == 1)
        f.uyeler.push_back({s.metin("id"), metinOr(s, "product_id"), base::kurusToInput(s.sayi("fiyat_farki").value_or(0)),
                            s.sayi("varsayilan").value_or(0) == 1});
    return f;
  });

  // The gate returns a node to show instead of the editor. It must come before the form is
  // dereferenced just below, since that form is filled only by the load above.
  if (auto k = ed.kapi("urun-grubu", "Ürün kataloğunu yönetme yetkiniz yok.", "Seçimli ürün bulunamadı ya da yükleniyor…"))
    return std::move(*k);

  // Snapshots for drawing this render. Code that runs later, such as kaydet, reads ed.form and
  // ed.durum again to see the current values.
  const Form f = *ed.form;
  const Durum d = *ed.durum;
  auto guncelle = yerindeGuncelle(ed.form);
  auto durumla = yerindeGuncelle(ed.durum);
  // SKUs of products and modifier groups together, so an automatic SKU is chosen with both in
  // view.
  const std::vector<std::string> skular = tumSkular(kayitlar, mGruplar.data);
  // The ids of the members stored now. A member removed in the form is still listed here, and the
  // difference between the two lists is how the save can tell a removal. A looser filter than at
  // loading would add rows that the form never showed.
  std::vector<std::string> kayitliUyeler;
  for (const auto& s : secenekler.data)
    if (s.metin("grup_product_id") == ed.id && !s.metin("bilesen_id") && s.sayi("aktif").value_or(1) == 1)
      if (auto k = s.metin("id")) kayitliUyeler.push_back(*k);

  // Checks the form, marks the editor busy, writes the product, then its members. Both writes
  // share one try block, so a failure in either ends in the same message with the form kept as it
  // was.
  auto kaydet = [=]() -> Soz<> {
    // Reads the live state, not the snapshot d, so a second press during a running save is turned
    // away.
    if (ed.durum->mesgul) co_return;
    // A copy taken once: edits made while the writes are awaited do not mix into this save.
    const Form x = *ed.form;
    const std::string ad(base::kirp(x.ad));
    // Only the first gap is reported, the name before the members. The tab below compares these
    // exact texts to decide where the message appears, so a change of wording has to be made in
    // both places.
    const std::string eksik = ad.empty() ? "Ad gerekli." : x.uyeler.empty() ? "En az bir ürün ekle." : "";
    if (!eksik.empty()) {
      durumla([&](Durum& y) { y.altMesaj = eksik; });
      co_return;
    }
    durumla([](Durum& y) {
      y.mesgul = true;
      y.hata.clear();
      y.altMesaj.clear();
    });
    try {
      // 0 is passed as the maximum when there is no limit. The range returned here is what gets
      // written, not the raw numbers of the form.
      const auto aralik = dk::secimAraligi(x.zorunlu, x.enAz, x.sinirsiz ? 0 : x.enFazla);
      std::string sku(base::kirp(x.sku));
      // The generated SKU goes into this write only; the field in the form stays empty.
      if (sku.empty()) sku = dk::otomatikSku(skular);
      json a = json::object();
      a["ad"] = ad;
      a["sku"] = sku;
      a["fiyat_kipi"] = x.fiyatKipi;
      a["secim_min"] = aralik.min;
      // Empty optional values are sent as explicit nulls instead of being left out, so the write
      // also carries the clearing of a value that was stored before.
      a["secim_max"] = aralik.max ? json(*aralik.max) : json(nullptr);
      a["pos_ad"] = x.posAd.empty() ? json(nullptr) : json(x.posAd);
      a["pos_renk"] = x.posRenk.empty() ? json(nullptr) : json(x.posRenk);
      a["servis_sira"] = x.servisSira ? json(*x.servisSira) : json(nullptr);
      a["combo_oto_oner"] = x.otoOner ? 1 : 0;
      a["aciklama"] = x.aciklama.empty() ? json(nullptr) : json(x.aciklama);
      const auto alerjen = dk::alerjenBirlestir(x.alerjenler);
      a["alerjen_not"] = alerjen ? json(*alerjen) : json(nullptr);
      a["alkollu"] = x.alkollu ? 1 : 0;
      // The switch and the typed degree are passed together, because the text stays in the form
      // after the switch is turned off.
      const auto derece = dk::alkolDerecesi(x.alkollu, x.alkolYuzde);
      a["alkol_yuzde"] = derece ? json(*derece) : json(nullptr);
      // The members need the id of their product. An existing product has it from the address; a
      // new one gets it from the add call, which is why the product is written first.
      std::string gid = ed.id;
      if (ed.yeni) {
        // If the members fail after this call succeeded, the editor is still in "yeni" mode and
        // the next attempt comes through here again. It sends the same request id, which marks it
        // as the same product.
        auto s = dk::addUrunGrubu(istek.id(), ed.isletme, a);
        gid = co_await s;
      } else {
        auto s = dk::updateUrunGrubu(ed.id, a);
        co_await s;
      }
      std::vector<dk::UyeGirdisi> girdiler;
      // The list keeps the order set with the arrow buttons. A member without an id is one that
      // has no stored row yet.
      for (const auto& u : x.uyeler) girdiler.push_back({u.id, u.productId, "", u.tutar, u.varsayilan, false});
      // The plan is made from the wanted members and the stored ids. It is also told whether
      // prices are fixed here, since typed amounts remain in the form after switching to the
      // members' own prices.
      auto s = dk::grupUyeleriniYaz(istek.id(), ed.isletme, gid, dk::uyePlani(girdiler, kayitliUyeler, x.fiyatKipi == "sabit"));
      co_await s;
      // Renewed only after both writes went through. Doing it earlier would give a retry a
      // different id from the attempt it repeats.
      istek.yenile();
      durumla([](Durum& y) { y.mesgul = false; });
      // A new product moves on to its own address, so a further save updates it. replace leaves no
      // history entry for the "yeni" form to return to.
      if (ed.yeni) ed.nav->replace("/ayarlar/urun-grubu/" + gid);
      else ed.cik();
    } catch (...) {
      // The busy mark has to be cleared together with setting the message; if it stayed, the guard
      // at the top of kaydet would refuse each later attempt.
      const std::string m = "Kaydedilemedi: " + base::hataMetni(std::current_exception());
      durumla([&](Durum& y) {
        y.mesgul = false;
        y.hata = m;
      });
    }
  };

  auto metinAlani = [](std::string etiket, std::string ad, std::string deger, std::string ipucu,
                        ui::Islev<void(const std::string&)> degis, std::string hata = {}) {
    return MetinAlani({.etiket = std::move(etiket), .ad = std::move(ad), .deger = std::move(deger), .ipucu = std::move(ipucu), .hata = std::move(hata), .onDegis = std::move(degis)});
  };

  // ---- Detaylar ----
  Node uyeler = div(cls("urun-grubu-uyeleri"), style(kit::Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 8)));
  // Collects the products already in the list while the rows are drawn; the candidate search below
  // uses it to leave them out, so this loop has to run first.
  std::set<std::string> icinde;
  for (size_t i = 0; i < f.uyeler.size(); ++i) {
    const Uye& u = f.uyeler[i];
    icinde.insert(u.productId);
    // Null when the product is not in the catalog list. The row is still drawn, with the product
    // id in place of the name, a price of 0 and no SKU, so the member can be removed.
    const dk::KatalogUrunu* k = data::tanim::idIle(kayitlar, std::optional<std::string>(u.productId));
    const std::string sku = k ? k->sku.value_or("") : "";
    // With prices fixed here the amount is editable; otherwise the product's own price is shown as
    // plain text. Switching modes does not erase amounts already typed.
    Node fiyat = f.fiyatKipi == "sabit"
                     ? div(style(kit::Stil().ek("width", 140)),
                           bilesen(kit::TutarInput, kit::TutarInputProps{.deger = u.tutar,
                                                                         .onDegisim = [guncelle, i](const std::string& v) {
                                                                           // The handlers of a row hold its position, not its
                                                                           // identity. They fit the list as it is drawn now, so
                                                                           // a move or removal must be followed by a new render
                                                                           // before the next click.
                                                                           guncelle([&](Form& x) { x.uyeler[i].tutar = v; });
                                                                         },
                                                                         .placeholder = "Fiyat"}))
                     : Ipucu(ed.r, "Fiyat: " + base::formatKurus(k ? k->fiyat.value_or(0) : 0));
    Node araclar = div(style(kit::Stil().ek("display", "flex").ek("gap", 6)));
    // The first row has no button upwards, which also keeps i - 1 from wrapping below zero.
    if (i > 0)
      araclar.cocukEkle(bilesen(kit::Buton, kit::ButonProps{.etiket = "▲",
                                                            .onPress = [guncelle, i] { guncelle([&](Form& x) { std::swap(x.uyeler[i], x.uyeler[i - 1]); }); },
                                                            .tur = kit::ButonTur::sessiz, .kucuk = true}));
    // Likewise the last row has none downwards, so i + 1 stays inside the list.
    if (i + 1 < f.uyeler.size())
      araclar.cocukEkle(bilesen(kit::Buton, kit::ButonProps{.etiket = "▼",
                                                            .onPress = [guncelle, i] { guncelle([&](Form& x) { std::swap(x.uyeler[i], x.uyeler[i + 1]); }); },
                                                            .tur = kit::ButonTur::sessiz, .kucuk = true}));
    araclar.cocukEkle(bilesen(kit::Buton, kit::ButonProps{.etiket = "Kaldır",
                                                          .onPress = [guncelle, i] {
                                                            // Removes the member from the form only. Its stored
                                                            // row is untouched until a save, so leaving the
                                                            // editor discards the removal.
                                                            guncelle([&](Form& x) { x.uyeler.erase(x.uyeler.begin() + static_cast<long>(i)); });
                                                          },
                                                          .tur = kit::ButonTur::sessiz, .kucuk = true}));
    // The product link opens in a new tab, so following it does not take the unsaved form away.
    uyeler.cocukEkle(div(
        cls("urun-grubu-uyesi"),
        style(kit::Stil().ek("display", "flex").ek("gap", 8).ek("align-items", "center").ek("flex-wrap", "wrap")),
        div(style(kit::Stil().ek("flex", "1").ek("min-width", 140)),
            a(attr("href", "/ayarlar/urun/" + u.productId), attr("target", "_blank"),
              style(kit::Stil().ek("color", ed.r.metin).ek("overflow-wrap", "anywhere")), k ? k->ad.value_or("") : u.productId),
            Ipucu(ed.r, sku.empty() ? std::string("Ürün") : "Ürün · SKU: " + sku)),
        bilesen(kkit::KAnahtarSatir,
                kkit::KAnahtarSatirProps{.etiket = "Varsayılan seçim",
                                         .kontrol = bilesen(kit::Anahtar, kit::AnahtarProps{.deger = u.varsayilan,
                                                                                            .onDegis = [guncelle, i](bool v) {
                                                                                              // Sets this member alone; the others keep their
                                                                                              // mark, so several can be preselected at once.
                                                                                              guncelle([&](Form& x) { x.uyeler[i].varsayilan = v; });
                                                                                            },
                                                                                            .erisimEtiketi = "Varsayılan seçim"})}),
        std::move(fiyat), std::move(araclar)));
  }
  // Candidates: active ordinary products that are no sub-item.
  const std::string aranan = base::trKucuk(base::kirp(d.arama));
  Node adaylar = div(style(kit::Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 4)));
  if (!aranan.empty()) {
    int n = 0;
    for (const auto& k : kayitlar) {
      const std::string kid = k.id.value_or("");
      // Missing columns read as an ordinary, active product that is sold alone. The text may occur
      // anywhere in the name, not only at its start.
      if (k.tip.value_or("urun") != "urun" || k.aktif.value_or(1) != 1 ||
          k.tekBasinaSatilmaz.value_or(0) == 1 || icinde.count(kid) ||
          base::trKucuk(k.ad.value_or("")).find(aranan) == std::string::npos)
        continue;
      // At most 20 candidates are drawn: the 21st match raises n to 21 and ends the loop before a
      // button is added. n stays 0 only if nothing matched, which the hint below relies on.
      if (++n > 20) break;
      adaylar.cocukEkle(bilesen(kit::Buton, kit::ButonProps{.etiket = k.ad.value_or(""),
                                                            .onPress = [guncelle, durumla, kid] {
                                                              // The new member has no row id, an empty amount and
                                                              // no default mark. Clearing the search then closes
                                                              // the candidate list.
                                                              guncelle([&](Form& x) { x.uyeler.push_back({std::nullopt, kid, "", false}); });
                                                              durumla([](Durum& x) { x.arama.clear(); });
                                                            },
                                                            .tur = kit::ButonTur::ikincil, .tamGenislik = true}));
    }
    if (n == 0) adaylar.cocukEkle(Ipucu(ed.r, "Eşleşen ürün yok."));
  }

  auto radyo = [&](bool secili, std::string etiket, std::string aciklama, ui::Islev<void()> sec) {
    return bilesen(kkit::KRadyo, kkit::KRadyoProps{.secili = secili, .etiket = std::move(etiket), .aciklama = std::move(aciklama),
                                                   .onPress = std::move(sec)});
  };
  Node detay = parca(
      Ipucu(ed.r, dk::SECIMLI_URUN_KISA),
      metinAlani("Seçimli ürün adı", "ad", f.ad, "", [guncelle](const std::string& v) { guncelle([&](Form& x) { x.ad = v; }); },
                 d.altMesaj == "Ad gerekli." ? d.altMesaj : ""),
      metinAlani("SKU", "sku", f.sku, "Boş bırakılırsa kaydederken otomatik üretilip atanır.",
                 [guncelle](const std::string& v) { guncelle([&](Form& x) { x.sku = v; }); }),
      bilesen(kkit::KSekmeBaslik, kkit::KSekmeBaslikProps{.baslik = "Seçim fiyatı"}),
      radyo(f.fiyatKipi == "uye", "Seçimler kendi fiyatını korur",
            "Seçilen ürün kendi fiyatıyla satılır; kombo menüde bu fiyat kombo menü fiyatına eklenir.",
            [guncelle] { guncelle([](Form& x) { x.fiyatKipi = "uye"; }); }),
      radyo(f.fiyatKipi == "sabit", "Seçimlerin fiyatı burada belirlenir",
            "Her seçimin fiyatını aşağıdaki Ürün seçimleri listesine yaz. 0 = ücretsiz (kombo menüde dahil); daha pahalı "
            "seçeneğe ek ücretini yaz.",
            [guncelle] { guncelle([](Form& x) { x.fiyatKipi = "sabit"; }); }),
      bilesen(kkit::KSekmeBaslik, kkit::KSekmeBaslikProps{.baslik = "Seçim kuralları"}),
      radyo(f.zorunlu, "Seçim zorunlu", "", [guncelle] { guncelle([](Form& x) { x.zorunlu = true; }); }),
      f.zorunlu ? kit::sayiAdimi(ed.r, {.etiket = "En az", .deger = std::to_string(f.enAz), .simdiki = f.enAz, .enAz = 1,
                                        .enCok = 99,
                                        .onDegis = [guncelle](int64_t v) { guncelle([&](Form& x) { x.enAz = v; }); }})
                : bos(),
      radyo(!f.zorunlu, "Seçim isteğe bağlı", "", [guncelle] { guncelle([](Form& x) { x.zorunlu = false; }); }),
      bilesen(kkit::KAnahtarSatir,
              kkit::KAnahtarSatirProps{.etiket = "En fazla sınırı yok",
                                       .kontrol = bilesen(kit::Anahtar, kit::AnahtarProps{
                                                                            .deger = f.sinirsiz,
                                                                            .onDegis = [guncelle](bool v) {
                                                                              guncelle([&](Form& x) {
                                                                                x.sinirsiz = v;
                                                                                // Turning the limit back on restarts it at the
                                                                                // lowest sensible value: a compulsory choice of at
                                                                                // least 3 gives 3, an optional one gives 1. The
                                                                                // previous maximum is not restored.
                                                                                if (!v) x.enFazla = std::max<int64_t>(1, x.zorunlu ? x.enAz : 0);
                                                                              });
                                                                            },
                                                                            .erisimEtiketi = "En fazla sınırı yok"})}),
      f.sinirsiz ? bos()
                 : kit::sayiAdimi(ed.r, {.etiket = "En fazla", .deger = std::to_string(f.enFazla), .simdiki = f.enFazla,
                                         .enAz = 1, .enCok = 99,
                                         .onDegis = [guncelle](int64_t v) { guncelle([&](Form& x) { x.enFazla = v; }); }}),
      bilesen(kkit::KSekmeBaslik, kkit::KSekmeBaslikProps{.baslik = "Ürün seçimleri"}), std::move(uyeler),
      d.altMesaj == "En az bir ürün ekle." ? Ipucu(ed.r, d.altMesaj, true) : bos(),
      bilesen(kit::Input, kit::InputProps{.deger = d.arama,
                                          .onDegisim = [durumla](const std::string& v) { durumla([&](Durum& x) { x.arama = v; }); },
                                          .placeholder = "Ürün ara…",
                                          .ad = "urun-ara"}),
      std::move(adaylar));

  // ---- POS Ayarları ----
  Node kaplar = div(style(kit::Stil().ek("display", "flex").ek("gap", 8).ek("flex-wrap", "wrap")));
  // Without a course number the comparison with k is false for each chip, so none is marked. The
  // chips are built in any case but shown only when a number is set.
  for (int64_t k = 1; k <= 9; ++k)
    kaplar.cocukEkle(bilesen(kit::Cip, kit::CipProps{.etiket = std::to_string(k), .aktif = f.servisSira == k,
                                                     .onPress = [guncelle, k] { guncelle([&](Form& x) { x.servisSira = k; }); }}));
  Node pos = parca(
      metinAlani("Buton adı", "pos_ad", f.posAd, "", [guncelle](const std::string& v) { guncelle([&](Form& x) { x.posAd = v; }); }),
      RenkSecici(f.posRenk, [guncelle](const std::string& v) { guncelle([&](Form& x) { x.posRenk = v; }); }),
      bilesen(kkit::KAnahtarSatir,
              kkit::KAnahtarSatirProps{.etiket = "Belirli bir servis sırasına ait",
                                       .kontrol = bilesen(kit::Anahtar, kit::AnahtarProps{
                                                                            .deger = f.servisSira.has_value(),
                                                                            .onDegis = [guncelle](bool v) {
                                                                              guncelle([&](Form& x) {
                                                                                // Turning the switch on starts with course 1, so one
                                                                                // chip is marked at once. Turning it off empties the
                                                                                // value, which the save writes as null.
                                                                                x.servisSira = v ? std::optional<int64_t>(1) : std::nullopt;
                                                                              });
                                                                            },
                                                                            .erisimEtiketi = "Belirli bir servis sırasına ait"})}),
      f.servisSira ? bilesen(kkit::KAlan, kkit::KAlanProps{.etiket = "Kap numarası", .cocuk = std::move(kaplar)}) : bos(),
      bilesen(kkit::KAnahtarSatir,
              kkit::KAnahtarSatirProps{.etiket = "Kombo menü otomatik önerisine dahil et",
                                       .kontrol = bilesen(kit::Anahtar, kit::AnahtarProps{.deger = f.otoOner,
                                                                                          .onDegis = [guncelle](bool v) {
                                                                                            guncelle([&](Form& x) { x.otoOner = v; });
                                                                                          },
                                                                                          .erisimEtiketi = "Kombo menü otomatik önerisine dahil et"})}));

  // ---- Görünüm ----
  Node alerjenler = AlerjenSecici(f.alerjenler, [guncelle](std::vector<std::string> l) {
    guncelle([&](Form& x) { x.alerjenler = std::move(l); });
  });
  // The image box works on its own state and not on the form, and kaydet writes no image. A new
  // product has no id yet, so the box gets an empty one.
  Node gorunumTab = parca(
      metinAlani("Açıklama", "aciklama", f.aciklama, "", [guncelle](const std::string& v) { guncelle([&](Form& x) { x.aciklama = v; }); }),
      gorselKutusu(ed.r, {.isletme = ed.isletme,
                          .urunId = ed.yeni ? std::string() : ed.id,
                          .ad = f.ad,
                          .yol = kayit ? kayit->gorselPath : std::nullopt,
                          .durum = gorsel,
                          .secimliUrun = true}),
      bilesen(kkit::KAlan, kkit::KAlanProps{.etiket = "Alerjenler", .cocuk = std::move(alerjenler)}),
      bilesen(kkit::KAnahtarSatir,
              kkit::KAnahtarSatirProps{.etiket = "Alkol içerir",
                                       .kontrol = bilesen(kit::Anahtar, kit::AnahtarProps{.deger = f.alkollu,
                                                                                          .onDegis = [guncelle](bool v) {
                                                                                            // The degree field disappears with the switch, but
                                                                                            // its text stays in the form and is back when the
                                                                                            // switch is turned on again.
                                                                                            guncelle([&](Form& x) { x.alkollu = v; });
                                                                                          },
                                                                                          .erisimEtiketi = "Alkol içerir"})}),
      f.alkollu ? metinAlani("Alkol derecesi (%)", "alkol", f.alkolYuzde, "",
                             [guncelle](const std::string& v) { guncelle([&](Form& x) { x.alkolYuzde = v; }); })
                : bos());

  // ---- frame ----
  std::set<std::string> kombolar;
  // A combo can hold this group in several component rows. The set counts it once, so two rows of
  // the same combo read "1 kombo menü".
  for (const auto& b : bilesenler.data)
    if (b.metin("grup_product_id") == ed.id) kombolar.insert(metinOr(b, "combo_product_id"));
  // A product being added has no record and counts as active, so it gets no archive badge.
  const bool aktif = kayit ? kayit->aktif.value_or(1) == 1 : true;
  Node rozetler = parca();
  if (!ed.yeni)
    rozetler.cocukEkle(bilesen(kit::Rozet, kit::RozetProps{.metin = kombolar.empty() ? std::string("Kombo menü bağı yok")
                                                                                     : std::to_string(kombolar.size()) + " kombo menü"}));
  if (!aktif) rozetler.cocukEkle(bilesen(kit::Rozet, kit::RozetProps{.metin = "Arşiv"}));
  Node eylemler = parca();
  // Archiving acts on a stored id, so a product that is still being added gets no such button.
  if (!ed.yeni) {
    // The question names the product as typed in the form now, even if that name has not been
    // saved.
    const std::string ad = f.ad;
    eylemler.cocukEkle(ArsivDugmesi({.aktif = aktif,
                                           .soru = "Seçimli ürün arşivlensin mi?",
                                           .metin = "“" + ad + "” arşivlenecek. Menü ve kombo menü bağları KOPARILIR — aktife aldığında "
                                            "bağları yeniden kurman gerekir. Üyelik listesi korunur.",
                                           .hataMetni = "",
                                           .degistir = [=](bool yeniAktif) -> Soz<> {
                                              // The flag is the state wanted after the click, not
                                              // the present one. Both calls take a list of ids,
                                              // here with this product alone.
                                              auto s = yeniAktif ? dk::aktifeAlUrunler({ed.id}) : dk::arsivleUrunler({ed.id});
                                              co_await s;
                                            }}));
  }

  // All three tabs are built on each render and one is moved into the frame. An unknown tab key
  // falls back to the details.
  Node govde = d.sekme == "pos" ? std::move(pos) : d.sekme == "gorunum" ? std::move(gorunumTab) : std::move(detay);
  // The frame has room for one message: a failed save is shown before a missing field. The save
  // button stays tied to d.mesgul, the busy mark kaydet sets and clears.
  return bilesen(EditorCercevesi,
                 EditorCercevesiProps{.ekran = "urun-grubu",
                                      .baslik = ed.yeni ? std::string("Yeni seçimli ürün") : (f.ad.empty() ? std::string("Seçimli ürün") : f.ad),
                                      .rozetler = std::move(rozetler),
                                      .eylemler = std::move(eylemler),
                                      .onVazgec = [ed] { ed.cik(); },
                                      .onKaydet = kaydet,
                                      .kaydediliyor = d.mesgul,
                                      .hata = d.hata.empty() ? d.altMesaj : d.hata,
                                      .sekmeler = {{"detay", "Detaylar"}, {"pos", "POS Ayarları"}, {"gorunum", "Görünüm"}},
                                      .sekme = d.sekme,
                                      .onSekme = [durumla](const std::string& s) { durumla([&](Durum& x) { x.sekme = s; }); },
                                      .govde = std::move(govde)});
}

}  // namespace
}  // namespace tabvela::screens::katalog

// Registered outside the namespaces, hence the full name. The unnamed namespace is no obstacle
// within the same source file. One pattern serves both a stored id and "yeni".
TABVELA_EKRAN("ayarlar/urun-grubu/[id]", tabvela::screens::katalog::UrunGrubuEkrani);
