// "/ayarlar/kullanicilar": every person of the business with group and
// access; managers open a person, copy one, and close or open access.
#include "app/data/kanca/isletme.h"
#include "app/data/yetki/grup.h"
#include "app/screens/ayarlar/kullanici_kancalari.h"
#include "app/screens/ayarlar/kullanici_metinleri.h"
#include "app/screens/ayarlar/kullanici_parcalari.h"
#include "app/screens/cerceve/app_shell.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/eleman.h"
#include "app/ui/kit/alan.h"
#include "app/ui/kit/durumlar.h"
#include "app/ui/kit/rozet.h"
#include "app/ui/kkit/csv_indir.h"
#include "app/ui/kkit/liste.h"
#include "app/ui/kkit/sayfalama.h"
#include "app/ui/onay.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::screens::ayarlar {
namespace {

using namespace ui;

// Below this content width the e-mail, access and active columns are dropped: 759 is narrow, 760
// is not.
constexpr int DAR_GENISLIK = 760;

// The viewer may close or open this person's access.
bool degistirilebilir(const Yetkim& y, const KullaniciGorunumu& v) {
  // Nobody can shut themselves out, and an owner's access cannot be changed here even by another
  // owner.
  if (v.satir.userId == y.userId || sahipMi(v.satir.rol)) return false;
  // People that uyeGuclu marks are left to the owner; a manager may change the others.
  return y.sahip() || !uyeGuclu(v.satir.rol, v.grup);
}

// Closing asks first, opening does not. The arguments are taken by value because the coroutine
// waits at the dialog and the call while the menu handler that started it has already returned.
Soz<> erisimDegistir(std::string isletme, std::string userId, std::string ad, bool ac) {
  if (!ac) {
    auto soz1 = onayla(
        "Erişimi kapat",
        (ad.empty() ? std::string("Bu kişi") : ad) +
            " ne POS'a ne yönetim paneline girebilecek. Kayıt silinmez; istediğinde geri açabilirsin.",
        "Erişimi kapat", OnaySecenekleri{.tehlike = true});
    const bool evet = co_await soz1;
    // Declining ends the action normally, so the caller shows no failure message.
    if (!evet) co_return;
  }
  // A failure here is not caught; it leaves through the returned promise to eylemCalistir, which
  // shows it.
  auto soz2 = kullaniciAktifAyarla(isletme, userId, ac);
  co_await soz2;
}

Node KullanicilarEkrani(Ctx& c) {
  const Yetkim y = useYetkim(c);
  const auto liste = useKullanicilar(c, y.isletme);
  const auto gruplar = useKullaniciGruplari(c, y.isletme);
  auto filtre = c.useState(KullaniciFiltresi{});
  const int genislik = cerceve::useIcerikGenislik(c);
  auto& nav = useYonlendirici(c);
  // Built before the loading and permission checks because the paging hook below needs it, and
  // hooks have to run on each render, including those that return early.
  const auto gorunum = kullaniciGorunumleri(liste.data, gruplar.data, *filtre);
  auto sayfa = kkit::useKSayfalama(c, gorunum);

  if (y.isletme.empty() || !y.hazir) return bilesen(kit::Yukleniyor);
  const bool yonetici = y.yonetici();
  // Someone who is not a manager but holds the panel key `ayar` gets past this and sees the list
  // read-only: no row menu, no opening of a person and no add button.
  if (!yonetici && !y.bo.canBo("ayar"))
    return bilesen(kit::YetkiYok, kit::YetkiYokProps{.mesaj = "Kullanıcıları görme yetkiniz yok."});

  // Filter, search and sort changes all go through here. It edits a copy of the filter, stores it
  // and returns to the first page, since a shorter result may not reach the page being viewed.
  const auto degis = [filtre, sayfa](auto f) {
    KullaniciFiltresi k = *filtre;
    f(k);
    filtre.set(std::move(k));
    sayfa.setSayfa(0);
  };
  // A width of 0 does not count as narrow, so the full set of columns is drawn then.
  const bool dar = genislik > 0 && genislik < DAR_GENISLIK;
  // The cells below must follow the same order and widths. The titles double as sort keys: a
  // pressed heading is stored in `sira`, and kullaniciGorunumleri sorts by names such as "Ad" or
  // "Yetki grubu", so renaming a column here also means changing it there.
  std::vector<std::pair<std::string, double>> kolonlar{{"Ad", 2}};
  if (!dar) kolonlar.push_back({"E-posta", 2});
  kolonlar.push_back({"Yetki grubu", 1.5});
  if (!dar) kolonlar.insert(kolonlar.end(), {{"Erişim", 1.5}, {"Aktif", 0.7}});

  // "hepsi" and "grupsuz" are words the filter understands itself; the entries added after them
  // carry real group ids.
  std::vector<kkit::KSecenek> grupSecenekleri{{"hepsi", "Hepsi"}, {"grupsuz", "Grupsuz"}};
  for (const auto& g : gruplar.data) grupSecenekleri.push_back({g.id, g.ad});

  std::vector<Node> satirlar;
  Node bosSatir = bos();
  if (gorunum.empty()) {
    bosSatir = (bilesen(
        kkit::KBosSatir,
        kkit::KBosSatirProps{.metin = filtre->arama.empty() ? "Henüz kullanıcı yok — sağ üstten ekle ve bir yetki grubuna al."
                                                            : "Aramaya uyan kullanıcı yok."}));
  }
  // Rows are built for the current page alone, while the export further down takes the whole
  // filtered list.
  for (const auto& v : sayfa.dilim) {
    const auto& s = v.satir;
    std::vector<Node> rozetler;
    // On a narrow screen the "Aktif" column is missing, so this badge carries the status in words.
    if (!s.aktif) rozetler.push_back(bilesen(kit::Rozet, kit::RozetProps{.metin = "Pasif", .ton = kit::RozetTon::kirmizi}));
    Node hucreler = parca(bilesen(kkit::KAdHucresi, kkit::KAdHucresiProps{.ad = s.ad.empty() ? "(isimsiz)" : s.ad,
                                                                          .rozetler = std::move(rozetler),
                                                                          .link = yonetici}));
    if (!dar) hucreler.cocukEkle(bilesen(kkit::KHucre, kkit::KHucreProps{.metin = s.eposta.empty() ? "—" : s.eposta, .flex = 2}));
    // An active person with neither a group nor the owner's role can enter nothing, so the group
    // cell is marked. Inactive people are not marked, as their access is closed anyway.
    const bool grupsuzUyari = s.aktif && !v.grup && !sahipMi(s.rol);
    hucreler.cocukEkle(bilesen(kkit::KHucre, kkit::KHucreProps{.metin = v.grupEtiketi, .flex = 1.5,
                                                              .ton = grupsuzUyari ? "uyari" : ""}));
    if (!dar) {
      // The marking compares with the label's text, so "Yok" must stay the same here and in
      // erisimEtiketi.
      hucreler.cocukEkle(bilesen(kkit::KHucre, kkit::KHucreProps{.metin = v.erisimEtiketi, .flex = 1.5,
                                                                .ton = v.erisimEtiketi == "Yok" ? "uyari" : ""}));
      hucreler.cocukEkle(bilesen(kkit::KHucre, kkit::KHucreProps{.metin = s.aktif ? "Evet" : "Hayır", .flex = 0.7}));
    }
    if (yonetici) {
      // Copies for the menu handlers, which run after this render; `s` refers into the page slice
      // and must not be captured by reference.
      const std::string userId = s.userId, ad = s.ad, isletme = y.isletme;
      std::vector<kkit::KSatirMenuOgesi> menu{
          {"Yapılandır", [&nav, userId] { nav.push("/ayarlar/kullanici/" + userId); }},
          {"Kullanıcıyı kopyala", [&nav, userId] { nav.push("/ayarlar/kullanici/yeni?kopya=" + userId); }}};
      if (degistirilebilir(y, v)) {
        // The state being asked for, the opposite of the present one: for an active person it is
        // false, and the entry reads "Erişimi kapat".
        const bool ac = !s.aktif;
        menu.push_back({ac ? "Erişimi aç" : "Erişimi kapat",
                        [isletme, userId, ad, ac] {
                          // The values are copied again into the coroutine's own parameters, so
                          // they survive this lambda while the dialog is open.
                          eylemCalistir("Değiştirilemedi", [=] { return erisimDegistir(isletme, userId, ad, ac); });
                        },
                        !ac});
      }
      hucreler.cocukEkle(bilesen(kkit::KSatirMenu, kkit::KSatirMenuProps{.secenekler = std::move(menu)}));
    }
    // A different `ac` from the flag in the menu block: this one is the row's press handler, and
    // it stays empty for viewers who are not managers.
    ui::Islev<void()> ac;
    if (yonetici) ac = [&nav, id = s.userId] { nav.push("/ayarlar/kullanici/" + id); };
    // Keyed by user id and not by position, so a row stays tied to its person when sorting,
    // filtering or a refresh moves it.
    satirlar.push_back(
        bilesen(kkit::KSatir, kkit::KSatirProps{.onPress = ac, .pasif = !s.aktif, .cocuk = std::move(hucreler)})
            .anahtar(s.userId));
  }

  // The search box and the three filters show values straight from `filtre` and write through
  // `degis`, so the list, the controls and the page number stay in step.
  Node kartUst = div(
      cls("kullanici-araclar"),
      bilesen(kit::Input, kit::InputProps{.deger = filtre->arama,
                                          .onDegisim = [degis](const std::string& m) { degis([&](auto& k) { k.arama = m; }); },
                                          .placeholder = "Ada, e-postaya veya gruba göre ara"}),
      bilesen(kkit::KFiltreCubugu,
              kkit::KFiltreCubuguProps{
                  .filtreler = {{.etiket = "Durum",
                                 .secenekler = {{"hepsi", "Hepsi"}, {"aktif", "Aktif"}, {"pasif", "Pasif"}},
                                 .secili = filtre->durum,
                                 .onSec = [degis](const std::string& v) { degis([&](auto& k) { k.durum = v; }); },
                                 .varsayilan = "hepsi"},
                                {.etiket = "Erişim",
                                 .secenekler = {{"hepsi", "Hepsi"},
                                                {"pos", "POS'a girenler"},
                                                {"panel", "Yönetim paneline girenler"},
                                                {"ikisi", "İkisi de olanlar"}},
                                 .secili = filtre->erisim,
                                 .onSec = [degis](const std::string& v) { degis([&](auto& k) { k.erisim = v; }); },
                                 .varsayilan = "hepsi"},
                                {.etiket = "Grup",
                                 .secenekler = grupSecenekleri,
                                 .secili = filtre->grup,
                                 .onSec = [degis](const std::string& v) { degis([&](auto& k) { k.grup = v; }); },
                                 .varsayilan = "hepsi"}},
                  .onSifirla = [degis] {
                    // Resets the three choices of the filter bar; the search text and the sort
                    // order are kept.
                    degis([](auto& k) {
                      k.durum = "hepsi";
                      k.erisim = "hepsi";
                      k.grup = "hepsi";
                    });
                  }}));

  // The handler keeps its own copy of the list as filtered and sorted in this render. With a
  // filter leaving 40 people over several pages, the export has all 40 in the shown order.
  const auto csvListe = gorunum;
  Node araclar = button(type("button"), cls("dugme dugme-ikincil kullanici-csv"),
                        onClick([csvListe] { csvIndir("kullanicilar", kullaniciCsv(csvListe)); }), "CSV dışa aktar");

  ui::Islev<void()> ekle;
  // Follows the same condition as the button's label below, so a viewer who is not a manager gets
  // neither text nor action.
  if (yonetici) ekle = [&nav] { nav.push("/ayarlar/kullanici/yeni"); };
  return bilesen(
      kkit::KListeSayfa,
      kkit::KListeSayfaProps{
          .baslik = "Kullanıcılar",
          .altBaslik = "Her kişi bir yetki grubuna aittir; POS'ta ve yönetim panelinde ne yapabileceği oradan gelir.",
          .eylemEtiketi = yonetici ? "Kullanıcı ekle" : "",
          .onEylem = ekle,
          .araclar = std::move(araclar),
          .kartUst = std::move(kartUst),
          .cocuk = parca(bilesen(kkit::KTabloBaslik,
                                 kkit::KTabloBaslikProps{.kolonlar = kolonlar,
                                                         .sira = filtre->sira,
                                                         .artan = filtre->artan,
                                                         .onSirala =
                                                             [degis, filtre](const std::string& k) {
                                                               // Pressing the current column flips its direction
                                                               // and pressing another starts ascending. From "Ad"
                                                               // ascending, "Ad" gives descending, while "E-posta"
                                                               // gives "E-posta" ascending. It is worked out before
                                                               // `degis`, while `filtre` still holds the old
                                                               // column.
                                                               const bool artan = filtre->sira == k ? !filtre->artan : true;
                                                               degis([&](auto& f) {
                                                                 f.sira = k;
                                                                 f.artan = artan;
                                                               });
                                                             },
                                                         .menuKolonu = yonetici}),
                         std::move(bosSatir),
                         bilesen(AnahtarliListe, AnahtarliListeProps{"kullanici-satirlari", std::move(satirlar)}),
                         bilesen(kkit::KSayfalama, kkit::KSayfalamaProps{.toplam = sayfa.toplam,
                                                                         .sayfa = sayfa.sayfa,
                                                                         .onSayfa = sayfa.setSayfa}))});
}

}  // namespace
}  // namespace tabvela::screens::ayarlar

TABVELA_EKRAN("ayarlar/kullanicilar", tabvela::screens::ayarlar::KullanicilarEkrani);
