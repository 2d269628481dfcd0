// A take-away or delivery bill: its row when stored, else the order's
// details from the route, written with the first product.
#include "app/data/adisyon/okumalar.h"
#include "app/data/kanca/isletme.h"
#include "app/screens/adisyon/acik_tabvela.h"
#include "app/screens/adisyon/rota_kabugu.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::screens::paket {
namespace {

using namespace ui;
namespace ad = adisyon;

Node PaketEkrani(Ctx& c) {
  const auto& isletme = data::useAktifIsletme(c);
  const auto& rota = useRota(c);
  const std::string id = rota.param("id");
  const auto tabSonuc = data::adisyon::useTab(c, id);
  const auto tab = data::adisyon::useTabSonucu(tabSonuc.data);
  ad::useTabvelaUstBari(c, "/siparisler");
  if (!isletme.hazir) return bilesen(ad::IsletmeYukleniyor);
  if (!tab && tabSonuc.isLoading) return bos();
  ad::AcikTabvelaProps p;
  p.tabId = id;
  p.businessId = isletme.isletmeId.value_or("");
  p.businessAd = isletme.isletmeAd;
  ad::PaketMeta m;
  if (tab) {
    ad::tabvelaSatiriniAl(p, *tab);
    m = {tab->tip.value_or("paket"), tab->siparisNo.value_or(""), tab->musteriAd.value_or(""),
         tab->musteriTel.value_or(""), tab->adres.value_or("")};
  } else {
    p.tabvelaYok = true;
    const std::string tip = rota.param("tip");
    m = {tip.empty() ? "paket" : tip, rota.param("siparis_no"), rota.param("musteri_ad"), rota.param("musteri_tel"),
         rota.param("adres")};
  }
  p.paketMeta = m;
  return bilesen(ad::AcikTabvela, p).anahtar(id);
}

}  // namespace
}  // namespace tabvela::screens::paket

TABVELA_EKRAN("paket/[id]", tabvela::screens::paket::PaketEkrani);
