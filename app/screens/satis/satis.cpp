// The counter sale: a kept bill id (`yeni`, else a fresh one) that renews
// itself once the sale is paid or voided, so the next sale starts at once.
#include "app/base/uuid.h"
#include "app/data/adisyon/okumalar.h"
#include "app/data/kanca/isletme.h"
#include "app/screens/adisyon/acik_tabvela.h"
#include "app/screens/adisyon/rota_kabugu.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::screens::satis {
namespace {

using namespace ui;
namespace ad = adisyon;

Node SatisEkrani(Ctx& c) {
  const auto& isletme = data::useAktifIsletme(c);
  const auto& rota = useRota(c);
  const std::string yeniParam = rota.param("yeni");
  const std::string grupMasa = rota.param("grupMasa");
  auto& son = c.useRef<std::string>();  // the last `yeni` adopted
  auto id = c.useState<std::string>([&] { return yeniParam.empty() ? base::uuid() : yeniParam; });
  if (!yeniParam.empty() && yeniParam != son.current) {
    son.current = yeniParam;
    if (*id != yeniParam) id.set(yeniParam);
  }
  const auto tab = data::adisyon::useTabSonucu(data::adisyon::useTab(c, *id).data);
  const bool kapandi = tab && tab->durum != "acik";
  c.useEffect(
      [kapandi, id] {
        if (kapandi) id.set(base::uuid());
      },
      kapandi, *id);
  if (!isletme.hazir) return bilesen(ad::IsletmeYukleniyor);
  ad::AcikTabvelaProps p;
  p.tabId = *id;
  p.businessId = isletme.isletmeId.value_or("");
  p.businessAd = isletme.isletmeAd;
  p.tabvelaYok = !tab;
  if (tab) ad::tabvelaSatiriniAl(p, *tab);
  p.paketMeta = ad::PaketMeta{.tip = "dogrudan"};
  if (!grupMasa.empty()) p.grupHedefMasaId = grupMasa;
  return bilesen(ad::AcikTabvela, p).anahtar(*id);
}

}  // namespace
}  // namespace tabvela::screens::satis

TABVELA_EKRAN("satis", tabvela::screens::satis::SatisEkrani);
