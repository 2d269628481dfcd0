// The table's bill: its open bill, or a fresh id kept per table for the
// screen's life with nothing stored until the first product.
#include "app/base/uuid.h"
#include "app/data/adisyon/okumalar.h"
#include "app/data/kanca/isletme.h"
#include "app/screens/adisyon/acik_tabvela.h"
#include "app/screens/adisyon/rota_kabugu.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::screens::masa {
namespace {

using namespace ui;
namespace ad = adisyon;

Node MasaEkrani(Ctx& c) {
  const auto& isletme = data::useAktifIsletme(c);
  const auto& rota = useRota(c);
  const std::string masaId = rota.param("id");
  const auto masalar = data::adisyon::useTables(c);
  const auto acik = data::adisyon::useOpenTabForTable(c, masaId);
  auto& yeni = c.useRef<std::pair<std::string, std::string>>();  // table id → fresh bill id
  if (yeni.current.first != masaId) yeni.current = {masaId, base::uuid()};
  ad::useTabvelaUstBari(c, "/masalar");

  // "do": consumed once, only for a stored bill; the bill screen opens what
  // it names, and the parameter is cleared from the address.
  const std::string yap = rota.param("do");
  auto* yon = &useYonlendirici(c);
  const bool acikVar = !acik.data.empty();
  c.useEffect(
      [yap, acikVar, yon, masaId] {
        if (yap.empty() || !acikVar) return;
        yon->replace("/masa/" + masaId);
      },
      yap, acikVar);

  if (!isletme.hazir) return bilesen(ad::IsletmeYukleniyor);
  if (!data::tanim::idIle(data::adisyon::useTablesSonucu(masalar.data), masaId)) {
    if (masalar.isLoading) return bos();
    return bilesen(ad::TabvelaBulunamadi,
                   {.mesaj = "Bu masa bu işletmede bulunamadı.", .dugme = "Masalara dön", .hedef = "/masalar"});
  }
  ad::AcikTabvelaProps p;
  p.businessId = isletme.isletmeId.value_or("");
  p.businessAd = isletme.isletmeAd;
  p.tableId = masaId;
  if (const auto tab = data::adisyon::useTabSonucu(acik.data)) {
    p.tabId = tab->id.value_or("");
    ad::tabvelaSatiriniAl(p, *tab);
    p.acilis = yap;
  } else {
    p.tabId = yeni.current.second;
    p.tabvelaYok = true;
  }
  return bilesen(ad::AcikTabvela, p).anahtar(p.tabId);
}

}  // namespace
}  // namespace tabvela::screens::masa

TABVELA_EKRAN("masa/[id]", tabvela::screens::masa::MasaEkrani);
