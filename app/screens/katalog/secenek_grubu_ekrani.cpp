// "/ayarlar/secenek-grubu/[id]" ("yeni" to add): an option group, its
// members with their prices and the selection rule. The form is copied from
// the stored rows once; "Kaydet" writes the group, then the members one by
// one, so a failing member keeps what was written before it.
#include <set>

#include "app/base/hata_kuyusu.h"
#include "app/base/metin.h"
#include "app/base/para.h"
#include "app/data/kanca/isletme.h"
#include "app/data/katalog/okumalar.h"
#include "app/data/katalog/urun_yazmalari.h"
#include "app/data/katalog/yapi_yazmalari.h"
#include "app/screens/cerceve/app_shell.h"
#include "app/screens/katalog/editor_acilisi.h"
#include "app/screens/katalog/editor_parcalari.h"
#include "app/screens/katalog/secenek_formlari.h"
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
#include "app/ui/onay.h"
#include "app/ui/rota.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::screens::katalog {
namespace {

using namespace ui;
namespace dk = data::katalog;

using Form = SecenekGrubuFormu;
// View state of this screen, kept apart from the form so that tab changes, dialogs and messages
// don't touch what gets saved. `hata` holds the text of a failed write. `altMesaj` records that a
// save was refused, and the text on screen is worked out again from the current form. `ekle` and
// `cogalt` open the two dialogs, while `mesgul` and `olusturuluyor` block a second press during a
// group save and an option creation.
struct Durum {
  std::string sekme = "detay", hata, altMesaj, arama, cogaltAd;
  std::optional<std::string> yeniGrup;  // accounting group of an option made here
  bool mesgul = false, ekle = false, cogalt = false, olusturuluyor = false;
  bool operator==(const Durum&) const = default;
};

// Builds the page anew on each render: it reads the catalogue, fills the form once the rows are
// there, stops at the gate if the page can't be shown, and then prepares handlers, tab bodies,
// dialog and frame. The `use...` calls all stand before the gate's early return, so each render
// makes the same ones in the same order. Keep new ones above it too.
Node SecenekGrubuEkrani(Ctx& c) {
  // One request id per copy (source and new name) until it succeeded, and
  // one for the save and for an option made here.
  const auto kopya = useIstekKimligi(c);
  const auto ed = useEditorAcilisi<Form, Durum>(c);

  const auto gruplar = dk::useModifierGruplari(c);
  const auto secenekler = dk::useModifierSecenekleri(c);
  const auto baglar = dk::useUrunModifierBaglari(c);
  const auto kayitSonuc = dk::useKatalogKayitlari(c);
  const auto kayitlar = dk::useKatalogKayitlariSonucu(kayitSonuc.data);
  const auto muhasebe = dk::useMuhasebeGruplari(c);

  // A pointer into this render's `gruplar.data`, null for a new group and also while the row isn't
  // found. Code below must test it, and the save handler works from values copied out of it
  // instead.
  const data::Satir* grup = ed.yeni ? nullptr : satirBul(gruplar.data, ed.id);
  // The form is filled only when the group is found and both the options and the records have
  // finished loading. Filling it earlier would copy a group with members absent, and the form
  // isn't copied again when the rest arrives.
  ed.yukle(c, grup != nullptr && !(secenekler.isLoading || kayitSonuc.isLoading),
          [=] { return secenekGrubuFormu(*grup, secenekler.data, kayitlar); });

  if (auto k = ed.kapi("secenek-grubu", "Menü yönetme yetkiniz yok.", "Seçenek grubu bulunamadı ya da yükleniyor…"))
    return std::move(*k);

  // `f` and `d` are this render's copies, good for drawing. Handlers that run later read through
  // `ed.form` and `ed.durum` or change them with `guncelle` and `durumla`.
  const Form f = *ed.form;
  const Durum d = *ed.durum;
  auto guncelle = yerindeGuncelle(ed.form);
  auto durumla = yerindeGuncelle(ed.durum);
  // A row with no `aktif` value counts as active, as does a new group; a stored 0 makes it
  // archived.
  const bool aktif = grup ? grup->sayi("aktif").value_or(1) == 1 : true;
  const std::vector<std::string> skular = tumSkular(kayitlar, gruplar.data);
  const std::optional<std::string> kayitliSku = grup ? grup->metin("sku") : std::nullopt;
  // Taken from the current rows at each render, not from the form, so the save gets the stored
  // members next to the edited ones.
  const std::vector<std::string> kayitli = kayitliUyeler(ed.id, secenekler.data);
  // After a refused save, what is still missing (nothing once it is fixed).
  const std::string eksik = d.altMesaj.empty() ? std::string() : secenekGrubuEksigi(f);

  // Saves the whole form. An incomplete form is refused before anything is written or marked busy;
  // otherwise the busy flag goes up, old messages go, and the group is written with its members.
  // Success and failure both lower the flag again, else the page would stay locked.
  auto kaydet = [=]() -> Soz<> {
    if (ed.durum->mesgul) co_return;
    // A copy held by the coroutine, so the check and the write see the same form even if a field
    // changes while the request is running.
    const Form x = *ed.form;
    const std::string eksikler = secenekGrubuEksigi(x);
    if (!eksikler.empty()) {
      durumla([&](Durum& y) { y.altMesaj = eksikler; });
      co_return;
    }
    durumla([](Durum& y) {
      y.mesgul = true;
      y.hata.clear();
      y.altMesaj.clear();
    });
    try {
      // A new group passes no id, an existing one its own. The SKU is decided here from the typed
      // one, the stored one and the SKUs in use.
      auto s = dk::secenekGrubunuKaydet(secenekGrubuKaydi(x, kopya.id("kaydet"), ed.isletme,
                                                          ed.yeni ? std::nullopt : std::optional(ed.id),
                                                          dk::kaydedilecekSku(x.sku, kayitliSku, skular), kayitli));
      const std::string gid = co_await s;
      // Renewed only after the write succeeded. If it throws, this line is skipped and the next
      // press sends the same request id, so the retry counts as the same attempt.
      kopya.yenile("kaydet");
      durumla([](Durum& y) { y.mesgul = false; });
      // A new group now has an id, so its page takes the place of the "yeni" address; an existing
      // group just closes the editor.
      if (ed.yeni) ed.nav->replace("/ayarlar/secenek-grubu/" + gid);
      else ed.cik();
    } catch (...) {
      const std::string m = "Kaydedilemedi: " + base::hataMetni(std::current_exception());
      durumla([&](Durum& y) {
        y.mesgul = false;
        y.hata = m;
      });
    }
  };

  // ---- Detaylar ----
  int bagli = 0;
  {
    // Counts distinct products, not link rows: two rows for product p1 and one for p2 give 2.
    std::set<std::string> urunler;
    for (const auto& b : baglar.data)
      if (b.metin("grup_id") == ed.id) urunler.insert(metinOr(b, "product_id"));
    bagli = static_cast<int>(urunler.size());
  }
  Node detay = SecenekGrubuDetayi(ed.r, ed.form, eksik, "Boş bırakılırsa kaydederken otomatik üretilip atanır.",
                                  ed.yeni ? std::nullopt : std::optional(bagli));
  Node liste = SecenekGrubuUyeleri(ed.r, ed.form, eksik, {.onEkle = [durumla] {
                                                               // Opening clears the last search text but leaves
                                                               // `yeniGrup`, so several options made in a row start
                                                               // with the accounting group chosen before.
                                                               durumla([](Durum& x) {
                                                                 x.ekle = true;
                                                                 x.arama.clear();
                                                               });
                                                             }});
  Node kurallar = SecimAyarlari(ed.r, ed.form);

  // ---- dialogs ----
  Node pencere = bos();
  // One dialog at most is shown, and the add sheet comes first should both flags be set.
  if (d.ekle) {
    // Picking a candidate adds it to the form and closes the sheet. Nothing is stored until the
    // group itself is saved.
    auto adaylar = secenekAdaylari(kayitlar, f, d.arama, [guncelle, durumla](SecenekGrubuUyesi u) {
      guncelle([&](Form& x) { x.uyeler.push_back(std::move(u)); });
      durumla([](Durum& x) { x.ekle = false; });
    });
    Node olustur = bos();
    // Creating is offered only for a non-blank text that no candidate matches exactly. Typing "
    // Acı  " offers to create "Acı", since the trimmed name is used for the label, the record and
    // the request key.
    if (!base::kirp(d.arama).empty() && !adaylar.tamEslesme) {
      const std::string ad(base::kirp(d.arama));
      Node cipler = div(style(kit::Stil().ek("display", "flex").ek("flex-wrap", "wrap").ek("gap", 8)));
      for (const auto& g : muhasebe.data) {
        const std::string gid = metinOr(g, "id");
        cipler.cocukEkle(bilesen(kit::Cip, kit::CipProps{.etiket = metinOr(g, "ad"), .aktif = d.yeniGrup == gid,
                                                         .onPress = [durumla, gid] { durumla([&](Durum& x) { x.yeniGrup = gid; }); }}));
      }
      // Creates the option record at once, then adds it to the form as a member. The record is
      // therefore stored even if the group is never saved afterwards, while its membership waits
      // for "Kaydet". The guard repeats the button's disabled condition against the state at the
      // moment of the press.
      auto yap = [=]() -> Soz<> {
        if (!ed.durum->yeniGrup || ed.durum->olusturuluyor) co_return;
        durumla([](Durum& x) { x.olusturuluyor = true; });
        try {
          dk::SecenekUrunu s{.ad = ad, .muhasebeGrupId = *ed.durum->yeniGrup, .sku = dk::otomatikSku(skular)};
          // The request key contains the name, so a retry with the same name repeats the same id
          // and another name gets its own.
          auto z = dk::addSecenekUrunu(kopya.id("secenek/" + ad), ed.isletme, s);
          const std::string yeniId = co_await z;
          kopya.yenile("secenek/" + ad);
          // `id` stays empty because this membership isn't stored yet; `productId` links it to the
          // record just made.
          SecenekGrubuUyesi u;
          u.productId = yeniId;
          u.ad = ad;
          guncelle([&](Form& x) { x.uyeler.push_back(std::move(u)); });
          durumla([](Durum& x) {
            x.olusturuluyor = false;
            x.ekle = false;
          });
        } catch (...) {
          // The sheet closes on failure too, because the message is shown in the editor frame
          // behind it.
          const std::string m = base::hataMetni(std::current_exception());
          durumla([&](Durum& x) {
            x.olusturuluyor = false;
            x.hata = "Kaydedilemedi: " + m;
            x.ekle = false;
          });
        }
      };
      olustur = div(cls("secenek-olustur"),
                    style(kit::Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 8).ek("margin-top", 8)),
                    strong("“" + ad + "” adında yeni seçenek oluştur"), Ipucu(ed.r, "Muhasebe grubu"), std::move(cipler),
                    bilesen(kit::Buton, kit::ButonProps{.etiket = d.olusturuluyor ? "Oluşturuluyor…" : "Oluştur ve gruba ekle",
                                                        .onPress = yap, .disabled = !d.yeniGrup || d.olusturuluyor}));
    }
    pencere = bilesen(
        kit::ModalSheet,
        kit::ModalSheetProps{.baslik = "+ Seçenek ekle",
                             .onKapat = [durumla] { durumla([](Durum& x) { x.ekle = false; }); },
                             .cocuk = parca(bilesen(kit::Input, kit::InputProps{.deger = d.arama,
                                                                                .onDegisim = [durumla](const std::string& v) {
                                                                                  durumla([&](Durum& x) { x.arama = v; });
                                                                                },
                                                                                .placeholder = "Seçenek adı yaz — ara ya da yenisini oluştur…",
                                                                                .ad = "secenek-ara",
                                                                                .autoFocus = true}),
                                            std::move(adaylar.liste), std::move(olustur))});
  } else if (d.cogalt) {
    const std::string ad(base::kirp(d.cogaltAd));
    // Copies the stored group: the call gets its id, the new name and the SKUs in use, not the
    // form, so unsaved edits aren't handed over.
    auto cogalt = [=]() -> Soz<> {
      if (ad.empty()) co_return;
      try {
        // Source id and name together form the key, joined by a line break. Changing the name
        // after a failure starts a new request, while pressing again with the same name repeats
        // the old one.
        auto z = dk::secenekGrubunuKopyala(kopya.id(ed.id + "\n" + ad), ed.isletme, ed.id, ad, skular);
        const std::string yeniId = co_await z;
        kopya.yenile(ed.id + "\n" + ad);
        durumla([](Durum& x) { x.cogalt = false; });
        ed.nav->push("/ayarlar/secenek-grubu/" + yeniId);
      } catch (...) {
        // Shown as an alert, and the sheet stays open with its name so the user can try again.
        uyar("Kopyalanamadı", base::hataMetni(std::current_exception()));
      }
    };
    pencere = bilesen(
        kit::ModalSheet,
        kit::ModalSheetProps{.baslik = "Seçenek grubunu çoğalt",
                             .onKapat = [durumla] { durumla([](Durum& x) { x.cogalt = false; }); },
                             .cocuk = parca(Ipucu(ed.r, "Kopyalanan seçenek grubu için bir ad gir."),
                                            MetinAlani({.etiket = "Grup adı", .ad = "cogalt-ad", .deger = d.cogaltAd,
                                                        .hata = ad.empty() ? "Ad gerekli." : "",
                                                        .onDegis = [durumla](const std::string& v) {
                                                          durumla([&](Durum& x) { x.cogaltAd = v; });
                                                        }}),
                                            bilesen(kit::Buton, kit::ButonProps{.etiket = "Çoğalt", .onPress = cogalt,
                                                                                .disabled = ad.empty()}))});
  }

  // ---- frame ----
  Node eylemler = parca();
  // A group not yet stored has nothing to copy or archive, and an archived one offers no copy.
  if (!ed.yeni) {
    if (aktif)
      eylemler.cocukEkle(bilesen(kit::Buton, kit::ButonProps{.etiket = "Çoğalt",
                                                             .onPress = [durumla, f] {
                                                               // The suggested name comes from the name in the
                                                               // form: "Soslar" becomes "Soslar (kopya)".
                                                               durumla([&](Durum& x) {
                                                                 x.cogalt = true;
                                                                 x.cogaltAd = f.ad + " (kopya)";
                                                               });
                                                             },
                                                             .tur = kit::ButonTur::ikincil}));
    const std::string ad = f.ad;
    eylemler.cocukEkle(ArsivDugmesi({.aktif = aktif,
                                           .soru = "Seçenek grubu arşivlensin mi?",
                                           .metin = "“" + ad + "” arşivlenecek — bağlı olduğu tüm ürünlerde sipariş ekranında sorulmaz. "
                                            "Ürün bağları korunur; aktife aldığında grup yerine döner.",
                                           .hataMetni = "",
                                           .degistir = [=](bool yeniAktif) -> Soz<> {
                                              auto s = dk::setModifierGrupAktif(ed.id, yeniAktif);
                                              co_await s;
                                            }}));
  }

  // All three bodies were built above, and one is moved into the frame. Any tab key other than
  // "secenekler" and "pos" shows the details, so the keys here must match those in `.sekmeler`.
  Node govde = d.sekme == "secenekler" ? std::move(liste) : d.sekme == "pos" ? std::move(kurallar) : std::move(detay);
  if (d.sekme == "pos") govde = parca(bilesen(kkit::KSekmeBaslik, kkit::KSekmeBaslikProps{.baslik = "Seçim ayarları"}),
                                      std::move(govde));
  // A failed write's message takes precedence over the list of what is missing. The title follows
  // the typed name and falls back to a general one while that is empty.
  return bilesen(EditorCercevesi,
                 EditorCercevesiProps{.ekran = "secenek-grubu",
                                      .baslik = ed.yeni ? std::string("Yeni seçenek grubu") : (f.ad.empty() ? std::string("Seçenek grubu") : f.ad),
                                      .rozetler = aktif ? bos() : bilesen(kit::Rozet, kit::RozetProps{.metin = "Arşiv"}),
                                      .eylemler = std::move(eylemler),
                                      .onVazgec = [ed] { ed.cik(); },
                                      .onKaydet = kaydet,
                                      .kaydediliyor = d.mesgul,
                                      .hata = d.hata.empty() ? eksik : d.hata,
                                      .sekmeler = {{"detay", "Detaylar"}, {"secenekler", "Seçenekler"}, {"pos", "POS Ayarları"}},
                                      .sekme = d.sekme,
                                      .onSekme = [durumla](const std::string& s) { durumla([&](Durum& x) { x.sekme = s; }); },
                                      .govde = std::move(govde),
                                      .pencere = std::move(pencere)});
}

}  // namespace
}  // namespace tabvela::screens::katalog

// Ties the route to the screen. The function sits in an unnamed namespace, so this line has to
// stay in the same source file.
TABVELA_EKRAN("ayarlar/secenek-grubu/[id]", tabvela::screens::katalog::SecenekGrubuEkrani);
