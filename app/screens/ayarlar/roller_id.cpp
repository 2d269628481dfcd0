// "/ayarlar/roller/[id]": one permission group: its settings (name, type,
// duty, POS keys, panel permissions), deletion, and its members.
#include "app/base/metin.h"
#include "app/data/yetki/katalog.h"
#include "app/data/yetki/roller.h"
#include "app/screens/ayarlar/kullanici_kancalari.h"
#include "app/screens/ayarlar/kullanici_metinleri.h"
#include "app/screens/ayarlar/kullanici_parcalari.h"
#include "app/screens/ayarlar/roller_parcalari.h"
#include "app/ui/ayrilma.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/eleman.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/durumlar.h"
#include "app/ui/kkit/form.h"
#include "app/ui/kkit/liste.h"
#include "app/ui/onay.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::screens::ayarlar {
namespace {

using namespace ui;
namespace yetki = data::yetki;

// The unsaved edits. An empty field means untouched and falls back to the saved group, so a draft
// holding only a new tip still shows the saved name and permissions. Assigning Taslak{} discards
// all edits at once.
struct Taslak {
  std::optional<std::string> ad, tip, gorev;
  std::optional<YetkiHaritasi> yetkiler, bo;
  bool operator==(const Taslak&) const = default;
};

// The keys as the editor compares them: the truth of every catalogue key.
bool yetkilerAyni(const YetkiHaritasi& a, const YetkiHaritasi& b) {
  // Only catalogue keys are compared, so a stored key that the catalogue does not know never
  // counts as a change.
  for (const auto& y : yetki::YETKILER)
    if (yetki::acikMi(a, y.anahtar) != yetki::acikMi(b, y.anahtar)) return false;
  return true;
}

// Parameters are taken by value because the coroutine is suspended at the dialog and at the
// deletion, long after the press handler's own variables are gone. A failed deletion leaves at the
// co_await, so the page change is not reached and the caller's title is shown.
Soz<> grubuSil(std::string grupId, std::string ad, bool tekGrup, Yonlendirici* nav) {
  // tekGrup only chooses the warning text; confirming goes on to the deletion in both cases.
  const std::string mesaj =
      tekGrup ? "\"" + ad + "\" tek kullanıcı grubun. Silersen personeli alacak başka grup kalmaz ve kimse POS'ta işlem "
                            "yapamaz. Önce yeni bir grup oluştur."
              : "\"" + ad + "\" grubu silinecek. Bu gruptaki personel yetkisiz kalır; önce onları başka bir gruba al.";
  auto soz1 = onayla("Grubu sil", mesaj, "Sil", OnaySecenekleri{.tehlike = true});
  if (!co_await soz1) co_return;
  auto soz2 = silKullaniciGrubu(grupId);
  co_await soz2;
  // Replaces the entry instead of pushing one, so going back does not lead to the page of the
  // deleted group.
  nav->replace("/ayarlar/roller");
}

// Moves one person into this group after a confirmation. Declining or a failed write leaves
// ekliyor true, so the candidate list stays open for another attempt.
Soz<> grubaAl(std::string isletme, std::string userId, std::string ad, std::string grupId, std::string grupAd,
              Durum<bool> ekliyor) {
  auto soz3 = onayla("Gruba al",
                       (ad.empty() ? std::string("Adsız personel") : ad) + " artık \"" + grupAd +
                           "\" grubunun yetkilerini devralacak. Bu kişiye özel istisnalar KORUNUR.",
                       "Al");
  if (!co_await soz3)
    co_return;
  auto soz4 = kullaniciGrupAta(isletme, userId, grupId);
  co_await soz4;
  ekliyor.set(false);
}

Node RolEkrani(Ctx& c) {
  const Yetkim y = useYetkim(c);
  const std::string id = useRota(c).param("id");
  const auto gruplar = useKullaniciGruplari(c, y.isletme);
  const auto personel = useStaff(c, y.isletme);
  auto taslak = c.useState(Taslak{});
  auto sekme = c.useState(std::string("ayarlar"));
  auto kaydediyor = c.useState(false);
  auto ekliyor = c.useState(false);
  auto bilgi = c.useState(std::string());
  auto& nav = useYonlendirici(c);
  auto& kaydedilmemis = ui::useKaydedilmemisIsareti(c);

  // The group list must have arrived as well, or a valid id would show "Grup bulunamadı" for as
  // long as it is loading.
  if (y.isletme.empty() || !y.hazir || !gruplar.yuklendi) return bilesen(kit::Yukleniyor);
  if (!y.yonetici()) return bilesen(kit::YetkiYok, kit::YetkiYokProps{.mesaj = "Yetki gruplarını düzenleme yetkiniz yok."});
  const auto* gp = grupBul(gruplar.data, id);
  if (!gp)
    return bilesen(kit::BosDurum, kit::BosDurumProps{.baslik = "Grup bulunamadı",
                                                     .alt = "Bu grup silinmiş olabilir. Listeye dönüp mevcut gruplardan birini aç."});
  // gp points into this render's list, while the handlers below run later. They capture this copy
  // instead.
  const yetki::KullaniciGrubu g = *gp;
  // A manager who is not the owner can open a group with manager power but not change it. This
  // flag hides saving and deleting and locks the fields.
  const bool saltOkunur = !y.sahip() && yetki::grupGuclu(g);

  std::vector<PersonelSatiri> uyeler;
  for (const auto& m : personel.data)
    if (m.grupId && *m.grupId == g.id) uyeler.push_back(m);

  // From here on the page works with effective values: the draft's where a field was edited, the
  // saved group's otherwise.
  const Taslak t = *taslak;
  const std::string ad = t.ad.value_or(g.ad), tip = t.tip.value_or(g.tip),
                    gorev = t.gorev.value_or(yetki::grupGorevi(g));
  const YetkiHaritasi yetkiler = t.yetkiler.value_or(g.yetkiler), bo = t.bo.value_or(g.boYetkiler);
  // Differences without meaning are left out: the name is trimmed first, so "Garson " equals
  // "Garson"; the duty counts only for a type that has one; and the panel permissions pass through
  // boIzinMutlak on both sides before they are compared.
  const bool degisti = std::string(base::kirp(ad)) != g.ad || tip != g.tip ||
                       (gorevliTip(tip) && gorev != yetki::grupGorevi(g)) || !yetkilerAyni(yetkiler, g.yetkiler) ||
                       yetki::boIzinMutlak(bo) != yetki::boIzinMutlak(g.boYetkiler);
  // Set from the comparison on each render that gets this far, so undoing an edit by hand clears
  // the mark just as saving does.
  kaydedilmemis.ayarla(degisti);
  // The edit is applied to the draft as it is at that moment and not to this render's copy, so two
  // quick edits to different fields both survive.
  const auto taslakDegis = [taslak](auto f) {
    taslak.guncelle([&](Taslak x) {
      f(x);
      return x;
    });
  };

  const auto tumGruplar = gruplar.data;
  // Checks the name, writes the whole group and clears the draft only on success. After a failure
  // the edits stay in the fields and can be saved again.
  auto kaydet = [=]() -> Soz<> {
    if (*kaydediyor) co_return;
    const std::string yeniAd(base::kirp(ad));
    if (yeniAd.empty()) {
      uyar("Kaydedilemedi", "Grup adı boş olamaz.");
      co_return;
    }
    // The group's own id goes along so that saving other changes under an unchanged name is not
    // taken for a duplicate.
    if (grupAdiVar(tumGruplar, yeniAd, g.id)) {
      uyar("Kaydedilemedi", "\"" + yeniAd + "\" adlı bir grup zaten var.");
      co_return;
    }
    kaydediyor.set(true);
    try {
      // Every field is sent, not just the edited ones, and ayarlar goes back as it was loaded
      // because this page does not edit it. posRol is left empty for a type without duties, so
      // switching to such a type does not carry the old duty along.
      auto soz5 = updateKullaniciGrubu(
          g.id, GrupDegisikligi{.ad = yeniAd, .tip = tip, .yetkiler = yetkiler, .boYetkiler = yetki::boIzinMutlak(bo),
                                .ayarlar = g.ayarlar,
                                .posRol = gorevliTip(tip) ? std::optional(gorev) : std::optional<std::string>()});
      co_await soz5;
      // With the draft empty the fields show the saved group again and degisti no longer depends
      // on old edits.
      taslak.set(Taslak{});
      bilgi.set("Kaydedildi. Bu gruptaki herkes yeni ayarları devraldı.");
    } catch (...) {
      // The catch leaves early, so the flag has to be released here as well as at the end;
      // otherwise the button would stay busy after a failure.
      kaydediyor.set(false);
      uyar("Kaydedilemedi", base::hataMetni(std::current_exception()));
      co_return;
    }
    kaydediyor.set(false);
  };

  // Leaving the settings tab with edits asks first, and agreeing drops the draft. From the members
  // tab the switch is immediate, as nothing there goes into the draft.
  auto sekmeSec = [sekme, taslak, degisti](const std::string& yeni) {
    if (yeni == *sekme) return;
    if (*sekme == "ayarlar" && degisti) {
      onayla("Kaydedilmemiş değişiklik",
             "Yetki değişiklikleri kaydedilmedi. Üyeler sekmesine geçersen bu değişiklikler kaybolur.", "Geç")
          .sonra([sekme, taslak, yeni](const Soz<bool>& s) {
            // A declined or failed question keeps both the tab and the edits.
            if (s.hataliMi() || !s.deger()) return;
            taslak.set(Taslak{});
            sekme.set(yeni);
          });
      return;
    }
    sekme.set(yeni);
  };

  Node govde = div(cls("grup-sayfasi"), attr("data-ekran", "grup"));
  if (*sekme == "ayarlar" && !saltOkunur)
    govde.cocukEkle(div(cls("ust-cubuk"), bilesen(kit::Buton, kit::ButonProps{.etiket = "Kaydet", .onPress = kaydet,
                                                                             .busy = *kaydediyor, .disabled = !degisti})));
  govde.cocukEkle(h1(g.ad));
  govde.cocukEkle(p(cls("grup-alt"), std::string(yetki::etiketi(yetki::GRUP_TIP_AD, g.tip)) + " · " +
                                         std::to_string(uyeler.size()) + " üye"));
  govde.cocukEkle(bilesen(kkit::KSekmeler,
                          kkit::KSekmelerProps{.sekmeler = {{"ayarlar", "Ayarlar"},
                                                            {"uyeler", "Üyeler (" + std::to_string(uyeler.size()) + ")"}},
                                               .secili = *sekme,
                                               .onSec = sekmeSec}));
  if (saltOkunur)
    govde.cocukEkle(p(cls("kutu salt-okunur"), "Bu grup yönetici gücünde (tüm POS ya da kullanıcı yönetimi). Yalnız işletme "
                                               "sahibi değiştirebilir."));
  if (!bilgi->empty()) govde.cocukEkle(p(cls("kutu kutu-yesil grup-bilgi"), *bilgi));

  if (*sekme == "ayarlar") {
    govde.cocukEkle(bilesen(GrupAlanlari, GrupAlanlariProps{
                                              .ad = ad, .tip = tip, .gorev = gorev, .sahip = y.sahip(), .kapali = saltOkunur,
                                              .onAd = [taslakDegis](const std::string& v) { taslakDegis([&](Taslak& x) { x.ad = v; }); },
                                              .onTip = [taslakDegis](const std::string& v) { taslakDegis([&](Taslak& x) { x.tip = v; }); },
                                              .onGorev = [taslakDegis](const std::string& v) { taslakDegis([&](Taslak& x) { x.gorev = v; }); }}));
    // The section follows the edited type, not the saved one, so it changes as soon as another
    // type is picked. "panel" has no such section, "salon" gets the key editor, and the other
    // types get a sentence explaining why there is nothing to choose.
    if (tip != "panel") {
      Node pos = parca();
      if (tip == "salon") {
        YetkiPaneliProps pp{.deger = [yetkiler](std::string_view k) { return yetki::acikMi(yetkiler, k); },
                            .katlanir = true,
                            .yonetimNotu = true};
        // A read-only group gets the same panel without a press handler, so its keys can be seen
        // but not switched.
        if (!saltOkunur)
          pp.onBas = [taslakDegis, yetkiler](std::string_view k) {
            // The draft takes the full map with one key flipped, not the single key: pressing a
            // closed key stores all current values plus that key as true.
            YetkiHaritasi yeni = yetkiler;
            yeni[std::string(k)] = !yetki::acikMi(yetkiler, k);
            taslakDegis([&](Taslak& x) { x.yetkiler = yeni; });
          };
        pos.cocukEkle(bilesen(YetkiPaneli, std::move(pp)));
      } else if (tip == "yonetici") {
        pos.cocukEkle(p("Yönetici tipindeki grup tüm POS yetkilerini taşır; tek tek seçilmez. Yönetim panelinde neleri "
                        "göreceği aşağıdaki izinlerden gelir."));
      } else {
        pos.cocukEkle(p(std::string(yetki::etiketi(yetki::GRUP_TIP_AD, tip)) +
                        " tipinde POS yetkisi yoktur. Yetkileri tek tek seçmek için tipi \"Salon personeli\" yap."));
      }
      govde.cocukEkle(bilesen(kkit::KFormBolum, kkit::KFormBolumProps{.etiket = "POS YETKİLERİ", .cocuk = std::move(pos)}));
    }
    Node panel = div(cls("panel-izinleri"));
    const bool sahip = y.sahip();
    for (const auto& b : yetki::BO_YETKILER) {
      const std::string k(b.anahtar);
      panel.cocukEkle(div(attr("data-bo", k),
                          bilesen(kkit::KOnaySatir,
                                  kkit::KOnaySatirProps{.deger = yetki::acikMi(bo, k),
                                                        .onDegis = [taslakDegis, bo, k, sahip](bool) {
                                                          // Only switching on is reserved for the owner. A
                                                          // manager pressing a closed "kullanici" gets the
                                                          // warning and the draft stays as it was, while an
                                                          // open one can still be switched off.
                                                          if (k == "kullanici" && !yetki::acikMi(bo, k) && !sahip) {
                                                            uyar("Yalnız işletme sahibi",
                                                                 "\"Kullanıcı yönetimi\" izni yönetici gücü verir; bunu yalnız "
                                                                 "işletme sahibi açabilir.");
                                                            return;
                                                          }
                                                          // The new state is worked out from the current
                                                          // permissions, not from the row's bool argument.
                                                          // boIzinDegis is used instead of a plain flip
                                                          // because keys can depend on each other, as the hint
                                                          // about "ayar" below tells the user.
                                                          const auto yeni = yetki::boIzinDegis(bo, k);
                                                          taslakDegis([&](Taslak& x) { x.bo = yeni; });
                                                        },
                                                        .etiket = std::string(b.etiket),
                                                        .aciklama = std::string(b.aciklama),
                                                        .kapali = saltOkunur})));
      // Shown only while "ayar" is closed, since otherwise ticking the row would open nothing
      // extra.
      if (k == "kullanici" && !yetki::acikMi(bo, "ayar"))
        panel.cocukEkle(small(cls("ipucu"), "İşaretlenince \"Ayarlar ve yapılandırma\" da açılır."));
    }
    panel.cocukEkle(p(cls("dipnot"), "Menü, ürünler ve ürünlerin muhasebe grupları bu listede yok — yönetim paneline giren "
                                     "herkes onları düzenleyebilir."));
    govde.cocukEkle(bilesen(kkit::KFormBolum, kkit::KFormBolumProps{.etiket = "YÖNETİM PANELİ İZİNLERİ", .cocuk = std::move(panel)}));
    if (!saltOkunur) {
      // Counts all groups of the business, so the stronger warning appears when this is the last
      // one.
      const bool tek = gruplar.data.size() == 1;
      const std::string gid = g.id, gad = g.ad;
      // Capturing nav itself by value would copy the router, as a copy capture of a reference
      // copies the object behind it. The pointer keeps the handler on the real one.
      Yonlendirici* n = &nav;
      govde.cocukEkle(section(cls("grubu-sil"), h2("GRUBU SİL"),
                              p("Üyesi olan grup silinemez; önce personeli başka bir gruba al."),
                              bilesen(kit::Buton, kit::ButonProps{.etiket = "Grubu sil",
                                                                  .onPress = [=] {
                                                                    eylemCalistir("Grup silinemedi", [=] { return grubuSil(gid, gad, tek, n); });
                                                                  },
                                                                  .tur = kit::ButonTur::tehlike})));
    }
    // The settings tab ends here; everything below belongs to the members tab.
    return govde;
  }

  // Members.
  std::vector<Node> liste;
  if (uyeler.empty())
    govde.cocukEkle(p(cls("bos"), "Bu grupta personel yok. Aşağıdan ekleyebilir ya da Kullanıcılar ekranından yeni kişi "
                                  "açabilirsin."));
  for (const auto& m : uyeler) {
    std::vector<Node> rozetler;
    if (!m.aktif) rozetler.push_back(span(cls("rozet"), "pasif"));
    // Permissions stored on the person mark an exception to what the group gives; moving someone
    // between groups keeps them, as the confirmation text says.
    if (!m.yetkiler.empty()) rozetler.push_back(span(cls("rozet"), "kişiye özel istisna var"));
    const std::string hedef = "/ayarlar/kullanici/" + m.userId;
    // The row is keyed by the staff record's id, while its address uses the user id; the two are
    // separate fields and not interchangeable.
    liste.push_back(bilesen(kkit::KSatir,
                            kkit::KSatirProps{.onPress = [&nav, hedef] { nav.push(hedef); },
                                              .pasif = !m.aktif,
                                              .cocuk = bilesen(kkit::KAdHucresi, kkit::KAdHucresiProps{
                                                                                     .ad = m.ad.empty() ? "Adsız personel" : m.ad,
                                                                                     .rozetler = std::move(rozetler)})})
                        .anahtar(m.id));
  }
  govde.cocukEkle(bilesen(AnahtarliListe, AnahtarliListeProps{"grup-uyeleri", std::move(liste)}));
  // The candidates are built only after the button was pressed; until then the tab ends with it.
  if (!*ekliyor) {
    govde.cocukEkle(bilesen(kit::Buton, kit::ButonProps{.etiket = "+ Üye ekle", .onPress = [ekliyor] { ekliyor.set(true); },
                                                        .tur = kit::ButonTur::ikincil}));
    return govde;
  }
  Node adaylar = div(cls("grup-adaylari"));
  int n = 0;
  const std::string isletme = y.isletme, gid = g.id, gad = g.ad;
  for (const auto& m : personel.data) {
    // Leaves out inactive people, owners and those already in this group. Someone in another group
    // is still offered, and taking them moves them here, because a person holds a single grupId.
    if (!m.aktif || sahipMi(m.rol) || (m.grupId && *m.grupId == g.id)) continue;
    ++n;
    // Copied for the click handler, which captures by value and runs after the loop variable is
    // gone.
    const std::string uid = m.userId, mad = m.ad;
    adaylar.cocukEkle(div(cls("grup-adayi"), attr("role", "button"), attr("data-aday", uid), onClick([=] {
                            eylemCalistir("Gruba alınamadı", [=] { return grubaAl(isletme, uid, mad, gid, gad, ekliyor); });
                          }),
                          m.ad.empty() ? std::string("Adsız personel") : m.ad));
  }
  // n counts the people who passed the filter, so this line also appears when the business has
  // staff but none of them can be added.
  if (n == 0) adaylar.cocukEkle(p("Başka gruptaki aktif personel yok."));
  govde.cocukEkle(std::move(adaylar));
  govde.cocukEkle(bilesen(kit::Buton, kit::ButonProps{.etiket = "Vazgeç", .onPress = [ekliyor] { ekliyor.set(false); },
                                                      .tur = kit::ButonTur::sessiz}));
  return govde;
}

}  // namespace
}  // namespace tabvela::screens::ayarlar

TABVELA_EKRAN("ayarlar/roller/[id]", tabvela::screens::ayarlar::RolEkrani);
