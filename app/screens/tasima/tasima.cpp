#include "app/screens/tasima/tasima.h"

#include <set>

#include "app/base/para.h"
#include "app/data/adisyon/birlestirme.h"
#include "app/data/hub/hata.h"
#include "app/data/adisyon/tab_islemleri.h"
#include "app/screens/adisyon/yerlesim.h"
#include "app/screens/baslangic/oturum.h"
#include "app/screens/cerceve/app_shell.h"
#include "app/screens/tasima/kaynak.h"
#include "app/ui/kit/modal_sheet.h"
#include "app/ui/onay.h"
#include "app/ui/ortam.h"

namespace tabvela::screens::tasima {
namespace {

using namespace ui;

// Bills with a move or merge under way on this page.
std::set<std::string>& suren() {
  static std::set<std::string> s;
  return s;
}

struct Bitir {
  std::string id;
  ~Bitir() { suren().erase(id); }
};

}  // namespace

Soz<bool> hedefeTasi(TasimaKaynagi k, Hedef h, data::IslemBaglami b, Yonlendirici* nav) {
  if (!suren().insert(k.tabId).second) co_return false;
  Bitir bitir{k.tabId};
  if (h.bos) {
    const auto o = tasimaOnayi(k.kanalTabvelasi, k.baslik, h.ad);
    auto evet = onayla(o.baslik, o.mesaj, o.onay);
    if (!co_await evet) co_return false;
    try {
      data::adisyon::moveTab(k.tabId, h.tableId, b);
    } catch (const data::hub::SunucuHatasi& e) {
      if (masaDoluHatasi(e.code, e.what())) uyar("Masa dolu", masaDoluMetni(h.ad));
      else uyar("Taşınamadı", data::hub::kullaniciHatasi(std::current_exception()));
      co_return false;
    } catch (const std::exception& e) {
      if (masaDoluHatasi("", e.what())) uyar("Masa dolu", masaDoluMetni(h.ad));
      else uyar("Taşınamadı", e.what());
      co_return false;
    }
    if (nav) nav->replace("/masa/" + h.tableId);
    co_return true;
  }
  const auto o = birlestirmeOnayi(k.baslik, k.net, h.ad, k.indirimli);
  auto evet = onayla(o.baslik, o.mesaj, o.onay);
  if (!co_await evet) co_return false;
  std::exception_ptr hata;
  try {
    if (k.sunucudaBekle) {
      auto bekle = k.sunucudaBekle();
      co_await bekle;
    }
    auto birlestir = data::adisyon::mergeTabs(k.tabId, h.id, b.sebep);
    co_await birlestir;
  } catch (...) {
    hata = std::current_exception();
  }
  if (hata) {
    uyar("Birleştirilemedi", data::hub::kullaniciHatasi(hata));
    co_return false;
  }
  if (nav) nav->replace("/masa/" + h.tableId);
  co_return true;
}

Node TasimaSayfasi(Ctx& c, const TasimaSayfasiProps& p) {
  const auto kaynak = useHedefKaynagi(c);
  const auto& ortam = useOrtam(c);
  const bool telefon = cerceve::useIcerikGenislik(c) < adisyon::GENIS_ESIK;
  const auto& personel = baslangic::useAktifPersonel(c);
  const std::string isletme = data::useIsletmeId(c);
  auto& nav = useYonlendirici(c);
  auto gorunum = c.useState<SeciciGorunum>(p.ilkGorunum);
  auto busy = c.useState<bool>(false);

  const auto hedefler = tasimaHedefleri(kaynak.kaynak, p.kaynak.tabId, !p.kaynak.kanalTabvelasi);
  std::optional<std::string> varsayilan;
  if (kaynak.kaynak.alanlar.size() > 1 && p.kaynak.alanId)
    for (const auto& a : kaynak.kaynak.alanlar)
      if (a.id == *p.kaynak.alanId) varsayilan = a.ad;

  const std::string eylem = p.kaynak.kanalTabvelasi ? "Masaya al" : "Masa değiştir";
  const std::string baslik = telefon ? eylem : (p.kaynak.kanalTabvelasi ? "Masaya al" : "Siparişi taşı");
  auto k = p.kaynak;
  auto kapat = p.onKapat;
  data::IslemBaglami b{isletme, personel.personelUserId, p.kaynak.tabId, std::nullopt};
  auto* navp = &nav;
  auto sec = [k, b, navp, busy, kapat](const Hedef& h) {
    if (*busy) return;
    busy.set(true);
    hedefeTasi(k, h, b, navp).sonra([busy, kapat](const Soz<bool>& d) {
      busy.set(false);
      if (d.hataliMi() || !d.deger()) return;
      if (kapat) kapat();
    });
  };
  Node govde = div(
      cls("tasima-sayfasi"), style("display:flex;flex-direction:column;gap:14px"),
      bilesen(GorunumSecimi, GorunumSecimiProps{*gorunum, [gorunum](SeciciGorunum g) { gorunum.set(g); }, true, telefon}),
      bilesen(HedefSecici, HedefSeciciProps{.hedefler = hedefler,
                                            .alanlar = kaynak.kaynak.alanlar,
                                            .bosMetin = "Taşınacak masa yok.",
                                            .numaraIzinli = true,
                                            .busy = *busy,
                                            .gorunum = *gorunum,
                                            .gorunumAyarla = [gorunum](SeciciGorunum g) { gorunum.set(g); },
                                            .varsayilanBolge = varsayilan,
                                            .telefon = telefon,
                                            .pencereGenisligi = ortam.genislik,
                                            .onSec = sec}));
  return bilesen(kit::ModalSheet,
                 kit::ModalSheetProps{.baslik = baslik,
                                      .alt = telefon ? p.kaynak.baslik + " · " + base::formatKurus(p.kaynak.net) : "",
                                      .genis = !telefon,
                                      .enGenis = 880,
                                      .onKapat = [kapat] { if (kapat) kapat(); },
                                      .kapatEtiketi = "Vazgeç",
                                      .darTamEkran = true,
                                      .cocuk = std::move(govde)});
}

}  // namespace tabvela::screens::tasima
