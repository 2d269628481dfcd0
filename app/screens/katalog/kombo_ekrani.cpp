// "/ayarlar/combo/[id]" ("yeni" to add): a combo menu, its price, group and
// till settings and its structure. The form is copied from the stored rows
// once; "Kaydet" writes the record, then the components and their choices
// one by one, so a failing step keeps what was written before it, shows the
// error in the red strip and leaves the editor open.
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
#include "app/screens/adisyon/urun_arama.h"
#include "app/screens/cerceve/app_shell.h"
#include "app/ui/istek_kimligi.h"
#include "app/screens/katalog/editor_acilisi.h"
#include "app/screens/katalog/editor_parcalari.h"
#include "app/screens/katalog/gorsel_kutusu.h"
#include "app/screens/katalog/istatistik_sheet.h"
#include "app/screens/katalog/kombo_yapisi.h"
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

// The editor's unsaved values. Amounts and names stay as typed text and are parsed or trimmed in
// yaz, so half-typed input survives a render. The initial values are those of a new combo: fixed
// price, discount and complimentary serving allowed, other switches off.
struct Form {
  std::string ad, fiyat, fiyatTipi = "sabit", grupId, sku, posAd, posRenk, uretimAd, aciklama;
  std::vector<std::string> alerjenler, barkodlar;
  // Empty means no order assigned, which differs from 0, the "Sırasız (hemen)" chip. The two must
  // not be merged by a value_or(0).
  std::optional<int64_t> servisSira;
  bool otoOner = false, tekSatir = false, stokSayac = false, indirim = true, ikram = true, araToplam = false,
       stokDusmez = false;
  Bilesenler bilesenler;
  bool operator==(const Form&) const = default;
};
// Screen state kept apart from Form, so switching tabs or showing an error leaves the edited
// values alone. altMesaj is displayed only when hata is empty.
struct Durum {
  std::string sekme = "detay", hata, altMesaj;
  bool mesgul = false;
  dk::ComboHatalari hatalar;
  bool operator==(const Durum&) const = default;
};

// Reads a stored 0/1 flag; yoksa decides for a missing value. bayrak(std::nullopt, true) becomes 1
// == 1 and is true, while a stored 0 stays false even with yoksa set.
bool bayrak(const std::optional<int64_t>& v, bool yoksa = false) { return v.value_or(yoksa ? 1 : 0) == 1; }

// The reverse of yaz: maps a stored record to form values and gives missing columns a default. A
// field added to Form has to be handled in both, or saving would drop or reset what was stored.
Form formDoldur(const dk::KatalogUrunu& u, Bilesenler bilesenler) {
  Form f;
  f.ad = u.ad.value_or("");
  // The stored amount is in kuruş; the input works on text. yaz converts back with parseTLtoKurus.
  f.fiyat = base::kurusToInput(u.fiyat.value_or(0));
  f.fiyatTipi = u.fiyatTipi.value_or("sabit");
  f.grupId = u.muhasebeGrupId.value_or("");
  f.sku = u.sku.value_or("");
  f.posAd = u.posAd.value_or("");
  f.posRenk = u.posRenk.value_or("");
  f.uretimAd = u.uretimAd.value_or("");
  f.servisSira = u.servisSira;
  f.otoOner = bayrak(u.comboOtoOner);
  f.tekSatir = bayrak(u.hesapComboTekSatir);
  f.stokSayac = bayrak(u.comboStokSayac);
  // Missing discount and complimentary flags count as allowed, matching the defaults in Form; the
  // other flags count as off.
  f.indirim = bayrak(u.indirimEdilebilir, true);
  f.ikram = bayrak(u.ikramEdilebilir, true);
  f.araToplam = bayrak(u.onceAraToplam);
  f.stokDusmez = bayrak(u.stokSatisDusmez);
  // One stored text is split into the editable list here and joined again by barkodBirlestir in
  // yaz, so the two calls have to agree on the format.
  f.barkodlar = adisyon::barkodCoz(u.barkod.value_or(""));
  f.bilesenler = std::move(bilesenler);
  return f;
}

// Builds the column values for both insert and update. kdv and kategori are passed in because they
// are derived from the chosen accounting group rather than typed into the form.
json yaz(const Form& f, int64_t kdv, const std::optional<std::string>& kategori) {
  json a = json::object();
  a["ad"] = std::string(base::kirp(f.ad));
  // The amount counts only for the fixed type: "249,90" is stored as 24990 kuruş, while "acik" and
  // "fiyatsiz" store 0 even if an older amount is still in f.fiyat.
  a["fiyat"] = f.fiyatTipi == "sabit" ? base::parseTLtoKurus(f.fiyat) : 0;
  a["fiyat_tipi"] = f.fiyatTipi;
  a["prep_station"] = "yok";
  a["category_id"] = kategori ? json(*kategori) : json(nullptr);
  a["muhasebe_grup_id"] = f.grupId;
  a["kdv_orani"] = kdv;
  a["birim"] = "adet";
  a["tip"] = "combo";
  const std::string sku(base::kirp(f.sku));
  // Blank optional texts go out as null, not as "", so that an unset code or name is stored as
  // missing. The SKU is trimmed first, so spaces alone count as blank.
  a["sku"] = sku.empty() ? json(nullptr) : json(sku);
  a["pos_ad"] = f.posAd.empty() ? json(nullptr) : json(f.posAd);
  a["pos_renk"] = f.posRenk.empty() ? json(nullptr) : json(f.posRenk);
  a["combo_oto_oner"] = f.otoOner;
  a["hesap_combo_tek_satir"] = f.tekSatir;
  a["combo_stok_sayac"] = f.stokSayac;
  a["servis_sira"] = f.servisSira ? json(*f.servisSira) : json(nullptr);
  a["indirim_edilebilir"] = f.indirim;
  a["ikram_edilebilir"] = f.ikram;
  a["once_ara_toplam"] = f.araToplam;
  a["uretim_ad"] = f.uretimAd.empty() ? json(nullptr) : json(f.uretimAd);
  a["stok_satis_dusmez"] = f.stokDusmez;
  const auto barkod = adisyon::barkodBirlestir(f.barkodlar);
  a["barkod"] = barkod ? json(*barkod) : json(nullptr);
  // Turns the flags from JSON booleans into 1 and 0, the form bayrak reads back. It must run after
  // the assignments above, since get<bool>() throws on a key that is still null. A new flag has to
  // be added to this list as well.
  for (const char* b : {"combo_oto_oner", "hesap_combo_tek_satir", "combo_stok_sayac", "indirim_edilebilir",
                        "ikram_edilebilir", "once_ara_toplam", "stok_satis_dusmez"})
    a[b] = a[b].get<bool>() ? 1 : 0;
  return a;
}

// One switch row; the visible label doubles as the accessible name of the switch, so the two
// cannot drift apart.
Node Anahtarli(const std::string& etiket, const std::string& aciklama, bool deger, ui::Islev<void(bool)> degis) {
  return bilesen(kkit::KAnahtarSatir,
                 kkit::KAnahtarSatirProps{.etiket = etiket, .aciklama = aciklama,
                                          .kontrol = bilesen(kit::Anahtar, kit::AnahtarProps{.deger = deger,
                                                                                             .onDegis = std::move(degis),
                                                                                             .erisimEtiketi = etiket})});
}

// Order matters in this function: hooks and reads run first on each render, then the early returns
// for loading and permission, and only below those are the form and state dereferenced. A new hook
// belongs above the first return.
Node KomboEkrani(Ctx& c) {
  const auto ed = useEditorAcilisi<Form, Durum>(c);
  // The new combo's id and the root of its parts', kept for the save's retries.
  const auto istek = useIstekKimligi(c);

  const auto kayitSonuc = dk::useKatalogKayitlari(c);
  const auto kayitlar = dk::useKatalogKayitlariSonucu(kayitSonuc.data);
  const auto gruplar = dk::useMuhasebeGruplari(c);
  const auto profiller = dk::useVergiProfilleri(c);
  const auto kategoriler = dk::useCategories(c);
  const auto bilesenler = dk::useComboBilesenleri(c);
  const auto secenekler = dk::useComboSecenekleri(c);
  // A new combo has no stored appearance yet, so the read gets an empty id.
  const auto gorunum = dk::useUrunGorunum(c, ed.yeni ? std::string() : ed.id);
  const auto gorsel = c.useState(GorselKutusuDurumu{});
  const auto maliyetler = dk::useMaliyetler(c);
  // The cost as typed; none while untouched, so a cost arriving late still shows.
  const auto maliyet = c.useState(std::optional<std::string>{});

  const dk::KatalogUrunu* kombo = ed.yeni ? nullptr : data::tanim::idIle(kayitlar, std::optional<std::string>(ed.id));
  // An id that belongs to another kind of record is treated as not found, so this form is not
  // filled from a plain product.
  if (kombo && kombo->tip != "combo") kombo = nullptr;
  // The form may be filled only when the record and the reads that go into it are there. Filling
  // it earlier would show missing parts as an empty structure, and saving that would work from
  // incomplete data. The non-null test also guards the dereference of kombo in the callback.
  ed.yukle(c, kombo != nullptr && !(bilesenler.isLoading || secenekler.isLoading || gorunum.isLoading), [=] {
    Form f = formDoldur(*kombo, kayitliBilesenler(ed.id, bilesenler.data, secenekler.data, kayitlar));
    // Description and allergens come from a separate appearance row, not from the product record.
    // Without such a row both stay empty.
    if (!gorunum.data.empty()) {
      f.aciklama = metinOr(gorunum.data.front(), "aciklama");
      f.alerjenler = dk::alerjenCoz(metinOr(gorunum.data.front(), "alerjen_not"));
    }
    return f;
  });

  // Waits for the permissions before testing them below; otherwise a user who holds the right
  // would briefly see the refusal.
  if (!ed.uye.izinlerHazir || (!ed.yeni && !*ed.yuklendi && (kayitSonuc.isLoading || bilesenler.isLoading)))
    return main_(attr("data-ekran", "kombo"), style(kit::Stil().ek("padding", 16).ek("color", ed.r.metin)), p("Yükleniyor…"));
  if (!ed.uye.izinler.count("menu_yonet"))
    return main_(attr("data-ekran", "kombo"), style(kit::Stil().ek("padding", 16).ek("color", ed.r.metin)),
                 p("Menü yönetme yetkiniz yok."),
                 bilesen(kit::Buton, kit::ButonProps{.etiket = "Masalara dön", .onPress = [ed] { ed.nav->replace("/masalar"); }}));
  // Past this point the business id is known and the form is loaded, which the code below and
  // kaydet rely on.
  if (ed.isletme.empty() || !*ed.yuklendi)
    return main_(attr("data-ekran", "kombo"), style(kit::Stil().ek("padding", 16).ek("color", ed.r.metin)), p("Yükleniyor…"));

  // Snapshots for drawing this render. Handlers change the shared state through guncelle and
  // durumla instead of these copies.
  const Form f = *ed.form;
  const Durum d = *ed.durum;
  auto guncelle = yerindeGuncelle(ed.form);
  auto durumla = yerindeGuncelle(ed.durum);

  // The VAT shown and stored: the group's profile rate, else the combo's own, else 10.
  const data::Satir* grup = f.grupId.empty() ? nullptr : satirBul(gruplar.data, f.grupId);
  // Follows group, tax profile and rate. A missing group, profile id, profile or rate leaves it
  // empty, and the fallback below decides.
  std::optional<int64_t> profilOrani;
  if (grup)
    if (const auto pid = grup->metin("vergi_profili_id"))
      if (const auto* pr = satirBul(profiller.data, *pid)) profilOrani = pr->sayi("oran");
  const int64_t mevcutKdv = kombo ? kombo->kdvOrani.value_or(0) : 0;
  // Rates of 0 count as not set at both steps. Profile 20 with own rate 10 gives 20; no profile
  // and own rate 8 gives 8; neither gives 10.
  const int64_t kdv = profilOrani && *profilOrani > 0 ? *profilOrani : mevcutKdv > 0 ? mevcutKdv : 10;
  // Starts from the combo's current category and is replaced by the category named like the chosen
  // group, ignoring case and outer spaces: "Menüler " matches "menüler". Without a match the
  // current one stays, and a new combo gets null. If several match, the last one in the list
  // counts.
  std::optional<std::string> kategori = kombo ? kombo->categoryId : std::nullopt;
  if (grup)
    for (const auto& k : kategoriler.data)
      if (base::trKucuk(base::kirp(metinOr(k, "ad"))) == base::trKucuk(base::kirp(metinOr(*grup, "ad")))) kategori = k.metin("id");

  // The stored parts and their choices as ids, the baseline the save compares the form with. A row
  // without an "aktif" value counts as active.
  std::vector<std::string> kayitliBilesenIdleri;
  std::vector<std::pair<std::string, std::string>> kayitliSecimler;
  for (const auto& b : bilesenler.data)
    if (b.metin("combo_product_id") == ed.id && b.metin("id") && b.sayi("aktif").value_or(1) == 1)
      kayitliBilesenIdleri.push_back(*b.metin("id"));
  // Only what the editor loaded can be removed by it: passive rows stay as stored.
  for (const auto& s : secenekler.data)
    if (const auto bid = s.metin("bilesen_id"); bid && s.sayi("aktif").value_or(1) == 1)
      if (std::find(kayitliBilesenIdleri.begin(), kayitliBilesenIdleri.end(), *bid) != kayitliBilesenIdleri.end())
        kayitliSecimler.emplace_back(*bid, metinOr(s, "id"));

  // Empty when no cost is stored, which is different from a stored cost of 0. Used both for
  // display and to detect a change on save.
  std::optional<int64_t> kayitliMaliyet;
  if (const auto it = maliyetler.harita.find(ed.id); it != maliyetler.harita.end()) kayitliMaliyet = it->second;
  // Validates, then writes the record, its structure, the cost, the appearance and the image in
  // that order. The form is read afresh when the button is pressed; the rate, category and stored
  // ids are the ones captured by the render that built this lambda.
  auto kaydet = [=]() -> Soz<> {
    // Stops a second press during a running save from starting another series of writes.
    if (ed.durum->mesgul) co_return;
    const Form x = *ed.form;
    const auto h = dk::comboHatalari(x.ad, x.fiyatTipi, x.fiyat, x.grupId, x.bilesenler);
    if (h.var()) {
      // The error fields and the structure hint are drawn on the "detay" tab, so the screen
      // switches there; on another tab the user would see only the short message.
      durumla([&](Durum& y) {
        y.hatalar = h;
        y.sekme = "detay";
        y.altMesaj = "Kırmızı alanları doldur.";
      });
      co_return;
    }
    // A barcode finds one record at the till: another record's code is refused before anything is written.
    std::vector<dk::BarkodSahibi> sahipler;
    // The list includes this combo itself, so its own id goes along with the check; for a new
    // combo that argument is empty.
    for (const auto& k : kayitlar) sahipler.push_back({k.id.value_or(""), k.ad.value_or(""), k.barkod});
    if (const auto cakisma = dk::barkodCakismasi(x.barkodlar, sahipler, ed.yeni ? std::string() : ed.id, "kaydında var")) {
      const std::string m = *cakisma;
      // Opens the "stok" tab, where the barcode list is. Nothing has been written yet and mesgul
      // is still false, so the user can correct the code and save again.
      durumla([&](Durum& y) {
        y.hata = m;
        y.altMesaj.clear();
        y.sekme = "stok";
      });
      co_return;
    }
    // Marks the save as running before the first co_await and clears messages of an earlier
    // attempt, so what is shown afterwards belongs to this one.
    durumla([](Durum& y) {
      y.mesgul = true;
      y.hata.clear();
      y.altMesaj.clear();
      y.hatalar = {};
    });
    try {
      // For an existing combo this is the route's id; for a new one it is replaced by the id
      // addProduct returns. The steps below use kid, because ed.id does not name the new record.
      std::string kid = ed.id;
      const json alanlar = yaz(x, kdv, kategori);
      if (ed.yeni) {
        // The record has to exist before its parts are written, since they refer to it by kid.
        auto s = dk::addProduct(istek.id(), ed.isletme, alanlar);
        kid = co_await s;
      } else {
        auto s = dk::updateProduct(ed.id, alanlar);
        co_await s;
      }
      // The plan is made from the form's parts and the stored ids. A new combo passes empty
      // baselines, as there is nothing stored to remove.
      auto s = dk::comboYapisiniYaz(istek.id(), ed.isletme, kid,
                                    dk::comboYapiPlani(x.bilesenler, ed.yeni ? std::vector<std::string>{} : kayitliBilesenIdleri,
                                                       ed.yeni ? std::vector<std::pair<std::string, std::string>>{} : kayitliSecimler));
      co_await s;
      // The cost is written only for an existing combo and only if the field was touched; an
      // untouched field is an empty optional, not an empty string.
      if (!ed.yeni && *maliyet) {
        const std::string m(base::kirp(**maliyet));
        // A cleared field means "no cost" and not 0. With 1250 stored, clearing the field sends an
        // empty optional, typing 0 sends 0, and retyping 12,50 equals the stored value and skips
        // the write.
        const std::optional<int64_t> yeniMaliyet = m.empty() ? std::nullopt : std::optional<int64_t>(base::parseTLtoKurus(m));
        if (yeniMaliyet != kayitliMaliyet) co_await dk::setUrunMaliyet(kid, yeniMaliyet);
      }
      // Written on each save, also when description and allergens did not change. An empty
      // description is passed as an empty optional rather than as blank text.
      auto g = dk::setUrunGorunum(kid, x.aciklama.empty() ? std::nullopt : std::optional<std::string>(x.aciklama),
                                  dk::alerjenBirlestir(x.alerjenler), std::nullopt);
      co_await g;
      // The combo is saved by now: a failing image only says so.
      if (ed.yeni && !gorsel->bekleyen.empty()) co_await bekleyenGorseliYukle(ed.isletme, kid, gorsel->bekleyen);
      // Renewed only after the steps above have succeeded. Renewing it earlier would give a retry
      // a fresh id, and the retry would add a second combo instead of continuing the first.
      istek.yenile();
      durumla([](Durum& y) { y.mesgul = false; });
      ed.cik();
    } catch (...) {
      const std::string m = "Kaydedilemedi: " + base::hataMetni(std::current_exception());
      // Steps already written are not rolled back. Clearing mesgul makes "Kaydet" usable again
      // with the form as typed, and a retry runs the series from the start.
      durumla([&](Durum& y) {
        y.mesgul = false;
        y.hata = m;
      });
    }
  };

  // Shortens the positional calls below; the trailing arguments default to no error and an enUzun
  // of 0.
  auto metinAlani = [](std::string etiket, std::string ad, std::string deger, std::string ipucu,
                        ui::Islev<void(const std::string&)> degis, std::string hata = {}, int enUzun = 0) {
    return MetinAlani({.etiket = std::move(etiket), .ad = std::move(ad), .deger = std::move(deger), .ipucu = std::move(ipucu), .hata = std::move(hata), .onDegis = std::move(degis), .enUzun = enUzun});
  };

  // ---- Detaylar ----
  Node fiyatTipleri = div(style(kit::Stil().ek("display", "flex").ek("gap", 8).ek("flex-wrap", "wrap")));
  // One chip per price type. The stored key is what the form holds and compares; fiyatTipiEtiket
  // supplies just the visible label.
  for (const char* t : {"sabit", "acik", "fiyatsiz"}) {
    const std::string tip = t;
    fiyatTipleri.cocukEkle(bilesen(kit::Cip, kit::CipProps{.etiket = dk::fiyatTipiEtiket(tip), .aktif = f.fiyatTipi == tip,
                                                           .onPress = [guncelle, tip] { guncelle([&](Form& x) { x.fiyatTipi = tip; }); }}));
  }
  // The amount field exists only for the fixed type; the other two show a hint in its place. The
  // typed amount stays in the form, so switching to "acik" and back brings it up again.
  Node fiyat = f.fiyatTipi == "sabit"
                   ? bilesen(kkit::KAlan,
                             kkit::KAlanProps{.etiket = "Taban fiyat (₺)",
                                              .ipucu = "Kombo menünün en düşük fiyatı; müşterinin seçtiği seçimlerin fiyatı bunun üstüne eklenir.",
                                              .hata = d.hatalar.fiyat,
                                              .cocuk = bilesen(kit::TutarInput, kit::TutarInputProps{
                                                                                    .deger = f.fiyat,
                                                                                    .onDegisim = [guncelle](const std::string& v) {
                                                                                      guncelle([&](Form& x) { x.fiyat = v; });
                                                                                    },
                                                                                    .hataliCerceve = !d.hatalar.fiyat.empty()})})
               : Ipucu(ed.r, f.fiyatTipi == "acik" ? "Fiyat satış anında POS'ta sorulur; fiyat listeleri bu kombo menüyü etkilemez."
                                                : "Kombo menü 0 ₺ satılır; hesapta 0,00 ₺ satır görünür.");
  Node grupCipleri = div(style(kit::Stil().ek("display", "flex").ek("gap", 8).ek("flex-wrap", "wrap")));
  for (const auto& g : gruplar.data) {
    // Inactive groups are hidden, except the one this combo already uses; without that exception
    // its current choice would not be visible.
    if (g.sayi("aktif").value_or(1) != 1 && g.metin("id") != f.grupId) continue;
    const std::string gid = metinOr(g, "id");
    grupCipleri.cocukEkle(bilesen(kit::Cip, kit::CipProps{.etiket = metinOr(g, "ad"), .aktif = f.grupId == gid,
                                                          .onPress = [guncelle, gid] { guncelle([&](Form& x) { x.grupId = gid; }); }}));
  }
  // The first tab, which also holds the fields comboHatalari checks. The tax hint appears only
  // with a chosen group and shows the same kdv that kaydet stores.
  Node detay = parca(
      metinAlani("Kombo menü adı", "ad", f.ad, "", [guncelle](const std::string& v) { guncelle([&](Form& x) { x.ad = v; }); },
                 d.hatalar.ad),
      bilesen(kkit::KAlan, kkit::KAlanProps{.etiket = "Fiyat tipi", .cocuk = std::move(fiyatTipleri)}), std::move(fiyat),
      bilesen(kkit::KAlan, kkit::KAlanProps{.etiket = "Muhasebe grubu", .hata = d.hatalar.grup, .cocuk = std::move(grupCipleri)}),
      grup ? Ipucu(ed.r, "KDV %" + std::to_string(kdv) + " — oran \"" + metinOr(*grup, "ad") +
                          "\" grubunun vergi profilinden geliyor. Formdaki elle KDV seçimi kalktı.")
           : bos(),
      metinAlani("SKU", "sku", f.sku,
                 "SKU: benzersiz katalog kodu; içe aktarmada eşleşme anahtarıdır. Stok takibinden bağımsızdır — boş bırakılabilir.",
                 [guncelle](const std::string& v) { guncelle([&](Form& x) { x.sku = v; }); }),
      bilesen(kkit::KSekmeBaslik, kkit::KSekmeBaslikProps{.baslik = "Kombo menü yapısı"}),
      d.hatalar.yapi.empty() ? bos() : Ipucu(ed.r, d.hatalar.yapi, true),
      bilesen(KomboYapisi, KomboYapisiProps{.bilesenler = f.bilesenler,
                                            .bilesenHatalari = d.hatalar.bilesenAdi,
                                            .kayitlar = kayitlar,
                                            .secenekler = secenekler.data,
                                            .onDegis = [guncelle](Bilesenler b) { guncelle([&](Form& x) { x.bilesenler = std::move(b); }); }}));

  // ---- POS Ayarları ----
  Node servis = div(style(kit::Stil().ek("display", "flex").ek("gap", 8).ek("flex-wrap", "wrap")));
  // Eleven choices in total: not assigned, 0 for no order, and 1 to 9 from the loop. The value is
  // an optional, so the chip for 0 and the unassigned chip are never active together.
  std::vector<std::pair<std::string, std::optional<int64_t>>> siralar = {{"Atanmadı — bileşenler kendi sırasını izler", std::nullopt},
                                                                         {"Sırasız (hemen)", 0}};
  for (int64_t k = 1; k <= 9; ++k) siralar.emplace_back(std::to_string(k), k);
  for (const auto& [etiket, deger] : siralar) {
    // A plain copy for the press handler, since etiket and deger are references into siralar,
    // which is gone once the render ends.
    const auto v = deger;
    servis.cocukEkle(bilesen(kit::Cip, kit::CipProps{.etiket = etiket, .aktif = f.servisSira == v,
                                                     .onPress = [guncelle, v] { guncelle([&](Form& x) { x.servisSira = v; }); }}));
  }
  // These switches and fields change only the form; they reach the store when "Kaydet" runs yaz.
  Node pos = parca(
      metinAlani("Buton adı", "pos_ad", f.posAd, "", [guncelle](const std::string& v) { guncelle([&](Form& x) { x.posAd = v; }); }),
      Anahtarli("Otomatik kombo menü önerisi", "", f.otoOner, [guncelle](bool v) { guncelle([&](Form& x) { x.otoOner = v; }); }),
      Anahtarli("Hesapta yalnız kombo menü adı ve fiyatı", "Hesap ve ön hesap çıktısını etkiler; mali fişi etkilemez.", f.tekSatir,
                [guncelle](bool v) { guncelle([&](Form& x) { x.tekSatir = v; }); }),
      Anahtarli("Kombo menü stok sayacı", "", f.stokSayac, [guncelle](bool v) { guncelle([&](Form& x) { x.stokSayac = v; }); }),
      Anahtarli("Kombo menüye indirim uygulanabilir", "", f.indirim, [guncelle](bool v) { guncelle([&](Form& x) { x.indirim = v; }); }),
      Anahtarli("Kombo menü ikram edilebilir", "", f.ikram, [guncelle](bool v) { guncelle([&](Form& x) { x.ikram = v; }); }),
      Anahtarli("Bu kombo menüden önce ara toplam", "", f.araToplam, [guncelle](bool v) { guncelle([&](Form& x) { x.araToplam = v; }); }),
      bilesen(kkit::KAlan, kkit::KAlanProps{.etiket = "Servis sırası", .cocuk = std::move(servis)}));

  Node alerjenler = AlerjenSecici(f.alerjenler, [guncelle](std::vector<std::string> l) {
    guncelle([&](Form& x) { x.alerjenler = std::move(l); });
  });
  // A new combo has no id to attach an image to, so urunId is empty; the image chosen meanwhile
  // waits in gorsel, and kaydet uploads it once the record exists.
  Node gorunumTab = parca(gorselKutusu(ed.r, {.isletme = ed.isletme,
                                               .urunId = ed.yeni ? std::string() : ed.id,
                                               .ad = f.ad,
                                               .yol = kombo ? kombo->gorselPath : std::nullopt,
                                               .durum = gorsel}),
                          metinAlani("Açıklama", "aciklama", f.aciklama, "",
                                     [guncelle](const std::string& v) { guncelle([&](Form& x) { x.aciklama = v; }); }),
                          bilesen(kkit::KAlan, kkit::KAlanProps{.etiket = "Alerjenler", .cocuk = std::move(alerjenler)}));
  // The empty error text is spelled out only to reach the last parameter, which passes 24 as
  // enUzun.
  Node talimat = metinAlani("Üretim fişindeki ad", "uretim_ad", f.uretimAd, "",
                            [guncelle](const std::string& v) { guncelle([&](Form& x) { x.uretimAd = v; }); }, "", 24);
  // Shows the typed text once there is some, else the stored cost, else nothing. Clearing the
  // field sets an empty string, which counts as typed and so does not bring the stored cost back.
  // A new combo has no field here, as kaydet skips the cost for it.
  Node maliyetAlani =
      ed.yeni ? bos()
              : bilesen(kkit::KAlan,
                        kkit::KAlanProps{.etiket = "Maliyet (₺)",
                                         .cocuk = bilesen(kit::TutarInput,
                                                          kit::TutarInputProps{
                                                              .deger = maliyet->value_or(kayitliMaliyet ? base::kurusToInput(*kayitliMaliyet)
                                                                                                        : std::string()),
                                                              .onDegisim = [maliyet](const std::string& v) { maliyet.set(v); }})});
  Node barkodlar = BarkodListesi(f.barkodlar, [guncelle](std::vector<std::string> l) {
    guncelle([&](Form& x) { x.barkodlar = std::move(l); });
  });
  // The QR hint depends on the trimmed SKU, the same value yaz stores, so a SKU of spaces shows
  // none. The barcode list must stay on this tab because a barcode conflict switches the screen
  // here.
  Node stok = parca(std::move(maliyetAlani),
                    bilesen(kkit::KAlan, kkit::KAlanProps{.etiket = "Barkod (UPC, EAN vb.)", .cocuk = std::move(barkodlar)}),
                    base::kirp(f.sku).empty()
                        ? bos()
                        : bilesen(kkit::KAlan, kkit::KAlanProps{.etiket = "QR kodu",
                                                                .cocuk = Ipucu(ed.r, "SKU'dan otomatik üretilir (" +
                                                                                         std::string(base::kirp(f.sku)) +
                                                                                         "). Sipariş ekranında okutunca kombo "
                                                                                         "menü eklenir.")}),
                    Ipucu(ed.r, "Kombo menü stok düşümü bileşen ürünlerden yürür; kombo menünün kendisi stok tutmaz."),
                    Anahtarli("Bu kombo menünün satışı stoktan düşmesin", "", f.stokDusmez,
                              [guncelle](bool v) { guncelle([&](Form& x) { x.stokDusmez = v; }); }));

  // ---- frame ----
  const bool aktif = kombo ? kombo->aktif.value_or(1) == 1 : true;
  // Stays empty for a new combo, since archiving and reactivating need a stored record.
  Node eylemler = parca();
  if (!ed.yeni) {
    // The question names the combo as it is typed in the form now, which may differ from the
    // stored name.
    const std::string ad = f.ad;
    eylemler.cocukEkle(ArsivDugmesi({.aktif = aktif,
                                           .soru = "Kombo menü arşivlensin mi?",
                                           .metin = "“" + ad + "” Arşiv sekmesine taşınacak ve POS'ta satılamayacak. Menü butonları SİLİNİR — "
                                            "aktife alındığında geri gelmez, kombo menüyü menüye yeniden eklersin. Kombo menü içeriği "
                                            "ve geçmiş satışlar etkilenmez.",
                                           .hataMetni = "",
                                           .degistir = [=](bool yeniAktif) -> Soz<> {
                                              // Acts on the stored record directly and then leaves
                                              // the editor; form changes not yet saved are not
                                              // written by it.
                                              auto s = yeniAktif ? dk::aktifeAlUrunler({ed.id}) : dk::arsivleUrunler({ed.id});
                                              co_await s;
                                              ed.cik();
                                            }}));
  }

  // The group is the one chosen in the form, so picking another group changes the inherited tags
  // shown here before saving. Tags assigned on this tab are stored by their own sheet,
  // independently of this screen's "Kaydet".
  Node raporlama = bilesen(IstatistikBolumu, IstatistikBolumuProps{.isletme = ed.isletme, .urunId = ed.yeni ? std::string() : ed.id, .grupId = f.grupId});

  // The tabs are built on each render but only the selected one is used. Their input lives in the
  // form and the states above, so switching tabs loses nothing typed. An unknown key falls back to
  // the details tab; the keys must match those in sekmeler below.
  Node govde = d.sekme == "raporlama" ? std::move(raporlama)
               : d.sekme == "pos"     ? std::move(pos)
               : d.sekme == "gorunum" ? std::move(gorunumTab)
               : d.sekme == "talimat" ? std::move(talimat)
               : d.sekme == "stok"    ? std::move(stok)
                                      : std::move(detay);
  return bilesen(EditorCercevesi,
                 EditorCercevesiProps{.ekran = "kombo",
                                      .baslik = ed.yeni ? std::string("Yeni kombo menü") : (f.ad.empty() ? std::string("Kombo menü") : f.ad),
                                      .rozetler = aktif ? bos() : bilesen(kit::Rozet, kit::RozetProps{.metin = "Arşiv"}),
                                      .eylemler = std::move(eylemler),
                                      .onVazgec = [ed] { ed.cik(); },
                                      .onKaydet = kaydet,
                                      .kaydediliyor = d.mesgul,
                                      .hata = d.hata.empty() ? d.altMesaj : d.hata,
                                      .sekmeler = {{"detay", "Detaylar"},
                                                   {"raporlama", "Raporlama"},
                                                   {"pos", "POS Ayarları"},
                                                   {"gorunum", "Görünüm"},
                                                   {"talimat", "Sipariş Talimatları"},
                                                   {"stok", "Stok"}},
                                      .sekme = d.sekme,
                                      .onSekme = [durumla](const std::string& s) { durumla([&](Durum& x) { x.sekme = s; }); },
                                      .govde = std::move(govde)});
}

}  // namespace
}  // namespace tabvela::screens::katalog

// Connects the route to the screen. KomboEkrani sits in an unnamed namespace, yet the qualified
// name finds it within this source file, so the registration has to stay here.
TABVELA_EKRAN("ayarlar/combo/[id]", tabvela::screens::katalog::KomboEkrani);
