/*
 * Builds the sheet for one tax profile: its rate, name and description, and in edit mode its dated
 * rate changes and its deletion. The typed values live in one Form state, with the dated change
 * being entered nested in it as Degisiklik. There are two separate save paths: kaydet writes the
 * profile and closes the sheet, while ekle writes one dated change and leaves the sheet open.
 * Lists and lookups come from p.veri, which the handlers here never change; they only send writes.
 * Dated changes and deletion need an existing profile id, so they are built only when p.profilId
 * is set.
 */
#include "app/screens/muhasebe/vergi_profili_sheet.h"

#include <set>

#include "app/base/hata_kuyusu.h"
#include "app/base/metin.h"
#include "app/data/katalog/vergi_takvimi.h"
#include "app/data/katalog/vergi_yazmalari.h"
#include "app/screens/katalog/editor_parcalari.h"
#include "app/ui/eleman.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/modal_sheet.h"
#include "app/ui/kit/rozet.h"
#include "app/ui/kit/stil.h"
#include "app/ui/kkit/form.h"
#include "app/ui/istek_kimligi.h"
#include "app/ui/onay.h"
#include "app/ui/tema/tema.h"

namespace tabvela::screens::muhasebe {

using namespace ui;
namespace dk = data::katalog;

namespace {

// The dated change being entered. acik decides whether the small form or the button that opens it
// is shown. Assigning Degisiklik{} closes the form and drops its dates, errors and busy flag
// together; both cancelling and a successful add do that.
struct Degisiklik {
  bool acik = false, bitisVar = false, mesgul = false;
  std::string oranId, baslangic, bitis, kaynak;
  dk::KuralHatalari hatalar;
  std::string oranHata;
  bool operator==(const Degisiklik&) const = default;
};
// oran is empty until a rate is chosen, which keeps "nothing chosen" apart from a real rate of 0.
// This mesgul belongs to the profile's save; the one inside degisiklik belongs to adding a dated
// change, so one being busy does not block the other.
struct Form {
  std::optional<int64_t> oran;
  std::string ad, aciklama, oranHata, adHata;
  bool mesgul = false;
  Degisiklik degisiklik;
  bool operator==(const Form&) const = default;
};

Node Cipler() { return div(style(kit::Stil().ek("display", "flex").ek("gap", 8).ek("flex-wrap", "wrap"))); }

// Gives the usage sentence for two places: dipnot true is the footnote about changing the rate,
// false is the warning inside the delete question. n is the number of groups using the profile.
// For example n = 3 with dipnot false starts with "3 muhasebe grubu" and goes on to what happens
// to those groups' products after a deletion.
std::string kullanimMetni(size_t n, bool dipnot) {
  if (n == 0) return dipnot ? "Bu profili henüz hiçbir muhasebe grubu kullanmıyor." : "Bu profili hiçbir grup kullanmıyor.";
  return std::to_string(n) + (dipnot ? " muhasebe grubu bu profili kullanıyor. Oranı değiştirmek YALNIZ bundan sonraki satışları "
                                       "etkiler — geçmiş tabvelalar satış anındaki oranla donmuştur."
                                     : " muhasebe grubu bu profili kullanıyor. Silersen o gruplardaki ürünler menüde yazan kendi KDV "
                                       "oranıyla satılmaya devam eder.");
}

}  // namespace

Node VergiProfiliSheet(Ctx& c, const VergiProfiliSheetProps& p) {
  const auto& r = tema::useRenkler(c);
  // The ids of a new profile and of a dated change, each the same for the retries of its save.
  const auto istek = useIstekKimligi(c);
  // profil points into p.veri.profiller and stays null for a new profile or an id that is not in
  // the list, so each use below tests it first. The handlers that run later capture the id or
  // copies, not this pointer.
  const VergiProfili* profil = nullptr;
  if (p.profilId)
    for (const auto& x : p.veri.profiller)
      if (x.id == *p.profilId) profil = &x;
  auto form = c.useState<Form>([&] {
    Form f;
    if (profil) {
      f.oran = profil->oran;
      f.ad = profil->ad;
      f.aciklama = profil->aciklama;
    }
    return f;
  });
  const Form f = *form;
  auto guncelle = katalog::yerindeGuncelle(form);
  // The mode follows the id, not whether the row was found: with an id present, kaydet updates
  // that profile and never adds a second one.
  const bool yeni = !p.profilId;

  // The set removes repeated percentages and sorts them: rate rows of 20, 10 and 20 give two
  // chips, %10 and then %20. That is enough here because a profile stores the percentage itself,
  // not the id of a rate row.
  std::set<int64_t> oranlar;
  for (const auto& o : p.veri.oranlar) oranlar.insert(o.oran);

  auto kaydet = [form, guncelle, p, yeni, istek]() -> Soz<> {
    // Everything below works from this copy, so the checks and the write use the same values.
    // While a save is running, another press returns here.
    const Form x = *form;
    if (x.mesgul) co_return;
    const std::string ad(base::kirp(x.ad)), aciklama(base::kirp(x.aciklama));
    if (!x.oran || ad.empty()) {
      // Both messages are set each time, so a field corrected since the last try loses its error
      // while the other keeps its own. mesgul has not been set yet, so leaving here needs no
      // reset.
      guncelle([&](Form& y) {
        y.oranHata = x.oran ? "" : "Bir oran seç";
        y.adHata = ad.empty() ? "Profil adı gerekli" : "";
      });
      co_return;
    }
    guncelle([](Form& y) {
      y.mesgul = true;
      y.oranHata.clear();
      y.adHata.clear();
    });
    // A blank description is sent as no value instead of an empty string.
    const auto ac = aciklama.empty() ? std::nullopt : std::optional<std::string>(aciklama);
    try {
      if (yeni) {
        // The id is kept under the key "profil", apart from the "kural" id that ekle uses, so
        // finishing one kind of save does not renew the id of the other.
        auto s = dk::addVergiProfili(istek.id("profil"), p.isletmeId, ad, *x.oran, ac);
        co_await s;
        // Only a successful write gets here. After a failure the id stays as it was and the next
        // press repeats the save with it.
        istek.yenile("profil");
      } else {
        auto s = dk::updateVergiProfili(*p.profilId, ad, *x.oran, ac);
        co_await s;
      }
      guncelle([](Form& y) { y.mesgul = false; });
      p.onKapat();
    } catch (...) {
      // The sheet stays open with the typed values; clearing mesgul lets the user press save
      // again.
      guncelle([](Form& y) { y.mesgul = false; });
      uyar("Kaydedilemedi", base::hataMetni(std::current_exception()));
    }
  };

  Node govde = div(cls("vergi-profili-formu"), style(kit::Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 12)));

  // 1. the rate
  Node oranCipleri = Cipler();
  // A profile rate that is not among the rate rows has no chip, so none is shown active; f.oran
  // still holds it and a save sends it unchanged until a chip is pressed.
  for (const int64_t o : oranlar)
    oranCipleri.cocukEkle(bilesen(kit::Cip, kit::CipProps{.etiket = "%" + std::to_string(o), .aktif = f.oran == o,
                                                          .onPress = [guncelle, o] { guncelle([&](Form& x) { x.oran = o; }); }}));
  // While a dated change is in force, the rate chosen here is not the one being applied. The hint
  // names the change and its rate so the difference does not look like an error; otherwise it
  // stays empty.
  std::string oranIpucu;
  if (p.profilId)
    if (const auto k = dk::gecerliTarihliKural(*p.profilId, p.veri.kuralSatirlari(), p.veri.bugun))
      oranIpucu = "Şu an " + dk::gunGoster(k->baslangic.value_or("")) + " tarihli değişiklik geçerli (%" + std::to_string(k->oran) +
                  "). Buradaki oran o değişiklik bitince kullanılır.";
  govde.cocukEkle(bilesen(kkit::KAlan, kkit::KAlanProps{.etiket = "Vergi oranı", .ipucu = oranIpucu, .hata = f.oranHata,
                                                        .cocuk = oranlar.empty() ? katalog::Ipucu(r, "Vergi oranı yok.")
                                                                                 : std::move(oranCipleri)}));

  // 2. name and description
  const std::string oneri = f.oran ? "KDV %" + std::to_string(*f.oran) : std::string();
  // The suggested name is only the field's sample text. It is not saved by itself: an empty name
  // still fails the check in kaydet.
  govde.cocukEkle(katalog::MetinAlani({.etiket = "Profil adı", .ad = "ad", .deger = f.ad, .hata = f.adHata, .ornek = oneri,
                                       .onDegis = [guncelle](const std::string& v) { guncelle([&](Form& x) { x.ad = v; }); }}));
  // Choosing a chip never rewrites the name. With the name "KDV %10" and the rate changed to 20,
  // this button offers "KDV %20"; it disappears once the name equals the suggestion.
  if (!oneri.empty() && f.ad != oneri)
    govde.cocukEkle(bilesen(kit::Buton, kit::ButonProps{.etiket = "\"" + oneri + "\" adını kullan",
                                                        .onPress = [guncelle, oneri] { guncelle([&](Form& x) { x.ad = oneri; }); },
                                                        .tur = kit::ButonTur::sessiz, .kucuk = true}));
  govde.cocukEkle(katalog::MetinAlani({.etiket = "Açıklama", .ad = "aciklama", .deger = f.aciklama,
                                       .onDegis = [guncelle](const std::string& v) { guncelle([&](Form& x) { x.aciklama = v; }); }}));

  // 3. dated changes
  if (p.profilId) {
    const std::string pid = *p.profilId;
    Node tarihli = div(cls("vergi-tarihli"), style(kit::Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 8)),
                       bilesen(kkit::KSekmeBaslik, kkit::KSekmeBaslikProps{.baslik = "Tarihli oran değişikliği"}));
    // profilKurallari returns only rules that have a start or an end, so a rule without either
    // date is not listed here and cannot be removed from this sheet.
    for (const auto& k : p.veri.profilKurallari(pid)) {
      const auto* o = p.veri.oran(k.oranId);
      // vergiVerisi keeps only rules whose rate row exists, so data built there finds the row and
      // shows its name. The bare percentage covers a lookup that returns null.
      const std::string oranAdi = o ? dk::oranEtiketi(o->ad, o->oran) : "%" + std::to_string(k.oran);
      const std::string bas = dk::gunGoster(k.baslangic.value_or(""));
      // With an end the text is a range, start – end; without one it reads start followed by
      // "itibarıyla", meaning from that day on.
      const std::string metin = oranAdi + " · " + bas + (k.bitis ? " – " + dk::gunGoster(*k.bitis) : std::string(" itibarıyla"));
      tarihli.cocukEkle(div(
          cls("vergi-tarihli-satir"),
          style(kit::Stil().ek("display", "flex").ek("gap", 8).ek("align-items", "center").ek("flex-wrap", "wrap")),
          div(style(kit::Stil().ek("flex", "1").ek("min-width", 160)), strong(style(kit::Stil().ek("overflow-wrap", "anywhere")), metin),
              katalog::Ipucu(r, k.kaynak)),
          bilesen(kit::Buton, kit::ButonProps{.etiket = "Kaldır",
                                              .onPress = [id = k.id, bas, oranAdi]() -> Soz<> {
                                                // Nothing is removed until the question is answered
                                                // with yes. The handler holds its own copies of the
                                                // id and texts, because it runs after this loop has
                                                // ended.
                                                auto o = onayla("Oran değişikliğini kaldır",
                                                                bas + " tarihli " + oranAdi + " değişikliği kaldırılsın mı?", "Kaldır");
                                                if (!co_await o) co_return;
                                                try {
                                                  auto s = dk::silVergiKurali(id);
                                                  co_await s;
                                                } catch (...) {
                                                  // The row is not taken out of the list by hand on
                                                  // either outcome: the list is drawn from p.veri, so
                                                  // after a failure it is simply still there.
                                                  uyar("Kaldırılamadı", base::hataMetni(std::current_exception()));
                                                }
                                              },
                                              .tur = kit::ButonTur::sessiz, .kucuk = true})));
    }
    const Degisiklik dg = f.degisiklik;
    if (!dg.acik) {
      tarihli.cocukEkle(bilesen(kit::Buton, kit::ButonProps{.etiket = "+ Oran değişikliği ekle",
                                                            .onPress = [guncelle, bugun = p.veri.bugun] {
                                                              guncelle([&](Form& x) {
                                                                // A new change is proposed from tomorrow: with bugun
                                                                // = 2025-03-31 the start is 1 April 2025. The end is
                                                                // filled in as well, but bitisVar starts false, so
                                                                // ekle ignores it until the switch is turned on.
                                                                const std::string yarin = dk::gunKaydir(bugun, 1);
                                                                x.degisiklik = Degisiklik{.acik = true,
                                                                                          .baslangic = dk::gunGoster(yarin),
                                                                                          .bitis = dk::gunGoster(dk::birAySonra(yarin))};
                                                              });
                                                            },
                                                            .tur = kit::ButonTur::ikincil, .kucuk = true}));
    } else {
      // Narrows guncelle to the nested change, so the handlers below cannot touch the profile's
      // own fields by mistake.
      auto dgle = [guncelle](auto f2) { guncelle([&](Form& x) { f2(x.degisiklik); }); };
      Node yeniOran = Cipler();
      // One chip per rate row here, unlike the profile's chips: a dated change stores the id of a
      // row, so two rows with the same percentage must stay separate choices.
      for (const auto& o : p.veri.oranlar) {
        const std::string oid = o.id;
        yeniOran.cocukEkle(bilesen(kit::Cip, kit::CipProps{.etiket = dk::oranEtiketi(o.ad, o.oran), .aktif = dg.oranId == oid,
                                                           .onPress = [dgle, oid] { dgle([&](Degisiklik& y) { y.oranId = oid; }); }}));
      }
      auto ekle = [form, dgle, isletme = p.isletmeId, pid, istek]() -> Soz<> {
        const Degisiklik y = form->degisiklik;
        if (y.mesgul) co_return;
        // The field holds the date as shown to the user; the check and the write take the form
        // that gunCoz returns.
        const std::string bas = dk::gunCoz(y.baslangic);
        // No end is sent while the switch is off, whatever the field holds. An end that gunCoz
        // cannot read is passed on as typed, so the check gets the user's text and not an empty
        // string in its place.
        const std::optional<std::string> bit =
            y.bitisVar ? std::optional<std::string>(dk::gunCoz(y.bitis).empty() ? y.bitis : dk::gunCoz(y.bitis)) : std::nullopt;
        const auto h = dk::vergiKuraliHatalari(bas, bit, y.kaynak);
        // The rate is tested apart from the dates and the source, since vergiKuraliHatalari is not
        // given it. All messages are stored together, so one press shows everything that is wrong.
        if (h.var() || y.oranId.empty()) {
          dgle([&](Degisiklik& z) {
            z.hatalar = h;
            z.oranHata = y.oranId.empty() ? "Bir oran seç" : "";
          });
          co_return;
        }
        dgle([](Degisiklik& z) { z.mesgul = true; });
        try {
          auto s = dk::addVergiKurali(istek.id("kural"), isletme, pid, y.oranId, bas, bit, std::string(base::kirp(y.kaynak)));
          co_await s;
          // Renewed before the form closes, so the next dated change gets an id of its own. If the
          // write throws, this is skipped and the retry keeps the id.
          istek.yenile("kural");
          // Resetting the whole struct also sets acik to false, which brings back the button that
          // opens the form. The sheet itself stays open, since the change is already stored.
          dgle([](Degisiklik& z) { z = Degisiklik{}; });
        } catch (...) {
          dgle([](Degisiklik& z) { z.mesgul = false; });
          uyar("Eklenemedi", base::hataMetni(std::current_exception()));
        }
      };
      // The end date field is present only while the switch is on. Its text stays in the state
      // when the switch goes off, so turning it on again shows the same date.
      tarihli.cocukEkle(div(
          cls("vergi-degisiklik-formu"),
          style(kit::Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 10).ek("padding", 12)
                    .ek("border", kit::kenarlik(r.kenar)).ek("border-radius", 8)),
          bilesen(kkit::KAlan, kkit::KAlanProps{.etiket = "Yeni oran", .hata = dg.oranHata, .cocuk = std::move(yeniOran)}),
          katalog::MetinAlani({.etiket = "Başlangıç tarihi", .ad = "baslangic", .deger = dg.baslangic, .hata = dg.hatalar.baslangic,
                               .ornek = "GG.AA.YYYY",
                               .onDegis = [dgle](const std::string& v) { dgle([&](Degisiklik& y) { y.baslangic = v; }); }}),
          bilesen(kkit::KAnahtarSatir,
                  kkit::KAnahtarSatirProps{.etiket = "Bitiş tarihi var",
                                           .aciklama = "Geçici oran indirimi gibi. Bitiş günü dahildir.",
                                           .kontrol = bilesen(kit::Anahtar, kit::AnahtarProps{.deger = dg.bitisVar,
                                                                                              .onDegis = [dgle](bool v) { dgle([&](Degisiklik& y) { y.bitisVar = v; }); },
                                                                                              .erisimEtiketi = "Bitiş tarihi var"})}),
          dg.bitisVar ? katalog::MetinAlani({.etiket = "Bitiş tarihi", .ad = "bitis", .deger = dg.bitis, .hata = dg.hatalar.bitis,
                                             .ornek = "GG.AA.YYYY",
                                             .onDegis = [dgle](const std::string& v) { dgle([&](Degisiklik& y) { y.bitis = v; }); }})
                      : bos(),
          katalog::MetinAlani({.etiket = "Yasal dayanak", .ad = "kaynak", .deger = dg.kaynak, .hata = dg.hatalar.kaynak,
                               .ornek = "Karar sayısı ve Resmî Gazete tarihi",
                               .onDegis = [dgle](const std::string& v) { dgle([&](Degisiklik& y) { y.kaynak = v; }); }}),
          div(style(kit::Stil().ek("display", "flex").ek("gap", 8).ek("flex-wrap", "wrap")),
              bilesen(kit::Buton, kit::ButonProps{.etiket = "Vazgeç",
                                                  .onPress = [dgle] { dgle([](Degisiklik& y) { y = Degisiklik{}; }); },
                                                  .tur = kit::ButonTur::sessiz, .kucuk = true}),
              bilesen(kit::Buton, kit::ButonProps{.etiket = "Ekle", .onPress = ekle, .kucuk = true, .busy = dg.mesgul}))));
    }
    govde.cocukEkle(std::move(tarihli));

    // 4. deletion
    const std::string ad = profil ? profil->ad : f.ad;
    const size_t kullanan = profil ? profil->gruplar.size() : 0;
    govde.cocukEkle(div(bilesen(kit::Buton, kit::ButonProps{.etiket = "Sil",
                                                            .onPress = [pid, ad, kullanan, p]() -> Soz<> {
                                                              // The question uses the stored name when the profile
                                                              // was found, so an unsaved edit in the name field
                                                              // does not appear in it.
                                                              auto o = onayla("Profili sil", "\"" + ad + "\" silinsin mi? " + kullanimMetni(kullanan, false),
                                                                              "Sil");
                                                              if (!co_await o) co_return;
                                                              try {
                                                                auto s = dk::softDeleteVergiProfili(pid);
                                                                co_await s;
                                                                // The sheet closes before the undo message is shown.
                                                                // The undo function holds only the profile's id, so
                                                                // it does not depend on the sheet's state still
                                                                // being there. If the deletion throws, neither call
                                                                // is made and the sheet stays open.
                                                                p.onKapat();
                                                                p.geriAlGoster("\"" + ad + "\" silindi", [pid] { return dk::restoreVergiProfili(pid); });
                                                              } catch (...) {
                                                                uyar("Hata", base::hataMetni(std::current_exception()));
                                                              }
                                                            },
                                                            .tur = kit::ButonTur::tehlike, .kucuk = true})));
  }
  // 5. footnote
  govde.cocukEkle(katalog::Ipucu(r, kullanimMetni(profil ? profil->gruplar.size() : 0, true)));

  return bilesen(kit::ModalSheet,
                 kit::ModalSheetProps{.baslik = yeni ? "Yeni vergi profili" : "Profili düzenle",
                                      .alt = "Profil bir ad ve bir vergi oranıdır. Ürünler profili muhasebe grubundan alır.",
                                      .genis = true,
                                      .onKapat = p.onKapat,
                                      .altAksiyon = bilesen(kit::Buton, kit::ButonProps{.etiket = "Kaydet", .onPress = kaydet,
                                                                                        .tamGenislik = true, .busy = f.mesgul}),
                                      .cocuk = std::move(govde)});
}

}  // namespace tabvela::screens::muhasebe
