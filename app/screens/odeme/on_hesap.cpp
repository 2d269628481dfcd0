#include "app/screens/odeme/on_hesap.h"

#include <exception>

#include "app/base/saat.h"
#include "app/data/adisyon/tab_islemleri.h"
#include "app/data/kanca/isletme.h"
#include "app/data/mutfak/fis_yazdir.h"
#include "app/data/veri/veri.h"
#include "app/screens/odeme/fis_girdisi.h"
#include "app/screens/odeme/fis_yuku.h"
#include "app/ui/onay.h"

namespace tabvela::screens::odeme {

std::function<void()> useOnHesapYazdirma(ui::Ctx& c, const std::string& tabId, const std::string& baslik) {
  const std::string isletme = data::useAktifIsletme(c).isletmeAd;
  const auto tab = data::hub::useTab(c, tabId);
  const auto kalemler = data::hub::useTabItems(c, tabId);
  const auto odemeler = data::hub::usePayments(c, tabId);
  const auto urunler = data::hub::useProducts(c);
  const auto profiller = data::hub::useOrderProfilleri(c);
  auto yazdir = data::mutfak::useOnHesapYazdir(c);
  return [=] {
    if (tab.data.empty()) return;
    if (kalemler.data.empty()) return ui::uyar("Boş tabvela", "Yazdırılacak kalem yok.");
    const auto& t = tab.data.front();
    int64_t odenen = 0;
    for (const auto& p : odemeler.data) odenen += p.sayi("tutar").value_or(0);
    // The order number is the delivery code where the bill's profile prints it.
    std::string teslim;
    if (const auto pid = t.metin("order_profili_id"))
      for (const auto& p : profiller.data)
        if (p.metin("id") == pid && p.sayi("teslim_kodu_fiste").value_or(0) == 1)
          teslim = t.metin("siparis_no").value_or("");
    try {
      if (!yazdir(fisGovdesi({.kip = "on-hesap", .isletme = isletme, .masa = baslik, .tarih = fisTarihi(base::simdi()),
                              .tab = &t, .kalemler = &kalemler.data, .urunler = &urunler.data, .odenen = odenen,
                              .teslimKodu = teslim})))
        return ui::uyar("Yazdırma başarısız", "Yazdırma penceresi açılamadı.");
    } catch (const std::exception& e) {
      return ui::uyar("Yazdırma başarısız", e.what());
    }
    if (t.metin("table_id")) {
      try {
        data::adisyon::markOnHesapBasildi(tabId);
      } catch (const std::exception&) {
      }
    }
  };
}

}  // namespace tabvela::screens::odeme
