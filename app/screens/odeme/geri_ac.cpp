#include "app/screens/odeme/geri_ac.h"

#include "app/base/para.h"
#include "app/data/hub/hata.h"
#include "app/data/odeme/sunucu_islemleri.h"
#include "app/ui/onay.h"

namespace tabvela::screens::odeme {

ui::Soz<std::optional<std::string>> tabvelaGeriAc(GeriAcGirdisi g) {
  if (g.businessId.empty()) co_return std::nullopt;
  if (g.tableId && g.masaDolu) {
    ui::uyar("Masa dolu", g.baslik + " üzerinde şu an açık bir tabvela var. Önce onu kapat, sonra bunu geri aç.");
    co_return std::nullopt;
  }
  const bool evet = co_await ui::onayla("Tabvelayı geri aç",
                                        g.baslik + " · " + base::formatKurus(g.tutar) +
                                            " — hesap tekrar açılsın mı? Mali fiş kesildiyse yeni kapanışta fiş de "
                                            "yenilenmelidir.",
                                        "Geri aç");
  if (!evet) co_return std::nullopt;
  std::exception_ptr hata;
  try {
    co_await data::odeme::reopenTab(g.tabId);
  } catch (...) {
    hata = std::current_exception();
  }
  if (hata) {
    ui::uyar("Geri açılamadı", data::hub::kullaniciHatasi(hata));
    co_return std::nullopt;
  }
  co_return g.tableId ? "/masa/" + *g.tableId : "/paket/" + g.tabId;
}

}  // namespace tabvela::screens::odeme
