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
  const auto tab = data::adisyon::useTab(c, id);
  ad::useTabvelaUstBari(c, "/siparisler");
  if (!isletme.hazir) return bilesen(ad::IsletmeYukleniyor);
  if (tab.data.empty()) {
    if (tab.isLoading) return bos();
    return bilesen(ad::TabvelaBulunamadi, {.mesaj = "Bu hesap bulunamadı."});
  }
  ad::AcikTabvelaProps p;
  p.tabId = id;
  p.businessId = isletme.isletmeId.value_or("");
  p.businessAd = isletme.isletmeAd;
  ad::tabvelaSatiriniAl(p, tab.data[0]);
  p.paketMeta = ad::PaketMeta{.tip = "bar", .musteriAd = tab.data[0].metin("musteri_ad").value_or("")};
  return bilesen(ad::AcikTabvela, p).anahtar(id);
}

}  // namespace
}  // namespace tabvela::screens::bar

TABVELA_EKRAN("bar/[id]", tabvela::screens::bar::BarEkrani);
