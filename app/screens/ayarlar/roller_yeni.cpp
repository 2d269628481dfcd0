// "/ayarlar/roller/yeni": a new permission group; it grants nothing until
// its page gives it keys, unless it copies a till group's keys.
#include "app/base/metin.h"
#include "app/screens/ayarlar/kullanici_kancalari.h"
#include "app/screens/ayarlar/kullanici_metinleri.h"
#include "app/screens/ayarlar/kullanici_parcalari.h"
#include "app/screens/ayarlar/roller_parcalari.h"
#include "app/ui/ayrilma.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/eleman.h"
#include "app/ui/istek_kimligi.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/durumlar.h"
#include "app/ui/kkit/form.h"
#include "app/ui/onay.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::screens::ayarlar {
namespace {

using namespace ui;

// The defaults describe a new till group. kopya is the id of the group whose grants are copied,
// and empty means no copy. Equality is needed for the unsaved-changes test below.
struct Form {
  std::string ad, tip = "salon", gorev = "garson", kopya;
  bool operator==(const Form&) const = default;
};

Node RollerYeniEkrani(Ctx& c) {
  const Yetkim y = useYetkim(c);
  const auto gruplar = useKullaniciGruplari(c, y.isletme);
  auto form = c.useState(Form{});
  auto kaydediyor = c.useState(false);
  // The new record's id, the same for every retry of its save.
  const auto istek = useIstekKimligi(c);
  auto& nav = useYonlendirici(c);
  // Unsaved means different from a fresh Form, not merely touched: changing the type to "panel"
  // and back to "salon" leaves nothing to warn about.
  ui::useKaydedilmemis(c, *form != Form{});

  // The returns start only after the hook calls above, so each render makes the same calls in the
  // same order, whatever has loaded.
  if (y.isletme.empty() || !y.hazir) return bilesen(kit::Yukleniyor);
  if (!y.yonetici()) return bilesen(kit::YetkiYok, kit::YetkiYokProps{.mesaj = "Yetki grubu oluşturma yetkiniz yok."});

  const Form f = *form;
  // Turns a member pointer into a change handler, so one lambda serves ad, tip and gorev. It edits
  // the Form that guncelle passes in, not the snapshot f, so an edit does not put back old values
  // of the other fields.
  const auto degis = [form](std::string Form::*alan) {
    return [form, alan](const std::string& v) {
      form.guncelle([&](Form x) {
        x.*alan = v;
        return x;
      });
    };
  };
  // Only till groups can be a source, matching the kaydet rule that copies grants for "salon"
  // alone.
  std::vector<data::yetki::KullaniciGrubu> salonlar;
  for (const auto& g : gruplar.data)
    if (g.tip == "salon") salonlar.push_back(g);

  const std::string isletme = y.isletme;
  const auto mevcut = gruplar.data;
  // Form values and the group list are captured by value, so a save works with what was on screen
  // when it was pressed, even if the page renders again while it waits.
  auto kaydet = [=, &nav]() -> Soz<> {
    // A name of spaces trims to empty and ends the save silently. The button below is disabled by
    // the same test.
    if (*kaydediyor || base::kirp(f.ad).empty()) co_return;
    const std::string ad(base::kirp(f.ad));
    if (grupAdiVar(mevcut, ad)) {
      uyar("Aynı adlı grup var", "\"" + ad + "\" zaten tanımlı. Grubun kimliğini taşıyan tek şey adı.");
      co_return;
    }
    kaydediyor.set(true);
    try {
      // The group is created with an empty grant list. The duty is sent only for types that have
      // one: after a switch to "panel", f.gorev still says "garson" but std::nullopt goes out.
      auto soz1 = addKullaniciGrubu(
          istek.id(), isletme, YeniGrup{ad, f.tip, gorevliTip(f.tip) ? std::optional(f.gorev) : std::nullopt, {}});
      const std::string id = co_await soz1;
      // Copying is a second write, because it needs the id returned by the first. The type is
      // tested again since kopya survives a type change: choose a source, switch to "panel", and
      // it is still filled but ignored. A source no longer in the list is skipped, leaving the
      // group without grants.
      if (f.tip == "salon" && !f.kopya.empty())
        if (const auto* kaynak = grupBul(mevcut, f.kopya))
          {
            auto kopya = updateKullaniciGrubu(id, GrupDegisikligi{.yetkiler = kaynak->yetkiler});
            co_await kopya;
          }
      kaydediyor.set(false);
      nav.replace("/ayarlar/roller/" + id);
    } catch (...) {
      // Also cleared on failure, otherwise the button would stay busy and the user could not try
      // again.
      kaydediyor.set(false);
      uyar("Grup oluşturulamadı", base::hataMetni(std::current_exception()));
    }
  };

  // kapali is not passed and stays false, so the fields can be edited. Only the owner flag limits
  // the types on offer.
  Node govde = parca(bilesen(GrupAlanlari, GrupAlanlariProps{.ad = f.ad, .tip = f.tip, .gorev = f.gorev, .sahip = y.sahip(),
                                                             .onAd = degis(&Form::ad), .onTip = degis(&Form::tip),
                                                             .onGorev = degis(&Form::gorev)}));
  // With no till group to copy from, the section is left out and kopya keeps its empty default.
  if (f.tip == "salon" && !salonlar.empty()) {
    Node secim = div(cls("grup-kopya"));
    secim.cocukEkle(div(attr("data-kopya", ""),
                        bilesen(kkit::KRadyo, kkit::KRadyoProps{.secili = f.kopya.empty(),
                                                                .etiket = "Kopyalama — boş başla",
                                                                .aciklama = "Hiçbir yetki açık olmaz (güvenli varsayılan)",
                                                                .onPress = [form] {
                                                                  form.guncelle([](Form x) {
                                                                    x.kopya.clear();
                                                                    return x;
                                                                  });
                                                                }})));
    for (const auto& g : salonlar) {
      // The handler keeps its own copy of the id, as g refers to an element of salonlar, which
      // ends with this render.
      const std::string id = g.id;
      secim.cocukEkle(div(attr("data-kopya", id),
                          bilesen(kkit::KRadyo, kkit::KRadyoProps{.secili = f.kopya == id,
                                                                  .etiket = g.ad,
                                                                  .aciklama = std::to_string(acikYetkiSayisi(g)) + " yetki açık",
                                                                  .onPress = [form, id] {
                                                                    form.guncelle([&](Form x) {
                                                                      x.kopya = id;
                                                                      return x;
                                                                    });
                                                                  }})));
    }
    govde.cocukEkle(bilesen(kkit::KFormBolum, kkit::KFormBolumProps{.etiket = "YETKİLERİ KOPYALA", .cocuk = std::move(secim)}));
  }
  return div(cls("grup-yeni"), attr("data-ekran", "grup-yeni"),
             div(cls("ust-cubuk"), bilesen(kit::Buton, kit::ButonProps{.etiket = "Kaydet", .onPress = kaydet,
                                                                      .busy = *kaydediyor,
                                                                      .disabled = base::kirp(f.ad).empty()})),
             bilesen(kkit::KFormSayfa,
                     kkit::KFormSayfaProps{.baslik = "Yeni grup",
                                           .aciklama = "Grubu oluştur, sonra POS yetkilerini ve yönetim paneli izinlerini "
                                                       "ver. Yeni grup hiçbir yetkiyle doğmaz.",
                                           .cocuk = std::move(govde)}));
}

}  // namespace
}  // namespace tabvela::screens::ayarlar

TABVELA_EKRAN("ayarlar/roller/yeni", tabvela::screens::ayarlar::RollerYeniEkrani);
