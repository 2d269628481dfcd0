#include "app/screens/adisyon/paket_iptali.h"

#include "app/base/hata_kuyusu.h"
#include "app/data/adisyon/tab_islemleri.h"
#include "app/data/kanal.h"
#include "app/ui/onay.h"

namespace tabvela::screens::adisyon {

bool paketIptalGorunur(const KapanisGirdisi& g) {
  return g.kayitli && data::teslimatEkseni(g.kanal) && g.yetki.kalemIptal;
}

void paketIptalBaslat(const KapanisBaglami& b, ui::Islev<void()> sebepAc) {
  if (!paketIptalGorunur(b.girdi)) return;
  if (b.girdi.odenen > 0)
    return ui::uyar("İptal edilemez", "Bu pakette tahsilat var. Önce ödeme ekranından iade/void yapın.");
  if (sebepAc) sebepAc();
}

void paketIptalEt(const KapanisBaglami& b, const std::string& sebep) {
  if (!paketIptalGorunur(b.girdi) || b.girdi.odenen > 0 || sebep.empty()) return;
  if (!b.mesgul || *b.mesgul) return;
  *b.mesgul = true;
  try {
    data::adisyon::iptalPaket(b.tabId, {b.businessId, b.userId, b.tabId, sebep});
  } catch (...) {
    *b.mesgul = false;
    return ui::uyar("İptal edilemedi", base::hataMetni(std::current_exception()));
  }
  *b.mesgul = false;
  if (!b.yon) return;
  if (b.yon->canGoBack()) b.yon->back();
  else b.yon->replace("/siparisler");
}

}  // namespace tabvela::screens::adisyon
