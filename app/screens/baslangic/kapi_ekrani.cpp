#include "app/screens/baslangic/kapi_ekrani.h"

#include <memory>

#include "app/base/hata_kuyusu.h"
#include "app/base/saat.h"
#include "app/data/kanca/isletme.h"
#include "app/data/yapilandirma/yapilandirma_kancalari.h"
#include "app/data/senkron/senkron.h"
#include "app/data/yapilandirma/ayarlar.h"
#include "app/screens/baslangic/kapi.h"
#include "app/screens/baslangic/oturum.h"
#include "app/screens/cerceve/app_shell.h"
#include "app/screens/cerceve/uye.h"
#include "app/ui/gorunurluk.h"
#include "app/screens/geri_bildirim/geri_bildirim_tetik.h"
#include "app/ui/dongu.h"
#include "app/ui/konsol.h"
#include "app/ui/onay.h"
#include "app/ui/yonlendirici.h"
#include "app/ui/zaman_kancalari.h"

namespace tabvela::screens::baslangic {
namespace {

using namespace ui;

std::optional<DerinLink>& derinLink() {
  static std::optional<DerinLink> d;
  return d;
}

Node Gosterge() { return div(cls("yukleniyor-ortada"), attr("role", "progressbar"), attr("aria-busy", "true")); }

// A sign-out refused for unsent changes is the user's to act on (get online,
// wait): it is shown, not only recorded.
void cikisYap(const OturumKaynagi* k) {
  if (k && k->cikisYap) k->cikisYap().sonra([](const Soz<>& s) {
    if (!s.hataliMi()) return;
    try {
      std::rethrow_exception(s.hata());
    } catch (const data::CikisReddedildi& e) {
      uyar("Çıkış yapılamadı", e.what());
    } catch (...) {
    }
    base::yut("cikis")(s.hata());
  });
}

}  // namespace

void derinLinkKur(const std::string& adres) {
  if (!derinLink()) derinLink().emplace(adres);
}

std::optional<std::string> derinLinkAl(const std::string& suanki) {
  if (!derinLink()) return std::nullopt;
  return derinLink()->al(suanki);
}

Node PasifEkrani(Ctx& c) {
  const OturumKaynagi* k = c.useContext(OturumKaynagiBaglami);
  return main_(cls("kart ortada"), attr("data-ekran", "pasif"), style("max-width:420px"),
               h1("Erişimin kapatıldı"),
               p("Bu hesabın işletmedeki girişi kapatılmış. Masalara, menüye ve raporlara ulaşamazsın."),
               p("Bunun bir hata olduğunu düşünüyorsan işletme sahibiyle görüş — girişini tekrar açabilir."),
               button(type("button"), onClick([k] { cikisYap(k); }), "Çıkış yap"));
}

Node KapaliIsletmeEkrani(Ctx& c, const KapaliIsletmeProps& p) {
  const OturumKaynagi* k = c.useContext(OturumKaynagiBaglami);
  auto mesgul = c.useState(false);
  auto hata = c.useState(std::string());
  const int64_t gun = kalanGun(p.kapatildiAt, base::simdi());
  std::vector<Node> govde;
  govde.push_back(h1("Bu işletme kapatıldı"));
  govde.push_back(
      ui::p("İşletme hesabı silinmek üzere kapatıldı. Bu sürede satış yapılamaz, masalara ve menüye ulaşılamaz."));
  if (gun > 0) {
    govde.push_back(ui::p("İşletme sahibi " + std::to_string(gun) +
                          " gün içinde kapatmayı geri alabilir. Sonra veriler kalıcı olarak silinir."));
    const std::string id = p.isletmeId;
    auto yenile = p.yenile;
    govde.push_back(button(type("button"), cls("birincil"), bayrak("disabled", *mesgul),
                           onClick([k, id, yenile, mesgul, hata]() -> Soz<> {
                             mesgul.set(true);
                             hata.set("");
                             bool tamam = false;
                             try {
                               if (k && k->isletmeGeriAl) {
                                 co_await k->isletmeGeriAl(id);
                                 tamam = true;
                               }
                             } catch (...) {
                             }
                             mesgul.set(false);
                             if (tamam) {
                               if (yenile) yenile();
                             } else {
                               hata.set("İşletmeyi yalnız işletme sahibi geri açabilir.");
                             }
                           }),
                           *mesgul ? span(cls("donen"), attr("aria-busy", "true")) : metin("Kapatmayı geri al")));
  } else {
    govde.push_back(ui::p("Geri alma süresi doldu; veriler kalıcı olarak siliniyor."));
  }
  if (!hata->empty()) govde.push_back(ui::p(cls("hata"), *hata));
  govde.push_back(button(type("button"), onClick([k] { cikisYap(k); }), "Çıkış yap"));
  return main_(cls("kart ortada"), attr("data-ekran", "kapali-isletme"), std::move(govde));
}

namespace {

struct CerceveliProps {
  bool panel;
  std::optional<std::string> userId;
  bool operator==(const CerceveliProps&) const = default;
};

Node Cerceveli(Ctx& c, const CerceveliProps& p) {
  const OturumKaynagi* k = c.useContext(OturumKaynagiBaglami);
  const auto& a = data::useAktifIsletme(c);
  std::vector<std::pair<std::string, std::string>> liste;
  for (const auto& i : a.uyelikler) liste.emplace_back(i.id, i.ad);
  // The menu's badge of guest orders waiting for approval, re-read every 20 s
  // while the page is visible (a till in the background makes no requests);
  // a failed read keeps the last count.
  auto bekleyen = c.useState(0);
  const std::string isletmeId = a.isletmeId.value_or("");
  auto oku = [k, isletmeId, bekleyen] {
    if (!k || !k->bekleyenSiparisler || isletmeId.empty()) return;
    k->bekleyenSiparisler(isletmeId).sonra([bekleyen](const Soz<int>& s) {
      if (!s.hataliMi()) bekleyen.set(s.deger());
    });
  };
  c.useEffect([oku] { oku(); }, isletmeId);
  ui::useGorunurAralik(c, 20000, oku);
  cerceve::CerceveOturumu o{.isletmeAd = a.isletmeAd, .isletmeler = std::move(liste), .isletmeSec = a.degistir,
                            .cikisYap = [k] { cikisYap(k); }, .bekleyenSiparis = *bekleyen};
  return saglayici(cerceve::CerceveOturumuBaglami, std::move(o),
                   bilesen(cerceve::UyeProvider,
                           {.userId = p.userId,
                            .cocuk = parca(bilesen(cerceve::AppShell, {.panelHedefi = p.panel, .cocuk = bilesen(EkranYigini, {})}),
                                           bilesen(geri_bildirim::GeriBildirimTetik,
                                                   {.isletmeId = isletmeId, .userId = p.userId.value_or("")}))}));
}

}  // namespace

Node RotaKapisi(Ctx& c) {
  const OturumKaynagi* k = c.useContext(OturumKaynagiBaglami);
  const bool panel = c.useContext(PanelHedefiBaglami);
  const AuthDegeri& auth = useAuth(c);
  const auto& isletme = data::useAktifIsletme(c);
  const RotaBilgisi& rota = useUstRota(c);
  Yonlendirici* y = &useYonlendirici(c);
  auto pasif = c.useState(false);
  auto kapanis = c.useState(std::optional<int64_t>{});
  auto kapanisSurum = c.useState(0);
  const std::string yol = rota.yol;
  const std::string adres = rota.adres();
  // A signed-in user who has reached the deep link has used it (a signed-out
  // one on it is about to be sent to the login page).
  if (auth.session && !auth.loading) derinLinkAl(adres);

  const KapiEylemi e = kapiEylemi(auth.loading, auth.session, yol);
  c.useEffect(
      [k, y, e] {
        if (e.yonlendir) y->replace(*e.yonlendir);
        if (e.senkronKes && k && k->senkronKes)
          k->senkronKes().sonra([](const Soz<>& s) {
            if (s.hataliMi()) base::yut("_layout")(s.hata());
          });
        if (e.senkronBaglan && k && k->senkronBagla)
          k->senkronBagla().sonra([](const Soz<>& s) {
            if (!s.hataliMi()) return;
            try {
              std::rethrow_exception(s.hata());
            } catch (const std::exception& x) {
              konsolaYaz(std::string("[web] senkron bağlanamadı: ") + x.what());
            } catch (...) {
            }
          });
      },
      e);

  KapiDurumu d{.oturumYukleniyor = auth.loading, .oturumVar = auth.session, .yol = yol,
               .isletmeHazir = isletme.hazir, .isletmeVar = isletme.isletmeId.has_value(), .pasif = *pasif,
               .kapatildi = kapanis->has_value()};
  const bool sor = pasifSorulur(d);
  c.useEffect(
      [k, sor, pasif] {
        pasif.set(false);
        if (!sor || !k || !k->pasifUyelikVar) return;
        k->pasifUyelikVar().sonra([pasif](const Soz<bool>& s) { pasif.set(!s.hataliMi() && s.deger()); });
      },
      sor, auth.userId);
  const std::string isletmeId = isletme.isletmeId.value_or("");
  c.useEffect(
      [k, isletmeId, kapanis] {
        kapanis.set(std::nullopt);
        if (isletmeId.empty() || !k || !k->kapanis) return;
        k->kapanis(isletmeId).sonra([kapanis](const Soz<std::optional<int64_t>>& s) {
          if (!s.hataliMi()) kapanis.set(s.deger());
        });
      },
      isletmeId, *kapanisSurum);

  switch (kapiGorunumu(d)) {
    case KapiGorunumu::yalin: return bilesen(EkranYigini, {});
    case KapiGorunumu::gosterge: return Gosterge();
    case KapiGorunumu::pasif: return bilesen(PasifEkrani);
    case KapiGorunumu::kapali:
      return bilesen(KapaliIsletmeEkrani,
                     KapaliIsletmeProps{isletmeId, **kapanis, [kapanisSurum] { kapanisSurum.guncelle([](int v) { return v + 1; }); }});
    case KapiGorunumu::cerceve: break;
  }
  // Keyed by the business: a switch rebuilds the frame and every open screen.
  return bilesen(Cerceveli, CerceveliProps{panel, auth.userId}).anahtar(isletmeId.empty() ? "yok" : isletmeId);
}

namespace {

Node IsletmeKatmani(Ctx& c, const KokYiginiProps& p) {
  const AuthDegeri& auth = useAuth(c);
  data::IsletmeListesiOkuyucu oku = p.kaynak ? p.kaynak->isletmeler : data::IsletmeListesiOkuyucu{};
  return bilesen(
      data::IsletmeProvider,
      {.userId = auth.userId,
       .oku = std::move(oku),
       .cocuk = bilesen(AktifPersonelProvider,
                        {.cocuk = saglayici(PanelHedefiBaglami, p.panelHedefi,
                                            bilesen(YonlendiriciKoku, {.adres = p.adres,
                                                                       .sira = p.sira,
                                                                       .cocuk = parca(bilesen(RotaKapisi), p.ek)}))})});
}

}  // namespace

Node KokYigini(Ctx&, const KokYiginiProps& p) {
  return bilesen(AuthProvider, {.kaynak = p.kaynak, .cocuk = bilesen(IsletmeKatmani, p)});
}

Node BaslangicEkrani(Ctx& c) {
  const AuthDegeri& auth = useAuth(c);
  const OturumKaynagi* k = c.useContext(OturumKaynagiBaglami);
  const bool panel = c.useContext(PanelHedefiBaglami);
  const auto& uye = c.useContext(cerceve::UyeBaglami);
  const auto& isletme = data::useAktifIsletme(c);
  const auto giris = data::useGirisEkrani(c);
  const RotaBilgisi& rota = useRota(c);
  Yonlendirici* y = &useYonlendirici(c);
  auto bekle = c.useState(0);  // 1 once the role wait is over
  c.useEffect([bekle] {
    const auto no = setTimeout(ROL_BEKLEME_MS, [bekle] { bekle.set(1); });
    return [no] { clearTimer(no); };
  });
  BaslangicDurumu d{.oturumYukleniyor = auth.loading, .oturumVar = auth.session,
                    .derinLink = derinLinkAl(rota.adres()), .rol = uye.izinlerHazir ? uye.rol : std::nullopt,
                    .gecenMs = *bekle ? ROL_BEKLEME_MS : 0, .panelHedefi = panel,
                    .boUyesi = uye.boUyesi, .aktifIsletmeVar = isletme.isletmeId.has_value(),
                    .izinlerHazir = uye.izinlerHazir, .panelUyesi = uye.panelUyesi, .grupTip = uye.grupTip,
                    .girisEkraniHazir = giris.hazir,
                    .girisEkraniYolu = std::string(data::GIRIS_EKRAN_YOLU(giris.ekran))};
  const BaslangicKarari karar = baslangicKarari(d);
  c.useEffect(
      [y, karar] {
        if (karar.tur == BaslangicKarari::Tur::git) y->replace(karar.yol);
      },
      karar);
  if (karar.tur == BaslangicKarari::Tur::panelUyarisi)
    return main_(cls("tam-ekran-uyari"), attr("data-ekran", "panel-uyarisi"),
                 h1("Bu hesap yalnız yönetim paneline girer"),
                 p("Yetki grubun POS uygulamasını kapsamıyor. Raporlara ve ayarlara bilgisayarındaki tarayıcıdan, "
                   "yönetim panelinden ulaşabilirsin."),
                 button(type("button"), cls("kenarli"), style("min-height:44px"), onClick([k] { cikisYap(k); }),
                        "Çıkış yap"));
  return Gosterge();
}

}  // namespace tabvela::screens::baslangic
