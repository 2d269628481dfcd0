// "/ayarlar/vergi": the business's licence class, with the corrections the
// general class calls for, the tax profiles with their dated changes and
// the VAT rates table.
#include <set>

#include "app/base/hata_kuyusu.h"
#include "app/base/metin.h"
#include "app/data/kanca/isletme.h"
#include "app/data/katalog/muhasebe_kurallari.h"
#include "app/data/katalog/okumalar.h"
#include "app/data/katalog/vergi_takvimi.h"
#include "app/data/katalog/vergi_yazmalari.h"
#include "app/data/yapilandirma/okumalar.h"
#include "app/data/yapilandirma/isletme_ayar.h"
#include "app/screens/ayarlar/kullanici_kancalari.h"
#include "app/screens/katalog/editor_parcalari.h"
#include "app/screens/muhasebe/vergi_orani_sheet.h"
#include "app/screens/muhasebe/vergi_profili_sheet.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/eleman.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/durumlar.h"
#include "app/ui/kit/geri_al.h"
#include "app/ui/kit/stil.h"
#include "app/ui/kkit/liste.h"
#include "app/ui/istek_kimligi.h"
#include "app/ui/onay.h"
#include "app/ui/tema/tema.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::screens::muhasebe {
namespace {

using namespace ui;
namespace dk = data::katalog;
using katalog::Ipucu;
using katalog::metinOr;

// One licence class as the card shows it. deger is the value written to the business setting and
// compared with it; baslik, ornekler and etki fill the option button, baslik and etki return in
// the confirmation, and ozet is the one-line form shown once a class is settled.
struct RuhsatSinifi {
  const char* deger;
  const char* baslik;
  const char* ornekler;
  const char* etki;
  const char* ozet;
};
// The "genel" literal is also tested by VergiEkrani to decide whether the correction cards appear,
// so the two must change together. A stored value that matches no row leaves the picker open,
// because no summary can be found for it.
constexpr RuhsatSinifi RUHSATLAR[] = {
    {"indirimli", "Lokanta · kafeterya · pastane",
     "Ayrıca kahvehane, kıraathane, çay bahçesi, içkili lokanta, kebapçı ve benzerleri.",
     "Yeme-içme hizmeti %10. Alkollü içecekler yine %20 — onu ürün/grup profiliyle verirsin.",
     "Lokanta · kafeterya · pastane — hizmet %10, alkol %20"},
    {"genel", "Bar · gazino · pavyon · diskotek", "Ayrıca dans salonu, taverna, birahane, kokteyl salonu ve benzerleri.",
     "YEMEK DAHİL her şey %20. Bu ruhsatta yiyeceğe %10 uygulanamaz.", "Bar · gazino · pavyon · diskotek — yemek dahil %20"},
};

// Everything the screen remembers between renders. Handlers change it through durumla and the next
// render reads it back, so nothing below keeps state of its own.
struct Durum {
  // "profil" shows the profile list; any other value falls through to the rates table. The strings
  // must match the tab ids given to KSekmeler.
  std::string sekme = "profil";
  std::optional<std::optional<std::string>> profil;  // the profile sheet: none inside for a new profile
  // Three states, as for profil: outer empty means the sheet is closed, outer set with an empty
  // inside means a new rate, and an id inside means that rate is being edited.
  std::optional<std::optional<std::string>> oran;
  // Reopens the picker although a class is already known. Without a known class the picker shows
  // whatever this flag says.
  bool ruhsatSec = false;
  std::optional<std::string> bekleyenRuhsat;  // chosen, not yet back from sync
  bool operator==(const Durum&) const = default;
};

// Joins at most enCok names and counts the rest: five names with enCok 3 give "A · B · C +2",
// three names give no suffix. An empty list gives an empty string, so the profile list tests for
// that first and prints its own text.
std::string adListesi(const std::vector<std::string>& adlar, size_t enCok) {
  std::string o;
  for (size_t i = 0; i < adlar.size() && i < enCok; ++i) o += (i ? " · " : "") + adlar[i];
  if (adlar.size() > enCok) o += " +" + std::to_string(adlar.size() - enCok);
  return o;
}

Node Kart(const tema::Renkler& r, const char* sinif, Node icerik) {
  return div(cls(sinif),
             style(kit::Stil().ek("border", kit::kenarlik(r.kenar)).ek("border-radius", 12).ek("padding", 14).ek("background", r.yuzey)
                       .ek("display", "flex").ek("flex-direction", "column").ek("gap", 8).ek("min-width", "0")),
             std::move(icerik));
}

// Binds the groups, one by one, to the "Bar Ruhsatı %20" profile (made when missing).
Soz<> gruplariYirmiyeBagla(ui::IstekKimligi istek, std::string isletme, std::vector<dk::GrupProfili> gruplar, std::vector<dk::ProfilOzeti> profiller,
                          data::Satirlar grupSatirlari, ui::Islev<void(std::string, kit::GeriAlEylemi)> goster) {
  // The parameters are taken by value because this coroutine suspends at the confirmation and at
  // each write, and by then the render that supplied the lists may be over. The joined names serve
  // only the confirmation text.
  std::string adlar;
  for (const auto& g : gruplar) adlar += (adlar.empty() ? "" : ", ") + g.ad;
  const std::string n = std::to_string(gruplar.size());
  auto o = onayla("Grupları %20’ye getir",
                  n + " muhasebe grubu %20’lik bir vergi profiline bağlanacak: " + adlar +
                      "\n\nYalnız bundan sonraki satışları etkiler; geçmiş tabvelalar satış anındaki oranla donmuştur.",
                  "Bağla");
  // Declining ends here, before a profile is made or a group is touched.
  if (!co_await o) co_return;
  // A group enters this list only after its write has returned, so its size is the true number of
  // moved groups and the undo never touches a group that was not changed.
  std::vector<std::pair<std::string, std::optional<std::string>>> onceki;  // group → former profile
  // Builds the full field set for a group update from the row snapshot, so that name, accounting
  // code and the guest-count flag go out with their present values while only the profile differs.
  // The forward write and the undo both use it, with the new and the former profile respectively.
  auto alanlar = [&](const std::string& id, std::optional<std::string> profil) {
    dk::MuhasebeGrubuAlanlari a;
    for (const auto& s : grupSatirlari)
      if (s.metin("id") == id) {
        a.ad = metinOr(s, "ad");
        a.muhasebeKodu = s.metin("muhasebe_kodu");
        // The flag is stored as a number; only 1 counts as required, and a missing value reads as
        // 0.
        a.kisiSayisiZorunlu = s.sayi("kisi_sayisi_zorunlu").value_or(0) == 1;
      }
    // Empty is a valid value here: the undo passes it for a group that had no profile before.
    a.vergiProfiliId = std::move(profil);
    return a;
  };
  try {
    // An empty hedef stands for "no such profile yet" and leads to the creation below; otherwise
    // the existing profile is reused and nothing is added.
    std::string hedef = dk::barRuhsatiProfili(profiller).value_or("");
    if (hedef.empty()) {
      auto s = dk::addVergiProfili(istek.id("bar-profili"), isletme, dk::BAR_RUHSATI_PROFILI, 20, std::nullopt);
      hedef = co_await s;
      // Reached only once the add has returned. If it throws, this line is skipped and the next
      // attempt still uses the same request id.
      istek.yenile("bar-profili");
    }
    // The writes run in sequence and the first failure stops the loop. With five groups and an
    // error on the third, onceki holds two entries and the message reads "2/5".
    for (const auto& g : gruplar) {
      auto s = dk::updateMuhasebeGrubu(g.id, alanlar(g.id, hedef));
      co_await s;
      onceki.emplace_back(g.id, g.vergiProfiliId);
    }
  } catch (...) {
    // There is no return after the warning: groups already moved still get their undo below. If
    // creating the profile was what failed, the count is 0 and the next check ends the action.
    uyar("Bağlanamadı", std::to_string(onceki.size()) + "/" + n + " grup taşındı, kalanı yazılamadı.\n\n" +
                            base::hataMetni(std::current_exception()));
  }
  if (onceki.empty()) co_return;
  // The undo data is computed now, not inside the callback, because alanlar refers to this
  // coroutine's locals by reference and the undo may run after they are gone. The callback
  // therefore captures only the finished list.
  std::vector<std::pair<std::string, dk::MuhasebeGrubuAlanlari>> geri;
  for (const auto& [id, profil] : onceki) geri.emplace_back(id, alanlar(id, profil));
  // The undo restores the groups one at a time in the order they were moved. A profile created by
  // this action is not removed by it.
  goster(std::to_string(onceki.size()) + " grup %20’ye bağlandı", [geri]() -> Soz<> {
    for (const auto& [id, a] : geri) {
      auto s = dk::updateMuhasebeGrubu(id, a);
      co_await s;
    }
  });
}

// Takes pairs of product id and the product's own profile id. The second half is not needed for
// the removal, only for putting the profiles back on undo.
Soz<> urunleriTabanaBirak(std::vector<std::pair<std::string, std::string>> urunler,
                          ui::Islev<void(std::string, kit::GeriAlEylemi)> goster) {
  const std::string n = std::to_string(urunler.size());
  auto o = onayla("Ürünleri ruhsat tabanına bırak",
                  n + " ürünün KENDİ vergi profili kaldırılacak; oranları ruhsat tabanından (%20) ve muhasebe grubundan "
                      "gelecek.\n\nYalnız bundan sonraki satışları etkiler.",
                  "Kaldır");
  if (!co_await o) co_return;
  std::vector<std::string> ids;
  // Groups the products by former profile, since one write sets one profile on many products. For
  // u1→A, u2→B, u3→A the undo makes two calls: A with u1 and u3, then B with u2.
  std::map<std::string, std::vector<std::string>> profilUrunleri;
  for (const auto& [u, p] : urunler) {
    ids.push_back(u);
    profilUrunleri[p].push_back(u);
  }
  try {
    // All products go in a single call, with an empty profile meaning none of their own. A failure
    // returns from the catch, so unlike the group action no undo is offered for it.
    auto s = dk::urunVergiProfiliYaz(ids, std::nullopt);
    co_await s;
  } catch (...) {
    uyar("Kaldırılamadı", base::hataMetni(std::current_exception()));
    co_return;
  }
  goster(n + " ürün ruhsat tabanına bırakıldı", [profilUrunleri]() -> Soz<> {
    for (const auto& [p, l] : profilUrunleri) {
      auto s = dk::urunVergiProfiliYaz(l, p);
      co_await s;
    }
  });
}

// Reads the queries and the screen state, builds the licence part, the tab body and the sheet as
// separate nodes, and assembles them in the final return. The bulk coroutines above are started
// from its buttons with copies of this render's data.
Node VergiEkrani(Ctx& c) {
  // The id of the profile the bulk action may make, the same for its retries.
  const auto istek = useIstekKimligi(c);
  const auto& r = tema::useRenkler(c);
  auto* nav = &useYonlendirici(c);
  const auto y = ayarlar::useYetkim(c);
  const std::string isletme = data::useIsletmeId(c);
  const auto ruhsat = data::yapilandirma::useRuhsatTuru(c);
  const auto profiller = dk::useVergiProfilleri(c);
  const auto oranlar = dk::useVergiOranlari(c);
  const auto kurallar = dk::useVergiKurallari(c);
  const auto gruplar = dk::useMuhasebeGruplari(c);
  const auto urunBaglari = dk::useUrunVergiBaglari(c);
  const auto geriAl = kit::useGeriAl(c);
  auto durum = c.useState(Durum{});

  // The use… calls all stand above this first return, so every render makes them in the same
  // order; a new one belongs above it too. Waiting for hazir also keeps the refusal below from
  // showing before the rights are known.
  if (!y.hazir) return bilesen(kit::Yukleniyor);
  // Either right is enough, the till's vergi_yonet or the back office's ayar; the refusal needs
  // both to be missing.
  if (!y.pos.can("vergi_yonet") && !y.bo.canBo("ayar"))
    return bilesen(kit::YetkiYok, kit::YetkiYokProps{
                                      .mesaj = "Vergi ayarlarını görme yetkin yok — işletme sahibi ya da yönetici düzenleyebilir."});

  // d is a fixed copy for this render. Handlers run later and must go through durumla, which hands
  // them the state to modify, rather than rely on d.
  const Durum d = *durum;
  auto durumla = katalog::yerindeGuncelle(durum);
  const VergiVerisi veri = vergiVerisi(profiller.data, oranlar.data, kurallar.data, gruplar.data, data::bugunGun());
  // Maps profile id to p.oran, not to the p.bugun the list prints. Both correction checks look
  // rates up here, while ozetler carries the same profiles in the form the group action searches.
  std::map<std::string, int64_t> ownOran;
  std::vector<dk::ProfilOzeti> ozetler;
  for (const auto& p : veri.profiller) {
    ownOran[p.id] = p.oran;
    ozetler.push_back({p.id, p.ad, p.oran});
  }

  // ---- the licence card ----
  const std::optional<std::string> secili =
      d.bekleyenRuhsat ? d.bekleyenRuhsat : (ruhsat.ruhsat.beyanli ? std::optional<std::string>(ruhsat.ruhsat.tur) : std::nullopt);
  // secili is the choice made on this screen if there is one, otherwise the stored class, and only
  // when it was declared. sinif stays null for no choice and for a value outside the table.
  const RuhsatSinifi* sinif = nullptr;
  for (const auto& s : RUHSATLAR)
    if (secili == s.deger) sinif = &s;
  Node ruhsatIcerik = parca(strong("İşyeri ruhsat türü"));
  // The short summary needs a recognised class and no request to change it; every other case shows
  // the explanation and the options.
  if (sinif && !d.ruhsatSec) {
    ruhsatIcerik.cocukEkle(div(style(kit::Stil().ek("display", "flex").ek("gap", 8).ek("align-items", "center").ek("flex-wrap", "wrap")),
                               span(style(kit::Stil().ek("flex", "1").ek("min-width", 160)), sinif->ozet),
                               bilesen(kit::Buton, kit::ButonProps{.etiket = "Değiştir",
                                                                   .onPress = [durumla] { durumla([](Durum& x) { x.ruhsatSec = true; }); },
                                                                   .tur = kit::ButonTur::ikincil, .kucuk = true})));
  } else {
    ruhsatIcerik.cocukEkle(Ipucu(r, "Türkiye’de yeme-içme KDV oranını ürün değil, işyeri açma ve çalışma ruhsatının türü belirler. "
                                    "Aşağıdaki profiller bunun üstüne binen istisnalardır."));
    // This tests secili, not sinif, so it appears only when nothing was declared. A class that
    // exists but is being changed opens the same picker without the warning.
    if (!secili)
      ruhsatIcerik.cocukEkle(Ipucu(r, "Henüz seçilmedi — satışlar şimdilik indirimli oranlı ruhsat varsayımıyla hesaplanıyor. "
                                      "Ruhsatın bar/gazino sınıfındaysa bu eksik KDV demektir.", true));
    Node secenekler = div(style(kit::Stil().ek("display", "flex").ek("gap", 8).ek("flex-wrap", "wrap")));
    for (const auto& s : RUHSATLAR) {
      const RuhsatSinifi sc = s;
      secenekler.cocukEkle(button(
          type("button"), cls("vergi-ruhsat-secenegi"),
          style(kit::Stil().ek("flex", "1 1 240px").ek("min-width", 0).ek("text-align", "left").ek("padding", 12).ek("border-radius", 10)
                    .ek("border", kit::kenarlik(secili == s.deger ? r.aksan : r.kenar)).ek("background", r.zemin).ek("color", r.metin)
                    .ek("font", "inherit").ek("cursor", "pointer")),
          onClick([sc, isletme, durumla]() -> Soz<> {
            auto o = onayla("Ruhsat türünü değiştir",
                            std::string(sc.baslik) + "\n\n" + sc.etki +
                                "\n\nBundan sonraki tüm satışların KDV tabanı bu olacak. Geçmiş tabvelalar satış anındaki oranla "
                                "donmuştur, etkilenmez.",
                            "Değiştir");
            // Cancelling leaves both the state and the open picker as they were.
            if (!co_await o) co_return;
            // The choice is shown before the write begins: the picker closes, and the correction
            // cards below appear or vanish at once because they follow secili.
            durumla([&](Durum& x) {
              x.bekleyenRuhsat = sc.deger;
              x.ruhsatSec = false;
            });
            try {
              auto s2 = data::setIsletmeAyar(isletme, {.ruhsatTuru = std::string(sc.deger)}, std::nullopt);
              co_await s2;
            } catch (...) {
              // Dropping the pending choice brings back the stored class. If one was declared its
              // summary returns; if none was, the picker shows again with its warning.
              durumla([](Durum& x) { x.bekleyenRuhsat.reset(); });
              uyar("Kaydedilemedi", base::hataMetni(std::current_exception()));
            }
          }),
          strong(sc.baslik), div(style(kit::Stil().ek("font-size", 13).ek("color", r.metinSoluk).ek("margin-top", 4)), sc.ornekler),
          div(style(kit::Stil().ek("font-size", 13).ek("margin-top", 4)), sc.etki)));
    }
    ruhsatIcerik.cocukEkle(std::move(secenekler));
  }
  // Collects the cards above the list. The licence card comes first and the correction cards are
  // appended only when they have something to correct.
  Node ust = parca(Kart(r, "vergi-ruhsat", std::move(ruhsatIcerik)));

  // ---- corrections under the general licence ----
  if (secili == "genel") {
    std::vector<dk::GrupProfili> gp;
    // A group without a profile is passed on with an empty one instead of being left out, so the
    // decision about such groups rests with yirmininAltindakiGruplar.
    for (const auto& g : gruplar.data) gp.push_back({metinOr(g, "id"), metinOr(g, "ad"), g.metin("vergi_profili_id")});
    const auto dusukGruplar = dk::yirmininAltindakiGruplar(gp, ownOran);
    if (!dusukGruplar.empty()) {
      std::vector<std::string> adlar;
      for (const auto& g : dusukGruplar) adlar.push_back(g.ad);
      std::string ads;
      for (const auto& a : adlar) ads += (ads.empty() ? "" : ", ") + a;
      ust.cocukEkle(Kart(r, "vergi-duzeltme-grup",
                         parca(strong(std::to_string(dusukGruplar.size()) + " grup hâlâ %20’nin altında"),
                               Ipucu(r, ads + " — bu gruplara bağlı vergi profili ruhsat tabanını ezer, yani bu ürünler seçime "
                                              "rağmen düşük oranla satılır."),
                               div(bilesen(kit::Buton, kit::ButonProps{.etiket = "Grupları %20’ye getir",
                                                                       .onPress = [istek, isletme, dusukGruplar, ozetler, g = gruplar.data,
                                                                                   goster = geriAl.goster] {
                                                                         // The captures are copies, so the action works on
                                                                         // exactly the groups named on the card. The raw rows
                                                                         // go along because each update needs the group's
                                                                         // other fields.
                                                                         return gruplariYirmiyeBagla(istek, isletme, dusukGruplar, ozetler, g,
                                                                                                     goster);
                                                                       },
                                                                       .kucuk = true})))));
    }
    // Only products carrying a profile of their own enter this list; the rest take their rate from
    // the group or the licence and have nothing to remove.
    std::vector<std::pair<std::string, std::string>> up;
    for (const auto& u : urunBaglari.data)
      if (const auto p = u.metin("vergi_profili_id")) up.emplace_back(metinOr(u, "id"), *p);
    const auto dusukUrunler = dk::yirmininAltindakiUrunler(up, ownOran);
    if (!dusukUrunler.empty())
      ust.cocukEkle(Kart(r, "vergi-duzeltme-urun",
                         parca(strong(std::to_string(dusukUrunler.size()) + " ürün kendi profiliyle %20’nin altında"),
                               Ipucu(r, "Bu ürünlere tek tek vergi profili verilmiş; ürün profili grubunkini de ruhsat tabanını da "
                                        "ezer. Grup düzeltmesi bunları kapsamaz."),
                               div(bilesen(kit::Buton, kit::ButonProps{.etiket = "Tabana bırak",
                                                                       .onPress = [dusukUrunler, goster = geriAl.goster] {
                                                                         return urunleriTabanaBirak(dusukUrunler, goster);
                                                                       },
                                                                       .tur = kit::ButonTur::ikincil, .kucuk = true})))));
  }

  // ---- the tabs ----
  Node govde = parca();
  if (d.sekme == "profil") {
    // Profiles that no accounting group uses. If all three of three are unbound the heading says
    // none of them affects a product yet; with one of three it only says that an unbound profile
    // exists. No profiles at all leaves the list empty and skips the notice.
    std::vector<std::string> baglanmamis;
    for (const auto& p : veri.profiller)
      if (p.gruplar.empty()) baglanmamis.push_back(p.ad);
    if (!baglanmamis.empty()) {
      std::string ads;
      for (const auto& a : baglanmamis) ads += (ads.empty() ? "" : ", ") + a;
      govde.cocukEkle(div(cls("vergi-baglanmamis"), style(kit::Stil().ek("padding", "10px 16px")),
                          strong(baglanmamis.size() == veri.profiller.size() ? "Bu profiller henüz hiçbir ürünü etkilemiyor"
                                                                             : "Bağlanmamış profil var"),
                          Ipucu(r, ads + " — profil bir muhasebe grubuna bağlanınca ürünlere ulaşır.")));
    }
    // The loading check keeps "no profiles yet" from appearing while the query is still on its
    // way.
    if (veri.profiller.empty() && !profiller.isLoading)
      govde.cocukEkle(bilesen(kkit::KBosSatir, kkit::KBosSatirProps{.metin = "Henüz vergi profili yok. Profil yokken her ürün menüde "
                                                                           "yazan kendi KDV oranıyla satılır."}));
    const auto satirlar = veri.kuralSatirlari();
    for (const auto& p : veri.profiller) {
      // The next dated change after today's reading, if any; it adds a small line under the name
      // with its start date and rate, while the right-hand cell keeps showing the rate valid
      // today.
      const auto yaklasan = dk::yaklasanDegisiklik(p.id, satirlar, veri.bugun);
      // The handler copies the id because veri lives only for this render. Wrapping the id in an
      // inner optional marks the sheet as open for an existing profile.
      govde.cocukEkle(
          bilesen(kkit::KSatir,
                  kkit::KSatirProps{
                      .onPress = [durumla, id = p.id] { durumla([&](Durum& x) { x.profil = std::optional<std::string>(id); }); },
                      .cocuk = parca(div(cls("vergi-profil-adi"), style(kit::Stil().ek("flex", "2").ek("min-width", 0)),
                                         strong(style(kit::Stil().ek("overflow-wrap", "anywhere")), p.ad),
                                         yaklasan ? div(style(kit::Stil().ek("font-size", 12).ek("color", r.metinSoluk)),
                                                        dk::gunGoster(yaklasan->baslangic.value_or("")) + " itibarıyla %" +
                                                            std::to_string(yaklasan->oran))
                                                  : bos()),
                                     bilesen(kkit::KHucre, kkit::KHucreProps{.metin = p.gruplar.empty() ? std::string("Hiçbir grup kullanmıyor")
                                                                                                       : adListesi(p.gruplar, 3),
                                                                             .flex = 2, .soluk = true}),
                                     bilesen(kkit::KHucre, kkit::KHucreProps{.metin = "%" + std::to_string(p.bugun), .hiza = "sag"}))})
              .anahtar(p.id));
    }
  } else {
    // The widths 2, 1, 1, 1 and the right-aligned rate must follow the order of the cells built
    // for each row below.
    govde.cocukEkle(bilesen(kkit::KTabloBaslik, kkit::KTabloBaslikProps{.kolonlar = {{"Ad", 2}, {"Kod", 1}, {"Muhasebe hesap kodu", 1}, {"Oran", 1}},
                                                                         .hizalar = {{"Oran", "sag"}}}));
    if (veri.oranlar.empty() && !oranlar.isLoading) govde.cocukEkle(bilesen(kkit::KBosSatir, kkit::KBosSatirProps{.metin = "Vergi oranı yok."}));
    // Rates without an account code show a faded dash, so the column is never blank.
    for (const auto& o : veri.oranlar)
      govde.cocukEkle(bilesen(kkit::KSatir,
                              kkit::KSatirProps{.onPress = [durumla, id = o.id] { durumla([&](Durum& x) { x.oran = std::optional<std::string>(id); }); },
                                                .cocuk = parca(bilesen(kkit::KAdHucresi, kkit::KAdHucresiProps{.ad = o.ad}),
                                                               bilesen(kkit::KHucre, kkit::KHucreProps{.metin = o.kod}),
                                                               bilesen(kkit::KHucre, kkit::KHucreProps{.metin = o.hesapKodu.empty() ? "—" : o.hesapKodu,
                                                                                                       .soluk = o.hesapKodu.empty()}),
                                                               bilesen(kkit::KHucre, kkit::KHucreProps{.metin = "%" + std::to_string(o.oran), .hiza = "sag"}))})
                          .anahtar(o.id));
  }

  // ---- sheets ----
  Node pencere = bos();
  // One closing action serves both sheets by clearing both fields, so neither can be left open
  // behind the other.
  auto kapat = [durumla] { durumla([](Durum& x) { x.profil.reset(); x.oran.reset(); }); };
  // The inner optional goes to the sheet unchanged: empty means create. The key is "profil-yeni"
  // or "profil-" plus the id, which tells the sheets of different profiles apart.
  if (d.profil)
    pencere = bilesen(VergiProfiliSheet, VergiProfiliSheetProps{.isletmeId = isletme, .profilId = *d.profil, .veri = veri,
                                                                .onKapat = kapat, .geriAlGoster = geriAl.goster})
                  .anahtar("profil-" + d.profil->value_or("yeni"));
  if (d.oran) {
    // Stays empty for a new rate. For an existing one the found entry is copied, since the pointer
    // leads into veri, which ends with this render.
    std::optional<VergiOrani> o;
    if (*d.oran)
      if (const auto* x = veri.oran(**d.oran)) o = *x;
    // Holds the codes of all rates, including the one being edited.
    std::vector<std::string> kodlar;
    for (const auto& x : veri.oranlar) kodlar.push_back(x.kod);
    pencere = bilesen(VergiOraniSheet, VergiOraniSheetProps{.isletmeId = isletme, .oran = o, .kodlar = kodlar, .onKapat = kapat})
                  .anahtar("oran-" + d.oran->value_or("yeni"));
  }

  // The page has one main button; the open tab decides its label and which sheet it opens.
  const bool profilSekmesi = d.sekme == "profil";
  return parca(
      main_(attr("data-ekran", "vergi"),
            bilesen(kkit::KListeSayfa,
                    kkit::KListeSayfaProps{
                        .baslik = "Vergi Profilleri",
                        .altBaslik = "Ürünler oranı muhasebe grubunun profilinden alır. Yasal oran ileri bir tarihte değişecekse "
                                     "profile tarihli değişiklik yazılır.",
                        .eylemEtiketi = profilSekmesi ? "Oluştur" : "Oran ekle",
                        .onEylem = [durumla, profilSekmesi] {
                          durumla([&](Durum& x) {
                            // The inner empty optional is spelled out on purpose: assigning
                            // std::nullopt would clear the outer one, which means "closed", and
                            // the sheet for a new entry would not open.
                            if (profilSekmesi) x.profil = std::optional<std::string>();
                            else x.oran = std::optional<std::string>();
                          });
                        },
                        .eylemler = bilesen(kkit::KEylemBag, kkit::KEylemBagProps{.etiket = "Muhasebe gruplarına git",
                                                                                   .onPress = [nav] { nav->push("/ayarlar/muhasebe-gruplari"); }}),
                        .ustEk = div(style(kit::Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 12).ek("margin-bottom", 12)),
                                     std::move(ust)),
                        .kartUst = bilesen(kkit::KSekmeler,
                                           kkit::KSekmelerProps{.sekmeler = {{"profil", "Profiller (" + std::to_string(veri.profiller.size()) + ")"},
                                                                             {"oran", "Vergi oranları (" + std::to_string(veri.oranlar.size()) + ")"}},
                                                                .secili = d.sekme,
                                                                .onSec = [durumla](const std::string& s) { durumla([&](Durum& x) { x.sekme = s; }); }}),
                        .cocuk = std::move(govde)})),
      std::move(pencere), bilesen(kit::GeriAlBar, kit::GeriAlBarProps{.durum = geriAl.durum, .onKapat = geriAl.kapat}));
}

}  // namespace
}  // namespace tabvela::screens::muhasebe

// The screen function sits in an unnamed namespace and is visible only in this source file, so its
// registration has to stay here as well.
TABVELA_EKRAN("ayarlar/vergi", tabvela::screens::muhasebe::VergiEkrani);
