// "/ayarlar/kullanici/[id]": one person by user id: name, group, personal
// exceptions and discount limit, login details and access.
#include "app/base/metin.h"
#include "app/data/yetki/etkin.h"
#include "app/screens/ayarlar/kullanici_kancalari.h"
#include "app/screens/ayarlar/kullanici_metinleri.h"
#include "app/screens/ayarlar/kullanici_parcalari.h"
#include "app/ui/ayrilma.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/eleman.h"
#include "app/ui/kit/alan.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/durumlar.h"
#include "app/ui/kit/kart.h"
#include "app/ui/kkit/form.h"
#include "app/ui/kkit/liste.h"
#include "app/ui/onay.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::screens::ayarlar {
namespace {

using namespace ui;
namespace yetki = data::yetki;

// Builds the page for one person out of two kinds of change. Name, group, exceptions and discount
// limit collect in a draft that is compared with the saved row on each render; the result enables
// the save button, sets the unsaved mark and decides which writes are sent. Login details and
// access skip the draft: their own coroutines act at once, after a confirmation except when access
// is being opened, and report through the page's shared message. Who is looking at whom decides
// whether anything is editable, and that decision is made from saved data, not from the draft.
struct Taslak {
  // Unset means untouched and shows the saved value. A set but empty string is a real edit, such
  // as a cleared name box or a removed limit.
  std::optional<std::string> ad, grupId, limit;
  // Holds the whole exception map, not a difference from the saved one: the first press stores a
  // full map with that change made.
  std::optional<YetkiHaritasi> istisna;
  bool operator==(const Taslak&) const = default;
};

// The default value is the closed, blank form, so assigning a fresh Kimlik both closes the form
// and wipes the typed password from state.
struct Kimlik {
  bool acik = false;
  std::string eposta, sifre;
  bool operator==(const Kimlik&) const = default;
};

// No limit gives "" and a limit of 0 gives "0", so the two stay distinct. The result is also what
// the draft is compared with, so saved and typed limits must have the same form.
std::string limitMetni(const std::optional<int64_t>& l) { return l ? std::to_string(*l) : std::string(); }

// Takes its strings by value because the coroutine is suspended while the dialog is open, and
// references could outlive the caller's data. An empty e-mail or password means "leave as it is".
// Errors are not caught here; they pass to whoever awaits the result.
Soz<> kimlikDegistir(std::string isletme, std::string userId, std::string ad, std::string eposta, std::string sifre,
                     Durum<Kimlik> kimlik, Durum<std::string> bilgi) {
  // Empty is let through because it means no password change: "" goes on, "abc" stops here,
  // "abc123" goes on.
  if (!sifre.empty() && sifre.size() < 6) {
    uyar("Giriş bilgisini değiştir", "Şifre en az 6 karakter olmalı.");
    co_return;
  }
  // Built once and used in both the question and the final message, so the two name the same
  // thing.
  const std::string ne = kimlikNeMetni(!eposta.empty(), !sifre.empty());
  auto soz1 = onayla(
      "Giriş bilgisini değiştir",
      (ad.empty() ? std::string("Bu kişi") : ad) + " için " + ne +
          " değiştirilecek. Yeni bilgiyi kendisine iletmen gerekir — aksi hâlde giremez.",
      "Değiştir", OnaySecenekleri{.tehlike = false});
  const bool evet = co_await soz1;
  if (!evet) co_return;
  auto soz2 = personelKimlikGuncelle(isletme, userId, eposta, sifre);
  co_await soz2;
  // Runs only if the update did not throw; after an error the form stays open with its values.
  kimlik.set(Kimlik{});
  bilgi.set("Güncellendi. Yeni " + ne + " bilgisini kendisine ver — bu şifre bir daha gösterilmez.");
}

// Here ac is the wanted state, not the present one. Only closing access asks first; opening it
// goes straight to the write.
Soz<> erisimDegistir(std::string isletme, std::string userId, std::string ad, bool ac, Durum<bool> calisiyor,
                     Durum<std::string> bilgi) {
  if (!ac) {
    auto soz3 = onayla(
        "Erişimi kapat",
        (ad.empty() ? std::string("Bu kişi") : ad) +
            " artık ne POS'a ne yönetim paneline girebilecek. Geçmiş kayıtlarında adı durur; tekrar işe alırsan buradan açarsın.",
        "Erişimi kapat", OnaySecenekleri{.tehlike = true});
    const bool evet = co_await soz3;
    if (!evet) co_return;
  }
  // Set after the question, so the page does not claim to be applying something that may yet be
  // declined.
  calisiyor.set(true);
  try {
    auto soz4 = kullaniciAktifAyarla(isletme, userId, ac);
    co_await soz4;
  } catch (...) {
    // Must be reset before the error travels on. The page shows a waiting text instead of the
    // button while this is true, so a flag left set would take the button away.
    calisiyor.set(false);
    throw;
  }
  calisiyor.set(false);
  bilgi.set(ac ? "Erişim açıldı — eski yetkileri olduğu gibi geri geldi." : "Erişim kapatıldı.");
}

Node KullaniciEkrani(Ctx& c) {
  const Yetkim y = useYetkim(c);
  const std::string id = useRota(c).param("id");
  const auto liste = useKullanicilar(c, y.isletme);
  const auto gruplar = useKullaniciGruplari(c, y.isletme);
  auto taslak = c.useState(Taslak{});
  auto kimlik = c.useState(Kimlik{});
  auto bilgi = c.useState(std::string());
  auto kaydediyor = c.useState(false);
  auto calisiyor = c.useState(false);
  // Unset until the heading is pressed. Up to then the section opens by itself when there are
  // exceptions to show.
  auto istisnaAcik = c.useState(std::optional<bool>{});
  auto& nav = useYonlendirici(c);
  auto& kaydedilmemis = ui::useKaydedilmemisIsareti(c);

  if (y.isletme.empty() || !y.hazir || !liste.yuklendi) return bilesen(kit::Yukleniyor);
  // Tested before the person is looked up, so someone without the right gets the same answer
  // whether or not the id exists.
  if (!y.yonetici()) return bilesen(kit::YetkiYok, kit::YetkiYokProps{.mesaj = "Kullanıcıları düzenleme yetkiniz yok."});
  const KullaniciSatiri* sp = nullptr;
  for (const auto& s : liste.data)
    if (s.userId == id) sp = &s;
  if (!sp)
    return bilesen(kit::BosDurum, kit::BosDurumProps{.baslik = "Kullanıcı bulunamadı",
                                                     .alt = "Bu kişi bu işletmede kayıtlı değil. Listeye dönüp yeniden seç."});
  // A copy, so the values used below do not depend on the pointer into the list.
  const KullaniciSatiri s = *sp;
  const bool sahip = sahipMi(s.rol);
  // The saved group, as opposed to the one picked in the draft. Whether the person is powerful is
  // judged from this one, so choosing another group cannot change who may edit the page halfway
  // through.
  const auto* kayitliGrup = grupBul(gruplar.data, s.grupId);
  const bool kendi = s.userId == y.userId;
  const bool guclu = uyeGuclu(s.rol, kayitliGrup);
  std::string saltOkunur;
  // The first match wins, so owners opening their own page read the message about their own
  // account. A manager can edit ordinary staff, but a person whose saved role or group is powerful
  // is open to the owner only. An empty text means the page is editable.
  if (kendi) saltOkunur = "Kendi hesabın — bu ekrandan düzenlenemez.";
  else if (sahip) saltOkunur = "İşletme sahibi — her şeye erişir, bu ekrandan düzenlenemez.";
  else if (!y.sahip() && guclu) saltOkunur = "Yönetici hesabını yalnız işletme sahibi düzenleyebilir.";
  const bool duzenlenir = saltOkunur.empty();

  // A reference here, but the save handler's [=] copies the draft it refers to. Each render's
  // handler therefore saves the draft that render was drawn from.
  const Taslak& t = *taslak;
  // The draft wins over the saved row, here and for the exceptions and limit below. The summary,
  // the permission panel and the limit box thus preview the picked group before it is saved.
  const std::optional<std::string> grupId = t.grupId ? t.grupId : s.grupId;
  const auto* grup = grupBul(gruplar.data, grupId);
  const YetkiHaritasi istisna = t.istisna ? *t.istisna : s.yetkiler.value_or(YetkiHaritasi{});
  const std::string limit = t.limit ? *t.limit : limitMetni(s.iskontoLimit);
  // Choosing another group and then the saved one again counts as no change, although the draft
  // field is set.
  const bool grupDegisti = t.grupId && t.grupId != s.grupId;
  // With "Ali" saved, " Ali " and "" are both no change: outer blanks are ignored and a blank name
  // is never written.
  const bool adDegisti = t.ad && !base::kirp(*t.ad).empty() && std::string(base::kirp(*t.ad)) != s.ad;
  // Limits are compared as text. With 15 saved, "15" is no change, while a cleared box is one and
  // stands for no limit. The owner's exceptions are never written.
  const bool istisnaDegisti =
      !sahip && ((t.istisna && haritaDegisti(*t.istisna, s.yetkiler)) || (t.limit && *t.limit != limitMetni(s.iskontoLimit)));
  const bool degisti = grupDegisti || adDegisti || istisnaDegisti;
  // Set on each render that gets this far, so undoing an edit by hand or saving it clears the mark
  // as well.
  kaydedilmemis.ayarla(degisti);

  const std::string isletme = y.isletme, userId = s.userId, uyeId = s.id, rol = s.rol.value_or("garson");
  // Sends up to three separate writes, one after another, each only if its part changed. They are
  // not undone together: if the name write fails, a group already assigned stays assigned and the
  // exceptions are not sent. The draft is kept in that case.
  auto kaydet = [=]() -> Soz<> {
    if (*kaydediyor) co_return;
    kaydediyor.set(true);
    try {
      if (grupDegisti) {
        // The draft group is certain to be set here, because grupDegisti requires it; the same
        // holds for the name below.
        auto s1 = kullaniciGrupAta(isletme, userId, *t.grupId);
        co_await s1;
      }
      if (adDegisti) {
        auto s2 = kullaniciAdAyarla(isletme, userId, std::string(base::kirp(*t.ad)));
        co_await s2;
      }
      if (istisnaDegisti) {
        // The exceptions and the limit travel in one call, so both are sent even if only one
        // changed. The untouched one carries its saved value, because istisna and limit fall back
        // to the row.
        auto s3 = updateMember(uyeId, UyeDegisikligi{rol, istisna, limitCoz(limit), std::nullopt});
        co_await s3;
      }
      // Dropped only after the last write, so an error on the way keeps all the edits on screen.
      taslak.set(Taslak{});
      bilgi.set("Kaydedildi.");
    } catch (...) {
      // This path leaves through co_return and never reaches the reset at the end, so it needs its
      // own. Without it the button would stay busy.
      kaydediyor.set(false);
      uyar("Kaydedilemedi", base::hataMetni(std::current_exception()));
      co_return;
    }
    kaydediyor.set(false);
  };

  Node govde = div(cls("kullanici-sayfasi"), attr("data-ekran", "kullanici"));
  if (duzenlenir)
    govde.cocukEkle(div(cls("ust-cubuk"), bilesen(kit::Buton, kit::ButonProps{.etiket = "Kaydet", .onPress = kaydet,
                                                                             .busy = *kaydediyor, .disabled = !degisti})));
  govde.cocukEkle(h1(s.ad.empty() ? "(isimsiz)" : s.ad));
  govde.cocukEkle(p(cls("kullanici-alt"), (s.eposta.empty() ? std::string("e-posta yok") : s.eposta) + " · " +
                                              grupEtiketi(s.rol, kayitliGrup)));
  if (!duzenlenir) govde.cocukEkle(p(cls("kutu salt-okunur"), saltOkunur));
  if (!s.aktif)
    govde.cocukEkle(div(cls("kutu kutu-kirmizi"), strong("Erişimi kapalı"),
                        p("Bu kişi ne POS'a ne yönetim paneline girebilir. En alttaki \"Erişimi aç\" ile geri alabilirsin.")));
  if (!bilgi->empty()) govde.cocukEkle(p(cls("kutu kutu-yesil kullanici-bilgi"), *bilgi));

  // Name.
  const auto taslakDegis = [taslak](auto f) {
    // Applies the change to the draft handed in by the state, not to the one seen at render, so a
    // change to one field keeps the others.
    taslak.guncelle([&](Taslak x) {
      f(x);
      return x;
    });
  };
  govde.cocukEkle(bilesen(
      kkit::KFormBolum,
      kkit::KFormBolumProps{.etiket = "İsim",
                            .cocuk = bilesen(kit::Input, kit::InputProps{.deger = t.ad ? *t.ad : s.ad,
                                                                         .onDegisim = [taslakDegis](const std::string& v) { taslakDegis([&](Taslak& x) { x.ad = v; }); },
                                                                         .ad = "isim",
                                                                         .pasif = !duzenlenir})}));

  // Group.
  if (!sahip) {
    std::vector<kkit::KSecenek> secenekler;
    // Powerful groups are offered to the owner only. The person's saved group is always kept in
    // the list, since without it the selector would have no entry for the present choice.
    for (const auto& g : gruplar.data)
      if (y.sahip() || !yetki::grupGuclu(g) || (s.grupId && g.id == *s.grupId)) secenekler.push_back({g.id, g.ad});
    Node grupGovde = parca(bilesen(kkit::KSecim, kkit::KSecimProps{.deger = grupId.value_or(""),
                                                                    .secenekler = secenekler,
                                                                    .onSec = [taslakDegis](const std::string& v) { taslakDegis([&](Taslak& x) { x.grupId = v; }); },
                                                                    .kapali = !duzenlenir,
                                                                    .etiket = "Yetki grubu"}));
    // Follows the picked group, so the summary and the link change with the selector before
    // saving.
    if (grup) {
      grupGovde.cocukEkle(bilesen(GrupOzetKutusu, GrupOzetKutusuProps{*grup}));
      const std::string hedef = "/ayarlar/roller/" + grup->id;
      grupGovde.cocukEkle(a(cls("kullanici-grup-link"), href(hedef), onClick([&nav, hedef, degisti]() -> Soz<> {
                              // Leaving the page loses the draft, so the question is asked only
                              // when something differs from the saved row. The flag is the one
                              // from the render that drew the link.
                              if (degisti) {
                                auto soz5 = onayla(
                                    "Kaydedilmemiş değişiklik",
                                    "Bu kişide kaydedilmemiş değişiklik var. Grup sayfasına geçersen kaybolur.", "Geç");
                                const bool gec = co_await soz5;
                                if (!gec) co_return;
                              }
                              nav.push(hedef);
                            }),
                            "Grubun yetkilerini düzenle ›"));
    } else {
      grupGovde.cocukEkle(p(cls("uyari"), "Grubu olmayan kişi hiçbir şey yapamaz — bir grup seç."));
    }
    govde.cocukEkle(bilesen(kkit::KFormBolum, kkit::KFormBolumProps{.etiket = "Yetki grubu", .cocuk = std::move(grupGovde)}));
  }

  // Personal exceptions: the owner, and people whose group enters the till.
  if (sahip || (grup && yetki::grupPosta(*grup))) {
    const std::optional<std::string> r = s.rol;
    const yetki::KullaniciGrubu* g = grup;
    // The panel's callbacks outlive this render, while grup points into the loaded list. Each
    // callback takes its own copy and passes a pointer to that copy, or null when there is no
    // group.
    std::optional<yetki::KullaniciGrubu> gk = g ? std::optional(*g) : std::nullopt;
    const int n = sahip ? 0 : istisnaSayisi(istisna, r, g);
    // With two exceptions and no press yet, the section is open. One press stores false, and from
    // then on the stored choice decides, whatever the count becomes.
    const bool acik = istisnaAcik->value_or(n > 0);
    const std::string ad = s.ad.empty() ? std::string("bu kişi") : s.ad;
    Node bolum = section(cls("kullanici-istisnalar"));
    bolum.cocukEkle(div(cls("katlanir-baslik"), attr("role", "button"), onClick([istisnaAcik, acik] { istisnaAcik.set(!acik); }),
                        strong(sahip ? std::string("Kişiye özel POS yetkileri")
                                     : "Kişiye özel istisnalar (" + std::to_string(n) + ")")));
    if (acik) {
      if (sahip) {
        bolum.cocukEkle(p("İşletme sahibi her yetkiye sahiptir."));
        // The owner's panel shows each permission as granted and gets no press handler, so it is
        // for reading only.
        bolum.cocukEkle(bilesen(YetkiPaneli, YetkiPaneliProps{.deger = [](std::string_view) { return true; }}));
      } else {
        bolum.cocukEkle(p("Yalnız " + ad +
                          " için grubundan farklı çalışan POS yetkileri — örneğin gruptaki herkes indirim yapamazken yalnız bu "
                          "kişinin yapabilmesi. Grubu değiştirmez."));
        // The panel is given functions, not a table. One gives the effective value with exceptions
        // applied; the other two compare the exception with what role and group alone would give.
        YetkiPaneliProps pp{
            .deger = [istisna, r, gk](std::string_view k) { return yetki::etkinYetki(r, istisna, k, gk ? &*gk : nullptr); },
            .not_ = [istisna, r, gk](std::string_view k) -> std::string {
              // An empty exception map yields the value the person would have without any personal
              // setting.
              const bool grupta = yetki::etkinYetki(r, {}, k, gk ? &*gk : nullptr);
              const auto it = istisna.find(k);
              // An exception equal to the group's value makes no difference and gets no note. If
              // the group denies "iskonto" and the exception allows it, the note reads "Grupta:
              // kapalı".
              if (it == istisna.end() || it->second == grupta) return {};
              return std::string("Grupta: ") + (grupta ? "açık" : "kapalı");
            },
            .ozel = [istisna, r, gk](std::string_view k) {
              const auto it = istisna.find(k);
              // The same test as for the note, so the mark and the note appear together.
              return it != istisna.end() && it->second != yetki::etkinYetki(r, {}, k, gk ? &*gk : nullptr);
            }};
        if (duzenlenir)
          pp.onBas = [taslakDegis, istisna, r, gk](std::string_view k) {
            // Starts from the map shown on the panel, which may still be the saved one, and puts
            // the full result in the draft. The saved row does not change until the save button is
            // pressed.
            const auto yeni = istisnaDegis(istisna, k, r, gk ? &*gk : nullptr);
            taslakDegis([&](Taslak& x) { x.istisna = yeni; });
          };
        bolum.cocukEkle(bilesen(YetkiPaneli, std::move(pp)));
        // Asked with the draft exceptions, so allowing the discount brings up the limit box at
        // once and denying it hides the box. A limit already typed stays in the draft meanwhile.
        if (yetki::etkinYetki(r, istisna, "iskonto", g))
          bolum.cocukEkle(bilesen(
              kkit::KAlan,
              kkit::KAlanProps{.etiket = "İndirim üst sınırı",
                               .cocuk = div(cls("limit-alani"),
                                            bilesen(kit::Input, kit::InputProps{
                                                                    .deger = limit,
                                                                    .onDegisim = [taslakDegis](const std::string& v) {
                                                                      // Keeps the first three digits and drops the rest,
                                                                      // so pasted text works too: "%15" becomes "15" and
                                                                      // "1a2b34" becomes "123".
                                                                      std::string rakam;
                                                                      for (char ch : v)
                                                                        if (ch >= '0' && ch <= '9' && rakam.size() < 3) rakam += ch;
                                                                      taslakDegis([&](Taslak& x) { x.limit = rakam; });
                                                                    },
                                                                    .placeholder = "limitsiz",
                                                                    .ad = "limit",
                                                                    .klavye = "numeric",
                                                                    .enUzun = 3,
                                                                    .pasif = !duzenlenir}),
                                            span("%"))}));
      }
    }
    govde.cocukEkle(std::move(bolum));
  }

  // Read-only pages, including one's own and the owner's, have neither the login form nor the
  // access button.
  if (duzenlenir) {
    // Login details.
    Node giris = section(cls("kullanici-giris"), h2("Giriş bilgisi"));
    if (!kimlik->acik) {
      giris.cocukEkle(bilesen(kit::Buton, kit::ButonProps{.etiket = "Giriş bilgisini değiştir…",
                                                          .onPress = [kimlik] { kimlik.set(Kimlik{.acik = true}); },
                                                          .tur = kit::ButonTur::ikincil}));
    } else {
      // Makes the change handler for one field, picked by a pointer to member, so both inputs
      // share the code and typing in one keeps the other.
      const auto kimlikDegis = [kimlik](std::string Kimlik::*alan) {
        return [kimlik, alan](const std::string& v) {
          kimlik.guncelle([&](Kimlik k) {
            k.*alan = v;
            return k;
          });
        };
      };
      const Kimlik k = *kimlik;
      const std::string ad = s.ad;
      giris.cocukEkle(bilesen(kkit::KAlan, kkit::KAlanProps{.etiket = "Yeni e-posta (giriş adresi)",
                                                            .cocuk = bilesen(kit::Input, kit::InputProps{.deger = k.eposta, .onDegisim = kimlikDegis(&Kimlik::eposta), .tip = "email", .ad = "yeni-eposta"})}));
      giris.cocukEkle(bilesen(kkit::KAlan, kkit::KAlanProps{.etiket = "Yeni geçici şifre (en az 6 karakter)",
                                                            .cocuk = bilesen(kit::Input, kit::InputProps{.deger = k.sifre, .onDegisim = kimlikDegis(&Kimlik::sifre), .ad = "yeni-sifre"})}));
      giris.cocukEkle(p(cls("ipucu"), "Yalnız düzeltmen gerekeni doldur; boş bıraktığın alan değişmez. Yeni bilgiyi kendisine elden vermen gerekir."));
      giris.cocukEkle(bilesen(kit::Buton, kit::ButonProps{
                                              .etiket = "Değiştir",
                                              .onPress = [=] {
                                                eylemCalistir("Giriş bilgisini değiştir", [=] {
                                                  // The e-mail is trimmed but the password goes as
                                                  // typed, blanks included. The button's disabled test
                                                  // follows the same rule, so a password alone or an
                                                  // e-mail alone is enough.
                                                  return kimlikDegistir(isletme, userId, ad, std::string(base::kirp(k.eposta)), k.sifre, kimlik, bilgi);
                                                });
                                              },
                                              .disabled = base::kirp(k.eposta).empty() && k.sifre.empty()}));
    }
    govde.cocukEkle(std::move(giris));

    // Access.
    const bool aktif = s.aktif;
    const std::string ad = s.ad;
    // While a change is running the button is replaced by text, so it cannot be pressed a second
    // time.
    govde.cocukEkle(section(
        cls("kullanici-durumu"), h2("Kullanıcı durumu"),
        p(aktif ? "İşten ayrıldıysa erişimini kapat — POS ve yönetim paneli birlikte kapanır. Hesabı silinmez: geçmiş kayıtlarında adı durur."
                : "Erişimi kapalı. Tekrar işe aldıysan aç — eski yetkileri olduğu gibi geri gelir."),
        *calisiyor ? p("Uygulanıyor…")
                   : bilesen(kit::Buton, kit::ButonProps{.etiket = aktif ? "Erişimi kapat" : "Erişimi aç",
                                                         .onPress = [=] {
                                                           eylemCalistir("Kullanıcı durumu", [=] {
                                                             // Passes the opposite of the present state as the
                                                             // wanted one: an active person is closed, a closed
                                                             // one opened.
                                                             return erisimDegistir(isletme, userId, ad, !aktif, calisiyor, bilgi);
                                                           });
                                                         },
                                                         .tur = aktif ? kit::ButonTur::tehlike : kit::ButonTur::birincil})));
  }
  return govde;
}

}  // namespace
}  // namespace tabvela::screens::ayarlar

// The bracketed part of the route is the parameter the page reads as "id".
TABVELA_EKRAN("ayarlar/kullanici/[id]", tabvela::screens::ayarlar::KullaniciEkrani);
