// A named bar account's bill, by its id.
#include "app/data/adisyon/okumalar.h"
#include "app/data/kanca/isletme.h"
#include "app/screens/adisyon/acik_tabvela.h"
#include "app/screens/adisyon/rota_kabugu.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::screens::bar {
namespace {

using namespace ui;
namespace ad = adisyon;

Node BarEkrani(Ctx& c) {
  const auto& isletme = data::useAktifIsletme(c);
  const std::string id = useRota(c).param("id");
  const auto tabSonuc = data::adisyon::useTab(c, id);
  const auto tab = data::adisyon::useTabSonucu(tabSonuc.data);
  ad::useTabvelaUstBari(c, "/siparisler");
  if (!isletme.hazir) return bilesen(ad::IsletmeYukleniyor);
  if (!tab) {
    if (tabSonuc.isLoading) return bos();
    return bilesen(ad::TabvelaBulunamadi, {.mesaj = "Bu hesap bulunamadı."});
  }
  ad::AcikTabvelaProps p;
  p.tabId = id;
  p.businessId = isletme.isletmeId.value_or("");
  p.businessAd = isletme.isletmeAd;
  ad::tabvelaSatiriniAl(p, *tab);
  p.paketMeta = ad::PaketMeta{.tip = "bar", .musteriAd = tab->musteriAd.value_or("")};
  return bilesen(ad::AcikTabvela, p).anahtar(id);
}

}  // namespace
}  // namespace tabvela::screens::bar

TABVELA_EKRAN("bar/[id]", tabvela::screens::bar::BarEkrani);
