// "/ayarlar/sadakat": the business's one stamp campaign (target, reward,
// days) and the products whose sale earns a stamp. Marks are written at
// once; "Kaydet" saves only the campaign.
#include <cstdio>

#include "app/base/metin.h"
#include "app/base/para.h"
#include "app/base/tarih.h"
#include "app/data/hub/hata.h"
#include "app/data/katalog/okumalar.h"
#include "app/data/kanca/isletme.h"
#include "app/data/satis_kurallari/sadakat.h"
#include "app/screens/cerceve/app_shell.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/eleman.h"
#include "app/ui/istek_kimligi.h"
#include "app/ui/kit/alan.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/durumlar.h"
#include "app/ui/kit/rozet.h"
#include "app/ui/kkit/form.h"
#include "app/ui/kkit/liste.h"
#include "app/ui/kkit/sayfalama.h"
#include "app/ui/onay.h"
#include "app/ui/secici/secici.h"
#include "app/ui/secici/tarih_saat.h"
#include "app/ui/tema/tema.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::screens::ayarlar {
namespace {

using namespace ui;
namespace sk = data::satis_kurallari;

// Gives the local calendar day as zero-padded text, for example year 2025, month 3, day 7 becomes
// "2025-03-07". Those ten characters and the terminator fit the 16-byte buffer.
std::string sadakatGunu(base::ZamanMs t) {
  const auto y = base::yerelTarih(t);
  char b[16];
  std::snprintf(b, sizeof b, "%04d-%02d-%02d", y.yil, y.ay, y.gun);
  return b;
}
// The way back from sadakatGunu: "2025-03-07" is read as 2025, 3, 7 and turned into a local time.
// Text that does not yield three numbers falls back to the start of today, so the picker still has
// a value to show.
base::ZamanMs sadakatGunZamani(const std::string& g) {
  int y = 0, a = 0, d = 0;
  if (std::sscanf(g.c_str(), "%d-%d-%d", &y, &a, &d) != 3) return base::gunBasi(base::simdi());
  return base::yerelZaman(y, a, d);
}

// What the user is editing, apart from the stored campaign until it is saved. hedef stays text so
// that the field can be empty while typing. For odul and the two dates, no value means no reward
// product or an open end, which is different from an empty string.
struct KampanyaForm {
  std::string ad, hedef = "10", aciklama;
  std::optional<std::string> odul, baslangic, bitis;
  bool aktif = true;
  bool operator==(const KampanyaForm&) const = default;
};

// A product row reduced to the plain values that the filters, the counter and the list need, so
// missing columns are dealt with once, where tum is filled.
struct UrunSatiri {
  std::string id, ad, grupId;
  int64_t fiyat = 0;
  bool isaretli = false;
  bool operator==(const UrunSatiri&) const = default;
};

// The two halves of the page handle data differently. Campaign edits collect in form and are
// written by kaydet. Product marks have no local copy: a press writes to the data layer, and the
// tick is drawn from what useDamgaUrunler returns, so it moves when that data changes.
Node SadakatEkrani(Ctx& c) {
  const auto& r = tema::useRenkler(c);
  const auto& uye = c.useContext(cerceve::UyeBaglami);
  const auto isletme = data::useIsletmeId(c);
  const auto kampanyalar = sk::useSadakatKampanyaKurulum(c);
  const auto urunler = sk::useDamgaUrunler(c);
  const auto muhasebe = data::katalog::useMuhasebeGruplari(c);
  const int genislik = cerceve::useIcerikGenislik(c);
  // Kept as a pointer so that the click handler at the bottom can capture it by value.
  auto* nav = &useYonlendirici(c);
  auto form = c.useState(KampanyaForm{});
  // Turns true once the form has been filled from the stored campaign, and is not set back here.
  // It keeps later data updates from overwriting what the user has typed.
  auto yuklendi = c.useState(false);
  auto hatalar = c.useState(sk::KampanyaHatalari{});
  auto kaydediyor = c.useState(false);
  auto arama = c.useState(std::string());
  auto grupSuz = c.useState(std::string());
  auto yalnizIsaretli = c.useState(false);
  const auto istek = useIstekKimligi(c);

  // Only the first row is used, and an empty list gives null. The pointer refers into the query
  // result, so handlers that run later capture the copied kampanyaId instead.
  const data::Satir* kampanya = kampanyalar.data.empty() ? nullptr : &kampanyalar.data.front();
  const std::optional<std::string> kampanyaId = kampanya ? kampanya->metin("id") : std::nullopt;
  {
    std::optional<KampanyaForm> dolu;
    // Waits for the load to end as well as for the business id. While loading, an empty list would
    // look like "no campaign", and the defaults would be taken as final before the real row
    // arrived.
    if (!*yuklendi && !kampanyalar.isLoading && !isletme.empty()) {
      KampanyaForm f;
      if (kampanya) {
        f.ad = kampanya->metin("ad").value_or("");
        f.hedef = std::to_string(kampanya->sayi("hedef").value_or(10));
        f.odul = kampanya->metin("odul_product_id");
        f.baslangic = kampanya->metin("baslangic_gun");
        f.bitis = kampanya->metin("bitis_gun");
        f.aciklama = kampanya->metin("aciklama").value_or("");
        // A stored campaign is active only when the column is exactly 1, so a missing value reads
        // as off. A new campaign skips this block and keeps the form's default, which is on.
        f.aktif = kampanya->sayi("aktif").value_or(0) == 1;
      }
      // Set even when there is no campaign, so the defaults count as loaded and this step does not
      // run again.
      dolu = f;
    }
    // State is changed in an effect and not in the middle of drawing. The last argument goes from
    // false to true when the data is ready, which runs the fill. After that yuklendi leaves dolu
    // empty, and the guard inside returns at once.
    c.useEffect(
        [form, yuklendi, dolu] {
          if (*yuklendi || !dolu) return;
          form.set(*dolu);
          yuklendi.set(true);
        },
        dolu.has_value());
  }

  // Null columns become an empty string or zero here, and only a damga_kazandirir of exactly 1
  // counts as marked.
  std::vector<UrunSatiri> tum;
  for (const auto& u : urunler.data)
    tum.push_back({u.metin("id").value_or(""), u.metin("ad").value_or(""), u.metin("muhasebe_grup_id").value_or(""),
                   u.sayi("fiyat").value_or(0), u.sayi("damga_kazandirir").value_or(0) == 1});
  std::vector<UrunSatiri> gorunen;
  // The search term and the names go through the same Turkish lowercasing, so the two sides
  // compare alike. Trimming makes a search of spaces equal to no search.
  const std::string aranan = base::trKucuk(base::kirp(*arama));
  int64_t isaretliSayisi = 0;
  for (const auto& u : tum) {
    // Counted before the filters can skip the row, so the total includes hidden products. The save
    // check, the counter and the clear button rely on that.
    isaretliSayisi += u.isaretli;
    if (!aranan.empty() && base::trKucuk(u.ad).find(aranan) == std::string::npos) continue;
    if (!grupSuz->empty() && u.grupId != *grupSuz) continue;
    if (*yalnizIsaretli && !u.isaretli) continue;
    gorunen.push_back(u);
  }
  // Pages are cut from the filtered list, so the call must follow the loop. It also sits above the
  // early returns, so it runs on each render like the other hooks.
  const auto sayfa = kkit::useKSayfalama(c, gorunen);

  // Until the permissions are ready, a missing one proves nothing. Testing them earlier would
  // briefly show the refusal to people who do have access.
  if (!uye.izinlerHazir || isletme.empty()) return ui::p(cls("yukleniyor"), "Yükleniyor…");
  // Either permission is enough. The refusal appears only when menu_yonet is missing from izinler
  // and musteri_stok is missing from boIzinler.
  if (!uye.izinler.count("menu_yonet") && !uye.boIzinler.count("musteri_stok"))
    return bilesen(kit::YetkiYok, kit::YetkiYokProps{
                                      .mesaj = "Sadakat kurulumu için yetkin yok — işletme sahibi ya da yönetici düzenleyebilir."});

  const KampanyaForm f = *form;
  const bool yeni = !kampanyaId;
  const std::string kaydetEtiketi = yeni ? "Kampanyayı oluştur" : "Kaydet";
  // Lets a field handler change a form in place, while guncelle expects a function that returns
  // the new one. The change is applied to the form handed over by guncelle, not to the snapshot f,
  // so the other fields keep their latest values.
  auto degis = [form](auto fn) {
    form.guncelle([&](KampanyaForm x) {
      fn(x);
      return x;
    });
  };

  // Goes from cheap checks to the write: parse the target, show field errors, check that a product
  // is marked, then save. An early return leaves the busy flag untouched, because it is set only
  // just before the write.
  auto kaydet = [f, kampanyaId, isletme, hatalar, kaydediyor, istek, isaretliSayisi]() -> Soz<> {
    if (*kaydediyor) co_return;
    int64_t hedef = 0;
    const std::string h(base::kirp(f.hedef));
    // Empty, longer than four characters or not all digits leaves hedef at 0 for kampanyaHatalari
    // to judge. The length limit also keeps std::stoll within range, so it cannot throw here: "10"
    // gives 10 and "9999" is the largest value.
    if (!h.empty() && h.size() <= 4 && std::all_of(h.begin(), h.end(), base::rakam)) hedef = std::stoll(h);
    const sk::SadakatKampanya k{.ad = f.ad,
                                .hedef = hedef,
                                .odulProductId = f.odul,
                                .baslangicGun = f.baslangic,
                                .bitisGun = f.bitis,
                                .aciklama = f.aciklama,
                                .aktif = f.aktif};
    const auto e = sk::kampanyaHatalari(k);
    // Stored even when there are no errors, which removes the messages of an earlier attempt.
    hatalar.set(e);
    if (!e.bos()) co_return;
    // Applies to active campaigns only, so one that is switched off can be saved before any
    // product is marked. A mark hidden by the filter still counts.
    if (k.aktif && isaretliSayisi == 0) {
      uyar("Damga kazandıran ürün seçilmedi",
           "En az bir ürün işaretle — hiçbiri işaretli değilken kampanya açık olsa bile damga yazılmaz.");
      co_return;
    }
    kaydediyor.set(true);
    try {
      // An existing id means update, no id means create. Only the create sends the request id and
      // the business.
      if (kampanyaId) co_await sk::updateSadakatKampanya(*kampanyaId, k);
      else co_await sk::addSadakatKampanya(istek.id(), isletme, k);
      // Reached only when the write did not throw. A failed create therefore keeps its request id
      // for the next try, while a later save after success starts with a new one.
      istek.yenile();
    } catch (...) {
      uyar("Kaydedilemedi", data::hub::kullaniciHatasi(std::current_exception()));
    }
    // Runs after success and failure alike, since the catch block does not throw again.
    kaydediyor.set(false);
  };

  // ---- campaign ----
  std::vector<secici::SeciciSecenek> urunSecenekleri;
  for (const auto& u : tum) urunSecenekleri.push_back({u.id, u.ad});
  // Draws one end of the validity range in one of two forms: a button that adds a date when there
  // is none, or a picker with a remove button. The baslangic flag picks the field to change. The
  // helper captures by reference because it is called only during this render, while its handlers
  // hold copies.
  auto tarihAlani = [&](const std::string& etiket, const std::optional<std::string>& deger, const std::string& ekle,
                        bool baslangic) {
    if (!deger)
      return bilesen(kit::Alan,
                     {.etiket = etiket,
                      .cocuk = button(type("button"), cls("sadakat-tarih-ekle"),
                                      style("background:none;border:none;padding:0;cursor:pointer;font:inherit;color:" +
                                            std::string(r.aksanYazi)),
                                      onClick([degis, baslangic] {
                                        // Adding starts from today, which gives the picker a valid
                                        // day to open with.
                                        degis([&](KampanyaForm& x) {
                                          (baslangic ? x.baslangic : x.bitis) = sadakatGunu(base::simdi());
                                        });
                                      }),
                                      ekle)});
    // Only the end date can show an error; the start date is given an empty message.
    return bilesen(
        kit::Alan,
        {.etiket = etiket,
         .eksik = !baslangic && !hatalar->bitis.empty(),
         .hata = baslangic ? std::string() : hatalar->bitis,
         .cocuk = div(style("display:flex;gap:8px;align-items:center;flex-wrap:wrap"),
                      bilesen(secici::TarihSaatSecici,
                              secici::TarihSaatSeciciProps{.deger = sadakatGunZamani(*deger),
                                                           .onDegis =
                                                               [degis, baslangic](base::ZamanMs t) {
                                                                 // The picker deals in times but the form keeps days,
                                                                 // so sadakatGunu drops the time of day. An afternoon
                                                                 // on 7 March 2025 is stored as "2025-03-07".
                                                                 degis([&](KampanyaForm& x) {
                                                                   (baslangic ? x.baslangic : x.bitis) = sadakatGunu(t);
                                                                 });
                                                               },
                                                           .saatGizle = true,
                                                           .erisimEtiketi = etiket,
                                                           .mutlak = true}),
                      bilesen(kit::Buton, {.etiket = "Kaldır",
                                           .onPress = [degis, baslangic] {
                                             // Back to no value, meaning no limit on this side, so
                                             // the next render shows the add button again.
                                             degis([&](KampanyaForm& x) { (baslangic ? x.baslangic : x.bitis).reset(); });
                                           },
                                           .tur = kit::ButonTur::sessiz,
                                           .kucuk = true}))});
  };
  Node kampanyaBolumu = div(
      cls("sadakat-kampanya"), style("display:flex;flex-direction:column;gap:14px;min-width:0;flex:1"),
      bilesen(kkit::KSekmeBaslik, kkit::KSekmeBaslikProps{
                                      .baslik = "KAMPANYA",
                                      .aciklama = "Kural bir tanedir: kaç damga, hangi ödül, hangi tarihler arasında."}),
      bilesen(kit::Alan, {.etiket = "Kampanya adı",
                          .eksik = !hatalar->ad.empty(),
                          .hata = hatalar->ad,
                          .dolu = !f.ad.empty(),
                          .cocuk = bilesen(kit::Input, {.deger = f.ad,
                                                        .onDegisim = [degis](const std::string& v) {
                                                          degis([&](KampanyaForm& x) { x.ad = v; });
                                                        },
                                                        .placeholder = "ör. 10 kahve 1 bedava",
                                                        .enUzun = 60,
                                                        .erisimEtiketi = "Kampanya adı"})}),
      bilesen(kit::Alan, {.etiket = "Hedef damga sayısı",
                          .eksik = !hatalar->hedef.empty(),
                          .hata = hatalar->hedef,
                          .dolu = !f.hedef.empty(),
                          .cocuk = bilesen(kit::Input, {.deger = f.hedef,
                                                        .onDegisim =
                                                            [degis](const std::string& v) {
                                                              // Keeps the first four digits and drops the rest:
                                                              // "1a2b345" becomes "1234". Pasted text thus ends up
                                                              // within the limits that kaydet parses, and an empty
                                                              // result is allowed while typing.
                                                              std::string s;
                                                              for (char ch : v)
                                                                if (base::rakam(ch) && s.size() < 4) s += ch;
                                                              degis([&](KampanyaForm& x) { x.hedef = s; });
                                                            },
                                                        .klavye = "numeric",
                                                        .erisimEtiketi = "Hedef damga sayısı"})}),
      bilesen(kit::Alan, {.etiket = "Ödül ürünü",
                          .cocuk = bilesen(secici::Secici,
                                           secici::SeciciProps{.secenekler = urunSecenekleri,
                                                               .secili = f.odul.value_or(""),
                                                               .onSec =
                                                                   [degis](const std::string& id) {
                                                                     degis([&](KampanyaForm& x) {
                                                                       // The selector uses an empty id for "no reward",
                                                                       // while the form uses no value. Converting here
                                                                       // keeps an empty product id out of the saved
                                                                       // campaign.
                                                                       if (id.empty()) x.odul.reset();
                                                                       else x.odul = id;
                                                                     });
                                                                   },
                                                               .placeholder = "Ödül ürünü yok (serbest)",
                                                               .baslik = "Ödül ürünü",
                                                               .bosMesaj = "Menüde ürün yok."})}),
      bilesen(kit::Alan, {.etiket = "Kampanya açıklaması",
                          .dolu = !f.aciklama.empty(),
                          .cocuk = bilesen(kit::Input, {.deger = f.aciklama,
                                                        .onDegisim = [degis](const std::string& v) {
                                                          degis([&](KampanyaForm& x) { x.aciklama = v; });
                                                        },
                                                        .placeholder = "ör. Her 10 sıcak içecekte bir tanesi bizden.",
                                                        .enUzun = 200,
                                                        .erisimEtiketi = "Kampanya açıklaması"})}),
      strong("Geçerlilik"),
      div(style("display:flex;gap:16px;flex-wrap:wrap"),
          tarihAlani("Başlangıç", f.baslangic, "+ Başlangıç tarihi ekle", true),
          tarihAlani("Bitiş (bu gün dahil)", f.bitis, "+ Bitiş tarihi ekle", false)),
      span(style("font-size:13px;color:" + std::string(r.metinSoluk)),
           "Boş bırakılan taraf sınırsızdır. Tarih aralığı dışında kapanan tabvela damga kazandırmaz."),
      bilesen(kkit::KAnahtarSatir,
              kkit::KAnahtarSatirProps{
                  .etiket = "Aktif",
                  .aciklama = "İşaretli değilken damga ve ödül çalışmaz.",
                  .kontrol = bilesen(kit::Anahtar, kit::AnahtarProps{.deger = f.aktif,
                                                                     .onDegis = [degis](bool v) {
                                                                       degis([&](KampanyaForm& x) { x.aktif = v; });
                                                                     },
                                                                     .erisimEtiketi = "Aktif"})}),
      div(bilesen(kit::Buton, {.etiket = kaydetEtiketi, .onPress = kaydet, .busy = *kaydediyor})));

  // ---- marked products ----
  std::vector<sk::DamgaUrunu> gorunenIsaret;
  // Built from gorunen and not from the page slice, so the header box stands for the whole
  // filtered list. If a filter leaves 40 products over several pages, its state and its press
  // cover those 40.
  for (const auto& u : gorunen) gorunenIsaret.push_back({u.id, u.isaretli});
  const sk::BaslikDurumu baslik = sk::baslikDurumu(gorunenIsaret);
  auto baslikBas = [gorunenIsaret]() -> Soz<> {
    // The same list that gave the box its state also decides which ids change and to what value,
    // so a press acts on what the user saw.
    const sk::TopluDegisim d = sk::baslikBasimi(gorunenIsaret);
    try {
      co_await sk::setProductDamgaToplu(d.idler, d.deger);
    } catch (...) {
      uyar("Ürünler güncellenemedi", data::hub::kullaniciHatasi(std::current_exception()));
    }
  };
  // The map gives the rows their group names, and the list feeds the filter. Its first option has
  // an empty value, which the filter loop treats as no group filter.
  std::map<std::string, std::string> grupAdi;
  std::vector<kkit::KSecenek> grupSecenekleri{{"", "Tüm muhasebe grupları"}};
  for (const auto& g : muhasebe.data) {
    grupAdi[g.metin("id").value_or("")] = g.metin("ad").value_or("");
    grupSecenekleri.push_back({g.metin("id").value_or(""), g.metin("ad").value_or("")});
  }
  const bool suzgec = !aranan.empty() || !grupSuz->empty() || *yalnizIsaretli;
  // With 3 of 40 products shown and 5 marked, the text is "3 ürün gösteriliyor · 40 üründe 5
  // işaretli". The first part is left out when no filter is on.
  std::string sayac = suzgec ? std::to_string(gorunen.size()) + " ürün gösteriliyor · " : "";
  sayac += std::to_string(tum.size()) + " üründe " + std::to_string(isaretliSayisi) + " işaretli";
  // Collected from tum and not from gorunen, so clearing reaches marks that the filter hides, as
  // the confirmation text says.
  std::vector<std::string> isaretliIdler;
  for (const auto& u : tum)
    if (u.isaretli) isaretliIdler.push_back(u.id);
  auto temizle = [isaretliIdler]() -> Soz<> {
    const std::string n = std::to_string(isaretliIdler.size());
    // Nothing is written unless the user confirms. The list was captured at render, so the number
    // in the question matches the ids sent afterwards.
    if (!co_await onayla("Tüm işaretleri kaldır",
                         n + " ürünün damga işareti kaldırılacak (süzgeçle gizlenenler dahil). Kampanya açıkken hiçbiri "
                             "işaretli değilse damga yazılmaz.",
                         "Kaldır"))
      co_return;
    try {
      co_await sk::setProductDamgaToplu(isaretliIdler, false);
    } catch (...) {
      uyar("Ürünler güncellenemedi", data::hub::kullaniciHatasi(std::current_exception()));
    }
  };
  Node satirlar = div(cls("damga-urunleri"));
  satirlar.cocukEkle(div(
      cls("damga-baslik"),
      style("display:flex;align-items:center;gap:12px;padding:10px 16px;font-weight:600;font-size:13px;color:" +
            std::string(r.metinSoluk) + ";border-bottom:1px solid " + std::string(r.envAyrac)),
      button(type("button"), cls("damga-baslik-kutusu"), attr("aria-label", "Görünenlerin tümü"),
             attr("data-durum", baslik == sk::BaslikDurumu::Tam ? "tam" : baslik == sk::BaslikDurumu::Kismi ? "kismi" : "bos"),
             style("background:none;border:none;padding:0;cursor:pointer"), onClick(baslikBas),
             bilesen(kkit::KKutu, kkit::KKutuProps{.isaretli = baslik == sk::BaslikDurumu::Tam,
                                                   .kismi = baslik == sk::BaslikDurumu::Kismi})),
      span(style("flex:2;min-width:0"), "Ürün adı"), span(style("flex:1;min-width:0"), "Muhasebe grubu"),
      span(style("flex:0 0 80px;text-align:right"), "Fiyat")));
  // Only the current page is drawn, while the header box and the counter above use the longer
  // lists.
  for (const auto& u : sayfa.dilim) {
    const std::string id = u.id;
    // The target value is fixed when the row is drawn, so the press sends "on" or "off" and not
    // "switch". Two quick presses on the same drawn row ask for the same value and do not cancel
    // out.
    const bool yeniDeger = !u.isaretli;
    auto dokun = [id, yeniDeger]() -> Soz<> {
      try {
        co_await sk::setProductDamga(id, yeniDeger);
      } catch (...) {
        uyar("Ürün güncellenemedi", data::hub::kullaniciHatasi(std::current_exception()));
      }
    };
    // A product without a known group, or whose group has an empty name, shows a dash. The end()
    // test must come first, because the iterator cannot be read in that case.
    const auto g = grupAdi.find(u.grupId);
    satirlar.cocukEkle(
        button(type("button"), cls("damga-urunu"), attr("data-urun", u.ad), attr("aria-pressed", u.isaretli ? "true" : "false"),
               style("display:flex;align-items:center;gap:12px;width:100%;padding:10px 16px;background:none;border:none;"
                     "border-bottom:1px solid " + std::string(r.envSatirAyrac) + ";cursor:pointer;font:inherit;text-align:left;"
                     "color:" + std::string(r.metin)),
               onClick(dokun), bilesen(kkit::KKutu, kkit::KKutuProps{.isaretli = u.isaretli}),
               span(style("flex:2;min-width:0;overflow-wrap:anywhere"), u.ad),
               span(style("flex:1;min-width:0;overflow-wrap:anywhere"), g == grupAdi.end() || g->second.empty() ? "—" : g->second),
               span(style("flex:0 0 80px;text-align:right"), base::formatKurus(u.fiyat)))
            .anahtar(id));
  }
  // Separates an empty menu from a filter that matches nothing, so the user knows whether to add
  // products or loosen the filter.
  if (gorunen.empty())
    satirlar.cocukEkle(bilesen(kkit::KBosSatir, kkit::KBosSatirProps{.metin = tum.empty() ? "Menüde aktif ürün yok."
                                                                                          : "Bu süzgeçle ürün yok."}));
  Node urunBolumu = div(
      cls("sadakat-urunler"), style("display:flex;flex-direction:column;gap:10px;min-width:0;flex:1.4"),
      bilesen(kkit::KSekmeBaslik,
              kkit::KSekmeBaslikProps{.baslik = "DAMGA KAZANDIRAN ÜRÜNLER",
                                      .aciklama = "İşaretli ürünlerden en az biri (ikramsız) satılan tabvela kapanınca "
                                                  "müşteri 1 damga kazanır."}),
      div(style("display:flex;gap:8px;flex-wrap:wrap;align-items:center"),
          div(style("flex:1 1 160px;min-width:0"),
              bilesen(kit::Input, {.deger = *arama,
                                   .onDegisim = [arama](const std::string& v) { arama.set(v); },
                                   .placeholder = "Ürün ara…",
                                   .tip = "search",
                                   .erisimEtiketi = "Ürün ara…"})),
          bilesen(kkit::KSecim, kkit::KSecimProps{.deger = *grupSuz,
                                                  .secenekler = grupSecenekleri,
                                                  .onSec = [grupSuz](const std::string& v) { grupSuz.set(v); },
                                                  .etiket = "Muhasebe grubu",
                                                  .bosEtiket = "Tüm muhasebe grupları"}),
          bilesen(kit::Cip, kit::CipProps{.etiket = "Yalnız işaretliler",
                                          .aktif = *yalnizIsaretli,
                                          .onPress = [yalnizIsaretli] { yalnizIsaretli.set(!*yalnizIsaretli); },
                                          .coklu = true})),
      div(style("display:flex;gap:12px;align-items:center;flex-wrap:wrap;font-size:13px;color:" + std::string(r.metinSoluk)),
          span(cls("damga-sayaci"), sayac),
          isaretliSayisi > 0 ? bilesen(kit::Buton, {.etiket = "Tümünü temizle", .onPress = temizle,
                                                     .tur = kit::ButonTur::sessiz, .kucuk = true})
                             : ui::bos()),
      div(cls("k-kart"), style("border:1px solid " + std::string(r.envAyrac) + ";border-radius:10px;overflow:hidden;background:" +
                               std::string(r.yuzey)),
          std::move(satirlar)),
      bilesen(kkit::KSayfalama, kkit::KSayfalamaProps{.toplam = sayfa.toplam, .sayfa = sayfa.sayfa, .onSayfa = sayfa.setSayfa}),
      span(style("font-size:13px;color:" + std::string(r.metinSoluk)),
           "İşaretler anında kaydedilir; yukarıdaki \"" + kaydetEtiketi + "\" düğmesi yalnız kampanya bilgilerini kaydeder."));

  // The halves sit side by side from a content width of 900 and are stacked below that, so 899
  // gives one column with the campaign first.
  return div(attr("data-ekran", "sadakat"), cls("sadakat"), style("padding:16px;color:" + std::string(r.metin)),
             button(type("button"), cls("sadakat-kirinti"),
                    style("background:none;border:none;padding:0;cursor:pointer;font:inherit;color:" + std::string(r.aksanYazi)),
                    onClick([nav] { nav->push("/musteriler"); }), "Müşteriler"),
             h1(style("margin:6px 0 4px;font-size:22px"), "Sadakat (Damga)"),
             ui::p(style("margin:0 0 16px;color:" + std::string(r.metinSoluk)),
                   "Müşterinin damga topladığı ve hedefe ulaşınca ödül kazandığı kuralı kur."),
             div(style(std::string("display:flex;gap:24px;align-items:flex-start;") +
                       (genislik >= 900 ? "flex-direction:row" : "flex-direction:column")),
                 std::move(kampanyaBolumu), std::move(urunBolumu)));
}

}  // namespace
}  // namespace tabvela::screens::ayarlar

TABVELA_EKRAN("ayarlar/sadakat", tabvela::screens::ayarlar::SadakatEkrani);
