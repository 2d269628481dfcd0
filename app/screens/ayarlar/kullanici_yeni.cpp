// "/ayarlar/kullanici/yeni": a new person with e-mail, temporary password
// and group; the password is shown once, right after the save.
#include "app/base/metin.h"
#include "app/screens/ayarlar/kullanici_kancalari.h"
#include "app/screens/ayarlar/kullanici_metinleri.h"
#include "app/screens/ayarlar/kullanici_parcalari.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/eleman.h"
#include "app/ui/kit/alan.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/durumlar.h"
#include "app/ui/kkit/form.h"
#include "app/ui/kkit/liste.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::screens::ayarlar {
namespace {

using namespace ui;

// Holds the text as typed; trimming happens at the checks and on saving. `denendi` becomes true
// with the first save attempt and lets the field errors show.
struct Form {
  std::string ad, eposta, sifre, grupId;
  bool denendi = false;
  bool operator==(const Form&) const = default;
};
// On success this carries the e-mail and password to hand over; on failure `metin` is the error
// and the other two are empty. It lives in the page's state, so leaving the page drops the
// password.
struct Sonuc {
  bool basarili = false;
  std::string metin, eposta, sifre;
  bool operator==(const Sonuc&) const = default;
};

Node KullaniciYeniEkrani(Ctx& c) {
  const Yetkim y = useYetkim(c);
  const std::string kopya = useRota(c).param("kopya");
  // When nobody is being copied the list is asked for with an empty business, and the loading
  // check further down does not wait for it.
  const auto liste = useKullanicilar(c, kopya.empty() ? std::string() : y.isletme);
  const auto gruplar = useKullaniciGruplari(c, y.isletme);
  auto form = c.useState(Form{});
  auto sonuc = c.useState(std::optional<Sonuc>{});
  auto kaydediyor = c.useState(false);
  auto kopyaUygulandi = c.useState(false);

  // The copied person's group is preselected once the list is there.
  const std::optional<std::string> kopyaGrubu = [&]() -> std::optional<std::string> {
    // No value comes back both when the person is not found and when they have no group; either
    // way the selection stays empty.
    for (const auto& s : liste.data)
      if (s.userId == kopya) return s.grupId;
    return std::nullopt;
  }();
  c.useEffect(
      [form, kopyaUygulandi, kopyaGrubu, yuklendi = liste.yuklendi] {
        // Runs to the end once. Without the flag, a later refresh that brought a different group
        // for the copied person would overwrite what the user has since picked. It is set even
        // when there is no group to copy.
        if (*kopyaUygulandi || !yuklendi) return;
        kopyaUygulandi.set(true);
        if (kopyaGrubu) form.guncelle([&](Form f) {
          f.grupId = *kopyaGrubu;
          return f;
        });
      },
      liste.yuklendi, kopyaGrubu.value_or(""));

  // The wait comes before the permission check, so a manager whose rights are still loading does
  // not see the refusal. These returns stand after all the hooks, which have to run in the same
  // order on each render.
  if (y.isletme.empty() || !y.hazir || (!kopya.empty() && !liste.yuklendi)) return bilesen(kit::Yukleniyor);
  if (!y.yonetici()) return bilesen(kit::YetkiYok, kit::YetkiYokProps{.mesaj = "Kullanıcı ekleme yetkiniz yok."});

  // A group that grupGuclu marks is offered to the owner alone. If a manager copies someone from
  // such a group, its id is not found here, `secili` is null and the group error asks for another
  // choice.
  std::vector<data::yetki::KullaniciGrubu> secilebilir;
  for (const auto& g : gruplar.data)
    if (y.sahip() || !data::yetki::grupGuclu(g)) secilebilir.push_back(g);
  // Points into this render's `secilebilir`, so it must not be kept in a handler; the save looks
  // the group up again in its own copy.
  const auto* secili = grupBul(secilebilir, form->grupId.empty() ? std::nullopt : std::optional(form->grupId));

  const Form& f = *form;
  // The four errors are worked out on each render but pass through `hata` below before they are
  // shown.
  const std::string adHata = base::kirp(f.ad).empty() ? "Ad gerekli." : "";
  const std::string epostaHata = base::kirp(f.eposta).empty() ? "E-posta gerekli." : "";
  const std::string sifreHata = f.sifre.size() < 6 ? "En az 6 karakter." : "";
  const std::string grupHata = !secili ? "Grup seç — grubu olmayan kişi hiçbir şey yapamaz." : "";

  // Makes the change handler for whichever field the member pointer names. It edits the current
  // form through `guncelle`, so the other fields keep their latest values.
  const auto alanDegis = [form](std::string Form::*alan) {
    return [form, alan](const std::string& v) {
      form.guncelle([&](Form x) {
        x.*alan = v;
        return x;
      });
    };
  };
  const std::string isletme = y.isletme;
  auto kaydet = [form, sonuc, kaydediyor, isletme, secilebilir]() -> Soz<> {
    // A second press while a save is running does nothing, so the person is not added twice.
    if (*kaydediyor) co_return;
    Form x = *form;
    x.denendi = true;
    // Stored before the checks, so that a refused save still reveals the field errors.
    form.set(x);
    const auto* g = grupBul(secilebilir, x.grupId.empty() ? std::nullopt : std::optional(x.grupId));
    // Repeats the rendered checks, because field errors do not disable the button. For example, a
    // five-byte password stops here and nothing is sent.
    if (base::kirp(x.ad).empty() || base::kirp(x.eposta).empty() || x.sifre.size() < 6 || !g) co_return;
    // Copied before the wait, so the success text has its own group to read afterwards.
    const data::yetki::KullaniciGrubu grup = *g;
    kaydediyor.set(true);
    // Name and e-mail are sent trimmed; the password goes as typed, since blanks may belong to it.
    const std::string ad(base::kirp(x.ad)), eposta(base::kirp(x.eposta));
    try {
      auto soz1 = kullaniciEkle(isletme, YeniKullanici{eposta, x.sifre, ad, x.grupId});
      co_await soz1;
      // The result takes its copy of the password before the form is cleared. The fresh form also
      // resets `denendi`, so the emptied fields show no errors. After a failure the form is left
      // filled for another try.
      sonuc.set(Sonuc{true, eklendiMetni(ad, &grup), eposta, x.sifre});
      form.set(Form{});
    } catch (...) {
      sonuc.set(Sonuc{false, hataMesaji(std::current_exception()), "", ""});
    }
    // Reached after success and failure alike because the catch lets nothing through; otherwise
    // the button would stay busy and later presses would be ignored.
    kaydediyor.set(false);
  };

  std::vector<kkit::KSecenek> secenekler;
  for (const auto& g : secilebilir) secenekler.push_back({g.id, g.ad});
  // With nothing to choose from, a hint on where to create a group takes the place of the select.
  Node grupAlani = secilebilir.empty()
                       ? p(cls("uyari"), "Henüz yetki grubu yok. Önce Kullanıcılar ve Yetkiler ▸ Yetki grupları ekranından bir grup oluştur.")
                       : bilesen(kkit::KSecim, kkit::KSecimProps{.deger = f.grupId,
                                                                .secenekler = secenekler,
                                                                .onSec = alanDegis(&Form::grupId),
                                                                .etiket = "Yetki grubu"});
  const auto hata = [&](const std::string& m) { return f.denendi ? m : std::string(); };

  Node sonucKutusu = bos();
  if (*sonuc) {
    const Sonuc& s = **sonuc;
    // The e-mail and password lines are made selectable so they can be copied; a failure shows its
    // message alone.
    sonucKutusu = s.basarili ? div(cls("kutu kutu-yesil kullanici-eklendi"), p(s.metin),
                                   p(attr("style", "user-select:text"), "E-posta: " + s.eposta),
                                   p(attr("style", "user-select:text"), "Geçici şifre: " + s.sifre))
                             : div(cls("kutu kutu-kirmizi kullanici-hata"), p(s.metin));
  }
  return div(
      cls("kullanici-yeni"), attr("data-ekran", "kullanici-yeni"),
      div(cls("ust-cubuk"), bilesen(kit::Buton, kit::ButonProps{.etiket = "Kaydet", .onPress = kaydet, .busy = *kaydediyor})),
      bilesen(kkit::KFormSayfa,
              kkit::KFormSayfaProps{
                  .baslik = "Yeni kullanıcı",
                  .aciklama = "Kişiyi tanımla ve bir yetki grubuna al. E-posta ve geçici şifreyi kendisine elden ver; POS'ta "
                              "da yönetim panelinde de aynı bilgiyle girer.",
                  .cocuk = parca(
                      std::move(sonucKutusu),
                      bilesen(kkit::KAlan, kkit::KAlanProps{.etiket = "Ad soyad", .hata = hata(adHata),
                                                            .cocuk = bilesen(kit::Input, kit::InputProps{.deger = f.ad, .onDegisim = alanDegis(&Form::ad), .ad = "ad"})}),
                      bilesen(kkit::KAlan, kkit::KAlanProps{.etiket = "E-posta", .hata = hata(epostaHata),
                                                            .cocuk = bilesen(kit::Input, kit::InputProps{.deger = f.eposta, .onDegisim = alanDegis(&Form::eposta), .tip = "email", .ad = "email"})}),
                      bilesen(kkit::KAlan, kkit::KAlanProps{.etiket = "Geçici şifre", .hata = hata(sifreHata),
                                                            .cocuk = bilesen(kit::Input, kit::InputProps{.deger = f.sifre, .onDegisim = alanDegis(&Form::sifre), .ad = "sifre"})}),
                      bilesen(kkit::KAlan, kkit::KAlanProps{.etiket = "Yetki grubu", .hata = hata(grupHata), .cocuk = std::move(grupAlani)}),
                      secili ? bilesen(GrupOzetKutusu, GrupOzetKutusuProps{*secili}) : bos())}));
}

}  // namespace
}  // namespace tabvela::screens::ayarlar

TABVELA_EKRAN("ayarlar/kullanici/yeni", tabvela::screens::ayarlar::KullaniciYeniEkrani);
