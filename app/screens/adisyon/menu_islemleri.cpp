/*
 * Builds the handlers and sheets behind the buttons. menuYollari gives one handler per kind:
 * instruction and transfer taps ask the screen to open a sheet, which menuSayfasi then draws,
 * while a profile tap writes at once. A choice in the profile sheet or in profilBolumu goes
 * through profilSec instead, which also stores the take-away mode and may change the route. They
 * all read one shared, constant MenuIslemGirdisi and hold it by shared_ptr, so a write still under
 * way keeps its values.
 */
#include "app/screens/adisyon/menu_islemleri.h"

#include "app/base/metin.h"
#include "app/data/adisyon/notlar.h"
#include "app/data/hub/hata.h"
#include "app/screens/adisyon/menu_sayfalari.h"
#include "app/ui/onay.h"

namespace tabvela::screens::adisyon {
namespace {

// The pointer leads into `s` and is good only while that list lives unchanged; a row without an id
// never matches.
const data::Satir* satirBul(const data::Satirlar& s, const std::string& id) {
  for (const auto& x : s)
    if (x.metin("id") == id) return &x;
  return nullptr;
}

// A coroutine of its own, not a capturing lambda: the sheet's handler may be
// replaced while the write is on its way.
ui::Soz<> talimatNotuYaz(std::shared_ptr<const MenuIslemGirdisi> g, std::string metin, std::string notId) {
  // Awaited before the note is built, so a failed wait ends the coroutine with nothing written.
  // The parameters are taken by value because the frame must own them across this suspension.
  co_await g->sunucudaBekle({});
  data::adisyon::YeniTabvelaNotu n;
  n.id = std::move(notId);
  n.tabId = g->tabId;
  n.metin = std::move(metin);
  n.ekleyenUser = g->userId;
  co_await data::adisyon::addTabvelaNotu(g->businessId, std::move(n));
}

// The profile sheet's choice (none: automatic): stored with its take-away
// mode; a bill without a table that became take-away or delivery opens
// under its new route.
void profilSec(const std::shared_ptr<const MenuIslemGirdisi>& g, const std::optional<std::string>& id) {
  const auto* p = g->profil.bul(id);
  ProfilDegisimi d{.isletmeId = g->businessId,
                   .tabId = g->tabId,
                   .takeawayModu = p ? std::optional<std::string>(p->takeawayModu) : std::nullopt,
                   .canliOdemeVar = g->canliOdemeVar,
                   .olustur = g->olustur,
                   .sunucudaBekle = g->sunucudaBekle,
                   .adaylar = g->adaylar,
                   .liste = g->profil.liste};
  if (p) d.profil = *p;
  // True only when the route really changes: a bill without a table on "gelal" that gets a "paket"
  // profile moves, one already on "paket" stays, and a bill with a table never moves.
  const bool yeniKanal = p && g->masasiz && (p->takeawayModu == "gelal" || p->takeawayModu == "paket") &&
                         p->takeawayModu != g->kanal;
  // The route opens only after the change has succeeded; a failure shows the alert and leaves the
  // user where they are.
  profilDegistir(std::move(d)).sonra([g, yeniKanal](const ui::Soz<>& z) {
    if (z.hataliMi()) return ui::uyar("Değiştirilemedi", data::hub::kullaniciHatasi(z.hata()));
    if (yeniKanal && g->git) g->git("/paket/" + g->tabId);
  });
}

}  // namespace

std::string profilCipiEtiketi(const MenuIslemGirdisi& g) {
  // A stored id that `bul` does not find falls through to the profile in force.
  if (const auto* p = g.profil.bul(g.tabProfilId)) return p->ad;
  if (g.profil.etkin) return g.profil.etkin->ad;
  return "Sipariş profili";
}

std::string profilSecenekAltMetni(const std::string& ad, const std::string& takeawayModu) {
  const std::string mod = takeawayModu == "gelal" ? "Gel-al" : takeawayModu == "paket" ? "Paket" : "";
  // The whole name is compared, not a part of it: "Paket" with mode "paket" gives no second line,
  // while "Paket Servis" still gets "Paket". Modes other than the two known ones give none either.
  if (mod.empty() || base::trKucuk(base::kirp(ad)) == base::trKucuk(mod)) return "";
  return mod;
}

EylemBolumu profilBolumu(const std::shared_ptr<const MenuIslemGirdisi>& g) {
  EylemBolumu b{"Sipariş profili", {}};
  // With nothing offered the section stays empty, without even "Otomatik".
  if (g->profil.sunulan.empty()) return b;
  b.eylemler.push_back({.etiket = "Otomatik", .alt = "Saate göre otomatik seçilir",
                        .onPress = [g] { profilSec(g, std::nullopt); }, .secili = !g->tabProfilId});
  for (const auto& p : g->profil.sunulan)
    b.eylemler.push_back({.etiket = p.ad, .alt = profilSecenekAltMetni(p.ad, p.takeawayModu),
                          .onPress = [g, id = p.id] { profilSec(g, id); }, .secili = g->tabProfilId == p.id});
  return b;
}

MenuYollari menuYollari(std::shared_ptr<const MenuIslemGirdisi> g) {
  MenuYollari y;
  y.talimat = [g](const std::string& id) { g->ac(MenuSayfasi::Talimat, id); };
  y.transfer = [g](const std::string& id) {
    // The right is checked before the sheet opens, so a member without it sees only the alert.
    if (!g->cariTahsilat) return ui::uyar("Yetki yok", "Tahsilat/transfer yetkin yok.");
    g->ac(MenuSayfasi::Transfer, id);
  };
  // The button's profile, or back to automatic when the bill already has it;
  // it never changes the channel.
  y.profil = [g](const std::string& id) {
    const auto* p = g->profil.bul(id);
    if (!p || !p->aktif) return ui::uyar("Profil yok", "Bu butonun sipariş profili silinmiş ya da pasif.");
    // Unlike profilSec, this leaves takeawayModu unset, which is what keeps the channel as it is.
    ProfilDegisimi d{.isletmeId = g->businessId,
                     .tabId = g->tabId,
                     .canliOdemeVar = g->canliOdemeVar,
                     .olustur = g->olustur,
                     .sunucudaBekle = g->sunucudaBekle,
                     .adaylar = g->adaylar,
                     .liste = g->profil.liste};
    // The toggle: with "a" stored, tapping "a" sends no profile and so returns to automatic, while
    // tapping "b" sends b.
    if (g->tabProfilId != id) d.profil = *p;
    profilDegistir(std::move(d)).sonra([](const ui::Soz<>& z) {
      if (z.hataliMi()) ui::uyar("Profil değiştirilemedi", data::hub::kullaniciHatasi(z.hata()));
    });
  };
  return y;
}

ui::Node menuSayfasi(MenuSayfasi tur, const std::string& id, const std::shared_ptr<const MenuIslemGirdisi>& g) {
  if (tur == MenuSayfasi::Profil) {
    std::vector<ProfilSecenegi> secenekler;
    for (const auto& p : g->profil.sunulan) secenekler.push_back({p.id, p.ad, p.takeawayModu});
    return ui::bilesen(ProfilSayfasi, {.profiller = std::move(secenekler),
                                       .secili = g->tabProfilId,
                                       .onSec = [g](std::optional<std::string> p) {
                                         // The sheet closes before the write starts, so a failure
                                         // is shown by profilSec's alert over the bill.
                                         if (g->kapat) g->kapat();
                                         profilSec(g, p);
                                       },
                                       .onKapat = g->kapat});
  }
  if (tur == MenuSayfasi::Talimat) {
    const data::Satir* t = satirBul(g->talimatlar, id);
    if (!t) return ui::bos();
    std::vector<std::string> secenekler;
    // A missing `aktif` counts as 1, so only options explicitly set to another value are dropped.
    for (const auto& s : g->talimatSecenekleri)
      if (s.metin("talimat_id") == id && s.sayi("aktif").value_or(1) == 1) secenekler.push_back(s.metin("ad").value_or(""));
    const std::string ad = t->metin("ad").value_or("");
    return ui::bilesen(TalimatNotuSayfasi,
                       {.talimatAd = ad,
                        .secenekler = std::move(secenekler),
                        .onSec = [g, ad](const std::string& secenek, const std::string& notId) {
                          // Instruction "Pişirme" with option "Az" is stored as "Pişirme: Az". The
                          // promise goes back to the sheet, which supplies the note's id.
                          return talimatNotuYaz(g, ad + ": " + secenek, notId);
                        },
                        .onKapat = g->kapat});
  }
  TransferTanimi tanim = bakiyeYukleTanimi();
  // BAKIYE_YUKLE_SAYFASI is a reserved id with a built-in definition and no row to look up; any
  // other id must name an active transfer, or nothing is drawn.
  if (id != BAKIYE_YUKLE_SAYFASI) {
    const data::Satir* t = satirBul(g->transferler, id);
    if (!t || t->sayi("aktif").value_or(1) != 1) return ui::bos();
    tanim = {id, t->metin("ad").value_or(""), t->metin("aciklama"), t->sayi("tutar"), t->metin("hedef_yontem")};
  }
  return ui::bilesen(TransferSayfasi, {.tanim = std::move(tanim), .businessId = g->businessId, .userId = g->userId,
                                       .onKapat = g->kapat});
}

}  // namespace tabvela::screens::adisyon
