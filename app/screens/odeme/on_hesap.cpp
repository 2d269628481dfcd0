#include "app/screens/odeme/on_hesap.h"

#include <exception>

#include "app/base/saat.h"
#include "app/data/adisyon/okumalar.h"
#include "app/data/adisyon/tab_islemleri.h"
#include "app/data/kanca/isletme.h"
#include "app/data/katalog/okumalar.h"
#include "app/data/mutfak/fis_yazdir.h"
#include "app/data/odeme/okumalar.h"
#include "app/screens/odeme/fis_girdisi.h"
#include "app/screens/odeme/fis_yuku.h"
#include "app/ui/onay.h"

namespace tabvela::screens::odeme {

ui::Islev<void()> useOnHesapYazdirma(ui::Ctx& c, const std::string& tabId, const std::string& baslik) {
  const std::string isletme = data::useAktifIsletme(c).isletmeAd;
  const auto tab = data::adisyon::useTabSonucu(data::adisyon::useTab(c, tabId).data);
  const auto kalemler = data::adisyon::useTabItems(c, tabId);
  const auto odemeler = data::odeme::usePayments(c, tabId);
  const auto urunler = data::katalog::useProductsSonucu(data::katalog::useProducts(c).data);
  const auto profiller = data::katalog::useOrderProfilleri(c);
  auto yazdir = data::mutfak::useOnHesapYazdir(c);
  return [=] {
    if (!tab) return;
    if (kalemler.data.empty()) return ui::uyar("Boş tabvela", "Yazdırılacak kalem yok.");
    const auto& t = *tab;
    int64_t odenen = 0;
    for (const auto& p : odemeler.data) odenen += p.sayi("tutar").value_or(0);
    // The order number is the delivery code where the bill's profile prints it.
    std::string teslim;
    if (const auto& pid = t.orderProfiliId)
      for (const auto& p : profiller.data)
        if (p.metin("id") == pid && p.sayi("teslim_kodu_fiste").value_or(0) == 1)
          teslim = t.siparisNo.value_or("");
    try {
      if (!yazdir(fisGovdesi({.kip = "on-hesap", .isletme = isletme, .masa = baslik, .tarih = fisTarihi(base::simdi()),
                              .tab = &t, .kalemler = &kalemler.data, .urunler = &urunler, .odenen = odenen,
                              .teslimKodu = teslim})))
        return ui::uyar("Yazdırma başarısız", "Yazdırma penceresi açılamadı.");
    } catch (const std::exception& e) {
      return ui::uyar("Yazdırma başarısız", e.what());
    }
    if (t.tableId) {
      try {
        data::adisyon::markOnHesapBasildi(tabId);
      } catch (const std::exception&) {
      }
    }
  };
}

}  // namespace tabvela::screens::odeme
